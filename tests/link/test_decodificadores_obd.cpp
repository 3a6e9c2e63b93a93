/*
 * Table-driven tests of OBD decoding on identifier 0x0007. Each case gives a hex frame and the
 * readings a VerificacaoMSG must hold after it; a case with no readings is a frame that must write
 * nothing. Frames that start with 0B carry a page byte next and fill the single "obd" map, while
 * the 00 frame fills "falha" instead. The standalone tests check that a page replaces the whole
 * map, that a short frame leaves it as it was, and how torque mode codes become text.
 */
#include "tabela_decodificadores.h"

#include <QSet>

using V = ValorLeitura;

class DecodificadoresObd : public testing::TestWithParam<CasoDecodificador> {};

TEST_P(DecodificadoresObd, DecodesTheFrameIntoItsReadings)
{
    // A fresh receiver per case, so no reading left by an earlier case can satisfy this one.
    VerificacaoMSG v;
    verificarCaso(GetParam(), v);
}

// The short cases are full frames cut down: generico2_curto is generico2 without its last byte,
// and pagina_curta keeps only the first four bytes of the obd0 frame. Both expect nothing written,
// as do an unlisted page (03) and a frame of just 0B.
INSTANTIATE_TEST_SUITE_P(
    Obd, DecodificadoresObd,
    testing::Values(
        CasoDecodificador{"obd0", 0x0007, "0B D0 01 2C 03 20 27 10",
                          {{"obd", mapaDe({{"tempar", V(30.0)}, {"tempagua", V(80.0)}, {"pressturbo", V(1000.0)}})}}},
        CasoDecodificador{"obd1_nao_disponivel", 0x0007, "0B D1 FF FF FF FF",
                          {{"obd", mapaDe({{"carga", V(255)}, {"nivelarla", V(255)}, {"temparla", V(65535)}})}}},
        CasoDecodificador{"obd2", 0x0007, "0B D2 01 F4 02 58",
                          {{"obd", mapaDe({{"tempexau1", V(500.0)}, {"tempexau2", V(600.0)}})}}},
        CasoDecodificador{"obd3_nao_disponivel", 0x0007, "0B D3 FF FF FF FF",
                          {{"obd", mapaDe({{"pressarla", V(6553.5)}, {"rotbombaarla", V(65535)}})}}},
        CasoDecodificador{"obd4", 0x0007, "0B D4 00 5A AA 0C 01 F4",
                          {{"obd", mapaDe({{"temparadm", V(90)}, {"bomba", V(170)}, {"consarla", V(12)},
                                           {"tempcatal", V(500)}})}}},
        CasoDecodificador{"obd5", 0x0007, "0B D5 32 28 07 D0 00 0C 00 64",
                          {{"obd", mapaDe({{"torque", V(50)}, {"pedal", V(40)}, {"rotacao", V(2000)},
                                           {"bateria", V(12)}, {"pressatm", V(100)}})}}},
        CasoDecodificador{"obd8", 0x0007, "0B D8 01 F4 00 32 5A",
                          {{"obd", mapaDe({{"noxantes", V(500)}, {"noxdepois", V(50)}, {"eficiencia", V(90)}})}}},
        CasoDecodificador{"obda", 0x0007, "0B DA 01 02 03 04 05",
                          {{"obd", mapaDe({{"injecao", V(1)}, {"fuligem", V(2)}, {"teordecinza", V(3)},
                                           {"contrapressao", V(0x0405)}})}}},
        CasoDecodificador{"obdb", 0x0007, "0B DB 00 64 00 C8 01 2C 01 90 01 F4",
                          {{"obd", mapaDe({{"gas_recirc_1_temp", V(10.0)},
                                           {"gas_recirc_1_EGR1_mass_flow_rate", V(20.0)},
                                           {"air_mass_flow_rate", V(30.0)}, {"obd_press_dpf_ent", V(40.0)},
                                           {"obd_press_dpf_sai", V(50.0)}})}}},
        CasoDecodificador{"generico1", 0x0007, "0B 01 01 50 64 07 D0 20 03 40 00 46 C8 5A",
                          {{"obd", mapaDe({{"modotorque", V("Accelerator pedal/operator selection")},
                                           {"torquedmdmotorista", V(80)}, {"torqueatual", V(100.0)},
                                           {"rotacao", V(2000)}, {"torquedmdmotor", V(32)},
                                           {"fontedecontrole", V(3)}, {"poscisaopedal", V(64)},
                                           {"aceleradorremoto", V(0)}, {"carga", V(70)},
                                           {"torquemaxatual", V(200)}, {"tempagua", V(90)}})}}},
        CasoDecodificador{"generico2_byte6_em_pressturbokpa", 0x0007, "0B 02 5A 00 64 00 96 28 07 01 F4 01 2C",
                          {{"obd", mapaDe({{"tempcombustivel", V(90.0)}, {"tempoleo", V(100.0)},
                                           {"pressturbokpa", V(7)}, {"tempadmissao", V(40)},
                                           {"tempdescarga", V(500.0)}, {"pressoleo", V(300)}})}}},
        CasoDecodificador{"generico2_curto", 0x0007, "0B 02 5A 00 64 00 96 28 07 01 F4 01", {}},
        CasoDecodificador{"pagina_curta", 0x0007, "0B D0 01 2C", {}},
        CasoDecodificador{"pagina_desconhecida", 0x0007, "0B 03 01 02 03 04 05 06 07 08 09 0A 0B 0C", {}},
        CasoDecodificador{"payload_de_um_byte", 0x0007, "0B", {}},
        CasoDecodificador{"falha", 0x0007, "00 02 07",
                          {{"falha", mapaDe({{"falhaRotacao", V(2)}, {"falhaTensaoBat", V(7)}})}}, {"obd"}},
        CasoDecodificador{"falha_curta", 0x0007, "00 02", {}}),
    nomeDoCaso);

TEST(Obd, EachPageReplacesTheWholeMap)
{
    VerificacaoMSG v;
    v.separandoMsg(quadroRecebido(0x0007, "0B D5 32 28 07 D0 00 0C 00 64"));
    v.separandoMsg(quadroRecebido(0x0007, "0B D6 00 19 00 64 00 65"));
    EXPECT_EQ(v.leituras.value("obd").mapa().keys(), (QStringList{"tempext", "pressarent", "pressarsai"}));
    // The D6 frame ends in 00 65, and that last byte becomes pressarsai.
    EXPECT_EQ(v.leituras.value("obd").mapa().value(OBDType::pressarsai), ValorLeitura(0x65));

    v.separandoMsg(quadroRecebido(0x0007, "0B D0 01 2C")); // too short: the map stays
    // tempext came from the D6 page, so its presence shows the cut D0 frame left the map
    // untouched.
    EXPECT_TRUE(v.leituras.value("obd").mapa().contains(OBDType::tempext));
}

TEST(Obd, UnknownTorqueModeBecomesAnErrorWithItsCode)
{
    // An unknown mode code is told by its hex value: 26 is 0x1A.
    EXPECT_EQ(modoTorque::obterDescricao(26), QStringLiteral("Erro: 0x1A"));
    VerificacaoMSG v;
    // The generico1 frame with its mode byte 01 replaced by 1A. The mode reading takes the same
    // error text instead of a description.
    v.separandoMsg(quadroRecebido(0x0007, "0B 01 1A 50 64 07 D0 20 03 40 00 46 C8 5A"));
    EXPECT_EQ(v.leituras.value("obd").mapa().value(OBDType::modotorque), ValorLeitura("Erro: 0x1A"));
}

TEST(Obd, TorqueModeCodesAreUniqueAndThoseOfJ1939)
{
    QSet<int> codigos;
    // Every index from 0 up to the enum count is cast to an enum value. The set ending with as
    // many codes as there are values shows that no two values share a code.
    for (int i = 0; i < quantidadeEnum<ObdModoTorque>(); ++i)
        codigos.insert(modoTorque::codigo(static_cast<ObdModoTorque>(i)));
    EXPECT_EQ(codigos.size(), quantidadeEnum<ObdModoTorque>());
    EXPECT_EQ(modoTorque::codigo(ObdModoTorque::idle), 0);
    EXPECT_EQ(modoTorque::codigo(ObdModoTorque::highSpeedGovernor), 9);
    EXPECT_EQ(modoTorque::codigo(ObdModoTorque::notAvailable), 15);
    // textoEnum gives the enum type name and the value name joined by a dot.
    EXPECT_EQ(textoEnum(ObdModoTorque::torqLimiter), QStringLiteral("ObdModoTorque.torqLimiter"));
}
