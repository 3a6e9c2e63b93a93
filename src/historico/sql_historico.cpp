/*
 * Holds the SQL of the workstation's SQLite history together with the parts the central schema
 * reuses: the record's column list and definitions, the versioned migrations, the per-driver
 * connection settings, the statements that write, read and list records, and the sorting of a
 * driver's error into a Falha. Most texts are namespace-scope constants built at start-up from the
 * column list above them; the parts other files need are reached through functions. The list
 * pieces fit together in one order: colunasLista or contarLista, then deLista, which names the r
 * and m every cond piece uses, then the conditions, then ordemLista.
 */
#include "historico/sql_historico.h"

namespace sqlHistorico {

namespace {

// The Qt driver name that ajustesConexao, inicioEscrita and classificar compare with; any other
// driver takes their PostgreSQL paths.
const QString sqlite = QStringLiteral("QSQLITE");

// The columns of a record, in the order the statements name them; each is
// bound under its own name.
const QStringList colunas{
    QStringLiteral("id"),
    QStringLiteral("numero"),
    QStringLiteral("teste"),
    QStringLiteral("titulo"),
    QStringLiteral("lido_em_utc_ms"),
    QStringLiteral("offset_local_s"),
    QStringLiteral("lido_em"),
    QStringLiteral("conclusao"),
    QStringLiteral("texto_conclusao"),
    QStringLiteral("nota_tabela"),
    QStringLiteral("nome_cliente"),
    QStringLiteral("nome_tecnico"),
    QStringLiteral("ordem_servico"),
    QStringLiteral("serial_equipamento"),
    QStringLiteral("part_number"),
    QStringLiteral("serial_number"),
    QStringLiteral("observacoes"),
    QStringLiteral("sem_avarias"),
    QStringLiteral("danos_fisicos"),
    QStringLiteral("terminais_amassados"),
    QStringLiteral("sinais_violacao"),
    QStringLiteral("fiacao_rompida"),
    QStringLiteral("conector_quebrado"),
    QStringLiteral("outras_avarias"),
    QStringLiteral("fotos"),
    QStringLiteral("veiculo"),
    QStringLiteral("placa"),
    QStringLiteral("vin"),
    QStringLiteral("odometro_km"),
    QStringLiteral("arquivo_pdf"),
    QStringLiteral("sha256_pdf"),
    QStringLiteral("registro_leituras"),
    QStringLiteral("sha256_registro"),
    QStringLiteral("registro_completo"),
    QStringLiteral("registro_perdido"),
    QStringLiteral("versao_estacao"),
    QStringLiteral("serial_equip"),
    QStringLiteral("versao_hardware"),
    QStringLiteral("versao_software"),
    QStringLiteral("origem"),
    QStringLiteral("gravado_em_utc_ms"),
    QStringLiteral("busca"),
    QStringLiteral("serial_chave"),
    QStringLiteral("placa_chave"),
};

} // namespace

// Example: {"id", "teste"} gives ":id, :teste"; an empty list gives an empty string.
QString placeholders(const QStringList &lista)
{
    QStringList p;
    for (const QString &c : lista)
        p << QLatin1Char(':') + c;
    return p.join(QStringLiteral(", "));
}

const QStringList &colunasRelatorio()
{
    return colunas;
}

// A function-local static, so the central migration, which calls this from another file, gets it
// built on first use. The text starts after the id column and has no closing parenthesis: callers
// put "( id TEXT NOT NULL PRIMARY KEY," before it and ')' after it. A column added to colunas
// needs its definition here too, and the two must name the same columns.
const QString &definicaoColunasRelatorio()
{
    // Every column but the id, as both engines create them.
    static const QString colunas = QStringLiteral(
        " numero BIGINT,"
        " teste TEXT NOT NULL,"
        " titulo TEXT NOT NULL,"
        " lido_em_utc_ms BIGINT NOT NULL,"
        " offset_local_s INTEGER NOT NULL,"
        " lido_em TEXT NOT NULL,"
        " conclusao TEXT NOT NULL,"
        " texto_conclusao TEXT NOT NULL,"
        " nota_tabela TEXT NOT NULL,"
        " nome_cliente TEXT NOT NULL,"
        " nome_tecnico TEXT NOT NULL,"
        " ordem_servico TEXT NOT NULL,"
        " serial_equipamento TEXT NOT NULL,"
        " part_number TEXT NOT NULL,"
        " serial_number TEXT NOT NULL,"
        " observacoes TEXT NOT NULL,"
        " sem_avarias TEXT NOT NULL,"
        " danos_fisicos TEXT NOT NULL,"
        " terminais_amassados TEXT NOT NULL,"
        " sinais_violacao TEXT NOT NULL,"
        " fiacao_rompida TEXT NOT NULL,"
        " conector_quebrado TEXT NOT NULL,"
        " outras_avarias TEXT NOT NULL,"
        " fotos TEXT NOT NULL,"
        " veiculo TEXT,"
        " placa TEXT,"
        " vin TEXT,"
        " odometro_km BIGINT,"
        " arquivo_pdf TEXT NOT NULL,"
        " sha256_pdf TEXT NOT NULL,"
        " registro_leituras TEXT,"
        " sha256_registro TEXT,"
        " registro_completo INTEGER NOT NULL,"
        " registro_perdido INTEGER NOT NULL,"
        " versao_estacao TEXT NOT NULL,"
        " serial_equip TEXT NOT NULL,"
        " versao_hardware TEXT NOT NULL,"
        " versao_software TEXT NOT NULL,"
        " origem TEXT NOT NULL,"
        " gravado_em_utc_ms BIGINT NOT NULL,"
        " busca TEXT NOT NULL,"
        " serial_chave TEXT NOT NULL,"
        " placa_chave TEXT");
    return colunas;
}

// Version 2's tables reference relatorio(id) and remocao(relatorio_id), so with foreign_keys on a
// sent mark can only name a record or removal present locally. A new version is appended after the
// last, since versaoAtual reads the last entry.
const QList<Migracao> &migracoes()
{
    static const QList<Migracao> lista{
        {1,
         {
             // A record is never changed: no statement here updates or
             // deletes one. Removing a report adds a row to remocao.
             QStringLiteral("CREATE TABLE relatorio ( id TEXT NOT NULL PRIMARY KEY,") + definicaoColunasRelatorio()
                 + QLatin1Char(')'),
             QStringLiteral("CREATE TABLE linha_relatorio ("
                            " relatorio_id TEXT NOT NULL REFERENCES relatorio (id),"
                            " ordem INTEGER NOT NULL,"
                            " item TEXT NOT NULL,"
                            " lido TEXT,"
                            " esperado TEXT,"
                            " veredito TEXT,"
                            " PRIMARY KEY (relatorio_id, ordem))"),
             QStringLiteral("CREATE TABLE remocao ("
                            " relatorio_id TEXT NOT NULL PRIMARY KEY REFERENCES relatorio (id),"
                            " removido_em_utc_ms BIGINT NOT NULL,"
                            " removido_em TEXT NOT NULL)"),
             // The list reads newest first; a search and its count look
             // through the index's copies of busca and id (for the removals)
             // and read a whole row only for what they show.
             QStringLiteral("CREATE INDEX ix_relatorio_lido ON relatorio (lido_em_utc_ms, busca, id)"),
             QStringLiteral("CREATE INDEX ix_relatorio_teste ON relatorio (teste, lido_em_utc_ms)"),
             QStringLiteral("CREATE INDEX ix_relatorio_conclusao ON relatorio (conclusao, lido_em_utc_ms)"),
             QStringLiteral("CREATE INDEX ix_relatorio_serial ON relatorio (serial_chave, lido_em_utc_ms)"),
             QStringLiteral("CREATE INDEX ix_relatorio_placa ON relatorio (placa_chave, lido_em_utc_ms)"),
             QStringLiteral("CREATE INDEX ix_relatorio_arquivo ON relatorio (arquivo_pdf)"),
         }},
        {2,
         {
             // What a workshop chain's server has (by the server's own id,
             // so a server built anew gets everything again): inserted once
             // the server committed, never changed. The queue of what to send
             // is what these do not name, oldest first.
             QStringLiteral("CREATE TABLE central_relatorio ("
                            " servidor TEXT NOT NULL,"
                            " relatorio_id TEXT NOT NULL REFERENCES relatorio (id),"
                            " enviado_em_utc_ms BIGINT NOT NULL,"
                            " PRIMARY KEY (servidor, relatorio_id))"),
             QStringLiteral("CREATE TABLE central_remocao ("
                            " servidor TEXT NOT NULL,"
                            " relatorio_id TEXT NOT NULL REFERENCES remocao (relatorio_id),"
                            " enviado_em_utc_ms BIGINT NOT NULL,"
                            " PRIMARY KEY (servidor, relatorio_id))"),
             QStringLiteral("CREATE INDEX ix_relatorio_gravado ON relatorio (gravado_em_utc_ms, id)"),
         }},
    };
    return lista;
}

// Gives 2 with the list shown.
int versaoAtual()
{
    return migracoes().isEmpty() ? 0 : migracoes().constLast().versao;
}

// IF NOT EXISTS makes it harmless to run on every open; on a new database lerVersao then reads
// NULL, the MAX of no rows.
const QString criarTabelaVersao = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS versao_esquema (versao INTEGER NOT NULL PRIMARY KEY, aplicada_em_utc_ms BIGINT NOT NULL)");
const QString lerVersao = QStringLiteral("SELECT MAX(versao) FROM versao_esquema");
const QString gravarVersao =
    QStringLiteral("INSERT INTO versao_esquema (versao, aplicada_em_utc_ms) VALUES (:versao, :quando)");

// Any driver but SQLite gets no settings. WAL lets readers go on while a write commits, and SQLite
// enforces the REFERENCES clauses only with foreign_keys on.
QStringList ajustesConexao(const QString &driver)
{
    if (driver != sqlite)
        return {};
    // Full sync: a report's record is worth a sync at its commit, and the
    // commit runs off the event thread.
    return {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=FULL"),
            QStringLiteral("PRAGMA foreign_keys=ON")};
}

// BEGIN IMMEDIATE takes SQLite's write lock at once, so a busy database fails at the start instead
// of partway through the transaction's statements.
QString inicioEscrita(const QString &driver)
{
    return driver == sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

const QString confirmar = QStringLiteral("COMMIT");
const QString desfazer = QStringLiteral("ROLLBACK");
const QString verificarIntegridade = QStringLiteral("PRAGMA integrity_check");

// Built at start-up from colunas, which is declared earlier in this file and so is already built;
// an existing id is skipped.
const QString inserirRelatorio = QStringLiteral("INSERT INTO relatorio (") + colunas.join(QStringLiteral(", "))
    + QStringLiteral(") VALUES (") + placeholders(colunas) + QStringLiteral(") ON CONFLICT (id) DO NOTHING");
// This has no ON CONFLICT: a second row with the same relatorio_id and ordem fails on the primary
// key.
const QString inserirLinha = QStringLiteral(
    "INSERT INTO linha_relatorio (relatorio_id, ordem, item, lido, esperado, veredito)"
    " VALUES (:relatorio_id, :ordem, :item, :lido, :esperado, :veredito)");
// :quando and :quando_texto fill removido_em_utc_ms and removido_em; removing a record twice keeps
// the first time.
const QString inserirRemocao = QStringLiteral(
    "INSERT INTO remocao (relatorio_id, removido_em_utc_ms, removido_em) VALUES (:relatorio_id, :quando, :quando_texto)"
    " ON CONFLICT (relatorio_id) DO NOTHING");
const QString arquivosConhecidos = QStringLiteral("SELECT arquivo_pdf FROM relatorio");
const QString idPorArquivo = QStringLiteral(
    "SELECT r.id FROM relatorio r LEFT JOIN remocao m ON m.relatorio_id = r.id"
    " WHERE r.arquivo_pdf = :arquivo AND m.relatorio_id IS NULL ORDER BY r.lido_em_utc_ms DESC, r.id DESC LIMIT 1");

const QString lerRelatorio = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", "))
    + QStringLiteral(" FROM relatorio WHERE id = :id");
// ordem is not read: the rows come in its order, so their position gives it.
const QString lerLinhas = QStringLiteral(
    "SELECT item, lido, esperado, veredito FROM linha_relatorio WHERE relatorio_id = :id ORDER BY ordem");
// No row means the record was not removed.
const QString lerRemocao = QStringLiteral("SELECT removido_em_utc_ms FROM remocao WHERE relatorio_id = :id");

// The last column comes from the LEFT JOIN, so it is NULL for a record that was not removed.
const QString colunasLista = QStringLiteral(
    "SELECT r.id, r.numero, r.teste, r.titulo, r.lido_em_utc_ms, r.offset_local_s, r.conclusao, r.nome_cliente,"
    " r.ordem_servico, r.part_number, r.serial_number, r.placa, r.vin, r.veiculo, r.arquivo_pdf, r.sha256_pdf,"
    " m.removido_em_utc_ms");
const QString deLista = QStringLiteral(" FROM relatorio r LEFT JOIN remocao m ON m.relatorio_id = r.id");
const QString contarLista = QStringLiteral("SELECT COUNT(*)");
// Newest first, with id as tie-break so records read at the same instant keep one order from page
// to page under OFFSET.
const QString ordemLista =
    QStringLiteral(" ORDER BY r.lido_em_utc_ms DESC, r.id DESC LIMIT :limite OFFSET :deslocamento");
// The C++ text holds a single backslash as the escape character, so a literal %, _ or backslash in
// :texto must be preceded by one to match itself.
const QString condTexto = QStringLiteral("r.busca LIKE :texto ESCAPE '\\'");
// Two patterns over the same busca column, each bound on its own.
const QString condTextoOuPlaca =
    QStringLiteral("(r.busca LIKE :texto ESCAPE '\\' OR r.busca LIKE :textoPlaca ESCAPE '\\')");
// Together with condAte a half-open range: :de is included, :ate is not.
const QString condDe = QStringLiteral("r.lido_em_utc_ms >= :de");
const QString condAte = QStringLiteral("r.lido_em_utc_ms < :ate");
const QString condConclusao = QStringLiteral("r.conclusao = :conclusao");
const QString condSerial = QStringLiteral("r.serial_chave = :serialChave");
const QString condPlaca = QStringLiteral("r.placa_chave = :placaChave");
// Both filters read the LEFT JOIN's m, so they need deLista.
const QString condSemRemovidos = QStringLiteral("m.relatorio_id IS NULL");
const QString condSoRemovidos = QStringLiteral("m.relatorio_id IS NOT NULL");

// Example: n = 3 gives "r.teste IN (:teste0, :teste1, :teste2)"; the caller binds :teste0 to
// :teste(n-1).
QString condTestes(int n)
{
    QStringList p;
    for (int i = 0; i < n; ++i)
        p << QStringLiteral(":teste%1").arg(i);
    return QStringLiteral("r.teste IN (") + p.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Unlike the list, these per-serial and per-plate queries do not join remocao, so removed records
// are counted and can be picked as the latest.
const QString contarPorSerial = QStringLiteral("SELECT COUNT(*) FROM relatorio WHERE serial_chave = :serialChave");
const QString ultimoPorSerial = QStringLiteral(
    "SELECT id, lido_em_utc_ms, offset_local_s, conclusao FROM relatorio WHERE serial_chave = :serialChave"
    " ORDER BY lido_em_utc_ms DESC, id DESC LIMIT 1");
const QString contarPorPlaca = QStringLiteral("SELECT COUNT(*) FROM relatorio WHERE placa_chave = :placaChave");
const QString ultimoPorPlaca = QStringLiteral(
    "SELECT id, lido_em_utc_ms, offset_local_s, conclusao FROM relatorio WHERE placa_chave = :placaChave"
    " ORDER BY lido_em_utc_ms DESC, id DESC LIMIT 1");

Falha classificar(const QString &driver, const QSqlError &erro)
{
    // An invalid error or one typed NoError counts as no failure.
    if (!erro.isValid() || erro.type() == QSqlError::NoError)
        return Falha::nenhuma;
    const QString nativo = erro.nativeErrorCode();
    if (driver == sqlite) {
        bool ok = false;
        // Extended codes carry the primary one in their low byte.
        const int codigo = nativo.toInt(&ok) & 0xff;
        // A native code that is not a number, empty included, is sorted by the error's type alone.
        if (!ok)
            return erro.type() == QSqlError::ConnectionError ? Falha::indisponivel : Falha::recusado;
        switch (codigo) {
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return Falha::ocupado;
        case 8:  // SQLITE_READONLY
            return Falha::somenteLeitura;
        case 13: // SQLITE_FULL
            return Falha::cheio;
        case 11: // SQLITE_CORRUPT
        case 26: // SQLITE_NOTADB
            return Falha::ilegivel;
        case 10: // SQLITE_IOERR
        case 14: // SQLITE_CANTOPEN
        case 15: // SQLITE_PROTOCOL
        case 3:  // SQLITE_PERM
        case 23: // SQLITE_AUTH
            return Falha::indisponivel;
        default:
            return Falha::recusado;
        }
    }
    // PostgreSQL: the SQLSTATE class. Whatever the server refuses carries
    // one; an error without it is the client's own (the connection lost).
    if (nativo.isEmpty())
        return Falha::indisponivel;
    // The exact codes are tested before the classes, and the classes in this order: a connection
    // error carrying a code of class 53 is still cheio, since that test comes first.
    if (nativo == QLatin1String("40001") || nativo == QLatin1String("40P01") || nativo == QLatin1String("55P03"))
        return Falha::ocupado;
    if (nativo == QLatin1String("25006"))
        return Falha::somenteLeitura;
    if (nativo.startsWith(QLatin1String("53")))
        return Falha::cheio;
    if (nativo.startsWith(QLatin1String("08")) || nativo.startsWith(QLatin1String("57"))
        || erro.type() == QSqlError::ConnectionError)
        return Falha::indisponivel;
    // Anything left that carries a code is refused, unless its class is XX.
    if (nativo.startsWith(QLatin1String("XX")))
        return Falha::ilegivel;
    return Falha::recusado;
}

// True only for the failures that can clear by waiting and trying again: ocupado, somenteLeitura,
// cheio and indisponivel. ilegivel, recusado and nenhuma give false.
bool passageira(Falha f)
{
    return f == Falha::ocupado || f == Falha::somenteLeitura || f == Falha::cheio || f == Falha::indisponivel;
}

} // namespace sqlHistorico
