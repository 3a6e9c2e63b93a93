/*
 * Tests textoDecimal's conversion of a double to text, then the two list helpers in serie. Each
 * parameterised case pairs a value with its exact expected text: the text always carries a point
 * ("12.0", "1.0e-7") and keeps the shortest digits ("0.30000000000000004"). The round-trip test
 * checks that the text parses back to the very same double. The serie tests cover the size cap and
 * the reset.
 */
#include "comum/serie.h"
#include "comum/texto_decimal.h"

#include <gtest/gtest.h>
#include <limits>

using ombrelux::textoDecimal;

struct CasoDecimal {
    double valor;
    const char *texto;
};

// Makes gtest name a failing case by its expected text instead of dumping the struct's bytes.
void PrintTo(const CasoDecimal &c, std::ostream *os) { *os << c.texto; }

class TextoDecimal : public ::testing::TestWithParam<CasoDecimal> {};

TEST_P(TextoDecimal, ShortestTextWithPoint)
{
    EXPECT_EQ(textoDecimal(GetParam().valor).toStdString(), GetParam().texto);
}

INSTANTIATE_TEST_SUITE_P(Casos, TextoDecimal, ::testing::Values(
    CasoDecimal{0.0, "0.0"}, CasoDecimal{12.0, "12.0"}, CasoDecimal{20.9, "20.9"},
    CasoDecimal{-3.5, "-3.5"}, CasoDecimal{0.1 + 0.2, "0.30000000000000004"},
    CasoDecimal{6553.5, "6553.5"}, CasoDecimal{100000.0, "100000.0"},
    CasoDecimal{0.001, "0.001"}, CasoDecimal{1e-7, "1.0e-7"}, CasoDecimal{1.5e-7, "1.5e-7"},
    CasoDecimal{1e21, "1.0e+21"}, CasoDecimal{123456789012345680000.0, "123456789012345680000.0"},
    CasoDecimal{65535.0, "65535.0"}, CasoDecimal{0.05, "0.05"}));

TEST(TextoDecimal, ReadsBackToTheSameDouble)
{
    // Covers long shortest forms, the smallest subnormal and the largest double; each must keep a
    // '.' and read back bit-exact.
    for (double v : {1.0 / 3.0, 2.0 / 3.0, 3009.6, 1e-300, 4.9e-324, std::numeric_limits<double>::max()}) {
        const QString t = textoDecimal(v);
        EXPECT_TRUE(t.contains('.')) << t.toStdString();
        EXPECT_EQ(t.toDouble(), v) << t.toStdString();
    }
}

TEST(Serie, KeepsAtMost101NewestLast)
{
    QList<double> s;
    // 150 values, 0 to 149, go in; the oldest are dropped first, so 150 - 101 = 49 is left at the
    // front.
    for (int i = 0; i < 150; ++i)
        ombrelux::serie::adicionar(s, i);
    ASSERT_EQ(s.size(), 101);
    EXPECT_EQ(s.first(), 49.0);
    EXPECT_EQ(s.last(), 149.0);
}

TEST(Serie, ClearedHoldsSingleZero)
{
    QList<double> s{1, 2, 3};
    // Clearing does not empty the list: it leaves exactly one 0.0.
    ombrelux::serie::limpar(s);
    EXPECT_EQ(s, QList<double>{0.0});
}
