/*
 * Tests of SPT decoding in VerificacaoMSG: a table of frames per identifier with the readings each
 * must leave, then the cases that depend on earlier frames. DTC frames on 0xFAEE are stored by
 * their leading index byte, keeping the first frame for each index. Only the fourth frame
 * evaluates them into a fault status and the deduplicated "falhasspt" list. An end-of-test frame
 * on 0xFFEE empties the stored frames but keeps the list, which is bounded by
 * ListaFalhasDtc::maximo and emptied by a new connection or by reiniciarFalhasDtc. Log lines are
 * checked through CapturaLog.
 */
#include "comum/log.h"
#include "link/saude_link.h"
#include "tabela_decodificadores.h"

using V = ValorLeitura;

class DecodificadoresSpt : public testing::TestWithParam<CasoDecodificador> {};

TEST_P(DecodificadoresSpt, DecodesTheFrameIntoItsReadings)
{
    // A new receiver per case, so DTC frames and fault status from other cases cannot leak in.
    VerificacaoMSG v;
    verificarCaso(GetParam(), v);
}

// egr_curto is the egr_pressao_nao_disponivel frame without its last byte, and catalisador_curto
// is catalisador without its last byte; both expect nothing written. catalisador_injetor differs
// from catalisador only in its last byte, 01 instead of AA, which turns injetorSPT to true.
// status_teste_desconhecido shows that a status byte outside the known ones decodes as unknown.
INSTANTIATE_TEST_SUITE_P(
    Spt, DecodificadoresSpt,
    testing::Values(
        CasoDecodificador{"status_teste", 0x54EE, "05", {{"statustestesspt", V(statustesteSPT::FINALIZADO_APROVADO)}}},
        CasoDecodificador{"status_teste_na", 0x54EE, "FF", {{"statustestesspt", V(statustesteSPT::TEST_NA)}}},
        CasoDecodificador{"status_teste_desconhecido", 0x54EE, "63",
                          {{"statustestesspt", V(statustesteSPT::unknown)}}},
        CasoDecodificador{"lambda", 0x06EE, "00 0A", {{"lambdaspt", V(1.0)}}},
        CasoDecodificador{"egr", 0x05EE, "FF 64 05 DC 00 19 01 2A",
                          {{"statusregeneracaospt", V(StatusRegeneracaoSPT::ATIVA)}, {"pressaoarlaspt", V(1.5)},
                           {"temparlaspt", V(25)}, {"egrrealspt", V(40.0)}, {"egrcomandadaspt", V(255)},
                           {"torquespt", V(42.0)}}},
        CasoDecodificador{"egr_pressao_fora", 0x05EE, "64 FF FD E9 00 00 00",
                          {{"pressaoarlaspt", V(-1.0)}, {"egrrealspt", V(255)}, {"egrcomandadaspt", V(40.0)},
                           {"statusregeneracaospt", V(StatusRegeneracaoSPT::OFF)}}},
        CasoDecodificador{"egr_pressao_nao_disponivel", 0x05EE, "00 00 FF FF 00 00 FF",
                          {{"pressaoarlaspt", V(65.535)}, {"statusregeneracaospt", V(StatusRegeneracaoSPT::NAff)}}},
        CasoDecodificador{"egr_curto", 0x05EE, "00 00 FF FF 00 00", {}},
        CasoDecodificador{"cinza", 0xDE0E, "04 D2 00 FF FF FF 00 0A 00 00",
                          {{"cinzaspt1", V("1234.0 ")}, {"cinzaspt2", V("N/A")}, {"cinzaspt3", V("N/A")},
                           {"cinzaspt4", V("10.0 ")}, {"cinzaspt5", V("0.0 ")}}},
        CasoDecodificador{"vin", 0x1D0E, "39 42 57 5A 5A 5A 33 37 37 56 54 30 30 34 32 35 31",
                          {{"vinspt", V("9BWZZZ377VT004251")}}},
        CasoDecodificador{"apagar_erro", 0xFDEE, "FF", {{"statusapagarfalhaspt", V(statusApagarFalhasSPT::erro)}}},
        CasoDecodificador{"apagar_ok", 0xFDEE, "00", {{"statusapagarfalhaspt", V(statusApagarFalhasSPT::ok)}}},
        CasoDecodificador{"dpf", 0x02EE, "03 E8 05 00 64 00 0A",
                          {{"particuladoSPT", V(1.0)}, {"cinzaSPT", V(5.0)}, {"deltapSPT", V(100.0)},
                           {"pressgasesescSPT", V(100.0)}}},
        CasoDecodificador{"arla", 0x03EE, "00 0A 00 14 0C 80",
                          {{"injecaoarlaSPT", V(10.0)}, {"nivelarlaSPT", V(20.0)}, {"qualidadearlaSPT", V(32.0)}}},
        CasoDecodificador{"gerais", 0x01EE, "4E 20 5A 00 C8 32 00 64 01 F4",
                          {{"rotacaoSPT", V(2000.0)}, {"tempaguaSPT", V(90.0)}, {"pressaoturboSPT", V(2.0)},
                           {"cargamotorSPT", V(50.0)}, {"injcombSPT", V(10.0)}, {"vazaodescSPT", V(500.0)}}},
        CasoDecodificador{"catalisador", 0x00EE, "00 64 00 32 0B B8 0B B8 0F A0 0F A0 00 05 AA",
                          {{"noxAntesSPT", V(100)}, {"noxDepoisSPT", V(50)}, {"temp1SPT", V(300.0)},
                           {"temp2SPT", V(300.0)}, {"temp3SPT", V(400.0)}, {"temp4SPT", V(400.0)},
                           {"dpfSPT", V(5.0)}, {"injetorSPT", V(false)}}},
        CasoDecodificador{"catalisador_injetor", 0x00EE, "00 64 00 32 0B B8 0B B8 0F A0 0F A0 00 05 01",
                          {{"injetorSPT", V(true)}}},
        CasoDecodificador{"catalisador_curto", 0x00EE, "00 64 00 32 0B B8 0B B8 0F A0 0F A0 00 05", {}}),
    nomeDoCaso);

TEST(Spt, ShortVinLogsAnErrorAndWritesNothing)
{
    ombrelux::CapturaLog log;
    VerificacaoMSG v;
    // The VIN from the vin case without its last byte: 16 bytes, one short of the 17 required.
    v.separandoMsg(quadroRecebido(0x1D0E, "39 42 57 5A 5A 5A 33 37 37 56 54 30 30 34 32 35"));
    EXPECT_TRUE(log.contem(QStringLiteral("Erro: VIN deve conter exatamente 17 bytes.")));
    // The length check rejects the frame before any reading is written.
    EXPECT_FALSE(v.leituras.contains("vinspt"));
}

TEST(Spt, GeneralDataClearsTheFaultStatus)
{
    VerificacaoMSG v;
    // A 0xFFEE frame sets a fault status for the general data frame to clear.
    v.separandoMsg(quadroRecebido(0xFFEE, "01"));
    ASSERT_TRUE(v.leituras.contains("statusfalhaspt"));
    v.separandoMsg(quadroRecebido(0x01EE, "4E 20 5A 00 C8 32 00 64 01")); // short: nothing changes
    EXPECT_TRUE(v.leituras.contains("statusfalhaspt"));
    v.separandoMsg(quadroRecebido(0x01EE, "4E 20 5A 00 C8 32 00 64 01 F4"));
    // Only the complete ten-byte general frame removes the status.
    EXPECT_FALSE(v.leituras.contains("statusfalhaspt"));
}

namespace {
// Sends DTC frames 1..4 with the given 5-byte bodies (index byte first).
void enviarDtc(VerificacaoMSG &v, const std::vector<const char *> &corpos)
{
    // Indexes start at 1 on every call, so a second call resends the same indexes. The first
    // stored frame of each index is kept, as RepeatedIndexKeepsTheFirstFrame checks.
    int indice = 1;
    for (const char *corpo : corpos)
        v.separandoMsg(quadroRecebido(0xFAEE, QByteArray(1, char(indice++)) + hexBytes(corpo)));
}
} // namespace

// A DTC body with no fault group, sent as every frame of a test, and the status the fourth frame
// must give.
struct CasoDtcSemFalha {
    const char *nome;
    const char *corpo;
    statusFalhasSPT esperado;
};

class DtcSemFalha : public testing::TestWithParam<CasoDtcSemFalha> {};

TEST_P(DtcSemFalha, StatusComesOnlyWithTheFourthFrame)
{
    VerificacaoMSG v;
    const char *c = GetParam().corpo;
    enviarDtc(v, {c, c, c});
    EXPECT_FALSE(v.leituras.contains("statusfalhaspt")); // frames 1 to 3 wait silently
    EXPECT_EQ(v.quadrosDtc().size(), 3);
    // Indexes 1 to 3 go again but are already stored and so kept; index 4 is new and triggers the
    // evaluation.
    enviarDtc(v, {c, c, c, c});
    EXPECT_EQ(v.leituras.value("statusfalhaspt"), ValorLeitura(GetParam().esperado));
    // With no fault found, the erase status is reset to nulo and no fault list is created.
    EXPECT_EQ(v.leituras.value("statusapagarfalhaspt"), ValorLeitura(statusApagarFalhasSPT::nulo));
    EXPECT_FALSE(v.leituras.contains("falhasspt"));
}

// All FF gives no answer; zeros, alone or mixed with FF, give no faults.
INSTANTIATE_TEST_SUITE_P(Spt, DtcSemFalha,
                         testing::Values(CasoDtcSemFalha{"so_ff", "FF FF FF FF FF", statusFalhasSPT::semresposta},
                                         CasoDtcSemFalha{"so_zero", "00 00 00 00 00", statusFalhasSPT::semfalhas},
                                         CasoDtcSemFalha{"mistura", "00 FF 00 FF FF", statusFalhasSPT::semfalhas}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(Spt, DtcWithAFaultBuildsP0420Once)
{
    ombrelux::CapturaLog log;
    VerificacaoMSG v;
    // Frames 1 and 3 carry the same group, so P0420 is listed once and the duplicate is logged
    // once. The fourth frame adds a second code.
    enviarDtc(v, {"01 04 20 07 00", "00 00 00 00 00", "01 04 20 07 00", "02 C1 23 1F 00"});
    const auto esperado = ListaValores{mapaDe({{"DTC", V("P0420")}, {"FMI", V("0x07")}}),
                                       mapaDe({{"DTC", V("U0123")}, {"FMI", V("0x1F")}})};
    EXPECT_EQ(v.leituras.value("falhasspt"), ValorLeitura(esperado));
    EXPECT_EQ(log.contar(QStringLiteral("Falha DTC já existe, não adicionando.")), 1);
    EXPECT_EQ(v.leituras.value("statusapagarfalhaspt"), ValorLeitura(statusApagarFalhasSPT::nulo));

    // The end of the test empties the frames; the fault list stays.
    v.separandoMsg(quadroRecebido(0xFFEE, "01 02"));
    // The end-of-test frame logs its payload bytes as a list.
    EXPECT_TRUE(log.contem(QStringLiteral("[1, 2]")));
    EXPECT_TRUE(v.quadrosDtc().isEmpty());
    // The fault status returns to nulo while listaFalhasDtc keeps both codes from the evaluation.
    EXPECT_EQ(v.leituras.value("statusfalhaspt"), ValorLeitura(statusFalhasSPT::nulo));
    EXPECT_EQ(v.listaFalhasDtc().size(), 2);
}

TEST(Spt, RepeatedIndexKeepsTheFirstFrame)
{
    VerificacaoMSG v;
    v.separandoMsg(quadroRecebido(0xFAEE, "01 01 04 20 07 00"));
    // Same index 1 with a different body: the second frame is ignored and does not overwrite the
    // first.
    v.separandoMsg(quadroRecebido(0xFAEE, "01 FF FF FF FF FF"));
    EXPECT_EQ(v.quadrosDtc().value(1), hexBytes("01 04 20 07 00"));
}

namespace {
// Exact text of the log line written once per repeated code.
const QString linhaRepetida = QStringLiteral("Falha DTC já existe, não adicionando.");

// One DTC frame: its index, then one group per code (01, code high, code
// low, FMI 07, 00). Codes 0x0001 up give the texts P0001 up.
QByteArray quadroFalhas(int indice, std::initializer_list<int> codigos)
{
    // The index goes first, then one five-byte group per code. For 0x0420 the group is 01 04 20 07
    // 00 (c >> 8 is 0x04, c & 0xFF is 0x20), matching the bodies sent by enviarDtc.
    QByteArray p(1, char(indice));
    for (int c : codigos)
        p.append(char(1)).append(char(c >> 8)).append(char(c & 0xFF)).append(char(7)).append(char(0));
    return quadroRecebido(0xFAEE, p);
}

QStringList codigosDaLista(const VerificacaoMSG &v)
{
    // The DTC texts of listaFalhasDtc in list order, for comparing with QStringList literals.
    QStringList r;
    for (const ValorLeitura &f : v.listaFalhasDtc())
        r << f.mapa().value(QStringLiteral("DTC")).texto();
    return r;
}

// A receiver with its log, fed DTC frames.
class FalhasDtc : public testing::Test {
protected:
    void enviar(const QByteArray &quadro) { v.separandoMsg(quadro); }
    // Frames 1 to 4, each with the given codes: the fourth one evaluates.
    void enviarTeste(std::initializer_list<int> codigos)
    {
        for (int i = 1; i <= 4; ++i)
            enviar(quadroFalhas(i, codigos));
    }

    // Declared before v, so the capture is built before the receiver and destroyed after it.
    ombrelux::CapturaLog log;
    VerificacaoMSG v;
};
} // namespace

// A vehicle that keeps answering with the same faults: one entry per code
// and one log line per repeated code, however many frames come.
TEST_F(FalhasDtc, RepeatedFramesKeepOneFaultAndOneLogLine)
{
    enviarTeste({0x0420});
    for (int n = 0; n < 200; ++n) {
        // Indexes cycle through 4 to 11 and index 4 is resent each round: 400 more frames with the
        // same code, yet still one entry and one log line.
        enviar(quadroFalhas(4 + n % 8, {0x0420}));
        enviar(quadroFalhas(4, {0x0420}));
    }
    EXPECT_EQ(codigosDaLista(v), QStringList{QStringLiteral("P0420")});
    EXPECT_EQ(v.leituras.value("falhasspt").lista().size(), 1);
    EXPECT_EQ(log.contar(linhaRepetida), 1);

    // Another code repeating is told once too.
    enviar(quadroFalhas(20, {0x0123, 0x0123}));
    enviar(quadroFalhas(21, {0x0123}));
    EXPECT_EQ(codigosDaLista(v), (QStringList{QStringLiteral("P0420"), QStringLiteral("P0123")}));
    EXPECT_EQ(log.contar(linhaRepetida), 2);
}

// A stream naming new codes without end (frames of new indexes, and new
// tests after each end of test) never lists more than the bound: the first
// codes found stay, the rest are dropped and that is logged once.
TEST_F(FalhasDtc, ListNeverExceedsItsBound)
{
    // Codes run upward from 1 with no repeat: 3 tests of 40 frames with 3 codes each give 360
    // distinct codes against a bound of 256.
    int codigo = 1;
    for (int teste = 0; teste < 3; ++teste) {
        for (int indice = 1; indice <= 40; ++indice) {
            enviar(quadroFalhas(indice, {codigo, codigo + 1, codigo + 2}));
            codigo += 3;
        }
        // An end-of-test frame between rounds empties the stored frames, so indexes 1 to 40 are
        // taken as new in the next round.
        enviar(quadroRecebido(0xFFEE, "00"));
    }
    // ASSERT stops the test here if the size is wrong, before first() and last() are called on the
    // list.
    ASSERT_EQ(v.listaFalhasDtc().size(), ListaFalhasDtc::maximo);
    const QStringList codigos = codigosDaLista(v);
    EXPECT_EQ(codigos.first(), QStringLiteral("P0001"));
    EXPECT_EQ(codigos.last(), QStringLiteral("P0100")); // the 256th code found
    EXPECT_EQ(log.contar(QStringLiteral("Lista de falhas DTC cheia (256 falhas), descartando as novas.")), 1);
    EXPECT_EQ(v.leituras.value("falhasspt").lista().size(), ListaFalhasDtc::maximo);
}

// A named way to reset the faults; lambdas without captures convert to this function pointer.
struct CasoReinicio {
    const char *nome;
    void (*reiniciar)(VerificacaoMSG &);
};

// Lets googletest print a case by its name.
inline std::ostream &operator<<(std::ostream &os, const CasoReinicio &c) { return os << c.nome; }

class FalhasDtcReinicio : public FalhasDtc, public testing::WithParamInterface<CasoReinicio> {};

// The faults of one connection are not the next one's: after a reset the
// list holds only what came since, and a repeat is told again.
TEST_P(FalhasDtcReinicio, StartsANewList)
{
    // One entry and one repeat log line before the reset: the baseline that the counts after it
    // are measured against.
    enviarTeste({0x0420, 0x0420});
    ASSERT_EQ(codigosDaLista(v), QStringList{QStringLiteral("P0420")});
    ASSERT_EQ(log.contar(linhaRepetida), 1);

    GetParam().reiniciar(v);
    enviar(quadroFalhas(1, {0x0123})); // frame 1 again: stored anew, not kept from before
    // P0420 is listed again after P0123, and its repetition within the frame is logged a second
    // time. So the reset also forgot which codes had already been told.
    enviar(quadroFalhas(4, {0x0420, 0x0420}));
    EXPECT_EQ(codigosDaLista(v), (QStringList{QStringLiteral("P0123"), QStringLiteral("P0420")}));
    // Index 1 now holds the new body, which the first-frame-kept rule would have refused had the
    // stored frames survived the reset.
    EXPECT_EQ(v.quadrosDtc().value(1), hexBytes("01 01 23 07 00"));
    EXPECT_EQ(log.contar(linhaRepetida), 2);
}

// Both resets must behave the same: saudeLink::iniciarConexao for a new connection, and
// reiniciarFalhasDtc on request.
INSTANTIATE_TEST_SUITE_P(
    Spt, FalhasDtcReinicio,
    testing::Values(CasoReinicio{"nova_conexao", [](VerificacaoMSG &) { saudeLink::iniciarConexao(); }},
                    CasoReinicio{"pedido", [](VerificacaoMSG &v) { v.reiniciarFalhasDtc(); }}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(FalhasDtc, ResetEmptiesListAndFramesAtOnce)
{
    enviarTeste({0x0420});
    // One call clears both the list and the stored frames, with no new frames needed.
    v.reiniciarFalhasDtc();
    EXPECT_TRUE(v.listaFalhasDtc().isEmpty());
    EXPECT_TRUE(v.quadrosDtc().isEmpty());
}
