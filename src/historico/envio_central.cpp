/*
 * Pushes the workstation's unsent history records and removals to a PostgreSQL server. conectar
 * opens a uniquely named connection, applies the session settings and runs _migrar, which brings
 * the schema up to date and registers the bay. Each enviarLote reads one batch of records through
 * the cursor (_lerPendentes) and sends its files and rows inside one server transaction
 * (_enviarRegistros). Once a pass finds no more records, enviarLote sends removals instead
 * (_enviarRemocoes). Local rows are marked as sent only after the server commits, and the marking
 * is a local transaction of its own; the cursor, m_recusados and m_avisados carry over from batch
 * to batch.
 */
#include "historico/envio_central.h"

#include "comum/arquivo_regular.h"
#include "historico/sql_central.h"
#include "historico/trabalhador_historico.h"

#include <QAtomicInteger>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QVariant>
#include <functional>

namespace historico {

namespace {

// Every server-side error is classified under this driver name.
const QString driverCentral = QStringLiteral("QPSQL");
// The largest files a workstation writes: a report and a readings log.
constexpr qint64 limitePdf = 64LL * 1024 * 1024;
// These limits are passed to the file read; a file that cannot be read within them makes the
// record go without it.
constexpr qint64 limiteRegistro = 50LL * 1024 * 1024;
// Names the bays' migrations take turns on.
constexpr qint64 chaveMigracao = 0x4f6d6272656c7578LL;

QString nomeNovaConexao()
{
    // The counter is shared by every EnvioCentral in the process, and each connection gets a fresh
    // name such as "central-0" or "central-1". A name being removed therefore never clashes with
    // one being opened.
    static QAtomicInteger<quint64> contador;
    return QStringLiteral("central-%1").arg(contador.fetchAndAddRelaxed(1));
}

// SQLite hands an empty text back as a null one, which a server binds as
// NULL: an empty text stays one.
QVariant valorParaServidor(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString && !v.isNull() && v.toString().isNull())
        return QVariant(QStringLiteral(""));
    return v;
}

// A name a record keeps is a file name, nothing more: a crafted PDF's
// metadata must not send a file from elsewhere.
bool nomeSimples(const QString &nome)
{
    // "relatorio.pdf" passes; "../x.pdf", "a/b.pdf" and "..\x" do not.
    return !nome.isEmpty() && nome != QLatin1String(".") && nome != QLatin1String("..")
        && !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\'));
}

// One write transaction on the workstation's database.
Resultado emTransacaoLocal(BancoHistorico &local, const std::function<Resultado()> &passos)
{
    QSqlQuery inicio(local.banco());
    if (!inicio.exec(sqlHistorico::inicioEscrita(local.driver())))
        return Resultado::de(local.driver(), inicio.lastError());
    Resultado r = passos();
    if (r.ok()) {
        QSqlQuery fim(local.banco());
        if (fim.exec(sqlHistorico::confirmar))
            return r;
        r = Resultado::de(local.driver(), fim.lastError());
    }
    // Reached when a step or the commit fails. The rollback's own result is ignored and the first
    // error is returned.
    QSqlQuery(local.banco()).exec(sqlHistorico::desfazer);
    return r;
}

// What the server has just committed, marked as sent to it (`sql` names the
// kind: records or removals), in one local transaction.
Resultado marcarEnviados(BancoHistorico &local, const QString &sql, const QString &servidor, const QStringList &ids)
{
    // One timestamp covers the whole list. An empty list still opens and commits a transaction.
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    return emTransacaoLocal(local, [&]() -> Resultado {
        QSqlQuery q(local.banco());
        q.prepare(sql);
        // The prepared statement is rebound for each id. The first failure aborts the loop, and
        // every mark of the list is rolled back.
        for (const QString &id : ids) {
            q.bindValue(QStringLiteral(":servidor"), servidor);
            q.bindValue(QStringLiteral(":relatorio_id"), id);
            q.bindValue(QStringLiteral(":quando"), agora);
            if (!q.exec())
                return Resultado::de(local.driver(), q.lastError());
        }
        return {};
    });
}

} // namespace

// A file to send. presente is true only when its bytes were read and hashed to sha256. The digest
// is kept in lower case so it compares with toHex's output.
struct EnvioCentral::Arquivo {
    QString sha256;
    QString nome;
    QByteArray conteudo;
    bool presente = false;
};

// One record read locally: linha is its main row, linhas its item rows, and gravado the ordering
// value the cursor advances by.
struct EnvioCentral::Registro {
    QString id;
    qint64 gravado = 0;
    QSqlRecord linha;
    QList<QSqlRecord> linhas;
    Arquivo pdf;
    Arquivo registroLeituras;
};

EnvioCentral::EnvioCentral(const ConfigCentral &config, const PastasEvidencia &pastas)
    : m_config(config), m_pastas(pastas)
{
    // A blank bay name falls back to the host name. The id gets no default, and conectar refuses
    // to run without one.
    if (m_config.estacaoNome.trimmed().isEmpty())
        m_config.estacaoNome = QSysInfo::machineHostName();
}

EnvioCentral::~EnvioCentral()
{
    desconectar();
}

bool EnvioCentral::conectado() const
{
    return !m_nomeConexao.isEmpty() && QSqlDatabase::database(m_nomeConexao, false).isOpen();
}

void EnvioCentral::desconectar()
{
    if (m_nomeConexao.isEmpty())
        return;
    {
        // The handle lives in its own block so no copy of it remains when removeDatabase runs,
        // which Qt needs in order to free the connection cleanly.
        QSqlDatabase banco = QSqlDatabase::database(m_nomeConexao, false);
        banco.close();
    }
    QSqlDatabase::removeDatabase(m_nomeConexao);
    m_nomeConexao.clear();
    // Cleared so the next conectar runs the migration and the bay registration again.
    m_migrado = false;
}

Resultado EnvioCentral::_exec(const QString &sql)
{
    QSqlDatabase banco = QSqlDatabase::database(m_nomeConexao, false);
    if (!banco.isOpen())
        return {sqlHistorico::Falha::indisponivel, QStringLiteral("sem conexão com o servidor central")};
    QSqlQuery q(banco);
    if (!q.exec(sql))
        return Resultado::de(driverCentral, q.lastError());
    return {};
}

ResultadoEnvio EnvioCentral::conectar()
{
    ResultadoEnvio res;
    // Already connected and migrated means there is nothing to do. A connection that is open but
    // not migrated is torn down and reopened.
    if (conectado() && m_migrado)
        return res;
    desconectar();
    // Every row names its bay: without an id the chain could not tell whose.
    if (m_config.estacaoId.trimmed().isEmpty()) {
        res.resultado = {sqlHistorico::Falha::recusado, QStringLiteral("esta estação não tem id na rede")};
        return res;
    }
    const QString nome = nomeNovaConexao();
    QString motivo;
    if (!abrirConexaoCentral(m_config, nome, &motivo)) {
        // Frees the name in case the failed open registered it.
        QSqlDatabase::removeDatabase(nome);
        res.resultado = {sqlHistorico::Falha::indisponivel, motivo};
        return res;
    }
    m_nomeConexao = nome;
    // Every session setting must succeed before migrating; the first failure disconnects.
    for (const QString &ajuste : sqlCentral::ajustesSessao()) {
        res.resultado = _exec(ajuste);
        if (!res.ok()) {
            desconectar();
            return res;
        }
    }
    res = _migrar();
    if (!res.ok()) {
        desconectar();
        return res;
    }
    m_migrado = true;
    return res;
}

ResultadoEnvio EnvioCentral::_migrar()
{
    QSqlDatabase banco = QSqlDatabase::database(m_nomeConexao, false);
    ResultadoEnvio res;
    // Every failure after the begin rolls back the whole transaction, so no partial migration is
    // ever committed.
    const auto falha = [&](const QSqlQuery &q) {
        res.resultado = Resultado::de(driverCentral, q.lastError());
        _exec(sqlHistorico::desfazer);
        return res;
    };
    res.resultado = _exec(sqlHistorico::inicioEscrita(driverCentral));
    if (!res.ok())
        return res;
    QSqlQuery q(banco);
    // Run before anything else in the transaction, ahead of creating and reading the version
    // table.
    q.prepare(sqlCentral::travarMigracao());
    q.bindValue(QStringLiteral(":chave"), chaveMigracao);
    if (!q.exec())
        return falha(q);
    if (!q.exec(sqlHistorico::criarTabelaVersao))
        return falha(q);
    if (!q.exec(sqlHistorico::lerVersao) || !q.next())
        return falha(q);
    const int versao = q.value(0).toInt();
    // A schema newer than this program knows is rolled back and reported as somenteLeitura, so the
    // server is never written with an older layout.
    if (versao > sqlCentral::versaoAtual()) {
        _exec(sqlHistorico::desfazer);
        res.resultado = {sqlHistorico::Falha::somenteLeitura,
                         QStringLiteral("o servidor central é de uma versão mais nova do programa (esquema %1)").arg(versao)};
        return res;
    }
    // Only migrations above the stored version run, each followed by its version row. With version
    // 2 stored and migrations 1 to 4, it runs 3 then 4. All of this is one transaction, so a
    // failure in 4 undoes 3 as well.
    for (const sqlHistorico::Migracao &m : sqlCentral::migracoes()) {
        if (m.versao <= versao)
            continue;
        for (const QString &comando : m.comandos)
            if (!q.exec(comando))
                return falha(q);
        q.prepare(sqlHistorico::gravarVersao);
        q.bindValue(QStringLiteral(":versao"), m.versao);
        q.bindValue(QStringLiteral(":quando"), QDateTime::currentMSecsSinceEpoch());
        if (!q.exec())
            return falha(q);
    }
    // The server's identity becomes m_servidorId, which the pending counts, the batch reads and
    // the sent marks are keyed by.
    if (!q.exec(sqlCentral::lerIdentidade()) || !q.next())
        return falha(q);
    m_servidorId = q.value(0).toString();
    // The bay's id, name and time seen are recorded in the same transaction as the migration.
    q.prepare(sqlCentral::registrarEstacao());
    q.bindValue(QStringLiteral(":id"), m_config.estacaoId);
    q.bindValue(QStringLiteral(":nome"), m_config.estacaoNome);
    q.bindValue(QStringLiteral(":visto"), QDateTime::currentMSecsSinceEpoch());
    if (!q.exec())
        return falha(q);
    res.resultado = _exec(sqlHistorico::confirmar);
    if (!res.ok())
        _exec(sqlHistorico::desfazer);
    return res;
}

void EnvioCentral::recomecar()
{
    // Only the cursor and the records flag reset. m_recusados and m_avisados persist, so refused
    // records stay skipped.
    m_cursorGravado = -1;
    m_cursorId.clear();
    m_registrosFeitos = false;
}

int EnvioCentral::pendentes(BancoHistorico &local, Resultado *r)
{
    int total = 0;
    // Counts records plus removals not yet marked for m_servidorId, which is empty before
    // conectar. Any failure returns -1 with the local error.
    for (const QString *sql : {&sqlCentral::contarRelatoriosPendentes(), &sqlCentral::contarRemocoesPendentes()}) {
        QSqlQuery q(local.banco());
        q.prepare(*sql);
        q.bindValue(QStringLiteral(":servidor"), m_servidorId);
        if (!q.exec() || !q.next()) {
            if (r)
                *r = Resultado::de(local.driver(), q.lastError());
            return -1;
        }
        total += q.value(0).toInt();
    }
    if (r)
        *r = {};
    return total;
}

EnvioCentral::Arquivo EnvioCentral::_lerArquivo(const QString &pasta, const QString &nome, const QString &sha256,
                                                 qint64 limite, const QString &idRegistro)
{
    Arquivo a;
    a.sha256 = sha256.toLower();
    a.nome = nome;
    // When no file is named or no digest is stored, the file counts as absent and is not reported.
    if (sha256.isEmpty() || nome.isEmpty())
        return a;
    QString motivo;
    if (!nomeSimples(nome)) {
        motivo = QStringLiteral("nome que não é de um arquivo da pasta");
    } else {
        // limite is passed to the read. A file that is absent, unreadable or too large is reported
        // with its reason.
        ombrelux::LeituraArquivo lido = ombrelux::lerArquivoRegular(QDir(pasta).filePath(nome), limite);
        if (!lido.lido()) {
            motivo = lido.estado == ombrelux::LeituraArquivo::Estado::ausente ? QStringLiteral("ausente") : lido.motivo;
        } else {
            const QString calculado =
                QString::fromLatin1(QCryptographicHash::hash(lido.conteudo, QCryptographicHash::Sha256).toHex());
            // The bytes must hash to the stored digest; a file changed since it was recorded is
            // not sent.
            if (calculado == a.sha256) {
                a.conteudo = std::move(lido.conteudo);
                a.presente = true;
                return a;
            }
            motivo = QStringLiteral("alterado (SHA-256 não confere)");
        }
    }
    // Each record and file name is reported only once for the life of this object, however many
    // batches retry it.
    const QString chave = idRegistro + QLatin1Char('/') + nome;
    if (!m_avisados.contains(chave)) {
        m_avisados.insert(chave);
        logarHistorico(QStringLiteral("Histórico central: ") + nome + QStringLiteral(" ") + motivo
                       + QStringLiteral("; o registro vai sem ele"));
    }
    return a;
}

ResultadoEnvio EnvioCentral::_lerPendentes(BancoHistorico &local, QList<Registro> *lote, int *lidos)
{
    ResultadoEnvio res;
    // Failures in this step come from the local database.
    res.doServidor = false;
    QSqlQuery q(local.banco());
    q.setForwardOnly(true);
    q.prepare(sqlCentral::relatoriosPendentes());
    // The cursor is bound as gravado twice plus the last id, together with m_servidorId and a
    // limit of maximoRegistros rows.
    q.bindValue(QStringLiteral(":gravado"), m_cursorGravado);
    q.bindValue(QStringLiteral(":gravado2"), m_cursorGravado);
    q.bindValue(QStringLiteral(":id"), m_cursorId);
    q.bindValue(QStringLiteral(":servidor"), m_servidorId);
    q.bindValue(QStringLiteral(":limite"), maximoRegistros);
    if (!q.exec()) {
        res.resultado = Resultado::de(local.driver(), q.lastError());
        return res;
    }
    // All ids are collected, and the query finished, before other statements run on the same
    // connection.
    QList<QPair<QString, qint64>> ids;
    while (q.next())
        ids.append({q.value(0).toString(), q.value(1).toLongLong()});
    q.finish();
    *lidos = int(ids.size());
    qint64 bytes = 0;
    for (const auto &[id, gravado] : ids) {
        // The byte budget is checked before each record is taken, so the first record is always
        // taken. With 32 MiB and records of 20, 15 and 5 MiB, the first two are taken. The third
        // is left, with the cursor not moved past it, for the next batch.
        if (!lote->isEmpty() && bytes >= maximoBytes)
            break;
        // Passed over: the cursor moves on either way.
        m_cursorGravado = gravado;
        m_cursorId = id;
        if (m_recusados.contains(id))
            continue;
        Registro r;
        r.id = id;
        r.gravado = gravado;
        QSqlQuery l(local.banco());
        l.setForwardOnly(true);
        l.prepare(sqlCentral::lerRelatorioLocal());
        l.bindValue(QStringLiteral(":id"), id);
        if (!l.exec()) {
            res.resultado = Resultado::de(local.driver(), l.lastError());
            return res;
        }
        // A record gone from the local table since it was listed is skipped; the cursor is already
        // past it.
        if (!l.next())
            continue;
        r.linha = l.record();
        l.finish();
        l.prepare(sqlCentral::lerLinhasLocais());
        l.bindValue(QStringLiteral(":id"), id);
        if (!l.exec()) {
            res.resultado = Resultado::de(local.driver(), l.lastError());
            return res;
        }
        while (l.next())
            r.linhas.append(l.record());
        // A missing or changed file leaves presente false, and the record is still sent without
        // it.
        r.pdf = _lerArquivo(m_pastas.relatorios, r.linha.value(QStringLiteral("arquivo_pdf")).toString(),
                            r.linha.value(QStringLiteral("sha256_pdf")).toString(), limitePdf, id);
        r.registroLeituras =
            _lerArquivo(m_pastas.dados, r.linha.value(QStringLiteral("registro_leituras")).toString(),
                        r.linha.value(QStringLiteral("sha256_registro")).toString(), limiteRegistro, id);
        bytes += r.pdf.conteudo.size() + r.registroLeituras.conteudo.size();
        lote->append(std::move(r));
    }
    return res;
}

Resultado EnvioCentral::_enviarArquivo(const Arquivo &a)
{
    // A file that was not read leaves nothing to send and is not an error.
    if (!a.presente)
        return {};
    QSqlDatabase banco = QSqlDatabase::database(m_nomeConexao, false);
    QSqlQuery q(banco);
    q.setForwardOnly(true);
    // Sent once, whoever sends it: a resend costs one question, not the bytes.
    q.prepare(sqlCentral::arquivoExiste());
    q.bindValue(QStringLiteral(":sha256"), a.sha256);
    if (!q.exec())
        return Resultado::de(driverCentral, q.lastError());
    if (q.next())
        return {};
    q.finish();
    q.prepare(sqlCentral::inserirArquivo());
    q.bindValue(QStringLiteral(":sha256"), a.sha256);
    q.bindValue(QStringLiteral(":nome"), a.nome);
    q.bindValue(QStringLiteral(":tamanho"), qint64(a.conteudo.size()));
    q.bindValue(QStringLiteral(":conteudo"), a.conteudo);
    if (!q.exec())
        return Resultado::de(driverCentral, q.lastError());
    return {};
}

Resultado EnvioCentral::_enviarRegistro(const Registro &r)
{
    // Files go first, so a record row never reaches the server before the files it names. If
    // either file fails, the record stops.
    Resultado res = _enviarArquivo(r.pdf);
    if (res.ok())
        res = _enviarArquivo(r.registroLeituras);
    if (!res.ok())
        return res;
    QSqlDatabase banco = QSqlDatabase::database(m_nomeConexao, false);
    QSqlQuery q(banco);
    q.prepare(sqlCentral::inserirRelatorio());
    q.bindValue(QStringLiteral(":estacao"), m_config.estacaoId);
    // Every column of the local row is bound under its own name, besides the bay id.
    for (int i = 0; i < r.linha.count(); ++i)
        q.bindValue(QLatin1Char(':') + r.linha.fieldName(i), valorParaServidor(r.linha.value(i)));
    if (!q.exec())
        return Resultado::de(driverCentral, q.lastError());
    // Already there (sent before a crash): its rows are too.
    if (q.numRowsAffected() == 0)
        return {};
    QSqlQuery l(banco);
    l.prepare(sqlCentral::inserirLinha());
    for (const QSqlRecord &linha : r.linhas) {
        l.bindValue(QStringLiteral(":relatorio_id"), r.id);
        l.bindValue(QStringLiteral(":estacao"), m_config.estacaoId);
        // Each item row is bound by these five columns, plus the record and bay ids.
        for (const char *coluna : {"ordem", "item", "lido", "esperado", "veredito"})
            l.bindValue(QLatin1Char(':') + QLatin1String(coluna), valorParaServidor(linha.value(QLatin1String(coluna))));
        if (!l.exec())
            return Resultado::de(driverCentral, l.lastError());
    }
    return {};
}

ResultadoEnvio EnvioCentral::_enviarRegistros(BancoHistorico &local, QList<Registro> &lote)
{
    ResultadoEnvio res;
    // The whole batch is one server transaction.
    res.resultado = _exec(sqlHistorico::inicioEscrita(driverCentral));
    if (!res.ok())
        return res;
    QStringList enviados;
    for (const Registro &r : lote) {
        // A savepoint per record lets one refused record be undone without losing the ones before
        // it.
        Resultado passo = _exec(sqlCentral::marcarPonto());
        if (passo.ok())
            passo = _enviarRegistro(r);
        if (passo.ok()) {
            enviados << r.id;
            continue;
        }
        // A transient failure, an unreadable one, or a failed return to the savepoint abandons the
        // whole batch. Nothing is marked, and the whole batch is sent again next time.
        if (sqlHistorico::passageira(passo.falha) || passo.falha == sqlHistorico::Falha::ilegivel
            || !_exec(sqlCentral::voltarAoPonto()).ok()) {
            _exec(sqlHistorico::desfazer);
            res.resultado = passo;
            return res;
        }
        // Refused for itself: the others of the batch still go.
        m_recusados.insert(r.id);
        logarHistorico(QStringLiteral("Histórico central recusou o registro ") + r.id + QStringLiteral(": ")
                       + resumirMotivo(passo.motivo));
    }
    // If every record was refused, the transaction still commits, and enviados ends at 0.
    res.resultado = _exec(sqlHistorico::confirmar);
    if (!res.ok()) {
        // Unknown whether it committed: not marked, sent again, ignored then.
        _exec(sqlHistorico::desfazer);
        return res;
    }
    // Marked only now that the server has them.
    res.doServidor = false;
    // doServidor is false while marking, because a failure now belongs to the local database; the
    // server copy will be ignored when the batch is resent.
    res.resultado = marcarEnviados(local, sqlCentral::marcarRelatorioEnviado(), m_servidorId, enviados);
    if (!res.ok())
        return res;
    res.doServidor = true;
    res.enviados = int(enviados.size());
    return res;
}

ResultadoEnvio EnvioCentral::_enviarRemocoes(BancoHistorico &local)
{
    ResultadoEnvio res;
    // A failure counts as local until the server is reached.
    res.doServidor = false;
    struct Remocao {
        QString id;
        QVariant quando, quandoTexto;
    };
    QList<Remocao> lote;
    {
        QSqlQuery q(local.banco());
        q.setForwardOnly(true);
        q.prepare(sqlCentral::remocoesPendentes());
        q.bindValue(QStringLiteral(":servidor"), m_servidorId);
        q.bindValue(QStringLiteral(":servidor2"), m_servidorId);
        // Removals are batched four times as many as records: 200 with the default 50.
        q.bindValue(QStringLiteral(":limite"), maximoRegistros * 4);
        if (!q.exec()) {
            res.resultado = Resultado::de(local.driver(), q.lastError());
            return res;
        }
        while (q.next())
            lote.append({q.value(0).toString(), q.value(1), valorParaServidor(q.value(2))});
    }
    // With no removals left, fim ends the pass.
    if (lote.isEmpty()) {
        res.fim = true;
        return res;
    }
    res.doServidor = true;
    res.resultado = _exec(sqlHistorico::inicioEscrita(driverCentral));
    if (!res.ok())
        return res;
    QSqlQuery s(QSqlDatabase::database(m_nomeConexao, false));
    s.prepare(sqlCentral::inserirRemocao());
    // There are no savepoints here, so any failed removal rolls back the whole batch.
    for (const Remocao &m : lote) {
        s.bindValue(QStringLiteral(":relatorio_id"), m.id);
        s.bindValue(QStringLiteral(":estacao"), m_config.estacaoId);
        s.bindValue(QStringLiteral(":removido_em_utc_ms"), m.quando);
        s.bindValue(QStringLiteral(":removido_em"), m.quandoTexto);
        if (!s.exec()) {
            res.resultado = Resultado::de(driverCentral, s.lastError());
            _exec(sqlHistorico::desfazer);
            return res;
        }
    }
    res.resultado = _exec(sqlHistorico::confirmar);
    if (!res.ok()) {
        _exec(sqlHistorico::desfazer);
        return res;
    }
    res.doServidor = false;
    QStringList ids;
    for (const Remocao &m : lote)
        ids << m.id;
    // As with records, the local marks are made only after the server commit.
    res.resultado = marcarEnviados(local, sqlCentral::marcarRemocaoEnviada(), m_servidorId, ids);
    if (res.ok()) {
        res.doServidor = true;
        res.enviados = int(lote.size());
    }
    return res;
}

ResultadoEnvio EnvioCentral::enviarLote(BancoHistorico &local)
{
    if (!conectado())
        return {{sqlHistorico::Falha::indisponivel, QStringLiteral("sem conexão com o servidor central")}};
    // The records phase lasts until a read lists no record at all. From then until recomecar,
    // every call goes straight to removals.
    if (!m_registrosFeitos) {
        QList<Registro> lote;
        int lidos = 0;
        ResultadoEnvio res = _lerPendentes(local, &lote, &lidos);
        if (!res.ok())
            return res;
        // A non-empty batch is sent at once, and enviados counts what the server took.
        if (!lote.isEmpty())
            return _enviarRegistros(local, lote);
        // Only refused ones in this stretch: the cursor moved past them.
        if (lidos > 0)
            return res;
        m_registrosFeitos = true;
    }
    return _enviarRemocoes(local);
}

} // namespace historico
