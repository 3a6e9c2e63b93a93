#pragma once
// The scenarios the simulated equipment plays. Every value a scenario decides
// lives in the one table of cenario_equipamento.cpp; the model only adds the
// timing and a small, repeatable wobble to the live values.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <optional>

// Wire values follow the payload layouts: all ones means "not available".
constexpr quint16 ausente16 = 0xFFFF;
constexpr quint8 ausente8 = 0xFF;

struct CenarioEquipamento {
    QString nome;
    QString descricao;

    struct Identificacao {
        quint32 serie = 0;            // >= 0x8000 is shown with a "D"
        std::array<quint8, 3> versaoHardware{};
        std::array<quint8, 3> versaoSoftware{};
        quint16 tensaoCentesimos = 0;  // supply voltage x 100
    } identificacao;

    // Loss of the link: after this many ms of connection the equipment falls
    // silent (nothing sent, nothing heard) for the given time, then answers
    // probes again. A negative value: never.
    struct Queda {
        int aposMs = -1;
        int duracaoMs = 0;
    } queda;

    // Bench mode (00 00 01): network search, then NOx messages.
    struct Bancada {
        int configurandoMs = 0;        // status "configrede"
        int procurandoMs = 0;          // then status "searchsnd"
        QString rede;                  // then the detected network (statusRedeEquip value name)
        quint16 idMensagem = 0x000F;   // 0x000F: NOx with fault index; 0x000E: Sprinter probe state
        quint32 noxPpm = 0;
        quint16 o2Decimos = 0;         // ausente16: the probe has no O2 sensor
        quint8 bitsStatus = 0;         // bit 0 NOx, 1 O2, 2 heater, 3 voltage
        quint8 estado = 0;             // fault index (NOXFAULTS) or Sprinter probe state
    } bancada;

    // Catalytic efficiency (00 0E code, D0 01 DA): NOx before depends on the vehicle.
    struct Eficiencia {
        int eficienciaPct = 0;
        quint8 carga = 0;              // ausente8: not available
        quint16 tempMotorDecimos = 0;
        quint16 tempEsc1Decimos = 0;   // ausente16: not available
        quint16 tempEsc2Decimos = 0;
        quint8 injetor1 = 0;           // 0xAA on, 0xBB off, anything else absent
        quint8 injetor2 = 0;
    } eficiencia;

    // Ammonia sensor (00 05 00).
    struct Amonia {
        quint16 nh3Ppm = 0;
        quint16 no2Ppm = 0;
        quint8 bits = 0;               // bit 0 heater, bit 1 voltage
    } amonia;

    // Temperature sensors (00 05 01), degrees x 100; ausente16: no sensor.
    std::array<quint16, 4> temperaturasCentesimos{};

    // Particulate sensor (00 05 02): stand-by, pre-heating 1 and 2, an optional
    // regeneration, then reading.
    struct Particulado {
        int standbyMs = 0;
        int pre1Ms = 0;
        int pre2Ms = 0;
        int regeneracaoMs = 0;         // 0: no regeneration
        quint16 pmCentesimos = 0;      // PM current in the reading phase, uA x 100
        bool falha = false;            // fault bit in the reading phase
        // For this long after the command the sensor is still waking up: PWM
        // and temperature are sent as not available and the phase byte as 0.
        int semDadosMs = 0;
    } particulado;

    // Emitec dosing unit (00 B0 01 dosage, 00 B0 00 air valve); status bits:
    // 0 off, 1 ARLA return, 2 ready, 3 preparation, 4 valve, 5 pressure,
    // 6 injecting, 7 dosage running.
    struct Emitec {
        int preparacaoMs = 0;
        int prontoMs = 0;
        quint8 bitsPronto = 0;
        quint8 bitsDosando = 0;
        quint8 bitsValvula = 0;
    } emitec;

    // Jumpy module (00 B0 04 pump, 00 B0 03 system, 00 B0 02 presence check).
    struct Jumpy {
        quint16 pressaoBar = 0;        // reached after the pump's ramp
        quint16 tempArla = 0;          // degrees, not scaled
        quint16 nivelLitros = 0;
        quint16 falhas = 0;            // fault word
        quint8 presenca = 0;           // bit 2 probe, bit 1 pump, bit 0 control unit
    } jumpy;

    // OBD (00 0B code; 0B EE 01/02 generic): fields sent as "not available".
    QStringList obdIndisponiveis;
};

// The table, in its order.
const std::array<CenarioEquipamento, 5> &tabelaCenarios();

// The scenario of that name, if there is one.
std::optional<CenarioEquipamento> cenarioPorNome(const QString &nome);
