/*
 * Checks how received frames are decoded into readings and into the equipment's global
 * identification and status values. Most decoders are covered by a table of CasoDecodificador
 * rows, each passed through verificarCaso into a fresh VerificacaoMSG. A fixture resets the
 * globals around the tests of the identification frame (id 0x0000) and the status frame (id
 * 0x0EC0), which leave their results in globals rather than in the readings. The last tests check
 * that a fault code outside the table keeps the previous fault text, and that network codes and
 * their enum values map back and forth.
 */
#include "comum/all_texts.h"
#include <QSet>
#include "link/globais_equip.h"
#include "tabela_decodificadores.h"

using V = ValorLeitura;

// Each row runs as its own test with a new VerificacaoMSG, so readings left by one row can never
// satisfy another.
class DecodificadoresEquipamento : public testing::TestWithParam<CasoDecodificador> {};

// Rows with textosCatalogo are checked against AllTexts when they run, so they hold in whatever
// language the catalogue has loaded.
TEST_P(DecodificadoresEquipamento, DecodesTheFrameIntoItsReadings)
{
    VerificacaoMSG v;
    verificarCaso(GetParam(), v);
}

// Rows with short payloads (nox_curto with 6 bytes instead of 7, eficiencia_curta with 11 instead
// of 13, emitec_vazio with none) expect nothing, so verificarCaso requires the readings to be
// empty. The "_fora" rows carry a fault byte outside the table: nox is still read, but
// statusnoxbancada must stay absent. Jumpy decodes from 11 bytes as well as 12. The status rows
// expect readings only under statusequip.
INSTANTIATE_TEST_SUITE_P(
    Equipamento, DecodificadoresEquipamento,
    testing::Values(
        CasoDecodificador{"nox", 0x0001, "FF FF FF FF 00 C8 05",
                          {{"nox", V(-1)}, {"o2Depois", V(20.0)}, {"noxStatus", V(1)}, {"o2Status", V(0)},
                           {"aquecedor", V(1)}, {"tensao", V(0)}},
                          {"statusnoxbancada"}},
        CasoDecodificador{"nox_grande", 0x0001, "00 01 86 A0 FF FF 0A",
                          {{"nox", V(100000)}, {"o2Depois", V(6553.5)}, {"noxStatus", V(0)}, {"o2Status", V(1)},
                           {"aquecedor", V(0)}, {"tensao", V(1)}}},
        CasoDecodificador{"nox_curto", 0x0001, "FF FF FF FF 00 C8", {}},
        CasoDecodificador{"nox_falhas", 0x000F, "00 00 00 10 00 C8 03",
                          {{"nox", V(16)}}, {}, {{"statusnoxbancada", "open_wire_linear_lambda"}}},
        CasoDecodificador{"nox_falhas_fora", 0x000F, "00 00 00 10 00 C8 0A", {{"nox", V(16)}}, {"statusnoxbancada"}},
        CasoDecodificador{"nox_sprinter", 0x000E, "00 00 00 10 00 C8 01 01",
                          {{"o2Depois", V(20.0)}}, {}, {{"statusnoxbancada", "usedProbe"}}},
        CasoDecodificador{"nox_sprinter_fora", 0x000E, "00 00 00 10 00 C8 03", {{"nox", V(16)}},
                          {"statusnoxbancada"}},
        CasoDecodificador{"eficiencia", 0x0002, "00 64 00 32 50 01 2C 02 58 03 20 07 09",
                          {{"noxAntes", V(100)}, {"noxDepois", V(50)}, {"carga", V(80)}, {"tempEsc1", V(30.0)},
                           {"tempEsc2", V(60.0)}, {"tempMotor", V(80.0)}, {"injecaoefic", V(7)},
                           {"injecao2efic", V(9)}}},
        CasoDecodificador{"eficiencia_curta", 0x0002, "00 64 00 32 50 01 2C 02 58 03 20", {}},
        CasoDecodificador{"particulado_pre1", 0x0003, "01 F4 80 00 C8 06",
                          {{"anulappmparticulado", V(false)}, {"anulapwmparticulado", V(false)},
                           {"anulatempparticulado", V(false)}, {"anulafasesparticulado", V(false)},
                           {"ppmParticulado", V(5.0)}, {"pwmParticulado", V(128)}, {"tempParticulado", V(200.0)},
                           {"standBy", V(0)}, {"pre1", V(1)}, {"pre2", V(1)}, {"emLeitura", V(0)},
                           {"regenerando", V(0)}, {"falhasParticulado", V(0)}, {"fase", V(FaseParticulado::pre1)}}},
        CasoDecodificador{"particulado_falha", 0x0003, "00 00 00 00 00 20",
                          {{"fase", V("falha")}, {"falhasParticulado", V(1)}}},
        CasoDecodificador{"particulado_nenhuma", 0x0003, "00 00 00 00 00 00", {{"fase", V(0)}}},
        CasoDecodificador{"particulado_regenerando", 0x0003, "00 00 00 00 00 30",
                          {{"fase", V(FaseParticulado::regenerando)}}},
        CasoDecodificador{"particulado_anulado", 0x0003, "FF FF FF FF FF FF",
                          {{"fase", V(FaseParticulado::standby)}, {"anulafasesparticulado", V(true)},
                           {"anulappmparticulado", V(true)}, {"anulapwmparticulado", V(true)},
                           {"anulatempparticulado", V(true)}, {"ppmParticulado", V(655.35)}}},
        CasoDecodificador{"amonia", 0x0004, "00 64 00 0A 03",
                          {{"nh3Amonia", V(100.0)}, {"no2Amonia", V(10.0)}, {"aquecedorAmonia", V(1)},
                           {"tensaoAmonia", V(1)}}},
        CasoDecodificador{"emitec", 0x0005, "A5",
                          {{"sistemadeslEmitec", V(1)}, {"retornoarlaEmitec", V(0)}, {"prontoinjetarEmitec", V(1)},
                           {"empreparacaoEmitec", V(0)}, {"valvulaEmitec", V(0)}, {"pressaoEmitec", V(1)},
                           {"injetandoEmitec", V(0)}, {"dosagemEmitec", V(1)}}},
        CasoDecodificador{"emitec_vazio", 0x0005, "", {}},
        CasoDecodificador{"jumpy_12_bytes", 0x0006, "01 2C 01 2D 28 00 19 00 50 00 03 05",
                          {{"pressaoDigJumpy", V(300)}, {"pressaoRealJumpy", V(301)}, {"tempAquecJumpy", V(40)},
                           {"tempArlaJumpy", V(25.0)}, {"nivelArlaJumpy", V(80.0)}, {"falhasJumpy", V(3)},
                           {"bitsonda", V(1)}, {"bitbomba", V(0)}, {"bitecu", V(1)}, {"check", V("")}}},
        CasoDecodificador{"jumpy_11_bytes", 0x0006, "01 2C 01 2D 28 00 19 00 50 00 06",
                          {{"falhasJumpy", V(6)}, {"bitsonda", V(1)}, {"bitbomba", V(1)}, {"bitecu", V(0)}}},
        CasoDecodificador{"sensortemp", 0x0008, "09 C4 00 01 FF FF 27 10",
                          {{"sensortemp1", V(25.0)}, {"sensortemp2", V(0.01)}, {"sensortemp3", V(655.35)},
                           {"sensortemp4", V(100.0)}}},
        CasoDecodificador{"status_rede_conhecida", 0x0EC0, "04 E2 00 00 00 00 00 02",
                          {{"statusequip", V("Volvo E5; Volvo E6")}}},
        CasoDecodificador{"status_procurando", 0x0EC0, "04 E2 00 00 00 00 00 01",
                          {}, {}, {{"statusequip", "searchsnd"}}},
        CasoDecodificador{"status_sem_rede", 0x0EC0, "04 E2 00 00 00 00 00 A3",
                          {}, {}, {{"statusequip", "sondanaoencontrada"}}}),
    nomeDoCaso);

// Resetting before and after keeps the globals at their starting dash for every test, this file's
// and other files' alike.
class GlobaisEquip : public testing::Test {
protected:
    void SetUp() override { reiniciarGlobaisEquip(); }
    void TearDown() override { reiniciarGlobaisEquip(); }
    VerificacaoMSG v;
};

TEST_F(GlobaisEquip, StartAsADash)
{
    EXPECT_EQ(versaoSoftwareEquip, QStringLiteral("-"));
    EXPECT_EQ(serialEquip, QStringLiteral("-"));
}

// One 10-byte frame sets the serial and both versions, and adds nothing to the readings.
TEST_F(GlobaisEquip, IdentificationSetsSerialAndVersions)
{
    v.separandoMsg(quadroRecebido(0x0000, "00 00 00 64 01 02 00 02 05 01"));
    EXPECT_EQ(serialEquip, QStringLiteral("100"));
    EXPECT_EQ(versaoHardwareEquip, QStringLiteral("1.2.0"));
    EXPECT_EQ(versaoSoftwareEquip, QStringLiteral("2.5.1"));
    EXPECT_TRUE(v.leituras.isEmpty());

    // The same frame with 80 in place of 00 before the low bytes gives the same number with a D
    // appended; 7F FF gives 32767.
    v.separandoMsg(quadroRecebido(0x0000, "00 00 80 64 01 02 00 02 05 01"));
    EXPECT_EQ(serialEquip, QStringLiteral("100D"));
    v.separandoMsg(quadroRecebido(0x0000, "00 00 7F FF 01 02 00 02 05 01"));
    EXPECT_EQ(serialEquip, QStringLiteral("32767"));

    v.separandoMsg(quadroRecebido(0x0000, "00 00 00 01 09 09 09 09 09")); // 9 bytes: ignored
    EXPECT_EQ(serialEquip, QStringLiteral("32767"));
    EXPECT_EQ(versaoSoftwareEquip, QStringLiteral("2.5.1"));
}

// The status frame writes the voltage with one decimal and the last byte as a hex code without a
// leading zero (05 gives "0x5").
TEST_F(GlobaisEquip, StatusSetsVoltageAndCode)
{
    v.separandoMsg(quadroRecebido(0x0EC0, "04 E2 00 00 00 00 00 A3"));
    EXPECT_EQ(tensaoEquip, QStringLiteral("12.5"));
    EXPECT_EQ(codigoStatusEquip, QStringLiteral("0xA3"));
    v.separandoMsg(quadroRecebido(0x0EC0, "09 60 00 00 00 00 00 05"));
    EXPECT_EQ(tensaoEquip, QStringLiteral("24.0"));
    EXPECT_EQ(codigoStatusEquip, QStringLiteral("0x5"));
}

// The second frame's fault byte 0A is outside the table, so the text from the first frame stays
// while nox is updated to the new 32.
TEST(Decodificadores, FaultOutsideTheTableKeepsThePreviousText)
{
    VerificacaoMSG v;
    v.separandoMsg(quadroRecebido(0x000F, "00 00 00 10 00 C8 03"));
    v.separandoMsg(quadroRecebido(0x000F, "00 00 00 20 00 C8 0A"));
    EXPECT_EQ(v.leituras.value("statusnoxbancada").texto(), AllTexts::texto("open_wire_linear_lambda"));
    EXPECT_EQ(v.leituras.value("nox"), ValorLeitura(32));
}

// Distinct codes make the set as large as the enum, and each code maps back to its own value; the
// loops cast every index from zero to the count minus one.
TEST(Decodificadores, NetworkCodesAreDistinctAndMapBack)
{
    QSet<int> codigos;
    for (int i = 0; i < quantidadeEnum<statusRedeEquip>(); ++i)
        codigos.insert(codigoRedeEquip(static_cast<statusRedeEquip>(i)));
    EXPECT_EQ(codigos.size(), quantidadeEnum<statusRedeEquip>());
    for (int i = 0; i < quantidadeEnum<statusRedeEquip>(); ++i) {
        const auto rede = static_cast<statusRedeEquip>(i);
        EXPECT_EQ(redeEquipPorCodigo(codigoRedeEquip(rede)), rede);
    }
}
