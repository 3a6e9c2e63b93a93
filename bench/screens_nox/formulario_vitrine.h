#pragma once
// The report form of a sensor screen filled in by the harness: the state
// "formulario" stops at the filled first page, "relatorio" writes the PDF.
#include "roteiros_vitrine.h"

#include "reports/form_relatorio.h"
#include "screens_nox/framework/tela_teste_base.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

inline void preencherFormularioVitrine(FormRelatorio *form, ContextoVitrine &c)
{
    form->campo("nomeCliente")->setText("Transportes Serra Azul");
    form->campo("nomeTecnico")->setText("Ana Souza");
    form->campo("ordemServico")->setText("OS-2291");
    if (form->campo("serialEquipamento")->text().isEmpty())
        form->campo("serialEquipamento")->setText("100");
    if (c.estado == "formulario") {
        c.alcancado = true;
        return;
    }
    form->botaoProximo()->click();
    form->campo("partNumber")->setText("PN-5801");
    form->campo("serialNumber")->setText("SN-48213");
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
