// The Emitec dosing screen driven to one state, on the simulated equipment:
//   contagem   a dosage test with its dosing period running (real seconds)
//   aprovado   the period run fast, 130 typed into the quantity dialog
//   reprovado  the same with 90
//   texto      the same with "130ml" and Enter: the message for a text that is no number
//   relatorio  130 typed and the report written (its path on standard error)
#include "roteiros_vitrine.h"
#include "formulario_vitrine.h"

#include "link/ad_serial_com.h"

#include "reports/form_relatorio.h"
#include "screens_nox/emitec/dialogo_injetado.h"
#include "screens_nox/emitec/tela_emitec.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

Roteiro roteiroEmitec()
{
    Roteiro r;
    r.estados = {"contagem", "aprovado", "reprovado", "texto", "relatorio"};
    r.passo = [](TelaTesteBase *base, ContextoVitrine &c) {
        auto *tela = qobject_cast<TelaEmitec *>(base);
        if (!tela || !tela->iniciada() || !tela->link().isConected())
            return false;
        if (c.fase == 0) {
            tela->botaoDosagemWidget()->click();
            c.fase = 1;
            return false;
        }
        if (c.fase == 1) {
            if (!tela->timer()->rodando)
                return false;
            if (c.estado == "contagem")
                return tela->restante() <= TelaEmitec::duracaoDosagem - 4;
            for (int i = 0; i < 40 && tela->timer()->rodando; ++i)
                tela->timer()->tickParaTestes();
            if (tela->dialogoInjetado())
                c.fase = 2;
            return false;
        }
        if (c.fase == 2) {
            DialogoInjetado *d = tela->dialogoInjetado();
            if (c.estado == "texto") {
                d->campo()->setText(QStringLiteral("130ml"));
                d->gerarRelatorio();
                return true;
            }
            d->campo()->setText(c.estado == "reprovado" ? QStringLiteral("90") : QStringLiteral("130"));
            if (c.estado != "relatorio")
                return true;
            QObject::connect(tela, &TelaTesteBase::relatorioAberto, tela, [&c](FormRelatorio *form) {
                preencherFormularioVitrine(form, c, {"OS-2292", "EM-2240", "DS-7781"});
            });
            QDir().mkpath(QDir::homePath() + "/TalvoranRel/RelatoriosNOx");
            d->botaoGerar()->click();
            c.fase = 3;
        }
        return false;
    };
    return r;
}
