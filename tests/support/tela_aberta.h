#pragma once
// A test screen as the main menu opens it, over a link to the scripted
// equipment (connected first, or not): shown at a window size, its opening run
// at once. Keeps what the screen writes from then on, the presses of the
// menu's connect action and the log.
#include "dialogos.h"
#include "link_conectado.h"

#include "comum/log.h"
#include "screens_nox/framework/tela_teste_base.h"

#include <QSize>
#include <gtest/gtest.h>
#include <memory>

class TelaAberta : public ::testing::Test {
protected:
    void TearDown() override { fecharDialogos(); }

    template <class Tela>
    std::unique_ptr<Tela> abrir(bool conectado, QSize tamanho = {1280, 720})
    {
        if (conectado)
            EXPECT_TRUE(equipamento.conectar());
        escritasAntes = int(porta->escritas.size());
        auto t = std::make_unique<Tela>(equipamento.sessaoCom([this] { ++acoesMenu; }));
        t->resize(tamanho);
        t->show();
        t->iniciar();
        return t;
    }
    // What was written to the port since the screen was opened.
    QList<QByteArray> escritasNovas() const { return porta->escritas.mid(escritasAntes); }

    LinkConectado equipamento{false};
    std::shared_ptr<EstadoPortaFalsa> &porta = equipamento.porta;
    ADSerialCom *&link = equipamento.link;
    int escritasAntes = 0;
    int acoesMenu = 0;
    ombrelux::CapturaLog log;
};
