#pragma once
// The report form filled in as a technician would, through its widgets, step
// by step up to the written PDF; and the text of a written PDF (poppler).
#include "ambiente_teste.h"
#include "reports/form_relatorio.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

// The written file's path, or why it was not written.
struct RelatorioEscrito {
    QString caminho;
    QString erro;
    bool ok() const { return !caminho.isEmpty(); }
};

inline RelatorioEscrito escreverRelatorioPeloFormulario(FormRelatorio *form,
                                                        const QString &ordemServico = QStringLiteral("OS-77"))
{
    form->campo("nomeCliente")->setText("Oficina Modelo");
    form->campo("nomeTecnico")->setText("Ana Souza");
    form->campo("ordemServico")->setText(ordemServico);
    if (form->campo("serialEquipamento")->text().isEmpty())
        form->campo("serialEquipamento")->setText("100");
    form->botaoProximo()->click();
    EXPECT_EQ(form->passoAtual(), 1);
    form->campo("partNumber")->setText("PN-1");
    form->campo("serialNumber")->setText("SN-1");
    form->botaoProximo()->click();
    EXPECT_EQ(form->passoAtual(), 2);
    form->caixaAvaria(0)->setChecked(true);
    form->botaoProximo()->click();
    EXPECT_EQ(form->passoAtual(), 3);
    form->botaoProximo()->click();
    EXPECT_EQ(form->passoAtual(), 4);
    QSignalSpy gerados(form, &FormRelatorio::relatorioGerado);
    QSignalSpy falhas(form, &FormRelatorio::relatorioFalhou);
    form->botaoProximo()->click();
    RelatorioEscrito r;
    if (!esperarAte([&] { return gerados.count() + falhas.count() > 0; }, 20000))
        r.erro = QStringLiteral("no answer from the report writer");
    else if (gerados.count() == 1)
        r.caminho = gerados.first().first().toString();
    else
        r.erro = falhas.isEmpty() ? QStringLiteral("no report") : falhas.first().first().toString();
    return r;
}

// A report writer that only puts a file where the report goes: the form's
// whole path to "saved" without drawing a PDF.
inline EscritorRelatorio escritorSemPdf()
{
    return [](const QString &, const DadosForm &, std::shared_ptr<const IReportTable>, const ReportDataValidacao &,
              const QString &caminho, const ArmazenamentoSeguro &, ConclusaoRelatorio pronto) {
        QFile f(caminho);
        const bool ok = f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4\n") > 0;
        f.close();
        pronto({ok, caminho, ok ? QString() : f.errorString()});
    };
}

// The whole PDF as text, in reading order.
inline QString textoPdf(const QString &caminho)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {caminho, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(20000))
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
