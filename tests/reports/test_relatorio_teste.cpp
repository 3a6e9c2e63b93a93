// The first-run test report.
#include "ambiente_relatorios.h"
#include "comum/log.h"
#include "reports/relatorio_teste.h"

#include <gtest/gtest.h>

namespace {
// One start: the check, with the application's writer, until it is over.
std::optional<bool> iniciar(const ArmazenamentoSeguro &store = ArmazenamentoSeguro::padrao())
{
    // Stays empty until the completion callback runs. If it is still empty after the wait, the
    // callback never fired within 20000 ms, and the callers' ASSERT_EQ against true or false
    // reports that.
    std::optional<bool> escrito;
    GeradorRelatorioTeste::verificarEExecutar(Relatorio::escritorPadrao(), store,
                                              [&](bool e) { escrito = e; });
    // The callback may run after verificarEExecutar returns, so the helper polls for it instead of
    // reading escrito at once.
    esperarAte([&] { return escrito.has_value(); }, 20000);
    return escrito;
}
} // namespace

TEST(GeradorRelatorioTeste, FirstRunWritesOneReportAndTheSecondNone)
{
    AmbienteRelatorios amb; // an empty home folder: no report folder, no store
    ombrelux::CapturaLog log;
    // The first start on an empty home must pass true to the callback, meaning one report was
    // written.
    ASSERT_EQ(iniciar(), std::optional<bool>(true));
    EXPECT_TRUE(log.contem(QStringLiteral("Primeira execução! Gerando relatório de teste...")));
    QStringList arquivos = amb.pdfsNaPasta();
    ASSERT_EQ(arquivos.size(), 1) << arquivos.join(',').toStdString();
    EXPECT_TRUE(arquivos.first().startsWith(QStringLiteral("RelatorioOmbrelux_OStestetalvoran_")));
    // The name must continue with six underscore-separated digit groups (two, two, four, two, two,
    // two digits) and end in .pdf.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^RelatorioOmbrelux_OStestetalvoran_\\d\\d_\\d\\d_\\d{4}_\\d\\d_\\d\\d_\\d\\d\\.pdf$"))
                    .match(arquivos.first())
                    .hasMatch());
    // The counter starts at 1, and the flag is kept as the string "true".
    EXPECT_EQ(amb.store().ler(QStringLiteral("numero relatorio")), QStringLiteral("1"));
    EXPECT_EQ(amb.store().ler(QStringLiteral("alreadyLaunched")), QStringLiteral("true"));

    // pdfsNaPasta yields bare file names, so the folder is joined in to reach the file.
    const QString caminho = amb.pasta() + QLatin1Char('/') + arquivos.first();
    const QString p1 = textoPagina(caminho, 1);
    for (const char *t : {"Cliente Teste", "Técnico Teste", "OS-TESTE", "EQUIP-TESTE", "SN-TESTE", "PN-TESTE",
                          "Relatório de Teste", "Sem avarias", "Nenhum", "Não"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(textoPagina(caminho, 2).contains(QStringLiteral("Relatório de Teste (Primeira Execução)")));
    EXPECT_EQ(paginasPdf(caminho), 2);

    // Clearing the capture lets the second start's log be checked on its own.
    log.limpar();
    // The second start on the same store finds the flag and reports false. The folder keeps its
    // one PDF and the counter stays at 1.
    ASSERT_EQ(iniciar(), std::optional<bool>(false));
    EXPECT_EQ(amb.pdfsNaPasta().size(), 1);
    EXPECT_FALSE(log.contem(QStringLiteral("Primeira execução! Gerando relatório de teste...")));
    EXPECT_EQ(amb.store().ler(QStringLiteral("numero relatorio")), QStringLiteral("1"));
}

TEST(GeradorRelatorioTeste, AnyFlagValuePreventsTheReport)
{
    AmbienteRelatorios amb;
    // The flag counts by being present, not by its value: even "false" blocks the report.
    amb.store().escrever(QStringLiteral("alreadyLaunched"), QStringLiteral("false"));
    EXPECT_EQ(iniciar(), std::optional<bool>(false));
    EXPECT_TRUE(amb.pdfsNaPasta().isEmpty());
}

TEST(GeradorRelatorioTeste, FailedGenerationTriesAgainAtTheNextStart)
{
    AmbienteRelatorios amb;
    // With the mark removed, generation is expected to fail: false is reported and the flag stays
    // unwritten, so the next start counts as a first run again.
    amb.apagarMarca();
    EXPECT_EQ(iniciar(), std::optional<bool>(false));
    EXPECT_FALSE(amb.store().ler(QStringLiteral("alreadyLaunched")).has_value());
    EXPECT_TRUE(amb.pdfsNaPasta().isEmpty());
}

TEST(GeradorRelatorioTeste, FailingStoreIsReadAsAFirstRunAndWritesNoReport)
{
    AmbienteRelatorios amb;
    const QString caminho = amb.home.path() + QStringLiteral("/quebrado.ini");
    // A folder where the ini file should be makes the read fail. The log's first line must be that
    // error, and the start still goes on as a first run.
    QDir().mkpath(caminho);
    ombrelux::CapturaLog log;
    iniciar(ArmazenamentoSeguro(caminho));
    ASSERT_FALSE(log.linhas().isEmpty());
    EXPECT_TRUE(log.linhas().first().startsWith(QStringLiteral("Erro ao ler 'alreadyLaunched': ")))
        << log.linhas().first().toStdString();
    EXPECT_TRUE(log.contem(QStringLiteral("Primeira execução! Gerando relatório de teste...")));
    // A store that cannot keep the flag gets no report: one would come at
    // every start.
    EXPECT_TRUE(amb.pdfsNaPasta().isEmpty());
}

// A store that reads but cannot be written (a file where its folder should
// be): at every start, no report and one warning, never a silent report.
TEST(GeradorRelatorioTeste, StoreThatCannotWriteWarnsAndWritesNothing)
{
    AmbienteRelatorios amb;
    QFile ocupa(amb.home.path() + QStringLiteral("/ocupado"));
    ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
    ocupa.close();
    // The store's path lies under a regular file, so its folder cannot be made: reads work, writes
    // do not.
    const ArmazenamentoSeguro store(ocupa.fileName() + QStringLiteral("/armazenamento.ini"));
    // Two starts show that the warning and the missing report repeat, because the flag is never
    // kept.
    for (int partida = 0; partida < 2; ++partida) {
        QStringList avisos;
        std::optional<bool> escrito;
        // The fourth argument collects warning reasons. Each start must add exactly one non-empty
        // reason.
        GeradorRelatorioTeste::verificarEExecutar(
            Relatorio::escritorPadrao(), store, [&](bool e) { escrito = e; },
            [&](const QString &motivo) { avisos << motivo; });
        ASSERT_TRUE(esperarAte([&] { return escrito.has_value(); }, 20000));
        EXPECT_FALSE(*escrito);
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_FALSE(avisos.first().isEmpty());
        EXPECT_TRUE(amb.pdfsNaPasta().isEmpty()) << amb.pdfsNaPasta().join(',').toStdString();
    }
}
