/*
 * Implements the serial port interface over an EquipamentoSimulado. Writes go to the equipment
 * stamped with the clock, and reads first pull whatever it has transmitted up to now into
 * m_entrada. Only with the default clock does the port own a SinalLeitura and a single-shot timer.
 * _acompanhar runs after each operation that may change what is waiting: it marks the descriptor
 * and re-arms the timer for the equipment's next event, and the timer's handler pulls and re-arms
 * in turn. Configuring, writing, reading and bytesEsperando need an open port and throw ErroPorta
 * otherwise.
 */
#include "simulador/porta_simulada.h"

#include "simulador/fabrica_simulador.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

namespace {
// libserialport's code for a call on a port that is not open.
constexpr int erroArgumento = -1;
// How long a blocking read waits between looks at the equipment.
constexpr int passoEsperaMs = 2;
} // namespace

qint64 PortaSimulada::relogioPadrao()
{
    // Started on the first call and shared by every port, so all ports on the default clock agree
    // on the time.
    static QElapsedTimer relogio = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return relogio.elapsed();
}

PortaSimulada::PortaSimulada(std::shared_ptr<EquipamentoSimulado> equipamento, Relogio relogio, Espera espera)
    : m_equipamento(std::move(equipamento)),
      m_espera(espera ? std::move(espera) : Espera([](int ms) { QThread::msleep(ulong(ms)); }))
{
    // A replaced clock gets no descriptor and no timer, since its time only moves when the caller
    // moves it.
    if (relogio) {
        m_relogio = std::move(relogio);
    } else {
        m_relogio = &PortaSimulada::relogioPadrao;
        m_sinal = std::make_unique<SinalLeitura>();
        m_proximo.setSingleShot(true);
        m_proximo.setTimerType(Qt::PreciseTimer); // a message is never seen before it is due
        QObject::connect(&m_proximo, &QTimer::timeout, [this] {
            // A timeout that arrives while the port is closed does nothing.
            if (!m_aberta)
                return;
            _puxar();
            _acompanhar();
        });
    }
}

QString PortaSimulada::nome() const
{
    return nomePortaSimulador();
}

void PortaSimulada::abrir()
{
    // Whatever the equipment sent while nobody had the port open is gone.
    m_equipamento->descartarPendentes(m_relogio());
    // Any input already buffered is dropped along with the equipment's pending output.
    m_entrada.clear();
    m_aberta = true;
    m_ultimoErro.clear();
    _acompanhar();
}

void PortaSimulada::configurar(const ConfiguracaoPorta &cfg)
{
    _exigirAberta();
    m_configuracao = cfg;
}

int PortaSimulada::escritaBloqueante(const QByteArray &dados, unsigned)
{
    _exigirAberta();
    m_equipamento->receber(dados, m_relogio());
    _acompanhar(); // an answer may be due now
    // Every byte counts as written at once; the time-out is ignored.
    return int(dados.size());
}

int PortaSimulada::escritaNaoBloqueante(const QByteArray &dados)
{
    return escritaBloqueante(dados, 0);
}

QByteArray PortaSimulada::leituraBloqueante(int maximo, unsigned timeoutMs)
{
    _exigirAberta();
    // Like sp_blocking_read: returns once `maximo` bytes are in, or when the
    // time-out has passed with whatever arrived (0: no time-out).
    const qint64 prazo = m_relogio() + qint64(timeoutMs);
    // Each pass pulls first, so bytes that are already due come back without any wait.
    for (;;) {
        _puxar();
        if (m_entrada.size() >= maximo)
            break;
        const qint64 agora = m_relogio();
        if (timeoutMs != 0 && agora >= prazo)
            break;
        int espera = passoEsperaMs;
        if (timeoutMs != 0)
            espera = int(std::min<qint64>(espera, prazo - agora));
        m_espera(espera);
    }
    // At most maximo bytes are returned; any extra bytes stay for the next read.
    const QByteArray r = _tirar(maximo);
    _acompanhar();
    return r;
}

int PortaSimulada::bytesEsperando()
{
    _exigirAberta();
    _puxar();
    _acompanhar();
    return int(m_entrada.size());
}

QByteArray PortaSimulada::leituraNaoBloqueante(int maximo)
{
    _exigirAberta();
    _puxar();
    const QByteArray r = _tirar(maximo);
    _acompanhar();
    return r;
}

qintptr PortaSimulada::handle() const
{
    // There is no real handle; 1 only marks the port as open.
    return m_aberta ? 1 : 0;
}

qintptr PortaSimulada::descritorLeitura() const
{
    return m_aberta && m_sinal ? m_sinal->descritor() : -1;
}

void PortaSimulada::fechar()
{
    m_aberta = false;
    m_entrada.clear();
    _acompanhar();
}

QString PortaSimulada::ultimoErro() const
{
    return m_ultimoErro;
}

void PortaSimulada::_exigirAberta()
{
    if (!m_aberta) {
        m_ultimoErro = QStringLiteral("Port not open");
        throw ErroPorta(m_ultimoErro, erroArgumento);
    }
}

void PortaSimulada::_puxar()
{
    m_entrada.append(m_equipamento->transmitir(m_relogio()));
}

void PortaSimulada::_acompanhar()
{
    if (!m_sinal)
        return;
    // The descriptor is readable only while the port is open with bytes waiting.
    m_sinal->marcar(m_aberta && !m_entrada.isEmpty());
    const qint64 proximo = m_aberta ? m_equipamento->proximoEventoMs() : -1;
    if (proximo < 0) {
        m_proximo.stop();
        return;
    }
    // An event already in the past fires at once (0 ms), and the upper clamp keeps the delay
    // within an int.
    m_proximo.start(int(std::clamp<qint64>(proximo - m_relogio(), 0, 1 << 30)));
}

QByteArray PortaSimulada::_tirar(int maximo)
{
    // A negative maximo takes nothing.
    const QByteArray r = m_entrada.left(std::max(0, maximo));
    m_entrada.remove(0, r.size());
    return r;
}
