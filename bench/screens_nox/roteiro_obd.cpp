// The OBD reading screen driven to one state, on the simulated equipment:
//   seletor  the vehicle selector with the supply alert over it
//   lista    "Volvo E5 - FH" chosen, the list shown and filled, its hint up
#include "roteiros_vitrine.h"

#include "link/ad_serial_com.h"

#include "screens_nox/obd/container_de_falhas_eobd.h"
#include "screens_nox/obd/dica_rolagem.h"
#include "screens_nox/obd/entrada_obd.h"
#include "screens_nox/obd/tela_leitura_falhas.h"

#include <QLineEdit>
#include <QPushButton>


Roteiro roteiroObd()
{
    Roteiro r;
    r.estados = {"seletor", "lista"};
    r.passo = [](TelaTesteBase *base, ContextoVitrine &c) {
        auto *tela = qobject_cast<TelaLeituraFalhas *>(base);
        if (!tela)
            return false;
        if (c.fase == 0) {
            // The selector goes once answered: only its phase looks for it.
            if (!tela->seletor() || !tela->alerta())
                return false;
            if (c.estado == "seletor")
                return c.desdeAbertura.elapsed() > 1500;
            tela->alerta()->close();
            tela->seletor()->campoBusca()->setText(QStringLiteral("FH"));
            const QStringList entradas = tela->seletor()->entradas();
            for (int i = 0; i < entradas.size(); ++i)
                if (entradas[i].endsWith(QLatin1String("Volvo E5 - FH")))
                    tela->seletor()->tocarEntrada(i);
            c.fase = 1;
            return false;
        }
        if (c.fase == 1) {
            if (tela->link().isConected())
                tela->botaoLista()->click();
            c.fase = tela->listaVisivel() ? 2 : 1;
            return false;
        }
        return tela->lista()->entradas().size() >= 30 && tela->lista()->dica()->visivelAlvo();
    };
    return r;
}
