#pragma once
// The port seam backed by the simulated equipment: what the equipment sends
// becomes readable as time passes, and reads honour their size and time-out
// as libserialport's do. Time comes from a clock the caller may replace (tests
// use a manual one whose waits just move it forward).
//
// On the process's own clock the open port also has a descriptor that polls
// readable while bytes wait, as a real port's does: a wake-up at the moment
// the equipment's next message is due marks it, so the link sleeps until
// then. A replaced clock's time does not pass by itself: no descriptor.
#include "link/porta_serial.h"
#include "simulador/equipamento_simulado.h"
#include "simulador/sinal_leitura.h"

#include <QTimer>
#include <functional>
#include <memory>

class PortaSimulada : public PortaSerial {
public:
    using Relogio = std::function<qint64()>;     // milliseconds, monotonic
    using Espera = std::function<void(int ms)>;  // lets that much time pass

    // The default clock is the process's monotonic clock, shared by every
    // simulated port, and the default wait sleeps the calling thread.
    explicit PortaSimulada(std::shared_ptr<EquipamentoSimulado> equipamento, Relogio relogio = {},
                           Espera espera = {});

    QString nome() const override;
    void abrir() override;
    void configurar(const ConfiguracaoPorta &cfg) override;
    int escritaBloqueante(const QByteArray &dados, unsigned timeoutMs) override;
    int escritaNaoBloqueante(const QByteArray &dados) override;
    QByteArray leituraBloqueante(int maximo, unsigned timeoutMs) override;
    int bytesEsperando() override;
    QByteArray leituraNaoBloqueante(int maximo) override;
    qintptr handle() const override;
    qintptr descritorLeitura() const override;
    void fechar() override;
    QString ultimoErro() const override;

    const ConfiguracaoPorta &configuracao() const { return m_configuracao; }

    // The process's monotonic clock in milliseconds.
    static qint64 relogioPadrao();

private:
    void _exigirAberta();
    void _puxar();
    QByteArray _tirar(int maximo);
    // Marks the descriptor for what waits now and sets the wake-up for the
    // equipment's next message.
    void _acompanhar();

    std::shared_ptr<EquipamentoSimulado> m_equipamento;
    Relogio m_relogio;
    Espera m_espera;
    bool m_aberta = false;
    QByteArray m_entrada; // arrived, not yet read
    ConfiguracaoPorta m_configuracao;
    QString m_ultimoErro;
    std::unique_ptr<SinalLeitura> m_sinal; // on the process's clock only
    QTimer m_proximo;
};
