#pragma once
// The test history as the workstation writes it: records go to a thread of
// their own with a connection of its own, so a save costs the event thread
// only the hand-over, however slow the disk or however long another program
// holds the database. What cannot be written waits in a queue beside the
// database and is tried again; the user is told once. A database file that
// no longer reads is kept aside with a time stamp and built anew from the
// reports folder.
#include "historico/config_central.h"
#include "historico/registro_historico.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

class QThread;

namespace historico {

struct ConfigHistorico {
    QString caminhoBanco;       // the SQLite file
    QString pastaRelatorios;    // its PDFs not yet on record are indexed when the database opens
    QString pastaDados;         // the readings logs (empty: where the screens write them)
    int novaTentativaMs = 30000; // how often waiting operations are tried again
    int esperaOcupadoMs = 2000;  // how long a write waits for another writer's lock
};

class TrabalhadorHistorico;
class SincronizacaoCentral;

class Historico : public QObject {
    Q_OBJECT
public:
    // Starts the writer's thread; the database is opened there at once.
    explicit Historico(const ConfigHistorico &config, QObject *parent = nullptr);
    // Whatever is still waiting is kept in the queue file; the thread ends.
    ~Historico() override;

    // Hands the record over and returns at once (any thread).
    void gravar(const RegistroHistorico &r);
    // The report was removed from the list: the record stays, marked.
    void marcarRemovido(const QString &id, const QDateTime &quando = QDateTime::currentDateTime());
    // The same, by the PDF's file name (the reports list knows its files).
    void marcarRemovidoPorArquivo(const QString &arquivo, const QDateTime &quando = QDateTime::currentDateTime());

    // The reports folder is looked through again for PDFs not yet on record
    // (returns at once).
    void reindexar();
    // Returns at once a mark; `concluido` carries it once everything handed
    // over before this call was written or queued (so a list can read what
    // it asked for without holding the event thread).
    quint64 pedirConclusao();

    // Waits until everything handed over before this call was written or
    // queued (and the reports folder indexed, once the database opened);
    // false when `ms` ran out first.
    bool aguardar(int ms = 30000);
    // Operations waiting for the database.
    int pendentes() const { return m_pendentes->load(); }
    const ConfigHistorico &config() const { return m_config; }

    // A workshop chain's server: every local record is sent there in the
    // background, on a thread of its own. Called again with another config,
    // the sync starts over with it; an inactive config stops it.
    void iniciarCentral(const ConfigCentral &c);

signals:
    // The database cannot be written (locked, full, read-only...): said once
    // until everything waiting has been written again.
    void indisponivel(const QString &motivo);
    // Everything that waited has been written.
    void disponivel();
    // The database file did not read: it was kept as `guardadoComo` and a new
    // one built from the reports folder, with `indexados` records.
    void recriado(const QString &guardadoComo, int indexados);
    // One record is in the database.
    void gravado(const QString &id);
    // What was handed over before pedirConclusao() returned `marca` is done.
    void concluido(quint64 marca);
    // The central server's state, on change only: everything sent, or
    // `aguardando` operations still to send, or the server out of reach
    // (said once per outage, with the reason).
    void estadoCentral(historico::EstadoCentral estado, int aguardando, const QString &motivo);

private:
    void _acordarCentralDepois();

    ConfigHistorico m_config;
    std::shared_ptr<std::atomic<int>> m_pendentes;
    QThread *m_thread = nullptr;
    TrabalhadorHistorico *m_trabalhador = nullptr;
    quint64 m_marcas = 0;
    std::unique_ptr<SincronizacaoCentral> m_central;
};

} // namespace historico
