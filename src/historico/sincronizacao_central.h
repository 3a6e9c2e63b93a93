#pragma once
// Feeding a workshop chain's server in the background: a thread of its own
// with a server connection and a connection to the local history of its own,
// so the event thread never waits on the network. What to send is what the
// local database does not record as sent: the queue survives restarts and
// crashes as the database does. It wakes on each new local record and on a
// timer; after a failure it waits 5 s, doubling up to a minute. The state is
// told on change only, an outage once with its reason.
#include "historico/config_central.h"
#include "historico/envio_central.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

class QThread;
class QTimer;

namespace historico {

class TrabalhadorCentral;

class SincronizacaoCentral : public QObject {
    Q_OBJECT
public:
    // Starts at once: the thread connects and sends what waits.
    SincronizacaoCentral(const ConfigCentral &config, const QString &caminhoBanco, const PastasEvidencia &pastas,
                         QObject *parent = nullptr);
    // Stops between two batches (a statement in flight ends first).
    ~SincronizacaoCentral() override;

    const ConfigCentral &config() const { return m_config; }
    // Something new in the local history (any thread; wakes coalesce).
    void acordar();

signals:
    void estadoCentral(historico::EstadoCentral estado, int aguardando, const QString &motivo);

private:
    ConfigCentral m_config;
    QThread *m_thread = nullptr;
    TrabalhadorCentral *m_trabalhador = nullptr;
    std::shared_ptr<std::atomic<bool>> m_parar;
    std::shared_ptr<std::atomic<bool>> m_acordado;
};

// Lives on the sync's thread.
class TrabalhadorCentral : public QObject {
    Q_OBJECT
public:
    TrabalhadorCentral(const ConfigCentral &config, const QString &caminhoBanco, const PastasEvidencia &pastas,
                       std::shared_ptr<std::atomic<bool>> parar, std::shared_ptr<std::atomic<bool>> acordado);
    ~TrabalhadorCentral() override;

    void iniciar();
    // `peloTempo`: the timer's wake, which also ends a wait after a failure
    // (a new record during an outage waits for it).
    void acordar(bool peloTempo = false);
    // Stops its timer and closes both connections, on its own thread.
    void encerrar();

    // How long an idle sync waits before looking again (removals, reports
    // indexed from the folder) when nothing wakes it.
    static constexpr int intervaloOciosoMs = 30000;
    static constexpr int esperaMaximaMs = 60000;

signals:
    void estadoCentral(historico::EstadoCentral estado, int aguardando, const QString &motivo);

private:
    void _passo();
    void _concluir();
    void _falhou(const ResultadoEnvio &r);
    void _emitir(EstadoCentral estado, int aguardando, const QString &motivo = QString());
    bool _abrirLocal();

    ConfigCentral m_config;
    QString m_caminhoBanco;
    EnvioCentral m_envio;
    std::unique_ptr<BancoHistorico> m_local;
    std::shared_ptr<std::atomic<bool>> m_parar;
    std::shared_ptr<std::atomic<bool>> m_acordado;
    QTimer *m_timer = nullptr;
    bool m_emPasso = false;
    bool m_deNovo = false;       // woken during a pass
    bool m_emFalha = false;      // the server out of reach (told once)
    bool m_falhaLocal = false;   // the local database refused (logged once)
    int m_espera = 0;
    int m_aguardando = -1;
    bool m_emitido = false;
    EstadoCentral m_estado = EstadoCentral::desligado;
    int m_estadoAguardando = 0;
};

} // namespace historico
