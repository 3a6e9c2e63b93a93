// The NOx probe screen driven to one state, on the simulated equipment:
//   busca      the probe search dialog
//   leitura    a reading in progress (real 1 s countdown)
//   final      the reading finished (countdown run fast)
//   formulario the report form open over the finished reading
//   relatorio  the report written (its path on standard error)
//   formfechado the report form closed without a report: the finished
//              reading behind it
//   interrompida a reading cut by the lost link and its message (needs
//              --cenario queda: the link drops 20 s after connecting)
#include "roteiros_vitrine.h"
#include "formulario_vitrine.h"

#include "reports/form_relatorio.h"
#include "screens_nox/framework/painel_veredito.h"
#include "screens_nox/sonda/dialogos_sonda.h"
#include "screens_nox/sonda/tela_teste_sonda.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

Roteiro roteiroSonda()
{
    Roteiro r;
    r.estados = {"busca", "leitura", "final", "formulario", "relatorio", "formfechado", "interrompida"};
    // Phases: 0 dialogs, 1 reading, 2 finished, 3 form, 4 report.
    r.passo = [](TelaTesteBase *base, ContextoVitrine &c) {
        auto *tela = qobject_cast<TelaTesteSonda *>(base);
        if (!tela)
            return false;
        if (c.estado == "busca")
            return tela->dialogoBusca() && tela->dialogoBusca()->isVisible() && c.desdeAbertura.elapsed() > 1500;
        if (c.fase == 0) {
            if (tela->dialogoEspera()) {
                tela->dialogoEspera()->accept();
                c.fase = 1;
            }
            return false;
        }
        if (c.estado == "interrompida") {
            // Started as soon as the probe reads; reached once the alert is up.
            if (c.fase == 1 && !tela->timer()->rodando && tela->dados().tensaoOk) {
                tela->painelVeredito()->botao()->click();
                c.fase = 2;
            }
            return c.fase == 2 && !tela->timer()->rodando && !tela->readingStarted()
                && tela->window()->findChild<QDialog *>(QStringLiteral("CustomAlertDialog"));
        }
        if (c.fase == 1 && !tela->timer()->rodando && tela->dados().noxSeries.size() >= 101) {
            tela->painelVeredito()->botao()->click();
            c.fase = 2;
            return false;
        }
        if (c.fase == 2) {
            if (c.estado == "leitura")
                return tela->restante() <= 80;
            // The rest of the countdown, fast.
            for (int i = 0; i < 10 && tela->timer()->rodando; ++i)
                tela->timer()->tickParaTestes();
            if (tela->timer()->finalizado && tela->dados().noxSeries.size() >= 101) {
                if (c.estado == "final")
                    return true;
                c.fase = 3;
            }
            return false;
        }
        if (c.fase == 3) {
            // Reached once the form is filled in (or the report written).
            QObject::connect(tela, &TelaTesteBase::relatorioAberto, tela, [&c](FormRelatorio *form) {
                preencherFormularioVitrine(form, c, {"OS-2291", "A 000 153 28 28", "NX-48213"});
            });
            QDir().mkpath(QDir::homePath() + "/TalvoranRel/RelatoriosNOx");
            tela->painelVeredito()->botao()->click();
            c.fase = 4;
        }
        return false;
    };
    return r;
}
