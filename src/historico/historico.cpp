/*
 * Hands every write, removal and reindex to a TrabalhadorHistorico on a QThread of its own through
 * queued calls, so each method returns at once, and passes the worker's four signals on as its
 * own. Queued calls to one receiver run in the order they were queued, so a semaphore or mark sent
 * after earlier hand-overs fires only after them. The pending count is an atomic shared with the
 * worker, read here from any thread. The optional central sync is owned here and woken after each
 * record and each removal.
 */
#include "historico/historico.h"

#include "historico/sincronizacao_central.h"
#include "historico/trabalhador_historico.h"

#include "comum/registro_leituras.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>

namespace historico {

Historico::Historico(const ConfigHistorico &config, QObject *parent)
    : QObject(parent), m_config(config), m_pendentes(std::make_shared<std::atomic<int>>(0))
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("historico"));
    m_trabalhador = new TrabalhadorHistorico(config, m_pendentes, thread());
    // Moved before the thread starts, so every queued call to it, iniciar() first, runs on the
    // writer's thread.
    m_trabalhador->moveToThread(m_thread);
    connect(m_trabalhador, &TrabalhadorHistorico::indisponivel, this, &Historico::indisponivel);
    connect(m_trabalhador, &TrabalhadorHistorico::disponivel, this, &Historico::disponivel);
    connect(m_trabalhador, &TrabalhadorHistorico::recriado, this, &Historico::recriado);
    connect(m_trabalhador, &TrabalhadorHistorico::gravado, this, &Historico::gravado);
    m_thread->start();
    // Queued rather than called, so the database opens on the writer's thread; any hand-over made
    // after construction is queued behind it.
    QMetaObject::invokeMethod(m_trabalhador, [t = m_trabalhador] { t->iniciar(); }, Qt::QueuedConnection);
}

Historico::~Historico()
{
    // The sync goes first, and with it its connection to gravado, while the writer still runs.
    m_central.reset();
    // Blocks until encerrar() has run on the writer's thread, after everything queued before it,
    // which is how waiting operations reach the queue file.
    QMetaObject::invokeMethod(m_trabalhador, [t = m_trabalhador] { t->encerrar(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    // Deleted only after wait(), when nothing of the writer's thread can still touch it.
    delete m_trabalhador;
    delete m_thread;
}

void Historico::gravar(const RegistroHistorico &r)
{
    Pendente p;
    p.registro = r;
    // The Pendente is captured by value, so the caller's record may change or go once this
    // returns.
    QMetaObject::invokeMethod(m_trabalhador, [t = m_trabalhador, p] { t->enviar(p); }, Qt::QueuedConnection);
}

void Historico::marcarRemovido(const QString &id, const QDateTime &quando)
{
    Pendente p;
    p.tipo = Pendente::Tipo::remocao;
    p.id = id;
    p.quando = quando;
    QMetaObject::invokeMethod(m_trabalhador, [t = m_trabalhador, p] { t->enviar(p); }, Qt::QueuedConnection);
    // gravado is only emitted for records, so a removal wakes the sync by this route instead.
    _acordarCentralDepois();
}

void Historico::marcarRemovidoPorArquivo(const QString &arquivo, const QDateTime &quando)
{
    Pendente p;
    p.tipo = Pendente::Tipo::remocao;
    p.arquivo = arquivo;
    p.quando = quando;
    QMetaObject::invokeMethod(m_trabalhador, [t = m_trabalhador, p] { t->enviar(p); }, Qt::QueuedConnection);
    _acordarCentralDepois();
}

void Historico::reindexar()
{
    QMetaObject::invokeMethod(m_trabalhador, [t = m_trabalhador] { t->reindexar(); }, Qt::QueuedConnection);
}

quint64 Historico::pedirConclusao()
{
    // Marks start at 1 and only grow, so a receiver can tell an older concluido from the one it
    // asked for.
    const quint64 marca = ++m_marcas;
    // Two turns of the writer's queue, as aguardar(). The signal is emitted
    // from the writer's thread and reaches receivers queued; a Historico being
    // destroyed drops the second turn with the writer.
    QMetaObject::invokeMethod(
        m_trabalhador,
        [this, t = m_trabalhador, marca] {
            QMetaObject::invokeMethod(t, [this, marca] { emit concluido(marca); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return marca;
}

bool Historico::aguardar(int ms)
{
    // Two turns of the writer's queue: what was handed over, then what that
    // queued in its turn (the folder indexed once the database opened).
    auto feito = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        m_trabalhador,
        [t = m_trabalhador, feito] {
            QMetaObject::invokeMethod(t, [feito] { feito->release(); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    // Blocks the calling thread up to `ms`; the semaphore is shared with the lambdas, so a release
    // that comes after the timeout touches a live object and is ignored.
    return feito->tryAcquire(1, ms);
}

void Historico::iniciarCentral(const ConfigCentral &c)
{
    // The same active config while a sync runs: nothing restarts.
    if (m_central && c.ativo() && m_central->config() == c)
        return;
    const bool estava = bool(m_central);
    m_central.reset();
    if (!c.ativo()) {
        // desligado is said only when a sync was actually running before.
        if (estava)
            emit estadoCentral(EstadoCentral::desligado, 0, QString());
        return;
    }
    PastasEvidencia pastas;
    pastas.relatorios = m_config.pastaRelatorios;
    // An empty data folder means where RegistroLeituras writes by default.
    pastas.dados = m_config.pastaDados.isEmpty() ? RegistroLeituras::pastaPadrao() : m_config.pastaDados;
    m_central = std::make_unique<SincronizacaoCentral>(c, m_config.caminhoBanco, pastas);
    connect(m_central.get(), &SincronizacaoCentral::estadoCentral, this, &Historico::estadoCentral);
    // Each record written wakes the sync to send it.
    connect(this, &Historico::gravado, m_central.get(), &SincronizacaoCentral::acordar);
}

// First hop on the writer's thread, behind the removal; the second comes back to this object's
// thread, where m_central is read, and checks it since iniciarCentral may have reset it in
// between.
void Historico::_acordarCentralDepois()
{
    // After the writer's turn: the removal is in the database by then.
    QMetaObject::invokeMethod(
        m_trabalhador,
        [this] { QMetaObject::invokeMethod(this, [this] { if (m_central) m_central->acordar(); }, Qt::QueuedConnection); },
        Qt::QueuedConnection);
}

} // namespace historico
