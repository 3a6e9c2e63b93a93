#pragma once
// One connection to the test history's database: opening it (and bringing
// its schema up to date), writing records and removals, each in its own
// transaction. A connection belongs to the thread that opened it; the
// writer keeps one on its own thread, and a list opens another to read.
#include "historico/registro_historico.h"
#include "historico/sql_historico.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace historico {

// How an operation ended: done, or why not (with the database's own words).
struct Resultado {
    sqlHistorico::Falha falha = sqlHistorico::Falha::nenhuma;
    QString motivo;

    bool ok() const { return falha == sqlHistorico::Falha::nenhuma; }
    static Resultado de(const QString &driver, const QSqlError &erro);
};

class BancoHistorico {
public:
    enum class Modo { escrita, leitura };

    BancoHistorico();
    ~BancoHistorico();
    BancoHistorico(const BancoHistorico &) = delete;
    BancoHistorico &operator=(const BancoHistorico &) = delete;

    // Opens the SQLite file (created when missing, for writing) and, for
    // writing, applies the migrations it lacks. `esperaOcupadoMs`: how long
    // a statement waits for another writer's lock before it gives up.
    Resultado abrirArquivo(const QString &caminho, Modo modo, int esperaOcupadoMs = 2000);
    // Any database Qt reaches (another driver, a server): the same schema
    // and statements.
    Resultado abrir(QSqlDatabase banco, Modo modo);
    void fechar();
    bool aberto() const;

    // The schema version the file holds (0: none yet).
    int versaoEsquema();
    // A database written by a newer program: read, but never written.
    bool esquemaMaisNovo() const { return m_maisNovo; }
    // SQLite's own check of every page and index ("ok" when sound).
    QString integridade();

    // Writes the record and its rows in one transaction. A record whose id is
    // already there is left as it was (and this is no failure).
    Resultado gravar(const RegistroHistorico &r);
    // Several records in one transaction (indexing a folder).
    Resultado gravarVarios(const QList<RegistroHistorico> &registros);
    // The report was removed from the list: the record stays, marked with the
    // time. A second removal keeps the first time.
    Resultado marcarRemovido(const QString &id, const QDateTime &quando);
    // The same, for the record of the PDF named so that is still listed (the
    // newest, should a name have been used again after a removal); nothing to
    // mark is no failure.
    Resultado marcarRemovidoPorArquivo(const QString &arquivo, const QDateTime &quando);

    // The PDF file names the records name.
    QSet<QString> arquivosConhecidos(Resultado *r = nullptr);

    QSqlDatabase &banco() { return m_banco; }
    QString driver() const { return m_banco.driverName(); }
    QString caminho() const { return m_caminho; }

private:
    Resultado _ajustar();
    Resultado _migrar();
    Resultado _emTransacao(const std::function<Resultado()> &passos);
    Resultado _inserir(const RegistroHistorico &r);

    QSqlDatabase m_banco;
    QString m_nomeConexao;
    QString m_caminho;
    bool m_maisNovo = false;
};

} // namespace historico
