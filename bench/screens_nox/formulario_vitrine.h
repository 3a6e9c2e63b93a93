#pragma once
// The report form of a test screen filled in by the harness: the state
// "formulario" stops at the filled first page, "relatorio" writes the PDF,
// "formfechado" closes the form by its cross at once.
#include "roteiros_vitrine.h"

#include "reports/form_relatorio.h"
#include "screens_nox/framework/tela_teste_base.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

// What a screen's report is written for (each screen its own part).
struct PecaVitrine {
    QString ordemServico = QStringLiteral("OS-2291");
    QString partNumber = QStringLiteral("PN-5801");
    QString serialNumber = QStringLiteral("SN-48213");
};

inline void preencherFormularioVitrine(FormRelatorio *form, ContextoVitrine &c, const PecaVitrine &peca = {})
{
    if (c.estado == "formfechado") {
        // Closed by its cross without a report: the screen behind is the state.
        form->botaoFechar()->click();
        c.alcancado = true;
        return;
    }
    form->campo("nomeCliente")->setText("Transportes Serra Azul");
    form->campo("nomeTecnico")->setText("Ana Souza");
    form->campo("ordemServico")->setText(peca.ordemServico);
    if (form->campo("serialEquipamento")->text().isEmpty())
        form->campo("serialEquipamento")->setText("100");
    if (c.estado == "formulario") {
        c.alcancado = true;
        return;
    }
    form->botaoProximo()->click();
    form->campo("partNumber")->setText(peca.partNumber);
    form->campo("serialNumber")->setText(peca.serialNumber);
    form->botaoProximo()->click();
    form->caixaAvaria(0)->setChecked(true);
    form->botaoProximo()->click();
    form->botaoProximo()->click();
    QObject::connect(form, &FormRelatorio::relatorioGerado, [&c](const QString &caminho) {
        c.dizer("relatorio: " + caminho);
        c.alcancado = true;
    });
    QObject::connect(form, &FormRelatorio::relatorioFalhou, [&c](const QString &erro) {
        c.dizer("falhou: " + erro);
        c.falhar(1);
    });
    form->botaoProximo()->click();
}

// Opens the report from the screen's button once the form appears.
inline void pedirRelatorioVitrine(TelaTesteBase *tela, QAbstractButton *botao, ContextoVitrine &c)
{
    QObject::connect(tela, &TelaTesteBase::relatorioAberto, tela,
                     [&c](FormRelatorio *form) { preencherFormularioVitrine(form, c); });
    QDir().mkpath(QDir::homePath() + "/TalvoranRel/RelatoriosNOx");
    botao->click();
}
