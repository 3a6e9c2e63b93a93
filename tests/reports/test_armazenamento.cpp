// The key store, the counter and the report names.
#include "ambiente_relatorios.h"
#include "comum/log.h"
#include "reports/armazenamento_seguro.h"
#include "reports/relatorio_utils.h"

#include <QDateTime>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(ArmazenamentoSeguro, KeepsValuesAcrossInstancesForTheOwnerOnly)
{
    AmbienteRelatorios amb;
    const ArmazenamentoSeguro store = ArmazenamentoSeguro::padrao();
    // Lives in the user's own configuration folder (under the home in use).
    EXPECT_TRUE(store.caminho().startsWith(amb.home.path())) << store.caminho().toStdString();
    // A fresh home starts with no stored value.
    EXPECT_FALSE(store.ler(QStringLiteral("numero relatorio")).has_value());

    store.escrever(QStringLiteral("numero relatorio"), QStringLiteral("7"));
    // A second instance from padrao sees the value, so it was written to the file, not only kept
    // in memory.
    EXPECT_EQ(ArmazenamentoSeguro::padrao().ler(QStringLiteral("numero relatorio")), QStringLiteral("7"));
    const QFileInfo info(store.caminho());
    // Owner only: the file carries no group or other read or write bits.
    EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                    | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // The folder holding it cannot be listed or entered by others.
    EXPECT_EQ(QFileInfo(info.absolutePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());

    store.apagar(QStringLiteral("numero relatorio"));
    EXPECT_FALSE(store.ler(QStringLiteral("numero relatorio")).has_value());
}

TEST(SecureStorageHelper, CounterAdvancesFromWhatTheLastReportPrinted)
{
    AmbienteRelatorios amb;
    const ArmazenamentoSeguro store = amb.store();
    // The counter stores the printed number plus one, so nothing printed gives "1" and 41 gives
    // "42".
    SecureStorageHelper::addNewItem(store, std::nullopt); // printed none: "1"
    EXPECT_EQ(SecureStorageHelper::readSafe(store), QStringLiteral("1"));
    SecureStorageHelper::addNewItem(store, 41);
    EXPECT_EQ(SecureStorageHelper::readSafe(store), QStringLiteral("42"));
    // A report that printed an older number never takes the counter back.
    SecureStorageHelper::addNewItem(store, 7);
    EXPECT_EQ(SecureStorageHelper::readSafe(store), QStringLiteral("42"));
}

TEST(SecureStorageHelper, SafeReadAbsorbsAStoreFailure)
{
    AmbienteRelatorios amb;
    // A folder where the store's file should be: the store itself fails.
    const QString caminho = amb.home.path() + QStringLiteral("/quebrado.ini");
    // mkpath creates a directory at the store's file path, so reading it fails.
    QDir().mkpath(caminho);
    const ArmazenamentoSeguro store(caminho);
    ombrelux::CapturaLog log;
    // readSafe turns the failure into no value and logs exactly one line naming the key.
    EXPECT_FALSE(SecureStorageHelper::readSafe(store).has_value());
    ASSERT_EQ(log.linhas().size(), 1);
    EXPECT_TRUE(log.linhas().first().startsWith(QStringLiteral("⚠️ Erro ao ler 'numero relatorio': ")))
        << log.linhas().first().toStdString();
    // Writing is not absorbed: addNewItem lets ErroArmazenamento out.
    EXPECT_THROW(SecureStorageHelper::addNewItem(store, 3), ErroArmazenamento);
}

TEST(RelatorioUtils, NameDateFollowsTheLanguage)
{
    const QDateTime momento(QDate(2025, 2, 3), QTime(14, 5, 9));
    // English puts the month first and uses a 12-hour clock with AM or PM and no seconds, so
    // 14:05:09 becomes 02_05_PM.
    EXPECT_EQ(RelatorioUtils::textoData(momento, QStringLiteral("en")), QStringLiteral("02_03_2025_02_05_PM"));
    for (const char *l : {"ptbr", "es", "it", "fr"})
        EXPECT_EQ(RelatorioUtils::textoData(momento, QString::fromLatin1(l)), QStringLiteral("03_02_2025_14_05_09"));
    const QDateTime meiaNoite(QDate(2025, 12, 31), QTime(0, 7, 0));
    // Midnight hour in 12-hour form: 00:07 becomes 12_07_AM.
    EXPECT_EQ(RelatorioUtils::textoData(meiaNoite, QStringLiteral("en")), QStringLiteral("12_31_2025_12_07_AM"));
    // The name is the prefix, "OS" and the order, then "_", the date text and ".pdf".
    EXPECT_EQ(RelatorioUtils::nomeArquivo(QStringLiteral("77"), QStringLiteral("03_02_2025_14_05_09")),
              QStringLiteral("RelatorioOmbrelux_OS77_03_02_2025_14_05_09.pdf"));
}

TEST(RelatorioUtils, FolderUnderHomeAndTakenNameGetsANumber)
{
    AmbienteRelatorios amb;
    // The report folder sits under the home in use.
    EXPECT_EQ(RelatorioUtils::pastaRelatorios(), amb.home.path() + QStringLiteral("/TalvoranRel/RelatoriosNOx"));
    amb.criarPasta();
    const QString c = RelatorioUtils::caminhoNaPasta(QStringLiteral("RelatorioOmbrelux_OS1_03_02_2025_14_05_09.pdf"));
    // A name not yet taken is returned unchanged.
    EXPECT_EQ(RelatorioUtils::caminhoLivre(c), c);
    QFile(c).open(QIODevice::WriteOnly);
    const QString dois = amb.pasta() + QStringLiteral("/RelatorioOmbrelux_OS1_03_02_2025_14_05_09 (2).pdf");
    // A taken name gets " (2)" before the extension, and the next free one " (3)".
    EXPECT_EQ(RelatorioUtils::caminhoLivre(c), dois);
    QFile(dois).open(QIODevice::WriteOnly);
    EXPECT_TRUE(RelatorioUtils::caminhoLivre(c).endsWith(QStringLiteral("09 (3).pdf")));
}
