// The ammonia and particulate sensor screens driven through their widgets,
// over a link on a scripted port: what they send, what they show, what each
// button does in each state and on a lost link.
#include "screens_nox/amonia/container_aquecedor_tensao.h"
#include "screens_nox/amonia/tela_sensor_amonia.h"
#include "screens_nox/particulado/container_de_infos_string.h"
#include "screens_nox/particulado/tela_particulado.h"

#include "cor_de.h"
#include "cores_teste.h"
#include "dialogos.h"
#include "idioma_teste.h"
#include "quadros.h"
#include "tela_aberta.h"

#include "barras/custom_bottom_app_bar.h"
#include "comum/all_texts.h"
#include "comum/log.h"
#include "reports/form_relatorio.h"
#include "screens_nox/chart/b_line_chart.h"
#include "screens_nox/framework/container_linhas_leitura.h"
#include "screens_nox/framework/linha_contagem.h"
#include "screens_nox/framework/painel_grafico.h"
#include "screens_nox/framework/painel_veredito.h"
#include "screens_nox/framework/tela_teste_base.h"
#include "ui/balao_dica.h"
#include "ui/barra_progresso_animada.h"
#include "ui/chave_alternancia.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QByteArray amonia(quint16 nh3, quint16 no2, quint8 bits)
{
    QByteArray p;
    p.append(char(nh3 >> 8)).append(char(nh3 & 0xFF)).append(char(no2 >> 8)).append(char(no2 & 0xFF));
    p.append(char(bits));
    return quadroRecebido(0x0004, p);
}

QByteArray particulado(quint16 pm, quint8 pwm, quint16 temp, quint8 fases)
{
    QByteArray p;
    p.append(char(pm >> 8)).append(char(pm & 0xFF)).append(char(pwm));
    p.append(char(temp >> 8)).append(char(temp & 0xFF)).append(char(fases));
    return quadroRecebido(0x0003, p);
}

// A fixture per screen type: the screen shown at 1280x720 once its opening
// has run, over the scripted link.
template <class Tela>
class TelaSensor : public TelaAberta {
protected:
    std::unique_ptr<Tela> abrir(bool conectado) { return TelaAberta::abrir<Tela>(conectado); }
};

using TelaAmonia = TelaSensor<TelaSensorAmonia>;
using TelaPart = TelaSensor<TelaParticulado>;

} // namespace

// --- ammonia -------------------------------------------------------------------

// What the opening sends and starts: the screens' table (test_contrato_telas).
TEST_F(TelaAmonia, OpeningShowsNoVerdictAndNeverStartsTheCountdown)
{
    auto t = abrir(true);
    EXPECT_EQ(t->painelVeredito()->textoFaixa()->text(), tr_("semleitura"));
    EXPECT_EQ(t->painelVeredito()->faixa()->cor(), cor::naoJulgado);
    EXPECT_FALSE(t->timer()->rodando); // created, never started
}

TEST_F(TelaAmonia, ValuesBandsAndVerdictFollowTheReadingsInEveryState)
{
    auto t = abrir(true);
    const auto ver = [&](bool nh3Verde, bool aquecedorOk, bool tensaoOk) {
        EXPECT_EQ(corDe(t->containerLeitura()->valor(0)), nh3Verde ? cor::aprovado : cor::reprovado);
        EXPECT_EQ(t->containerAquecedorTensao()->textoAquecedor()->text(),
                  tr_(aquecedorOk ? "aquecedorok" : "aquecedornaook"));
        EXPECT_EQ(t->containerAquecedorTensao()->faixaAquecedor()->cor(), aquecedorOk ? cor::aprovado : cor::reprovado);
        EXPECT_EQ(t->containerAquecedorTensao()->textoTensao()->text(), tr_(tensaoOk ? "tensaook" : "tensaonaook"));
        EXPECT_EQ(t->containerAquecedorTensao()->faixaTensao()->cor(), tensaoOk ? cor::aprovado : cor::reprovado);
    };
    // Not started: bands and value colours are shown, the verdict is not.
    t->_callbackdado(amonia(12, 0, 0x01));
    EXPECT_EQ(t->containerLeitura()->valor(0)->text(), "12.0");
    EXPECT_EQ(t->containerLeitura()->valor(1)->text(), "0.0");
    EXPECT_EQ(corDe(t->containerLeitura()->valor(1)), cor::aprovado);
    ver(false, true, false);
    EXPECT_EQ(t->painelVeredito()->textoFaixa()->text(), tr_("semleitura"));

    t->painelVeredito()->botao()->click();
    EXPECT_EQ(t->painelVeredito()->textoFaixa()->text(), tr_("reprovado"));
    EXPECT_EQ(t->painelVeredito()->faixa()->cor(), cor::reprovado);
    t->_callbackdado(amonia(0, 0, 0x03));
    ver(true, true, true);
    EXPECT_EQ(t->painelVeredito()->textoFaixa()->text(), tr_("aprovado"));
    EXPECT_EQ(t->painelVeredito()->faixa()->cor(), cor::aprovado);
}

struct CasoBotaoAmonia {
    const char *nome;
    bool conectado;
    int toquesAntes;      // presses before the one under test
    bool dica;            // the "conectese" bubble shows
    int relatorios;       // report forms opened by the press
    bool iniciadaDepois;
    const char *rotuloDepois;
};
void PrintTo(const CasoBotaoAmonia &c, std::ostream *os) { *os << c.nome; }

class BotaoAmoniaTeste : public TelaSensor<TelaSensorAmonia>,
                         public ::testing::WithParamInterface<CasoBotaoAmonia> {};

TEST_P(BotaoAmoniaTeste, EachPressInEachState)
{
    const auto &c = GetParam();
    auto t = abrir(c.conectado);
    t->_callbackdado(amonia(3, 1, 0x03));
    for (int i = 0; i < c.toquesAntes; ++i)
        t->painelVeredito()->botao()->click();
    QSignalSpy abertos(t.get(), &TelaTesteBase::relatorioAberto);
    const int escritas = int(porta->escritas.size());
    t->painelVeredito()->botao()->click();
    EXPECT_EQ(t->painelVeredito()->dicaVisivel(), c.dica);
    if (c.dica)
        EXPECT_EQ(t->painelVeredito()->dica()->text(), tr_("conectese"));
    EXPECT_EQ(abertos.count(), c.relatorios);
    EXPECT_EQ(t->readingStarted(), c.iniciadaDepois);
    EXPECT_EQ(t->painelVeredito()->botao()->text(), tr_(c.rotuloDepois));
    EXPECT_EQ(porta->escritas.size(), escritas); // a press sends nothing
    if (c.relatorios) {
        ASSERT_TRUE(t->avaliacao());
        EXPECT_EQ(t->avaliacao()->nh3, 3.0);
        EXPECT_TRUE(t->formRelatorio());
        EXPECT_TRUE(log.contem("Gerou"));
        // The reading and its chart stay until the form saves the report.
        EXPECT_EQ(t->dados().nh3Series, QList<double>{3.0});
        EXPECT_EQ(t->painelVeredito()->textoFaixa()->text(), tr_("reprovado"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Estados, BotaoAmoniaTeste,
    ::testing::Values(CasoBotaoAmonia{"semLink", false, 0, true, 0, false, "iniciar"},
                      CasoBotaoAmonia{"inicia", true, 0, false, 0, true, "gerarrelatorio"},
                      CasoBotaoAmonia{"relatorio", true, 1, false, 1, true, "gerarrelatorio"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(TelaAmonia, LinkLossKeepsTheReadingAndTheConnectButtonWorks)
{
    auto t = abrir(true);
    t->painelVeredito()->botao()->click();
    t->_callbackdado(amonia(0, 0, 0x03));
    link->tryToDisconect();
    t->_callbackdado(amonia(0, 0, 0x03)); // a late chunk on the lost link
    EXPECT_TRUE(t->readingStarted());
    EXPECT_EQ(t->dados().lastNH3, 0.0);
    EXPECT_EQ(t->restante(), TelaSensorAmonia::duracaoContagem);
    t->barraStatus()->botao()->click(); // never blocked: no countdown runs
    EXPECT_EQ(acoesMenu, 1);
    EXPECT_TRUE(link->timerAtivo());
}

TEST_F(TelaAmonia, HidingTheFirstSeriesKeepsTheSecondBlue)
{
    auto t = abrir(true);
    for (int i = 0; i < 3; ++i)
        t->_callbackdado(amonia(5, 7, 0x03));
    t->chaveNH3()->click();
    EXPECT_FALSE(t->showNH3());
    const auto linhas = t->painelGrafico()->grafico()->dados()._separacaodasListas();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[0].pontos.isEmpty());
    EXPECT_EQ(linhas[1].cor, cor::serie[1]);
    EXPECT_EQ(linhas[1].pontos.size(), 3);
    EXPECT_EQ(linhas[1].pontos.last().y(), 7.0); // not rescaled: both axes 100
    const auto &d = t->painelGrafico()->grafico()->dados();
    EXPECT_EQ(d.maximoEsquerdo(), 100);
    EXPECT_EQ(d.maximoDireito(), 100);
    EXPECT_FALSE(d.escalarSegundaSerie());
    EXPECT_EQ(d.tituloEsquerdo(), "NH3 (ppm)");
    EXPECT_EQ(d.tituloDireito(), "NO2 (ppm)");
}

// --- particulate ---------------------------------------------------------------

// Opened without a link the screen starts nothing (the screens' table); the
// connect button starts reception.
TEST_F(TelaPart, TheConnectButtonStartsReceptionAfterAnOpeningWithoutALink)
{
    auto t = abrir(false);
    ASSERT_FALSE(link->timerAtivo());
    t->barraStatus()->botao()->click();
    EXPECT_EQ(acoesMenu, 1);
    EXPECT_TRUE(link->timerAtivo());
}

struct CasoBotaoPart {
    const char *nome;
    bool conectado;
    bool iniciada;       // started before the press
    bool leitura;        // the reading phase reached before the press
    const char *dica;    // key of the bubble shown, or null
    int relatorios;
    bool iniciadaDepois;
    bool recebendoDepois; // the link's read timer runs after the press
};
void PrintTo(const CasoBotaoPart &c, std::ostream *os) { *os << c.nome; }

class BotaoPartTeste : public TelaSensor<TelaParticulado>, public ::testing::WithParamInterface<CasoBotaoPart> {};

TEST_P(BotaoPartTeste, EachPressInEachState)
{
    const auto &c = GetParam();
    auto t = abrir(c.conectado);
    t->_callbackdado(particulado(0, 30, 300, 0x02));
    if (c.leitura)
        t->_callbackdado(particulado(0, 55, 520, 0x08));
    if (c.iniciada)
        t->painelVeredito()->botao()->click();
    // The button is greyed only while it can only explain (started, before
    // the reading phase), and pressable all along: "Iniciar" never looks off.
    EXPECT_TRUE(t->painelVeredito()->botao()->isEnabled());
    EXPECT_TRUE(t->painelVeredito()->botao()->styleSheet().contains(
        c.iniciada && !c.leitura ? "rgba(158,158,158,100)" : "rgba(20,130,69,255)"));
    QSignalSpy abertos(t.get(), &TelaTesteBase::relatorioAberto);
    t->painelVeredito()->botao()->click();
    EXPECT_EQ(t->painelVeredito()->dicaVisivel(), c.dica != nullptr);
    if (c.dica)
        EXPECT_EQ(t->painelVeredito()->dica()->text(), tr_(c.dica));
    EXPECT_EQ(abertos.count(), c.relatorios);
    EXPECT_EQ(t->readingStarted(), c.iniciadaDepois);
    // Stopping takes effect at the link's next tick.
    EXPECT_EQ(link->timerAtivo() && !link->pararLeitura(), c.recebendoDepois);
    if (c.relatorios) {
        // The reading phase and its chart stay behind the form; reception
        // goes on (test_relatorio_da_leitura: what a saved report resets).
        EXPECT_EQ(t->phaseText(), tr_("emleitura"));
        EXPECT_TRUE(t->readingPhaseReached());
        EXPECT_GE(t->dados().pmSeries.size(), 2);
        EXPECT_EQ(t->avaliacao()->conclusion(), tr_("aprovado"));
        EXPECT_EQ(t->painelVeredito()->botao()->text(), tr_("gerarrelatorio"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Estados, BotaoPartTeste,
    ::testing::Values(CasoBotaoPart{"semLink", false, false, false, "conectese", 0, false, false},
                      CasoBotaoPart{"inicia", true, false, false, nullptr, 0, true, true},
                      CasoBotaoPart{"antesDaLeitura", true, true, false, "somentenafaseemleitura", 0, true, true},
                      CasoBotaoPart{"relatorio", true, true, true, nullptr, 1, true, true}),
    [](const auto &info) { return std::string(info.param.nome); });

// Started before its reading phase the sensor measures nothing: the band names
// the phase in the unjudged grey, whatever the values would say, and judges
// only from the reading phase on.
struct CasoAntesDaLeitura {
    const char *nome;
    quint8 fases;        // the phase byte of the messages before the reading phase
    const char *texto;   // the band: the phase's key ("Stand By" as it is)
};
void PrintTo(const CasoAntesDaLeitura &c, std::ostream *os) { *os << c.nome; }

class AntesDaLeituraTeste : public TelaSensor<TelaParticulado>,
                            public ::testing::WithParamInterface<CasoAntesDaLeitura> {};

TEST_P(AntesDaLeituraTeste, TheBandNamesThePhaseUntilTheReadingPhase)
{
    const auto &c = GetParam();
    auto t = abrir(true);
    auto *painel = t->painelVeredito();
    const QString fase = QString(c.texto) == "Stand By" ? QString("Stand By") : tr_(c.texto);
    t->_callbackdado(particulado(0, 30, 300, 0x01)); // stand-by first, as the sensor starts
    t->_callbackdado(particulado(0, 30, 300, c.fases));
    painel->botao()->click();
    ASSERT_TRUE(t->readingStarted());
    // Values that would pass (PM 0, no fault), then values that would fail.
    for (const QByteArray &m : {particulado(0, 30, 300, c.fases), particulado(125, 30, 300, c.fases | 0x20)}) {
        t->_callbackdado(m);
        EXPECT_EQ(painel->textoFaixa()->text(), fase);
        EXPECT_EQ(painel->faixa()->cor(), cor::naoJulgado);
        EXPECT_EQ(painel->botao()->text(), tr_("gerarrelatorio"));
    }
    // The reading phase: the verdict of the values, live.
    t->_callbackdado(particulado(0, 55, 520, 0x08));
    EXPECT_EQ(painel->textoFaixa()->text(), tr_("aprovado"));
    EXPECT_EQ(painel->faixa()->cor(), cor::aprovado);
    t->_callbackdado(particulado(125, 55, 520, 0x08));
    EXPECT_EQ(painel->textoFaixa()->text(), tr_("reprovado"));
    EXPECT_EQ(painel->faixa()->cor(), cor::reprovado);
}

INSTANTIATE_TEST_SUITE_P(Fases, AntesDaLeituraTeste,
                         ::testing::Values(CasoAntesDaLeitura{"standBy", 0x01, "Stand By"},
                                           CasoAntesDaLeitura{"preaquecimento1", 0x02, "preaquecimento"},
                                           CasoAntesDaLeitura{"preaquecimento2", 0x04, "preaquecimentodois"},
                                           CasoAntesDaLeitura{"regeneracao", 0x04 | 0x10, "regeneracao"}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST_F(TelaPart, AChunkOnALostLinkEndsTheStartedReading)
{
    auto t = abrir(true);
    t->_callbackdado(particulado(0, 30, 300, 0x02));
    t->painelVeredito()->botao()->click();
    ASSERT_TRUE(t->readingStarted());
    ASSERT_TRUE(t->contagem().rodando);
    link->tryToDisconect();
    t->_callbackdado(particulado(0, 30, 300, 0x02));
    EXPECT_FALSE(t->readingStarted());
    EXPECT_FALSE(t->contagem().rodando);
    EXPECT_EQ(t->painelVeredito()->textoFaixa()->text(), tr_("semleitura"));
}

// A reading started and judged, then the link lost: the reading is
// interrupted on the next turn, without waiting for a chunk. Once the link is
// back the sensor starts over from stand-by, and the button starts a new
// reading instead of reporting the old verdict.
TEST_F(TelaPart, ALostLinkInterruptsTheReadingAndTheReportWaitsForANewReadingPhase)
{
    auto t = abrir(true);
    auto *painel = t->painelVeredito();
    t->_callbackdado(particulado(0, 55, 520, 0x08));
    painel->botao()->click();
    ASSERT_EQ(painel->textoFaixa()->text(), tr_("aprovado"));
    ASSERT_TRUE(t->readingPhaseReached());
    DialogosMostrados alertas(QStringLiteral("CustomAlertDialog"));
    QSignalSpy abertos(t.get(), &TelaTesteBase::relatorioAberto);

    link->tryToDisconect();
    ASSERT_TRUE(esperarAte([&] { return !t->readingStarted(); }));
    EXPECT_EQ(alertas.textos, QStringList{tr_("leiturainterrompidadesconexao")});
    EXPECT_FALSE(t->readingPhaseReached());
    EXPECT_EQ(painel->textoFaixa()->text(), tr_("semleitura"));
    EXPECT_EQ(painel->faixa()->cor(), cor::naoJulgado);
    EXPECT_EQ(painel->botao()->text(), tr_("iniciar"));
    // Nothing timed: not the reading phase's complete bar.
    EXPECT_EQ(t->linhaContagem()->tempo()->text(), "01:30");
    EXPECT_EQ(t->linhaContagem()->barra()->alvo(), 0);

    ASSERT_TRUE(equipamento.conectar());
    QCoreApplication::processEvents();
    // A chunk without a phase (the opening command's answer) re-reads the
    // readings map: the phase from before the loss is not in it any more.
    t->_callbackdado(QByteArray());
    EXPECT_FALSE(t->readingPhaseReached());
    t->_callbackdado(particulado(0, 0xFF, 0xFFFF, 0x01)); // stand-by: PM 0, nothing measured
    painel->botao()->click();
    EXPECT_TRUE(t->readingStarted());
    EXPECT_EQ(painel->textoFaixa()->text(), "Stand By");
    painel->botao()->click();
    EXPECT_EQ(abertos.count(), 0);
    ASSERT_TRUE(painel->dicaVisivel());
    EXPECT_EQ(painel->dica()->text(), tr_("somentenafaseemleitura"));
    EXPECT_EQ(alertas.textos.size(), 1);
}

// The link lost and back while the report form is open over a judged
// reading: the form keeps its report to write, but the reading behind it is
// void (the sensor starts over): closed without a report, the screen is idle
// and the button makes no second report of a sensor back in stand-by.
TEST_F(TelaPart, AReadingBehindAnOpenFormIsVoidOnceTheLinkComesBack)
{
    auto t = abrir(true);
    auto *painel = t->painelVeredito();
    t->_callbackdado(particulado(0, 55, 520, 0x08));
    painel->botao()->click();
    QSignalSpy abertos(t.get(), &TelaTesteBase::relatorioAberto);
    painel->botao()->click();
    ASSERT_EQ(abertos.count(), 1);
    QPointer<FormRelatorio> form = t->formRelatorio();
    ASSERT_TRUE(form);

    link->tryToDisconect();
    ASSERT_TRUE(esperarAte([&] { return !link->isConected(); }));
    QCoreApplication::processEvents();
    ASSERT_TRUE(equipamento.conectar());
    ASSERT_TRUE(esperarAte([&] { return !t->readingPhaseReached(); }));
    t->_callbackdado(QByteArray()); // a chunk without a phase re-reads the readings map
    EXPECT_FALSE(t->readingPhaseReached());
    EXPECT_TRUE(form); // the form and its report stay

    form->botaoFechar()->click();
    ASSERT_TRUE(esperarAte([&] { return form.isNull(); }));
    EXPECT_FALSE(t->readingStarted());
    EXPECT_EQ(painel->textoFaixa()->text(), tr_("semleitura"));
    t->_callbackdado(particulado(0, 0xFF, 0xFFFF, 0x01)); // stand-by
    painel->botao()->click();
    EXPECT_TRUE(t->readingStarted());
    painel->botao()->click();
    EXPECT_EQ(abertos.count(), 1);
    ASSERT_TRUE(painel->dicaVisivel());
    EXPECT_EQ(painel->dica()->text(), tr_("somentenafaseemleitura"));
}

TEST_F(TelaPart, PanelsShowDashesStatusAndTheCountdown)
{
    auto t = abrir(true);
    auto *leitura = t->containerLeitura();
    auto *infos = t->containerInfos();
    // PWM and temperature not available, phase byte 0: dashes, stand-by kept.
    t->_callbackdado(particulado(0, 0xFF, 0xFFFF, 0x00));
    EXPECT_EQ(leitura->valor(0)->text(), "0.0");
    EXPECT_EQ(leitura->valor(1)->text(), "-");
    EXPECT_EQ(leitura->valor(2)->text(), "-");
    EXPECT_EQ(infos->linha(0)->text(), "Stand By");
    EXPECT_EQ(corDe(infos->linha(0)), QColor::fromRgba(0xFF1100FF));
    EXPECT_FALSE(t->contagem().rodando);

    t->_callbackdado(particulado(125, 35, 180, 0x02));
    EXPECT_EQ(leitura->valor(0)->text(), "1.25");
    EXPECT_EQ(leitura->valor(1)->text(), "35");
    EXPECT_EQ(leitura->valor(2)->text(), "180");
    EXPECT_EQ(infos->linha(0)->text(), tr_("preaquecimento"));
    EXPECT_EQ(infos->linha(1)->text(), tr_("naoregenerando"));
    EXPECT_EQ(corDe(infos->linha(1)), cor::ruim);
    EXPECT_EQ(infos->linha(2)->text(), tr_("semfalhas"));
    EXPECT_EQ(corDe(infos->linha(2)), cor::bom);
    EXPECT_EQ(t->linhaContagem()->tempo()->text(), "01:30");
    t->contagem().tickParaTestes();
    EXPECT_EQ(t->linhaContagem()->tempo()->text(), "01:29");
    EXPECT_EQ(t->linhaContagem()->barra()->alvo(), 1);

    t->_callbackdado(particulado(0, 100, 750, 0x10 | 0x20));
    EXPECT_EQ(infos->linha(0)->text(), tr_("regeneracao"));
    EXPECT_EQ(infos->linha(1)->text(), tr_("regenerando"));
    EXPECT_EQ(corDe(infos->linha(1)), cor::bom);
    EXPECT_EQ(infos->linha(2)->text(), tr_("comfalhas"));
    EXPECT_EQ(corDe(infos->linha(2)), cor::ruim);

    t->_callbackdado(particulado(0, 55, 520, 0x08));
    EXPECT_EQ(t->linhaContagem()->tempo()->text(), "00:00");
    EXPECT_EQ(t->linhaContagem()->barra()->alvo(), 90);

    // Phases not available: all three status lines show "-".
    t->_callbackdado(particulado(0, 55, 520, 0xFF));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(infos->linha(i)->text(), "-");
}

TEST_F(TelaPart, ChartRescalesTemperatureAndFitsItsPanel)
{
    IdiomaTeste idioma(QStringLiteral("ptbr"));
    auto t = abrir(true);
    t->_callbackdado(particulado(200, 55, 600, 0x08));
    t->_callbackdado(particulado(200, 55, 700, 0x08));
    const auto &d = t->painelGrafico()->grafico()->dados();
    EXPECT_TRUE(d.escalarSegundaSerie());
    EXPECT_EQ(d.maximoEsquerdo(), 10);
    EXPECT_EQ(d.maximoDireito(), 600);
    EXPECT_EQ(d.tituloEsquerdo(), "pm (uA)");
    EXPECT_EQ(d.tituloDireito(), "temp (°C)");
    const auto linhas = d._separacaodasListas();
    EXPECT_EQ(linhas[0].pontos.last().y(), 2.0);
    EXPECT_DOUBLE_EQ(linhas[1].pontos[0].y(), 10.0); // 600 degrees: the top
    EXPECT_DOUBLE_EQ(linhas[1].pontos[1].y(), 10.0); // 700: clipped there

    t->chavePM()->click();
    const auto semPM = t->painelGrafico()->grafico()->dados()._separacaodasListas();
    EXPECT_TRUE(semPM[0].pontos.isEmpty());
    EXPECT_EQ(semPM[1].cor, cor::serie[1]);

    // The 1050 x 1530 request yields to the panel.
    QCoreApplication::processEvents();
    const QRect grafico = t->painelGrafico()->grafico()->geometry();
    EXPECT_TRUE(t->painelGrafico()->rect().contains(grafico));
    EXPECT_LT(grafico.height(), 720);
}

// --- in every language --------------------------------------------------------

// A screen reader hears each reading whole (its row's label, value and unit)
// and the chart's axes are titled in the language in force.
struct CasoLeituraFalada {
    const char *lingua;
    const char *nh3, *no2, *pm, *temperatura;
    const char *eixoPm, *eixoTemp;
};
void PrintTo(const CasoLeituraFalada &c, std::ostream *os) { *os << c.lingua; }

class LeituraFalada : public TelaAberta, public ::testing::WithParamInterface<CasoLeituraFalada> {};

TEST_P(LeituraFalada, EachValueIsNamedWithItsLabelAndUnit)
{
    const CasoLeituraFalada &c = GetParam();
    IdiomaTeste idioma(QString::fromLatin1(c.lingua));
    {
        auto a = abrir<TelaSensorAmonia>(true);
        a->_callbackdado(amonia(12, 3, 0x03));
        EXPECT_EQ(a->containerLeitura()->valor(0)->accessibleName(), QString::fromUtf8(c.nh3));
        EXPECT_EQ(a->containerLeitura()->valor(1)->accessibleName(), QString::fromUtf8(c.no2));
    }
    auto p = abrir<TelaParticulado>(true);
    p->_callbackdado(particulado(200, 55, 600, 0x08));
    EXPECT_EQ(p->containerLeitura()->valor(0)->accessibleName(), QString::fromUtf8(c.pm));
    EXPECT_EQ(p->containerLeitura()->valor(2)->accessibleName(), QString::fromUtf8(c.temperatura));
    // The same reading again leaves the name as it is; a new one renames it.
    p->_callbackdado(particulado(200, 55, 600, 0x08));
    EXPECT_EQ(p->containerLeitura()->valor(0)->accessibleName(), QString::fromUtf8(c.pm));
    p->_callbackdado(particulado(250, 55, 600, 0x08));
    EXPECT_TRUE(p->containerLeitura()->valor(0)->accessibleName().contains(QStringLiteral(" 2.5 ")));
    const auto &d = p->painelGrafico()->grafico()->dados();
    EXPECT_EQ(d.tituloEsquerdo(), QString::fromUtf8(c.eixoPm));
    EXPECT_EQ(d.tituloDireito(), QString::fromUtf8(c.eixoTemp));
}

INSTANTIATE_TEST_SUITE_P(
    Linguas, LeituraFalada,
    ::testing::Values(CasoLeituraFalada{"ptbr", "NH3 lido: 12.0 ppm", "NO2 lido: 3.0 ppm", "PM lido: 2.0 µA",
                                        "Temperatura: 600 °C", "pm (uA)", "temp (°C)"},
                      CasoLeituraFalada{"en", "NH3 read: 12.0 ppm", "NO2 read: 3.0 ppm", "PM read: 2.0 µA",
                                        "Temperature: 600 °C", "PM (µA)", "Temp. (°C)"},
                      CasoLeituraFalada{"fr", "NH3 lu : 12.0 ppm", "NO2 lu : 3.0 ppm", "PM lu : 2.0 µA",
                                        "Température : 600 °C", "PM (µA)", "Temp. (°C)"}),
    [](const auto &info) { return std::string(info.param.lingua); });
