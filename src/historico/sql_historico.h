#pragma once
// Every SQL text of the test history, in one place. The schema and the
// statements are written for SQLite (the embedded default) and PostgreSQL
// (a workshop chain's server) alike: TEXT, INTEGER and BIGINT only, no
// engine-only syntax in a statement, every value a bound parameter. What
// differs between the engines (connection settings, how a write transaction
// starts, what an error code means) is asked of this file by driver name.
#include <QList>
#include <QSqlError>
#include <QString>
#include <QStringList>

namespace sqlHistorico {

// The schema grows by migrations only, in this order; a database at version
// n gets every migration above n, each in one transaction with its version.
struct Migracao {
    int versao;
    QStringList comandos;
};
const QList<Migracao> &migracoes();
int versaoAtual();

// The columns of a record's row, in the order the statements name them (the
// central server keeps the same ones).
const QStringList &colunasRelatorio();

// ":a, :b, ..." for the columns named, each value bound under its column's name.
QString placeholders(const QStringList &colunas);

// The record's columns after its id, as CREATE TABLE lists them: the same on
// a workstation and on the chain's server (which adds the workstation's id).
const QString &definicaoColunasRelatorio();

// The table that holds the applied versions: created before any migration.
extern const QString criarTabelaVersao;
extern const QString lerVersao;      // the highest applied version (NULL: none)
extern const QString gravarVersao;   // :versao, :quando

// Settings of a new connection (SQLite: write-ahead log, full sync, foreign
// keys; nothing for PostgreSQL, whose defaults already are).
QStringList ajustesConexao(const QString &driver);
// Starts a write transaction. SQLite takes the write lock at once (BEGIN
// IMMEDIATE), so a busy database is found before anything is read rather
// than at the first write, where it could not wait for the lock.
QString inicioEscrita(const QString &driver);
extern const QString confirmar;  // COMMIT
extern const QString desfazer;   // ROLLBACK
extern const QString verificarIntegridade; // SQLite only: "ok" when the file is sound

// Writing. A record and its removal are inserted once; inserting the same id
// again does nothing (a record indexed from its PDF and then from the queue).
extern const QString inserirRelatorio;
extern const QString inserirLinha;
extern const QString inserirRemocao;
extern const QString arquivosConhecidos; // every PDF file name on record
// The newest record not yet removed whose PDF has this name (:arquivo).
extern const QString idPorArquivo;

// Reading.
extern const QString lerRelatorio; // one record by :id
extern const QString lerLinhas;    // its rows in order
extern const QString lerRemocao;   // when it was removed

// The list: its columns and the filters it can combine (each names its
// parameters), ordered newest first.
extern const QString colunasLista;
extern const QString deLista;
extern const QString contarLista;
extern const QString ordemLista; // then LIMIT :limite OFFSET :deslocamento
extern const QString condTexto;         // :texto, a LIKE pattern escaped with '\'
extern const QString condTextoOuPlaca;  // the same, or :textoPlaca (a plate's letters and digits)
extern const QString condDe;            // :de, epoch ms inclusive
extern const QString condAte;           // :ate, epoch ms exclusive
extern const QString condConclusao;     // :conclusao
extern const QString condSerial;        // :serialChave
extern const QString condPlaca;         // :placaChave
extern const QString condSemRemovidos;
extern const QString condSoRemovidos;
// "r.teste IN (:teste0, :teste1, ...)" for n tests.
QString condTestes(int n);

// "Seen before": how often a part (or a vehicle) was tested and its last test.
extern const QString contarPorSerial;  // :serialChave
extern const QString ultimoPorSerial;
extern const QString contarPorPlaca;   // :placaChave
extern const QString ultimoPorPlaca;

// What went wrong, as the history acts on it.
enum class Falha {
    nenhuma,
    ocupado,       // another writer holds the database: try again later
    somenteLeitura,
    cheio,
    indisponivel,  // cannot be opened or read now (I/O, network)
    ilegivel,      // not a database, or a damaged one: kept aside, built anew
    recusado,      // the statement itself was refused (a bug, or a record that breaks a rule)
};
Falha classificar(const QString &driver, const QSqlError &erro);
// Whether waiting and trying again can help.
bool passageira(Falha f);

} // namespace sqlHistorico
