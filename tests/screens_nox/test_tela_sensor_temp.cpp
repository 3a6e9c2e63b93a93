// The temperature sensor screen driven through its widgets over a scripted
// link, and its gauge's geometry as plain functions.
#include "screens_nox/temperatura/container_gauges.h"
#include "screens_nox/temperatura/geometria_gauge.h"
#include "screens_nox/temperatura/tela_sensor_temp.h"

#include "cor_de.h"
#include "cores_teste.h"
#include "quadros.h"
#include "tela_aberta.h"

#include "barras/custom_bottom_app_bar.h"
#include "comum/log.h"
#include "ui/custom_alert_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QByteArray temperaturas(QList<quint16> centesimos)
{
    QByteArray p;
    for (quint16 c : centesimos)
        p.append(char(c >> 8)).append(char(c & 0xFF));
    return quadroRecebido(0x0008, p);
}

// The alerts open on screen, by their object name.
int alertasAbertos()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("CustomAlertDialog") && w->isVisible())
            ++n;
    for (QDialog *d : dialogosAbertos<QDialog>())
        if (d->objectName() == QLatin1String("CustomAlertDialog"))
            ++n;
    return n;
}

// What the opening sends and starts, leaving, a lost link: the screens'
// table (test_contrato_telas).
class TelaTemp : public TelaAberta {
protected:
    std::unique_ptr<TelaSensorTemp> abrir(bool conectado) { return TelaAberta::abrir<TelaSensorTemp>(conectado); }
};

} // namespace

// --- gauge geometry ------------------------------------------------------------

TEST(GeometriaGauge, ValueToAngleClampsAtTheEndOfTheScale)
{
    for (const auto &[valor, angulo] :
         std::vector<std::pair<double, double>>{{0, 135}, {150, 270}, {300, 405}, {312.5, 405}, {-4, 135}})
        EXPECT_DOUBLE_EQ(geometriaGauge::anguloDoValor(valor), angulo) << valor;
    EXPECT_EQ(geometriaGauge::valoresRotulos(), (QList<double>{0, 50, 100, 150, 200, 250, 300}));
    EXPECT_EQ(geometriaGauge::valoresTicksMenores().size(), 6);
}

TEST(GeometriaGauge, TextsRatioAndSizes)
{
    EXPECT_EQ(geometriaGauge::textoCentro(25), "25.0°C");
    EXPECT_EQ(geometriaGauge::textoCentro(123.45), "123.45°C");
    EXPECT_EQ(geometriaGauge::textoNota(false), "sensor OFF");
    EXPECT_EQ(geometriaGauge::textoNota(true), "");
    EXPECT_EQ(geometriaGauge::razaoLarguraAltura(600), 0.9);
    EXPECT_EQ(geometriaGauge::razaoLarguraAltura(599), 1.1);
    const auto m = geometriaGauge::medidas(200);
    EXPECT_DOUBLE_EQ(m.espessuraEixo, 5.0);
    EXPECT_DOUBLE_EQ(m.tickMenor, 4.0);
    EXPECT_DOUBLE_EQ(m.larguraBarra, 4.0);
    EXPECT_DOUBLE_EQ(m.diametroMarcador, 7.0);
    EXPECT_DOUBLE_EQ(m.fonteCentro, 22.0);
    EXPECT_DOUBLE_EQ(m.fonteNota, 22.0 / 1.5);
}

TEST(ContainerGauges, HeightFollowsWidthAndPaints)
{
    ContainerGauges g;
    g.definirRazao(0.9);
    EXPECT_EQ(g.heightForWidth(270), 300);
    g.definirRazao(1.1);
    EXPECT_EQ(g.heightForWidth(220), 200);
    g.definir(312.5, true);
    g.resize(220, 200);
    QImage img(g.size(), QImage::Format_ARGB32);
    g.render(&img); // a value beyond the scale paints like any other
    EXPECT_EQ(g.textoCentro(), "312.5°C");
}

// --- the screen ----------------------------------------------------------------

TEST_F(TelaTemp, NotPresentValueFadesTheGaugeAndKeepsItsTemperature)
{
    auto t = abrir(true);
    t->_callbackdado(temperaturas({2500, 12345, 9000, 4000}));
    EXPECT_EQ(t->gauge(0)->textoCentro(), "25.0°C");
    EXPECT_EQ(t->gauge(1)->textoCentro(), "123.45°C");
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(t->gauge(i)->sensorOn());
        EXPECT_EQ(corDe(t->titulo(i)), QColor(Qt::black));
    }
    EXPECT_EQ(t->titulo(0)->text(), tr_("temperaturagraus") + "\r\nExau 1");

    t->_callbackdado(temperaturas({2500, 0xFFFF, 65534, 0xFFFF}));
    EXPECT_FALSE(t->gauge(1)->sensorOn());
    EXPECT_EQ(t->gauge(1)->textoCentro(), "123.45°C");
    EXPECT_EQ(t->gauge(1)->textoNota(), "sensor OFF");
    EXPECT_EQ(corDe(t->titulo(1)), QColor::fromRgba(0xFF9E9E9E));
    EXPECT_TRUE(t->gauge(2)->sensorOn()); // 655.34 is an ordinary reading
    EXPECT_EQ(t->gauge(2)->textoCentro(), "655.34°C");
    EXPECT_FALSE(t->gauge(3)->sensorOn());
    EXPECT_EQ(corDe(t->titulo(3)), QColor::fromRgba(0x649E9E9E));
}

TEST_F(TelaTemp, LongChunksFeedTheBufferButMoveNoGaugeUntilAShortOne)
{
    auto t = abrir(true);
    // 81 bytes holding a whole temperature message.
    QByteArray longo = temperaturas({5000, 6000, 7000, 8000});
    longo.append(QByteArray(81 - longo.size(), '\0'));
    ASSERT_EQ(longo.size(), 81);
    t->_callbackdado(longo);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t->gauge(i)->temperatura(), 0.0);
    EXPECT_EQ(t->receptor().leituras.value("sensortemp1").real(), 50.0); // reassembled
    t->_callbackdado(QByteArray(3, '\0')); // a short chunk: the map is read
    EXPECT_EQ(t->gauge(0)->temperatura(), 50.0);
    EXPECT_EQ(t->gauge(3)->temperatura(), 80.0);
}

TEST_F(TelaTemp, StatusIsRedWhileSearchingAndEveryLossAlerts)
{
    auto t = abrir(false);
    link->searchEquip();
    ASSERT_TRUE(link->buscandoEquip());
    EXPECT_EQ(t->_corStatusConect(), cor::desconectado);
    ASSERT_TRUE(esperarAte([&] { return !link->buscandoEquip(); }));
    EXPECT_EQ(t->_corStatusConect(), cor::conectado);

    // The screen holds the link's connection callback: each false alerts.
    for (int i = 0; i < 2; ++i) {
        fecharDialogos();
        ASSERT_EQ(alertasAbertos(), 0);
        link->callbackConexao(false);
        EXPECT_GE(alertasAbertos(), 1) << i;
    }
    EXPECT_EQ(log.contar("conectado? false"), 2);
    link->callbackConexao(true);
    EXPECT_TRUE(log.contem("conectado? true"));
}

TEST_F(TelaTemp, ConnectButtonRunsTheMenusActionAndRestartsReception)
{
    auto t = abrir(false);
    t->barraStatus()->botao()->click();
    EXPECT_EQ(acoesMenu, 1);
    EXPECT_TRUE(link->timerAtivo());
    t->acaoSair(); // stop reception only (at the link's next tick)
    EXPECT_TRUE(link->pararLeitura());
}
