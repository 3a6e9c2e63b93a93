#pragma once
// The messages the simulated equipment sends, as complete frames, built from
// the scenario, the time since the test's command and the message's sequence
// number (which drives a small, repeatable wobble of the live values).
#include "simulador/cenario_equipamento.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace mensagens_equipamento {

// Message ids.
constexpr quint16 idIdentificacao = 0x0000;
constexpr quint16 idEficiencia = 0x0002;
constexpr quint16 idParticulado = 0x0003;
constexpr quint16 idAmonia = 0x0004;
constexpr quint16 idEmitec = 0x0005;
constexpr quint16 idJumpy = 0x0006;
constexpr quint16 idObd = 0x0007;
constexpr quint16 idTemperaturas = 0x0008;
constexpr quint16 idStatus = 0x0EC0;

// Vehicle code of the efficiency request sent without a choice.
constexpr int veiculoUniversal = -1;

// The status byte of a network, by its statusRedeEquip name ("daf").
quint8 codigoRede(const QString &nomeRede);

QByteArray identificacao(const CenarioEquipamento &c);
QByteArray status(const CenarioEquipamento &c, const QString &nomeRede);

// Bench NOx message (0x000F with fault index, or 0x000E with the probe state).
QByteArray nox(const CenarioEquipamento &c, int seq);

// NOx before depends on the vehicle: heavy vehicles emit more than light ones.
int noxAntesBase(int codigoVeiculo);
QByteArray eficiencia(const CenarioEquipamento &c, int codigoVeiculo, int seq);

QByteArray amonia(const CenarioEquipamento &c, int seq);
QByteArray temperaturas(const CenarioEquipamento &c, int seq);

// Particulate sensor phase bits at that time since the command.
quint8 faseParticulado(const CenarioEquipamento &c, qint64 decorridoMs);
QByteArray particulado(const CenarioEquipamento &c, qint64 decorridoMs, int seq);

QByteArray emitecDosagem(const CenarioEquipamento &c, qint64 decorridoMs);
QByteArray emitecValvula(const CenarioEquipamento &c);

enum class TesteJumpy { bomba, sistema, check };
QByteArray jumpy(const CenarioEquipamento &c, TesteJumpy teste, qint64 decorridoMs, int seq);

// The OBD pages the equipment cycles through for a vehicle code, or for the
// generic mode.
QList<quint16> paginasObd(int codigoVeiculo, bool generico);
QByteArray obd(const CenarioEquipamento &c, quint16 pagina, int seq);

} // namespace mensagens_equipamento
