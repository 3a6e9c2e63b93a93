#include "reports/historico_busca.h"

#include <QThread>

// Lives on the search thread, where its connection was opened.
class BuscaHistorico::Trabalho : public QObject {
public:
    Trabalho(QString caminho, std::shared_ptr<std::atomic<quint64>> ultimo)
        : m_caminho(std::move(caminho)), m_ultimo(std::move(ultimo))
    {
    }

    void executar(BuscaHistorico *dono, Resposta r, int quantos)
    {
        if (r.pedido != m_ultimo->load())
            return; // overtaken while it waited
        if (!m_banco.aberto()) {
            r.resultado = m_banco.abrirArquivo(m_caminho, historico::BancoHistorico::Modo::leitura);
            if (!r.resultado.ok()) {
                m_banco.fechar();
                _responder(dono, r);
                return;
            }
        }
        // The first page, one row longer: a search that fits in it needs no
        // count, and those (a part serial, a plate) are the ones that would
        // otherwise scan the history twice.
        historico::FiltroHistorico f = r.filtro;
        f.deslocamento = 0;
        f.limite = quantos + 1;
        r.itens = historico::buscar(m_banco, f, &r.resultado);
        if (r.resultado.ok() && r.itens.size() <= quantos) {
            r.total = r.itens.size();
        } else if (r.resultado.ok() && r.pedido == m_ultimo->load()) {
            r.itens.removeLast();
            r.total = historico::contar(m_banco, r.filtro, &r.resultado);
        }
        _responder(dono, r);
    }
    void fechar() { m_banco.fechar(); }

private:
    void _responder(BuscaHistorico *dono, const Resposta &r)
    {
        if (r.pedido != m_ultimo->load())
            return;
        // The owner waits for this thread before it goes: it is there.
        QMetaObject::invokeMethod(dono, [dono, r] { dono->_entregar(r); }, Qt::QueuedConnection);
    }

    QString m_caminho;
    std::shared_ptr<std::atomic<quint64>> m_ultimo;
    historico::BancoHistorico m_banco;
};

BuscaHistorico::BuscaHistorico(const QString &caminhoBanco, QObject *parent)
    : QObject(parent), m_ultimo(std::make_shared<std::atomic<quint64>>(0))
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("buscahistorico"));
    m_trabalho = new Trabalho(caminhoBanco, m_ultimo);
    m_trabalho->moveToThread(m_thread);
    m_thread->start();
}

BuscaHistorico::~BuscaHistorico()
{
    m_ultimo->store(m_ultimo->load() + 1); // nothing waiting is worth running now
    QMetaObject::invokeMethod(m_trabalho, [t = m_trabalho] { t->fechar(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_trabalho;
    delete m_thread;
}

quint64 BuscaHistorico::pedir(const historico::FiltroHistorico &f, int quantos)
{
    Resposta r;
    r.pedido = m_ultimo->load() + 1;
    r.filtro = f;
    m_ultimo->store(r.pedido);
    QMetaObject::invokeMethod(
        m_trabalho, [t = m_trabalho, dono = this, r, quantos] { t->executar(dono, r, quantos); }, Qt::QueuedConnection);
    return r.pedido;
}

void BuscaHistorico::_entregar(const Resposta &r)
{
    if (r.pedido != m_ultimo->load())
        return;
    m_respondido = r.pedido;
    if (m_aoResponder)
        m_aoResponder(r);
}
