// The scenario table read back through the workstation's own decoders: the
// good part's readings satisfy each test's approval rule, the failing part's
// do not, and the missing-sensor part reports its sensors as absent.
#include "sessao_simulada.h"

#include "link/verificacao_msg.h"
#include "simulador/mensagens_equipamento.h"

#include <gtest/gtest.h>
#include <cmath>
#include <QSet>
#include <functional>

namespace {

using Observador = std::function<void(const MapaValores &)>;

// Connects, sends the command, lets the stream run and feeds every burst to a
// receiver as the link would hand it over; the observer sees the readings
// after each burst.
MapaValores rodar(const QString &cenario, const QList<int> &comando, qint64 ms, const Observador &ver = {})
{
    // The scenario is looked up by name and dereferenced at once, so every name passed to rodar
    // must exist in the table; a fresh session per call means each run starts from the equipment's
    // initial state at the session's fixed clock origin.
    SessaoSimulada s(*cenarioPorNome(cenario));
    // A new receiver per run keeps one run's readings out of the next; whatever leituras holds
    // after the last burst is the result.
    VerificacaoMSG receptor;
    // The bursts of the probe and of the 100 ms after it are kept and decoded ahead of the
    // command's stream, so the identification also reaches the receiver.
    auto rajadas = s.conectar();
    // The command is written at the clock reached after connecting; passar then advances `ms` in
    // 10 ms steps, so 8000 ms means 800 collection ticks.
    s.enviar(comando);
    rajadas.append(s.passar(ms));
    // Bursts go to the receiver one at a time in the order sent, and the observer runs after each
    // burst, not once at the end, so it sees passing states such as each OBD page or particulate
    // phase.
    for (const auto &r : rajadas) {
        receptor.separandoMsg(r.bytes);
        if (ver)
            ver(receptor.leituras);
    }
    return receptor.leituras;
}

// Shorthands that read a reading by its Latin-1 key and convert it with the value type's own
// accessor.
double real(const MapaValores &m, const char *chave)
{
    return m.value(QString::fromLatin1(chave)).real();
}
qint64 inteiro(const MapaValores &m, const char *chave)
{
    return m.value(QString::fromLatin1(chave)).inteiro();
}

// The approval rules of the tests, as the test screens apply them.
bool aprovaBancada(const MapaValores &m)
{
    // A NOx reading outside 0 to 6400 is taken as 0, which passes the limit of 40; a reading of
    // 7000, for example, counts as 0.
    qint64 nox = inteiro(m, "nox");
    if (nox < 0 || nox > 6400)
        nox = 0;
    const double o2 = real(m, "o2Depois");
    // 6553.5 is read as "no O2 sensor", and then the 19 to 21 window is not required.
    const bool semO2 = o2 == 6553.5;
    return nox < 40 && (semO2 || (o2 >= 19 && o2 <= 21)) && inteiro(m, "noxStatus") == 1 &&
           inteiro(m, "o2Status") == 1 && inteiro(m, "aquecedor") == 1 && inteiro(m, "tensao") == 1;
}

bool aprovaEficiencia(const MapaValores &m)
{
    // Efficiency is (antes − depois) / antes × 100; antes 400 and depois 100 give 75.
    const double antes = double(inteiro(m, "noxAntes")), depois = double(inteiro(m, "noxDepois"));
    double efic = (antes - depois) / antes * 100;
    // antes 0 gives an infinite or NaN result, and depois above antes gives a negative one; both
    // become 0 and fail the 50 floor.
    if (!std::isfinite(efic) || efic < 0)
        efic = 0;
    const qint64 carga = inteiro(m, "carga");
    // 65535 and 6553.5 count as "sensor absent", so an absent temperature never rejects.
    const auto presente = [](double t) { return t != 65535 && t != 6553.5; };
    const double motor = real(m, "tempMotor"), esc1 = real(m, "tempEsc1"), esc2 = real(m, "tempEsc2");
    // Load 255 or 65535 skips the load check; any other load must be at least 35, so 34 rejects.
    if (carga != 255 && carga != 65535 && carga <= 34)
        return false;
    // Each exhaust temperature that is present must reach 230, and a present engine temperature
    // must reach 70.
    if ((presente(esc1) && esc1 < 230) || (presente(esc2) && esc2 < 230))
        return false;
    if (presente(motor) && motor < 70)
        return false;
    // With every condition met, the efficiency must still lie between 50 and 100 inclusive.
    return efic >= 50 && efic <= 100;
}

bool aprovaAmonia(const MapaValores &m)
{
    // Exact comparisons: both gas readings must be exactly zero and both status readings exactly
    // 1.
    return real(m, "nh3Amonia") == 0.0 && real(m, "no2Amonia") == 0.0 && inteiro(m, "aquecedorAmonia") == 1 &&
           inteiro(m, "tensaoAmonia") == 1;
}

bool aprovaParticulado(const MapaValores &m)
{
    // The report is only possible once the sensor is reading.
    const auto fase = m.value(QStringLiteral("fase")).enumeracao<FaseParticulado>();
    // A phase that does not convert to a FaseParticulado compares unequal to emLeitura and fails.
    return fase == FaseParticulado::emLeitura && real(m, "ppmParticulado") == 0.0 &&
           inteiro(m, "falhasParticulado") == 0;
}

// The Emitec report expects dosage, injection and pressure ON and the unit ready.
bool emitecComoEsperado(const MapaValores &m)
{
    // All four flags must be exactly 1; any other value fails the report.
    return inteiro(m, "dosagemEmitec") == 1 && inteiro(m, "injetandoEmitec") == 1 &&
           inteiro(m, "pressaoEmitec") == 1 && inteiro(m, "prontoinjetarEmitec") == 1;
}

// The Jumpy screen lists faults and missing parts; a sound module lists none.
bool jumpySemFalhas(const MapaValores &m)
{
    // No faults and all three part bits at 1; the "semsensor" row expects this to fail.
    return inteiro(m, "falhasJumpy") == 0 && inteiro(m, "bitsonda") == 1 && inteiro(m, "bitbomba") == 1 &&
           inteiro(m, "bitecu") == 1;
}

// One table row per scenario: its expected verdict under each of the six rules.
struct Veredito {
    const char *cenario;
    bool bancada, eficiencia, amonia, particulado, emitec, jumpy;
};

// Lets gtest print the scenario's name for a row instead of the struct's raw bytes.
void PrintTo(const Veredito &v, std::ostream *os) { *os << v.cenario; }

class VereditoDoCenario : public ::testing::TestWithParam<Veredito> {};

TEST_P(VereditoDoCenario, DecodedReadingsMeetOrMissEachTestsRule)
{
    const Veredito v = GetParam();
    const QString c = QString::fromLatin1(v.cenario);
    // Each rule gets its own run with its own command and duration; 8 s here for the bench status
    // sequence to settle.
    EXPECT_EQ(aprovaBancada(rodar(c, {0x00, 0x00, 0x01}, 8000)), v.bancada);
    // Efficiency is judged for three vehicle requests, and each must give the row's one verdict.
    for (const QList<int> &veiculo : QList<QList<int>>{{0x00, 0x0E, 0x00}, {0x00, 0x0E, 0x14}, {0xD0, 0x01, 0xDA}})
        EXPECT_EQ(aprovaEficiencia(rodar(c, veiculo, 3000)), v.eficiencia);
    EXPECT_EQ(aprovaAmonia(rodar(c, {0x00, 0x05, 0x00}, 3000)), v.amonia);
    // 19.5 s is past 15 s, when the good part starts reading, and past 19 s, when the failing part
    // stops regenerating.
    EXPECT_EQ(aprovaParticulado(rodar(c, {0x00, 0x05, 0x02}, 19500)), v.particulado);
    EXPECT_EQ(emitecComoEsperado(rodar(c, {0x00, 0xB0, 0x01}, 8000)), v.emitec);
    EXPECT_EQ(jumpySemFalhas(rodar(c, {0x00, 0xB0, 0x02}, 3000)), v.jumpy);
}

// Test names come from the scenario names, so these must stay unique and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(Tabela, VereditoDoCenario,
                         ::testing::Values(Veredito{"bom", true, true, true, true, true, true},
                                           Veredito{"reprovado", false, false, false, false, false, false},
                                           // No O2 sensor, no load, no second exhaust temperature:
                                           // the tests judge without them; the Jumpy probe is missing.
                                           Veredito{"semsensor", true, true, true, true, true, false},
                                           Veredito{"queda", true, true, true, true, true, true},
                                           // An efficient catalyst outside the test's conditions:
                                           // the live verdict rejects it.
                                           Veredito{"condicoes", true, false, true, true, true, true}),
                         [](const auto &info) { return std::string(info.param.cenario); });

TEST(CenariosDecodificados, FailingPartRejectsForTheReasonsItsTestsName)
{
    const QString c = QStringLiteral("reprovado");
    const auto bancada = rodar(c, {0x00, 0x00, 0x01}, 8000);
    EXPECT_GE(inteiro(bancada, "nox"), 40);                 // "noxelevado"
    EXPECT_LT(real(bancada, "o2Depois"), 19.0);              // "o2baixo"
    EXPECT_EQ(inteiro(bancada, "aquecedor"), 0);             // "falhaaquecedor"
    VerificacaoMSG textos;
    // The bench status must be exactly the decoder's own text for the heater open-wire fault, so
    // it follows any change to that text table.
    EXPECT_EQ(bancada.value(QStringLiteral("statusnoxbancada")).texto(),
              textos.textosFalhasNox().value(NOXFAULTS::heater_open_wire));

    const auto efic = rodar(c, {0x00, 0x0E, 0x06}, 2000);
    // The raw efficiency, without aprovaEficiencia's clamping; below 50 while the load is at least
    // 35, so the rejection comes from efficiency and not from the conditions.
    const double e = 100.0 * double(inteiro(efic, "noxAntes") - inteiro(efic, "noxDepois")) / double(inteiro(efic, "noxAntes"));
    EXPECT_LT(e, 50.0); // "eficienciaabaixo", with every condition met
    EXPECT_GE(inteiro(efic, "carga"), 35);

    const auto part = rodar(c, {0x00, 0x05, 0x02}, 19500);
    EXPECT_GT(real(part, "ppmParticulado"), 0.0); // "ppmdiferente"
    EXPECT_EQ(inteiro(part, "falhasParticulado"), 1); // "sondapart"
}

TEST(CenariosDecodificados, MissingSensorsArriveAsNotAvailable)
{
    const QString c = QStringLiteral("semsensor");
    const auto bancada = rodar(c, {0x00, 0x00, 0x01}, 8000);
    // Absent O2 arrives as 6553.5, the value aprovaBancada treats as no sensor.
    EXPECT_EQ(real(bancada, "o2Depois"), 6553.5);
    VerificacaoMSG textos;
    EXPECT_EQ(bancada.value(QStringLiteral("statusnoxbancada")).texto(),
              textos.textosStatusSprinter().value(StatusSprinter::usedProbe));

    const auto efic = rodar(c, {0x00, 0x0E, 0x14}, 2000);
    // Load 255 is one of the two values aprovaEficiencia skips.
    EXPECT_EQ(inteiro(efic, "carga"), 255);
    EXPECT_EQ(real(efic, "tempEsc2"), 6553.5);
    EXPECT_NE(inteiro(efic, "injecao2efic"), 0xAA);
    EXPECT_NE(inteiro(efic, "injecao2efic"), 0xBB);

    const auto temps = rodar(c, {0x00, 0x05, 0x01}, 2000);
    // 655.35 appears for the fourth temperature while the first one carries a real reading.
    EXPECT_EQ(real(temps, "sensortemp4"), 655.35);
    EXPECT_NE(real(temps, "sensortemp1"), 655.35);

    // OBD: each page replaces "obd"; look at the exhaust page when it passes.
    MapaValores paginaEscape;
    // Only the last page survives in the result, so the observer copies the page holding tempexau1
    // whenever it passes, keeping the latest one.
    rodar(c, {0x00, 0x0B, 0x06}, 3000, [&](const MapaValores &m) {
        const auto obd = m.value(QStringLiteral("obd")).mapa();
        if (obd.contains(QStringLiteral("tempexau1")))
            paginaEscape = obd;
    });
    EXPECT_EQ(paginaEscape.value(QStringLiteral("tempexau2")).real(), 65535.0);
    EXPECT_NE(paginaEscape.value(QStringLiteral("tempexau1")).real(), 65535.0);
}

// The efficiency passes on its own while load, engine and exhaust 1 stay
// below the test's limits (exhaust 2 above), for every vehicle request.
TEST(CenariosDecodificados, EfficientCatalystOutsideTheConditions)
{
    // The same three vehicle requests the verdict table uses.
    for (const QList<int> &veiculo : QList<QList<int>>{{0x00, 0x0E, 0x00}, {0x00, 0x0E, 0x14}, {0xD0, 0x01, 0xDA}}) {
        rodar(QStringLiteral("condicoes"), veiculo, 3000, [](const MapaValores &m) {
            // Snapshots before the first efficiency message have no noxAntes and are skipped;
            // every later snapshot, not just the last, must meet all the checks.
            if (!m.contains(QStringLiteral("noxAntes")))
                return;
            const double antes = double(inteiro(m, "noxAntes")), depois = double(inteiro(m, "noxDepois"));
            const double efic = (antes - depois) / antes * 100;
            EXPECT_GE(efic, 50.0);
            EXPECT_LE(efic, 100.0);
            EXPECT_LT(inteiro(m, "carga"), 35);
            EXPECT_LT(real(m, "tempMotor"), 70.0);
            EXPECT_LT(real(m, "tempEsc1"), 230.0);
            EXPECT_GE(real(m, "tempEsc2"), 230.0);
            EXPECT_EQ(inteiro(m, "injecaoefic"), 0xAA);
        });
    }
}

TEST(CenariosDecodificados, EfficiencyNoxDependsOnTheVehicle)
{
    // Runs one second of the good scenario for a vehicle, checks noxAntes lies within 10 of the
    // model's base for that code and returns the reading.
    const auto antes = [](int codigo, QList<int> comando) {
        const auto m = rodar(QStringLiteral("bom"), comando, 1000);
        EXPECT_NEAR(double(inteiro(m, "noxAntes")), mensagens_equipamento::noxAntesBase(codigo), 10.0);
        return inteiro(m, "noxAntes");
    };
    // Code 6 is requested with 0x06 and code 20 with 0x14, which is 20; the third request uses the
    // model's universal code.
    const qint64 caminhao = antes(6, {0x00, 0x0E, 0x06});
    const qint64 leve = antes(20, {0x00, 0x0E, 0x14});
    antes(mensagens_equipamento::veiculoUniversal, {0xD0, 0x01, 0xDA});
    // The truck's NOx before the catalyst must exceed the light vehicle's.
    EXPECT_GT(caminhao, leve);
}

TEST(CenariosDecodificados, BenchSearchStatusesComeBeforeTheDetectedNetwork)
{
    VerificacaoMSG textos;
    QStringList sequencia;
    rodar(QStringLiteral("bom"), {0x00, 0x00, 0x01}, 7000, [&](const MapaValores &m) {
        const QString s = m.value(QStringLiteral("statusequip")).texto();
        // Only changes are kept, so a status stream A A B B C is recorded as A B C; empty texts
        // are skipped.
        if (!s.isEmpty() && (sequencia.isEmpty() || sequencia.back() != s))
            sequencia.append(s);
    });
    const auto &t = textos.textosRedeEquip();
    // Exactly these three statuses, in this order and with nothing between them.
    EXPECT_EQ(sequencia, (QStringList{t.value(statusRedeEquip::configrede), t.value(statusRedeEquip::searchsnd),
                                      t.value(statusRedeEquip::daf)}));
}

TEST(CenariosDecodificados, ParticulatePhasesFollowTheSensorsOrder)
{
    const auto fases = [](const char *cenario) {
        QList<FaseParticulado> seq;
        // 21 s runs past the failing part's regeneration, which ends at 19 s.
        rodar(QString::fromLatin1(cenario), {0x00, 0x05, 0x02}, 21000, [&](const MapaValores &m) {
            const auto f = m.value(QStringLiteral("fase")).enumeracao<FaseParticulado>();
            // An empty optional means the byte is no phase; such snapshots are skipped, so the
            // missing-sensor part's first second leaves no entry.
            if (f && (seq.isEmpty() || seq.back() != *f))
                seq.append(*f);
        });
        return seq;
    };
    using F = FaseParticulado;
    EXPECT_EQ(fases("bom"), (QList<F>{F::standby, F::pre1, F::pre2, F::emLeitura}));
    EXPECT_EQ(fases("reprovado"), (QList<F>{F::standby, F::pre1, F::pre2, F::regenerando, F::emLeitura}));
    // Its first second carries phase byte 0, which is none of the phases.
    EXPECT_EQ(fases("semsensor"), (QList<F>{F::standby, F::pre1, F::pre2, F::emLeitura}));
}

TEST(CenariosDecodificados, ObdSendsTheVehiclesPagesOrTheGenericOnes)
{
    const auto paginas = [](QList<int> comando) {
        // Keys are gathered over every snapshot of the run, since each page replaces "obd" and the
        // final map holds only the last one.
        QSet<QString> chaves;
        rodar(QStringLiteral("bom"), comando, 2000, [&](const MapaValores &m) {
            for (const QString &k : m.value(QStringLiteral("obd")).mapa().keys())
                chaves.insert(k);
        });
        return chaves;
    };
    const auto generico = paginas({0x0B, 0xEE, 0x01});
    EXPECT_TRUE(generico.contains(QStringLiteral("modotorque")));
    EXPECT_TRUE(generico.contains(QStringLiteral("tempoleo")));
    EXPECT_FALSE(generico.contains(QStringLiteral("tempexau1")));

    const auto caminhao = paginas({0x00, 0x0B, 0x09});
    EXPECT_TRUE(caminhao.contains(QStringLiteral("air_mass_flow_rate"))); // the last of the twelve pages
    EXPECT_FALSE(caminhao.contains(QStringLiteral("modotorque")));
}

} // namespace

// The particulate timeline: the good part reads from 15 s, the failing part
// regenerates from 15 s to 19 s first; the missing-sensor part says nothing
// of its PWM, temperature and phase for its first second.
TEST(CenariosDecodificados, ParticulateTimelineOfEachScenario)
{
    using mensagens_equipamento::faseParticulado;
    // Instante keeps references to these local copies, which live through the whole loop.
    const auto bom = *cenarioPorNome(QStringLiteral("bom"));
    const auto rep = *cenarioPorNome(QStringLiteral("reprovado"));
    const auto sem = *cenarioPorNome(QStringLiteral("semsensor"));
    struct Instante {
        const CenarioEquipamento &c;
        qint64 ms;
        quint8 fases;
    };
    // Each boundary is checked on both sides: 2999 and 3000, 14999 and 15000 for the good part,
    // 18999 and 19000 for the failing part, 999 and 1000 for the missing-sensor part.
    for (const Instante &i : {Instante{bom, 0, 0x01}, Instante{bom, 2999, 0x01}, Instante{bom, 3000, 0x02},
                              Instante{bom, 14999, 0x04}, Instante{bom, 15000, 0x08},
                              Instante{rep, 14999, 0x04}, Instante{rep, 15000, 0x10}, Instante{rep, 18999, 0x10},
                              Instante{rep, 19000, 0x28}, Instante{sem, 0, 0x00}, Instante{sem, 999, 0x00},
                              Instante{sem, 1000, 0x01}, Instante{sem, 15000, 0x08}})
        EXPECT_EQ(faseParticulado(i.c, i.ms), i.fases) << i.c.nome.toStdString() << " at " << i.ms;
}

TEST(CenariosDecodificados, MissingSensorParticulateStartsWithoutPwmTemperatureOrPhase)
{
    // Only snapshots that already carry a "fase" key are kept.
    QList<MapaValores> vistos;
    rodar(QStringLiteral("semsensor"), {0x00, 0x05, 0x02}, 3000, [&](const MapaValores &m) {
        if (m.contains(QStringLiteral("fase")))
            vistos.append(m);
    });
    // More than 20 snapshots over 3 s, so the first falls inside the first second and the last
    // well after it.
    ASSERT_GT(vistos.size(), 20);
    const MapaValores &primeiro = vistos.first();
    // In the first second the PWM and temperature are flagged void while ppm and phases are not,
    // and the phase is a plain 0 that is no FaseParticulado.
    EXPECT_TRUE(primeiro.value(QStringLiteral("anulapwmparticulado")).booleano());
    EXPECT_TRUE(primeiro.value(QStringLiteral("anulatempparticulado")).booleano());
    EXPECT_FALSE(primeiro.value(QStringLiteral("anulappmparticulado")).booleano());
    EXPECT_FALSE(primeiro.value(QStringLiteral("anulafasesparticulado")).booleano());
    EXPECT_TRUE(primeiro.value(QStringLiteral("fase")).eInteiro());
    EXPECT_EQ(primeiro.value(QStringLiteral("fase")).inteiro(), 0);
    // After the first second the void flags clear and the phase converts, as the timeline's change
    // at 1000 ms says.
    const MapaValores &ultimo = vistos.last();
    EXPECT_FALSE(ultimo.value(QStringLiteral("anulapwmparticulado")).booleano());
    EXPECT_FALSE(ultimo.value(QStringLiteral("anulatempparticulado")).booleano());
    EXPECT_EQ(ultimo.value(QStringLiteral("fase")).enumeracao<FaseParticulado>(), FaseParticulado::standby);
}
