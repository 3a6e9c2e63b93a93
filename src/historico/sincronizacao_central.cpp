#include "historico/sincronizacao_central.h"

#include "historico/trabalhador_historico.h"

#include <QThread>
#include <QTimer>

namespace historico {

SincronizacaoCentral::SincronizacaoCentral(const ConfigCentral &config, const QString &caminhoBanco,
                                           const PastasEvidencia &pastas, QObject *parent)
    : QObject(parent), m_config(config), m_parar(std::make_shared<std::atomic<bool>>(false)),
      m_acordado(std::make_shared<std::atomic<bool>>(false))
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("historico central"));
    m_trabalhador = new TrabalhadorCentral(config, caminhoBanco, pastas, m_parar, m_acordado);
    m_trabalhador->moveToThread(m_thread);
    connect(m_trabalhador, &TrabalhadorCentral::estadoCentral, this, &SincronizacaoCentral::estadoCentral);
    m_thread->start();
    QMetaObject::invokeMethod(m_trabalhador, [t = m_trabalhador] { t->iniciar(); }, Qt::QueuedConnection);
}

SincronizacaoCentral::~SincronizacaoCentral()
{
    m_parar->store(true);
    // The worker ends on its own thread, where its timer and its connections
    // live: deleted from here (at the program's end, once the application is
    // going away) its timer would be stopped from the wrong thread.
    QMetaObject::invokeMethod(
        m_trabalhador,
        [t = m_trabalhador] {
            t->encerrar();
            delete t;
        },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

void SincronizacaoCentral::acordar()
{
    // Many records saved while a batch goes make one wake, not one each.
    if (m_acordado->exchange(true))
        return;
    QMetaObject::invokeMethod(m_trabalhador, [t = m_trabalhador] { t->acordar(); }, Qt::QueuedConnection);
}

TrabalhadorCentral::TrabalhadorCentral(const ConfigCentral &config, const QString &caminhoBanco,
                                       const PastasEvidencia &pastas, std::shared_ptr<std::atomic<bool>> parar,
                                       std::shared_ptr<std::atomic<bool>> acordado)
    : m_config(config), m_caminhoBanco(caminhoBanco), m_envio(config, pastas), m_parar(std::move(parar)),
      m_acordado(std::move(acordado))
{
}

TrabalhadorCentral::~TrabalhadorCentral() = default;

void TrabalhadorCentral::iniciar()
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { acordar(true); });
    acordar(true);
}

bool TrabalhadorCentral::_abrirLocal()
{
    // Opened anew for each pass: a damaged history is rebuilt by the writer
    // under the same name, and this must read the new file.
    m_local = std::make_unique<BancoHistorico>();
    const Resultado r = m_local->abrirArquivo(m_caminhoBanco, BancoHistorico::Modo::escrita);
    if (r.ok() && !m_local->esquemaMaisNovo())
        return true;
    ResultadoEnvio falha;
    falha.doServidor = false;
    falha.resultado = r.ok() ? Resultado{sqlHistorico::Falha::somenteLeitura,
                                         QStringLiteral("o histórico é de uma versão mais nova do programa")}
                             : r;
    m_local.reset();
    _falhou(falha);
    return false;
}

void TrabalhadorCentral::acordar(bool peloTempo)
{
    m_acordado->store(false);
    if (m_parar->load())
        return;
    if (m_emPasso) {
        // The pass may be past what woke it (a removal after the records):
        // another one follows.
        m_deNovo = true;
        return;
    }
    // During an outage the next try is the timer's.
    if ((m_emFalha || m_falhaLocal) && !peloTempo)
        return;
    m_timer->stop();
    m_emPasso = true;
    m_deNovo = false;
    if (!_abrirLocal())
        return;
    m_envio.recomecar();
    m_aguardando = -1;
    _passo();
}

void TrabalhadorCentral::_passo()
{
    if (m_parar->load()) {
        m_emPasso = false;
        return;
    }
    ResultadoEnvio r = m_envio.conectar();
    if (!r.ok()) {
        _falhou(r);
        return;
    }
    if (m_aguardando < 0) {
        Resultado contagem;
        m_aguardando = m_envio.pendentes(*m_local, &contagem);
        if (!contagem.ok()) {
            ResultadoEnvio falha;
            falha.doServidor = false;
            falha.resultado = contagem;
            _falhou(falha);
            return;
        }
        if (m_emFalha)
            logarHistorico(QStringLiteral("Histórico central alcançado novamente"));
        m_emFalha = false;
        m_espera = 0;
        if (m_aguardando > 0)
            _emitir(EstadoCentral::aguardando, m_aguardando);
    }
    r = m_envio.enviarLote(*m_local);
    if (!r.ok()) {
        _falhou(r);
        return;
    }
    m_falhaLocal = false;
    if (r.fim) {
        _concluir();
        return;
    }
    if (r.enviados > 0) {
        m_aguardando = qMax(0, m_aguardando - r.enviados);
        // None left: the end of the pass says so (after a last look).
        if (m_aguardando > 0)
            _emitir(EstadoCentral::aguardando, m_aguardando);
    }
    // One batch per turn of the thread's loop: a stop comes in between.
    QTimer::singleShot(0, this, [this] { _passo(); });
}

void TrabalhadorCentral::_concluir()
{
    Resultado contagem;
    const int restantes = m_envio.pendentes(*m_local, &contagem);
    m_emPasso = false;
    m_local.reset();
    m_aguardando = restantes;
    // What the server refused stays waiting (and is logged).
    if (contagem.ok())
        _emitir(restantes == 0 ? EstadoCentral::sincronizado : EstadoCentral::aguardando, qMax(0, restantes));
    m_timer->start(m_deNovo ? 0 : intervaloOciosoMs);
}

void TrabalhadorCentral::_falhou(const ResultadoEnvio &falha)
{
    ResultadoEnvio r = falha;
    r.resultado.motivo = resumirMotivo(r.resultado.motivo);
    m_emPasso = false;
    m_local.reset();
    m_espera = m_espera <= 0 ? qMax(1, m_config.novaTentativaMs) : qMin(m_espera * 2, esperaMaximaMs);
    if (r.doServidor) {
        m_envio.desconectar();
        if (!m_emFalha) {
            m_emFalha = true;
            logarHistorico(QStringLiteral("Histórico central inacessível: ") + r.resultado.motivo);
            m_estado = EstadoCentral::inacessivel;
            m_estadoAguardando = qMax(0, m_aguardando);
            m_emitido = true;
            emit estadoCentral(EstadoCentral::inacessivel, qMax(0, m_aguardando), r.resultado.motivo);
        }
    } else if (!m_falhaLocal) {
        m_falhaLocal = true;
        logarHistorico(QStringLiteral("Histórico central: o histórico local não foi lido: ") + r.resultado.motivo);
    }
    if (!m_parar->load())
        m_timer->start(m_espera);
}

void TrabalhadorCentral::_emitir(EstadoCentral estado, int aguardando, const QString &motivo)
{
    if (m_emitido && estado == m_estado && aguardando == m_estadoAguardando)
        return;
    m_emitido = true;
    m_estado = estado;
    m_estadoAguardando = aguardando;
    emit estadoCentral(estado, aguardando, motivo);
}

void TrabalhadorCentral::encerrar()
{
    if (m_timer)
        m_timer->stop();
    m_local.reset();
    m_envio.desconectar();
}

} // namespace historico
