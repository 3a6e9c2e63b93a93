/*
 * Runs history searches on a QThread of their own through a Trabalho object that lives there. Each
 * request gets the next number from a counter shared with that object, and is queued to it.
 * Trabalho opens its connection on first use, either the local file or a uniquely named read
 * connection to the central server. It queues the answer back to _entregar. The request number is
 * checked before running, before replying and on delivery, so only the newest search reaches
 * aoResponder. Exports and file fetches use the same queue, are never dropped, and are counted in
 * m_arquivos until their reply runs.
 */
#include "reports/historico_busca.h"

#include <QThread>
#include <QUuid>

// Lives on the search thread, where its connection was opened.
class BuscaHistorico::Trabalho : public QObject {
public:
    // The counter is held jointly with BuscaHistorico. The owner writes it and this object only
    // reads it, so either side can see whether a request has been overtaken.
    Trabalho(QString caminho, std::optional<historico::ConfigCentral> central,
             std::shared_ptr<std::atomic<quint64>> ultimo)
        : m_caminho(std::move(caminho)), m_central(std::move(central)), m_ultimo(std::move(ultimo))
    {
    }

    // With deslocamento 0 it reads the first page plus a count. Otherwise it reads one further
    // page without counting. Every path ends in _responder, which may still drop the answer.
    void executar(BuscaHistorico *dono, Resposta r, int quantos)
    {
        if (r.pedido != m_ultimo->load())
            return; // overtaken while it waited
        // When the connection cannot be opened, the answer carries only that failure in resultado,
        // with no rows and total 0.
        if (!_abrir(&r.resultado)) {
            _responder(dono, r);
            return;
        }
        historico::FiltroHistorico f = r.filtro;
        // A further page is read without a count, so total stays at its default of 0 here.
        if (r.deslocamento > 0) {
            f.deslocamento = r.deslocamento;
            f.limite = quantos;
            r.itens = historico::buscar(m_banco, f, &r.resultado);
            _completar(r);
            _responder(dono, r);
            return;
        }
        // The first page, one row longer: a search that fits in it needs no
        // count, and those (a part serial, a plate) are the ones that would
        // otherwise scan the history twice.
        f.deslocamento = 0;
        // With quantos 100 it asks for 101 rows. If 80 come back, total is 80 and no count runs.
        // If 101 come back, the extra row is dropped and contar runs.
        f.limite = quantos + 1;
        r.itens = historico::buscar(m_banco, f, &r.resultado);
        if (r.resultado.ok() && r.itens.size() <= quantos) {
            r.total = r.itens.size();
        } else if (r.resultado.ok() && r.pedido == m_ultimo->load()) {
            r.itens.removeLast();
            r.total = historico::contar(m_banco, r.filtro, &r.resultado);
        }
        _completar(r);
        _responder(dono, r);
    }

    // Reads the export for pedirTudo. The results go out through the pointers, and the caller
    // posts them back.
    void tudo(historico::FiltroHistorico f, QList<historico::ItemHistorico> *itens, historico::EstacoesRede *estacoes,
              historico::Resultado *r)
    {
        if (!_abrir(r))
            return;
        // Both are zeroed, dropping whatever page the caller's filter carried.
        f.limite = 0;
        f.deslocamento = 0;
        *itens = historico::buscar(m_banco, f, r);
        // Bays are read only over the central server, and only when the search succeeded.
        if (r->ok() && m_central)
            *estacoes = historico::estacoesDe(m_banco, *itens, r);
        _seCaiu(*r);
    }

    // The returned value carries an open failure in its resultado just as it carries a read
    // failure.
    historico::ArquivoCentral arquivo(const QString &sha256, qint64 maximo)
    {
        historico::ArquivoCentral a;
        if (!_abrir(&a.resultado))
            return a;
        a = historico::lerArquivoCentral(m_banco, sha256, maximo);
        _seCaiu(a.resultado);
        return a;
    }

    // A central connection is closed by the name _abrir gave it, and a local one by closing the
    // file.
    void fechar()
    {
        if (m_central)
            historico::fecharLeituraCentral(m_banco, m_nome);
        else
            m_banco.fechar();
    }

private:
    // Opens lazily and returns true at once if already open. Each central connection attempt gets
    // a fresh name, which fechar later uses.
    bool _abrir(historico::Resultado *r)
    {
        if (m_banco.aberto())
            return true;
        if (m_central) {
            m_nome = QStringLiteral("central-lista-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
            *r = historico::abrirLeituraCentral(m_banco, *m_central, m_nome);
        } else {
            *r = m_banco.abrirArquivo(m_caminho, historico::BancoHistorico::Modo::leitura);
        }
        // A failed attempt is closed, so the next request starts over from a closed connection.
        if (!r->ok())
            fechar();
        return r->ok();
    }
    // The records' bays, read with them from the server.
    void _completar(Resposta &r)
    {
        // Bays are added only over the server and only after a successful read. A failure here
        // replaces resultado.
        if (m_central && r.resultado.ok())
            r.estacoes = historico::estacoesDe(m_banco, r.itens, &r.resultado);
        _seCaiu(r.resultado);
    }
    // A server gone away: the next request connects again.
    void _seCaiu(const historico::Resultado &r)
    {
        // Only the indisponivel failure drops the connection. Other failures keep it open for the
        // next request.
        if (m_central && r.falha == sqlHistorico::Falha::indisponivel)
            fechar();
    }
    // This is the second staleness check, made after the work, so a search overtaken while it ran
    // is not posted.
    void _responder(BuscaHistorico *dono, const Resposta &r)
    {
        if (r.pedido != m_ultimo->load())
            return;
        // The owner waits for this thread before it goes: it is there.
        QMetaObject::invokeMethod(dono, [dono, r] { dono->_entregar(r); }, Qt::QueuedConnection);
    }

    QString m_caminho;
    std::optional<historico::ConfigCentral> m_central;
    QString m_nome;
    std::shared_ptr<std::atomic<quint64>> m_ultimo;
    historico::BancoHistorico m_banco;
};

// Opens the workstation's history file on the worker thread, never on the caller's.
BuscaHistorico::BuscaHistorico(const QString &caminhoBanco, QObject *parent)
    : QObject(parent), m_ultimo(std::make_shared<std::atomic<quint64>>(0))
{
    m_trabalho = new Trabalho(caminhoBanco, std::nullopt, m_ultimo);
    _iniciar();
}

// m_rede is set before _iniciar, which uses it to name the thread.
BuscaHistorico::BuscaHistorico(const historico::ConfigCentral &central, QObject *parent)
    : QObject(parent), m_rede(true), m_ultimo(std::make_shared<std::atomic<quint64>>(0))
{
    m_trabalho = new Trabalho(QString(), central, m_ultimo);
    _iniciar();
}

void BuscaHistorico::_iniciar()
{
    m_thread = new QThread;
    m_thread->setObjectName(m_rede ? QStringLiteral("buscarede") : QStringLiteral("buscahistorico"));
    // The object must belong to the thread before anything is queued to it, so that every queued
    // call runs there.
    m_trabalho->moveToThread(m_thread);
    m_thread->start();
}

BuscaHistorico::~BuscaHistorico()
{
    m_ultimo->store(m_ultimo->load() + 1); // nothing waiting is worth running now
    // Blocks until fechar has run on the worker thread, after any job queued ahead of it. The
    // destructor therefore has to run on a thread other than the worker's.
    QMetaObject::invokeMethod(m_trabalho, [t = m_trabalho] { t->fechar(); }, Qt::BlockingQueuedConnection);
    // The thread is stopped and joined before deleting, so no queued call can run on freed
    // objects.
    m_thread->quit();
    m_thread->wait();
    delete m_trabalho;
    delete m_thread;
}

quint64 BuscaHistorico::pedir(const historico::FiltroHistorico &f, int quantos)
{
    // A first page: offset 0 makes executar also count the matches.
    return pedirMais(f, 0, quantos);
}

quint64 BuscaHistorico::pedirMais(const historico::FiltroHistorico &f, int deslocamento, int quantos)
{
    Resposta r;
    // The number is stored before queueing, so anything queued earlier now fails its check. For
    // example, with requests 5 and 6 queued, 5 finds the counter at 6 and is skipped.
    r.pedido = m_ultimo->load() + 1;
    r.filtro = f;
    r.deslocamento = deslocamento;
    m_ultimo->store(r.pedido);
    QMetaObject::invokeMethod(
        m_trabalho, [t = m_trabalho, dono = this, r, quantos] { t->executar(dono, r, quantos); }, Qt::QueuedConnection);
    return r.pedido;
}

void BuscaHistorico::pedirTudo(const historico::FiltroHistorico &f,
                               std::function<void(const QList<historico::ItemHistorico> &,
                                                  const historico::EstacoesRede &, const historico::Resultado &)>
                                   responder)
{
    // Keeps ocupada() true until the reply has run on this thread.
    ++m_arquivos;
    QMetaObject::invokeMethod(
        m_trabalho,
        [t = m_trabalho, dono = this, f, responder] {
            QList<historico::ItemHistorico> itens;
            historico::EstacoesRede estacoes;
            historico::Resultado r;
            t->tudo(f, &itens, &estacoes, &r);
            // Posted without a staleness check, so every export gets its answer.
            QMetaObject::invokeMethod(
                dono,
                [dono, itens, estacoes, r, responder] {
                    --dono->m_arquivos;
                    responder(itens, estacoes, r);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void BuscaHistorico::pedirArquivo(const QString &sha256, qint64 maximo,
                                  std::function<void(const historico::ArquivoCentral &)> responder)
{
    ++m_arquivos;
    QMetaObject::invokeMethod(
        m_trabalho,
        [t = m_trabalho, dono = this, sha256, maximo, responder] {
            const historico::ArquivoCentral a = t->arquivo(sha256, maximo);
            QMetaObject::invokeMethod(
                dono,
                [dono, a, responder] {
                    --dono->m_arquivos;
                    responder(a);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void BuscaHistorico::_entregar(const Resposta &r)
{
    // This third check runs on the owner's thread. A reply queued just before a newer request was
    // made is dropped here.
    if (r.pedido != m_ultimo->load())
        return;
    // Once it matches the counter, ocupada() turns false unless exports or file fetches are still
    // pending.
    m_respondido = r.pedido;
    if (m_aoResponder)
        m_aoResponder(r);
}
