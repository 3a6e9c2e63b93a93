// A value label whose width is reserved: a new value repaints it and lays
// nothing out, a wider one widens it once, a new font measures it again, and
// its size is the one the label itself would ask for.
#include "contador_pinturas.h"

#include "ui/atualizacao_barata.h"
#include "ui/largura_reservada.h"

#include <QGridLayout>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A reading's line as the panels lay it out: label, value at the right of a
// stretching cell, unit.
class LinhaDeLeitura : public ::testing::Test {
protected:
    void SetUp() override
    {
        janela.resize(400, 80);
        auto *grade = new QGridLayout(&janela);
        valor = new QLabel(QStringLiteral("-"));
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LarguraReservada::reservar(valor);
        grade->addWidget(new QLabel(QStringLiteral("NOx antes:")), 0, 0);
        grade->addWidget(valor, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
        grade->addWidget(new QLabel(QStringLiteral("ppm")), 0, 2);
        grade->setColumnStretch(1, 1);
        janela.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
    }

    QWidget janela;
    QLabel *valor = nullptr;
};

} // namespace

TEST_F(LinhaDeLeitura, ANewValueRepaintsTheLabelAndLaysOutNothing)
{
    definirTexto(valor, QStringLiteral("900.0"));
    ContadorPinturas::processar();
    const QRect lugar = valor->geometry();
    ContadorPinturas contador;
    for (const char *v : {"901.5", "899.9", "12.0", "-"}) {
        EXPECT_TRUE(definirTexto(valor, QString::fromLatin1(v)));
        ContadorPinturas::processar();
        EXPECT_EQ(valor->text(), QString::fromLatin1(v));
        EXPECT_EQ(valor->geometry(), lugar) << v;
    }
    EXPECT_EQ(contador.pedidosLayout(), 0);
    EXPECT_GE(contador.pinturas(valor), 4);
    // Still at the right of its cell, where the text stood.
    EXPECT_EQ(lugar.right(), janela.layout()->itemAt(1)->geometry().right());
}

TEST_F(LinhaDeLeitura, AWiderValueWidensItOnceAndANewFontMeasuresItAgain)
{
    definirTexto(valor, QStringLiteral("9.5"));
    ContadorPinturas::processar();
    const int estreita = valor->width();
    definirTexto(valor, QStringLiteral("1234.5"));
    ContadorPinturas::processar();
    EXPECT_GT(valor->width(), estreita);
    EXPECT_EQ(valor->width(), LarguraReservada::tamanhoDoTexto(valor, QStringLiteral("1234.5")).width());
    // Narrower again: the reservation holds.
    const int larga = valor->width();
    definirTexto(valor, QStringLiteral("9.5"));
    ContadorPinturas::processar();
    EXPECT_EQ(valor->width(), larga);
    EXPECT_EQ(LarguraReservada::de(valor)->textoReservado(), QStringLiteral("1234.5"));

    definirFonte(valor, 28, true);
    ContadorPinturas::processar();
    EXPECT_EQ(valor->size(), LarguraReservada::tamanhoDoTexto(valor, QStringLiteral("1234.5")));
    EXPECT_GT(valor->width(), larga);
}

TEST(LarguraReservada, AModelReservesTheWidestValueFromTheStart)
{
    QLabel valor(QStringLiteral("0.0"));
    LarguraReservada::reservar(&valor, QStringLiteral("2000.0"));
    EXPECT_EQ(valor.size(), LarguraReservada::tamanhoDoTexto(&valor, QStringLiteral("2000.0")));
    EXPECT_EQ(valor.minimumSize(), valor.maximumSize());
}

// The reserved size is the size the label asks for when it shows the text.
struct CasoMedida {
    const char *texto;
    Qt::Alignment alinhamento;
    int margem;
    int pontos;
};
void PrintTo(const CasoMedida &c, std::ostream *os) { *os << c.texto << " " << c.pontos << "pt"; }

class MedidaDoRotulo : public ::testing::TestWithParam<CasoMedida> {};

TEST_P(MedidaDoRotulo, IsTheLabelsOwnSizeHint)
{
    const CasoMedida &c = GetParam();
    QLabel livre(QString::fromUtf8(c.texto));
    livre.setAlignment(c.alinhamento);
    livre.setMargin(c.margem);
    definirFonte(&livre, c.pontos, true);
    EXPECT_EQ(LarguraReservada::tamanhoDoTexto(&livre, livre.text()), livre.sizeHint());
}

INSTANTIATE_TEST_SUITE_P(Casos, MedidaDoRotulo,
                         ::testing::Values(CasoMedida{"275.0", Qt::AlignRight | Qt::AlignVCenter, 0, 16},
                                           CasoMedida{" 55 %", Qt::AlignLeft, 0, 24},
                                           CasoMedida{"01:29", Qt::AlignCenter, 2, 13},
                                           CasoMedida{"Condições ∆ µA", Qt::AlignLeft | Qt::AlignVCenter, 4, 9}));
