// A real disk that fills part way through a report, at every size from full
// at once to roomy enough: a report either lies whole under its final name
// and used its number, or it left no file behind and no number used.
#include "ambiente_relatorios.h"
#include "formulario_relatorio.h"
#include "namespace_montagem.h"

#include "reports/relatorio.h"
#include "reports/relatorio_teste.h"
#include "reports/report_table_teste.h"

#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Whole: its last bytes close the document and poppler reads every page.
bool pdfInteiro(const QString &caminho, int paginas)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.readAll().trimmed().endsWith("%%EOF") && paginasPdf(caminho) == paginas;
}

QStringList arquivosNa(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

class DiscoQueEnche : public ::testing::TestWithParam<int> {};

TEST_P(DiscoQueEnche, WholeReportOrNoFileAndNoNumber)
{
    const int kb = GetParam();
    if (!namespaceMontagem::dentro()) {
        QString saida;
        namespaceMontagem::rodarDentro(QStringLiteral("size=%1k").arg(kb), &saida);
        // What each size did, for the record.
        for (const QString &linha : saida.split(QLatin1Char('\n')))
            if (linha.contains(QStringLiteral(" KB: ")))
                std::cout << linha.toStdString() << std::endl;
        return;
    }
    AmbienteRelatorios amb;
    const QString pasta = namespaceMontagem::pasta();
    RelatorioUtils::definirPasta(pasta);

    // The first start's report.
    std::optional<bool> feito;
    GeradorRelatorioTeste::verificarEExecutar(Relatorio::escritorPadrao(), amb.store(),
                                              [&](bool escrito) { feito = escrito; });
    ASSERT_TRUE(esperarAte([&] { return feito.has_value(); }, 20000));
    QStringList arquivos = arquivosNa(pasta);
    if (*feito) {
        ASSERT_EQ(arquivos.size(), 1) << arquivos.join(',').toStdString();
        EXPECT_TRUE(pdfInteiro(pasta + QLatin1Char('/') + arquivos.first(), 2)) << arquivos.first().toStdString();
        EXPECT_EQ(amb.store().ler(ChavesArmazenamento::alreadyLaunched), QStringLiteral("true"));
        EXPECT_EQ(SecureStorageHelper::readSafe(amb.store()), QStringLiteral("1"));
    } else {
        EXPECT_TRUE(arquivos.isEmpty()) << arquivos.join(',').toStdString();
        EXPECT_FALSE(amb.store().ler(ChavesArmazenamento::alreadyLaunched).has_value());
        EXPECT_FALSE(SecureStorageHelper::readSafe(amb.store()).has_value());
    }
    for (const QString &a : arquivos)
        QFile::remove(pasta + QLatin1Char('/') + a);

    // A report made through the form on the same, emptied, disk.
    amb.store().escrever(ChavesArmazenamento::numeroRelatorio, QStringLiteral("41"));
    QPointer<FormRelatorio> form =
        new FormRelatorio(std::make_shared<ReportTableTeste>(), QStringLiteral("Teste de bancada"));
    form->setArmazenamento(amb.store());
    form->show();
    const RelatorioEscrito r = escreverRelatorioPeloFormulario(form);
    arquivos = arquivosNa(pasta);
    if (r.ok()) {
        ASSERT_EQ(arquivos.size(), 1) << arquivos.join(',').toStdString();
        EXPECT_TRUE(pdfInteiro(r.caminho, 2)) << r.caminho.toStdString();
        EXPECT_NE(form->mensagemSalvo(), nullptr);
        EXPECT_EQ(SecureStorageHelper::readSafe(amb.store()), QStringLiteral("42"));
    } else {
        EXPECT_TRUE(arquivos.isEmpty()) << arquivos.join(',').toStdString();
        EXPECT_EQ(form->mensagemSalvo(), nullptr);
        EXPECT_NE(form->mensagemErro(), nullptr);
        EXPECT_EQ(SecureStorageHelper::readSafe(amb.store()), QStringLiteral("41"));
    }
    std::cout << kb << " KB: first start " << (*feito ? "written" : "refused") << ", form "
              << (r.ok() ? "written" : "refused: " + r.erro.toStdString()) << std::endl;
    // Both reports fit on the largest disk: the sweep crosses the point where
    // the disk fills at the end of the file.
    if (kb == 128) {
        EXPECT_TRUE(*feito);
        EXPECT_TRUE(r.ok());
    }
    delete form.data();
    RelatorioUtils::definirPasta(QString());
}

INSTANTIATE_TEST_SUITE_P(De16a128KB, DiscoQueEnche, ::testing::Range(16, 132, 4));

} // namespace
