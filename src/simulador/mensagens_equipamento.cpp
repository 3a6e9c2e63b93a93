/*
 * Encodes each message of the simulated equipment into a full frame through
 * quadro_equipamento::montar, writing multi-byte fields most significant byte first with anexar16
 * and anexar32. Values come from the CenarioEquipamento. Live ones are nudged by oscilacao, an
 * eight-step cycle indexed by the message sequence number. Time-driven ones (particulate phases,
 * Emitec dosing, Jumpy pump pressure) are picked by the milliseconds since the test command. The
 * wobble helpers pass absent markers (ausente8, ausente16) through untouched. OBD messages come
 * from a fixed page table, and fields named in the scenario's obdIndisponiveis are replaced by the
 * absent marker.
 */
#include "simulador/mensagens_equipamento.h"

#include "link/enums_equipamento.h"
#include "link/enums_obd.h"
#include "simulador/quadro_equipamento.h"

#include <algorithm>
#include <vector>

using quadro_equipamento::anexar16;
using quadro_equipamento::anexar32;
using quadro_equipamento::montar;

namespace mensagens_equipamento {

namespace {

// A slow, repeatable wobble so the live values move on the charts without
// ever crossing a test's limit.
int oscilacao(int seq)
{
    static constexpr int passos[] = {0, 1, 2, 1, 0, -1, -2, -1};
    // The double modulo keeps the index in 0..7 for a negative seq too: seq -1 gives ((-1 % 8) +
    // 8) % 8 = 7, which is step -1.
    return passos[((seq % 8) + 8) % 8];
}

quint16 oscilar16(quint16 valor, int seq, int passo)
{
    if (valor == ausente16)
        return valor;
    // passo scales the step, so passo 3 turns the cycle into -6..6, and the clamp keeps the result
    // within 0..0xFFFE, never 0xFFFF.
    return quint16(std::clamp(int(valor) + oscilacao(seq) * passo, 0, 0xFFFE));
}

quint8 oscilar8(quint8 valor, int seq, int passo)
{
    if (valor == ausente8)
        return valor;
    return quint8(std::clamp(int(valor) + oscilacao(seq) * passo, 0, 0xFE));
}

// A value that is 0 stays 0 (an approving reading must stay exactly zero).
quint16 oscilarSeNaoZero(quint16 valor, int seq)
{
    // A nonzero value is held at 1 or more: a 1 stepped by -2 clamps to 0 in oscilar16, and
    // std::max then lifts it back to 1.
    return valor == 0 ? 0 : quint16(std::max(1, int(oscilar16(valor, seq, 1))));
}

// OBD pages: each field's size in bytes and its raw value, as the vehicle
// reports it (scaled fields are in tenths).
struct CampoObd {
    const char *nome;
    int tamanho;
    // Written as is; a one-byte field keeps only the low 8 bits of this value when cast.
    int valor;
};
struct PaginaObd {
    quint16 id;
    std::vector<CampoObd> campos;
};

const std::vector<PaginaObd> &paginas()
{
    // A function-local static, built once on first use. obd matches page ids against it; a tamanho
    // of 1 writes one byte, and any other size writes two.
    static const std::vector<PaginaObd> tabela = {
        {0x0BD0, {{"tempar", 2, 300}, {"tempagua", 2, 880}, {"pressturbo", 2, 15}}},
        {0x0BD1, {{"carga", 1, 45}, {"nivelarla", 1, 70}, {"temparla", 2, 24}}},
        {0x0BD2, {{"tempexau1", 2, 310}, {"tempexau2", 2, 295}}},
        {0x0BD3, {{"pressarla", 2, 90}, {"rotbombaarla", 2, 1800}}},
        {0x0BD4, {{"temparadm", 2, 38}, {"bomba", 1, 0xAA}, {"consarla", 1, 2}, {"tempcatal", 2, 305}}},
        {0x0BD5, {{"torque", 1, 85}, {"pedal", 1, 30}, {"rotacao", 2, 1450}, {"bateria", 2, 27},
                  {"pressatm", 2, 1}}},
        {0x0BD6, {{"tempext", 2, 26}, {"pressarent", 2, 2}, {"pressarsai", 2, 1}}},
        {0x0BD7, {{"sensornox", 2, 95}, {"temptanqarla", 2, 22}, {"pressdpfdif", 2, 4}}},
        {0x0BD8, {{"noxantes", 2, 820}, {"noxdepois", 2, 140}, {"eficiencia", 1, 83}}},
        {0x0BD9, {{"nivelarlaporc", 2, 70}, {"nivelarlalitros", 2, 35}, {"nivelarlamm", 2, 280}}},
        {0x0BDA, {{"injecao", 1, 0xAA}, {"fuligem", 1, 12}, {"teordecinza", 1, 3}, {"contrapressao", 2, 45}}},
        {0x0BDB, {{"gas_recirc_1_temp", 2, 1650}, {"gas_recirc_1_EGR1_mass_flow_rate", 2, 420},
                  {"air_mass_flow_rate", 2, 5100}, {"obd_press_dpf_ent", 2, 125}, {"obd_press_dpf_sai", 2, 98}}},
        // Generic mode. Byte 6 of the second page carries the turbo pressure again, in one byte.
        {0x0B01, {{"modotorque", 1, modoTorque::codigo(ObdModoTorque::acceleratorPedalGovernor)},
                  {"torquedmdmotorista", 1, 35}, {"torqueatual", 1, 40}, {"rotacao", 2, 1450},
                  {"torquedmdmotor", 1, 38}, {"fontedecontrole", 1, 0}, {"poscisaopedal", 1, 30},
                  {"aceleradorremoto", 1, 0xFF}, {"carga", 1, 45}, {"torquemaxatual", 1, 100},
                  {"tempagua", 1, 88}}},
        {0x0B02, {{"tempcombustivel", 1, 45}, {"tempoleo", 2, 95}, {"pressturbokpa", 2, 150},
                  {"tempadmissao", 1, 38}, {"pressturbokpa", 1, 150}, {"tempdescarga", 2, 310},
                  {"pressoleo", 2, 350}}},
    };
    return tabela;
}

// Fields that follow the engine and move a little from page to page.
bool campoVivo(const char *nome)
{
    const QLatin1String n(nome);
    // Only these three fields wobble, by three times the oscillation step, which is between -6 and
    // +6.
    return n == QLatin1String("rotacao") || n == QLatin1String("noxantes") || n == QLatin1String("tempexau1");
}

} // namespace

quint8 codigoRede(const QString &nomeRede)
{
    const auto rede = enumPorNome<statusRedeEquip>(nomeRede.toStdString());
    // An unknown network name falls back to the code of statusRedeEquip::unknown.
    return quint8(codigoRedeEquip(rede.value_or(statusRedeEquip::unknown)));
}

QByteArray identificacao(const CenarioEquipamento &c)
{
    QByteArray p;
    // The payload is the 4-byte serial number, then every hardware version byte, then every
    // software version byte, in scenario order.
    anexar32(p, c.identificacao.serie);
    for (quint8 v : c.identificacao.versaoHardware)
        p.append(char(v));
    for (quint8 v : c.identificacao.versaoSoftware)
        p.append(char(v));
    return montar(idIdentificacao, p);
}

QByteArray status(const CenarioEquipamento &c, const QString &nomeRede)
{
    QByteArray p;
    anexar16(p, c.identificacao.tensaoCentesimos);
    p.append(QByteArray(5, '\0')); // bytes 2 to 6: not used by the workstation
    // The last payload byte is the network code.
    p.append(char(codigoRede(nomeRede)));
    return montar(idStatus, p);
}

QByteArray nox(const CenarioEquipamento &c, int seq)
{
    const auto &b = c.bancada;
    QByteArray p;
    // A negative result is floored at 0 before the unsigned cast, so a near-zero NOx reading never
    // wraps around.
    anexar32(p, quint32(std::max(0, int(b.noxPpm) + oscilacao(seq))));
    // O2 moves by a tenth at most: 20.9 stays inside 19..21.
    anexar16(p, b.o2Decimos == ausente16 ? ausente16 : quint16(int(b.o2Decimos) + oscilacao(seq) / 2));
    p.append(char(b.bitsStatus));
    p.append(char(b.estado));
    // The id comes from the scenario, so the same builder serves both kinds of bench NOx message.
    return montar(b.idMensagem, p);
}

int noxAntesBase(int codigoVeiculo)
{
    if (codigoVeiculo == veiculoUniversal)
        return 600;
    // Codes 20 to 29 inclusive count as light; every other code, including unknown ones, takes the
    // heavy base.
    if (codigoVeiculo >= 20 && codigoVeiculo <= 29) // vans and pick-ups
        return 350;
    return 900; // trucks and buses
}

QByteArray eficiencia(const CenarioEquipamento &c, int codigoVeiculo, int seq)
{
    const auto &e = c.eficiencia;
    const int antes = noxAntesBase(codigoVeiculo) + oscilacao(seq) * 5;
    // NOx after follows from the scenario's efficiency with integer division: base 900 at step 0
    // and 83% gives 900 * 17 / 100 = 153.
    const int depois = antes * (100 - e.eficienciaPct) / 100;
    QByteArray p;
    anexar16(p, quint16(antes));
    anexar16(p, quint16(depois));
    p.append(char(oscilar8(e.carga, seq, 1)));
    // The exhaust temperatures wobble three times as much as the engine temperature.
    anexar16(p, oscilar16(e.tempEsc1Decimos, seq, 3));
    anexar16(p, oscilar16(e.tempEsc2Decimos, seq, 3));
    anexar16(p, oscilar16(e.tempMotorDecimos, seq, 1));
    p.append(char(e.injetor1));
    p.append(char(e.injetor2)); // the last byte: second injector
    return montar(idEficiencia, p);
}

QByteArray amonia(const CenarioEquipamento &c, int seq)
{
    QByteArray p;
    anexar16(p, oscilarSeNaoZero(c.amonia.nh3Ppm, seq));
    anexar16(p, oscilarSeNaoZero(c.amonia.no2Ppm, seq));
    p.append(char(c.amonia.bits));
    return montar(idAmonia, p);
}

QByteArray temperaturas(const CenarioEquipamento &c, int seq)
{
    QByteArray p;
    for (quint16 t : c.temperaturasCentesimos)
        anexar16(p, oscilar16(t, seq, 15));
    return montar(idTemperaturas, p);
}

quint8 faseParticulado(const CenarioEquipamento &c, qint64 decorridoMs)
{
    const auto &pt = c.particulado;
    // Before semDadosMs the phase is 0x00.
    if (decorridoMs < pt.semDadosMs)
        return 0x00;
    // standbyMs is an absolute time, while pre1Ms, pre2Ms and regeneracaoMs are durations added in
    // turn. Standby 1000, pre1 2000, pre2 3000 and regeneracao 4000 give 0x01 until 1000, 0x02
    // until 3000, 0x04 until 6000, 0x10 until 10000, then the final phase.
    qint64 limite = pt.standbyMs;
    if (decorridoMs < limite)
        return 0x01;
    if (decorridoMs < (limite += pt.pre1Ms))
        return 0x02;
    if (decorridoMs < (limite += pt.pre2Ms))
        return 0x04;
    if (decorridoMs < (limite += pt.regeneracaoMs))
        return 0x10;
    // After the last window the phase is 0x08, with 0x20 added when the scenario sets falha.
    return quint8(0x08 | (pt.falha ? 0x20 : 0x00));
}

QByteArray particulado(const CenarioEquipamento &c, qint64 decorridoMs, int seq)
{
    const quint8 fase = faseParticulado(c, decorridoMs);
    quint16 pm = 0;
    quint8 pwm = 0;
    int temp = 25;
    const auto &pt = c.particulado;
    if (fase & 0x02) {
        pwm = 35;
        // The temperature ramps linearly from 25 at the phase's start toward 200 at its end;
        // std::max keeps a zero duration from dividing by zero.
        temp = 25 + int(175 * (decorridoMs - pt.standbyMs) / std::max(1, pt.pre1Ms));
    } else if (fase & 0x04) {
        pwm = 70;
        // This phase continues the ramp from 200 toward 450.
        temp = 200 + int(250 * (decorridoMs - pt.standbyMs - pt.pre1Ms) / std::max(1, pt.pre2Ms));
    } else if (fase & 0x10) {
        pwm = 100;
        temp = 750 + oscilacao(seq) * 2;
    } else if (fase & 0x08) {
        pwm = 55;
        temp = 520 + oscilacao(seq);
        // Only the final phase reports a particulate mass.
        pm = oscilarSeNaoZero(pt.pmCentesimos, seq);
    }
    // Inside the no-data window, pwm and temperature are overwritten with the absent markers.
    if (decorridoMs < pt.semDadosMs) {
        pwm = ausente8;
        temp = ausente16;
    }
    QByteArray p;
    anexar16(p, pm);
    p.append(char(pwm));
    // temp is written as 16 bits, so ausente16 travels unchanged.
    anexar16(p, quint16(temp));
    p.append(char(fase));
    return montar(idParticulado, p);
}

QByteArray emitecDosagem(const CenarioEquipamento &c, qint64 decorridoMs)
{
    const auto &e = c.emitec;
    quint8 bits = 0x08; // in preparation
    // The dosing bits apply once both the preparation and ready durations have passed, and the
    // ready bits apply from the end of preparation.
    if (decorridoMs >= e.preparacaoMs + e.prontoMs)
        bits = e.bitsDosando;
    else if (decorridoMs >= e.preparacaoMs)
        bits = e.bitsPronto;
    return montar(idEmitec, QByteArray(1, char(bits)));
}

QByteArray emitecValvula(const CenarioEquipamento &c)
{
    // This uses the same id as the dosing message but carries the valve bits instead.
    return montar(idEmitec, QByteArray(1, char(c.emitec.bitsValvula)));
}

QByteArray jumpy(const CenarioEquipamento &c, TesteJumpy teste, qint64 decorridoMs, int seq)
{
    const auto &j = c.jumpy;
    int pressao = 0;
    quint8 aquecedor = 1; // 0 means the tank heater is on
    if (teste == TesteJumpy::bomba) {
        // The pump builds pressure over its first three seconds.
        pressao = int(std::min<qint64>(j.pressaoBar, j.pressaoBar * decorridoMs / 3000));
    } else if (teste == TesteJumpy::sistema) {
        // The system test gives full pressure at once and turns the heater on.
        pressao = j.pressaoBar;
        aquecedor = 0;
    }
    // Only nonzero pressure wobbles, and only by ±1 because oscilacao / 2 truncates toward zero;
    // the check test stays at 0.
    const int real = std::max(0, pressao + (pressao > 0 ? oscilacao(seq) / 2 : 0));
    QByteArray p;
    // The commanded pressure comes first, then the wobbling reading.
    anexar16(p, quint16(pressao));
    anexar16(p, quint16(real));
    p.append(char(aquecedor));
    anexar16(p, j.tempArla);
    anexar16(p, j.nivelLitros);
    anexar16(p, j.falhas);
    p.append(char(j.presenca)); // the last byte: presence bits
    return montar(idJumpy, p);
}

QList<quint16> paginasObd(int codigoVeiculo, bool generico)
{
    if (generico)
        return {0x0B01, 0x0B02};
    if (codigoVeiculo >= 20 && codigoVeiculo <= 29) // light vehicles report fewer groups
        return {0x0BD0, 0x0BD1, 0x0BD2, 0x0BD4, 0x0BD5, 0x0BD8};
    QList<quint16> todas;
    // Other vehicles get every page from 0x0BD0 to 0x0BDB in order, twelve pages in all.
    for (quint16 id = 0x0BD0; id <= 0x0BDB; ++id)
        todas.append(id);
    return todas;
}

QByteArray obd(const CenarioEquipamento &c, quint16 pagina, int seq)
{
    QByteArray p;
    // The page id leads the payload. For an id missing from the table, it is the whole payload.
    anexar16(p, pagina);
    for (const auto &pg : paginas()) {
        if (pg.id != pagina)
            continue;
        for (const auto &campo : pg.campos) {
            // Names must match exactly as they are spelled in the table.
            const bool indisponivel = c.obdIndisponiveis.contains(QLatin1String(campo.nome));
            int valor = campo.valor;
            if (campoVivo(campo.nome))
                valor += oscilacao(seq) * 3;
            // Two-byte fields go high byte first.
            if (campo.tamanho == 1)
                p.append(char(indisponivel ? ausente8 : quint8(valor)));
            else
                anexar16(p, indisponivel ? ausente16 : quint16(valor));
        }
    }
    return montar(idObd, p);
}

} // namespace mensagens_equipamento
