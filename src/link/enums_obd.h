#pragma once
// Enumerations of the OBD pages (message id 0x0007).
#include "link/info_enum.h"

#include <QString>

// One value per quantity the equipment relays from the vehicle's socket.
enum class OBDType {
    tempar, tempagua, pressturbo, carga, nivelarla, temparla, tempexau1, tempexau2, pressarla, rotbombaarla,
    temparadm, bomba, consarla, tempcatal, torque, pedal, rotacao, bateria, pressatm, tempext,
    pressarent, pressarsai, sensornox, temptanqarla, pressdpfdif, noxantes, noxdepois, eficiencia,
    nivelarlaporc, nivelarlalitros, nivelarlamm, injecao, fuligem, teordecinza, contrapressao, modotorque,
    torquedmdmotorista, fontedecontrole, torquedmdmotor, poscisaopedal, aceleradorremoto, tempcombustivel,
    tempoleo, tempadmissao, tempdescarga, pressoleo, pressgnv, pressturbokpa, torqueatual, torquemaxatual,
    gas_recirc_1_temp, gas_recirc_1_EGR1_mass_flow_rate, air_mass_flow_rate, obd_press_dpf_ent,
    obd_press_dpf_sai,
};
template <>
struct InfoEnum<OBDType> {
    static constexpr const char *tipo = "OBDType";
    static constexpr std::array<const char *, 55> nomes{
        "tempar", "tempagua", "pressturbo", "carga", "nivelarla", "temparla", "tempexau1", "tempexau2",
        "pressarla", "rotbombaarla", "temparadm", "bomba", "consarla", "tempcatal", "torque", "pedal",
        "rotacao", "bateria", "pressatm", "tempext", "pressarent", "pressarsai", "sensornox", "temptanqarla",
        "pressdpfdif", "noxantes", "noxdepois", "eficiencia", "nivelarlaporc", "nivelarlalitros", "nivelarlamm",
        "injecao", "fuligem", "teordecinza", "contrapressao", "modotorque", "torquedmdmotorista",
        "fontedecontrole", "torquedmdmotor", "poscisaopedal", "aceleradorremoto", "tempcombustivel", "tempoleo",
        "tempadmissao", "tempdescarga", "pressoleo", "pressgnv", "pressturbokpa", "torqueatual",
        "torquemaxatual", "gas_recirc_1_temp", "gas_recirc_1_EGR1_mass_flow_rate", "air_mass_flow_rate",
        "obd_press_dpf_ent", "obd_press_dpf_sai"};
};

enum class FalhaType { falhaRotacao, falhaTensaoBat };
template <>
struct InfoEnum<FalhaType> {
    static constexpr const char *tipo = "FalhaType";
    static constexpr std::array<const char *, 2> nomes{"falhaRotacao", "falhaTensaoBat"};
};

// Engine torque mode as the equipment relays it (one byte).
enum class ObdModoTorque {
    idle, acceleratorPedalGovernor, cruiseControl, powerTakeOffGovernor, roadSpeedLimiter, asrControl,
    transmissionControl, absControl, torqLimiter, highSpeedGovernor, retarderControl, notDefined,
    fuelLimitation, torqDemand, speedDemand, notAvailable, na,
};
template <>
struct InfoEnum<ObdModoTorque> {
    static constexpr const char *tipo = "ObdModoTorque";
    static constexpr std::array<const char *, 17> nomes{
        "idle", "acceleratorPedalGovernor", "cruiseControl", "powerTakeOffGovernor", "roadSpeedLimiter",
        "asrControl", "transmissionControl", "absControl", "torqLimiter", "highSpeedGovernor",
        "retarderControl", "notDefined", "fuelLimitation", "torqDemand", "speedDemand", "notAvailable", "na"};
};

namespace modoTorque {
// The byte of each mode. Where a mode is one of SAE J1939's engine torque
// modes (SPN 899) it carries that code: 0 idle ... 9 high speed governor,
// 10 braking system (retarder), 13 not defined, 15 not available. The
// equipment's own modes without a J1939 code use 16 to 18, and 0xFF is the
// all-ones "not available" byte.
int codigo(ObdModoTorque valor);
// The description shown on the OBD screen.
QString descricao(ObdModoTorque valor);
// Description of the mode whose code equals the byte, else "Erro: 0x" and the
// byte in upper-case hexadecimal.
QString obterDescricao(int codigo);
} // namespace modoTorque
