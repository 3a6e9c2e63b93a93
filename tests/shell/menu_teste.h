#pragma once
// The real window with the main menu over the scripted port, as start-up
// builds them (the version check off, the close path's scale and exit
// recorded instead of run), shared by the menu's tests.
#include "ambiente_teste.h"
#include "dialogos.h"
#include "ganchos_reinicio.h"
#include "link/ad_serial_com.h"
#include "link/globais_equip.h"
#include "link/sessao_link.h"
#include "porta_falsa.h"
#include "screens_nox/framework/tela_teste_base.h"
#include "shell/janela_principal.h"
#include "shell/tela_menu_principal.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

// A test screen that shows nothing of its own.
class TelaSimples : public TelaTesteBase {
public:
    using TelaTesteBase::TelaTesteBase;

protected:
    void _typeData() override {}
};

class MenuTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        Telamenuprincipal::verificarVersaoAoAbrir = false;
        fabrica = FabricaFalsa::comEquipamento();
        janela = std::make_unique<JanelaPrincipal>();
        janela->resize(1280, 720);
        menu = new Telamenuprincipal(fabrica);
        janela->definirTelaBase(menu);
        janela->show();
    }
    void TearDown() override
    {
        fecharDialogos();
        janela.reset();
        QCoreApplication::processEvents();
    }
    void conectar()
    {
        menu->botaoConectar()->click();
        ASSERT_TRUE(esperarAte([&] { return menu->link().isConected(); }));
        // Keep the link alive: the equipment streams something now and then.
        fabrica->estado()->responder(QByteArray::fromHex("00"));
    }

    std::shared_ptr<FabricaFalsa> fabrica;
    std::unique_ptr<JanelaPrincipal> janela;
    Telamenuprincipal *menu = nullptr;
    GanchosReinicio ganchos; // the close path's scale and exit, recorded
    QStringList &passos = ganchos.passos;
};
