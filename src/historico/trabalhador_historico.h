#pragma once
// The history's writer: lives on the history's own thread, owns the
// connection there, writes what it is handed, keeps what it cannot write in
// the queue and tries it again on a timer.
#include "historico/banco_historico.h"
#include "historico/fila_historico.h"
#include "historico/historico.h"

#include <QList>
#include <QObject>
#include <atomic>
#include <memory>

class QTimer;

namespace historico {

class TrabalhadorHistorico : public QObject {
    Q_OBJECT
public:
    TrabalhadorHistorico(const ConfigHistorico &config, std::shared_ptr<std::atomic<int>> pendentes,
                         QThread *threadFinal);

    // All on the history's thread.
    void iniciar();
    void enviar(const Pendente &p);
    void tentarDeNovo();
    // The reports folder looked through again for PDFs not yet on record
    // (a list opened after reports were copied in by hand).
    void reindexar();
    // Keeps what waits in the queue file, closes the connection and hands
    // the object back to `threadFinal`, to be deleted there.
    void encerrar();

signals:
    void indisponivel(const QString &motivo);
    void disponivel();
    void recriado(const QString &guardadoComo, int indexados);
    void gravado(const QString &id);

private:
    bool _abrir(QString *motivo);
    bool _recriar(const QString &motivo);
    void _indexar();
    Resultado _aplicar(const Pendente &p);
    void _esvaziar();
    void _persistir();
    void _falhou(const QString &motivo);
    void _contar();

    ConfigHistorico m_config;
    std::shared_ptr<std::atomic<int>> m_contagem;
    QThread *m_threadFinal;
    BancoHistorico m_banco;
    FilaHistorico m_fila;
    QList<Pendente> m_pendentes;
    QTimer *m_timer = nullptr;
    bool m_avisado = false;
    bool m_filaFalhou = false;
};

// Logs on the event thread (the log's captures are not shared between
// threads).
void logarHistorico(const QString &linha);

} // namespace historico
