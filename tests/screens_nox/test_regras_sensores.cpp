// The ammonia, particulate and temperature sensor tests' rules as plain
// classes: data controllers, evaluations, the particulate phase machine and
// the temperature sensors' on/off reading, fed as the screens feed them.
#include "screens_nox/regras/avaliacao_dados_amonia.h"
#include "screens_nox/regras/avaliacao_dados_particulado.h"
#include "screens_nox/regras/data_control_nh3.h"
#include "screens_nox/regras/data_control_particulado.h"
#include "screens_nox/regras/fases_particulado.h"
#include "screens_nox/regras/leituras_temperatura.h"

#include "quadros.h"

#include "comum/all_texts.h"
#include "comum/texto_decimal.h"
#include "link/enums_equipamento.h"
#include "link/valor_leitura.h"
#include "link/verificacao_msg.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Builds the conclusion text the evaluations are expected to give. No keys gives the approval
// text. Otherwise the result is the rejection prefix followed by the translated reasons joined
// with "; ", e.g. {"nh3elevado", "falhatensao"} gives tr_("reprovadopor") + tr_("nh3elevado") + ";
// " + tr_("falhatensao").
QString motivos(const QStringList &chaves)
{
    if (chaves.isEmpty())
        return tr_("aprovado");
    QStringList textos;
    for (const auto &k : chaves)
        textos << tr_(k);
    return tr_("reprovadopor") + textos.join("; ");
}

QString veredito(bool ok)
{
    return tr_(ok ? "aprovado" : "reprovado");
}

// --- ammonia ---------------------------------------------------------------

struct CasoAmonia {
    const char *nome;
    double nh3, no2;
    // Status bits: only 1 is shown as "ON" and approved.
    int aquecedor, tensao;
    QStringList falhas; // keys, in the conclusion's order
};
void PrintTo(const CasoAmonia &c, std::ostream *os) { *os << c.nome; }

// There is no language setup. Expectations and code both go through tr_, so they compare in
// whatever language is loaded.
class VereditoAmonia : public ::testing::TestWithParam<CasoAmonia> {};

TEST_P(VereditoAmonia, ScreenConclusionAndTableAgree)
{
    const CasoAmonia &c = GetParam();
    // As the screen feeds it: the ammonia message's readings map.
    MapaValores l;
    l.insert("nh3Amonia", c.nh3);
    l.insert("no2Amonia", c.no2);
    l.insert("aquecedorAmonia", c.aquecedor);
    l.insert("tensaoAmonia", c.tensao);
    DataControlNH3 d;
    d.aplicar(l);
    // The controller approves exactly when a case lists no failures.
    EXPECT_EQ(d.isSensorApproved(), c.falhas.isEmpty());

    const AvaliacaoDadosAmonia a = AvaliacaoDadosAmonia::de(d);
    EXPECT_EQ(a.conclusion(), motivos(c.falhas));
    const TabelaRelatorio t = a.gerarTabela();
    // A header plus four rows: NH3, NO2, heater, voltage.
    ASSERT_EQ(t.size(), 5);
    EXPECT_EQ(t[0], (QStringList{tr_("parametros"), tr_("valorlido"), tr_("valoresperado"), tr_("aprovacao")}));
    // Only an exact 0.0 approves. 1 ppm and 0.5 ppm both reject, against an expected value written
    // "0.0".
    EXPECT_EQ(t[1], (QStringList{"NH3", ombrelux::textoDecimal(c.nh3), "0.0", veredito(c.nh3 == 0.0)}));
    EXPECT_EQ(t[2], (QStringList{"NO2", ombrelux::textoDecimal(c.no2), "0.0", veredito(c.no2 == 0.0)}));
    EXPECT_EQ(t[3], (QStringList{tr_("statusaquecedor"), c.aquecedor == 1 ? "ON" : "OFF", "ON",
                                 veredito(c.aquecedor == 1)}));
    EXPECT_EQ(t[4],
              (QStringList{tr_("statustensao"), c.tensao == 1 ? "ON" : "OFF", "ON", veredito(c.tensao == 1)}));
}

// With all four faults the reasons follow the table's row order.
INSTANTIATE_TEST_SUITE_P(
    Tabela, VereditoAmonia,
    ::testing::Values(CasoAmonia{"zeros_e_bits", 0, 0, 1, 1, {}},
                      CasoAmonia{"nh3_1ppm", 1, 0, 1, 1, {"nh3elevado"}},
                      CasoAmonia{"no2_fracao", 0, 0.5, 1, 1, {"no2elevado"}},
                      CasoAmonia{"sem_aquecedor", 0, 0, 0, 1, {"falhaaquecedor"}},
                      CasoAmonia{"quatro_falhas", 14, 3, 0, 0,
                                 {"nh3elevado", "no2elevado", "falhaaquecedor", "falhatensao"}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(AmoniaRegras, ReadColumnShowsDecimalText)
{
    // Whole values gain one decimal (0 gives "0.0", 12 gives "12.0"); 2.5 stays "2.5".
    for (const auto &[valor, texto] : std::vector<std::pair<double, QString>>{{0, "0.0"}, {12, "12.0"}, {2.5, "2.5"}}) {
        const auto t = AvaliacaoDadosAmonia(valor, valor, true, true).gerarTabela();
        EXPECT_EQ(t[1][1], texto);
        EXPECT_EQ(t[2][1], texto);
    }
}

TEST(AmoniaRegras, BeforeAnyMessageAStartedReadingRejects)
{
    // Absent keys keep the initial state: bits 0.
    DataControlNH3 d;
    // An empty map changes nothing: the bits stay at 0, so the sensor rejects, and no reading
    // reaches the series.
    d.aplicar(MapaValores{});
    EXPECT_FALSE(d.isSensorApproved());
    EXPECT_TRUE(d.nh3Series.isEmpty());
}

TEST(AmoniaRegras, SeriesKeepTheLast101AndHidingKeepsPositions)
{
    DataControlNH3 d;
    // Values 0..101 go in. The series drops the oldest on overflow, so 0 is gone and NH3 starts at
    // 1. NO2 ends at -101.
    for (int i = 0; i < 102; ++i) {
        d.addNH3Reading(i);
        d.addNO2Reading(-i);
    }
    ASSERT_EQ(d.nh3Series.size(), 101);
    EXPECT_EQ(d.nh3Series.first(), 1.0);
    EXPECT_EQ(d.no2Series.last(), -101.0);

    // The flags choose which series to show. A hidden series comes back empty but keeps its index,
    // so index 1 is always NO2.
    const auto semNO2 = d.chartData(true, false);
    ASSERT_EQ(semNO2.size(), 2);
    EXPECT_EQ(semNO2[0], d.nh3Series);
    EXPECT_TRUE(semNO2[1].isEmpty());
    const auto semNH3 = d.chartData(false, true);
    EXPECT_TRUE(semNH3[0].isEmpty());
    EXPECT_EQ(semNH3[1], d.no2Series);

    d.heaterStatus = d.voltageStatus = 1;
    // limpar leaves each series with a single 0.0 point.
    d.limpar();
    EXPECT_EQ(d.nh3Series, QList<double>{0.0});
    EXPECT_EQ(d.no2Series, QList<double>{0.0});
    EXPECT_EQ(d.lastNH3, 101.0); // the last values and bits stay
    EXPECT_EQ(d.heaterStatus, 1);
}

// --- particulate: evaluation and readings ----------------------------------

struct CasoParticulado {
    const char *nome;
    double pm;
    // The fault flag, set straight on the controller.
    bool falhas;
    QStringList motivos;
};
void PrintTo(const CasoParticulado &c, std::ostream *os) { *os << c.nome; }

class VereditoParticulado : public ::testing::TestWithParam<CasoParticulado> {};

TEST_P(VereditoParticulado, ScreenConclusionAndTableAgree)
{
    const CasoParticulado &c = GetParam();
    DataControlparticulado d;
    d.addpartReading(c.pm);
    d.faults = c.falhas;
    EXPECT_EQ(d.isSensorApproved(), c.motivos.isEmpty());
    const AvaliacaoDadosParticulado a = AvaliacaoDadosParticulado::de(d);
    EXPECT_EQ(a.conclusion(), motivos(c.motivos));
    const auto t = a.gerarTabela();
    // A header, the PM row and the faults row.
    ASSERT_EQ(t.size(), 3);
    // The approval column: PM approves only at exactly 0.0, so 0.01 already rejects.
    EXPECT_EQ(t[1][3], veredito(c.pm == 0.0));
    EXPECT_EQ(t[2], (QStringList{tr_("falhas"), tr_(c.falhas ? "comfalhas" : "semfalhas"), tr_("semfalhas"),
                                 veredito(!c.falhas)}));
}

// With both failures the PM reason comes before the probe fault.
INSTANTIATE_TEST_SUITE_P(Tabela, VereditoParticulado,
                         ::testing::Values(CasoParticulado{"pm_zero", 0.0, false, {}},
                                           CasoParticulado{"pm_001", 0.01, false, {"ppmdiferente"}},
                                           CasoParticulado{"falha", 0.0, true, {"sondapart"}},
                                           CasoParticulado{"ambos", 0.35, true, {"ppmdiferente", "sondapart"}}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(ParticuladoRegras, PmRowForZero)
{
    const auto t = AvaliacaoDadosParticulado(0.0, 520, false, false).gerarTabela();
    // The PM label is "PM (uA) " plus the translated "lido". A zero reading shows "0.0" against an
    // expected "0".
    EXPECT_EQ(t[1], (QStringList{"PM (uA) " + tr_("lido"), "0.0", "0", tr_("aprovado")}));
    EXPECT_EQ(AvaliacaoDadosParticulado(1.25, 0, false, false).gerarTabela()[1][1], "1.25");
}

// A particulate message as the equipment sends it, decoded by the workstation.
QByteArray particulado(quint16 pm, quint8 pwm, quint16 temp, quint8 fases)
{
    // Six bytes: PM and temperature as big-endian 16-bit words, PWM and phases as single bytes.
    // quadroRecebido then frames them under message code 0x0003.
    QByteArray p;
    p.append(char(pm >> 8)).append(char(pm & 0xFF)).append(char(pwm));
    p.append(char(temp >> 8)).append(char(temp & 0xFF)).append(char(fases));
    return quadroRecebido(0x0003, p);
}

struct CasoMarcas {
    const char *nome;
    QByteArray mensagem;
    QString pm, pwm, temp; // the panel's texts
    // The values the controller keeps. PM is the raw word divided by 100 (125 gives 1.25, 0xFFFF
    // gives 655.35); temperature is kept raw.
    double pmGuardado, tempGuardada;
    bool fasesInvalidas;
};
void PrintTo(const CasoMarcas &c, std::ostream *os) { *os << c.nome; }

class MarcasParticulado : public ::testing::TestWithParam<CasoMarcas> {};

// Marked values show "-" on the panel but are stored and charted like any
// other, so an invalid PM (655.35) never approves on a stale 0.0.
TEST_P(MarcasParticulado, PanelShowsDashStoredValueFollowsTheMessage)
{
    const CasoMarcas &c = GetParam();
    VerificacaoMSG r;
    DataControlparticulado d;
    // A zero-PM reading in the reading phase approves first, so any rejection afterwards comes
    // from the case's message.
    r.separandoMsg(particulado(0, 40, 300, 0x08)); // a sound reading first
    d.aplicar(r.leituras);
    ASSERT_TRUE(d.isSensorApproved());
    r.separandoMsg(c.mensagem);
    d.aplicar(r.leituras);
    EXPECT_EQ(d.textoPM(), c.pm);
    EXPECT_EQ(d.textoPWM(), c.pwm);
    EXPECT_EQ(d.textoTemp(), c.temp);
    EXPECT_EQ(d.lastPM, c.pmGuardado);
    EXPECT_EQ(d.pmSeries.last(), c.pmGuardado);
    // An all-ones temperature shows "-" yet is charted as 65535.
    EXPECT_EQ(d.tempSeries.last(), c.tempGuardada);
    EXPECT_EQ(d.phasesInvalid, c.fasesInvalidas);
    // All ones in the phase byte carry the fault bit too.
    EXPECT_EQ(d.isSensorApproved(), c.pmGuardado == 0.0 && !c.fasesInvalidas);
}

// Each case puts all ones in one field, except "validos". 0xFF in PWM or 0xFFFF in temperature
// shows "-"; 0xFF in the phase byte marks the phases invalid.
INSTANTIATE_TEST_SUITE_P(
    Tabela, MarcasParticulado,
    ::testing::Values(CasoMarcas{"validos", particulado(125, 55, 521, 0x08), "1.25", "55", "521", 1.25, 521, false},
                      CasoMarcas{"pm", particulado(0xFFFF, 55, 521, 0x08), "-", "55", "521", 655.35, 521, false},
                      CasoMarcas{"pwm_temp", particulado(0, 0xFF, 0xFFFF, 0x01), "0.0", "-", "-", 0.0, 65535, false},
                      CasoMarcas{"fases", particulado(0, 10, 25, 0xFF), "0.0", "10", "25", 0.0, 25, true}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(ParticuladoRegras, NothingKnownBeforeTheFirstMessage)
{
    DataControlparticulado d;
    // Before any message the panel shows dashes and the phases count as invalid.
    EXPECT_EQ(d.textoPM(), "-");
    EXPECT_EQ(d.textoPWM(), "-");
    EXPECT_EQ(d.textoTemp(), "-");
    EXPECT_TRUE(d.phasesInvalid);
}

// --- particulate: the phase machine ------------------------------------------

// One message of the sequence: the countdown first runs `ticks` seconds, then
// the message with this phase byte arrives; then what the screen shows.
struct Passo {
    int ticks;
    quint8 fases;     // byte 5 of the message: bit 0 stand-by ... 4 regeneration, 5 fault
    const char *fase; // key of the phase text, or "Stand By"
    bool rodando;
    // Remaining and elapsed seconds of the countdown. In every step of the table they add up to
    // 90.
    int restante, decorrido;
    bool redesenho;   // the phase change asked for a redraw
};

struct Sequencia {
    const char *nome;
    QList<Passo> passos;
    // Whether the reading phase was reached at some point in the sequence.
    bool leituraAlcancada;
};
void PrintTo(const Sequencia &s, std::ostream *os) { *os << s.nome; }

QString textoFase(const char *f)
{
    const QString s = QString::fromLatin1(f);
    // "Stand By" is a literal, not a text key, so only the other phase names are translated.
    return s == FasesParticulado::textoStandBy() ? s : tr_(s);
}

class SequenciaFases : public ::testing::TestWithParam<Sequencia> {};

TEST_P(SequenciaFases, PhaseTextAndCountdownFollowTheMessages)
{
    VerificacaoMSG r;
    DataControlparticulado d;
    int progressos = 0;
    // The callback counts progress notifications; the test needs at least one.
    FasesParticulado f([&] { ++progressos; });
    ASSERT_EQ(f.phaseText, "Stand By");
    int n = 0;
    for (const Passo &p : GetParam().passos) {
        SCOPED_TRACE(::testing::Message() << "message " << n++);
        // The countdown is advanced by hand before each message. Five ticks from 90 leave 85
        // remaining and 5 elapsed.
        for (int i = 0; i < p.ticks; ++i)
            f.contagem().tickParaTestes();
        // Only the phase byte changes between messages; PM 0, PWM 50 and temperature 300 stay
        // fixed.
        r.separandoMsg(particulado(0, 50, 300, p.fases));
        d.aplicar(r.leituras);
        // fase gets the decoded phase and the controller's regeneration flag. It returns whether
        // the phase change needs a redraw.
        const bool pediu = f.fase(r.leituras.value("fase"), d.regenerating);
        EXPECT_EQ(f.phaseText, textoFase(p.fase));
        EXPECT_EQ(f.contagem().rodando, p.rodando);
        EXPECT_EQ(f.remainingSeconds, p.restante);
        EXPECT_EQ(f.elapsedSeconds, p.decorrido);
        EXPECT_EQ(pediu, p.redesenho);
    }
    EXPECT_EQ(f.readingPhaseReached, GetParam().leituraAlcancada);
    EXPECT_GT(progressos, 0);
}

// One bit per phase, matching the phase byte layout described in Passo.
constexpr quint8 standby = 0x01, pre1 = 0x02, pre2 = 0x04, leitura = 0x08, regen = 0x10, falha = 0x20;

INSTANTIATE_TEST_SUITE_P(
    Tabela, SequenciaFases,
    ::testing::Values(
        // Stand-by is already shown at start: nothing to start. Each pre-heating
        // times itself from 90; reading stops the countdown and shows it done.
        Sequencia{"standby_pre1_pre2_leitura",
                  {{0, standby, "Stand By", false, 90, 0, false},
                   {0, pre1, "preaquecimento", true, 90, 0, true},
                   {5, pre1, "preaquecimento", true, 85, 5, false},
                   {3, pre2, "preaquecimentodois", true, 90, 0, true},
                   {7, leitura, "emleitura", false, 0, 90, true},
                   {0, leitura, "emleitura", false, 0, 90, false}},
                  true},
        // The regeneration bit wins over the phase the message names.
        Sequencia{"regeneracao_sobre_pre2",
                  {{0, pre2, "preaquecimentodois", true, 90, 0, true},
                   {4, pre2 | regen, "regeneracao", true, 90, 0, true},
                   {2, pre2 | regen, "regeneracao", true, 88, 2, false},
                   {2, leitura, "emleitura", false, 0, 90, true}},
                  true},
        // The fault text and 0 say nothing about the phase; an all-ones byte
        // (the phases not available) carries the regeneration bit, which wins.
        Sequencia{"falha_zero_ff",
                  {{0, pre1, "preaquecimento", true, 90, 0, true},
                   {2, falha, "preaquecimento", true, 88, 2, false},
                   {1, 0x00, "preaquecimento", true, 87, 3, false},
                   {1, 0xFF, "regeneracao", true, 90, 0, true}},
                  false},
        // Back to stand-by after reading: the countdown starts, and a running
        // one is never restarted by stand-by.
        Sequencia{"leitura_para_standby",
                  {{0, leitura, "emleitura", false, 0, 90, true},
                   {0, standby, "Stand By", true, 90, 0, false},
                   {4, standby, "Stand By", true, 86, 4, false},
                   {0, pre1, "preaquecimento", true, 90, 0, true},
                   {0, standby, "Stand By", true, 90, 0, false}},
                  true}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(FasesParticulado, ResetAndCountdownText)
{
    FasesParticulado f;
    MapaValores l;
    l.insert("fase", FaseParticulado::emLeitura);
    // Entering the reading phase leaves no remaining time, so the countdown text is "00:00".
    f.fase(l.value("fase"), false);
    EXPECT_EQ(f.textoContagem(), "00:00");
    // resetar returns to Stand By and forgets that reading was reached.
    f.resetar();
    EXPECT_EQ(f.phaseText, "Stand By");
    EXPECT_FALSE(f.readingPhaseReached);
    f.remainingSeconds = 90;
    // The countdown text is minutes and seconds: 90 gives "01:30", 5 gives "00:05".
    EXPECT_EQ(f.textoContagem(), "01:30");
    f.remainingSeconds = 5;
    EXPECT_EQ(f.textoContagem(), "00:05");
}

// --- temperatures ------------------------------------------------------------

TEST(LeiturasTemperatura, NotPresentValueTurnsOffAndKeepsTheTemperature)
{
    // The absent marker is the all-ones word 65535 scaled by 1/100, i.e. 655.35.
    EXPECT_EQ(LeiturasTemperatura::ausente, 65535 / 100.0);
    LeiturasTemperatura t;
    // Until its first reading a sensor has no temperature, not a 0.0.
    for (int i = 0; i < 4; ++i) {
        // A fresh sensor counts as on but not yet read, and its temperature is NaN.
        EXPECT_TRUE(t.sensor(i).on);
        EXPECT_FALSE(t.sensor(i).lido());
        EXPECT_TRUE(std::isnan(t.sensor(i).temperatura));
    }
    VerificacaoMSG r;
    // Sends each value as a big-endian word in hundredths under message code 0x0008. Every
    // sensor's key must then be present, so aplicarSensor returns true for all four.
    const auto enviar = [&](QList<quint16> centesimos) {
        QByteArray p;
        for (quint16 c : centesimos)
            p.append(char(c >> 8)).append(char(c & 0xFF));
        r.separandoMsg(quadroRecebido(0x0008, p));
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(t.aplicarSensor(i, r.leituras));
    };
    // 2500 hundredths give 25.0 and 12345 give 123.45. 65534 stays an ordinary 655.34.
    enviar({2500, 12345, 65534, 31250});
    EXPECT_TRUE(t.sensor(0).lido());
    EXPECT_EQ(t.sensor(0).temperatura, 25.0);
    EXPECT_EQ(t.sensor(1).temperatura, 123.45);
    EXPECT_TRUE(t.sensor(2).on); // 655.34 is an ordinary reading
    EXPECT_EQ(t.sensor(2).temperatura, 655.34);
    // 0xFFFF turns sensors 1 and 3 off while they keep their last temperatures (123.45, 312.5).
    enviar({2500, 0xFFFF, 65534, 0xFFFF});
    EXPECT_FALSE(t.sensor(1).on);
    EXPECT_EQ(t.sensor(1).temperatura, 123.45);
    EXPECT_FALSE(t.sensor(3).on);
    EXPECT_EQ(t.sensor(3).temperatura, 312.5);
    // A valid value turns sensor 1 back on and replaces its temperature.
    enviar({2500, 9000, 65534, 31250});
    EXPECT_TRUE(t.sensor(1).on);
    EXPECT_EQ(t.sensor(1).temperatura, 90.0);

    // A map without the sensor's key changes nothing and returns false.
    EXPECT_FALSE(t.aplicarSensor(0, MapaValores{})); // absent key: nothing
}

} // namespace
