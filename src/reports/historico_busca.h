#pragma once
// The list's searches on a thread of their own, with a read connection of
// their own: a search through 100,000 reports looks at every one of them
// (tens of milliseconds), and typing must never wait for it. Only the
// newest request is answered; one overtaken before it ran is dropped.
#include "historico/banco_historico.h"
#include "historico/consulta_historico.h"

#include <QList>
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

class BuscaHistorico : public QObject {
    Q_OBJECT
public:
    struct Resposta {
        quint64 pedido = 0;
        historico::FiltroHistorico filtro;
        qint64 total = 0;
        QList<historico::ItemHistorico> itens;
        historico::Resultado resultado;
    };

    explicit BuscaHistorico(const QString &caminhoBanco, QObject *parent = nullptr);
    // Waits for a search under way, closes the connection on its thread.
    ~BuscaHistorico() override;

    // How many records `f` finds and the first `quantos`; the answer goes to
    // `aoResponder` on this object's thread, unless a newer request came first.
    quint64 pedir(const historico::FiltroHistorico &f, int quantos);
    void aoResponder(std::function<void(const Resposta &)> f) { m_aoResponder = std::move(f); }
    // A request not yet answered.
    bool ocupada() const { return m_respondido != m_ultimo->load(); }

private:
    class Trabalho;
    void _entregar(const Resposta &r);

    QThread *m_thread = nullptr;
    Trabalho *m_trabalho = nullptr;
    std::shared_ptr<std::atomic<quint64>> m_ultimo;
    quint64 m_respondido = 0;
    std::function<void(const Resposta &)> m_aoResponder;
};
