// The catalyst diagram alone: what it pushes into the picture, its labels,
// its sizes, and how it copes with a missing file or missing names.
#include "screens_nox/eficiencia/catalisador_rive_widget.h"
#include "screens_nox/eficiencia/container_diagrama.h"
#include "screens_nox/regras/data_control_nox_eficiencia.h"

#include "ambiente_teste.h"
#include "contador_pinturas.h"
#include "contraste.h"
#include "cor_de.h"

#include "comum/all_texts.h"
#include "comum/log.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// These colours are compared exactly with the label colour: green for in range or on, red for out
// of range or off.
const QColor verde = QColor::fromRgba(0xFF148245);
const QColor vermelho = QColor::fromRgba(0xFF9C2317);

// A baseline with every value present and in range, and injector 1 present and on. The spray tests
// rely on this to have the animation running.
EntradasDiagrama entradas()
{
    EntradasDiagrama e;
    e.noxAntes = 400;
    e.noxDepois = 100;
    e.tempAntes = 275.44;
    e.tempDepois = 262.0;
    e.tempAntesPresente = true;
    e.tempDepoisPresente = true;
    e.carga = 55;
    e.eficiencia = 75.0;
    e.eficienciaOk = true;
    e.cargaOk = true;
    e.cargaPresente = true;
    e.injetor1Presente = true;
    e.injetor1Ligado = true;
    return e;
}

// The language is set before each test so that `tr_` resolves the captions. It is unloaded
// afterwards so no test inherits it.
class Diagrama : public ::testing::Test {
protected:
    void SetUp() override { AllTexts::setLanguage(QStringLiteral("ptbr")); }
    void TearDown() override { AllTexts::descarregar(); }

    // Resizes and shows the container, then handles pending events, so the layout for that size is
    // in place before the test checks anything.
    std::unique_ptr<ContainerDiagrama> mostrar(const QString &caminho = QString(), QSize tamanho = {800, 500})
    {
        auto d = std::make_unique<ContainerDiagrama>(caminho);
        d->resize(tamanho);
        d->show();
        QCoreApplication::processEvents();
        return d;
    }
    // Captures log lines for the whole test. The missing-file test counts the failure lines in it.
    ombrelux::CapturaLog log;
};

} // namespace

TEST_F(Diagrama, ValuesAndCaptionsReachThePictureWithOneDecimal)
{
    auto d = mostrar();
    CatalisadorRiveWidget *a = d->animacao();
    ASSERT_TRUE(a->carregado());
    EntradasDiagrama e = entradas();
    // With the not-available value and the presence flag off, the box shows "-" and the numeric
    // gas input gets 0.0 instead of 6553.5.
    e.tempAntes = 6553.5; // not available: no reading in the picture
    e.tempAntesPresente = false;
    d->definir(e);
    EXPECT_EQ(a->texto("NOxAntes"), "400.0");
    EXPECT_EQ(a->texto("NOxDepois"), "100.0");
    EXPECT_EQ(a->texto("tempAntes"), "-");
    EXPECT_EQ(a->texto("tempDepois"), "262.0");
    EXPECT_EQ(a->entradaNumerica("valorTemp1"), 0.0);
    EXPECT_EQ(a->entradaNumerica("valorTemp2"), 262.0);
    EXPECT_EQ(a->texto("titNOxAntes"), tr_("noxantes"));
    EXPECT_EQ(a->texto("titNOxDepois"), tr_("noxdepois"));
    EXPECT_EQ(a->texto("titTempAntes"), tr_("tempantes"));
    EXPECT_EQ(a->texto("titTempDepois"), tr_("tempdepois"));
    e.tempAntes = 275.44;
    e.tempAntesPresente = true;
    d->definir(e);
    // Temperatures are shown with one decimal, so 275.44 becomes "275.4".
    EXPECT_EQ(a->texto("tempAntes"), "275.4");

    EXPECT_EQ(d->rotuloEficiencia().texto->text(), tr_("telaeficienciacatalitica") + ": ");
    // Efficiency is shown with two decimals and a percent sign. The load value has a leading
    // space: " 55 %".
    EXPECT_EQ(d->rotuloEficiencia().valor->text(), "75.00%");
    EXPECT_EQ(corDe(d->rotuloEficiencia().valor), verde);
    EXPECT_EQ(d->rotuloCarga().texto->text(), tr_("carga:"));
    EXPECT_EQ(d->rotuloCarga().valor->text(), " 55 %");
    EXPECT_EQ(corDe(d->rotuloCarga().valor), verde);

    e.cargaPresente = false;
    // The absent flag wins over the value and the ok flag, so the label shows " -".
    e.carga = 255; // the marker itself is above 34
    e.cargaOk = true;
    e.eficiencia = 25.0;
    e.eficienciaOk = false;
    d->definir(e);
    EXPECT_EQ(d->rotuloCarga().valor->text(), " -");
    // No load is neither in range nor out of it, and the dash is read.
    EXPECT_NE(corDe(d->rotuloCarga().valor), vermelho);
    EXPECT_NE(corDe(d->rotuloCarga().valor), verde);
    // The load dash is neither red nor green, but it must still meet the minimum contrast ratio so
    // it can be read.
    EXPECT_GE(razaoDeContraste(corDe(d->rotuloCarga().valor)), contrasteMinimo);
    EXPECT_EQ(d->rotuloEficiencia().valor->text(), "25.00%");
    EXPECT_EQ(corDe(d->rotuloEficiencia().valor), vermelho);

    // New values change texts and states only: the artwork stays as rendered.
    for (int i = 0; i < 10; ++i) {
        e.noxAntes = 400 + i;
        d->definir(e);
        a->repaint();
    }
    // Ten updates with forced repaints still render the artwork only once. Only texts and states
    // are pushed into the rendered picture.
    EXPECT_EQ(a->renderizacoesArte(), 1);
}

// Either exhaust temperature without a reading (never read, or the
// equipment's not-available value): "-" over grey gas, never "0.0" over the
// blue of a cold pipe; the other side shows its reading.
TEST_F(Diagrama, AnExhaustTemperatureWithoutAReadingShowsNoValueAndNoColdPipe)
{
    auto d = mostrar();
    CatalisadorRiveWidget *a = d->animacao();
    ASSERT_TRUE(a->carregado());
    // The colour of 0 °C is the cold-pipe colour. A missing temperature must not take it.
    const QColor frio = CatalisadorRiveWidget::corDaTemperatura(0.0);
    struct Caso {
        const char *texto, *gas, *outroTexto, *outroGas;
        bool antes;
    };
    for (const Caso &c : {Caso{"tempAntes", "valorTemp1", "tempDepois", "valorTemp2", true},
                          Caso{"tempDepois", "valorTemp2", "tempAntes", "valorTemp1", false}}) {
        // Both the not-available value and 0.0, each with the presence flag off, must give "-"
        // over the no-reading gas colour. The other side keeps its reading and its colour.
        for (double ausente : {6553.5, 0.0}) {
            EntradasDiagrama e = entradas();
            (c.antes ? e.tempAntes : e.tempDepois) = ausente;
            (c.antes ? e.tempAntesPresente : e.tempDepoisPresente) = false;
            d->definir(e);
            a->repaint();
            EXPECT_EQ(a->texto(c.texto), "-") << c.texto << " " << ausente;
            EXPECT_EQ(a->corDoGas(c.gas), QColor::fromRgba(CatalisadorRiveWidget::corGasSemLeitura)) << c.gas;
            EXPECT_NE(a->corDoGas(c.gas), frio);
            EXPECT_NE(a->texto(c.outroTexto), "-");
            EXPECT_NE(a->corDoGas(c.outroGas), QColor::fromRgba(CatalisadorRiveWidget::corGasSemLeitura));
        }
    }
    // A NOx concentration the equipment does not have: "-" too.
    LeiturasEficiencia l;
    DataControlNOxEficienciaC dados;
    dados.addNOxAntesReading(DataControlNOxEficienciaC::naoDisponivel16);
    dados.addNOxDepoisReading(120);
    // `entradasDiagrama` turns the controller's readings into diagram inputs. A NOx value equal to
    // `naoDisponivel16` arrives as "-".
    d->definir(l.entradasDiagrama(dados));
    EXPECT_EQ(a->texto("NOxAntes"), "-");
    EXPECT_EQ(a->texto("NOxDepois"), "120.0");
}

TEST_F(Diagrama, InjectorStatesDriveTheAnimationAndTheLabels)
{
    struct Caso {
        int valor;
        bool injetor, animacao, rotulo;
        const char *texto;
    };
    auto d = mostrar();
    CatalisadorRiveWidget *a = d->animacao();
    LeiturasEficiencia l;
    DataControlNOxEficienciaC dados;
    // In sequence: an absent injector keeps "ComAnimacao" as it was.
    for (const Caso &c : {Caso{187, true, false, true, "OFF"}, Caso{170, true, true, true, "ON"},
                          Caso{0, false, true, false, ""}, Caso{187, true, false, true, "OFF"},
                          Caso{0, false, false, false, ""}}) {
        LeiturasEficiencia::aplicarInjetor(c.valor, l.injetor1Presente, l.injetor1Ligado);
        LeiturasEficiencia::aplicarInjetor(c.valor, l.injetor2Presente, l.injetor2Ligado);
        d->definir(l.entradasDiagrama(dados));
        EXPECT_EQ(a->entradaBooleana("ComInjetor"), c.injetor) << c.valor;
        EXPECT_EQ(a->entradaBooleana("ComAnimacao"), c.animacao) << c.valor;
        EXPECT_EQ(a->animando(), c.injetor && c.animacao) << c.valor;
        for (const ContainerDiagrama::Rotulo *r : {&d->rotuloInjetor1(), &d->rotuloInjetor2()}) {
            EXPECT_EQ(r->caixa->isVisible(), c.rotulo) << c.valor;
            if (c.rotulo) {
                EXPECT_EQ(r->valor->text(), c.texto);
                EXPECT_EQ(corDe(r->valor), c.animacao ? verde : vermelho);
            }
        }
    }
    EXPECT_EQ(d->rotuloInjetor1().texto->text(), tr_("injetor") + " 1: ");
    EXPECT_EQ(d->rotuloInjetor2().texto->text(), tr_("injetor") + " 2: ");
}

// A new set of values repaints in the picture only the boxes whose text
// changed (and a gas whose colour changed), never the panel under it; the
// same values again repaint nothing; and the window then shows what a
// drawing of the whole picture shows.
TEST_F(Diagrama, NewValuesRepaintOnlyWhatChanged)
{
    auto d = mostrar();
    CatalisadorRiveWidget *a = d->animacao();
    ASSERT_TRUE(a->carregado());
    EntradasDiagrama e = entradas();
    // With the injector off the spray does not repaint by itself, so every paint counted below
    // comes from `definir`.
    e.injetor1Ligado = false; // no spray pulsing meanwhile
    d->definir(e);
    ContadorPinturas::processar();
    ContadorPinturas contador;
    d->definir(e);
    ContadorPinturas::processar();
    // The first flush takes in the initial paints. The same inputs sent again must then paint
    // nothing.
    EXPECT_EQ(contador.pinturas(a), 0);

    e.noxAntes = 401.0;
    d->definir(e);
    ContadorPinturas::processar();
    EXPECT_EQ(contador.pinturas(a), 1);
    // Only the NOx box is repainted, so the area stays under a tenth of the picture, and the
    // container itself is not painted. The screen image after these partial repaints must equal a
    // full grab.
    EXPECT_LT(contador.area(a), a->width() * a->height() / 10);
    EXPECT_EQ(contador.pinturas(d.get()), 0);
    const auto inteira = [&] { return a->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    EXPECT_EQ(ContadorPinturas::naTela(a), inteira());

    // Hot gas before the catalyst: its colour and its text change.
    contador.zerar();
    // 460 is above the top of the working band (450), so the gas colour changes along with its
    // text. The repaint still covers less than half the picture.
    e.tempAntes = 460.0;
    d->definir(e);
    ContadorPinturas::processar();
    EXPECT_EQ(a->corDoGas("valorTemp1"), CatalisadorRiveWidget::corDaTemperatura(460.0));
    EXPECT_LT(contador.area(a), a->width() * a->height() / 2);
    EXPECT_EQ(ContadorPinturas::naTela(a), inteira());
}

// Behind the chart nobody sees the diagram: readings only leave their values,
// drawn (the latest) once it shows again.
TEST_F(Diagrama, BehindTheChartItIsDrawnWithTheLatestValuesWhenItShows)
{
    QStackedWidget pilha;
    // The stack takes ownership of both pages through `addWidget`, so they are not deleted here.
    auto *d = new ContainerDiagrama;
    auto *grafico = new QWidget;
    pilha.addWidget(d);
    pilha.addWidget(grafico);
    pilha.resize(800, 500);
    pilha.show();
    QCoreApplication::processEvents();
    EntradasDiagrama e = entradas();
    d->definir(e);
    const QString antes = d->rotuloEficiencia().valor->text();
    ASSERT_TRUE(antes.contains(QStringLiteral("75"))) << qPrintable(antes);

    pilha.setCurrentWidget(grafico);
    for (double v : {80.0, 81.0, 82.5}) {
        e.eficiencia = v;
        d->definir(e);
    }
    QCoreApplication::processEvents();
    // While the chart page is shown, the label keeps the value from before. Only after the diagram
    // shows again does it take the latest value, 82.5.
    EXPECT_EQ(d->rotuloEficiencia().valor->text(), antes);

    pilha.setCurrentWidget(d);
    QCoreApplication::processEvents();
    EXPECT_TRUE(d->rotuloEficiencia().valor->text().contains(QStringLiteral("82")))
        << qPrintable(d->rotuloEficiencia().valor->text());
}

// The spray pulses only while the picture is on screen.
TEST_F(Diagrama, TheSprayPulsesOnlyWhileShown)
{
    auto d = mostrar();
    CatalisadorRiveWidget *a = d->animacao();
    d->definir(entradas());
    EXPECT_TRUE(a->animando());
    d->hide();
    EXPECT_FALSE(a->animando());
    d->show();
    EXPECT_TRUE(a->animando());
}

// While readings come, the spray moves in their repaints: nothing is painted
// between two readings. Once they stop, it goes on pulsing by itself.
TEST_F(Diagrama, TheSprayMovesWithTheReadingsAndGoesOnWhenTheyStop)
{
    auto d = mostrar();
    CatalisadorRiveWidget *a = d->animacao();
    const EntradasDiagrama e = entradas();
    d->definir(e);
    ContadorPinturas::processar();
    ContadorPinturas contador;
    int comLeitura = 0;
    int entreLeituras = 0;
    // In each of 30 rounds, paints are counted right after a reading and again over a 40 ms wait.
    // All movement must fall in the first count. After 600 ms with no readings, at least two
    // paints show the spray going on by itself.
    for (int i = 0; i < 30; ++i) {
        contador.zerar();
        d->definir(e);
        ContadorPinturas::processar();
        comLeitura += contador.pinturas(a);
        contador.zerar();
        QTest::qWait(40);
        entreLeituras += contador.pinturas(a);
    }
    EXPECT_GT(comLeitura, 0) << "the spray stood still";
    EXPECT_EQ(entreLeituras, 0);
    contador.zerar();
    QTest::qWait(600);
    EXPECT_GE(contador.pinturas(a), 2) << "the spray stopped with the readings";
    EXPECT_TRUE(a->animando());
}

TEST_F(Diagrama, LabelSizeAndPictureHeightFollowTheSpaceGiven)
{
    struct Caso {
        QSize tamanho;
        int pontos;
        int alturaImagem;
    };
    auto d = mostrar();
    // The picture height is the given height minus 40, and 0 for a 30-pixel height. The labels
    // drop to 16 points at a height of 450 (451 keeps 24) and at widths 500 and 599, while 800
    // keeps 24.
    for (const Caso &c : {Caso{{800, 500}, 24, 460}, Caso{{500, 500}, 16, 460}, Caso{{800, 450}, 16, 410},
                          Caso{{800, 451}, 24, 411}, Caso{{599, 800}, 16, 760}, Caso{{800, 30}, 16, 0}}) {
        d->resize(c.tamanho);
        QCoreApplication::processEvents();
        EXPECT_EQ(ContainerDiagrama::compacto(c.tamanho), c.pontos == 16);
        EXPECT_EQ(d->pontosRotulos(), c.pontos) << c.tamanho.width() << "x" << c.tamanho.height();
        // The drawn size may be smaller than the label size, but never larger.
        EXPECT_LE(d->pontosDesenhados(), c.pontos);
        EXPECT_EQ(d->animacao()->height(), c.alturaImagem) << c.tamanho.width() << "x" << c.tamanho.height();
    }
    // A height below 1 counts as 1.
    EXPECT_TRUE(ContainerDiagrama::compacto({800, 0}));
}

TEST_F(Diagrama, MissingFileKeepsTheSpinnerAndLogsOnce)
{
    // Updating, hiding and showing again after a failed load still leaves one failure line.
    // Picture queries return no value because nothing was loaded.
    auto d = mostrar(QStringLiteral("/nao/existe/demo_catalisador.svg"));
    d->definir(entradas());
    d->hide();
    d->show();
    EXPECT_FALSE(d->animacao()->carregado());
    EXPECT_FALSE(d->animacao()->texto("NOxAntes").has_value());
    const auto falhas = std::count_if(log.linhas().begin(), log.linhas().end(), [](const QString &l) {
        return l.startsWith("falha ao carregar a animação do catalisador: ");
    });
    EXPECT_EQ(falhas, 1);
    // The labels still work.
    EXPECT_EQ(d->rotuloEficiencia().valor->text(), "75.00%");
}

TEST_F(Diagrama, MissingNamesAreSkippedAndTheOthersStillWork)
{
    QFile original(CatalisadorRiveWidget::caminhoPadrao());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QString svg = QString::fromUtf8(original.readAll());
    // Without the NOx-after box and without the injector's state machine.
    svg.remove(QRegularExpression(QStringLiteral("<rect id=\"NOxDepois\"[^>]*/>")));
    svg.replace(QStringLiteral("id=\"StateMachine3\""), QStringLiteral("id=\"outra\""));
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("parcial.svg"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(svg.toUtf8());
    f.close();

    auto d = mostrar(caminho);
    CatalisadorRiveWidget *a = d->animacao();
    ASSERT_TRUE(a->carregado());
    d->definir(entradas());
    a->repaint();
    EXPECT_FALSE(a->texto("NOxDepois").has_value());
    EXPECT_FALSE(a->entradaBooleana("ComInjetor").has_value());
    EXPECT_FALSE(a->entradaBooleana("ComAnimacao").has_value());
    EXPECT_FALSE(a->animando());
    EXPECT_EQ(a->texto("NOxAntes"), "400.0");
    // Numeric inputs get the exact reading; only the texts are rounded.
    EXPECT_EQ(a->entradaNumerica("valorTemp1"), 275.44);
    EXPECT_EQ(d->rotuloInjetor1().valor->text(), "ON");
}

// Below 230 the gas has the cold colour. From 230 to 450 inclusive it has one working colour. Just
// above 450 it changes.
TEST(DiagramaCores, ExhaustColourByTemperatureBand)
{
    const QColor frio = CatalisadorRiveWidget::corDaTemperatura(0.0);
    EXPECT_EQ(CatalisadorRiveWidget::corDaTemperatura(229.9), frio);
    const QColor trabalho = CatalisadorRiveWidget::corDaTemperatura(230.0);
    EXPECT_NE(trabalho, frio);
    EXPECT_EQ(CatalisadorRiveWidget::corDaTemperatura(450.0), trabalho);
    EXPECT_NE(CatalisadorRiveWidget::corDaTemperatura(450.1), trabalho);
}
