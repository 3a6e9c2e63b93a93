// The rules of the Emitec dosing test, the Jumpy module test and the OBD
// reading as plain classes: what the readings make of them, the dosed
// quantity's reading and verdict, the fault lines, the OBD list's order and
// its "not available" values.
#include "screens_nox/regras/avaliacao_dados_emitec.h"
#include "screens_nox/regras/data_control_emitec.h"
#include "screens_nox/regras/data_control_pressao.h"
#include "screens_nox/regras/valores_obd.h"

#include "comum/all_texts.h"
#include "idioma_teste.h"
#include "link/valor_leitura.h"
#include "pagina_obd.h"

#include <gtest/gtest.h>

namespace {

// Builds the reading map that every `aplicar` call takes from literal pairs. Keys are read as
// Latin-1, so the decoder's key names can be written as plain literals.
MapaValores leituras(std::initializer_list<std::pair<const char *, ValorLeitura>> itens)
{
    MapaValores m;
    for (const auto &[k, v] : itens)
        m.insert(QString::fromLatin1(k), v);
    return m;
}

// Keeps only the text of each line and drops the pair's first member, so the expectations compare
// just what is shown.
QStringList textos(const LinhasTexto &l)
{
    QStringList r;
    for (const auto &p : l)
        r << p.second;
    return r;
}

} // namespace

// --- Emitec -------------------------------------------------------------------

struct CasoQuantidade {
    const char *texto;
    const char *validacao; // catalogue key, or "" when it passes
    // The verdict `verificarNota` must give for the same text.
    DataControlEmitec::Nota nota;
    // What `lerQuantidade` must return: the number read, or nullopt whenever the text is rejected.
    std::optional<double> lida;
};
// Names a failing case by its text in quotes, so the report shows the input rather than the
// struct's bytes.
void PrintTo(const CasoQuantidade &c, std::ostream *os) { *os << '"' << c.texto << '"'; }

class QuantidadeInjetada : public ::testing::TestWithParam<CasoQuantidade> {};

// Checks three functions on one text: `validarQuantidade`'s message, `verificarNota`'s verdict and
// `lerQuantidade`'s number. The three must agree on which texts are numbers.
TEST_P(QuantidadeInjetada, ValidationLiveVerdictAndReading)
{
    const auto &c = GetParam();
    const QString t = QString::fromUtf8(c.texto);
    // A key whose first character is zero marks a passing case. Such a case expects a null QString
    // rather than a catalogue lookup.
    EXPECT_EQ(DataControlEmitec::validarQuantidade(t), *c.validacao ? tr_(c.validacao) : QString());
    EXPECT_EQ(DataControlEmitec::verificarNota(t), c.nota);
    EXPECT_EQ(DataControlEmitec::lerQuantidade(t), c.lida);
}

using N = DataControlEmitec::Nota;
// The cases fix the accepted band at 104 to 156 inclusive: 103.9 and 156.1 read but fail, as do
// -5, 0 and ",5" (0.5). "1e308" is finite and fails only by range. Letters alone ("abc", "nan",
// "NaN", "inf") get camposoaceitanum, '_' and '/' get caracteresespeciais, and all the rest,
// including "-inf" and digits from other scripts, get quantidadenaonumerica. The comma is taken as
// a decimal point, so "130,5" reads 130.5, but two separators are rejected.
INSTANTIATE_TEST_SUITE_P(
    Casos, QuantidadeInjetada,
    ::testing::Values(CasoQuantidade{"104", "", N::aprovado, 104.0}, CasoQuantidade{"156", "", N::aprovado, 156.0},
                      CasoQuantidade{"103.9", "", N::reprovado, 103.9},
                      CasoQuantidade{"156.1", "", N::reprovado, 156.1},
                      CasoQuantidade{"130,5", "", N::aprovado, 130.5},
                      CasoQuantidade{"", "camponaonulo", N::vazio, std::nullopt},
                      CasoQuantidade{"abc", "camposoaceitanum", N::naoNumero, std::nullopt},
                      CasoQuantidade{"1_2", "caracteresespeciais", N::naoNumero, std::nullopt},
                      CasoQuantidade{"1/2", "caracteresespeciais", N::naoNumero, std::nullopt},
                      // The toolkit reads these as numbers; no unit doses them.
                      CasoQuantidade{"nan", "camposoaceitanum", N::naoNumero, std::nullopt},
                      CasoQuantidade{"inf", "camposoaceitanum", N::naoNumero, std::nullopt},
                      // Whatever else does not read as a finite number says it is no
                      // number and asks for the bare number of ml.
                      CasoQuantidade{"130ml", "quantidadenaonumerica", N::naoNumero, std::nullopt},
                      CasoQuantidade{"1e999", "quantidadenaonumerica", N::naoNumero, std::nullopt},
                      CasoQuantidade{"12abc", "quantidadenaonumerica", N::naoNumero, std::nullopt},
                      CasoQuantidade{"1.2.3", "quantidadenaonumerica", N::naoNumero, std::nullopt},
                      CasoQuantidade{"1,2,3", "quantidadenaonumerica", N::naoNumero, std::nullopt},
                      CasoQuantidade{" ", "quantidadenaonumerica", N::naoNumero, std::nullopt},
                      CasoQuantidade{"\t", "quantidadenaonumerica", N::naoNumero, std::nullopt},
                      CasoQuantidade{"-", "quantidadenaonumerica", N::naoNumero, std::nullopt},
                      CasoQuantidade{"130 ml", "quantidadenaonumerica", N::naoNumero, std::nullopt},
                      CasoQuantidade{"\u0661\u0662\u0663", "quantidadenaonumerica", N::naoNumero, std::nullopt},
                      CasoQuantidade{"\uFF11\uFF13\uFF10", "quantidadenaonumerica", N::naoNumero, std::nullopt},
                      CasoQuantidade{"\u0968\u0969", "quantidadenaonumerica", N::naoNumero, std::nullopt},
                      CasoQuantidade{"-inf", "quantidadenaonumerica", N::naoNumero, std::nullopt},
                      CasoQuantidade{"NaN", "camposoaceitanum", N::naoNumero, std::nullopt},
                      // Still numbers: signs, spaces around, a leading or trailing point, exponents.
                      CasoQuantidade{" 130 ", "", N::aprovado, 130.0},
                      CasoQuantidade{"+130", "", N::aprovado, 130.0},
                      CasoQuantidade{"-5", "", N::reprovado, -5.0},
                      CasoQuantidade{"0", "", N::reprovado, 0.0},
                      CasoQuantidade{",5", "", N::reprovado, 0.5},
                      CasoQuantidade{"130.", "", N::aprovado, 130.0},
                      CasoQuantidade{"1.3e2", "", N::aprovado, 130.0},
                      CasoQuantidade{"1e308", "", N::reprovado, 1e308}));

// Builds the evaluation directly from a status, a quantity and three bits. The expected table has
// six rows: the header, then rows whose read value is compared with the expected one. For example,
// dosage read "OFF" against "ON" has a "-" verdict, and the last row gives the quantity with one
// decimal, "130.0".
TEST(AvaliacaoEmitec, TheVerdictIsTheQuantityAlone)
{
    // Every bit off, no status: the quantity still decides.
    const AvaliacaoDadosEmitec boa(QString(), 130.0, false, false, false);
    EXPECT_EQ(boa.conclusion(), tr_("aprovado"));
    const TabelaRelatorio t = boa.gerarTabela();
    ASSERT_EQ(t.size(), 6);
    EXPECT_EQ(t[0], (QStringList{tr_("parametros"), tr_("valorlido"), tr_("valoresperado"), tr_("aprovacao")}));
    EXPECT_EQ(t[1], (QStringList{tr_("dosagem"), "OFF", "ON", "-"}));
    EXPECT_EQ(t[5], (QStringList{tr_("valordosado"), "130.0", tr_("valoresperadodosagem"), tr_("aprovado")}));

    // All bits on and a ready status do not save 90 ml. The conclusion is the reprovadopor prefix
    // followed by the out-of-range key, and the status row shows the same text as read and as
    // expected.
    const AvaliacaoDadosEmitec ruim(tr_("prontoprainjetar"), 90.0, true, true, true);
    EXPECT_EQ(ruim.conclusion(), tr_("reprovadopor") + tr_("valorinjetadoforaesperado"));
    EXPECT_EQ(ruim.gerarTabela()[2], (QStringList{tr_("statusdosagem"), tr_("prontoprainjetar"),
                                                  tr_("prontoprainjetar"), "-"}));
    EXPECT_EQ(ruim.gerarTabela()[5][3], tr_("reprovado"));
    // A NaN quantity, with the bits passed as ints, must give exactly the same failing conclusion
    // as 90 ml.
    EXPECT_EQ(AvaliacaoDadosEmitec(QString(), std::nan(""), 1, 1, 1).conclusion(), ruim.conclusion());
}

// The dosing period's record, step by step: 'i' the period starts, 'c' it
// runs to its end, 'x' the link is lost; '0' a report with the dosage bit
// alone, 'I' with injection, 'P' with pressure.
struct CasoPeriodo {
    // Step letters replayed in order, as listed above.
    const char *passos;
    // Whether `periodoSemInjecao` must be set after the replay.
    bool semInjecao;
};
void PrintTo(const CasoPeriodo &c, std::ostream *os) { *os << c.passos; }

class PeriodoEmitec : public ::testing::TestWithParam<CasoPeriodo> {};

// Any character other than 'i', 'c' or 'x' is applied as a report with dosage on. Injection is on
// only for 'I' and pressure only for 'P', so '0' is a dosage-only report.
TEST_P(PeriodoEmitec, APeriodThatEndedWithoutInjectionOrPressureIsMarked)
{
    DataControlEmitec d;
    for (const char *p = GetParam().passos; *p; ++p) {
        switch (*p) {
        case 'i': d.iniciarPeriodo(); break;
        case 'c': d.concluirPeriodo(); break;
        case 'x': d.interromperPeriodo(); break;
        default:
            d.aplicar(leituras(
                {{"dosagemEmitec", 1}, {"injetandoEmitec", int(*p == 'I')}, {"pressaoEmitec", int(*p == 'P')}}));
        }
    }
    EXPECT_EQ(d.periodoSemInjecao(), GetParam().semInjecao);
    // A passing quantity makes the remark the only thing that can change the conclusion.
    d.injectedQuantity = 130.0;
    const QString conclusao = AvaliacaoDadosEmitec::de(d).conclusion();
    // When flagged, the remark follows the verdict after ". \r\n"; otherwise the conclusion is the
    // bare verdict.
    EXPECT_EQ(conclusao, GetParam().semInjecao ? tr_("aprovado") + ". \r\n" + tr_("periodosemdosagem")
                                               : tr_("aprovado"));
}

// The latest report when 'i' comes belongs to the period. So in "Ii0c" the injection counts, while
// in "I0i0c" the later '0' replaces it. In "0iIc0i0c" the first period's injection is forgotten
// once the second starts, and that second period ends without any.
INSTANTIATE_TEST_SUITE_P(Casos, PeriodoEmitec,
                         ::testing::Values(CasoPeriodo{"0i00c", true},
                                           CasoPeriodo{"0i0I0c", false},
                                           CasoPeriodo{"0i0P0c", false},
                                           // The report that starts the period counts.
                                           CasoPeriodo{"Ii0c", false},
                                           // Injection before the period or after its end does not.
                                           CasoPeriodo{"I0i0c", true},
                                           CasoPeriodo{"0i0cIP", true},
                                           // Not ended (running, or cut by a lost link): no remark.
                                           CasoPeriodo{"0i00", false},
                                           CasoPeriodo{"0i0x", false},
                                           CasoPeriodo{"0i0xc", false},
                                           // A new period starts a new record.
                                           CasoPeriodo{"0i0c0i0Ic", false},
                                           CasoPeriodo{"0iIc0i0c", true}));

// The sixth argument carries the period-without-injection flag. It appends the remark after the
// failing conclusion, and the table must equal the one built without it, so the flag touches only
// the conclusion.
TEST(AvaliacaoEmitec, TheRemarkOnAPeriodWithoutInjectionKeepsTheVerdictAndTheTable)
{
    const AvaliacaoDadosEmitec semDosar(tr_("retornodoarla"), 90.0, true, false, false, true);
    EXPECT_EQ(semDosar.conclusion(),
              tr_("reprovadopor") + tr_("valorinjetadoforaesperado") + ". \r\n" + tr_("periodosemdosagem"));
    EXPECT_EQ(semDosar.gerarTabela(),
              AvaliacaoDadosEmitec(tr_("retornodoarla"), 90.0, true, false, false).gerarTabela());
}

struct CasoStatus {
    int bits; // bit 0 off, 1 ARLA return, 2 ready, 3 preparation (as the decoder's keys)
    // The catalogue key expected in `statusText`, or empty when the report must leave the previous
    // text in place.
    const char *texto;
};
class StatusEmitec : public ::testing::TestWithParam<CasoStatus> {};

// Sets a marker text first, so a report with no status bit set can be seen to leave `statusText`
// unchanged. Each bit of the case is sent as its own 0/1 reading.
TEST_P(StatusEmitec, PriorityOfTheStatusBits)
{
    const auto &c = GetParam();
    DataControlEmitec d;
    d.statusText = QStringLiteral("antes");
    d.aplicar(leituras({{"sistemadeslEmitec", c.bits & 1}, {"retornoarlaEmitec", (c.bits >> 1) & 1},
                        {"prontoinjetarEmitec", (c.bits >> 2) & 1}, {"empreparacaoEmitec", (c.bits >> 3) & 1}}));
    EXPECT_EQ(d.statusText, *c.texto ? tr_(c.texto) : QStringLiteral("antes"));
}

// The cases fix the priority. Ready (bit 2) wins even with every bit set (0b1111). Off (bit 0)
// beats ARLA return (0b1011). ARLA return beats preparation (0b1010). Preparation alone shows
// itself, and no bit keeps "antes".
INSTANTIATE_TEST_SUITE_P(Casos, StatusEmitec,
                         ::testing::Values(CasoStatus{0b0101, "prontoprainjetar"}, CasoStatus{0b1111, "prontoprainjetar"},
                                           CasoStatus{0b1011, "sistemadesligado"}, CasoStatus{0b1010, "retornodoarla"},
                                           CasoStatus{0b1000, "empreparacao"}, CasoStatus{0b0000, ""}));

// `aplicar` returns false for a valve-only report and true for one carrying dosage, injection and
// pressure. The report gate opens with dosage or preparation but not with the valve. `resetar`
// clears the four bits and the gate, but keeps `injectedQuantity` (120 survives).
TEST(DataControlEmitec, BitsReportGateAndReset)
{
    DataControlEmitec d;
    EXPECT_FALSE(d.isRelatorioAprovado());
    EXPECT_FALSE(d.aplicar(leituras({{"valvulaEmitec", 1}})));
    EXPECT_TRUE(d.valve);
    EXPECT_FALSE(d.isRelatorioAprovado()); // the valve alone does not count
    EXPECT_TRUE(d.aplicar(leituras({{"dosagemEmitec", 1}, {"injetandoEmitec", 0}, {"pressaoEmitec", 1}})));
    EXPECT_TRUE(d.dosage);
    EXPECT_TRUE(d.pressure);
    EXPECT_TRUE(d.isRelatorioAprovado());
    d.injectedQuantity = 120;
    d.resetar();
    EXPECT_FALSE(d.dosage || d.injecting || d.pressure || d.valve);
    EXPECT_FALSE(d.isRelatorioAprovado());
    EXPECT_EQ(d.injectedQuantity, 120);
    d.aplicar(leituras({{"empreparacaoEmitec", 1}}));
    EXPECT_TRUE(d.isRelatorioAprovado());
}

// --- Jumpy --------------------------------------------------------------------

struct CasoFalhas {
    // The fault word handed to `setJumpyFalhas`.
    quint16 palavra;
    QStringList chaves; // text keys, in order
};
// Prints the word in hex, so a failing case is named by its bits.
void PrintTo(const CasoFalhas &c, std::ostream *os) { *os << std::hex << c.palavra; }
class FalhasJumpy : public ::testing::TestWithParam<CasoFalhas> {};

// Sets and maps 0x4000 first, so the cases prove the lines are rebuilt from the new word rather
// than added to the old ones. The second identical call proves that mapping does not accumulate.
TEST_P(FalhasJumpy, OneLinePerFaultInBitOrder)
{
    DataControlpressao d;
    d.setJumpyFalhas(0x4000); // something else first: the lines follow the new word
    d.mapFalhasJumpy();
    d.setJumpyFalhas(GetParam().palavra);
    QStringList esperados;
    for (const auto &k : GetParam().chaves)
        esperados << tr_(k);
    EXPECT_EQ(textos(d.mapFalhasJumpy()), esperados);
    EXPECT_EQ(textos(d.mapFalhasJumpy()), esperados); // asking again adds nothing
}

// Lines come in bit order: 0x8001 lists the bit 0 line before the bit 15 line. Some bit pairs give
// a single line: 0x0024 (bits 2 and 5) and 0x1800 (bits 11 and 12) each yield one. 0x0003 yields
// two lines, and 0x0000 yields none.
INSTANTIATE_TEST_SUITE_P(
    Palavras, FalhasJumpy,
    ::testing::Values(CasoFalhas{0x0001, {"errotank"}}, CasoFalhas{0x0024, {"sensornivelarlabaixo"}},
                      CasoFalhas{0x8001, {"errotank", "sensordepressaocircuitoaberto"}},
                      CasoFalhas{0x1800, {"aquecedormangueira "}}, CasoFalhas{0x0003, {"errotank", "errocircuitoaberto"}},
                      CasoFalhas{0x0000, {}}));

// Negative readings are clamped for two fields: digital pressure -3 reads 0 and ARLA temperature
// -1.5 reads 0.0, while real pressure 12 is kept. The heater flag is inverted: a reading of 0 sets
// `heaterOn` and 1 clears it.
TEST(DataControlpressao, ReadingsNegativesHeaterSeriesAndClear)
{
    DataControlpressao d;
    d.aplicar(leituras({{"pressaoDigJumpy", -3}, {"pressaoRealJumpy", 12}, {"tempAquecJumpy", 0},
                        {"tempArlaJumpy", -1.5}, {"nivelArlaJumpy", 7.5}, {"falhasJumpy", 0x0003}}));
    EXPECT_EQ(d.digitalPressure, 0);
    EXPECT_EQ(d.realPressure, 12);
    EXPECT_TRUE(d.heaterOn);
    EXPECT_EQ(d.arlaTemperature, 0.0);
    EXPECT_EQ(d.arlaLevel, 7.5);
    EXPECT_EQ(d.mapFalhasJumpy().size(), 2);
    // The second report brings real pressure -4, the heater at 1 and a fault word of 0, which must
    // empty the fault lines.
    d.aplicar(leituras({{"pressaoRealJumpy", -4}, {"tempAquecJumpy", 1}, {"falhasJumpy", 0}}));
    EXPECT_FALSE(d.heaterOn);
    // The true series holds 12.0 then 0.0, and the -4 reading does not appear. The false series is
    // a single empty list.
    EXPECT_EQ(d.chartData(true), (QList<QList<double>>{{12.0, 0.0}}));
    EXPECT_EQ(d.chartData(false), (QList<QList<double>>{{}}));
    EXPECT_TRUE(d.mapFalhasJumpy().isEmpty());
    // After 150 appends the series keeps 101 entries, and the newest, 149, is last.
    for (int i = 0; i < 150; ++i)
        d.addpressaoRealReading(i);
    EXPECT_EQ(d.pressaoSeries.size(), 101);
    EXPECT_EQ(d.pressaoSeries.last(), 149.0);
    d.setJumpyFalhas(1);
    d.mapFalhasJumpy();
    // Clearing the graph leaves a single 0.0 but not the fault word, so asking again brings back
    // the bit 0 line.
    d.clearpressaoGraphData();
    EXPECT_EQ(d.pressaoSeries, QList<double>{0.0});
    EXPECT_TRUE(d.mapFalhasJumpy().size() == 1); // the word stays; its lines come back on asking
}

// Presence lines come in a fixed order (probe, pump, ECU), each as "name: present/absent".
// `presentes` mirrors the lines as bools. A later report updates the lines in place, keeping
// three, and `limpar` empties both lists.
TEST(PresencaJumpy, LinesInOrderThenCleared)
{
    PresencaJumpy p;
    p.aplicar(leituras({{"bitsonda", 1}, {"bitbomba", 0}, {"bitecu", 1}}));
    EXPECT_EQ(textos(p.linhas()), (QStringList{tr_("sonda") + ": " + tr_("presente"),
                                               tr_("bomba") + ": " + tr_("naopresente"), "ECU: " + tr_("presente")}));
    EXPECT_EQ(p.presentes(), (QList<bool>{true, false, true}));
    p.aplicar(leituras({{"bitsonda", 1}, {"bitbomba", 1}, {"bitecu", 1}}));
    EXPECT_EQ(p.linhas().size(), 3);
    EXPECT_EQ(p.linhas()[1].second, tr_("bomba") + ": " + tr_("presente"));
    EXPECT_EQ(p.presentes(), (QList<bool>{true, true, true}));
    p.limpar();
    EXPECT_TRUE(p.linhas().isEmpty());
    EXPECT_TRUE(p.presentes().isEmpty());
}

// --- OBD ----------------------------------------------------------------------

struct CasoVeiculo {
    // The vehicle text chosen, or nullopt when none is chosen.
    std::optional<QString> texto;
    // The three command bytes `comandoVeiculo` must return.
    std::array<quint8, 3> comando;
};
class ComandoVeiculo : public ::testing::TestWithParam<CasoVeiculo> {};

// Text that matches no known vehicle and a missing choice both give the all-zero command. The
// generic entry's text begins with the translated "obdgenerico" key, so it depends on the
// catalogue.
TEST_P(ComandoVeiculo, CommandOfTheChosenVehicle)
{
    EXPECT_EQ(ValoresObd::comandoVeiculo(GetParam().texto), GetParam().comando);
}

INSTANTIATE_TEST_SUITE_P(
    Veiculos, ComandoVeiculo,
    ::testing::Values(CasoVeiculo{QStringLiteral("Volvo E5 - FH"), {0x00, 0x0B, 9}},
                      CasoVeiculo{QStringLiteral("Volkswagen E6 - Delivery EXPRESS"), {0x00, 0x0B, 32}},
                      CasoVeiculo{QStringLiteral("Renault"), {0x00, 0x0B, 29}},
                      CasoVeiculo{tr_("obdgenerico") + " - OBD 6 e 14 - 500 kbps", {0x0B, 0xEE, 0x02}},
                      CasoVeiculo{QStringLiteral("Trator"), {0, 0, 0}}, CasoVeiculo{std::nullopt, {0, 0, 0}}));

struct CasoIndisponivel {
    // The parameter whose field width decides the check.
    OBDType tipo;
    // The decoded value, as an int, a double or text.
    ValorLeitura valor;
    // Whether the value must count as "not available".
    bool indisponivel;
};
class IndisponivelObd : public ::testing::TestWithParam<CasoIndisponivel> {};

// Only the all-ones value of the field's own width counts as unavailable. tempcatal is two bytes,
// so 255 is false and 65535 true. consarla and carga are one byte, so 255 is true. tempar is two
// bytes divided by 10, so 6553.5 (65535 ÷ 10) is true and 25.5 false.
TEST_P(IndisponivelObd, OnlyAllOnesOfTheFieldsOwnWidth)
{
    EXPECT_EQ(ValoresObd::indisponivel(GetParam().tipo, GetParam().valor), GetParam().indisponivel);
}

using O = OBDType;
// tempagua depends on the value's type: int 255 is true, real 6553.5 is true and real 255.0 is
// false. The same holds for pressturbokpa with int 255 and real 255.0. A text value, even one
// mentioning 0xFF, is never unavailable.
INSTANTIATE_TEST_SUITE_P(
    Campos, IndisponivelObd,
    ::testing::Values(CasoIndisponivel{O::tempcatal, 255, false}, CasoIndisponivel{O::tempcatal, 65535, true},
                      CasoIndisponivel{O::consarla, 255, true}, CasoIndisponivel{O::carga, 255, true},
                      CasoIndisponivel{O::tempar, 6553.5, true}, CasoIndisponivel{O::tempar, 25.5, false},
                      CasoIndisponivel{O::tempexau1, 65535.0, true}, CasoIndisponivel{O::tempexau1, 255.0, false},
                      // One byte on the generic page (integer), two ÷10 on the vehicle's (real).
                      CasoIndisponivel{O::tempagua, 255, true}, CasoIndisponivel{O::tempagua, 6553.5, true},
                      CasoIndisponivel{O::tempagua, 255.0, false},
                      CasoIndisponivel{O::pressturbokpa, 255, true}, CasoIndisponivel{O::pressturbokpa, 255.0, false},
                      CasoIndisponivel{O::torqueatual, 255.0, true},
                      CasoIndisponivel{O::modotorque, QStringLiteral("Erro: 0xFF"), false}));

// Runs in Portuguese for this scope. `aplicar` returns true when the list changes and false for an
// identical page. Entries read "name=value unit": the pump's 170 shows "ON " and its 0 shows "OFF
// ", with the trailing space of an empty unit, and real values print one decimal.
TEST(ValoresObd, PageInOrderPumpTextReplaceInPlaceAndReappend)
{
    IdiomaTeste idioma(QStringLiteral("ptbr"));
    ValoresObd v;
    EXPECT_TRUE(v.aplicar(paginaObd({{O::temparadm, 90}, {O::bomba, 170}, {O::consarla, 12}, {O::tempcatal, 500}})));
    // Rebuilds the list on each call, so every check sees the current state.
    auto lista = [&] {
        QStringList r;
        for (const auto &e : v.valoresObd())
            r << QString::fromLatin1(nomeEnum(e.first)) + "=" + e.second;
        return r;
    };
    EXPECT_EQ(lista(), (QStringList{"temparadm=90 °C", "bomba=ON ", "consarla=12 L/h", "tempcatal=500 °C"}));
    EXPECT_FALSE(v.aplicar(paginaObd({{O::temparadm, 90}, {O::bomba, 170}, {O::consarla, 12}, {O::tempcatal, 500}})));

    v.aplicar(paginaObd({{O::tempar, 30.0}, {O::tempagua, 80.0}, {O::pressturbo, 1000.0}}));
    // A changed value replaces its entry in place. consarla at 255 (one byte, unavailable) drops
    // out, while tempcatal at 255 stays because it is a two-byte field. The second page's entries
    // follow the first page's.
    v.aplicar(paginaObd({{O::temparadm, 91}, {O::bomba, 0}, {O::consarla, 255}, {O::tempcatal, 255}}));
    EXPECT_EQ(lista(), (QStringList{"temparadm=91 °C", "bomba=OFF ", "tempcatal=255 °C", "tempar=30.0 °C",
                                    "tempagua=80.0 °C", "pressturbo=1000.0 bar"}));
    // An unavailable tempagua (6553.5) removes its entry. The later real value 81.5 brings it back
    // at the end of the list, not at its old place.
    v.aplicar(paginaObd({{O::tempar, 30.0}, {O::tempagua, 6553.5}, {O::pressturbo, 1000.0}}));
    EXPECT_FALSE(lista().join(",").contains("tempagua"));
    v.aplicar(paginaObd({{O::tempar, 30.0}, {O::tempagua, 81.5}, {O::pressturbo, 1000.0}}));
    EXPECT_EQ(lista().last(), "tempagua=81.5 °C");

    // The control source has a label but no unit: never listed.
    v.aplicar(paginaObd({{O::modotorque, QStringLiteral("Marcha lenta")}, {O::fontedecontrole, 3}}));
    EXPECT_EQ(lista().last(), "modotorque=Marcha lenta ");
    EXPECT_EQ(v.rotulo(O::fontedecontrole), "FONTE DE CONTROLE");
    EXPECT_EQ(v.rotulo(O::pressgnv), "PRESSÃO DO GNV");
    EXPECT_EQ(v.rotulo(O::carga), tr_("cargaobd"));
}

// Every parameter's label comes from the catalogue, in the language in force
// (Portuguese as it always read); units in their SI spelling.
struct CasoRotuloObd {
    // The language code handed to `IdiomaTeste` for the case.
    const char *lingua;
    // The four labels expected in that language, the last for a value outside the enum.
    const char *massaAr, *dpfEntrada, *fonteControle, *desconhecido;
};
void PrintTo(const CasoRotuloObd &c, std::ostream *os) { *os << c.lingua; }

class RotuloObd : public ::testing::TestWithParam<CasoRotuloObd> {};

// `OBDType(-1)` stands for a type with no entry and must give the "not identified" label. The
// units come as pairs from `unidadesObd` and are expected to be the same in every language.
TEST_P(RotuloObd, LabelsFollowTheLanguage)
{
    const CasoRotuloObd &c = GetParam();
    IdiomaTeste idioma(QString::fromLatin1(c.lingua));
    const ValoresObd v;
    EXPECT_EQ(v.rotulo(OBDType::air_mass_flow_rate), QString::fromUtf8(c.massaAr));
    EXPECT_EQ(v.rotulo(OBDType::obd_press_dpf_ent), QString::fromUtf8(c.dpfEntrada));
    EXPECT_EQ(v.rotulo(OBDType::fontedecontrole), QString::fromUtf8(c.fonteControle));
    EXPECT_EQ(v.rotulo(OBDType(-1)), QString::fromUtf8(c.desconhecido));
    QHash<OBDType, QString> unidades;
    for (const auto &[tipo, unidade] : ValoresObd::unidadesObd())
        unidades.insert(tipo, unidade);
    EXPECT_EQ(unidades.value(OBDType::air_mass_flow_rate), QStringLiteral("kg/h"));
    EXPECT_EQ(unidades.value(OBDType::obd_press_dpf_sai), QStringLiteral("kPa"));
    EXPECT_EQ(unidades.value(OBDType::pressgnv), QStringLiteral("kPa"));
}

// The last argument names each instance by its language code, so a failure points at the language.
INSTANTIATE_TEST_SUITE_P(
    Linguas, RotuloObd,
    ::testing::Values(CasoRotuloObd{"ptbr", "Massa do ar de entrada", "pressão entrada DPF", "FONTE DE CONTROLE",
                                    "Não identificado"},
                      CasoRotuloObd{"en", "Intake air mass flow", "DPF inlet pressure", "CONTROL SOURCE", "Unidentified"},
                      CasoRotuloObd{"fr", "Débit massique d'air d'admission", "Pression d'entrée du FAP",
                                    "SOURCE DE COMMANDE", "Non identifié"}),
    [](const auto &info) { return std::string(info.param.lingua); });
