// The particulate screen driven to one state, on the simulated equipment:
//   preaquecimento a pre-heating phase timed by its countdown, reading started
//   dica           the "only in the reading phase" hint over the greyed button
//   leitura        the reading phase reached and judged (about 15 s, 19 s with
//                  the regeneration of --cenario reprovado)
//   formulario     the report form open
//   relatorio      the report written (its path on standard error)
#include "formulario_vitrine.h"

#include "comum/all_texts.h"
#include "screens_nox/framework/painel_veredito.h"
#include "screens_nox/particulado/tela_particulado.h"

Roteiro roteiroParticulado()
{
    Roteiro r;
    r.estados = {"preaquecimento", "dica", "leitura", "formulario", "relatorio"};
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
