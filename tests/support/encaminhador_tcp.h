#pragma once
// A TCP forwarder on 127.0.0.1 that stands for the network between a
// workstation and its server, and can be cut: `derrubar` drops every
// connection (reset) and refuses new ones, as a link that went down;
// `buraco` keeps them but passes nothing either way, as a route that lost
// its packets, until `restaurar` (what waited then goes on, as TCP would
// deliver it). Runs on a thread of its own, so a test that waits blocking
// does not hold it.
#include <QString>
#include <atomic>
#include <memory>

class QThread;
class EncaminhadorTrabalho;

class EncaminhadorTcp {
public:
    enum class Corte { derrubar, buraco };

    EncaminhadorTcp(const QString &hostDestino, int portaDestino);
    ~EncaminhadorTcp();
    EncaminhadorTcp(const EncaminhadorTcp &) = delete;
    EncaminhadorTcp &operator=(const EncaminhadorTcp &) = delete;

    int porta() const { return m_porta; } // 0: could not listen
    void cortar(Corte c);
    void restaurar();
    // Connections accepted so far (each attempt of a client, cut or not).
    int conexoes() const;

private:
    QThread *m_thread = nullptr;
    EncaminhadorTrabalho *m_trabalho = nullptr;
    int m_porta = 0;
};
