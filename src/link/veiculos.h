#pragma once
// The vehicles a test can be run for: the selector offers them, the catalytic
// efficiency test names the chosen one and sends its code to the equipment.
#include "link/info_enum.h"

#include <QString>
#include <QtGlobal>

enum class VeiculoEnum {
    mercedesSprinter,
    ivecoLeve,
    ivecoDaily,
    jeep,
    renault,
    vwLeve,
    fiat,
    fiatScudo,
    fiatToro,
    vwE5,
    vwE6Constellation,
    vwE6Cummins,
    vwE6Express,
    ivecoE5,
    ivecoE6,
    mercedesE5Fase1,
    mercedesE5Fase2,
    mercedesE6,
    volvoE5Classico,
    volvoE5VM,
    volvoE5FH,
    volvoE6,
    scaniaE5PGR,
    scaniaE5S,
    scaniaE6,
    manE5,
    constellationE6,
    meteor,
    meteorE5,
    ford,
    dafE5,
    dafE6,
    agralle,
};
template <>
struct InfoEnum<VeiculoEnum> {
    static constexpr const char *tipo = "VeiculoEnum";
    static constexpr std::array<const char *, 33> nomes{
        "mercedesSprinter", "ivecoLeve", "ivecoDaily", "jeep", "renault", "vwLeve", "fiat", "fiatScudo", "fiatToro",
        "vwE5", "vwE6Constellation", "vwE6Cummins", "vwE6Express", "ivecoE5", "ivecoE6", "mercedesE5Fase1",
        "mercedesE5Fase2", "mercedesE6", "volvoE5Classico", "volvoE5VM", "volvoE5FH", "volvoE6", "scaniaE5PGR",
        "scaniaE5S", "scaniaE6", "manE5", "constellationE6", "meteor", "meteorE5", "ford", "dafE5", "dafE6",
        "agralle"};
};

// "VeiculoEnum.mercedesSprinter".
QString textoVeiculoEnum(VeiculoEnum v);
// The name a report and the efficiency screen show ("Volvo FH Euro 5"); empty
// for the vehicles that cannot be chosen.
QString nomeExibicaoVeiculo(VeiculoEnum v);
// The third data byte of the efficiency test's vehicle request (00 0E code).
quint8 codigoVeiculo(VeiculoEnum v);
