// The Jumpy module screen driven through its widgets over a link on a
// scripted port: its three tests, fault and presence lines, values, chart.
#include "screens_nox/jumpy/tela_jumpy.h"

#include "ambiente_teste.h"
#include "link_conectado.h"
#include "quadros.h"

#include "comum/all_texts.h"
#include "comum/log.h"
#include "link/ad_serial_com.h"
#include "screens_nox/chart/b_line_chart.h"
#include "screens_nox/framework/painel_grafico.h"
#include "screens_nox/jumpy/container_falhas.h"
#include "screens_nox/jumpy/paineis_jumpy.h"
#include "ui/chave_alternancia.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Tests the Jumpy module screen by sending it frames and clicking its widgets over a connected
// link whose port records every write. Jumpy holds the fields of one frame with the defaults each
// test starts from, and jumpy() packs them into a received frame. TelaJumpyTeste opens a shown
// screen for each test, counts menu actions and captures the log. The tests feed frames straight
// to _callbackdado and then read the screen's labels, fault list, chart data and the port's
// writes. The axis-title cases also load a language before opening and unload it afterwards.
struct Jumpy {
    quint16 digital = 0;
    quint16 real = 0;
    quint8 aquecedor = 1;
    quint16 temp = 23;
    quint16 nivel = 12;
    quint16 falhas = 0;
    quint8 presenca = 0;
};

// Packs the fields in declaration order into a 12-byte payload: 16-bit values high byte first, and
// aquecedor and presenca as single bytes. For example, temp 23 becomes 00 17.
QByteArray jumpy(const Jumpy &j)
{
    QByteArray p;
    auto u16 = [&](quint16 v) { p.append(char(v >> 8)).append(char(v & 0xFF)); };
    u16(j.digital);
    u16(j.real);
    p.append(char(j.aquecedor));
    u16(j.temp);
    u16(j.nivel);
    u16(j.falhas);
    p.append(char(j.presenca));
    return quadroRecebido(0x0006, p);
}

class TelaJumpyTeste : public ::testing::Test {
protected:
    std::unique_ptr<TelaJumpy> abrir()
    {
        // Each menu action the session triggers increments acoesMenu.
        auto t = std::make_unique<TelaJumpy>(equipamento.sessaoCom([this] { ++acoesMenu; }));
        t->resize(1280, 720);
        t->show();
        // Lets the show and resize events run, so the widgets are laid out before a test reads
        // them.
        QCoreApplication::processEvents();
        return t;
    }

    LinkConectado equipamento;
    // Alias for the fake port's state, whose escritas list records each frame the screen writes.
    std::shared_ptr<EstadoPortaFalsa> &porta = equipamento.porta;
    int acoesMenu = 0;
    ombrelux::CapturaLog log;
};

struct CasoBotao {
    int indice; // 0 pump, 1 system, 2 check
    const char *quadro;
};
class BotoesJumpy : public TelaJumpyTeste, public ::testing::WithParamInterface<CasoBotao> {};

} // namespace

// Only one test may run at a time, and only its own button stops it.
TEST_P(BotoesJumpy, OneTestAtATimeItsCommandThenStop)
{
    auto t = abrir();
    // Same order as CasoBotao::indice.
    QPushButton *botoes[] = {t->botaoBombaWidget(), t->botaoSistemaWidget(), t->botaoCheckWidget()};
    EXPECT_EQ(botoes[2]->text(), "Check");
    const int i = GetParam().indice;
    botoes[i]->click();
    EXPECT_EQ(porta->escritas.last(), hexBytes(GetParam().quadro));
    // While test i runs, only button i is enabled, and only button i reads as cancel.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(botoes[k]->isEnabled(), k == i) << k;
        EXPECT_EQ(botoes[k]->text() == tr_("cancelar"), k == i) << k;
    }
    const auto escritas = porta->escritas.size();
    // For i = 2 these are buttons 0 and 1; clicking a disabled QPushButton does nothing, so the
    // write count must stay the same.
    botoes[(i + 1) % 3]->click(); // the others do nothing
    botoes[(i + 2) % 3]->click();
    EXPECT_EQ(porta->escritas.size(), escritas);
    // Its own button: back to idle with the stop command.
    botoes[i]->click();
    EXPECT_EQ(porta->escritas.last(), hexBytes("5A A5 00 00 D0 F0 FF FF FF 43"));
    for (QPushButton *b : botoes)
        EXPECT_TRUE(b->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Testes, BotoesJumpy,
                         ::testing::Values(CasoBotao{0, "5A A5 00 00 D0 F0 00 B0 04 8C"},
                                           CasoBotao{1, "5A A5 00 00 D0 F0 00 B0 03 8D"},
                                           CasoBotao{2, "5A A5 00 00 D0 F0 00 B0 02 8E"}));

TEST_F(TelaJumpyTeste, FaultLinesFollowTheWord)
{
    auto t = abrir();
    struct Caso {
        quint16 palavra;
        QStringList chaves;
    };
    // A word with several bits set gives several lines; 0x8001 gives the tank line and then the
    // open-circuit pressure sensor line. The last case, 0x0000, must clear the lines left by the
    // previous case.
    for (const Caso &c : {Caso{0x0001, {"errotank"}}, Caso{0x0024, {"sensornivelarlabaixo"}},
                          Caso{0x8001, {"errotank", "sensordepressaocircuitoaberto"}},
                          Caso{0x1800, {"aquecedormangueira "}}, Caso{0x0003, {"errotank", "errocircuitoaberto"}},
                          Caso{0x0000, {}}}) {
        // Designated initializers leave every other field at its Jumpy default.
        t->_callbackdado(jumpy({.falhas = c.palavra}));
        QStringList esperados;
        for (const auto &k : c.chaves)
            esperados << tr_(k);
        EXPECT_EQ(t->containerFalhas()->textos(), esperados) << std::hex << c.palavra;
    }
}

TEST_F(TelaJumpyTeste, PresenceLinesOnlyWhileChecking)
{
    auto t = abrir();
    // Presence bits are ignored while no check is running; only the fault line shows.
    t->_callbackdado(jumpy({.falhas = 0x0001, .presenca = 0x05}));
    EXPECT_EQ(t->containerFalhas()->textos(), QStringList{tr_("errotank")});

    t->botaoCheckWidget()->click();
    t->_callbackdado(jumpy({.falhas = 0x0001, .presenca = 0x05})); // probe 1, pump 0, ECU 1
    EXPECT_EQ(t->containerFalhas()->textos(),
              (QStringList{tr_("errotank"), tr_("sonda") + ": " + tr_("presente"),
                           tr_("bomba") + ": " + tr_("naopresente"), "ECU: " + tr_("presente")}));
    // Cancelling the check removes the presence lines at once. A later frame with presence bits
    // set still adds none, so the list stays at one line.
    t->botaoCheckWidget()->click(); // cancel
    EXPECT_EQ(t->containerFalhas()->textos(), QStringList{tr_("errotank")});
    t->_callbackdado(jumpy({.falhas = 0x0001, .presenca = 0x07}));
    EXPECT_EQ(t->containerFalhas()->textos().size(), 1);
}

TEST_F(TelaJumpyTeste, ValuesPanelsAndChart)
{
    auto t = abrir();
    // A heater byte of 0 is expected to read ON here, and 1 to read OFF below.
    t->_callbackdado(jumpy({.digital = 9, .real = 12, .aquecedor = 0, .temp = 23, .nivel = 12}));
    EXPECT_EQ(t->painelPressao()->valor(0)->text(), "9 bar");
    EXPECT_EQ(t->painelPressao()->valor(1)->text(), "12 bar");
    EXPECT_EQ(t->painelTemperatura()->valor(0)->text(), "ON");
    EXPECT_EQ(t->painelTemperatura()->valor(1)->text(), "23.00°C");
    EXPECT_EQ(t->painelNivel()->valor(0)->text(), "12.0 L");

    const BLineChartDados &dados = t->painelGrafico()->grafico()->dados();
    EXPECT_EQ(dados.maximoEsquerdo(), 10);
    EXPECT_EQ(dados.series().size(), 1);
    const auto linhas = dados._separacaodasListas();
    ASSERT_EQ(linhas.size(), 1);
    // The left axis tops out at 10, so a real pressure of 12 is plotted at 10.
    EXPECT_EQ(linhas[0].pontos.last().y(), 10.0); // 12 bar at the top
    EXPECT_EQ(linhas[0].cor, QColor::fromRgba(0xFFFF0000));

    t->_callbackdado(jumpy({.aquecedor = 1}));
    EXPECT_EQ(t->painelTemperatura()->valor(0)->text(), "OFF");

    // Turning the pressure switch off empties the plotted points of the single series.
    t->chavePressao()->click();
    EXPECT_FALSE(t->showPressure());
    EXPECT_TRUE(t->painelGrafico()->grafico()->dados()._separacaodasListas()[0].pontos.isEmpty());
}

TEST_F(TelaJumpyTeste, ChunkOver80BytesChangesNothing)
{
    auto t = abrir();
    t->_callbackdado(jumpy({.real = 3, .falhas = 0x0001}));
    // Snapshot of the series after a valid frame, used to show the oversized chunk adds nothing to
    // it.
    const auto serie = t->dados().pressaoSeries;
    QByteArray grande = jumpy({.real = 7, .falhas = 0x0003});
    // Pads the frame with zeros to 81 bytes, one more than the 80-byte limit.
    grande.append(QByteArray(81 - grande.size(), '\0'));
    ASSERT_EQ(grande.size(), 81);
    t->_callbackdado(grande);
    EXPECT_EQ(t->dados().pressaoSeries, serie);
    EXPECT_EQ(t->containerFalhas()->textos(), QStringList{tr_("errotank")});
    // The count stays at one, from the first frame only, so the oversized chunk leaves no log
    // entry of its own.
    EXPECT_EQ(log.contar("callback jumpy"), 1);
    // Dropped, not kept: a short chunk after it brings nothing of it back.
    t->_callbackdado(QByteArray(3, '\0'));
    // The real pressure is still 3 from the first frame, not 7 from the dropped chunk.
    EXPECT_EQ(t->dados().realPressure, 3);
}

// Leaving also stops reception and drops late chunks: the screens' table
// (test_contrato_telas).
TEST_F(TelaJumpyTeste, LeavingClearsTheChart)
{
    auto t = abrir();
    t->_callbackdado(jumpy({.real = 5, .falhas = 1}));
    // Precondition: the series holds more than its reset value before leaving.
    ASSERT_NE(t->dados().pressaoSeries, QList<double>{0.0});
    t->acaoSair();
    EXPECT_EQ(t->dados().pressaoSeries, QList<double>{0.0});
}

// The pressure axis' name is drawn whole, within its slot beside the plot,
// at every supported window size and in every language (at 800x600 the
// chart is at its smallest).
struct CasoTitulo {
    QSize janela;
    const char *idioma;
};
// gtest uses this to print a case in failure messages.
void PrintTo(const CasoTitulo &c, std::ostream *os)
{
    *os << c.janela.width() << "x" << c.janela.height() << "_" << c.idioma;
}

class TituloJumpy : public TelaJumpyTeste, public ::testing::WithParamInterface<CasoTitulo> {
protected:
    // Each case sets the language globally, so the texts are unloaded to keep one case's language
    // from reaching the next.
    void TearDown() override { AllTexts::descarregar(); }
};

TEST_P(TituloJumpy, PressureAxisNameIsNeverCut)
{
    AllTexts::setLanguage(QString::fromLatin1(GetParam().idioma));
    auto t = abrir();
    // A second resize is needed because abrir() has already sized the screen to 1280x720.
    t->resize(GetParam().janela);
    QCoreApplication::processEvents();
    t->_callbackdado(jumpy({.real = 5}));
    QCoreApplication::processEvents();
    const BLineChart *grafico = t->painelGrafico()->grafico();
    ASSERT_GT(grafico->height(), 0);
    const AjusteTitulo titulo = grafico->tituloEsquerdo();
    EXPECT_EQ(titulo.texto(), tr_("pressaoarla") + " (bar)");
    // The second argument is whether the screen is under 450 pixels tall.
    const QRectF area = BLineChart::areaDoGrafico(grafico->size(), t->height() < 450);
    // The vertical title is centred on the plot, so the room it has is twice the shorter distance
    // to the chart's top or bottom edge, minus 4. For example, a height of 300 with the centre at
    // 140 gives 2*140-4 = 276.
    const double comprimento = 2 * std::min(area.center().y(), grafico->height() - area.center().y()) - 4;
    const QFontMetricsF fm(titulo.fonte);
    for (const QString &linha : titulo.linhas)
        EXPECT_LE(fm.horizontalAdvance(linha), comprimento) << linha.toStdString();
    EXPECT_EQ(grafico->tituloInferior().texto(), tr_("tempoamostras"));
}

INSTANTIATE_TEST_SUITE_P(
    Tamanhos, TituloJumpy,
    ::testing::Values(CasoTitulo{{800, 600}, "ptbr"}, CasoTitulo{{800, 600}, "es"}, CasoTitulo{{800, 600}, "it"},
                      CasoTitulo{{1024, 768}, "ptbr"}, CasoTitulo{{1280, 720}, "ptbr"},
                      CasoTitulo{{1280, 1024}, "fr"}, CasoTitulo{{1920, 1080}, "ptbr"}),
    [](const auto &info) {
        // Builds names such as 800x600_ptbr; every pair in the list is distinct, as gtest
        // requires.
        return std::to_string(info.param.janela.width()) + "x" + std::to_string(info.param.janela.height()) + "_"
            + info.param.idioma;
    });
