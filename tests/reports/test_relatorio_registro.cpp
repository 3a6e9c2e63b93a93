// What a report says at a glance on page 1 (test, time of the reading,
// conclusion), values printed with their units, and the record of readings:
// a report of a test that judges nothing, whose table may run over a page.
#include "ambiente_relatorios.h"
#include "relatorio_exemplo.h"
#include "reports/resumo_relatorio.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A test that judges nothing: parameters and the values read, many rows.
class TabelaRegistro : public IReportTable {
public:
    explicit TabelaRegistro(int linhas) : m_linhas(linhas) {}
    TabelaRelatorio gerarTabela() const override
    {
        TabelaRelatorio t{{tr_("parametros"), tr_("valorlido")}};
        for (int i = 1; i <= m_linhas; ++i)
            t << QStringList{QStringLiteral("Parametro %1").arg(i, 3, 10, QLatin1Char('0')),
                             QStringLiteral("%1 bar").arg(i)};
        return t;
    }
    QString conclusion() const override { return QStringLiteral("Registro de leituras, sem veredito."); }
    TipoRelatorio tipo() const override { return TipoRelatorio::registroDeLeituras; }

private:
    int m_linhas;
};

// The NOx probe's table with the units of its values.
class TabelaNOxComUnidades : public TabelaNOx {
public:
    QHash<QString, QString> unidadesValorLido() const override { return {{QStringLiteral("NOx"), QStringLiteral("ppm")}}; }
};

QString semEspacos(QString s)
{
    return s.remove(QRegularExpression(QStringLiteral("\\s")));
}

// A moment in local time, as the reading's end.
AnexosRelatorio lidoAs(const QDateTime &momento)
{
    AnexosRelatorio a;
    a.fimLeitura = momento;
    return a;
}

struct CasoResumo {
    const char *nome;
    bool registro;        // a record of readings, else a verdict
    const char *conclusao;
};
void PrintTo(const CasoResumo &c, std::ostream *os) { *os << c.nome; }

class ResumoPagina1 : public ::testing::TestWithParam<CasoResumo> {};

} // namespace

// Page 1 names the test, the moment of the reading in local time and the
// conclusion, before the workshop's data; for a verdict and for a record.
TEST_P(ResumoPagina1, TestReadingTimeAndConclusionUnderTheTitle)
{
    const CasoResumo c = GetParam();
    AmbienteRelatorios amb;
    amb.criarPasta();
    const QDateTime lido(QDate(2025, 2, 3), QTime(14, 5, 9)); // local time
    const TabelaNOx veredito;
    const TabelaRegistro registro(3);
    const IReportTable &tabela = c.registro ? static_cast<const IReportTable &>(registro) : veredito;
    const Gerado g = gerar(amb, QStringLiteral("RelatorioOmbrelux_OS1_03_02_2025_14_05_09.pdf"), dadosExemplo(), {},
                           tabela, lidoAs(lido.toUTC()));
    ASSERT_TRUE(g.r.ok) << g.r.erro.toStdString();
    if (const QString destino = qEnvironmentVariable("OMBRELUX_COPIA_PDF"); !destino.isEmpty())
        QFile::copy(g.r.caminho, destino + QStringLiteral("/resumo_%1.pdf").arg(c.nome));
    EXPECT_EQ(depoisDe(g.p1, QStringLiteral("Data e hora da leitura")), QStringLiteral("03/02/2025 14:05:09"))
        << g.p1.toStdString();
    const qsizetype titulo = g.p1.indexOf(QStringLiteral("Relatório Ombrelux"));
    const qsizetype teste = g.p1.indexOf(QStringLiteral("Teste de sonda NOx em bancada"));
    const qsizetype conclusao = g.p1.indexOf(QStringLiteral("Conclusão"));
    const qsizetype cliente = g.p1.indexOf(QStringLiteral("Cliente:"));
    EXPECT_LT(titulo, teste);
    EXPECT_LT(teste, conclusao);
    EXPECT_LT(conclusao, cliente);
    EXPECT_EQ(depoisDe(g.p1, QStringLiteral("Conclusão")), QString::fromUtf8(c.conclusao));
    // A record never speaks of approval.
    if (c.registro)
        for (const QString &p : {g.p1, g.p2})
            for (const char *t : {"Aprovado", "Reprovado", "Aprovação", "Valor esperado"})
                EXPECT_FALSE(p.contains(QString::fromUtf8(t))) << t;
}

INSTANTIATE_TEST_SUITE_P(Tipos, ResumoPagina1,
                         ::testing::Values(CasoResumo{"veredito", false, "Sonda reprovada: aquecedor não responde."},
                                           CasoResumo{"registro", true, "Registro de leituras, sem veredito."}),
                         [](const auto &info) { return std::string(info.param.nome); });

// The moment is printed in the language's own order.
TEST(ResumoRelatorio, ReadingTimeInTheLanguagesOrder)
{
    const QDateTime lido(QDate(2025, 2, 3), QTime(14, 5, 9));
    EXPECT_EQ(resumoRelatorio::textoDataLeitura(lido, QStringLiteral("ptbr")), QStringLiteral("03/02/2025 14:05:09"));
    EXPECT_EQ(resumoRelatorio::textoDataLeitura(lido, QStringLiteral("fr")), QStringLiteral("03/02/2025 14:05:09"));
    EXPECT_EQ(resumoRelatorio::textoDataLeitura(lido, QStringLiteral("en")), QStringLiteral("02/03/2025 02:05:09 PM"));
    EXPECT_EQ(resumoRelatorio::textoDataLeitura(lido.toUTC(), QStringLiteral("ptbr")),
              QStringLiteral("03/02/2025 14:05:09"));
}

namespace {
struct CasoUnidade {
    const char *nome;
    QStringList linha;
    QString esperado; // the second cell as printed
};
void PrintTo(const CasoUnidade &c, std::ostream *os) { *os << c.nome; }
class UnidadeValorLido : public ::testing::TestWithParam<CasoUnidade> {};
} // namespace

// A number takes its row's unit; texts and rows without a unit stay as read.
TEST_P(UnidadeValorLido, NumberTakesItsRowsUnit)
{
    const CasoUnidade c = GetParam();
    const QHash<QString, QString> unidades{{"NOx", "ppm"}, {"O2", "%"}, {"Aquecedor", "V"}, {"PM", "µA"}};
    const TabelaRelatorio t = resumoRelatorio::comUnidades({c.linha}, unidades);
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0][1], c.esperado);
    EXPECT_EQ(t[0].size(), c.linha.size());
    EXPECT_EQ(t[0][0], c.linha[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Linhas, UnidadeValorLido,
    ::testing::Values(CasoUnidade{"inteiro", {"NOx", "120", "0 - 1500", "Aprovado"}, "120 ppm"},
                      CasoUnidade{"decimal", {"O2", "20.9", "17 - 21", "Aprovado"}, "20.9 %"},
                      CasoUnidade{"zero", {"PM", "0.0", "0", "Aprovado"}, "0.0 µA"},
                      CasoUnidade{"onoff", {"Aquecedor", "OFF", "ON", "Reprovado"}, "OFF"},
                      CasoUnidade{"traco", {"O2", "-", "-", "-"}, "-"},
                      CasoUnidade{"na", {"NOx", "N/A", "N/A", "N/A"}, "N/A"},
                      CasoUnidade{"semunidade", {"Carga", "40", ">35", "Aprovado"}, "40"},
                      CasoUnidade{"cabecalho", {"Parâmetros", "Valor lido", "Valor esperado", "Aprovação"},
                                  "Valor lido"}),
    [](const auto &info) { return std::string(info.param.nome); });

// The value read is printed with its unit on page 2; the evaluation's own
// table stays bare.
TEST(RelatorioUnidades, ValueReadPrintedWithItsUnit)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    const TabelaNOxComUnidades tabela;
    const Gerado g = gerar(amb, QStringLiteral("RelatorioOmbrelux_OS2_03_02_2025_14_05_09.pdf"), dadosExemplo(), {},
                           tabela);
    ASSERT_TRUE(g.r.ok) << g.r.erro.toStdString();
    EXPECT_TRUE(g.p2.contains(QStringLiteral("120 ppm"))) << g.p2.toStdString();
    EXPECT_FALSE(g.p2.contains(QStringLiteral("OFF ppm")));
    EXPECT_EQ(tabela.gerarTabela()[1][1], QStringLiteral("120"));
}

// A record of readings: two columns, its evidence applies no limits, and a
// table longer than a page goes on over the next with its header, every row
// whole, the conclusion and the evidence after the last row, the photographs
// numbered after it.
TEST(RelatorioRegistro, LongTableGoesOnOverTheNextPageWithItsHeader)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    const QString foto = fotoDeTeste(amb.home.path(), QStringLiteral("a.jpg"), QSize(400, 300));
    const TabelaRegistro tabela(70);
    const Gerado g = gerar(amb, QStringLiteral("RelatorioOmbrelux_OS3_03_02_2025_14_05_09.pdf"), dadosExemplo(),
                           {foto}, tabela);
    ASSERT_TRUE(g.r.ok) << g.r.erro.toStdString();
    if (const QString destino = qEnvironmentVariable("OMBRELUX_COPIA_PDF"); !destino.isEmpty())
        QFile::copy(g.r.caminho, destino + QStringLiteral("/tabela_longa.pdf"));
    const int paginas = paginasPdf(g.r.caminho);
    ASSERT_GE(paginas, 4);
    QString tabelas;
    for (int p = 2; p < paginas; ++p) {
        const QString texto = textoPagina(g.r.caminho, p);
        EXPECT_TRUE(texto.contains(QStringLiteral("Parâmetros"))) << "page " << p;
        EXPECT_TRUE(texto.contains(QStringLiteral("Pág %1").arg(p))) << "page " << p;
        tabelas += texto;
    }
    for (int i = 1; i <= 70; ++i)
        EXPECT_EQ(tabelas.count(QStringLiteral("Parametro %1 ").arg(i, 3, 10, QLatin1Char('0'))), 1) << i;
    const QString ultima = textoPagina(g.r.caminho, paginas - 1);
    EXPECT_LT(ultima.indexOf(QStringLiteral("Parametro 070")), ultima.indexOf(QStringLiteral("Conclusão")));
    EXPECT_LT(ultima.indexOf(QStringLiteral("Conclusão")), ultima.indexOf(QStringLiteral("SHA-256")));
    EXPECT_EQ(tabelas.count(QStringLiteral("SHA-256")), 1);
    EXPECT_TRUE(semEspacos(ultima).contains(semEspacos(tr_("semlimites")))) << ultima.toStdString();
    EXPECT_FALSE(semEspacos(tabelas).contains(semEspacos(tr_("limitesaplicados"))));
    const QString fotos = textoPagina(g.r.caminho, paginas);
    EXPECT_TRUE(fotos.contains(tr_("inspecaovisual")));
    EXPECT_TRUE(fotos.contains(QStringLiteral("Pág %1").arg(paginas))) << fotos.toStdString();
}

// The glance on page 1 takes room; the longest observation the form takes
// (200 characters) still prints whole.
TEST(RelatorioRegistro, LongestObservationStaysWholeBesideTheGlance)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    DadosForm d = dadosExemplo();
    d.observacoes = QString(QStringLiteral("Conector oxidado, limpeza feita; ")).repeated(7).left(199) + QLatin1Char('X');
    ASSERT_EQ(d.observacoes.size(), 200);
    const Gerado g = gerar(amb, QStringLiteral("RelatorioOmbrelux_OS4_03_02_2025_14_05_09.pdf"), d);
    ASSERT_TRUE(g.r.ok) << g.r.erro.toStdString();
    EXPECT_TRUE(semEspacos(g.p1).contains(semEspacos(d.observacoes))) << g.p1.toStdString();
    EXPECT_TRUE(g.p1.contains(QStringLiteral("Técnico responsável")));
}
