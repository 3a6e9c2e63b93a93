/*
 * Builds, each on its first call and then kept, the SQL texts of the central sync: the server's
 * schema migrations, session settings and idempotent inserts on the PostgreSQL side, and the
 * queries on the workstation's SQLite history that find and mark what a given server does not yet
 * have. Every accessor holds its text in a function-local static and returns a reference to it, so
 * callers always get the same object. The texts that carry a record's columns are assembled from
 * sqlHistorico's column list and definitions, so the central and local relatorio tables have the
 * same columns.
 */
#include "historico/sql_central.h"

#include <QStringList>

namespace sqlCentral {

using sqlHistorico::placeholders;

// Built on first use (never at start-up: the column list lives in another
// file, whose statics may not be there yet).
const QList<sqlHistorico::Migracao> &migracoes()
{
    // On the server a relatorio row references its estacao and linha_relatorio and remocao rows
    // reference their relatorio, so a record can only go in after its bay is registered, and a
    // removal only after its record. The two CHECKs on arquivo make the server work out the digest
    // and length of conteudo itself and refuse the row if either differs from what was sent.
    static const QList<sqlHistorico::Migracao> lista{
        {1,
         {
             QStringLiteral("CREATE TABLE identidade ("
                            " id TEXT NOT NULL PRIMARY KEY,"
                            " criada_em TIMESTAMPTZ NOT NULL DEFAULT now())"),
             QStringLiteral("INSERT INTO identidade (id) VALUES (gen_random_uuid()::text)"),
             QStringLiteral("CREATE TABLE estacao ("
                            " id TEXT PRIMARY KEY,"
                            " nome TEXT NOT NULL,"
                            " visto_em_utc_ms BIGINT NOT NULL)"),
             // The local record's columns, as the workstation wrote them.
             QStringLiteral("CREATE TABLE relatorio ("
                            " id TEXT NOT NULL PRIMARY KEY,"
                            " estacao TEXT NOT NULL REFERENCES estacao (id),")
                 + sqlHistorico::definicaoColunasRelatorio() + QLatin1Char(')'),
             QStringLiteral("CREATE TABLE linha_relatorio ("
                            " relatorio_id TEXT NOT NULL REFERENCES relatorio (id),"
                            " estacao TEXT NOT NULL,"
                            " ordem INTEGER NOT NULL,"
                            " item TEXT NOT NULL,"
                            " lido TEXT,"
                            " esperado TEXT,"
                            " veredito TEXT,"
                            " PRIMARY KEY (relatorio_id, ordem))"),
             QStringLiteral("CREATE TABLE remocao ("
                            " relatorio_id TEXT NOT NULL PRIMARY KEY REFERENCES relatorio (id),"
                            " estacao TEXT NOT NULL,"
                            " removido_em_utc_ms BIGINT NOT NULL,"
                            " removido_em TEXT NOT NULL)"),
             QStringLiteral("CREATE TABLE arquivo ("
                            " sha256 TEXT PRIMARY KEY,"
                            " nome TEXT NOT NULL,"
                            " tamanho BIGINT NOT NULL,"
                            " conteudo BYTEA NOT NULL,"
                            " CHECK (sha256 = encode(sha256(conteudo), 'hex')),"
                            " CHECK (tamanho = octet_length(conteudo)))"),
             // The chain's searches, as the local list's.
             QStringLiteral("CREATE INDEX ix_relatorio_lido ON relatorio (lido_em_utc_ms, busca, id)"),
             QStringLiteral("CREATE INDEX ix_relatorio_teste ON relatorio (teste, lido_em_utc_ms)"),
             QStringLiteral("CREATE INDEX ix_relatorio_conclusao ON relatorio (conclusao, lido_em_utc_ms)"),
             QStringLiteral("CREATE INDEX ix_relatorio_serial ON relatorio (serial_chave, lido_em_utc_ms)"),
             QStringLiteral("CREATE INDEX ix_relatorio_placa ON relatorio (placa_chave, lido_em_utc_ms)"),
             QStringLiteral("CREATE INDEX ix_relatorio_estacao ON relatorio (estacao, lido_em_utc_ms)"),
         }},
    };
    return lista;
}

int versaoAtual()
{
    // The number is that of the last entry, so entries must be listed in rising order; with the
    // one migration here this gives 1, and an empty list would give 0.
    return migracoes().isEmpty() ? 0 : migracoes().constLast().versao;
}

const QString &travarMigracao()
{
    // The lock is released by the transaction's commit or rollback, with no unlock statement; a
    // second session asking with the same :chave blocks until then.
    static const QString s = QStringLiteral("SELECT pg_advisory_xact_lock(:chave)");
    return s;
}

const QString &lerIdentidade()
{
    // Ordered by creation and limited to one row, so even with more than one identity row every
    // bay reads the oldest one and records against the same id.
    static const QString s = QStringLiteral("SELECT id FROM identidade ORDER BY criada_em LIMIT 1");
    return s;
}

const QStringList &ajustesSessao()
{
    // Run on each new session: a statement gives up after 30 s waiting on a lock, and a session
    // idle for 120 s inside an open transaction is ended by the server, freeing its locks.
    static const QStringList s{
        // The server's notices ("already exists, skipping") are no news.
        QStringLiteral("SET client_min_messages = warning"),
        QStringLiteral("SET lock_timeout = '30s'"),
        QStringLiteral("SET idle_in_transaction_session_timeout = '120s'"),
    };
    return s;
}

const QString &registrarEstacao()
{
    // The first contact inserts the bay; each later one overwrites nome and visto_em_utc_ms, so
    // the row shows its latest name and contact time.
    static const QString s = QStringLiteral(
        "INSERT INTO estacao (id, nome, visto_em_utc_ms) VALUES (:id, :nome, :visto)"
        " ON CONFLICT (id) DO UPDATE SET nome = EXCLUDED.nome, visto_em_utc_ms = EXCLUDED.visto_em_utc_ms");
    return s;
}

const QString &inserirRelatorio()
{
    static const QString s = [] {
        // estacao goes first, then every local column in sqlHistorico's order; each value is bound
        // under its column's name, e.g. ["estacao", "id", ...] gives "(estacao, id, ...) VALUES
        // (:estacao, :id, ...)".
        const QStringList colunas = QStringList{QStringLiteral("estacao")} + sqlHistorico::colunasRelatorio();
        // An id already on the server is skipped, so sending a record again after a lost
        // acknowledgement leaves the first copy as it was.
        return QStringLiteral("INSERT INTO relatorio (") + colunas.join(QStringLiteral(", "))
            + QStringLiteral(") VALUES (") + placeholders(colunas) + QStringLiteral(") ON CONFLICT (id) DO NOTHING");
    }();
    return s;
}

const QString &inserirLinha()
{
    static const QString s = QStringLiteral(
        "INSERT INTO linha_relatorio (relatorio_id, estacao, ordem, item, lido, esperado, veredito)"
        " VALUES (:relatorio_id, :estacao, :ordem, :item, :lido, :esperado, :veredito)"
        " ON CONFLICT (relatorio_id, ordem) DO NOTHING");
    return s;
}

const QString &inserirRemocao()
{
    static const QString s = QStringLiteral(
        "INSERT INTO remocao (relatorio_id, estacao, removido_em_utc_ms, removido_em)"
        " VALUES (:relatorio_id, :estacao, :removido_em_utc_ms, :removido_em) ON CONFLICT (relatorio_id) DO NOTHING");
    return s;
}

const QString &arquivoExiste()
{
    static const QString s = QStringLiteral("SELECT 1 FROM arquivo WHERE sha256 = :sha256");
    return s;
}

const QString &inserirArquivo()
{
    // A file shared by several records is stored once, under its digest.
    static const QString s = QStringLiteral(
        "INSERT INTO arquivo (sha256, nome, tamanho, conteudo) VALUES (:sha256, :nome, :tamanho, :conteudo)"
        " ON CONFLICT (sha256) DO NOTHING");
    return s;
}

const QString &marcarPonto()
{
    // Every record uses the same savepoint name; rolling back to it undoes only what followed it
    // and leaves the transaction open for the rest of the batch.
    static const QString s = QStringLiteral("SAVEPOINT registro");
    return s;
}

const QString &voltarAoPonto()
{
    static const QString s = QStringLiteral("ROLLBACK TO SAVEPOINT registro");
    return s;
}

const QString &relatoriosPendentes()
{
    // A keyset cursor over (gravado_em_utc_ms, id): from cursor (1000, "b") it returns rows
    // written after 1000, or at 1000 with an id after "b". :gravado and :gravado2 carry the same
    // value. The ORDER BY matches the local index ix_relatorio_gravado.
    static const QString s = QStringLiteral(
        "SELECT r.id, r.gravado_em_utc_ms FROM relatorio r"
        " WHERE (r.gravado_em_utc_ms > :gravado OR (r.gravado_em_utc_ms = :gravado2 AND r.id > :id))"
        " AND NOT EXISTS (SELECT 1 FROM central_relatorio e WHERE e.servidor = :servidor AND e.relatorio_id = r.id)"
        " ORDER BY r.gravado_em_utc_ms, r.id LIMIT :limite");
    return s;
}

const QString &contarRelatoriosPendentes()
{
    // Counts every unsent record, whatever the cursor.
    static const QString s = QStringLiteral(
        "SELECT COUNT(*) FROM relatorio r"
        " WHERE NOT EXISTS (SELECT 1 FROM central_relatorio e WHERE e.servidor = :servidor AND e.relatorio_id = r.id)");
    return s;
}

const QString &lerRelatorioLocal()
{
    // The columns come in colunasRelatorio's order, the same list inserirRelatorio binds by name.
    static const QString s = QStringLiteral("SELECT ") + sqlHistorico::colunasRelatorio().join(QStringLiteral(", "))
        + QStringLiteral(" FROM relatorio WHERE id = :id");
    return s;
}

const QString &lerLinhasLocais()
{
    // Unlike the local lerLinhas this reads ordem, which the server's key for linha_relatorio
    // needs.
    static const QString s = QStringLiteral(
        "SELECT ordem, item, lido, esperado, veredito FROM linha_relatorio WHERE relatorio_id = :id ORDER BY ordem");
    return s;
}

const QString &remocoesPendentes()
{
    // The join keeps only removals whose record is already marked as on this server, so a removal
    // is never sent ahead of its record. :servidor and :servidor2 carry the same value.
    static const QString s = QStringLiteral(
        "SELECT m.relatorio_id, m.removido_em_utc_ms, m.removido_em FROM remocao m"
        " JOIN central_relatorio e ON e.servidor = :servidor AND e.relatorio_id = m.relatorio_id"
        " WHERE NOT EXISTS (SELECT 1 FROM central_remocao x WHERE x.servidor = :servidor2"
        " AND x.relatorio_id = m.relatorio_id)"
        " ORDER BY m.removido_em_utc_ms, m.relatorio_id LIMIT :limite");
    return s;
}

const QString &contarRemocoesPendentes()
{
    // Without the join this also counts removals whose record is not on the server yet, so it can
    // be more than remocoesPendentes returns.
    static const QString s = QStringLiteral(
        "SELECT COUNT(*) FROM remocao m WHERE NOT EXISTS (SELECT 1 FROM central_remocao x"
        " WHERE x.servidor = :servidor AND x.relatorio_id = m.relatorio_id)");
    return s;
}

const QString &marcarRelatorioEnviado()
{
    // Marked only after the server committed; marking the same record twice does nothing.
    static const QString s = QStringLiteral(
        "INSERT INTO central_relatorio (servidor, relatorio_id, enviado_em_utc_ms) VALUES (:servidor, :relatorio_id, :quando)"
        " ON CONFLICT (servidor, relatorio_id) DO NOTHING");
    return s;
}

const QString &marcarRemocaoEnviada()
{
    static const QString s = QStringLiteral(
        "INSERT INTO central_remocao (servidor, relatorio_id, enviado_em_utc_ms) VALUES (:servidor, :relatorio_id, :quando)"
        " ON CONFLICT (servidor, relatorio_id) DO NOTHING");
    return s;
}

} // namespace sqlCentral
