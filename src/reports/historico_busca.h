#pragma once
// The list's searches on a thread of their own, with a read connection of
// their own: a search through 100,000 reports looks at every one of them
// (tens of milliseconds), and typing must never wait for it. Only the
// newest request is answered; one overtaken before it ran is dropped.
// The same searches run over the chain's central server (a connection of
// the thread's own to it), with whose each record is; a report's PDF is
// fetched from there on the same thread.
#include "historico/banco_historico.h"
#include "historico/config_central.h"
#include "historico/consulta_historico.h"
#include "historico/consulta_rede.h"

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
        // Over the server: the bay of each record.
        historico::EstacoesRede estacoes;
        // A further page (pedirMais) starting at this row; 0: a new reading.
        int deslocamento = 0;
    };

    // The workstation's own history (the SQLite file).
    explicit BuscaHistorico(const QString &caminhoBanco, QObject *parent = nullptr);
    // The chain's history on its central server.
    explicit BuscaHistorico(const historico::ConfigCentral &central, QObject *parent = nullptr);
    // Waits for a search under way, closes the connection on its thread.
    ~BuscaHistorico() override;

    bool rede() const { return m_rede; }

    // How many records `f` finds and the first `quantos`; the answer goes to
    // `aoResponder` on this object's thread, unless a newer request came first.
    quint64 pedir(const historico::FiltroHistorico &f, int quantos);
    // The rows from `deslocamento` on (no count); overtaken like a search.
    quint64 pedirMais(const historico::FiltroHistorico &f, int deslocamento, int quantos);
    void aoResponder(std::function<void(const Resposta &)> f) { m_aoResponder = std::move(f); }
    // A request not yet answered.
    bool ocupada() const { return m_respondido != m_ultimo->load() || m_arquivos > 0; }

    // Over the server: every record `f` finds, with their bays (an export);
    // and a file by its digest. Always answered, on this object's thread.
    void pedirTudo(const historico::FiltroHistorico &f,
                   std::function<void(const QList<historico::ItemHistorico> &, const historico::EstacoesRede &,
                                      const historico::Resultado &)> responder);
    void pedirArquivo(const QString &sha256, qint64 maximo, std::function<void(const historico::ArquivoCentral &)> responder);

private:
    class Trabalho;
    void _iniciar();
    void _entregar(const Resposta &r);

    bool m_rede = false;
    QThread *m_thread = nullptr;
    Trabalho *m_trabalho = nullptr;
    std::shared_ptr<std::atomic<quint64>> m_ultimo;
    quint64 m_respondido = 0;
    int m_arquivos = 0;
    std::function<void(const Resposta &)> m_aoResponder;
};
