#pragma once
// The port seam backed by the simulated equipment: what the equipment sends
// becomes readable as time passes, and reads honour their size and time-out
// as libserialport's do. Time comes from a clock the caller may replace (tests
// use a manual one whose waits just move it forward).
#include "link/porta_serial.h"
#include "simulador/equipamento_simulado.h"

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
    void fechar() override;
    QString ultimoErro() const override;

    const ConfiguracaoPorta &configuracao() const { return m_configuracao; }

    // The process's monotonic clock in milliseconds.
    static qint64 relogioPadrao();

private:
    void _exigirAberta();
    void _puxar();
    QByteArray _tirar(int maximo);

    std::shared_ptr<EquipamentoSimulado> m_equipamento;
    Relogio m_relogio;
    Espera m_espera;
    bool m_aberta = false;
    QByteArray m_entrada; // arrived, not yet read
    ConfiguracaoPorta m_configuracao;
    QString m_ultimoErro;
};
