// The catalytic efficiency screen driven through its widgets, over a link on
// a scripted port: the vehicle choice and its request, what the panels show,
// the start / report button, the chart and the diagram.
#include "screens_nox/eficiencia/tela_eficiencia_catalitica.h"

#include "ambiente_teste.h"
#include "casa_temporaria.h"
#include "contraste.h"
#include "formulario_relatorio.h"
#include "cor_de.h"
#include "link_conectado.h"
#include "porta_falsa.h"
#include "quadros.h"

#include "comum/all_texts.h"
#include "comum/log.h"
#include "link/ad_serial_com.h"
#include "reports/form_relatorio.h"
#include "screens_nox/chart/b_line_chart.h"
#include "screens_nox/eficiencia/aviso_carregando.h"
#include "screens_nox/eficiencia/catalisador_rive_widget.h"
#include "screens_nox/eficiencia/container_diagrama.h"
#include "screens_nox/eficiencia/paineis_leitura_eficiencia.h"
#include "screens_nox/eficiencia/painel_visualizacao.h"
#include "screens_nox/framework/painel_grafico.h"
#include "screens_nox/framework/painel_veredito.h"
#include "screens_nox/veiculos/seletor_veiculo.h"
#include "ui/chave_alternancia.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// An efficiency message (id 0x0002); temperatures in tenths, all ones absent.
QByteArray eficiencia(int antes, int depois, int carga, int esc1, int esc2, int motor, int inj1 = 0xAA,
                      int inj2 = 0xBB)
{
    // Packs the fields big-endian in this order: before, after, load (one byte), exhaust 1,
    // exhaust 2, engine, then the two trailing bytes. That is 13 payload bytes. The cases below
    // show that 0xFFFF in a 16-bit field, or 255 in the load byte, is shown as "-".
    QByteArray p;
    // Writes the high byte first. For example, 2600 = 0x0A28 becomes 0x0A then 0x28. The masks
    // keep only the low 16 bits of v.
    const auto u16 = [&p](int v) { p.append(char((v >> 8) & 0xFF)).append(char(v & 0xFF)); };
    u16(antes);
    u16(depois);
    p.append(char(carga));
    u16(esc1);
    u16(esc2);
    u16(motor);
    p.append(char(inj1)).append(char(inj2));
    return quadroRecebido(0x0002, p);
}

// These are the colours expected on a value whose condition is met or not met. The red also
// matches the failed band colour checked in ReadingsPanelsConditionAndVerdict.
const QColor verde = QColor::fromRgba(0xFF148245);
const QColor vermelho = QColor::fromRgba(0xFF9C2317);

class TelaEficiencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sets the language before any screen is built, so the tr_ texts in the expectations come
        // from the same language the screen shows.
        AllTexts::setLanguage(QStringLiteral("ptbr"));
    }
    void TearDown() override
    {
        // tela may already be null, because some tests reset it themselves. Closing uses the same
        // order the tests use: acaoSair, then aoSerFechada.
        if (tela) {
            tela->acaoSair();
            tela->aoSerFechada();
        }
        tela.reset();
        // Texts are unloaded only after the screen that used them is gone.
        AllTexts::descarregar();
    }

    // Each call replaces tela. A caller that opens twice must close the previous screen first, as
    // the size test does. The session callback counts menu actions in acoesMenu. The wait is an
    // EXPECT, so the screen is returned even if the selector never shows.
    TelaEficienciaCatalitica &abrir(QSize tamanho = {1280, 720})
    {
        // The lambda captures this. That holds up because tela is a member and is reset before the
        // fixture is destroyed.
        tela = std::make_unique<TelaEficienciaCatalitica>(equipamento.sessaoCom([this] { ++acoesMenu; }));
        tela->resize(tamanho);
        tela->show();
        EXPECT_TRUE(esperarAte([&] { return tela->seletor() && tela->seletor()->isVisible(); }));
        return *tela;
    }

    // Ends the choice (a search, or the close button when empty) and waits
    // for the diagram.
    void escolher(const QString &busca)
    {
        SeletorDialogEnum *s = tela->seletor();
        // An empty search presses the selector's bottom button. Per the semEscolha case, this
        // leaves the vehicle as "Universal".
        if (busca.isEmpty()) {
            s->acionarBotaoInferior();
        } else {
            s->campoBusca()->setText(busca);
            s->tocarEntrada(0);
        }
        // An ASSERT inside a void helper only leaves this helper. The calling test carries on, but
        // the failure is already recorded.
        ASSERT_TRUE(esperarAte([&] { return tela->vehicleChosen(); }));
    }

    // With no argument the selector closes without a choice, so the screen runs as "Universal".
    TelaEficienciaCatalitica &pronta(const QString &busca = QString())
    {
        abrir();
        escolher(busca);
        return *tela;
    }

    // Declared before the two references below, so equipamento is built before they bind to its
    // members.
    LinkConectado equipamento; // connected at construction
    // These are references to equipamento's members, not copies. They stay in step with whatever
    // equipamento.conectar() leaves in place.
    std::shared_ptr<EstadoPortaFalsa> &porta = equipamento.porta;
    ADSerialCom *&link = equipamento.link;
    std::unique_ptr<TelaEficienciaCatalitica> tela;
    int acoesMenu = 0;
    // Collects log lines, so tests can look for the sent frame and the chunk dumps with contem or
    // linhas.
    ombrelux::CapturaLog log;
};

struct CasoPedido {
    const char *nome;
    bool conectado;
    const char *busca;  // empty: the selector closed without a choice
    const char *quadro; // hex; empty: nothing sent
    const char *veiculo;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const CasoPedido &c, std::ostream *os) { *os << c.nome; }

class PedidoVeiculo : public TelaEficiencia, public ::testing::WithParamInterface<CasoPedido> {};

} // namespace

TEST_P(PedidoVeiculo, ChoiceNamesTheVehicleAndSendsItsCodeOnlyWithALink)
{
    const CasoPedido &c = GetParam();
    // For the semLink case the link drops before the screen opens. Nothing the choice does can
    // then write to the port.
    if (!c.conectado)
        link->tryToDisconect();
    ASSERT_EQ(link->isConected(), c.conectado);
    abrir();
    // Reception runs from the opening on, whatever the choice does (without
    // a port the link's timer stops by itself at its next tick).
    if (c.conectado)
        EXPECT_TRUE(link->timerAtivo());
    // Before any choice the screen reports the default vehicle and has no diagram.
    EXPECT_EQ(tela->vehicleName(), "Universal");
    EXPECT_FALSE(tela->vehicleChosen());
    EXPECT_EQ(tela->diagrama(), nullptr);
    // Baseline count, so later checks count only the writes caused by the choice.
    const int escritas = int(porta->escritas.size());

    SeletorDialogEnum *s = tela->seletor();
    // Repeats escolher's two branches inline. The loading notice must be checked between the
    // choice and its end, which escolher would wait past.
    if (QString(c.busca).isEmpty())
        s->acionarBotaoInferior();
    else {
        s->campoBusca()->setText(c.busca);
        s->tocarEntrada(0);
    }
    // "Loading" over the screen; Escape does not close it.
    ASSERT_TRUE(tela->avisoCarregando());
    EXPECT_TRUE(tela->avisoCarregando()->isVisible());
    EXPECT_EQ(tela->avisoCarregando()->texto()->text(), tr_("carregando"));
    // Escape leaves the notice up. No write has happened yet, so the request goes out only after
    // loading ends.
    QTest::keyClick(tela->avisoCarregando(), Qt::Key_Escape);
    EXPECT_TRUE(tela->avisoCarregando()->isVisible());
    EXPECT_EQ(porta->escritas.size(), escritas);

    // The spy is attached after the choice call returned. Expecting exactly one emission means the
    // signal fires later, during the wait.
    QSignalSpy definido(tela.get(), &TelaEficienciaCatalitica::veiculoDefinido);
    ASSERT_TRUE(esperarAte([&] { return tela->vehicleChosen(); }));
    // Once the choice ends, the notice may be destroyed or merely hidden; either is accepted.
    EXPECT_TRUE(!tela->avisoCarregando() || !tela->avisoCarregando()->isVisible());
    EXPECT_EQ(definido.count(), 1);
    EXPECT_EQ(tela->vehicleName(), c.veiculo);
    EXPECT_EQ(tela->painelVisualizacao()->nomeVeiculo()->text(), c.veiculo);
    ASSERT_NE(tela->diagrama(), nullptr);
    EXPECT_TRUE(tela->diagrama()->isVisible());

    // An empty hex string gives an empty frame. That means neither a write nor a "mensagem
    // enviada" log line may appear.
    const QByteArray quadro = hexBytes(c.quadro);
    if (quadro.isEmpty()) {
        EXPECT_EQ(porta->escritas.size(), escritas);
        EXPECT_FALSE(std::any_of(log.linhas().begin(), log.linhas().end(),
                                 [](const QString &l) { return l.startsWith("mensagem enviada: "); }));
    } else {
        ASSERT_EQ(porta->escritas.size(), escritas + 1);
        EXPECT_EQ(porta->escritas.last(), quadro);
        // The log lists each byte as an unsigned decimal, comma-separated in brackets. For
        // example, a byte 0xFF appears as 255, not -1, hence the quint8 cast.
        QStringList decimais;
        for (char b : quadro)
            decimais << QString::number(quint8(b));
        EXPECT_TRUE(log.contem("mensagem enviada: [" + decimais.join(", ") + "]"));
    }
}

// Each vehicle has its own request frame, and closing without a choice sends the Universal one.
// semLink expects the vehicle name to be set without any frame being written.
INSTANTIATE_TEST_SUITE_P(
    Casos, PedidoVeiculo,
    ::testing::Values(CasoPedido{"vwE5", true, "Volkswagen E5", "5A A5 00 00 D0 F0 00 0E 00 32", "Volkswagen Euro 5"},
                      CasoPedido{"volvoFH", true, "Volvo E5 - FH", "5A A5 00 00 D0 F0 00 0E 09 29", "Volvo FH Euro 5"},
                      CasoPedido{"semEscolha", true, "", "5A A5 00 00 D0 F0 D0 01 DA 95", "Universal"},
                      CasoPedido{"semLink", false, "Volkswagen E5", "", "Volkswagen Euro 5"}),
    [](const auto &info) { return std::string(info.param.nome); });

struct CasoPaineis {
    const char *nome;
    QByteArray quadro;
    // verdes is offset by two from valores: verdes[0] checks valores[2].
    QStringList valores; // NOx before, after, efficiency, load, exhaust 1, exhaust 2, engine
    QList<bool> verdes;  // efficiency, load, exhaust 1, exhaust 2, engine
    const char *status;
    const char *faixa; // after the start
};

void PrintTo(const CasoPaineis &c, std::ostream *os) { *os << c.nome; }

class PaineisEficiencia : public TelaEficiencia, public ::testing::WithParamInterface<CasoPaineis> {};

TEST_P(PaineisEficiencia, ReadingsPanelsConditionAndVerdict)
{
    const CasoPaineis &c = GetParam();
    pronta("Volkswagen E5");
    // Feeds the chunk straight to the screen's callback, bypassing the port. The screen logs it as
    // decimals after "tela eficiencia: ".
    tela->_callbackdado(c.quadro);
    EXPECT_TRUE(log.contem("tela eficiencia: " + [&] {
        QStringList d;
        for (char b : c.quadro)
            d << QString::number(quint8(b));
        return "[" + d.join(", ") + "]";
    }()));
    // The order here must match CasoPaineis::valores: two NOx rows, two efficiency rows, three
    // temperature rows.
    const QList<QLabel *> valores{tela->containerNOx()->linha(0).valor,        tela->containerNOx()->linha(1).valor,
                                  tela->containerEficiencia()->linha(0).valor, tela->containerEficiencia()->linha(1).valor,
                                  tela->containerTemps()->linha(0).valor,      tela->containerTemps()->linha(1).valor,
                                  tela->containerTemps()->linha(2).valor};
    for (int i = 0; i < valores.size(); ++i)
        EXPECT_EQ(valores[i]->text(), c.valores[i]) << i;
    // A value without a reading is a readable grey "-", neither green nor red.
    for (int i = 0; i < c.verdes.size(); ++i) {
        // The i + 2 skips the two NOx values, which have no colour rule. A "-" must be the fixed
        // grey and still meet the minimum contrast.
        if (valores[i + 2]->text() == "-") {
            EXPECT_EQ(corDe(valores[i + 2]), QColor::fromRgba(0xFF616161)) << i;
            EXPECT_GE(razaoDeContraste(corDe(valores[i + 2])), contrasteMinimo) << i;
        } else {
            EXPECT_EQ(corDe(valores[i + 2]), c.verdes[i] ? verde : vermelho) << i;
        }
    }
    // Units of the temperatures follow their values' colours.
    EXPECT_EQ(corDe(tela->containerTemps()->linha(0).unidade), corDe(valores[4]));
    // The condition text (for a condition without a reading, followed by the
    // names of those without one).
    EXPECT_TRUE(tela->painelVisualizacao()->status()->text().startsWith(tr_("status") + tr_(c.status)))
        << tela->painelVisualizacao()->status()->text().toStdString();

    // Not judged before the start.
    PainelVeredito *v = tela->painelVeredito();
    // Before the start, the band reads "no reading" in grey and the button offers to start.
    EXPECT_EQ(v->textoFaixa()->text(), tr_("semleitura"));
    EXPECT_EQ(v->faixa()->cor(), QColor::fromRgba(0xFFA09D96));
    EXPECT_EQ(v->botao()->text(), tr_("iniciar"));
    // The click starts the reading. The band is then judged on the chunk already received, and the
    // button turns into the report button.
    v->botao()->click();
    EXPECT_TRUE(tela->readingStarted());
    EXPECT_EQ(v->textoFaixa()->text(), tr_(c.faixa));
    // The approved band has its own green. The failed band uses the same red as vermelho.
    EXPECT_EQ(v->faixa()->cor(), QColor::fromRgba(QString(c.faixa) == "aprovado" ? 0xFF188E00 : 0xFF9C2317));
    EXPECT_EQ(v->botao()->text(), tr_("gerarrelatorio"));
}

// Efficiency fits (before − after) / before: (400 − 100) / 400 gives 75.00 %, and 300 after gives
// 25.00 %. Temperatures are tenths: 2600 shows 260.0 and 699 shows 69.9. A load of 34, exhaust 1
// at 229.9 and engine at 69.9 each fail their condition, while 50, 260.0 and 85.0 pass. A missing
// before-value shows "-" and 0.00 %.
INSTANTIATE_TEST_SUITE_P(
    Casos, PaineisEficiencia,
    ::testing::Values(
        CasoPaineis{"bom", eficiencia(400, 100, 50, 2600, 2600, 850),
                    {"400", "100", "75.00 %", "50 %", "260.0", "260.0", "85.0"},
                    {true, true, true, true, true}, "statustodos", "aprovado"},
        CasoPaineis{"eficienciaBaixa", eficiencia(400, 300, 50, 2600, 2600, 850),
                    {"400", "300", "25.00 %", "50 %", "260.0", "260.0", "85.0"},
                    {false, true, true, true, true}, "statuseficienciaabaixo", "reprovado"},
        CasoPaineis{"carga34", eficiencia(400, 100, 34, 2600, 2600, 850),
                    {"400", "100", "75.00 %", "34 %", "260.0", "260.0", "85.0"},
                    {true, false, true, true, true}, "statuscarga", "reprovado"},
        // An absent reading shows "-", and the conditions are not "met"
        // while they have no reading (the live band judges what is there).
        CasoPaineis{"ausentes", eficiencia(400, 100, 255, 0xFFFF, 0xFFFF, 0xFFFF),
                    {"400", "100", "75.00 %", "-", "-", "-", "-"},
                    {true, true, true, true, true}, "statussemleitura", "aprovado"},
        CasoPaineis{"escape1Baixo", eficiencia(400, 100, 50, 2299, 0xFFFF, 850),
                    {"400", "100", "75.00 %", "50 %", "229.9", "-", "85.0"},
                    {true, true, false, true, true}, "statustemp1", "reprovado"},
        CasoPaineis{"motorFrio", eficiencia(400, 100, 50, 2600, 2600, 699),
                    {"400", "100", "75.00 %", "50 %", "260.0", "260.0", "69.9"},
                    {true, true, true, true, false}, "statustempmotor", "reprovado"},
        CasoPaineis{"noxIndisponivel", eficiencia(0xFFFF, 100, 50, 2600, 2600, 850),
                    {"-", "100", "0.00 %", "50 %", "260.0", "260.0", "85.0"},
                    {false, true, true, true, true}, "statuseficienciaabaixo", "reprovado"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(TelaEficiencia, ReportNeedsALinkThenOpensOnceAndItsSaveClearsTheValues)
{
    CasaTemporaria casa;
    // The report folder is created under the temporary home before the screen opens.
    QDir().mkpath(casa.caminho() + "/TalvoranRel/RelatoriosNOx");
    pronta("Volkswagen E5");
    tela->_callbackdado(eficiencia(400, 100, 50, 2600, 2600, 850));
    PainelVeredito *v = tela->painelVeredito();

    // Without a link, starting is refused and the connect hint shows instead.
    link->tryToDisconect();
    v->botao()->click();
    EXPECT_TRUE(v->dicaVisivel());
    EXPECT_EQ(v->dica()->text(), tr_("conectese"));
    EXPECT_FALSE(tela->readingStarted());
    ASSERT_TRUE(equipamento.conectar());

    // The first click starts the reading; the second opens the report. The spy shows the report
    // opens exactly once.
    v->botao()->click();
    ASSERT_TRUE(tela->readingStarted());
    QSignalSpy abertos(tela.get(), &TelaTesteBase::relatorioAberto);
    v->botao()->click();
    ASSERT_EQ(abertos.count(), 1);
    EXPECT_TRUE(log.contem("Gerou"));
    ASSERT_TRUE(tela->formRelatorio());
    ASSERT_TRUE(tela->avaliacao());
    EXPECT_EQ(tela->avaliacao()->conclusion(), tr_("aprovado"));
    // The evaluation's table is expected to have 8 rows for this vehicle and reading.
    EXPECT_EQ(tela->avaliacao()->gerarTabela().size(), 8);
    // The reading goes on behind the form until the report is saved.
    EXPECT_TRUE(tela->readingStarted());
    EXPECT_EQ(tela->containerNOx()->linha(0).valor->text(), "400");
    FormRelatorio *form = tela->formRelatorio();
    // The form gets a writer from escritorSemPdf before saving.
    form->setEscritor(escritorSemPdf());
    ASSERT_TRUE(escreverRelatorioPeloFormulario(form).ok());
    // Saving the report stops the reading and puts the start button back.
    EXPECT_FALSE(tela->readingStarted());
    EXPECT_EQ(v->botao()->text(), tr_("iniciar"));
    // Cleared until the next chunk: the readings map still holds the values.
    EXPECT_EQ(tela->containerNOx()->linha(0).valor->text(), "0");
    EXPECT_EQ(tela->containerNOx()->linha(1).valor->text(), "0");
    EXPECT_EQ(tela->containerEficiencia()->linha(1).valor->text(), "-");
    EXPECT_EQ(tela->dados().noxAntesSeries, QList<double>{0.0});
    form->close();
    // An empty chunk is enough to redraw from the kept readings. The before value and the 50 %
    // load come back.
    tela->_callbackdado(QByteArray());
    EXPECT_EQ(tela->containerNOx()->linha(0).valor->text(), "400");
    EXPECT_EQ(tela->containerEficiencia()->linha(1).valor->text(), "50 %");
}

TEST_F(TelaEficiencia, ChartSeriesAxisStepsSwitchesAndTheToggleKeepingBothViews)
{
    pronta();
    // This sends 120 chunks: before climbs from 400 to 519, and load cycles from 40 to 59.
    for (int i = 0; i < 120; ++i)
        tela->_callbackdado(eficiencia(400 + i, 100, 40 + i % 20, 2600, 2600, 850));
    PainelVisualizacao *p = tela->painelVisualizacao();
    BLineChart *g = p->grafico()->grafico();
    ContainerDiagrama *d = tela->diagrama();
    ASSERT_TRUE(d);
    // Paints once first, so the render count taken next is a baseline from a loaded diagram.
    d->animacao()->repaint();
    const int renderizacoes = d->animacao()->renderizacoesArte();
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(p->grafico()->isVisible());
    EXPECT_EQ(p->botaoAlternar()->text(), tr_("grafico"));

    // Switching to the chart hides the diagram but keeps the same object, already loaded.
    p->botaoAlternar()->click();
    EXPECT_TRUE(tela->showChart());
    EXPECT_TRUE(p->grafico()->isVisible());
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(tela->diagrama(), d); // kept alive, loaded
    EXPECT_TRUE(d->animacao()->carregado());
    EXPECT_EQ(p->botaoAlternar()->text(), tr_("diagrama"));

    // NOx after red, load blue rescaled onto the NOx axis, NOx before green.
    const BLineChartDados &dados = g->dados();
    ASSERT_EQ(dados.series().size(), 3);
    // The first series holds 101 points even though 120 chunks arrived.
    EXPECT_EQ(dados.series()[0].size(), 101);
    EXPECT_EQ(dados.series()[1], tela->dados().cargaSeries);
    EXPECT_EQ(dados.series()[2], tela->dados().noxAntesSeries);
    EXPECT_EQ(dados.maximoDireito(), 100);
    EXPECT_EQ(dados.tituloEsquerdo(), "NOx (ppm)");
    EXPECT_EQ(dados.tituloDireito(), tr_("carga") + " (%)");
    // The load axis runs to 100 and is drawn on the NOx axis. With a NOx maximum of 3600 the load
    // factor is 3600 / 100 = 36.0.
    EXPECT_DOUBLE_EQ(dados.fatorDaSerie(1), 36.0);

    // Double taps: 3600 -> 1000 -> 200 -> 20 -> 3600.
    for (int eixo : {1000, 200, 20, 3600}) {
        // Emits the chart's double-tap signal directly. Each tap moves the NOx maximum one step
        // through the cycle, and the load factor follows at eixo / 100.
        emit p->grafico()->duploToque();
        EXPECT_EQ(tela->noxAxisMax(), eixo);
        EXPECT_EQ(g->dados().maximoEsquerdo(), eixo);
        EXPECT_DOUBLE_EQ(g->dados().fatorDaSerie(1), eixo / 100.0);
    }

    // Each switch hides its own series and keeps the others' places.
    const QList<ChaveAlternancia *> chaves{p->chaveNOxDepois(), p->chaveCarga(), p->chaveNOxAntes()};
    // Each switch empties only its own series, then a second click restores it before the next one
    // is tried.
    for (int i = 0; i < 3; ++i) {
        chaves[i]->click();
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(g->dados().series()[j].isEmpty(), i == j) << i << j;
        chaves[i]->click();
    }
    EXPECT_TRUE(tela->showNOxDepois() && tela->showCarga() && tela->showNOxAntes());

    // Without a load reading the load series is not drawn.
    tela->_callbackdado(eficiencia(400, 100, 255, 2600, 2600, 850));
    EXPECT_TRUE(g->dados().series()[1].isEmpty());

    p->botaoAlternar()->click();
    EXPECT_TRUE(d->isVisible());
    d->animacao()->repaint();
    // Back on the diagram at the same size, the art is not rendered again.
    EXPECT_EQ(d->animacao()->renderizacoesArte(), renderizacoes); // same size: not drawn again
}

// Leaving also stops reception and drops late chunks: the screens' table
// (test_contrato_telas).
TEST_F(TelaEficiencia, LeavingClearsTheSeriesAndTheValues)
{
    pronta();
    tela->_callbackdado(eficiencia(400, 100, 50, 2600, 2600, 850));
    // acaoSair alone clears the series, the readings map and the labels. The reset below skips
    // TearDown's closing, since tela is then null.
    tela->acaoSair();
    EXPECT_EQ(tela->dados().noxAntesSeries, QList<double>{0.0});
    EXPECT_FALSE(tela->leituras().cargaPresente);
    EXPECT_EQ(tela->containerNOx()->linha(0).valor->text(), "0");
    EXPECT_EQ(tela->dados().noxAntes, 0);
    tela.reset();
}

TEST_F(TelaEficiencia, ConnectButtonRunsTheMenuActionAndReceptionAgain)
{
    pronta();
    // The connect button runs the menu action once and restarts the link's timer.
    tela->_conectBt();
    EXPECT_EQ(acoesMenu, 1);
    EXPECT_TRUE(link->timerAtivo());
}

TEST_F(TelaEficiencia, SmallWindowStacksTheTemperaturesAndAbbreviatesTheEfficiency)
{
    struct Caso {
        QSize tamanho;
        int largura;
        bool empilhado;
        const char *eficiencia;
    };
    // Below 1280x720 the data column narrows from 284 to 177 px and the temperature and NOx rows
    // stack. The efficiency label is still not abbreviated at 800x600.
    for (const Caso &c : {Caso{{1280, 720}, 284, false, "eficiencia"}, Caso{{800, 600}, 177, true, "eficiencia"}}) {
        abrir(c.tamanho);
        tela->_callbackdado(eficiencia(400, 100, 50, 2600, 2600, 850));
        EXPECT_EQ(tela->colunaDados()->width(), c.largura);
        EXPECT_EQ(tela->containerTemps()->empilhado(), c.empilhado);
        EXPECT_EQ(tela->containerNOx()->empilhado(), c.empilhado);
        EXPECT_EQ(tela->containerEficiencia()->linha(0).rotulo->text(), tr_(c.eficiencia));
        // Closes in TearDown's order before the next abrir replaces tela.
        tela->acaoSair();
        tela->aoSerFechada();
        tela.reset();
    }
    // Windows below 450 px high (the screen cannot be made that small here).
    EXPECT_TRUE(tamanhosEficiencia(449).abreviarEficiencia);
    EXPECT_FALSE(tamanhosEficiencia(450).abreviarEficiencia);
    EXPECT_EQ(tamanhosEficiencia(449).alturaColuna, 284);
    EXPECT_EQ(tamanhosEficiencia(749).larguraColuna, 300);
}

// The equipment that comes back after a lost link knows nothing of the
// vehicle: the request that was sent goes again; one never sent stays unsent.
TEST_F(TelaEficiencia, VehicleRequestGoesAgainWhenTheLinkComesBack)
{
    const QByteArray pedido = hexBytes("5A A5 00 00 D0 F0 00 0E 00 32");
    pronta("Volkswagen E5");
    // Exactly one request was written for the choice.
    ASSERT_EQ(porta->escritas.count(pedido), 1);
    link->tryToDisconect();
    ASSERT_TRUE(esperarAte([&] { return !link->isConected(); }));
    // An empty chunk lets the screen notice the link has dropped before it comes back.
    tela->_callbackdado(QByteArray());
    ASSERT_TRUE(equipamento.conectar());
    // After reconnecting, the same request is written a second time.
    EXPECT_TRUE(esperarAte([&] { return porta->escritas.count(pedido) == 2; }));

    // Opened without a link: nothing was sent, nothing is sent on connecting.
    tela->acaoSair();
    tela->aoSerFechada();
    tela.reset();
    // This time the screen opens with no link, so the choice sends nothing.
    link->tryToDisconect();
    ASSERT_TRUE(esperarAte([&] { return !link->isConected(); }));
    pronta("Volkswagen E5");
    ASSERT_TRUE(equipamento.conectar());
    QCoreApplication::processEvents();
    // Even after reconnecting and a fresh look at the link, the count stays at the two earlier
    // writes.
    tela->_callbackdado(QByteArray()); // the screen looks at the link again
    EXPECT_EQ(porta->escritas.count(pedido), 2);
}
