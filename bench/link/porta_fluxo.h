/*
 * Simulates a streaming serial port whose bytes arrive on a fixed schedule worked out from the
 * moment it was opened, with no thread producing them. EstadoFluxo holds the shared clock origin,
 * the consumed count and the accumulated read time. PortaFluxo reads against that state, and
 * FabricaFluxo gives a new port on the same state for every name. abrir must run before any read,
 * since it sets the origin and resets the consumed count. Each read compares the bytes arrived by
 * now with consumidos and takes the difference from the generated content.
 */
#pragma once
// A port on which an equipment streams: bursts of bytes at fixed intervals,
// each burst at the line rate. Reads behave like libserialport's: the
// blocking read sleeps until it has the full count or the time-out passes;
// the non-blocking read and the waiting count answer at once. Time spent
// inside the read calls is added up.
#include "fluxo_misto.h"
#include "link/porta_serial.h"

#include <chrono>
#include <memory>
#include <thread>

struct EstadoFluxo {
    using Relogio = std::chrono::steady_clock;
    Relogio::time_point inicio;
    std::chrono::microseconds periodoRajada{20000};
    int bytesPorRajada = 36;                       // 36 bytes every 20 ms: 1,800 bytes a second
    std::chrono::nanoseconds porByte{86806};       // 10 bits at 115200 baud
    qint64 consumidos = 0;
    bool aberta = false;
    std::chrono::nanoseconds tempoEmLeituras{0};
    QByteArray conteudo = fluxoMisto::gerar(1 << 20);

    qint64 chegadosAte(Relogio::time_point t) const
    {
        if (t < inicio)
            return 0;
        const auto dt = t - inicio;
        const qint64 rajada = dt / periodoRajada;
        const auto dentro = dt - rajada * periodoRajada;
        // Whole bursts add bytesPorRajada each. Inside the current burst byte k arrives at
        // k*porByte, so the +1 counts byte zero at the burst start, capped at the burst size.
        // Example: 25 ms after start gives one full burst (36), plus 5 ms / 86806 ns = 57, +1 =
        // 58, capped to 36, for 72 bytes.
        return rajada * bytesPorRajada + std::min<qint64>(bytesPorRajada, dentro / porByte + 1);
    }
    Relogio::time_point chegadaDo(qint64 indice) const
    {
        // Inverse of chegadosAte. Byte 40 arrives one period plus 4 byte times after the start,
        // about 20.35 ms.
        return inicio + (indice / bytesPorRajada) * periodoRajada + (indice % bytesPorRajada) * porByte;
    }
    QByteArray tirar(qint64 n)
    {
        QByteArray r;
        for (qint64 i = 0; i < n; ++i)
            r.append(conteudo[(consumidos + i) % conteudo.size()]);
        consumidos += n;
        return r;
    }
};

class PortaFluxo : public PortaSerial {
public:
    explicit PortaFluxo(std::shared_ptr<EstadoFluxo> e) : m_e(std::move(e)) {}
    QString nome() const override { return QStringLiteral("ttyFLUXO"); }
    void abrir() override
    {
        m_e->aberta = true;
        m_e->inicio = EstadoFluxo::Relogio::now();
        m_e->consumidos = 0;
    }
    void configurar(const ConfiguracaoPorta &) override {}
    int escritaBloqueante(const QByteArray &d, unsigned) override { return int(d.size()); }
    int escritaNaoBloqueante(const QByteArray &d) override { return int(d.size()); }
    QByteArray leituraBloqueante(int maximo, unsigned timeoutMs) override
    {
        const auto t0 = EstadoFluxo::Relogio::now();
        const auto prazo = t0 + std::chrono::milliseconds(timeoutMs);
        // When the last byte of a full read would arrive. Sleeping until the earlier of this and
        // the deadline lets a full read return before the time-out.
        const auto cheio = m_e->chegadaDo(m_e->consumidos + maximo - 1);
        std::this_thread::sleep_until(std::min(prazo, cheio));
        const auto agora = EstadoFluxo::Relogio::now();
        // On time-out this may be fewer than maximo, and it is clamped at zero before taking.
        const qint64 n = std::min<qint64>(maximo, m_e->chegadosAte(agora) - m_e->consumidos);
        QByteArray r = m_e->tirar(std::max<qint64>(0, n));
        // Measured from t0, so the sleep is included and blocking reads add their waiting to
        // tempoEmLeituras.
        m_e->tempoEmLeituras += EstadoFluxo::Relogio::now() - t0;
        return r;
    }
    int bytesEsperando() override
    {
        const auto t0 = EstadoFluxo::Relogio::now();
        // Only reports the count; consumidos is left unchanged.
        const int n = int(m_e->chegadosAte(t0) - m_e->consumidos);
        m_e->tempoEmLeituras += EstadoFluxo::Relogio::now() - t0;
        return n;
    }
    QByteArray leituraNaoBloqueante(int maximo) override
    {
        const auto t0 = EstadoFluxo::Relogio::now();
        const qint64 n = std::min<qint64>(maximo, m_e->chegadosAte(t0) - m_e->consumidos);
        QByteArray r = m_e->tirar(std::max<qint64>(0, n));
        m_e->tempoEmLeituras += EstadoFluxo::Relogio::now() - t0;
        return r;
    }
    // A fixed nonzero value while open, zero once closed.
    qintptr handle() const override { return m_e->aberta ? 3 : 0; }
    void fechar() override { m_e->aberta = false; }
    QString ultimoErro() const override { return {}; }

private:
    std::shared_ptr<EstadoFluxo> m_e;
};

class FabricaFluxo : public FabricaPortas {
public:
    explicit FabricaFluxo(std::shared_ptr<EstadoFluxo> e) : m_e(std::move(e)) {}
    QStringList listarNomes() override { return {QStringLiteral("ttyFLUXO")}; }
    // The name is ignored. Every port shares one state, so opening any of them restarts the stream
    // for all.
    std::unique_ptr<PortaSerial> portaPorNome(const QString &) override { return std::make_unique<PortaFluxo>(m_e); }

private:
    std::shared_ptr<EstadoFluxo> m_e;
};
