// The Jumpy module screen driven to one state, on the simulated equipment
// (--cenario reprovado shows faults and a missing pump):
//   bomba     the pump test running, pressure built up
//   presenca  the presence check running, its lines under the faults
#include "roteiros_vitrine.h"

#include "link/ad_serial_com.h"

#include "screens_nox/jumpy/container_falhas.h"
#include "screens_nox/jumpy/tela_jumpy.h"

#include <QPushButton>

Roteiro roteiroJumpy()
{
    Roteiro r;
    r.estados = {"bomba", "presenca"};
    r.passo = [](TelaTesteBase *base, ContextoVitrine &c) {
        auto *tela = qobject_cast<TelaJumpy *>(base);
        if (!tela || !tela->iniciada() || !tela->link().isConected())
            return false;
        if (c.fase == 0) {
            (c.estado == "bomba" ? tela->botaoBombaWidget() : tela->botaoCheckWidget())->click();
            c.fase = 1;
            return false;
        }
        // Asked every 100 ms: the phase counts the steps since the press.
        ++c.fase;
        if (c.estado == "bomba")
            return c.fase > 50;
        return !tela->presenca().linhas().isEmpty() && c.fase > 15;
    };
    return r;
}
