// The chart's computed points and labels, and the widget's transition.
#include "screens_nox/chart/b_line_chart.h"

#include "ambiente_teste.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

BLineChartDados sonda(QList<QList<double>> series, int maxEsquerdo = 3600)
{
    return BLineChartDados(true, std::move(series), maxEsquerdo, 25, "NOx (ppm)", BLineChartDados::ilimitado,
                           BLineChartDados::ilimitado, "O2 (%)");
}

} // namespace

TEST(BLineChartDados, HiddenSeriesKeepsItsIndexAndColour)
{
    BLineChartDados d(false, {{10, 20}, {}}, 100, 100, "a", 100, 100, "b");
    const auto linhas = d._separacaodasListas();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].cor, QColor::fromRgba(0xFFFF0000));
    EXPECT_EQ(linhas[0].pontos, (QList<QPointF>{{0, 10}, {1, 20}}));
    EXPECT_TRUE(linhas[1].pontos.isEmpty());
    EXPECT_EQ(linhas[1].cor, QColor::fromRgba(0xFF1C71E0));

    // Hiding the first series moves nothing: the second stays blue at index 1.
    BLineChartDados oculto(false, {{}, {5}, {6}, {7}}, 100, 100, "a", 100, 100, "b");
    const auto l2 = oculto._separacaodasListas();
    ASSERT_EQ(l2.size(), 4);
    EXPECT_EQ(l2[1].cor, QColor::fromRgba(0xFF1C71E0));
    EXPECT_EQ(l2[2].cor, QColor::fromRgba(0xFF08B016));
    EXPECT_EQ(l2[3].cor, QColor::fromRgba(0xFFFF006A));
    EXPECT_EQ(l2[1].indice, 1);
}

struct CasoEscala {
    int maxEsquerdo;
    double valor;
    int indice;
    double yEsperado;
};

class BLineChartEscala : public ::testing::TestWithParam<CasoEscala> {};

TEST_P(BLineChartEscala, RescaledAndClipped)
{
    const auto c = GetParam();
    QList<QList<double>> series{{}, {}};
    series[c.indice] = {c.valor};
    const auto linhas = sonda(series, c.maxEsquerdo)._separacaodasListas();
    ASSERT_EQ(linhas[c.indice].pontos.size(), 1);
    EXPECT_NEAR(linhas[c.indice].pontos[0].y(), c.yEsperado, 1e-9);
    EXPECT_EQ(linhas[c.indice].pontos[0].x(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Casos, BLineChartEscala,
                         ::testing::Values(CasoEscala{3600, 20.9, 1, 3009.6}, // O2 read on the right axis
                                           // The factor follows the left axis, so O2 still reads 20.9 on
                                           // the right; the 3600-scale point itself clips at 200.
                                           CasoEscala{200, 20.9, 1, 167.2},
                                           CasoEscala{200, 3009.6, 0, 200.0},
                                           CasoEscala{3600, -5, 0, 0.0},      // below the axis
                                           CasoEscala{3600, 5000, 0, 3600.0}, // above the axis
                                           CasoEscala{3600, 5000, 1, 3600.0}, // rescaled, then clipped
                                           CasoEscala{3600, 20.9, 0, 20.9})); // only index 1 is rescaled

TEST(BLineChartDados, FullSeriesSpansZeroToHundredWithDotsEveryFive)
{
    QList<double> valores;
    for (int i = 0; i < 101; ++i)
        valores << i;
    const auto linha = sonda({valores, {}})._separacaodasListas()[0];
    ASSERT_EQ(linha.pontos.size(), 101);
    EXPECT_EQ(linha.pontos.first().x(), 0.0);
    EXPECT_EQ(linha.pontos.last().x(), 100.0);
    QList<double> marcados;
    for (const auto &p : linha.pontos)
        if (LinhaBLineChart::temMarcador(p.x()))
            marcados << p.x();
    ASSERT_EQ(marcados.size(), 21);
    for (int i = 0; i < marcados.size(); ++i)
        EXPECT_EQ(marcados[i], 5.0 * i);
}

TEST(BLineChartDados, Labels)
{
    const auto d = sonda({});
    EXPECT_EQ(d.leftTitleWidgets(1800)->texto, "1800");
    EXPECT_EQ(d.rightTitleWidgets(1800)->texto, "12.5"); // its true value, not 12
    EXPECT_EQ(d.rightTitleWidgets(3600)->texto, "25");
    EXPECT_EQ(d.leftTitleWidgets(1800)->cor, QColor::fromRgba(0xFFFF0000));
    EXPECT_EQ(d.rightTitleWidgets(1800)->cor, QColor::fromRgba(0xFF1C71E0));
    EXPECT_EQ(d.leftTitleWidgets(899.9)->texto, "899.9");
    EXPECT_EQ(d.topTitleWidgets(40)->texto, "40");
    EXPECT_FALSE(d.topTitleWidgets(12.5).has_value());

    // Without titles the labels are black; without rescaling the right axis
    // relabels the left scale.
    BLineChartDados semTitulos(false, {}, 10, 10, "", 100, 100, "");
    EXPECT_EQ(semTitulos.leftTitleWidgets(5)->cor, QColor(Qt::black));
    EXPECT_EQ(semTitulos.rightTitleWidgets(5)->cor, QColor(Qt::black));
    EXPECT_EQ(semTitulos.rightTitleWidgets(5)->texto, "5");
}

TEST(BLineChartDados, AxisPositionsSplitEvenly)
{
    // Whatever the height, the value axis ends on its maximum and, for 3600,
    // passes through 1800 (so the right axis shows 12.5 and 25).
    for (double altura : {120.0, 300.0, 600.0}) {
        const auto pos = posicoesEixoY(3600, altura);
        EXPECT_EQ(pos.first(), 0.0);
        EXPECT_EQ(pos.last(), 3600.0);
        EXPECT_TRUE(pos.contains(1800.0)) << altura;
    }
    for (double largura : {150.0, 500.0, 1200.0}) {
        const auto pos = posicoesEixoX(largura);
        EXPECT_EQ(pos.last(), 100.0);
        for (double x : pos)
            EXPECT_EQ(x, std::floor(x));
    }
}

TEST(BLineChart, TransitionRunsFromPreviousToNewPoints)
{
    BLineChart chart;
    chart.resize(800, 400);
    chart.show();
    chart.definir(sonda({{100, 100}, {}}));
    EXPECT_FALSE(chart.emTransicao());
    EXPECT_EQ(chart.linhasMostradas()[0].pontos[1].y(), 100.0);

    chart.definir(sonda({{100, 300}, {}}));
    ASSERT_TRUE(chart.emTransicao());
    const double meio = chart.linhasMostradas()[0].pontos[1].y();
    EXPECT_GE(meio, 100.0);
    EXPECT_LT(meio, 300.0);

    ASSERT_TRUE(esperarAte([&] { return !chart.emTransicao(); }, 2000));
    EXPECT_EQ(chart.linhasMostradas()[0].pontos[1].y(), 300.0);

    // The same data again starts nothing, nor does a move of under a pixel
    // (1 ppm on a 3600 ppm axis a few hundred pixels high).
    chart.definir(sonda({{100, 300}, {}}));
    EXPECT_FALSE(chart.emTransicao());
    chart.definir(sonda({{100, 301}, {}}));
    EXPECT_FALSE(chart.emTransicao());
    EXPECT_EQ(chart.linhasMostradas()[0].pontos[1].y(), 301.0);
}

TEST(BLineChart, RequestedSizeIsAnUpperBound)
{
    BLineChart chart;
    chart.definir(BLineChartDados(false, {}, 10, 10, "", 1050, 300, ""));
    EXPECT_EQ(chart.maximumWidth(), 1050);
    EXPECT_EQ(chart.maximumHeight(), 300);
    chart.definir(sonda({}));
    EXPECT_EQ(chart.maximumWidth(), QWIDGETSIZE_MAX);
}

// --- values off the scale ----------------------------------------------------

struct CasoForaDaEscala {
    const char *nome;
    BLineChartDados dados;
    int indice;
    QList<ForaDaEscala> esperado;
    QString textoDoUltimo;
};
void PrintTo(const CasoForaDaEscala &c, std::ostream *os) { *os << c.nome; }

class BLineChartForaDaEscala : public ::testing::TestWithParam<CasoForaDaEscala> {};

// Several screens share the rule: whatever the axis and the rescaling, a
// run of values off the axis is found and named in the series' own unit.
TEST_P(BLineChartForaDaEscala, RunsOffTheAxisAreNamedInTheSeriesUnit)
{
    const auto &c = GetParam();
    const auto linhas = c.dados._separacaodasListas();
    ASSERT_GT(linhas.size(), c.indice);
    EXPECT_EQ(linhas[c.indice].foraDaEscala, c.esperado);
    for (int i = 0; i < linhas.size(); ++i)
        if (i != c.indice)
            EXPECT_TRUE(linhas[i].foraDaEscala.isEmpty()) << i;
    if (!c.esperado.isEmpty())
        EXPECT_EQ(BLineChartDados::textoForaDaEscala(c.esperado.last()), c.textoDoUltimo);
}

INSTANTIATE_TEST_SUITE_P(
    Telas, BLineChartForaDaEscala,
    ::testing::Values(
        // NOx 900 ppm on the probe's 200 ppm zoom.
        CasoForaDaEscala{"nox_zoom_200", sonda({{100, 900, 900, 150}, {}}, 200), 0, {{1, 2, 900, true}}, "▲ 900"},
        // The particulate sensor's 748 °C on its 600 °C right axis (rescaled).
        CasoForaDaEscala{"temperatura_particulado",
                         BLineChartDados(true, {{1.0, 2.0}, {550, 748, 760, 590}}, 10, 600, "pm (uA)",
                                         BLineChartDados::ilimitado, BLineChartDados::ilimitado, "temp (°C)"),
                         1,
                         {{1, 2, 760, true}},
                         "▲ 760"},
        // Two runs: both found, the newest is the one named.
        CasoForaDaEscala{"duas_vezes", sonda({{4000, 100, 3700, 3601.5}, {}}), 0,
                         {{0, 0, 4000, true}, {2, 3, 3700, true}}, "▲ 3700"},
        // Below the axis.
        CasoForaDaEscala{"abaixo", sonda({{-5, -7.25, 10}, {}}), 0, {{0, 1, -7.25, false}}, "▼ -7.25"},
        // Exactly on the top is on the scale.
        CasoForaDaEscala{"no_topo", sonda({{3600, 0}, {}}), 0, {}, ""}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(BLineChart, AValueOffTheScaleIsMarkedAtTheTopAndNamed)
{
    BLineChart chart;
    chart.resize(700, 400);
    chart.definir(sonda({{100, 150}, {}}, 200));
    ASSERT_TRUE(esperarAte([&] { return !chart.emTransicao(); }, 2000));
    EXPECT_TRUE(chart.marcasForaDaEscala().isEmpty());

    // NOx 900 at the 200 zoom: drawn flat on the top, and marked there.
    chart.definir(sonda({{100, 900, 900}, {}}, 200));
    ASSERT_TRUE(esperarAte([&] { return !chart.emTransicao(); }, 2000));
    EXPECT_EQ(chart.linhasMostradas()[0].pontos[1].y(), 200.0);
    const auto marcas = chart.marcasForaDaEscala();
    ASSERT_EQ(marcas.size(), 1);
    const QRectF area = BLineChart::areaDoGrafico(chart.size(), false);
    EXPECT_EQ(marcas[0].cor, QColor::fromRgba(0xFFFF0000));
    EXPECT_EQ(marcas[0].texto, "▲ 900");
    // The triangle points up from the plot's top edge, over the run.
    EXPECT_NEAR(marcas[0].triangulo.boundingRect().top(), area.top(), 2.0);
    EXPECT_TRUE(area.contains(marcas[0].caixaTexto));
    EXPECT_NEAR(marcas[0].triangulo.boundingRect().center().x(), area.left() + 1.5 / 100 * area.width(), 1.0);

    // A new value further off the scale keeps the clipped points but renames
    // the mark.
    chart.definir(sonda({{100, 900, 1200}, {}}, 200));
    ASSERT_EQ(chart.marcasForaDaEscala().size(), 1);
    EXPECT_EQ(chart.marcasForaDaEscala()[0].texto, "▲ 1200");

    // Back on the 3600 axis the same values are on the scale: no mark.
    chart.definir(sonda({{100, 900, 1200}, {}}, 3600));
    ASSERT_TRUE(esperarAte([&] { return !chart.emTransicao(); }, 2000));
    EXPECT_TRUE(chart.marcasForaDaEscala().isEmpty());
}

// --- tick labels and axis names -----------------------------------------------

struct CasoRotulos {
    const char *nome;
    BLineChartDados dados;
    QSize tamanho;
    QStringList esquerdos;
    QStringList direitos;
};
void PrintTo(const CasoRotulos &c, std::ostream *os) { *os << c.nome; }

class BLineChartRotulos : public ::testing::TestWithParam<CasoRotulos> {};

TEST_P(BLineChartRotulos, TicksAreLabelledWithTheirTrueValues)
{
    const auto &c = GetParam();
    BLineChart chart;
    chart.resize(c.tamanho);
    chart.definir(c.dados);
    EXPECT_EQ(chart.rotulosEsquerdos(), c.esquerdos);
    EXPECT_EQ(chart.rotulosDireitos(), c.direitos);
    // Each label fits beside its axis' name ("87.5" never runs into "Carga (%)").
    const QFontMetricsF fe(chart.fonteRotulosEsquerdos());
    const QFontMetricsF fd(chart.fonteRotulosDireitos());
    for (const QString &t : c.esquerdos)
        EXPECT_LE(fe.horizontalAdvance(t), chart.larguraRotulosEsquerdos()) << t.toStdString();
    for (const QString &t : c.direitos)
        EXPECT_LE(fd.horizontalAdvance(t), chart.larguraRotulosDireitos()) << t.toStdString();
    EXPECT_GE(chart.fonteRotulosDireitos().pointSize(), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Telas, BLineChartRotulos,
    ::testing::Values(
        // The efficiency chart: load in % on the right of NOx in ppm.
        CasoRotulos{"eficiencia",
                    BLineChartDados(true, {}, 3600, 100, "NOx (ppm)", BLineChartDados::ilimitado,
                                    BLineChartDados::ilimitado, "Carga (%)"),
                    {700, 370},
                    {"0", "450", "900", "1350", "1800", "2250", "2700", "3150", "3600"},
                    {"0", "12.5", "25", "37.5", "50", "62.5", "75", "87.5", "100"}},
        // The probe's O2 on 25 %: a split whose right labels stay short.
        CasoRotulos{"sonda", sonda({}), {700, 370}, {"0", "900", "1800", "2700", "3600"},
                    {"0", "6.25", "12.5", "18.75", "25"}},
        // The module's pressure on 10 bar, as small as at 800x600.
        CasoRotulos{"jumpy",
                    BLineChartDados(false, {}, 10, 10, "Pressão de ARLA (bar)", 1800, 250, ""),
                    {380, 250},
                    {"0", "2.5", "5", "7.5", "10"},
                    {"0", "2.5", "5", "7.5", "10"}},
        // The 20 ppm zoom.
        CasoRotulos{"zoom_20", sonda({}, 20), {700, 370}, {"0", "5", "10", "15", "20"},
                    {"0", "6.25", "12.5", "18.75", "25"}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(BLineChart, TheTimeAxisSaysWhatItCounts)
{
    AllTexts::setLanguage("ptbr");
    BLineChart chart;
    chart.resize(700, 370);
    chart.definir(sonda({}));
    EXPECT_EQ(chart.tituloInferior().texto(), "Tempo (amostras)");
    AllTexts::setLanguage("en");
    EXPECT_EQ(chart.tituloInferior().texto(), "Time (samples)");
    AllTexts::descarregar();
}

struct CasoTitulo {
    const char *nome;
    QString titulo;
    QSize tamanho;
};
void PrintTo(const CasoTitulo &c, std::ostream *os) { *os << c.nome; }

class BLineChartTitulo : public ::testing::TestWithParam<CasoTitulo> {};

// The left axis' name is drawn whole, within its slot, at the sizes the
// screens give their charts (the module screen's at 800x600 is the smallest).
TEST_P(BLineChartTitulo, AxisNamesAreNeverCut)
{
    const auto &c = GetParam();
    BLineChart chart;
    chart.resize(c.tamanho);
    chart.definir(BLineChartDados(false, {}, 10, 10, c.titulo, BLineChartDados::ilimitado,
                                  BLineChartDados::ilimitado, c.titulo));
    const QRectF area = BLineChart::areaDoGrafico(chart.size(), false);
    const double comprimento = 2 * std::min(area.center().y(), chart.height() - area.center().y()) - 4;
    for (const AjusteTitulo &a : {chart.tituloEsquerdo(), chart.tituloDireito()}) {
        EXPECT_EQ(a.texto(), c.titulo);
        const QFontMetricsF fm(a.fonte);
        for (const QString &linha : a.linhas)
            EXPECT_LE(fm.horizontalAdvance(linha), comprimento) << linha.toStdString();
        EXPECT_GE(a.fonte.pointSize(), BLineChart::menorFonteTitulo);
    }
    const AjusteTitulo baixo = chart.tituloInferior();
    EXPECT_EQ(baixo.texto(), tr_("tempoamostras"));
    EXPECT_LE(QFontMetricsF(baixo.fonte).horizontalAdvance(baixo.linhas.first()), area.width());
}

INSTANTIATE_TEST_SUITE_P(
    Tamanhos, BLineChartTitulo,
    ::testing::Values(CasoTitulo{"jumpy_800x600", "Pressão de ARLA (bar)", {455, 245}},
                      CasoTitulo{"jumpy_italiano_800x600", "Pressione dell'AdBlue (bar)", {455, 245}},
                      CasoTitulo{"jumpy_1280x720", "Pressão de ARLA (bar)", {760, 330}},
                      CasoTitulo{"estreito", "Pressione dell'AdBlue (bar)", {300, 190}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(BLineChart, ANameTooLongForOneLineSplitsAtASpaceBeforeItIsCut)
{
    QFont base;
    base.setPointSize(12);
    base.setBold(true);
    const QString texto = QStringLiteral("Pressione dell'AdBlue (bar)");
    const double largura = QFontMetricsF(base).horizontalAdvance(texto);
    // Enough room at a smaller size: one line, smaller.
    const AjusteTitulo menor = BLineChart::ajustarTitulo(texto, base, largura * 0.8, 30);
    EXPECT_EQ(menor.linhas, QStringList{texto});
    EXPECT_LT(menor.fonte.pointSize(), 12);
    // Too short for one line even at the smallest size, thick enough for two.
    const AjusteTitulo duas = BLineChart::ajustarTitulo(texto, base, largura * 0.45, 30);
    EXPECT_EQ(duas.linhas.size(), 2);
    EXPECT_EQ(duas.texto(), texto);
}

// --- the picture kept between frames ----------------------------------------

namespace {

// A reading as a screen streams it: NOx and O2 appended per chunk, at most
// 101 samples each, with steps, flat stretches and values off the 200 axis.
QList<QList<double>> janela(int amostras)
{
    QList<double> nox, o2;
    for (int k = std::max(0, amostras - 101); k < amostras; ++k) {
        nox << (k % 40 < 12 ? 150.0 : 90.0 + 60.0 * std::sin(k * 0.7) + (k % 9) * 13.0);
        o2 << (k % 25 < 10 ? 20.9 : 18.0 + (k % 6) * 0.75);
    }
    return {nox, o2};
}

int pixelsDiferentes(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int l = 0; l < x.height(); ++l)
        for (int c = 0; c < x.width(); ++c)
            n += x.pixel(c, l) != y.pixel(c, l);
    return n;
}

} // namespace

TEST(BLineChart, AStreamingStepIsDrawnAtOnceAndATransitionMovesOnWithIt)
{
    BLineChart chart;
    chart.resize(800, 400);
    chart.show();
    // Growing, then scrolling: each new sample is shown as it comes.
    for (int n = 1; n <= 120; ++n) {
        chart.definir(sonda(janela(n), 200));
        ASSERT_FALSE(chart.emTransicao()) << n;
        ASSERT_EQ(chart.linhasMostradas()[0].pontos.size(), std::min(n, 101));
        ASSERT_EQ(chart.linhasMostradas()[0].pontos.last().y(), std::min(200.0, janela(n)[0].last()));
    }
    // A new axis moves the points in place: a transition, which the next
    // chunks do not restart; it ends on the newest data.
    chart.definir(sonda(janela(120), 3600));
    ASSERT_TRUE(chart.emTransicao());
    chart.definir(sonda(janela(121), 3600));
    EXPECT_TRUE(chart.emTransicao());
    ASSERT_TRUE(esperarAte([&] { return !chart.emTransicao(); }, 2000));
    EXPECT_EQ(chart.linhasMostradas()[0].pontos.last().y(), janela(121)[0].last());
    EXPECT_EQ(chart.linhasMostradas()[0].pontos.first().y(), janela(121)[0].first());

    // A chart nobody sees does not animate; it shows the data when shown.
    chart.hide();
    chart.definir(sonda(janela(121), 200));
    EXPECT_FALSE(chart.emTransicao());
    EXPECT_EQ(chart.linhasMostradas()[0].pontos.first().y(), std::min(200.0, janela(121)[0].first()));
}

struct CasoQuadro {
    const char *nome;
    QSize tamanho;
    int amostras;
    // The chart's data after chunk n (its series, switches and axis).
    std::function<BLineChartDados(int amostra)> dados;
};
void PrintTo(const CasoQuadro &c, std::ostream *os) { *os << c.nome; }

class BLineChartQuadro : public ::testing::TestWithParam<CasoQuadro> {};

// The lines are kept drawn and only what a chunk changed is drawn again; the
// picture must be the one a whole drawing gives, and a scrolling window must
// draw only a few columns per chunk.
TEST_P(BLineChartQuadro, TheKeptPictureIsTheWholeDrawing)
{
    const auto &c = GetParam();
    BLineChart chart;
    chart.resize(c.tamanho);
    chart.show();
    QList<int> colunasPorChunk;
    for (int n = 1; n <= c.amostras; ++n) {
        chart.definir(c.dados(n));
        ASSERT_TRUE(esperarAte([&] { return !chart.emTransicao(); }, 2000));
        QCoreApplication::processEvents();
        if (n > 102)
            colunasPorChunk << chart.camadaLinhas().colunasDesenhadas();
        if (n > 101 && n % 7 == 0) {
            // Now and then the picture is checked whole, mid-stream.
            const QImage passo = chart.grab().toImage();
            chart.redesenharLinhas();
            ASSERT_EQ(pixelsDiferentes(passo, chart.grab().toImage()), 0) << "after sample " << n;
        }
    }
    const QImage kept = chart.camadaLinhas().imagem();
    const QImage quadro = chart.grab().toImage();
    chart.redesenharLinhas();
    EXPECT_EQ(pixelsDiferentes(kept, chart.camadaLinhas().imagem()), 0);
    EXPECT_EQ(pixelsDiferentes(quadro, chart.grab().toImage()), 0);
    if (!colunasPorChunk.isEmpty()) {
        // A scroll draws the new sample's end and the line's start.
        std::sort(colunasPorChunk.begin(), colunasPorChunk.end());
        const int mediana = colunasPorChunk[colunasPorChunk.size() / 2];
        EXPECT_GT(colunasPorChunk.first(), 0);
        EXPECT_LT(mediana, kept.width() / 4);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fluxos, BLineChartQuadro,
    ::testing::Values(
        CasoQuadro{"crescendo", {800, 400}, 90, [](int n) { return sonda(janela(n), 3600); }},
        CasoQuadro{"rolando_fora_da_escala", {700, 330}, 180, [](int n) { return sonda(janela(n), 200); }},
        CasoQuadro{"rolando_estreito", {380, 250}, 140, [](int n) { return sonda(janela(n), 200); }},
        // O2 switched off and on again while the window scrolls.
        CasoQuadro{"serie_alternada", {760, 330}, 150,
                   [](int n) {
                       auto s = janela(n);
                       if (n > 110 && n < 125)
                           s[1].clear();
                       return sonda(s, 1000);
                   }}),
    [](const auto &info) { return std::string(info.param.nome); });

// A new size or a new axis draws the frame, labels and lines again: the chart
// then looks as one that was given that size or axis from the start.
TEST(BLineChart, ANewSizeOrAxisDrawsThePictureAnew)
{
    BLineChart chart;
    chart.resize(800, 400);
    chart.show();
    for (int n = 1; n <= 130; ++n)
        chart.definir(sonda(janela(n), 200));
    QCoreApplication::processEvents();
    const auto comoNovo = [](const QSize &tamanho, const BLineChartDados &dados) {
        BLineChart novo;
        novo.resize(tamanho);
        novo.show();
        novo.definir(dados);
        QCoreApplication::processEvents();
        return novo.grab().toImage();
    };

    chart.resize(640, 360);
    QCoreApplication::processEvents();
    EXPECT_EQ(pixelsDiferentes(chart.grab().toImage(), comoNovo({640, 360}, sonda(janela(130), 200))), 0);

    chart.definir(sonda(janela(130), 1000));
    ASSERT_TRUE(esperarAte([&] { return !chart.emTransicao(); }, 2000));
    QCoreApplication::processEvents();
    EXPECT_EQ(chart.rotulosEsquerdos().last(), "1000");
    EXPECT_EQ(pixelsDiferentes(chart.grab().toImage(), comoNovo({640, 360}, sonda(janela(130), 1000))), 0);
}
