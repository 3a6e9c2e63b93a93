// The NOx probe bench test's rules as plain classes: the data controller and
// the evaluation handed to the report.
#include "screens_nox/regras/avaliacao_dados.h"
#include "screens_nox/regras/data_control_nox.h"

#include "comum/all_texts.h"
#include "link/valor_leitura.h"

#include <gtest/gtest.h>

namespace {

// Each case is one bench reading and the fault keys it must produce. The keys must be listed in
// the order the conclusion names them, because `esperada` joins them in that order and the test
// compares the whole string.
struct CasoVeredito {
    const char *nome;
    int nox;
    double o2;
    bool noxStatus, o2Status, aquecedor, tensao;
    QStringList falhas; // keys, in the order the conclusion lists them
};

void PrintTo(const CasoVeredito &c, std::ostream *os) { *os << c.nome; }

// Puts all six keys in the map, so every field of the controller is set by one `aplicar`. The
// flags go in as 1 or 0, not as booleans.
DataControlNOx controlador(const CasoVeredito &c)
{
    // As the screen feeds it: the bench message's readings map.
    MapaValores l;
    l.insert(QStringLiteral("nox"), c.nox);
    l.insert(QStringLiteral("o2Depois"), c.o2);
    l.insert(QStringLiteral("noxStatus"), c.noxStatus ? 1 : 0);
    l.insert(QStringLiteral("o2Status"), c.o2Status ? 1 : 0);
    l.insert(QStringLiteral("aquecedor"), c.aquecedor ? 1 : 0);
    l.insert(QStringLiteral("tensao"), c.tensao ? 1 : 0);
    DataControlNOx d;
    d.aplicar(l);
    return d;
}

// Builds the expected conclusion text. An empty list gives the translated "aprovado". Otherwise it
// is "reprovadopor" followed by each translated key, joined by "; ". For example, {"noxelevado",
// "o2baixo"} gives tr_("reprovadopor") + tr_("noxelevado") + "; " + tr_("o2baixo").
QString esperada(const QStringList &falhas)
{
    if (falhas.isEmpty())
        return tr_("aprovado");
    QStringList textos;
    for (const auto &k : falhas)
        textos << tr_(k);
    return tr_("reprovadopor") + textos.join("; ");
}

} // namespace

class Veredito : public ::testing::TestWithParam<CasoVeredito> {};

TEST_P(Veredito, ScreenConclusionAndTableAgree)
{
    const auto &c = GetParam();
    DataControlNOx d = controlador(c);
    EXPECT_EQ(d.isSensorApproved(), c.falhas.isEmpty());

    const AvaliacaoDados a = AvaliacaoDados::de(d);
    EXPECT_EQ(a.conclusion(), esperada(c.falhas));

    const auto tabela = a.gerarTabela();
    // The table has a header row, then NOx, O2 and the four status rows, each with four columns.
    // Column 3 holds the verdict.
    ASSERT_EQ(tabela.size(), 7);
    for (const auto &linha : tabela)
        EXPECT_EQ(linha.size(), 4);
    // Every row's verdict agrees with the faults found.
    const auto v = [](bool ok) { return tr_(ok ? "aprovado" : "reprovado"); };
    EXPECT_EQ(tabela[1][3], v(!c.falhas.contains("noxelevado")));
    // With the no-sensor O2 value, row 2 holds dashes instead of a verdict (see TableRows), so
    // that row is checked only when a sensor value was read.
    if (c.o2 != DataControlNOx::o2SemSensor)
        EXPECT_EQ(tabela[2][3], v(!c.falhas.contains("o2baixo") && !c.falhas.contains("o2elevado")));
    EXPECT_EQ(tabela[3][3], v(c.noxStatus));
    EXPECT_EQ(tabela[4][3], v(c.o2Status));
    EXPECT_EQ(tabela[5][3], v(c.aquecedor));
    EXPECT_EQ(tabela[6][3], v(c.tensao));
}

// The cases sit on the limits. NOx 39 passes and 40 fails; O2 19.0 and 21.0 pass, while 18.9 and
// 21.1 fail. The no-sensor O2 value raises no O2 range fault, but a false O2 status still counts
// as a fault.
INSTANTIATE_TEST_SUITE_P(
    Casos, Veredito,
    ::testing::Values(
        CasoVeredito{"nox39", 39, 20.9, true, true, true, true, {}},
        CasoVeredito{"nox40", 40, 20.9, true, true, true, true, {"noxelevado"}},
        CasoVeredito{"o2_19_0", 0, 19.0, true, true, true, true, {}},
        CasoVeredito{"o2_21_0", 0, 21.0, true, true, true, true, {}},
        CasoVeredito{"o2_18_9", 0, 18.9, true, true, true, true, {"o2baixo"}},
        CasoVeredito{"o2_21_1", 0, 21.1, true, true, true, true, {"o2elevado"}},
        CasoVeredito{"semSensorO2", 0, 6553.5, true, true, true, true, {}},
        CasoVeredito{"semSensorO2_statusO2Conta", 0, 6553.5, true, false, true, true, {"falhao2"}},
        CasoVeredito{"statusNox", 0, 20.9, false, true, true, true, {"falhanox"}},
        CasoVeredito{"statusO2", 0, 20.9, true, false, true, true, {"falhao2"}},
        CasoVeredito{"aquecedor", 0, 20.9, true, true, false, true, {"falhaaquecedor"}},
        CasoVeredito{"tensao", 0, 20.9, true, true, true, false, {"falhatensao"}},
        CasoVeredito{"todasBaixo", 500, 10.0, false, false, false, false,
                     {"noxelevado", "o2baixo", "falhanox", "falhao2", "falhaaquecedor", "falhatensao"}},
        CasoVeredito{"todasAlto", 6400, 25.0, false, false, false, false,
                     {"noxelevado", "o2elevado", "falhanox", "falhao2", "falhaaquecedor", "falhatensao"}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(AvaliacaoDados, TableRows)
{
    // Here the O2 status flag is false, so its row reads OFF and is the only row marked
    // "reprovado".
    const AvaliacaoDados a(12, 20.9, true, false, true, true, false);
    const TabelaRelatorio esperado{
        {tr_("parametros"), tr_("valorlido"), tr_("valoresperado"), tr_("aprovacao")},
        {"NOx", "12", tr_("menorque40"), tr_("aprovado")},
        {"O2", "20.9", tr_("entre17e21"), tr_("aprovado")},
        {tr_("statusnox"), "ON", "ON", tr_("aprovado")},
        {tr_("statuso2"), "OFF", "ON", tr_("reprovado")},
        {tr_("statusaquecedor"), "ON", "ON", tr_("aprovado")},
        {tr_("statustensao"), "ON", "ON", tr_("aprovado")},
    };
    EXPECT_EQ(a.gerarTabela(), esperado);

    // The no-sensor O2 value replaces the whole O2 row with its own caption and three dashes.
    const AvaliacaoDados semO2(12, 6553.5, true, true, true, true, true);
    EXPECT_EQ(semO2.gerarTabela()[2], (QStringList{tr_("semsensoro2"), "-", "-", "-"}));
    // O2 arrives in tenths and always shows one decimal.
    EXPECT_EQ(AvaliacaoDados(0, 21.0, true, true, true, true, false).gerarTabela()[2][1], "21.0");
}

// Readings 0 to 101 are added, 102 in all. The oldest one (0) is dropped, so each series keeps 1
// to 101. After clearing, each series holds a single 0.0 rather than being empty.
TEST(DataControlNOx, SeriesKeepTheNewest101)
{
    DataControlNOx d;
    for (int i = 0; i < 102; ++i) {
        d.addNOxReading(i);
        d.addO2Reading(i / 10.0);
    }
    ASSERT_EQ(d.noxSeries.size(), 101);
    EXPECT_EQ(d.noxSeries.first(), 1.0);
    EXPECT_EQ(d.noxSeries.last(), 101.0);
    EXPECT_EQ(d.o2Series.size(), 101);
    EXPECT_EQ(d.lastNOx, 101.0);

    d.aquecedorOk = true;
    d.limparNOx();
    d.limparO2();
    EXPECT_EQ(d.noxSeries, QList<double>{0.0});
    EXPECT_EQ(d.o2Series, QList<double>{0.0});
    EXPECT_EQ(d.lastNOx, 101.0); // last values and bits untouched
    EXPECT_TRUE(d.aquecedorOk);
}

// `getNOxValue` gives 0 for anything outside 0..6400, yet `addNOxReading` stores the raw value in
// the series. So -1 is charted as -1 but shown as 0; 6400 is kept.
TEST(DataControlNOx, OutOfRangeNOxShowsZero)
{
    DataControlNOx d;
    d.addNOxReading(-1);
    EXPECT_EQ(d.noxSeries.last(), -1.0); // stored and charted as read
    EXPECT_EQ(d.getNOxValue(), 0);
    d.addNOxReading(6401);
    EXPECT_EQ(d.getNOxValue(), 0);
    d.addNOxReading(6400);
    EXPECT_EQ(d.getNOxValue(), 6400);
}

// `chartData` returns the NOx list and then the O2 list. A false flag gives an empty list in that
// slot, while the stored series stays as it was.
TEST(DataControlNOx, ChartDataHidesWithoutRemoving)
{
    DataControlNOx d;
    d.addNOxReading(7);
    d.addO2Reading(20.9);
    EXPECT_EQ(d.chartData(true, true), (QList<QList<double>>{{7}, {20.9}}));
    EXPECT_EQ(d.chartData(true, false), (QList<QList<double>>{{7}, {}}));
    EXPECT_EQ(d.chartData(false, true), (QList<QList<double>>{{}, {20.9}}));
}

// All status bits start false, so a controller that has received nothing is not approved. The
// no-sensor flag starts true.
TEST(DataControlNOx, NothingReceivedIsNotApproved)
{
    DataControlNOx d; // status bits start false
    EXPECT_FALSE(d.isSensorApproved());
    EXPECT_TRUE(d.semSensorO2);
}

// The readings map as the bench message's decoder fills it, applied once.
struct CasoAplicar {
    const char *nome;
    qint64 nox;
    double o2;
    double noxMostrado;  // stored in the series and shown
    bool semSensorO2;
};
void PrintTo(const CasoAplicar &c, std::ostream *os) { *os << c.nome; }

class Aplicar : public ::testing::TestWithParam<CasoAplicar> {};

// Unlike `addNOxReading`, applying the map stores the shown value. An out-of-range NOx (-1 or
// 6401) goes into both the series and `lastNOx` as 0.0.
TEST_P(Aplicar, MapsTheBenchReadings)
{
    const CasoAplicar &c = GetParam();
    MapaValores l;
    l.insert(QStringLiteral("nox"), c.nox);
    l.insert(QStringLiteral("o2Depois"), c.o2);
    DataControlNOx d;
    d.aplicar(l);
    EXPECT_EQ(d.noxSeries.last(), c.noxMostrado);
    EXPECT_EQ(d.lastNOx, c.noxMostrado);
    EXPECT_EQ(d.o2Series.last(), c.o2);
    EXPECT_EQ(d.semSensorO2, c.semSensorO2);
}

INSTANTIATE_TEST_SUITE_P(DataControlNOx, Aplicar,
                         ::testing::Values(CasoAplicar{"noxInvalidoDoDecodificador", -1, 20.9, 0.0, false},
                                           CasoAplicar{"noxAcimaDaFaixa", 6401, 20.9, 0.0, false},
                                           CasoAplicar{"noxNoTopoDaFaixa", 6400, 20.9, 6400.0, false},
                                           CasoAplicar{"noxZero", 0, 21.0, 0.0, false},
                                           CasoAplicar{"semSensorO2", 35, 6553.5, 35.0, true}),
                         [](const auto &info) { return std::string(info.param.nome); });

// Keys missing from the map leave their fields as they were. The second, empty map appends
// nothing, so the NOx series still holds the single 12.0, and `noxStatusOk` keeps its false start.
TEST(DataControlNOx, AbsentKeysChangeNothing)
{
    DataControlNOx d;
    MapaValores l;
    l.insert(QStringLiteral("nox"), 12);
    l.insert(QStringLiteral("aquecedor"), 1);
    l.insert(QStringLiteral("tensao"), 0);
    d.aplicar(l);
    d.aplicar(MapaValores{});
    EXPECT_EQ(d.noxSeries, (QList<double>{12.0}));
    EXPECT_EQ(d.o2Series, QList<double>{}); // no O2 yet: nothing appended
    EXPECT_TRUE(d.semSensorO2);             // untouched initial state
    EXPECT_TRUE(d.aquecedorOk);
    EXPECT_FALSE(d.tensaoOk);
    EXPECT_FALSE(d.noxStatusOk);
}
