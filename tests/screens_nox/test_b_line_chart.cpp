// The chart's computed points and labels, and the widget's transition.
#include "screens_nox/chart/b_line_chart.h"

#include "ambiente_teste.h"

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
    EXPECT_EQ(d.rightTitleWidgets(1800)->texto, "12");
    EXPECT_EQ(d.rightTitleWidgets(3600)->texto, "25");
    EXPECT_EQ(d.leftTitleWidgets(1800)->cor, QColor::fromRgba(0xFFFF0000));
    EXPECT_EQ(d.rightTitleWidgets(1800)->cor, QColor::fromRgba(0xFF1C71E0));
    EXPECT_EQ(d.leftTitleWidgets(899.9)->texto, "899");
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
    // passes through 1800 (so the right axis shows 12 and 25).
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
