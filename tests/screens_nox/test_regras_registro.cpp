// The reports of the tests that judge nothing (the Jumpy module, the
// temperature sensors, the OBD reading) as plain classes: the readings table
// each makes of what its screen holds, a conclusion that records and never
// approves or rejects, in every language; and the units the judging tests'
// evaluations give their values read.
#include "screens_nox/regras/avaliacao_dados.h"
#include "screens_nox/regras/avaliacao_dados_amonia.h"
#include "screens_nox/regras/avaliacao_dados_emitec.h"
#include "screens_nox/regras/avaliacao_dados_jumpy.h"
#include "screens_nox/regras/avaliacao_dados_obd.h"
#include "screens_nox/regras/avaliacao_dados_particulado.h"
#include "screens_nox/regras/avaliacao_dados_temperatura.h"
#include "screens_nox/regras/avaliar_dados_efic_cat.h"
#include "screens_nox/regras/data_control_pressao.h"
#include "screens_nox/regras/valores_obd.h"

#include "comum/all_texts.h"
#include "link/valor_leitura.h"
#include "pagina_obd.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using O = OBDType;

// The value column by parameter, in table order ("parameter=value").
QStringList linhas(const TabelaRelatorio &t)
{
    QStringList r;
    // Each row's cells are joined with '=', so a two-cell row reads "parameter=value" and the
    // header row becomes its two titles joined the same way.
    for (const QStringList &l : t)
        r << l.join(QLatin1Char('='));
    return r;
}

// Turns a text key into the row label the reports use. It translates, trims, drops one trailing
// colon, then trims again, so a translation "X : " ends as "X".
QString semDoisPontos(const char *chave)
{
    QString t = tr_(QString::fromLatin1(chave)).trimmed();
    if (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

// Every test starts in ptbr and unloads the texts afterwards. The expected strings, built with
// tr_, then match what the reports built with the same texts.
class Registro : public ::testing::Test {
protected:
    void SetUp() override { AllTexts::setLanguage(QStringLiteral("ptbr")); }
    void TearDown() override { AllTexts::descarregar(); }
};

// --- Jumpy --------------------------------------------------------------------

struct CasoJumpy {
    const char *nome;
    // Raw fault word, fed to the controller as "falhasJumpy".
    quint16 falhas;
    int sonda, bomba, ecu; // -1: the check never told
    AvaliacaoDadosJumpy::Teste teste;
    QStringList falhasEsperadas; // keys, in bit order
    // Fault count the conclusion's summary is expected to show.
    int ativas;
};
// Lets gtest print a case by its name.
void PrintTo(const CasoJumpy &c, std::ostream *os) { *os << c.nome; }
class RegistroJumpy : public Registro, public ::testing::WithParamInterface<CasoJumpy> {};

} // namespace

// As the screen feeds it: the module's readings, the presence check's bits.
TEST_P(RegistroJumpy, ValuesFaultsAndPresenceAsTheScreenHoldsThem)
{
    const CasoJumpy &c = GetParam();
    DataControlpressao d;
    MapaValores l;
    // Fixed module readings whose rows are checked below. tempAquecJumpy 0 is expected as "ON",
    // 23.5 as "23.50 °C" and 12.0 as "12.0 L".
    l.insert("pressaoDigJumpy", 9);
    l.insert("pressaoRealJumpy", 8);
    l.insert("tempAquecJumpy", 0);
    l.insert("tempArlaJumpy", 23.5);
    l.insert("nivelArlaJumpy", 12.0);
    l.insert("falhasJumpy", int(c.falhas));
    d.aplicar(l);
    // Applying a readings map marks the controller as read.
    EXPECT_TRUE(d.lido);
    PresencaJumpy p;
    MapaValores bits;
    // Only the bits a case gives are inserted. A missing key must show as not verified, not as
    // absent.
    if (c.sonda >= 0)
        bits.insert("bitsonda", c.sonda);
    if (c.bomba >= 0)
        bits.insert("bitbomba", c.bomba);
    if (c.ecu >= 0)
        bits.insert("bitecu", c.ecu);
    p.aplicar(bits);

    // The report is built from the pressure data, the presence bits and the test in progress.
    const AvaliacaoDadosJumpy a = AvaliacaoDadosJumpy::de({d, p, c.teste});
    EXPECT_EQ(a.tipo(), TipoRelatorio::registroDeLeituras);
    // -1 means the check never answered and gives "naoverificado". Only 1 counts as present; any
    // other value gives "naopresente".
    const auto presenca = [](int bit) {
        return bit < 0 ? tr_("naoverificado") : tr_(bit == 1 ? "presente" : "naopresente");
    };
    // Only the pump test's label is translated; "Check" is literal and no test gives
    // "nenhumteste".
    const QString teste = c.teste == AvaliacaoDadosJumpy::Teste::bomba  ? tr_("bomba")
                          : c.teste == AvaliacaoDadosJumpy::Teste::check ? QStringLiteral("Check")
                                                                         : tr_("nenhumteste");
    // The header, the test in progress and the five readings always come first, in this order.
    QStringList esperado = {tr_("parametros") + "=" + tr_("valorlido"), tr_("testeemcurso") + "=" + teste,
                            semDoisPontos("pressaoarladigital") + "=9 bar", semDoisPontos("pressaoarlareal") + "=8 bar",
                            semDoisPontos("tempaquecedor") + "=ON", semDoisPontos("temparla") + "=23.50 °C",
                            semDoisPontos("nivearla") + "=12.0 L"};
    // With no fault the table still has one fault row, reading "semfalhas".
    if (c.falhasEsperadas.isEmpty())
        esperado << tr_("falhasjumpy") + "=" + tr_("semfalhas");
    // Each expected fault gets its own row, in bit order, with its translation trimmed.
    for (const QString &k : c.falhasEsperadas)
        esperado << tr_("falhasjumpy") + "=" + tr_(k).trimmed();
    // The presence rows come after the faults. The ECU label is literal, not a text key.
    esperado << tr_("sonda") + "=" + presenca(c.sonda) << tr_("bomba") + "=" + presenca(c.bomba)
             << "ECU=" + presenca(c.ecu);
    EXPECT_EQ(linhas(a.gerarTabela()), esperado);
    // The conclusion only records: the record prefix plus the summary filled with the count of
    // active faults.
    EXPECT_EQ(a.conclusion(), tr_("conclusaoregistro") + " " + tr_("resumojumpy").arg(c.ativas));
}

// 0x0009 with the pump bit at 0 yields two faults. 0x8024 sets three bits but expects two rows.
INSTANTIATE_TEST_SUITE_P(
    Casos, RegistroJumpy,
    ::testing::Values(
        CasoJumpy{"semfalhasnemcheck", 0x0000, -1, -1, -1, AvaliacaoDadosJumpy::Teste::nenhum, {}, 0},
        CasoJumpy{"bombafaltando", 0x0009, 1, 0, 1, AvaliacaoDadosJumpy::Teste::check, {"errotank", "erronivelarla"}, 2},
        // Bits 2 and 5 name one fault: one line, counted once.
        CasoJumpy{"bitsgemeos", 0x8024, 1, 1, 1, AvaliacaoDadosJumpy::Teste::bomba,
                  {"sensornivelarlabaixo", "sensordepressaocircuitoaberto"}, 2}),
    [](const auto &info) { return std::string(info.param.nome); });

// --- temperature --------------------------------------------------------------

TEST_F(Registro, TemperatureSensorsReadOffAndNeverHeard)
{
    LeiturasTemperatura l;
    EXPECT_FALSE(l.algumOuvido());
    // aplicar takes a value and a zero-based sensor index. Index 0 is labelled "Exau 1".
    l.aplicar(25.4, 0);
    l.aplicar(180.0, 1);
    // The absent marker on sensor 1 overrides its earlier 180.0, so the row reads "naopresente".
    l.aplicar(LeiturasTemperatura::ausente, 1); // gone since: not present, whatever it read before
    // Index 2 never receives anything, so "Exau 3" reads "semleitura".
    l.aplicar(123.45, 3);
    EXPECT_TRUE(l.algumOuvido());
    const AvaliacaoDadosTemperatura a = AvaliacaoDadosTemperatura::de(l);
    EXPECT_EQ(a.tipo(), TipoRelatorio::registroDeLeituras);
    EXPECT_EQ(linhas(a.gerarTabela()),
              (QStringList{tr_("parametros") + "=" + tr_("valorlido"), "Exau 1=25.4 °C", "Exau 2=" + tr_("naopresente"),
                           "Exau 3=" + tr_("semleitura"), "Exau 4=123.45 °C"}));
    // Sensors 0 and 3 hold readings. Sensor 1 is gone and sensor 2 was never heard, so neither
    // counts.
    EXPECT_EQ(a.presentes(), 2);
    // The summary gets the present count (2) and then the total number of sensors (4).
    EXPECT_EQ(a.conclusion(), tr_("conclusaoregistro") + " " + tr_("resumotemperatura").arg(2).arg(4));
}

// --- OBD ----------------------------------------------------------------------

// Received parameters in the list's order with their units; the ones the
// vehicle sent as not available after them; one that comes back valid
// leaves that group.
TEST_F(Registro, ObdVehicleParametersWithUnitsAndTheOnesNotReported)
{
    ValoresObd v;
    EXPECT_FALSE(v.recebeu());
    // The values given here for consarla and tempagua are reported as not available, in the order
    // received. bomba 170 shows as "ON".
    v.aplicar(paginaObd({{O::temparadm, 90}, {O::bomba, 170}, {O::consarla, 255}, {O::tempcatal, 500}}));
    v.aplicar(paginaObd({{O::tempar, 30.0}, {O::tempagua, 6553.5}, {O::pressturbo, 1.5}}));
    v.aplicar(paginaObd({{O::modotorque, QStringLiteral("Marcha lenta")}}));
    EXPECT_TRUE(v.recebeu());
    // Values received across separate pages accumulate in one object.
    EXPECT_EQ(v.naoInformados(), (QList<OBDType>{O::consarla, O::tempagua}));
    const AvaliacaoDadosObd a = AvaliacaoDadosObd::de({QStringLiteral("Volvo E5 - FH"), v});
    EXPECT_EQ(a.tipo(), TipoRelatorio::registroDeLeituras);
    const QString nao = tr_("naoinformadoveiculo");
    // The vehicle row follows the header. Received values come in the order they arrived with
    // their units, and the torque mode text comes under a literal label. The not-reported
    // parameters come last.
    EXPECT_EQ(linhas(a.gerarTabela()),
              (QStringList{tr_("parametros") + "=" + tr_("valorlido"), tr_("veiculorelatorio") + "=Volvo E5 - FH",
                           tr_("temparadm") + "=90 °C", tr_("bombaobd") + "=ON", tr_("tempcatal") + "=500 °C",
                           tr_("tempar") + "=30.0 °C", tr_("pressturbo") + "=1.5 bar",
                           "MODO DE TORQUE=Marcha lenta", tr_("consarla") + "=" + nao, tr_("tempagua") + "=" + nao}));
    // Six received rows (temparadm, bomba, tempcatal, tempar, pressturbo, modotorque) and two not
    // reported.
    EXPECT_EQ(a.conclusion(), tr_("conclusaoregistro") + " " + tr_("resumoobd").arg(6).arg(2));

    // A valid tempagua takes it out of the not-reported list. consarla stays because no page
    // resent it.
    v.aplicar(paginaObd({{O::tempar, 30.0}, {O::tempagua, 81.5}, {O::pressturbo, 1.5}}));
    EXPECT_EQ(v.naoInformados(), QList<OBDType>{O::consarla});
}

// --- never a verdict, in any language -------------------------------------------

namespace {
// There is no SetUp here. Each test sets its own language from the parameter.
class RegistroSemVeredito : public ::testing::TestWithParam<const char *> {
protected:
    void TearDown() override { AllTexts::descarregar(); }
};
} // namespace

TEST_P(RegistroSemVeredito, NoCellOrConclusionApprovesOrRejects)
{
    AllTexts::setLanguage(QString::fromLatin1(GetParam()));
    // The Jumpy controllers are never fed, so their report is built from default state.
    DataControlpressao d;
    PresencaJumpy p;
    LeiturasTemperatura l;
    l.aplicar(25.0, 0);
    ValoresObd v;
    v.aplicar(paginaObd({{O::tempar, 30.0}, {O::carga, 255}}));
    std::vector<std::unique_ptr<IReportTable>> relatorios;
    // Built without a test in progress.
    relatorios.push_back(std::make_unique<AvaliacaoDadosJumpy>(AvaliacaoDadosJumpy::de({d, p})));
    relatorios.push_back(std::make_unique<AvaliacaoDadosTemperatura>(l));
    relatorios.push_back(std::make_unique<AvaliacaoDadosObd>(AvaliacaoDadosObd::de({QStringLiteral("Jeep"), v})));
    // The words of a judging table. reprovadopor is trimmed so spacing in its translation cannot
    // stop a match.
    const QStringList proibidos = {tr_("aprovado"), tr_("reprovado"), tr_("aprovacao"), tr_("valoresperado"),
                                   tr_("reprovadopor").trimmed()};
    for (const auto &r : relatorios) {
        EXPECT_EQ(r->tipo(), TipoRelatorio::registroDeLeituras);
        const TabelaRelatorio t = r->gerarTabela();
        // The header has only the parameter and read-value columns, unlike the four-column judging
        // tables.
        EXPECT_EQ(t.first(), (QStringList{tr_("parametros"), tr_("valorlido")}));
        QStringList textos = {r->conclusion()};
        for (const QStringList &linha : t) {
            // Each row must have exactly two cells. A third cell would be an expected value or a
            // verdict.
            EXPECT_EQ(linha.size(), 2) << linha.join('|').toStdString();
            textos << linha;
        }
        EXPECT_TRUE(r->conclusion().startsWith(tr_("conclusaoregistro")));
        // Every cell and the conclusion are searched, ignoring case, for each forbidden word.
        for (const QString &texto : textos)
            for (const QString &p : proibidos)
                EXPECT_FALSE(texto.contains(p, Qt::CaseInsensitive)) << texto.toStdString() << " / " << p.toStdString();
    }
}

// The same three reports are checked in each of the five languages.
INSTANTIATE_TEST_SUITE_P(CincoIdiomas, RegistroSemVeredito, ::testing::Values("ptbr", "en", "es", "it", "fr"),
                         [](const auto &info) { return std::string(info.param); });

// --- the judging tests' units ---------------------------------------------------

namespace {
struct CasoUnidades {
    const char *nome;
    // A factory, so each run builds its own report.
    std::function<std::unique_ptr<IReportTable>()> criar;
    QHash<QString, QString> esperadas; // parameter (first cell) -> unit
};
void PrintTo(const CasoUnidades &c, std::ostream *os) { *os << c.nome; }
// Inherits the ptbr setup from Registro.
class UnidadesVeredito : public Registro, public ::testing::WithParamInterface<CasoUnidades> {};
} // namespace

// Every unit names a row the table really has, and every numeric value read
// has its unit.
TEST_P(UnidadesVeredito, EachNumericValueReadHasItsRowsUnit)
{
    const CasoUnidades &c = GetParam();
    const auto a = c.criar();
    QHash<QString, QString> esperadas;
    // Keys starting with '@' are text keys translated without the '@'; "@carga" becomes
    // tr_("carga"). Other keys are literal row labels.
    for (auto it = c.esperadas.begin(); it != c.esperadas.end(); ++it)
        esperadas.insert(it.key().startsWith('@') ? tr_(it.key().mid(1)) : it.key(), it.value());
    // The report's unit map must equal the expected one exactly: no extra rows and none missing.
    EXPECT_EQ(a->unidadesValorLido(), esperadas);
    const TabelaRelatorio t = a->gerarTabela();
    // Starts at 1 to skip the header row.
    for (qsizetype i = 1; i < t.size(); ++i) {
        bool numero = false;
        // Only cells that parse whole as numbers count. "ON", "OFF" or text with a unit attached
        // need no unit entry.
        t[i][1].toDouble(&numero);
        if (numero)
            EXPECT_TRUE(esperadas.contains(t[i][0])) << t[i][0].toStdString();
    }
    // Every unit must name a real row label. The header's "parametros" cell can never match an
    // expected key.
    for (auto it = esperadas.begin(); it != esperadas.end(); ++it)
        EXPECT_TRUE(std::any_of(t.begin(), t.end(), [&](const QStringList &l) { return l[0] == it.key(); }))
            << it.key().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Testes, UnidadesVeredito,
    ::testing::Values(
        CasoUnidades{"sonda",
                     [] { return std::make_unique<AvaliacaoDados>(120, 20.9, true, true, true, true, false); },
                     {{"NOx", "ppm"}, {"O2", "%"}}},
        CasoUnidades{"amonia", [] { return std::make_unique<AvaliacaoDadosAmonia>(14, 3, false, true); },
                     {{"NH3", "ppm"}, {"NO2", "ppm"}}},
        CasoUnidades{"particulado", [] { return std::make_unique<AvaliacaoDadosParticulado>(0.35, 300, false, true); },
                     {{"PM (uA) lido", "µA"}}},
        CasoUnidades{"eficiencia",
                     [] {
                         // The exhaust temperature rows use literal labels; the other rows go
                         // through text keys.
                         return std::make_unique<AvaliarDadosEficCat>(400, 100, 40, 80, 250, 240, 75, true, true, true,
                                                                      true);
                     },
                     {{"@noxantes", "ppm"}, {"@noxdepois", "ppm"}, {"@carga", "%"}, {"@temp.motor", "°C"},
                      {"Temp. Esc 1", "°C"}, {"Temp. Esc 2", "°C"}, {"@eficienciacat", "%"}}},
        CasoUnidades{"emitec", [] { return std::make_unique<AvaliacaoDadosEmitec>("Pronto", 130, true, true, true); },
                     {{"@valordosado", "ml"}}}),
    [](const auto &info) { return std::string(info.param.nome); });
