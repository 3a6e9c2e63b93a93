// The temperature sensor screen driven through its widgets over a scripted
// link, and its gauge's geometry as plain functions.
#include "screens_nox/temperatura/container_gauges.h"
#include "screens_nox/temperatura/geometria_gauge.h"
#include "screens_nox/temperatura/tela_sensor_temp.h"

#include "contador_pinturas.h"
#include "cor_de.h"
#include "contraste.h"
#include "cores_teste.h"
#include "idioma_teste.h"
#include "quadros.h"
#include "tela_aberta.h"

#include "barras/custom_bottom_app_bar.h"
#include "comum/log.h"
#include "ui/custom_alert_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <numbers>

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
    g.render(&img);
    EXPECT_EQ(g.textoCentro(), "312.5°C");
}

// The gauge's states and what each shows: a reading, a value beyond the
// scale, a sensor not yet read, an absent sensor.
struct CasoGauge {
    const char *nome;
    double temperatura;
    bool ligado;
    QString centro;
    QString nota;
    bool foraDaEscala;
    QColor corCentro;
};
void PrintTo(const CasoGauge &c, std::ostream *os) { *os << c.nome; }

class EstadosGauge : public ::testing::TestWithParam<CasoGauge> {};

TEST_P(EstadosGauge, TextsColoursAndTheEndCap)
{
    const auto &c = GetParam();
    ContainerGauges g;
    g.resize(220, 200);
    g.definir(c.temperatura, c.ligado);
    EXPECT_EQ(g.textoCentro(), c.centro);
    // The catalogue's "no reading" before the first one.
    EXPECT_EQ(g.textoNota(), c.nota == "semleitura" ? tr_("semleitura") : c.nota);
    EXPECT_EQ(g.foraDaEscala(), c.foraDaEscala);
    EXPECT_EQ(g.corCentro(), c.corCentro);
    // Whatever it says, it is read on the gauge's white.
    EXPECT_GE(razaoDeContraste(g.corCentro()), contrasteMinimo);
    if (!g.textoNota().isEmpty())
        EXPECT_GE(razaoDeContraste(g.corNota()), contrasteMinimo);
    const double diametro = geometriaGauge::medidas(220).diametroMarcador;
    if (c.foraDaEscala) {
        // A red end cap, twice the marker, and the note in the same red.
        EXPECT_EQ(g.corMarcador(), cor::ruim);
        EXPECT_EQ(g.corNota(), cor::ruim);
        EXPECT_DOUBLE_EQ(g.diametroMarcador(), 2 * diametro);
    } else {
        EXPECT_NE(g.corMarcador(), cor::ruim);
        EXPECT_DOUBLE_EQ(g.diametroMarcador(), diametro);
    }
    QImage img(g.size(), QImage::Format_ARGB32);
    g.render(&img); // every state paints
}

INSTANTIATE_TEST_SUITE_P(
    Estados, EstadosGauge,
    ::testing::Values(CasoGauge{"leitura", 25.0, true, "25.0°C", "", false, QColor(Qt::black)},
                      CasoGauge{"fim_da_escala", 300.0, true, "300.0°C", "", false, QColor(Qt::black)},
                      CasoGauge{"acima_da_escala", 312.5, true, "312.5°C", "> 300°C", true, cor::ruim},
                      CasoGauge{"sem_leitura_ainda", std::nan(""), true, "-", "semleitura", false,
                                QColor::fromRgba(0xFF616161)},
                      // An absent sensor's last temperature is not shown as a reading.
                      CasoGauge{"ausente", 123.45, false, "-", "sensor OFF", false, QColor::fromRgba(0xFF616161)},
                      CasoGauge{"ausente_sem_leitura", std::nan(""), false, "-", "sensor OFF", false,
                                QColor::fromRgba(0xFF616161)}),
    [](const auto &info) { return std::string(info.param.nome); });

// The gauge as the window shows it, after one new temperature after another
// (each repainting only what moved): along the middle of the arc the bar runs
// from the scale's start to the value, in its colour, and the grey axis from
// there on; and the window holds what a drawing of the whole gauge shows.
TEST(ContainerGauges, RepaintedInPartsTheBarEndsAtTheValue)
{
    ContainerGauges g;
    g.resize(290, 320);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    const double lado = std::min(g.width(), g.height());
    const auto m = geometriaGauge::medidas(g.width());
    const double raio = geometriaGauge::fracaoRaio * lado / 2 - m.espessuraEixo / 2;
    const QPointF centro(g.width() / 2.0, lado / 2);
    const auto perto = [](QRgb a, const QColor &b) {
        return std::abs(qRed(a) - b.red()) < 40 && std::abs(qGreen(a) - b.green()) < 40
            && std::abs(qBlue(a) - b.blue()) < 40;
    };
    for (double t : {180.4, 182.0, 150.0, 25.0, 312.5, 299.0, 60.0, 5.0}) {
        g.definir(t, true);
        ContadorPinturas::processar();
        const QImage tela = ContadorPinturas::naTela(&g);
        const QColor corBarra = t > 300 ? cor::ruim : cor::geralSubtom;
        const double fim = geometriaGauge::anguloDoValor(t);
        // Clear of the marker on either side.
        const double folga = (m.diametroMarcador + 4) / raio * 180 / std::numbers::pi;
        for (double ang = geometriaGauge::inicioGraus + 3; ang <= 402; ang += 2) {
            const QPoint p = geometriaGauge::pontoNoArco(centro, raio, ang).toPoint();
            if (ang < fim - folga)
                EXPECT_TRUE(perto(tela.pixel(p), corBarra)) << t << " at " << ang << " degrees";
            else if (ang > fim + folga)
                EXPECT_TRUE(perto(tela.pixel(p), QColor::fromRgba(0xFF9E9E9E))) << t << " at " << ang << " degrees";
        }
        EXPECT_EQ(tela, g.grab().toImage().convertToFormat(QImage::Format_RGB32)) << t;
    }
}

// A new temperature repaints the bar's change, the marker and the texts,
// never the still parts: those are drawn once per size, sensor state and
// font.
TEST(ContainerGauges, StillPartsDrawnOncePerSizeStateAndFont)
{
    ContainerGauges g;
    g.resize(220, 240);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    g.definir(25.0, true);
    ContadorPinturas::processar();
    const int desenhos = g.desenhosFace();
    EXPECT_GE(desenhos, 1);
    for (double t : {26.0, 140.5, 301.0, 0.0, 25.0}) {
        g.definir(t, true);
        ContadorPinturas::processar();
    }
    EXPECT_EQ(g.desenhosFace(), desenhos);
    // A reading moving a little repaints a small part of the gauge, once.
    ContadorPinturas contador;
    for (double t : {26.0, 27.5, 27.0, 28.25}) {
        g.definir(t, true);
        ContadorPinturas::processar();
    }
    EXPECT_EQ(contador.pinturas(&g), 4);
    EXPECT_LT(contador.area(&g), 4 * g.width() * g.height() / 3);

    g.resize(260, 280);
    ContadorPinturas::processar();
    EXPECT_EQ(g.desenhosFace(), desenhos + 1);
    QFont f = g.font();
    f.setPixelSize(f.pixelSize() > 0 ? f.pixelSize() + 4 : 20);
    g.setFont(f);
    ContadorPinturas::processar();
    EXPECT_EQ(g.desenhosFace(), desenhos + 2);
    g.definir(25.0, false); // the faded scale
    ContadorPinturas::processar();
    EXPECT_EQ(g.desenhosFace(), desenhos + 3);
}

// --- the screen ----------------------------------------------------------------

TEST_F(TelaTemp, NotPresentValueFadesTheGaugeAndKeepsItsTemperature)
{
    IdiomaTeste idioma(QStringLiteral("ptbr"));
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
    // The last temperature is kept, but an absent sensor shows no reading.
    EXPECT_EQ(t->temperature(1), 123.45);
    EXPECT_EQ(t->gauge(1)->textoCentro(), "-");
    EXPECT_EQ(t->gauge(1)->textoNota(), "sensor OFF");
    EXPECT_TRUE(t->gauge(2)->sensorOn()); // 655.34 is an ordinary reading
    EXPECT_EQ(t->gauge(2)->textoCentro(), "655.34°C");
    EXPECT_FALSE(t->gauge(3)->sensorOn());
    // The absent sensors' titles and notes are read on the white panel.
    for (int i : {1, 3}) {
        EXPECT_NE(corDe(t->titulo(i)), QColor(Qt::black)) << i;
        EXPECT_GE(razaoDeContraste(corDe(t->titulo(i))), contrasteMinimo) << i;
        EXPECT_GE(razaoDeContraste(t->gauge(i)->corNota()), contrasteMinimo) << i;
        EXPECT_GE(razaoDeContraste(t->gauge(i)->corCentro()), contrasteMinimo) << i;
    }
}

// Each gauge's title names its exhaust sensor in the language in force, and
// a screen reader hears the gauge with that title, its temperature and note.
class TituloGauge : public TelaTemp, public ::testing::WithParamInterface<std::pair<const char *, const char *>> {};

TEST_P(TituloGauge, NamesTheExhaustInTheLanguage)
{
    IdiomaTeste idioma(QString::fromLatin1(GetParam().first));
    const QString titulo = QString::fromUtf8(GetParam().second);
    auto t = abrir(true);
    EXPECT_EQ(t->titulo(0)->text(), titulo + QStringLiteral(" 1"));
    EXPECT_EQ(t->titulo(3)->text(), titulo + QStringLiteral(" 4"));
    t->_callbackdado(temperaturas({2500, 0xFFFF, 9000, 4000}));
    const QString falado = titulo.simplified();
    EXPECT_EQ(t->gauge(0)->accessibleName(), falado + QStringLiteral(" 1 25.0°C"));
    EXPECT_EQ(t->gauge(1)->accessibleName(), falado + QStringLiteral(" 2 - ") + t->gauge(1)->textoNota());
}

INSTANTIATE_TEST_SUITE_P(Linguas, TituloGauge,
                         ::testing::Values(std::pair{"en", "Temperature (°C)\r\nExhaust"},
                                           std::pair{"fr", "Température (°C)\r\nÉchappement"}),
                         [](const auto &info) { return std::string(info.param.first); });

TEST_F(TelaTemp, LongChunksFeedTheBufferButMoveNoGaugeUntilAShortOne)
{
    auto t = abrir(true);
    // 81 bytes holding a whole temperature message.
    QByteArray longo = temperaturas({5000, 6000, 7000, 8000});
    longo.append(QByteArray(81 - longo.size(), '\0'));
    ASSERT_EQ(longo.size(), 81);
    t->_callbackdado(longo);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t->gauge(i)->textoCentro(), "-"); // nothing read yet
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

// A chunk repaints each gauge whose reading changed once, and only its moving
// parts; the gauge of an unchanged reading and the panel under the gauges are
// not repainted at all.
TEST_F(TelaTemp, AChunkRepaintsOnlyTheGaugesThatMoved)
{
    auto t = abrir(true);
    t->_callbackdado(temperaturas({2500, 12345, 9000, 4000}));
    ContadorPinturas::processar();
    ContadorPinturas contador;
    t->_callbackdado(temperaturas({2600, 12345, 9100, 4100}));
    ContadorPinturas::processar();
    for (int i : {0, 2, 3}) {
        EXPECT_EQ(contador.pinturas(t->gauge(i)), 1) << i;
        EXPECT_LT(contador.area(t->gauge(i)), t->gauge(i)->width() * t->gauge(i)->height() / 3) << i;
    }
    EXPECT_EQ(contador.pinturas(t->gauge(1)), 0);
    EXPECT_EQ(contador.pinturas(t->painel()), 0);
    EXPECT_EQ(contador.pinturas(t.get()), 0);
}
