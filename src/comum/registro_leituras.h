#pragma once
// The readings log of one test run: a CSV file (UTF-8, a header row, one row
// per reading with its time) beside the reports folder. Rows are kept in
// memory and written by a timer and on closing, never on the 50 ms read path.
// A run's log is bounded; a write that fails (a full disk) stops the log,
// says why once, and never stops the test. The SHA-256 of what was written
// lets a report name the log it came from.
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

class RegistroLeituras : public QObject {
public:
    static constexpr qint64 limitePadrao = 50LL * 1024 * 1024;
    static constexpr int periodoGravacaoMs = 1000;

    // The file `pasta`/`nome`_yyyyMMdd_HHmmss.csv; nothing is created before
    // the first row.
    RegistroLeituras(const QString &pasta, const QString &nome, const QDateTime &inicio, QObject *parent = nullptr);
    ~RegistroLeituras() override;

    // Once, before the first row: the readings' names with their units.
    void definirColunas(const QStringList &colunas);
    bool temColunas() const { return !m_colunas.isEmpty(); }
    // One row: the time (ISO 8601 with milliseconds and offset) and the values
    // in the columns' order.
    void acrescentar(const QDateTime &momento, const QStringList &valores);
    // Writes what is kept; false once the log has stopped.
    bool gravar();
    // Writes what is kept and closes the file.
    void fechar();

    bool ativo() const { return !m_parado; }
    // The file was deleted or replaced under the log (its folder removed
    // while the test ran): what was written is gone.
    bool perdido() const { return m_perdido; }
    // The file's path; a taken name is replaced by a free one at the first
    // write, so read it after that.
    QString caminho() const { return m_caminho; }
    QString motivoParada() const { return m_motivo; }
    qint64 bytesGravados() const { return m_gravados; }
    // SHA-256 of the file as written so far, in hexadecimal.
    QString sha256() const;

    void definirLimite(qint64 bytes) { m_limite = bytes; }
    // Told once, when the log stops for a failure (not for its size limit).
    std::function<void(const QString &motivo)> aoFalhar;

    static QString campoCsv(const QString &texto);

    // Where the logs go: "C:\TalvoranRel\Dados" on Windows, ~/TalvoranRel/Dados
    // elsewhere (beside the reports folder), or the folder set here (tests).
    static QString pastaPadrao();
    static void definirPastaPadrao(const QString &pasta);
    // Off when OMBRELUX_SEM_REGISTRO is set (to measure what the log costs).
    static bool ligado();

private:
    bool _abrir();
    bool _arquivoNoLugar() const;
    void _parar(const QString &motivo, bool falha);

    QString m_caminho;
    QStringList m_colunas;
    QByteArray m_pendente;
    QFile m_arquivo;
    QTimer m_relogio;
    qint64 m_gravados = 0;
    qint64 m_limite = limitePadrao;
    bool m_parado = false;
    bool m_perdido = false;
    QString m_motivo;
};
