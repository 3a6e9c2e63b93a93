#pragma once
// A model of the equipment's firmware, driven by time: it takes the bytes the
// workstation writes, cuts its request frames, and produces the bytes a real
// equipment would send back, each message as one burst at the moment it is
// due. Time is given by the caller in milliseconds (any monotonic origin), so
// tests step it instead of sleeping.
#include "simulador/cenario_equipamento.h"
#include "simulador/quadro_equipamento.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <limits>

class EquipamentoSimulado {
public:
    // The stream a test command started.
    enum class Fluxo {
        nenhum,
        bancada,
        eficiencia,
        amonia,
        temperatura,
        particulado,
        emitecDosagem,
        emitecValvula,
        jumpyBomba,
        jumpySistema,
        jumpyCheck,
        obd,
    };

    // The probe is written eleven times in a row and read back within 500 ms:
    // the equipment answers the first of such a series once, 20 ms later.
    static constexpr int atrasoRespostaMs = 20;
    static constexpr int intervaloSondasMs = 300;
    // Status: first 500 ms after the identification, then once a second.
    static constexpr int primeiroStatusMs = 500;
    static constexpr int periodoStatusMs = 1000;
    // A test's message every 100 ms, the first 50 ms after its command (so the
    // command's own 100 ms answer window already carries one).
    static constexpr int atrasoFluxoMs = 50;
    static constexpr int periodoFluxoMs = 100;

    explicit EquipamentoSimulado(CenarioEquipamento cenario);

    const CenarioEquipamento &cenario() const { return m_cenario; }

    // Bytes the workstation wrote at that moment.
    void receber(const QByteArray &bytes, qint64 agoraMs);
    // The bursts sent up to that moment and not yet taken, in order; each is
    // one whole frame.
    QList<QByteArray> rajadas(qint64 agoraMs);
    // The same bursts joined.
    QByteArray transmitir(qint64 agoraMs);
    // When the next thing is due (a message or a change of state); -1 when
    // nothing is planned (before a probe, after the end command).
    qint64 proximoEventoMs() const;
    // Forgets what was sent and not taken, and any half-written request (a
    // port opened afresh starts with empty buffers).
    void descartarPendentes(qint64 agoraMs);

    // Probe answered and no end command, loss or new probe since.
    bool conectado() const { return m_conectado; }
    // The link is down (the loss of the "queda" scenario): nothing is sent or heard.
    bool mudo(qint64 agoraMs) const { return agoraMs < m_mudoAte; }
    Fluxo fluxo() const { return m_fluxo; }
    // The network the status message reports at that moment (statusRedeEquip name).
    QString redeInformada(qint64 agoraMs) const;

private:
    void _avancar(qint64 agoraMs);
    void _executar(const QByteArray &comando, qint64 agoraMs);
    void _iniciarFluxo(Fluxo fluxo, qint64 agoraMs);
    void _responderSonda(qint64 quando);
    void _cair(qint64 quando);
    void _enviar(const QByteArray &quadro);
    QByteArray _mensagemFluxo(qint64 quando) const;

    static constexpr qint64 nunca = -1;

    CenarioEquipamento m_cenario;
    quadro_equipamento::CortadorRequisicoes m_cortador;
    QList<QByteArray> m_saida;

    bool m_conectado = false;
    qint64 m_respostaSondaEm = nunca;
    qint64 m_ultimaSondaAceita = std::numeric_limits<qint64>::min() / 2;
    qint64 m_proximoStatus = nunca;
    qint64 m_quedaEm = nunca;
    qint64 m_mudoAte = std::numeric_limits<qint64>::min();

    Fluxo m_fluxo = Fluxo::nenhum;
    QByteArray m_comandoDoFluxo;
    qint64 m_fluxoDesde = 0;
    qint64 m_proximoFluxo = nunca;
    int m_seq = 0;
    int m_veiculo = 0;
    bool m_obdGenerico = false;
};
