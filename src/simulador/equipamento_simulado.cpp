/*
 * Runs the simulated firmware on the caller's clock. receber first advances pending events, drops
 * input while the link is down, and cuts the bytes into commands for _executar. rajadas hands over
 * the queued frames. Four timestamps drive _avancar: the probe answer, the next status, the next
 * stream message and the link loss, each -1 while unplanned. _avancar fires the earliest due one
 * until none is due. A probe must be answered before any test command is accepted, and each
 * accepted test command replaces the running stream and restarts its elapsed time and sequence
 * counter.
 */
#include "simulador/equipamento_simulado.h"

#include "simulador/mensagens_equipamento.h"

#include <algorithm>

namespace me = mensagens_equipamento;

namespace {

bool comandoE(const QByteArray &c, quint8 a, quint8 b, quint8 d)
{
    // Only a command of exactly three bytes can match.
    return c.size() == 3 && quint8(c[0]) == a && quint8(c[1]) == b && quint8(c[2]) == d;
}

} // namespace

EquipamentoSimulado::EquipamentoSimulado(CenarioEquipamento cenario) : m_cenario(std::move(cenario)) {}

void EquipamentoSimulado::receber(const QByteArray &bytes, qint64 agoraMs)
{
    // Advancing first lets events due before these bytes, such as a loss, take effect before the
    // bytes are judged.
    _avancar(agoraMs);
    if (mudo(agoraMs))
        return; // nothing gets through a dropped link
    // The cutter can keep a partial request across calls; each complete one runs in arrival order.
    for (const QByteArray &comando : m_cortador.adicionar(bytes))
        _executar(comando, agoraMs);
}

QList<QByteArray> EquipamentoSimulado::rajadas(qint64 agoraMs)
{
    _avancar(agoraMs);
    QList<QByteArray> r;
    // Swapping empties the queue, so each burst is handed out once.
    r.swap(m_saida);
    return r;
}

QByteArray EquipamentoSimulado::transmitir(qint64 agoraMs)
{
    QByteArray bytes;
    for (const QByteArray &r : rajadas(agoraMs))
        bytes.append(r);
    return bytes;
}

qint64 EquipamentoSimulado::proximoEventoMs() const
{
    // The earliest of the four timestamps, skipping -1; when all are -1 the result is -1.
    qint64 t = nunca;
    for (qint64 e : {m_respostaSondaEm, m_proximoStatus, m_proximoFluxo, m_quedaEm})
        if (e != nunca && (t == nunca || e < t))
            t = e;
    return t;
}

void EquipamentoSimulado::descartarPendentes(qint64 agoraMs)
{
    // Advancing first generates what is already due, so it is discarded now instead of coming out
    // later.
    _avancar(agoraMs);
    m_saida.clear();
    m_cortador.limpar();
}

QString EquipamentoSimulado::redeInformada(qint64 agoraMs) const
{
    const auto &b = m_cenario.bancada;
    // Any stream other than bench reports "unknown". On bench, with 2000 and 2000 ms, elapsed
    // 0..1999 gives configrede, 2000..3999 gives searchsnd, and from 4000 on the scenario's
    // network.
    if (m_fluxo != Fluxo::bancada)
        return QStringLiteral("unknown"); // settled, no probe family: "Ok"
    const qint64 decorrido = agoraMs - m_fluxoDesde;
    if (decorrido < b.configurandoMs)
        return QStringLiteral("configrede");
    if (decorrido < b.configurandoMs + b.procurandoMs)
        return QStringLiteral("searchsnd");
    return b.rede;
}

// Runs every due event in time order, so a caller that jumps ahead in time
// gets exactly what a caller stepping in small steps would.
void EquipamentoSimulado::_avancar(qint64 agoraMs)
{
    // Events due at the same millisecond fire in this order: loss, probe answer, status, stream.
    // Every branch moves or clears its timestamp, so the loop ends. A loss clears the other three,
    // so nothing else planned for that moment fires.
    for (;;) {
        const qint64 t = proximoEventoMs();
        if (t == nunca || t > agoraMs)
            return;
        if (t == m_quedaEm) {
            _cair(t);
        } else if (t == m_respostaSondaEm) {
            _responderSonda(t);
        } else if (t == m_proximoStatus) {
            _enviar(me::status(m_cenario, redeInformada(t)));
            // The next status time is counted from the previous one, not from now, so a large jump
            // emits every missed status on the 1 s grid.
            m_proximoStatus += periodoStatusMs;
        } else {
            _enviar(_mensagemFluxo(t));
            m_proximoFluxo += periodoFluxoMs;
            // The counter also advances for empty messages, such as bench before the probe is
            // found, even though those are never queued.
            ++m_seq;
        }
    }
}

void EquipamentoSimulado::_executar(const QByteArray &comando, qint64 agoraMs)
{
    if (comandoE(comando, 0x00, 0x00, 0x00)) {
        // One answer per series of probes.
        if (m_respostaSondaEm == nunca && agoraMs - m_ultimaSondaAceita >= intervaloSondasMs) {
            m_respostaSondaEm = agoraMs + atrasoRespostaMs;
            m_ultimaSondaAceita = agoraMs;
        }
        return;
    }
    if (!m_conectado)
        return; // nothing but the probe until a probe has been answered
    // The same command again while its stream runs (the bench screen repeats
    // its request 3 s after opening) leaves the stream where it is.
    if (m_fluxo != Fluxo::nenhum && comando == m_comandoDoFluxo)
        return;

    const quint8 a = quint8(comando[0]), b = quint8(comando[1]), c = quint8(comando[2]);
    if (comandoE(comando, 0xFF, 0xFF, 0xFF)) {
        // This stops the stream but keeps the connection and the status messages.
        _iniciarFluxo(Fluxo::nenhum, agoraMs);
    } else if (comandoE(comando, 0x00, 0xC0, 0xC0)) {
        // End: silent until the next probe.
        _iniciarFluxo(Fluxo::nenhum, agoraMs);
        // Unlike FF FF FF, this also disconnects, stops the status messages and cancels a planned
        // loss.
        m_conectado = false;
        m_proximoStatus = nunca;
        m_quedaEm = nunca;
    } else if (comandoE(comando, 0x00, 0x00, 0x01)) {
        _iniciarFluxo(Fluxo::bancada, agoraMs);
    } else if (a == 0x00 && b == 0x0E) {
        // The third byte is the vehicle code the efficiency messages use.
        m_veiculo = c;
        _iniciarFluxo(Fluxo::eficiencia, agoraMs);
    } else if (comandoE(comando, 0xD0, 0x01, 0xDA)) {
        m_veiculo = me::veiculoUniversal;
        _iniciarFluxo(Fluxo::eficiencia, agoraMs);
    } else if (comandoE(comando, 0x00, 0x05, 0x00)) {
        _iniciarFluxo(Fluxo::amonia, agoraMs);
    } else if (comandoE(comando, 0x00, 0x05, 0x01)) {
        _iniciarFluxo(Fluxo::temperatura, agoraMs);
    } else if (comandoE(comando, 0x00, 0x05, 0x02)) {
        _iniciarFluxo(Fluxo::particulado, agoraMs);
    } else if (comandoE(comando, 0x00, 0xB0, 0x01)) {
        _iniciarFluxo(Fluxo::emitecDosagem, agoraMs);
    } else if (comandoE(comando, 0x00, 0xB0, 0x00)) {
        _iniciarFluxo(Fluxo::emitecValvula, agoraMs);
    } else if (comandoE(comando, 0x00, 0xB0, 0x04)) {
        _iniciarFluxo(Fluxo::jumpyBomba, agoraMs);
    } else if (comandoE(comando, 0x00, 0xB0, 0x03)) {
        _iniciarFluxo(Fluxo::jumpySistema, agoraMs);
    } else if (comandoE(comando, 0x00, 0xB0, 0x02)) {
        _iniciarFluxo(Fluxo::jumpyCheck, agoraMs);
    } else if (a == 0x00 && b == 0x0B) {
        m_veiculo = c;
        m_obdGenerico = false;
        _iniciarFluxo(Fluxo::obd, agoraMs);
    } else if (a == 0x0B && b == 0xEE && (c == 0x01 || c == 0x02)) {
        // The generic request leaves m_veiculo as an earlier vehicle command set it.
        m_obdGenerico = true;
        _iniciarFluxo(Fluxo::obd, agoraMs);
    }
    // Anything else is not a command of this equipment: ignored.
    if (m_fluxo != Fluxo::nenhum && m_fluxoDesde == agoraMs)
        m_comandoDoFluxo = comando;
}

void EquipamentoSimulado::_iniciarFluxo(Fluxo fluxo, qint64 agoraMs)
{
    m_fluxo = fluxo;
    m_fluxoDesde = agoraMs;
    m_seq = 0;
    // The first message comes 50 ms after the command; with no stream nothing is planned.
    m_proximoFluxo = fluxo == Fluxo::nenhum ? nunca : agoraMs + atrasoFluxoMs;
}

void EquipamentoSimulado::_responderSonda(qint64 quando)
{
    m_respostaSondaEm = nunca;
    _enviar(me::identificacao(m_cenario));
    // A probe starts the connection afresh: no test stream survives it.
    _iniciarFluxo(Fluxo::nenhum, quando);
    m_proximoStatus = quando + primeiroStatusMs;
    // The loss is armed only when connecting from disconnected, so a new probe while connected
    // keeps the original loss time. For the "queda" scenario, an answer at 1020 plans the loss at
    // 21020, and the link is then silent until 31020.
    if (!m_conectado && m_cenario.queda.aposMs >= 0)
        m_quedaEm = quando + m_cenario.queda.aposMs;
    m_conectado = true;
}

void EquipamentoSimulado::_cair(qint64 quando)
{
    _iniciarFluxo(Fluxo::nenhum, quando);
    m_conectado = false;
    m_proximoStatus = nunca;
    m_respostaSondaEm = nunca;
    m_quedaEm = nunca;
    // receber ignores every byte until this time; after it, a probe is answered again.
    m_mudoAte = quando + m_cenario.queda.duracaoMs;
    // A request half written before the loss is forgotten.
    m_cortador.limpar();
}

void EquipamentoSimulado::_enviar(const QByteArray &quadro)
{
    // A frame holding the header pair inside would be cut in two by the
    // workstation: the firmware skips such a sample rather than send it.
    if (!quadro.isEmpty() && !quadro_equipamento::temCabecalhoInterno(quadro))
        m_saida.append(quadro);
}

QByteArray EquipamentoSimulado::_mensagemFluxo(qint64 quando) const
{
    const qint64 decorrido = quando - m_fluxoDesde;
    const auto &c = m_cenario;
    switch (m_fluxo) {
    case Fluxo::nenhum:
        return {};
    case Fluxo::bancada:
        // NOx messages only once the probe has been found.
        if (decorrido < c.bancada.configurandoMs + c.bancada.procurandoMs)
            return {};
        return me::nox(c, m_seq);
    case Fluxo::eficiencia:
        return me::eficiencia(c, m_veiculo, m_seq);
    case Fluxo::amonia:
        return me::amonia(c, m_seq);
    case Fluxo::temperatura:
        return me::temperaturas(c, m_seq);
    case Fluxo::particulado:
        return me::particulado(c, decorrido, m_seq);
    case Fluxo::emitecDosagem:
        return me::emitecDosagem(c, decorrido);
    case Fluxo::emitecValvula:
        return me::emitecValvula(c);
    case Fluxo::jumpyBomba:
        return me::jumpy(c, me::TesteJumpy::bomba, decorrido, m_seq);
    case Fluxo::jumpySistema:
        return me::jumpy(c, me::TesteJumpy::sistema, decorrido, m_seq);
    case Fluxo::jumpyCheck:
        return me::jumpy(c, me::TesteJumpy::check, decorrido, m_seq);
    case Fluxo::obd: {
        const QList<quint16> paginas = me::paginasObd(m_veiculo, m_obdGenerico);
        // The pages cycle with the sequence counter. With two pages, messages 0, 1 and 2 carry
        // pages 0, 1 and 0.
        return me::obd(c, paginas[m_seq % paginas.size()], m_seq);
    }
    }
    return {};
}
