// What a screen adds to its report: the reading's chart under the table and
// the evidence block at the foot of page 2, whose digest ombrelux-protocolo
// checks a readings log against.
#include "ambiente_relatorios.h"
#include "relatorio_exemplo.h"
#include "comum/versao_app.h"
#include "link/globais_equip.h"
#include "reports/grafico_pdf.h"
#include "verificar_registro.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <iostream>
#include <gtest/gtest.h>

namespace {

// Left axis runs 0 to 3600 for NOx and right axis 0 to 25 for O2; the boolean at the end of each
// series puts it on the right axis. Each series has 101 samples (i from 0 to 100). NOx swings 1800
// ± 900, so it stays between 900 and 2700, inside the left axis. O2 holds at 20.9.
GraficoRelatorio graficoNOx()
{
    GraficoRelatorio g;
    g.maximoEsquerdo = 3600;
    g.maximoDireito = 25;
    g.tituloEsquerdo = QStringLiteral("NOx (ppm)");
    g.tituloDireito = QStringLiteral("O2 (%)");
    SerieGraficoRelatorio nox{QStringLiteral("NOx (ppm)"), Qt::red, {}, false};
    SerieGraficoRelatorio o2{QStringLiteral("O2 (%)"), Qt::blue, {}, true};
    for (int i = 0; i <= 100; ++i) {
        nox.valores << 1800 + 900 * std::sin(i / 8.0);
        o2.valores << 20.9;
    }
    g.series = {nox, o2};
    return g;
}

QString escrever(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(conteudo);
    return caminho;
}

} // namespace

TEST(RelatorioEvidencia, BlockAtTheFootOfPage2AndVerifyCatchesOneChangedByte)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    reiniciarGlobaisEquip();
    serialEquip = QStringLiteral("20231");
    versaoHardwareEquip = QStringLiteral("1.2.0");
    versaoSoftwareEquip = QStringLiteral("2.5.1");
    // The digest covers these exact bytes, CRLF line ends included, so the file on disk must be
    // written from the same array.
    const QByteArray csv = "momento,nox (ppm)\r\n2026-12-15T14:05:09.120+00:00,120\r\n";
    const QString log = escrever(amb.home.filePath(QStringLiteral("TelaTesteSonda_20261215_140509.csv")), csv);
    AnexosRelatorio anexos;
    anexos.registro = {QFileInfo(log).fileName(),
                       QString::fromLatin1(QCryptographicHash::hash(csv, QCryptographicHash::Sha256).toHex()), true};
    // Given in UTC, it is printed as "2026-12-15 14:06:40 UTC+00:00" in the check below.
    anexos.fimLeitura = QDateTime(QDate(2026, 12, 15), QTime(14, 6, 40), QTimeZone::utc());
    const Gerado g = gerar(amb, QStringLiteral("RelatorioOmbrelux_OS7_15_12_2026_14_06_41.pdf"), dadosExemplo(), {},
                           TabelaNOx(), anexos);
    reiniciarGlobaisEquip();
    ASSERT_TRUE(g.r.ok) << g.r.erro.toStdString();

    // Below the conclusion, in the page's own words.
    const QString p2 = g.p2;
    for (const QString &t : {QStringLiteral("Estação: Ombrelux ") + versaoApp,
                             QStringLiteral("Equipamento: série 20231, hardware 1.2.0, software 2.5.1"),
                             QStringLiteral("Fim da leitura: 2026-12-15 14:06:40 UTC+00:00"),
                             QStringLiteral("Registro das leituras: TelaTesteSonda_20261215_140509.csv"),
                             QStringLiteral("SHA-256: ") + anexos.registro.sha256})
        EXPECT_TRUE(p2.contains(t)) << t.toStdString() << "\n" << p2.toStdString();
    // Conclusion, then digest, then the "Pág 2" footer: this order is what puts the block at the
    // foot of page 2.
    EXPECT_LT(p2.indexOf(QStringLiteral("Sonda reprovada")), p2.indexOf(QStringLiteral("SHA-256")));
    EXPECT_LT(p2.indexOf(QStringLiteral("SHA-256")), p2.indexOf(QStringLiteral("Pág 2")));

    const SaidaVerificar bate = verificarRegistro(g.r.caminho, log);
    EXPECT_EQ(bate.codigo, 0) << bate.texto.toStdString();
    EXPECT_TRUE(bate.texto.contains(QStringLiteral("CONFERE"))) << bate.texto.toStdString();

    // One byte changed, anywhere: no longer the report's log.
    QByteArray mudado = csv;
    // The CSV ends "120\r\n", so size − 3 is the final '0', which becomes "121". The length stays
    // the same, so only the digest can tell the files apart.
    mudado[mudado.size() - 3] = '1';
    escrever(log, mudado);
    const SaidaVerificar naoBate = verificarRegistro(g.r.caminho, log);
    EXPECT_EQ(naoBate.codigo, 1) << naoBate.texto.toStdString();
    EXPECT_TRUE(naoBate.texto.contains(QStringLiteral("NÃO CONFERE"))) << naoBate.texto.toStdString();

    EXPECT_EQ(verificarRegistro(g.r.caminho, amb.home.filePath(QStringLiteral("nenhum.csv"))).codigo, 2);
}

TEST(RelatorioEvidencia, WithoutALogTheBlockSaysSoAndNothingMatches)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    const Gerado g = gerar(amb, QStringLiteral("RelatorioOmbrelux_OS8_15_12_2026_14_06_41.pdf"), dadosExemplo());
    ASSERT_TRUE(g.r.ok) << g.r.erro.toStdString();
    EXPECT_TRUE(g.p2.contains(QStringLiteral("Registro das leituras: nenhum"))) << g.p2.toStdString();
    EXPECT_TRUE(g.p2.contains(QStringLiteral("SHA-256: -")));
    const QString qualquer = escrever(amb.home.filePath(QStringLiteral("x.csv")), "momento\r\n");
    const SaidaVerificar s = verificarRegistro(g.r.caminho, qualquer);
    EXPECT_EQ(s.codigo, 1) << s.texto.toStdString();
    // Not one of our reports at all.
    const QString outro = escrever(amb.home.filePath(QStringLiteral("outro.pdf")), "%PDF-1.4\n%%EOF\n");
    EXPECT_EQ(verificarRegistro(outro, qualquer).codigo, 1);
}

TEST(RelatorioEvidencia, ChartUnderTheTableWithLegendAxesAndFourPhotosUnder1MB)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    const QString d = amb.home.path();
    // Photograph-like pictures (fractal noise) from a phone's camera.
    QStringList fotos;
    // ImageMagick's plasma fractal stands in for camera noise, which JPEG compresses poorly. Seeds
    // 7 to 10 give four different pictures at 1600x1200, quality 92.
    for (int i = 0; i < 4; ++i) {
        const QString f = d + QStringLiteral("/foto%1.jpg").arg(i);
        executar(QStringLiteral("convert"), {QStringLiteral("-size"), QStringLiteral("1600x1200"),
                                             QStringLiteral("-seed"), QString::number(7 + i), QStringLiteral("plasma:"),
                                             QStringLiteral("-quality"), QStringLiteral("92"), f});
        ASSERT_TRUE(QFileInfo::exists(f));
        fotos << f;
    }
    AnexosRelatorio anexos;
    anexos.grafico = graficoNOx();
    anexos.registro = {QStringLiteral("TelaTesteSonda_20261215_140509.csv"), QString(64, QLatin1Char('a')), false};
    const Gerado g = gerar(amb, QStringLiteral("RelatorioOmbrelux_OS9_15_12_2026_14_06_41.pdf"), dadosExemplo(), fotos,
                           TabelaNOx(), anexos);
    ASSERT_TRUE(g.r.ok) << g.r.erro.toStdString();
    // The chart and photos push the report to three pages, and it still has to stay within 1 MiB
    // (1048576 bytes).
    EXPECT_EQ(paginasPdf(g.r.caminho), 3);
    EXPECT_LE(QFileInfo(g.r.caminho).size(), 1024 * 1024);
    std::cout << "relatório com gráfico e quatro fotos: " << QFileInfo(g.r.caminho).size() << " bytes" << std::endl;

    // Legend, axis titles and the sample axis between the table and the
    // conclusion; the evidence says the log stopped early.
    const QString p2 = g.p2;
    for (const char *t : {"NOx (ppm)", "O2 (%)", "3600", "Tempo", "incompleto"})
        EXPECT_TRUE(p2.contains(QString::fromUtf8(t))) << t << "\n" << p2.toStdString();
    // Aquecedor, a row of the table, comes before the chart's legend; the chart comes before the
    // conclusion, and the conclusion before the evidence.
    EXPECT_LT(p2.indexOf(QStringLiteral("Aquecedor")), p2.indexOf(QStringLiteral("O2 (%)")));
    EXPECT_LT(p2.indexOf(QStringLiteral("Tempo")), p2.indexOf(QStringLiteral("Conclusão")));
    EXPECT_LT(p2.indexOf(QStringLiteral("Conclusão")), p2.indexOf(QStringLiteral("SHA-256")));
}

// Where each value lands: in the unit of its own axis, held to the plot as
// the screen holds it, newest samples kept.
struct CasoPonto {
    const char *nome;
    double valor;
    bool eixoDireito;
    // Worked: 1800 on the 0–3600 axis gives 0.5; 20.9 on the 0–25 right axis gives 0.836. Values
    // above the top clamp to 1; values below zero, and NaN, clamp to 0.
    double fracaoAltura; // 0 at the bottom of the plot, 1 at the top
};

class GeometriaGrafico : public ::testing::TestWithParam<CasoPonto> {};

TEST_P(GeometriaGrafico, ValueAtTheHeightOfItsOwnAxis)
{
    const CasoPonto c = GetParam();
    GraficoRelatorio g = graficoNOx();
    // Two equal samples give a two-point line, enough to check both the height and the x step.
    g.series = {SerieGraficoRelatorio{QStringLiteral("s"), Qt::red, {c.valor, c.valor}, c.eixoDireito}};
    const QRectF area(50, 300, 500, 260);
    const GeometriaGraficoPdf geo = geometriaGraficoPdf(g, area);
    // The plot must fit inside the given area, which leaves room for axis labels.
    ASSERT_TRUE(area.contains(geo.plot));
    ASSERT_EQ(geo.linhas.size(), 1);
    ASSERT_EQ(geo.linhas[0].size(), 2);
    EXPECT_NEAR(geo.linhas[0][0].y(), geo.plot.bottom() - c.fracaoAltura * geo.plot.height(), 1e-6) << c.nome;
    EXPECT_DOUBLE_EQ(geo.linhas[0][0].x(), geo.plot.left());
    // The x step is plot width / 100, not width / (samples − 1): the axis always has 101 slots, so
    // two samples fill only its left edge.
    EXPECT_NEAR(geo.linhas[0][1].x(), geo.plot.left() + geo.plot.width() / 100, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, GeometriaGrafico,
    ::testing::Values(CasoPonto{"meio do esquerdo", 1800, false, 0.5}, CasoPonto{"20.9% no direito", 20.9, true, 20.9 / 25},
                      CasoPonto{"acima do topo", 5000, false, 1.0}, CasoPonto{"abaixo de zero", -3, false, 0.0},
                      CasoPonto{"NaN", std::nan(""), false, 0.0}, CasoPonto{"direito acima", 30, true, 1.0}),
    [](const auto &info) {
        // Gtest parameter names allow only letters, digits and underscores, so "20.9% no direito"
        // becomes "209nodireito".
        QString n = QString::fromUtf8(info.param.nome);
        n.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
        return n.toStdString();
    });

TEST(GeometriaGraficoSerie, MoreSamplesThanTheAxisKeepTheNewestAndAnEmptySeriesDrawsNothing)
{
    GraficoRelatorio g = graficoNOx();
    QList<double> longa;
    // With 150 samples, 0 to 149, only the newest 101 are kept, 49 to 149. The first point drawn
    // is therefore 49/3600 of the way up, and the last lands on the plot's right edge.
    for (int i = 0; i < 150; ++i)
        longa << i;
    g.series = {SerieGraficoRelatorio{QStringLiteral("a"), Qt::red, longa, false},
                SerieGraficoRelatorio{QStringLiteral("b"), Qt::blue, {}, true}};
    const GeometriaGraficoPdf geo = geometriaGraficoPdf(g, QRectF(0, 0, 400, 200));
    ASSERT_EQ(geo.linhas[0].size(), 101);
    EXPECT_NEAR(geo.linhas[0].last().x(), geo.plot.right(), 1e-9);
    EXPECT_NEAR(geo.linhas[0].first().y(), geo.plot.bottom() - 49.0 / 3600 * geo.plot.height(), 1e-9);
    // An empty series still has its own entry in linhas, at its own index, with no points.
    EXPECT_TRUE(geo.linhas[1].isEmpty());
    // Labels that read as whole numbers on both axes: 3600 and 25 split in five.
    EXPECT_EQ(geo.marcasY, (QList<double>{0, 720, 1440, 2160, 2880, 3600}));
}
