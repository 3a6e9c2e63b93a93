/*
 * Forwards TCP traffic through a worker object that lives on its own thread: it listens on a
 * loopback port, pairs each accepted client with a new socket to the destination, and copies bytes
 * each way whenever one side has data. EncaminhadorTcp drives the worker from the test thread with
 * blocking queued calls, so a cut or a restore has taken effect by the time the call returns. Only
 * the count of accepted connections is read directly, through an atomic. The cut state gates every
 * copy, so during a black hole the data stays buffered in the sockets until restaurar drains it.
 */
#include "encaminhador_tcp.h"

#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <utility>

class EncaminhadorTrabalho : public QObject {
public:
    EncaminhadorTrabalho(const QString &host, int porta) : m_host(host), m_porta(porta) {}

    int escutar()
    {
        m_servidor = new QTcpServer(this);
        // Port 0 lets the system pick a free port; the 0 returned on failure is what porta() then
        // reports.
        if (!m_servidor->listen(QHostAddress::LocalHost, 0))
            return 0;
        QObject::connect(m_servidor, &QTcpServer::newConnection, this, [this] { _aceitar(); });
        return m_servidor->serverPort();
    }

    void cortar(EncaminhadorTcp::Corte c)
    {
        // derrubado aborts and forgets every pair, while buraco leaves the pairs open and only
        // stops _passar.
        m_corte = c == EncaminhadorTcp::Corte::derrubar ? Estado::derrubado : Estado::buraco;
        if (m_corte == Estado::derrubado) {
            for (const Par &p : std::as_const(m_pares)) {
                if (p.cliente)
                    p.cliente->abort();
                if (p.destino)
                    p.destino->abort();
            }
            m_pares.clear();
        }
    }

    void restaurar()
    {
        m_corte = Estado::normal;
        // Destinations that dropped are reconnected, and whatever was held back is pushed both
        // ways.
        for (const Par &p : std::as_const(m_pares)) {
            if (p.destino && p.destino->state() == QAbstractSocket::UnconnectedState)
                p.destino->connectToHost(m_host, quint16(m_porta));
            _passar(p.cliente, p.destino);
            _passar(p.destino, p.cliente);
        }
    }

    std::atomic<int> aceitas{0};

private:
    enum class Estado { normal, derrubado, buraco };
    struct Par {
        QPointer<QTcpSocket> cliente;
        QPointer<QTcpSocket> destino;
    };

    void _aceitar()
    {
        // One newConnection signal may cover several pending connections, so the loop takes them
        // all.
        while (QTcpSocket *cliente = m_servidor->nextPendingConnection()) {
            ++aceitas;
            // Parented to the worker so the socket is destroyed with it on the worker thread.
            cliente->setParent(this);
            if (m_corte == Estado::derrubado) {
                cliente->abort();
                cliente->deleteLater();
                continue;
            }
            auto *destino = new QTcpSocket(this);
            // The QPointers become null once a socket is deleted, so each lambda's copy of the
            // pair can test them.
            const Par par{cliente, destino};
            m_pares.append(par);
            QObject::connect(cliente, &QTcpSocket::readyRead, this, [this, par] { _passar(par.cliente, par.destino); });
            QObject::connect(destino, &QTcpSocket::readyRead, this, [this, par] { _passar(par.destino, par.cliente); });
            // Whatever the client sent before the destination connected is passed on as soon as it
            // connects.
            QObject::connect(destino, &QTcpSocket::connected, this, [this, par] { _passar(par.cliente, par.destino); });
            const auto fechar = [this, par] {
                if (m_corte == Estado::buraco)
                    return; // nothing crosses a black hole, not even the end
                if (par.cliente) {
                    // The destination's last data reaches the client before the client is closed.
                    _passar(par.destino, par.cliente);
                    par.cliente->disconnectFromHost();
                }
                if (par.destino)
                    par.destino->disconnectFromHost();
            };
            QObject::connect(cliente, &QTcpSocket::disconnected, this, fechar);
            // The server refused or is gone: so is the client's connection.
            QObject::connect(destino, &QTcpSocket::errorOccurred, this, [this, par] {
                // Acts only in the normal state, so a failure during a cut does not end the
                // client's connection.
                if (m_corte == Estado::normal && par.cliente && par.destino
                    && par.destino->state() == QAbstractSocket::UnconnectedState)
                    par.cliente->abort();
            });
            QObject::connect(destino, &QTcpSocket::disconnected, this, fechar);
            // A new connection into a black hole reaches nothing yet.
            if (m_corte == Estado::normal)
                destino->connectToHost(m_host, quint16(m_porta));
        }
    }

    void _passar(QTcpSocket *de, QTcpSocket *para)
    {
        // Data that is not read here stays in the source's buffer for a later call.
        if (m_corte != Estado::normal || !de || !para || para->state() != QAbstractSocket::ConnectedState)
            return;
        const QByteArray dados = de->readAll();
        if (!dados.isEmpty())
            para->write(dados);
    }

    QString m_host;
    int m_porta;
    QTcpServer *m_servidor = nullptr;
    QList<Par> m_pares;
    Estado m_corte = Estado::normal;
};

EncaminhadorTcp::EncaminhadorTcp(const QString &hostDestino, int portaDestino)
{
    m_thread = new QThread;
    m_trabalho = new EncaminhadorTrabalho(hostDestino, portaDestino);
    m_trabalho->moveToThread(m_thread);
    m_thread->start();
    // Runs on the worker thread and blocks, so m_porta is set before the constructor returns.
    QMetaObject::invokeMethod(m_trabalho, [this] { m_porta = m_trabalho->escutar(); }, Qt::BlockingQueuedConnection);
}

EncaminhadorTcp::~EncaminhadorTcp()
{
    // The worker is deleted on its own thread, where its sockets live, before that thread is
    // stopped.
    QMetaObject::invokeMethod(
        m_trabalho, [t = m_trabalho] { delete t; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

void EncaminhadorTcp::cortar(Corte c)
{
    QMetaObject::invokeMethod(m_trabalho, [t = m_trabalho, c] { t->cortar(c); }, Qt::BlockingQueuedConnection);
}

void EncaminhadorTcp::restaurar()
{
    QMetaObject::invokeMethod(m_trabalho, [t = m_trabalho] { t->restaurar(); }, Qt::BlockingQueuedConnection);
}

int EncaminhadorTcp::conexoes() const
{
    return m_trabalho->aceitas.load();
}
