#pragma once
// Enumerations of the equipment's own messages and of the sensor tests.
#include "link/info_enum.h"

#include <optional>

// Fault code of the NOx bench message; each value's text is the catalogue
// text of the key of the same name.
enum class NOXFAULTS {
    no_errors,
    heater_open_wire,
    open_wire_nox,
    open_wire_linear_lambda,
    open_wire_binary_lambda,
    short_heater,
    short_nox,
    short_linear_lambda,
    short_binary_lambda,
    not_started_faults,
};
template <>
struct InfoEnum<NOXFAULTS> {
    static constexpr const char *tipo = "NOXFAULTS";
    static constexpr std::array<const char *, 10> nomes{
        "no_errors", "heater_open_wire", "open_wire_nox", "open_wire_linear_lambda", "open_wire_binary_lambda",
        "short_heater", "short_nox", "short_linear_lambda", "short_binary_lambda", "not_started_faults"};
};

// Probe state of the Sprinter NOx message; text = catalogue text of the name.
enum class StatusSprinter { newProbe, usedProbe, not_started_snd };
template <>
struct InfoEnum<StatusSprinter> {
    static constexpr const char *tipo = "StatusSprinter";
    static constexpr std::array<const char *, 3> nomes{"newProbe", "usedProbe", "not_started_snd"};
};

// The vehicle network (probe family) the equipment has configured or
// detected, as byte 7 of the status message says.
enum class statusRedeEquip {
    configrede,
    searchsnd,
    volvo,
    ivecoe5,
    mercedese5,
    scania,
    volvoe5,
    ivecoe6,
    volksIvecoe6,
    mercedese6,
    daf,
    renault,
    vwleve,
    fiatscudo,
    mercedesleve,
    fiattorojeep,
    detroid,
    kenworthx15,
    scaniaeuropae6,
    sprinternovae6,
    volksIvecoe6_2,
    unknown,
};
template <>
struct InfoEnum<statusRedeEquip> {
    static constexpr const char *tipo = "statusRedeEquip";
    static constexpr std::array<const char *, 22> nomes{
        "configrede", "searchsnd",    "volvo",        "ivecoe5",      "mercedese5",  "scania",
        "volvoe5",    "ivecoe6",      "volksIvecoe6", "mercedese6",   "daf",         "renault",
        "vwleve",     "fiatscudo",    "mercedesleve", "fiattorojeep", "detroid",     "kenworthx15",
        "scaniaeuropae6", "sprinternovae6", "volksIvecoe6_2", "unknown"};
};

// The byte the equipment sends for each network. The equipment numbers its
// networks in the order of this list: configuring 0x00, searching 0x01, then
// one code per probe family, 0x02 (volvo) to 0x14 (volksIvecoe6_2), and 0x15
// once the network is settled without a named family ("Ok").
constexpr int codigoRedeEquip(statusRedeEquip valor) { return static_cast<int>(valor); }

// First network, in declaration order, whose code equals the byte.
std::optional<statusRedeEquip> redeEquipPorCodigo(int byte);

// Phase of the particulate sensor.
enum class FaseParticulado { standby, pre1, pre2, emLeitura, regenerando };
template <>
struct InfoEnum<FaseParticulado> {
    static constexpr const char *tipo = "FaseParticulado";
    static constexpr std::array<const char *, 5> nomes{"standby", "pre1", "pre2", "emLeitura", "regenerando"};
};
