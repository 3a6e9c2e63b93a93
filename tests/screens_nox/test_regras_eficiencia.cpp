// The catalytic efficiency test's rules as plain classes: the readings as the
// screen takes them, the live verdict and condition text, and the evaluation
// handed to the report.
#include "screens_nox/regras/avaliar_dados_efic_cat.h"
#include "screens_nox/regras/data_control_nox_eficiencia.h"
#include "screens_nox/regras/leituras_eficiencia.h"
#include "screens_nox/regras/pedido_veiculo.h"

#include "comum/all_texts.h"
#include "link/valor_leitura.h"

#include <gtest/gtest.h>

namespace {

// Tests the catalytic efficiency rules without a screen. A readings map goes through
// `LeiturasEficiencia::aplicar` into a `DataControlNOxEficienciaC`, which gives the live verdict
// and the condition key and text. `AvaliarDadosEficCat::de` then turns that model into the
// report's conclusion and table. Further tests cover injector states, chart series, efficiency
// updates, diagram inputs and the vehicle request bytes. A temperature given this value counts as
// having no reading: its table row disappears and it is named under the table.
constexpr double semTemp = 6553.5;

// One parameterized case. `linhas` lists the first cell of every table row the case expects, in
// order, so a condition without a reading is simply left out of it.
struct CasoEficiencia {
    const char *nome;
    int antes, depois, carga;
    double motor, esc1, esc2;
    const char *eficiencia;  // the table's two-decimal text
    const char *status;      // key of the condition text
    bool faixaAprova;        // the live band
    QStringList conclusao;   // verdict keys, then the remark keys
    QStringList linhas;      // first cells after the header (keys or fixed texts)
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const CasoEficiencia &c, std::ostream *os) { *os << c.nome; }

// As the screen feeds them: the efficiency message's readings map.
struct Alimentado {
    DataControlNOxEficienciaC dados;
    LeiturasEficiencia leituras;
};

// Builds the map with all eight keys the screen sends; the test requires `aplicar` to report 8,
// one per key. Both injector values are fixed, so the cases differ only in NOx, load and
// temperatures.
Alimentado alimentar(const CasoEficiencia &c)
{
    MapaValores l;
    l.insert(QStringLiteral("noxAntes"), c.antes);
    l.insert(QStringLiteral("noxDepois"), c.depois);
    l.insert(QStringLiteral("carga"), c.carga);
    l.insert(QStringLiteral("tempMotor"), c.motor);
    l.insert(QStringLiteral("tempEsc1"), c.esc1);
    l.insert(QStringLiteral("tempEsc2"), c.esc2);
    l.insert(QStringLiteral("injecaoefic"), 0xAA);
    l.insert(QStringLiteral("injecao2efic"), 0xBB);
    Alimentado a;
    EXPECT_EQ(a.leituras.aplicar(l, a.dados), 8);
    return a;
}

// The exhaust rows carry fixed texts beginning "Temp. Esc" rather than translation keys; every
// other cell is a key and is compared through `tr_`.
QString textoOuChave(const QString &s)
{
    return s.startsWith(QLatin1String("Temp. Esc")) ? s : tr_(s);
}

class RegrasEficiencia : public ::testing::TestWithParam<CasoEficiencia> {
protected:
    // Expected texts come from `tr_`, so the Portuguese table must be loaded for both sides to
    // match.
    void SetUp() override { AllTexts::setLanguage(QStringLiteral("ptbr")); }
    void TearDown() override { AllTexts::descarregar(); }
};

} // namespace

TEST_P(RegrasEficiencia, VerdictConditionTextConclusionAndTable)
{
    const auto &c = GetParam();
    const Alimentado a = alimentar(c);
    EXPECT_EQ(a.dados.isSensorApproved(), c.faixaAprova);
    EXPECT_EQ(a.leituras.chaveStatus(a.dados), QString::fromLatin1(c.status));

    // Only a prefix is checked, because the text may continue after the key's text, as the list of
    // unread conditions in the status test below shows.
    EXPECT_TRUE(a.leituras.textoStatus(a.dados).startsWith(tr_(c.status)));

    const AvaliarDadosEficCat av = AvaliarDadosEficCat::de(a.dados);
    // Every condition row the table leaves out is named under it.
    QStringList faltando;
    // The note under the table is `naomedido` followed by the comma-joined names of every
    // condition row the case leaves out, or empty when none is missing. For "nadaPresente" all
    // four are named.
    for (const QString &linha : {"carga", "temp.motor", "Temp. Esc 1", "Temp. Esc 2"})
        if (!c.linhas.contains(linha))
            faltando << textoOuChave(linha);
    EXPECT_EQ(av.notaSobTabela(), faltando.isEmpty() ? QString() : tr_("naomedido") + faltando.join(", "));
    // The conclusion is the first key's text, and after `reprovadopor` the second key is the
    // reason, appended directly. Any remaining keys are remarks: for "carga34" this gives
    // tr(aprovado) + ". \r\n" + tr(foradosparametros) + ": " + tr(cargabaixa), approved but
    // remarked.
    QString esperada = tr_(c.conclusao[0]);
    if (c.conclusao[0] == QLatin1String("reprovadopor"))
        esperada += tr_(c.conclusao[1]);
    const QStringList remarks = c.conclusao.mid(c.conclusao[0] == QLatin1String("reprovadopor") ? 2 : 1);
    if (!remarks.isEmpty()) {
        QStringList textos;
        for (const auto &k : remarks)
            textos << tr_(k);
        esperada += ". \r\n" + tr_("foradosparametros") + ": " + textos.join(" ; ");
    }
    EXPECT_EQ(av.conclusion(), esperada);

    const TabelaRelatorio t = av.gerarTabela();
    // One header row plus one row per expected first cell.
    ASSERT_EQ(t.size(), c.linhas.size() + 1);
    EXPECT_EQ(t[0], (QStringList{tr_("parametros"), tr_("valorlido"), tr_("valoresperado"), tr_("aprovacao")}));
    for (int i = 0; i < c.linhas.size(); ++i) {
        ASSERT_EQ(t[i + 1].size(), 4);
        EXPECT_EQ(t[i + 1][0], textoOuChave(c.linhas[i]));
    }
    // The two NOx rows show the raw integers, with N/A for the expected value and the approval.
    EXPECT_EQ(t[1], (QStringList{tr_("noxantes"), QString::number(c.antes), "N/A", "N/A"}));
    EXPECT_EQ(t[2], (QStringList{tr_("noxdepois"), QString::number(c.depois), "N/A", "N/A"}));
    // The efficiency row is always last. Its text is (antes − depois) / antes × 100 with two
    // decimals, so 400 and 100 give 75.00 and 400 and 50 give 87.50. Its approval follows only the
    // conclusion's first key.
    const QStringList &efic = t.last();
    EXPECT_EQ(efic[1], QString::fromLatin1(c.eficiencia));
    EXPECT_EQ(efic[2], tr_("maiorque50"));
    EXPECT_EQ(efic[3], tr_(c.conclusao[0] == QLatin1String("aprovado") ? "aprovado" : "reprovado"));
    // A condition row ends out of range exactly when the conclusion remarks it.
    const QHash<QString, QString> remarkDaLinha{{"carga", "cargabaixa"},
                                               {"temp.motor", "temperaturaagua"},
                                               {"Temp. Esc 1", "temperaturaescap"},
                                               {"Temp. Esc 2", "temperaturaescap2"}};
    // Indices 2 up to size−2 are the condition rows between the NOx rows and the efficiency row;
    // `t` is offset by one for the header.
    for (int i = 2; i < c.linhas.size() - 1; ++i)
        EXPECT_EQ(t[i + 1][3], tr_(remarks.contains(remarkDaLinha.value(c.linhas[i])) ? "foradosparametros" : "aprovado"))
            << c.linhas[i].toStdString();
}

// The full row order when every condition has a reading.
const QStringList todas{"noxantes", "noxdepois", "carga", "temp.motor", "Temp. Esc 1", "Temp. Esc 2", "eficienciacat"};

INSTANTIATE_TEST_SUITE_P(
    Casos, RegrasEficiencia,
    ::testing::Values(
        CasoEficiencia{"bom", 400, 100, 50, 85.0, 260.0, 260.0, "75.00", "statustodos", true, {"aprovado"}, todas},
        CasoEficiencia{"eficienciaBaixa", 400, 300, 50, 85.0, 260.0, 260.0, "25.00", "statuseficienciaabaixo",
                       false, {"reprovadopor", "eficienciaabaixo"}, todas},
        CasoEficiencia{"carga34", 400, 100, 34, 85.0, 260.0, 260.0, "75.00", "statuscarga", false,
                       {"aprovado", "cargabaixa"}, todas},
        CasoEficiencia{"carga35", 400, 100, 35, 85.0, 260.0, 260.0, "75.00", "statustodos", true, {"aprovado"}, todas},
        CasoEficiencia{"escape1Baixo", 400, 100, 50, 85.0, 229.9, semTemp, "75.00", "statustemp1", false,
                       {"aprovado", "temperaturaescap"},
                       {"noxantes", "noxdepois", "carga", "temp.motor", "Temp. Esc 1", "eficienciacat"}},
        CasoEficiencia{"escape2Baixo", 400, 100, 50, 85.0, 260.0, 229.9, "75.00", "statustemp2", false,
                       {"aprovado", "temperaturaescap2"}, todas},
        CasoEficiencia{"motor69_9", 400, 100, 50, 69.9, 260.0, 260.0, "75.00", "statustempmotor", false,
                       {"aprovado", "temperaturaagua"}, todas},
        CasoEficiencia{"variasForaComEficienciaBaixa", 400, 300, 20, 60.0, 200.0, 200.0, "25.00", "statuscarga",
                       false, {"reprovadopor", "eficienciaabaixo", "cargabaixa", "temperaturaagua",
                               "temperaturaescap", "temperaturaescap2"}, todas},
        CasoEficiencia{"antesZero", 0, 0, 50, 85.0, 260.0, 260.0, "0.00", "statuseficienciaabaixo", false,
                       {"reprovadopor", "eficienciaabaixo"}, todas},
        CasoEficiencia{"depoisAcimaDeAntes", 400, 500, 50, 85.0, 260.0, 260.0, "0.00", "statuseficienciaabaixo",
                       false, {"reprovadopor", "eficienciaabaixo"}, todas},
        // All ones is "not available": no concentration, never an approval.
        CasoEficiencia{"antesIndisponivel", 65535, 100, 50, 85.0, 260.0, 260.0, "0.00", "statuseficienciaabaixo",
                       false, {"reprovadopor", "eficienciaabaixo"}, todas},
        CasoEficiencia{"depoisIndisponivel", 400, 65535, 50, 85.0, 260.0, 260.0, "0.00", "statuseficienciaabaixo",
                       false, {"reprovadopor", "eficienciaabaixo"}, todas},
        CasoEficiencia{"oitentaESeteEMeio", 400, 50, 50, 85.0, 260.0, 260.0, "87.50", "statustodos", true,
                       {"aprovado"}, todas},
        CasoEficiencia{"nadaPresente", 400, 100, 255, semTemp, semTemp, semTemp, "75.00", "statussemleitura", true,
                       {"aprovado"}, {"noxantes", "noxdepois", "eficienciacat"}},
        CasoEficiencia{"carga65535", 400, 100, 65535, 85.0, 260.0, 260.0, "75.00", "statussemleitura", true,
                       {"aprovado"}, {"noxantes", "noxdepois", "temp.motor", "Temp. Esc 1", "Temp. Esc 2",
                                      "eficienciacat"}},
        CasoEficiencia{"temperatura65535", 400, 100, 50, 65535.0, 260.0, 260.0, "75.00", "statussemleitura", true,
                       {"aprovado"}, {"noxantes", "noxdepois", "carga", "Temp. Esc 1", "Temp. Esc 2",
                                      "eficienciacat"}}),
    [](const auto &info) { return std::string(info.param.nome); });

// The condition text never says the conditions are met while one has no
// reading, and names each condition without one.
TEST(RegrasEficienciaStatus, AConditionWithoutAReadingIsNamedNotMet)
{
    AllTexts::setLanguage(QStringLiteral("ptbr"));
    // Status, conclusion and rows are left empty because only `alimentar` uses this case: load 255
    // and exhaust 2 with no temperature are the two unread conditions.
    CasoEficiencia c{"semCargaNemEscape2", 400, 100, 255, 85.0, 260.0, semTemp, "75.00", "", true, {}, {}};
    Alimentado a = alimentar(c);
    EXPECT_EQ(a.leituras.chaveStatus(a.dados), "statussemleitura");
    EXPECT_NE(a.leituras.textoStatus(a.dados), tr_("statustodos"));
    // The names are the Portuguese condition names, in the order load before exhaust.
    EXPECT_EQ(a.leituras.textoStatus(a.dados), "Não verificado (sem leitura): Carga, Temp. escape 2");
    EXPECT_EQ(a.leituras.condicoesSemLeitura(), (QStringList{"Carga", "Temp. escape 2"}));
    // Before anything was read every condition is unknown.
    EXPECT_EQ(LeiturasEficiencia{}.condicoesSemLeitura().size(), 4);
    // The readings arrive: the conditions are met.
    c.carga = 50;
    c.esc2 = 260.0;
    a = alimentar(c);
    EXPECT_EQ(a.leituras.textoStatus(a.dados), tr_("statustodos"));
    AllTexts::descarregar();
}

struct CasoInconsistente {
    double eficiencia;
    const char *motivo;
};

class EficienciaForaDeZeroACem : public ::testing::TestWithParam<CasoInconsistente> {};

TEST_P(EficienciaForaDeZeroACem, ConclusionCallsItInconsistent)
{
    const auto &c = GetParam();
    // The efficiency is passed in directly here, not computed from the NOx values. Above 100 or
    // below 0 is inconsistent, so 100.01 fails as inconsistent while 49.99 fails as merely low.
    const AvaliarDadosEficCat a(400, 100, 50, 85.0, 260.0, 260.0, c.eficiencia, true, true, true, true);
    EXPECT_EQ(a.conclusion(), tr_("reprovadopor") + tr_(c.motivo));
    EXPECT_EQ(a.gerarTabela().last()[3], tr_("reprovado"));
}

INSTANTIATE_TEST_SUITE_P(Casos, EficienciaForaDeZeroACem,
                         ::testing::Values(CasoInconsistente{120.0, "eficienciainconsistente"},
                                           CasoInconsistente{-1.0, "eficienciainconsistente"},
                                           CasoInconsistente{100.01, "eficienciainconsistente"},
                                           CasoInconsistente{49.99, "eficienciaabaixo"}));

// Each value is applied to both injectors. 170 means present and on, 187 present and off, and 0 or
// 5 absent; an absent reading leaves the on state as it was, so 0 after 170 stays on and 5 after
// 187 stays off.
TEST(RegrasEficienciaInjetor, PresenceAndOnStateByValue)
{
    struct Caso {
        int valor;
        bool presente, ligado;
    };
    LeiturasEficiencia l;
    DataControlNOxEficienciaC d;
    // In sequence: an absent injector keeps the last on state.
    for (const Caso &c : {Caso{170, true, true}, Caso{0, false, true}, Caso{187, true, false}, Caso{5, false, false},
                          Caso{170, true, true}}) {
        MapaValores m;
        m.insert(QStringLiteral("injecaoefic"), c.valor);
        m.insert(QStringLiteral("injecao2efic"), c.valor);
        l.aplicar(m, d);
        EXPECT_EQ(l.injetor1Presente, c.presente) << c.valor;
        EXPECT_EQ(l.injetor1Ligado, c.ligado) << c.valor;
        EXPECT_EQ(l.injetor2Presente, c.presente) << c.valor;
        EXPECT_EQ(l.injetor2Ligado, c.ligado) << c.valor;
    }
}

TEST(RegrasEficienciaDados, SeriesChartOrderAndClearing)
{
    DataControlNOxEficienciaC d;
    // After 130 readings each series keeps 101 samples, the newest last: 400 + 129 = 529.
    for (int i = 0; i < 130; ++i) {
        d.addNOxAntesReading(400 + i);
        d.addNOxDepoisReading(100 + i);
        d.addCargaReading(i % 100);
    }
    EXPECT_EQ(d.noxAntesSeries.size(), 101);
    EXPECT_EQ(d.noxAntesSeries.last(), 529.0);
    // The slots are always depois, carga, antes in that order. A false flag empties its slot
    // without removing it, so the indices never shift; with only the second flag set, just the
    // third slot (antes) keeps its data.
    const auto tres = d.chartData(true, true, true);
    ASSERT_EQ(tres.size(), 3);
    EXPECT_EQ(tres[0], d.noxDepoisSeries);
    EXPECT_EQ(tres[1], d.cargaSeries);
    EXPECT_EQ(tres[2], d.noxAntesSeries);
    const auto ocultas = d.chartData(false, true, false);
    ASSERT_EQ(ocultas.size(), 3);
    EXPECT_TRUE(ocultas[0].isEmpty());
    EXPECT_TRUE(ocultas[1].isEmpty());
    EXPECT_EQ(ocultas[2], d.noxAntesSeries);

    // Clearing leaves each series as a single zero and zeroes the NOx and load values, but the
    // engine temperature set here survives `zerarValores`.
    d.tempMotor = 85.0;
    d.clearNOxDepoisGraphData();
    d.clearNoxAntesChartData();
    d.clearCargaChartData();
    d.zerarValores();
    EXPECT_EQ(d.noxAntesSeries, QList<double>{0.0});
    EXPECT_EQ(d.noxDepoisSeries, QList<double>{0.0});
    EXPECT_EQ(d.cargaSeries, QList<double>{0.0});
    EXPECT_EQ(d.noxAntes, 0);
    EXPECT_EQ(d.noxDepois, 0);
    EXPECT_EQ(d.carga, 0);
    EXPECT_EQ(d.tempMotor, 85.0);
    // The efficiency follows the NOx values shown.
    EXPECT_EQ(d.getEficCatValue(), 0.0);
}

// The efficiency is that of the NOx values just taken, whatever reads it
// first: the verdict, the condition text or the diagram.
TEST(RegrasEficienciaDados, EfficiencyFollowsEveryNoxReading)
{
    // The efficiency is recomputed on every NOx reading. 400 and 100 approve, a later 300 gives
    // 25% and fails, and −100 gives (400 + 100) / 400 = 125%, which is inconsistent.
    DataControlNOxEficienciaC d;
    LeiturasEficiencia l;
    d.addNOxAntesReading(400);
    d.addNOxDepoisReading(100);
    EXPECT_TRUE(d.isSensorApproved());
    d.addNOxDepoisReading(300);
    EXPECT_FALSE(d.isSensorApproved());
    EXPECT_EQ(l.chaveStatus(d), "statuseficienciaabaixo");
    EXPECT_DOUBLE_EQ(l.entradasDiagrama(d).eficiencia, 25.0);
    d.addNOxDepoisReading(-100); // cannot come from the wire, but the rule holds
    EXPECT_EQ(l.chaveStatus(d), "statuseficienciaincon");
}

TEST(RegrasEficienciaDados, DiagramInputsAndClearedPresences)
{
    // No engine temperature key is sent. The efficiency is (900 − 162) / 900 = 82%, load 34 is
    // present but out of range, exhaust 2 has no reading, injector 1 (187) is present and off, and
    // injector 2 (0) is absent.
    MapaValores m;
    m.insert(QStringLiteral("noxAntes"), 900);
    m.insert(QStringLiteral("noxDepois"), 162);
    m.insert(QStringLiteral("carga"), 34);
    m.insert(QStringLiteral("tempEsc1"), 275.0);
    m.insert(QStringLiteral("tempEsc2"), semTemp);
    m.insert(QStringLiteral("injecaoefic"), 0xBB);
    m.insert(QStringLiteral("injecao2efic"), 0);
    DataControlNOxEficienciaC d;
    LeiturasEficiencia l;
    l.aplicar(m, d);
    const EntradasDiagrama e = l.entradasDiagrama(d);
    EXPECT_EQ(e.noxAntes, 900.0);
    EXPECT_EQ(e.noxDepois, 162.0);
    EXPECT_EQ(e.tempAntes, 275.0);
    EXPECT_EQ(e.tempDepois, semTemp);
    EXPECT_TRUE(e.tempAntesPresente);
    EXPECT_FALSE(e.tempDepoisPresente); // the diagram shows no reading for it
    EXPECT_EQ(e.carga, 34);
    EXPECT_DOUBLE_EQ(e.eficiencia, 82.0);
    EXPECT_TRUE(e.eficienciaOk);
    EXPECT_FALSE(e.cargaOk);
    EXPECT_TRUE(e.cargaPresente);
    EXPECT_TRUE(e.injetor1Presente);
    EXPECT_FALSE(e.injetor1Ligado);
    EXPECT_FALSE(e.injetor2Presente);
    EXPECT_TRUE(d.cargaPresente);
    EXPECT_TRUE(d.tempEscape1Presente);
    EXPECT_FALSE(d.tempEscape2Presente);

    // Copying after clearing resets the model's presence flags too, not just the reader's own.
    l.limparPresencas();
    l.copiarPresencas(d);
    EXPECT_FALSE(l.cargaPresente || l.tempMotorPresente || l.tempEscape1Presente || l.tempEscape2Presente
                 || l.injetor1Presente || l.injetor2Presente);
    EXPECT_FALSE(d.cargaPresente || d.tempEscape1Presente);
}

TEST(RegrasEficienciaPedido, VehicleRequestBytesAndName)
{
    struct Caso {
        std::optional<VeiculoEnum> veiculo;
        std::array<quint8, 3> dados;
        const char *nome;
    };
    // Each vehicle maps to a three-byte request and a display name; no vehicle means the universal
    // request with bytes of its own.
    for (const Caso &c : {Caso{VeiculoEnum::vwE5, {0x00, 0x0E, 0}, "Volkswagen Euro 5"},
                          Caso{VeiculoEnum::volvoE5Classico, {0x00, 0x0E, 33}, "Volvo Euro 5 Clássico"},
                          Caso{VeiculoEnum::vwE6Cummins, {0x00, 0x0E, 1}, "Volkswagen Euro 6 Cummins"},
                          Caso{std::nullopt, {0xD0, 0x01, 0xDA}, "Universal"}}) {
        EXPECT_EQ(pedidoVeiculo::dados(c.veiculo), c.dados) << c.nome;
        EXPECT_EQ(pedidoVeiculo::nome(c.veiculo), QString::fromUtf8(c.nome));
    }
}
