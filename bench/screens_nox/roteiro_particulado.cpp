// The particulate screen driven to one state, on the simulated equipment:
//   preaquecimento a pre-heating phase timed by its countdown, reading started
//   dica           the "only in the reading phase" hint over the greyed button
//   leitura        the reading phase reached and judged (about 15 s, 19 s with
//                  the regeneration of --cenario reprovado)
//   formulario     the report form open
//   relatorio      the report written (its path on standard error)
//   formfechado    the report form closed without a report: the verdict behind it
//   reconectada    a judged reading cut by the lost link, its message closed and
//                  the link connected again (by the session's own probes, or the
//                  status bar's button where they are off); needs --cenario
//                  queda: the link drops 20 s after connecting, for 10 s
#include "formulario_vitrine.h"

#include "comum/all_texts.h"
#include "screens_nox/framework/painel_veredito.h"
#include "screens_nox/particulado/tela_particulado.h"
#include "barras/custom_bottom_app_bar.h"
#include "link/ad_serial_com.h"
#include "link/sessao_link.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>

Roteiro roteiroParticulado()
{
    Roteiro r;
    r.estados = {"preaquecimento", "dica", "leitura", "formulario", "relatorio", "formfechado", "reconectada"};
    r.passo = [](TelaTesteBase *base, ContextoVitrine &c) {
        auto *tela = qobject_cast<TelaParticulado *>(base);
        if (!tela)
            return false;
        auto *botao = tela->painelVeredito()->botao();
        if (c.fase == 0 && tela->phaseText() == tr_(QStringLiteral("preaquecimento"))) {
            botao->click();
            c.fase = 1;
            return false;
        }
        if (c.estado == "reconectada" && c.fase >= 1) {
            // 1: reading, until the link drops; 2: the message closed, the
            // link asked for again; 3: back and streaming.
            if (c.fase == 1 && !tela->readingStarted()) {
                if (auto *alerta = tela->window()->findChild<QDialog *>(QStringLiteral("CustomAlertDialog"))) {
                    alerta->accept();
                    // The session probes the port again by itself; the
                    // button only where it does not.
                    if (!tela->link().isConected() && !tela->sessao().reconectando())
                        tela->barraStatus()->botao()->click();
                    c.fase = 2;
                }
            }
            static QElapsedTimer desdeVolta;
            if (c.fase == 2 && tela->link().isConected()) {
                c.fase = 3;
                desdeVolta.start();
            }
            return c.fase == 3 && desdeVolta.elapsed() > 2500;
        }
        if (c.fase == 1) {
            if (c.estado == "preaquecimento")
                return tela->fases().remainingSeconds <= 86;
            if (c.estado == "dica") {
                botao->click();
                return true;
            }
            if (tela->readingPhaseReached() && tela->dados().pmSeries.size() >= 101) {
                if (c.estado == "leitura")
                    return true;
                pedirRelatorioVitrine(tela, botao, c);
                c.fase = 2;
            }
        }
        return false;
    };
    return r;
}
