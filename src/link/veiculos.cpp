/*
 * Maps each VeiculoEnum value to the name shown for it and the code byte sent to the equipment,
 * using one constant table indexed by the enumeration's underlying value. Both public lookups go
 * through the single accessor dados.
 */
#include "link/veiculos.h"

namespace {
struct DadosVeiculo {
    const char *nome; // UTF-8
    quint8 codigo;
};

// In the enumeration's order. Two pairs share a code (the equipment treats
// them as one vehicle); codes 7, 11, 18, 21 and 22 are not used.
constexpr std::array<DadosVeiculo, 33> tabela{{
    {"Mercedes-Benz Sprinter", 20},
    {"Iveco Leve", 23},
    {"Iveco Daily", 23},
    {"Jeep", 24},
    {"Renault", 29},
    {"", 25},
    {"Fiat", 26},
    {"Fiat Scudo", 27},
    {"", 28},
    {"Volkswagen Euro 5", 0},
    {"Volkswagen Constellation Euro 6", 1},
    {"Volkswagen Euro 6 Cummins", 1},
    {"Volkswagen Express Euro 6", 32},
    {"Iveco Euro 5", 2},
    {"Iveco Euro 6", 3},
    {"Mercedes-Benz Euro 5 Fase 1", 4},
    {"Mercedes-Benz Euro 5 Fase 2", 5},
    {"Mercedes-Benz Euro 6", 6},
    {"Volvo Euro 5 Clássico", 33},
    {"Volvo VM Euro 5", 8},
    {"Volvo FH Euro 5", 9},
    {"Volvo Euro 6", 10},
    {"Scania PGR Euro 5", 34},
    {"Scania Série S Euro 5", 12},
    {"Scania Euro 6", 13},
    {"MAN Euro 5", 30},
    {"Constellation Euro 6", 14},
    {"Meteor", 15},
    {"Meteor Euro 5", 31},
    {"Ford", 16},
    {"DAF Euro 5", 17},
    {"DAF Euro 6", 35},
    {"Agralle", 19},
}};

const DadosVeiculo &dados(VeiculoEnum v)
{
    // The row position is the enumerator's value, so an enumerator added or moved in the header
    // needs its row at the same place. For example, volvoE5FH, value 20, reads {"Volvo FH Euro 5",
    // 9}.
    return tabela[std::size_t(v)];
}
} // namespace

QString textoVeiculoEnum(VeiculoEnum v)
{
    return textoEnum(v);
}

QString nomeExibicaoVeiculo(VeiculoEnum v)
{
    // fromUtf8 keeps accented names such as "Volvo Euro 5 Clássico" whole. The vwLeve and fiatToro
    // rows give an empty string.
    return QString::fromUtf8(dados(v).nome);
}

quint8 codigoVeiculo(VeiculoEnum v)
{
    // Because codes are shared, the code alone cannot tell ivecoLeve from ivecoDaily (both 23), or
    // vwE6Constellation from vwE6Cummins (both 1).
    return dados(v).codigo;
}
