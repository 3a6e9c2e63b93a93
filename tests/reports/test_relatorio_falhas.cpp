// A report that cannot be written whole is never called saved and uses up no
// number; a counter that cannot be read goes on from the saved reports.
#include "ambiente_relatorios.h"
#include "namespace_montagem.h"
#include "relatorio_exemplo.h"

#include "comum/log.h"
#include "reports/relatorio.h"
#include "reports/relatorio_teste.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QString nomeRelatorio = QStringLiteral("RelatorioOmbrelux_OS9_03_02_2025_14_05_09.pdf");

int linhasContadorInvalido(const ombrelux::CapturaLog &log)
{
    int n = 0;
    for (const QString &l : log.linhas())
        n += l.contains(QStringLiteral("Contador de relatórios inválido")) ? 1 : 0;
    return n;
}

struct CasoContador {
    const char *guardado;   // nullptr: nothing stored
    const char *impresso;   // the number on page 1
    const char *depois;     // the counter once the report is written
    bool avisado;           // one log line names the bad value
};

void PrintTo(const CasoContador &c, std::ostream *os)
{
    *os << (c.guardado ? c.guardado : "<nada>");
}

class Contador : public ::testing::TestWithParam<CasoContador> {};

// Two files already saved that carry no number: a bad counter goes on after
// them, from 3.
TEST_P(Contador, ReadValidatedAndAdvancedOnlyAfterTheWholeFile)
{
    const CasoContador &c = GetParam();
    AmbienteRelatorios amb;
    amb.criarPasta();
    for (const char *n : {"RelatorioOmbrelux_OS1_01_01_2025_10_00_00.pdf", "RelatorioOmbrelux_OS2_01_01_2025_10_00_01.pdf"})
        QFile(amb.pasta() + QLatin1Char('/') + QLatin1String(n)).open(QIODevice::WriteOnly);
    if (c.guardado)
        amb.store().escrever(ChavesArmazenamento::numeroRelatorio, QString::fromLatin1(c.guardado));

    ombrelux::CapturaLog log;
    const Gerado g = gerar(amb, nomeRelatorio, dadosExemplo());
    ASSERT_TRUE(g.r.ok) << g.r.erro.toStdString();
    EXPECT_EQ(depoisDe(g.p1, "Nº relatório:"), QString::fromLatin1(c.impresso));
    EXPECT_EQ(SecureStorageHelper::readSafe(amb.store()), QString::fromLatin1(c.depois));
    EXPECT_EQ(linhasContadorInvalido(log), c.avisado ? 1 : 0);
    // Asked again, the same bad value is not logged twice.
    if (c.guardado)
        amb.store().escrever(ChavesArmazenamento::numeroRelatorio, QString::fromLatin1(c.guardado));
    SecureStorageHelper::numeroParaImprimir(amb.store(), amb.pasta());
    EXPECT_EQ(linhasContadorInvalido(log), c.avisado ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Contador,
    ::testing::Values(CasoContador{nullptr, "-", "1", false}, CasoContador{"41", "41", "42", false},
                      CasoContador{" 7 ", "7", "8", false},
                      CasoContador{"9223372036854775806", "9223372036854775806", "9223372036854775807", false},
                      CasoContador{"abc", "3", "4", true}, CasoContador{"-5", "3", "4", true},
                      CasoContador{"0", "3", "4", true}, CasoContador{"+4", "3", "4", true},
                      CasoContador{"99999999999999999999", "3", "4", true},
                      CasoContador{"9223372036854775807", "3", "4", true}));

// A damaged counter goes on after the highest number the saved reports
// printed (their metadata carries it), never reusing one; a report with no
// number and a PDF of someone else's are counted as they should be.
TEST(ContadorDanificado, GoesOnFromTheHighestNumberTheSavedReportsPrinted)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    const auto gerarComo = [&](const char *os) {
        return gerar(amb, QStringLiteral("RelatorioOmbrelux_OS%1_03_02_2025_14_05_09.pdf").arg(QLatin1String(os)),
                     dadosExemplo());
    };
    ASSERT_TRUE(gerarComo("1").r.ok); // prints no number: none stored yet
    ASSERT_TRUE(gerarComo("2").r.ok); // prints 1
    amb.store().escrever(ChavesArmazenamento::numeroRelatorio, QStringLiteral("41"));
    ASSERT_TRUE(gerarComo("3").r.ok); // prints 41
    QFile alheio(amb.pasta() + QStringLiteral("/manual.pdf"));
    ASSERT_TRUE(alheio.open(QIODevice::WriteOnly));
    alheio.write("%PDF-1.4\n%%EOF\n");
    alheio.close();

    amb.store().escrever(ChavesArmazenamento::numeroRelatorio, QStringLiteral("lixo"));
    const Gerado g = gerarComo("4");
    ASSERT_TRUE(g.r.ok) << g.r.erro.toStdString();
    EXPECT_EQ(depoisDe(g.p1, "Nº relatório:"), QStringLiteral("42"));
    EXPECT_EQ(SecureStorageHelper::readSafe(amb.store()), QStringLiteral("43"));
}

// A store that cannot be written would leave the next report printing the
// same number: no report is written.
TEST(RelatorioFalho, StoreThatCannotWriteLeavesNoReport)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    QFile ocupa(amb.home.path() + QStringLiteral("/ocupado"));
    ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
    ocupa.close();
    ArmazenamentoSeguro::definirCaminhoPadrao(ocupa.fileName() + QStringLiteral("/armazenamento.ini"));
    const Gerado g = gerar(amb, nomeRelatorio, dadosExemplo());
    ArmazenamentoSeguro::definirCaminhoPadrao(QString());
    EXPECT_FALSE(g.r.ok);
    EXPECT_TRUE(g.r.erro.contains(QStringLiteral("contador"))) << g.r.erro.toStdString();
    EXPECT_TRUE(amb.pdfsNaPasta().isEmpty()) << amb.pdfsNaPasta().join(',').toStdString();
}

// A table that asks for a text the catalogue lacks would print its raw key:
// no report, and the error names the key.
TEST(RelatorioFalho, TextMissingFromTheCatalogueMakesNoReport)
{
    class TabelaComChaveAusente : public IReportTable {
    public:
        TabelaRelatorio gerarTabela() const override
        {
            return {{tr_("parametros"), tr_("chaveinexistente")}, {"NOx", "120"}};
        }
        QString conclusion() const override { return tr_("aprovado"); }
    };
    AmbienteRelatorios amb;
    amb.criarPasta();
    amb.store().escrever(ChavesArmazenamento::numeroRelatorio, QStringLiteral("41"));
    const Gerado g = gerar(amb, nomeRelatorio, dadosExemplo(), {}, TabelaComChaveAusente());
    EXPECT_FALSE(g.r.ok);
    EXPECT_TRUE(g.r.erro.contains(QStringLiteral("chaveinexistente"))) << g.r.erro.toStdString();
    EXPECT_TRUE(amb.pdfsNaPasta().isEmpty());
    EXPECT_EQ(SecureStorageHelper::readSafe(amb.store()), QStringLiteral("41"));
}

// Stands for a disk that fills: takes `limite` bytes in all, then writes
// short and fails as a full disk does.
class DispositivoCheio : public QIODevice {
public:
    DispositivoCheio(QIODevice *destino, qint64 limite) : m_destino(destino), m_restante(limite)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *d, qint64 n) override
    {
        if (m_restante <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 feito = m_destino->write(d, qMin(n, m_restante));
        m_restante -= feito;
        return feito;
    }

private:
    QIODevice *m_destino;
    qint64 m_restante;
};

class DiscoCheio : public ::testing::TestWithParam<qint64> {
protected:
    void SetUp() override
    {
        const qint64 limite = GetParam();
        Relatorio::definirEnvoltorioSaidaParaTestes(
            [limite](QIODevice *arquivo) { return new DispositivoCheio(arquivo, limite); });
    }
    void TearDown() override { Relatorio::definirEnvoltorioSaidaParaTestes({}); }
};

TEST_P(DiscoCheio, NothingUnderTheFinalNameAndNoNumberSpent)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    amb.store().escrever(ChavesArmazenamento::numeroRelatorio, QStringLiteral("41"));
    const Gerado g = gerar(amb, nomeRelatorio, dadosExemplo());
    EXPECT_FALSE(g.r.ok);
    EXPECT_TRUE(g.r.erro.contains(QStringLiteral("No space left on device"))
                || g.r.erro.contains(QStringLiteral("escrita incompleta")))
        << g.r.erro.toStdString();
    EXPECT_TRUE(amb.pdfsNaPasta().isEmpty()) << amb.pdfsNaPasta().join(',').toStdString();
    EXPECT_EQ(SecureStorageHelper::readSafe(amb.store()), QStringLiteral("41"));
}

TEST_P(DiscoCheio, FirstRunIsNotTakenAsDone)
{
    AmbienteRelatorios amb;
    std::optional<bool> feito;
    GeradorRelatorioTeste::verificarEExecutar(Relatorio::escritorPadrao(), amb.store(),
                                              [&](bool escrito) { feito = escrito; });
    ASSERT_TRUE(esperarAte([&] { return feito.has_value(); }, 20000));
    EXPECT_FALSE(*feito);
    EXPECT_FALSE(amb.store().ler(ChavesArmazenamento::alreadyLaunched).has_value());
    EXPECT_FALSE(SecureStorageHelper::readSafe(amb.store()).has_value());
    EXPECT_TRUE(amb.pdfsNaPasta().isEmpty());
}

// Nothing at all, a few bytes, most of a page.
INSTANTIATE_TEST_SUITE_P(Limites, DiscoCheio, ::testing::Values(0, 700, 12000));

TEST(RelatorioFalho, FolderThatIsAFileDoesNotAdvanceTheCounter)
{
    AmbienteRelatorios amb;
    QDir().mkpath(QFileInfo(amb.pasta()).absolutePath());
    QFile(amb.pasta()).open(QIODevice::WriteOnly); // a file where the folder should be
    for (int vez = 0; vez < 3; ++vez) {
        const Gerado g = gerar(amb, nomeRelatorio, dadosExemplo());
        EXPECT_FALSE(g.r.ok);
        EXPECT_FALSE(g.r.erro.isEmpty());
    }
    EXPECT_FALSE(SecureStorageHelper::readSafe(amb.store()).has_value());
    EXPECT_TRUE(QFileInfo(amb.pasta()).isFile());
}

// Real disks: a 16 KB tmpfs (full at once) and a read-only one mounted over
// the report folder, in a mount namespace of its own (this program runs again
// inside it). Running as root, only a read-only mount refuses a write.
class DiscoDeVerdade : public ::testing::TestWithParam<const char *> {};

TEST_P(DiscoDeVerdade, RefusedReportLeavesNoFileAndNoNumber)
{
    if (!namespaceMontagem::dentro()) {
        namespaceMontagem::rodarDentro(QString::fromLatin1(GetParam()));
        return;
    }
    // Inside: the report folder is the tiny tmpfs.
    AmbienteRelatorios amb;
    RelatorioUtils::definirPasta(namespaceMontagem::pasta());
    amb.store().escrever(ChavesArmazenamento::numeroRelatorio, QStringLiteral("41"));
    const Gerado g = gerar(amb, nomeRelatorio, dadosExemplo());
    RelatorioUtils::definirPasta(QString());
    EXPECT_FALSE(g.r.ok);
    EXPECT_FALSE(g.r.erro.isEmpty());
    std::cout << "motivo: " << g.r.erro.toStdString() << std::endl;
    EXPECT_TRUE(QDir(namespaceMontagem::pasta()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(SecureStorageHelper::readSafe(amb.store()), QStringLiteral("41"));
}

INSTANTIATE_TEST_SUITE_P(Montagens, DiscoDeVerdade, ::testing::Values("size=16k", "ro,size=1m"));

} // namespace
