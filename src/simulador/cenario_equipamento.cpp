#include "simulador/cenario_equipamento.h"

namespace {

// The good part; the dropped-link scenario plays the same part.
const CenarioEquipamento pecaBoa = {
    .nome = QStringLiteral("bom"),
    .descricao = QStringLiteral("peça boa: todos os testes aprovam"),
    .identificacao = {.serie = 20231, .versaoHardware = {1, 2, 0}, .versaoSoftware = {2, 5, 1},
                      .tensaoCentesimos = 1245},
    .queda = {},
    .bancada = {.configurandoMs = 2000, .procurandoMs = 2000, .rede = QStringLiteral("daf"),
                .idMensagem = 0x000F, .noxPpm = 12, .o2Decimos = 209, .bitsStatus = 0x0F, .estado = 0},
    .eficiencia = {.eficienciaPct = 82, .carga = 55, .tempMotorDecimos = 850, .tempEsc1Decimos = 2750,
                   .tempEsc2Decimos = 2620, .injetor1 = 0xAA, .injetor2 = 0xBB},
    .amonia = {.nh3Ppm = 0, .no2Ppm = 0, .bits = 0x03},
    .temperaturasCentesimos = {2540, 18025, 23010, 9550},
    .particulado = {.standbyMs = 3000, .pre1Ms = 6000, .pre2Ms = 6000, .regeneracaoMs = 0,
                    .pmCentesimos = 0, .falha = false},
    .emitec = {.preparacaoMs = 3000, .prontoMs = 2000, .bitsPronto = 0x24, .bitsDosando = 0xE4,
               .bitsValvula = 0x10},
    .jumpy = {.pressaoBar = 9, .tempArla = 23, .nivelLitros = 12, .falhas = 0x0000, .presenca = 0x07},
    .obdIndisponiveis = {QStringLiteral("pressatm"), QStringLiteral("tempext")},
};

CenarioEquipamento pecaBoaComQueda()
{
    CenarioEquipamento c = pecaBoa;
    c.nome = QStringLiteral("queda");
    c.descricao = QStringLiteral("peça boa, mas o link cai 20 s após conectar e volta 10 s depois");
    c.queda = {.aposMs = 20000, .duracaoMs = 10000};
    return c;
}

CenarioEquipamento catalisadorForaDasCondicoes()
{
    CenarioEquipamento c = pecaBoa;
    c.nome = QStringLiteral("condicoes");
    c.descricao = QStringLiteral("catalisador eficiente, mas carga, motor e escape 1 abaixo dos limites do teste");
    c.eficiencia = {.eficienciaPct = 80, .carga = 30, .tempMotorDecimos = 650, .tempEsc1Decimos = 2200,
                    .tempEsc2Decimos = 2500, .injetor1 = 0xAA, .injetor2 = 0xBB};
    return c;
}

// One row per scenario. "bom" approves every test; "reprovado" rejects each
// test for a reason the test names; "semsensor" lacks sensors the tests know
// how to do without; "queda" is a good part whose link drops after a while;
// "condicoes" is an efficient catalyst measured outside the test's conditions.
const std::array<CenarioEquipamento, 5> tabela = {{
    pecaBoa,
    {
        .nome = QStringLiteral("reprovado"),
        .descricao = QStringLiteral("peça com defeito: cada teste reprova"),
        .identificacao = {.serie = 20231, .versaoHardware = {1, 2, 0}, .versaoSoftware = {2, 5, 1},
                          .tensaoCentesimos = 1180},
        .queda = {},
        // NOx high, O2 low, heater failed, heater open wire.
        .bancada = {.configurandoMs = 2000, .procurandoMs = 2000, .rede = QStringLiteral("volvo"),
                    .idMensagem = 0x000F, .noxPpm = 185, .o2Decimos = 176, .bitsStatus = 0x0B, .estado = 1},
        // Efficiency below 50 % with every condition met.
        .eficiencia = {.eficienciaPct = 31, .carga = 52, .tempMotorDecimos = 860, .tempEsc1Decimos = 2710,
                       .tempEsc2Decimos = 2580, .injetor1 = 0xAA, .injetor2 = 0xAA},
        // NH3 and NO2 above zero, heater failed.
        .amonia = {.nh3Ppm = 14, .no2Ppm = 3, .bits = 0x02},
        .temperaturasCentesimos = {2540, 31250, ausente16, 9550},
        // PM current in the reading phase and the fault bit, after a regeneration.
        .particulado = {.standbyMs = 3000, .pre1Ms = 6000, .pre2Ms = 6000, .regeneracaoMs = 4000,
                        .pmCentesimos = 35, .falha = true},
        // No pressure and no injection: ARLA return only.
        .emitec = {.preparacaoMs = 3000, .prontoMs = 2000, .bitsPronto = 0x02, .bitsDosando = 0x82,
                   .bitsValvula = 0x00},
        .jumpy = {.pressaoBar = 2, .tempArla = 23, .nivelLitros = 3, .falhas = 0x0009, .presenca = 0x05},
        .obdIndisponiveis = {QStringLiteral("pressatm"), QStringLiteral("tempext"),
                             QStringLiteral("sensornox")},
    },
    {
        .nome = QStringLiteral("semsensor"),
        .descricao = QStringLiteral("sensores ausentes: sonda sem O2, temperatura de escape e carga ausentes"),
        .identificacao = {.serie = 0x8000 + 417, .versaoHardware = {1, 2, 0}, .versaoSoftware = {2, 5, 1},
                          .tensaoCentesimos = 1238},
        .queda = {},
        // A Sprinter probe without O2 sensor: approves on NOx and the status bits.
        .bancada = {.configurandoMs = 2000, .procurandoMs = 2000, .rede = QStringLiteral("mercedesleve"),
                    .idMensagem = 0x000E, .noxPpm = 8, .o2Decimos = ausente16, .bitsStatus = 0x0F, .estado = 1},
        // No load reading, no second exhaust temperature, no second injector.
        .eficiencia = {.eficienciaPct = 78, .carga = ausente8, .tempMotorDecimos = 820, .tempEsc1Decimos = 2680,
                       .tempEsc2Decimos = ausente16, .injetor1 = 0xAA, .injetor2 = 0x00},
        .amonia = {.nh3Ppm = 0, .no2Ppm = 0, .bits = 0x03},
        .temperaturasCentesimos = {2540, 18025, 23010, ausente16},
        // A sensor slow to wake: no PWM, temperature or phase for its first second.
        .particulado = {.standbyMs = 3000, .pre1Ms = 6000, .pre2Ms = 6000, .regeneracaoMs = 0,
                        .pmCentesimos = 0, .falha = false, .semDadosMs = 1000},
        .emitec = {.preparacaoMs = 3000, .prontoMs = 2000, .bitsPronto = 0x24, .bitsDosando = 0xE4,
                   .bitsValvula = 0x10},
        .jumpy = {.pressaoBar = 9, .tempArla = 23, .nivelLitros = 12, .falhas = 0x0000, .presenca = 0x03},
        .obdIndisponiveis = {QStringLiteral("pressatm"), QStringLiteral("tempext"), QStringLiteral("carga"),
                             QStringLiteral("tempexau2")},
    },
    pecaBoaComQueda(),
    catalisadorForaDasCondicoes(),
}};

} // namespace

const std::array<CenarioEquipamento, 5> &tabelaCenarios()
{
    return tabela;
}

std::optional<CenarioEquipamento> cenarioPorNome(const QString &nome)
{
    for (const auto &c : tabela)
        if (c.nome == nome)
            return c;
    return std::nullopt;
}
