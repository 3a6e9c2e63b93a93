// The catalytic efficiency screen driven to one state, on the simulated
// equipment (the vehicle is chosen by a search for "Volkswagen E5", or the
// selector is closed without a choice with --estado ...-universal):
//   seletor     the vehicle selector as it opens
//   busca       the selector with "volvo" typed in its search
//   carregando  the "loading" notice after the choice (it lasts 200 ms: with
//               VITRINE_CAPTURA_CARREGANDO=file.png it is captured while up)
//   diagrama    the catalyst diagram with the live values
//   grafico     the chart with its three series full
//   leitura     the reading started: the verdict band judges live
//   formulario  the report form open
//   relatorio   the report written (its path on standard error)
#include "roteiros_vitrine.h"
#include "formulario_vitrine.h"

#include "reports/form_relatorio.h"
#include "screens_nox/eficiencia/aviso_carregando.h"
#include "screens_nox/eficiencia/tela_eficiencia_catalitica.h"
#include "screens_nox/framework/painel_veredito.h"
#include "screens_nox/veiculos/seletor_veiculo.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

Roteiro roteiroEficiencia()
{
    Roteiro r;
    r.estados = {"seletor", "busca", "carregando", "diagrama", "grafico", "leitura", "formulario", "relatorio"};
    // Phases: 0 selector, 1 loading, 2 diagram, 3 reading, 4 report.
    r.passo = [](TelaTesteBase *base, ContextoVitrine &c) {
        auto *tela = qobject_cast<TelaEficienciaCatalitica *>(base);
        if (!tela)
            return false;
        if (c.fase == 0) {
            SeletorDialogEnum *s = tela->seletor();
            if (!s || !s->isVisible())
                return false;
            if (c.estado == "seletor")
                return true;
            s->campoBusca()->setText(c.estado == "busca" ? "volvo" : "Volkswagen E5");
            if (c.estado == "busca")
                return true;
            if (qEnvironmentVariableIsSet("VITRINE_SEM_VEICULO"))
                s->acionarBotaoInferior();
            else
                s->tocarEntrada(0);
            c.fase = 1;
            return false;
        }
        if (c.fase == 1) {
            if (c.estado == "carregando") {
                const bool visivel = tela->avisoCarregando() && tela->avisoCarregando()->isVisible();
                // The notice lasts 200 ms, less than the harness waits before
                // its own capture: taken here, while the notice is up.
                const QString arquivo = qEnvironmentVariable("VITRINE_CAPTURA_CARREGANDO");
                if (visivel && !arquivo.isEmpty()) {
                    QProcess::execute("import", {"-window", "root", arquivo});
                    c.dizer("captura: " + arquivo);
                }
                return visivel;
            }
            if (tela->vehicleChosen())
                c.fase = 2;
            return false;
        }
        if (c.fase == 2) {
            if (tela->dados().noxAntesSeries.size() < 101)
                return false;
            if (c.estado == "diagrama")
                return true;
            if (c.estado == "grafico") {
                if (!tela->showChart())
                    tela->_diagramaEgrafico();
                return true;
            }
            tela->painelVeredito()->botao()->click();
            c.fase = 3;
            return false;
        }
        if (c.fase == 3) {
            if (c.estado == "leitura")
                return true;
            QObject::connect(tela, &TelaTesteBase::relatorioAberto, tela,
                             [&c](FormRelatorio *form) { preencherFormularioVitrine(form, c, {"OS-3107", "CAT-SCR-9", "SCR-44120"}); });
            QDir().mkpath(QDir::homePath() + "/TalvoranRel/RelatoriosNOx");
            tela->painelVeredito()->botao()->click();
            c.fase = 4;
        }
        return false;
    };
    return r;
}
