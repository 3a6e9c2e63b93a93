/*
 * Finds and drives a throw-away PostgreSQL test server through a shell script and the files that
 * script leaves in a folder. lerServidor reads that folder. A non-empty motivo file wins.
 * Otherwise both conexao (host, port, user and an optional tls line) and senha must be there
 * before the server counts as available. rodarScript runs the script with a command (start,
 * suspend, resume or stop) and the folder, so starting runs the script first and then reads the
 * folder again. criarBancoTeste opens a short-lived named connection to the postgres database to
 * create a randomly named one.
 */
#include "servidor_pg.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QString dirFixture()
{
    const QString env = qEnvironmentVariable("OMBRELUX_SERVIDOR_PG");
    // An unset or empty OMBRELUX_SERVIDOR_PG falls back to the folder fixed at build time.
    return env.isEmpty() ? QStringLiteral(OMBRELUX_SERVIDOR_PG_DIR) : env;
}

QString lerTexto(const QString &caminho)
{
    QFile f(caminho);
    // A missing or unreadable file reads as empty text, which lerServidor takes as no reason, or
    // as not started.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

ServidorPgTeste lerServidor(const QString &dir)
{
    ServidorPgTeste s;
    s.dir = dir;
    const QString motivo = lerTexto(dir + QStringLiteral("/motivo")).trimmed();
    if (!motivo.isEmpty()) {
        s.motivo = QStringLiteral("servidor PostgreSQL de teste indisponível: ") + motivo;
        return s;
    }
    // The trailing newline of "host\nport\nuser\n" yields a fourth, empty entry, so the tls flag
    // stays false.
    const QStringList conexao = lerTexto(dir + QStringLiteral("/conexao")).split(QLatin1Char('\n'));
    s.senha = lerTexto(dir + QStringLiteral("/senha")).trimmed();
    if (conexao.size() < 3 || s.senha.isEmpty()) {
        s.motivo = QStringLiteral("servidor PostgreSQL de teste não iniciado em ") + dir
            + QStringLiteral(" (a CTest o inicia: fixture servidor_pg)");
        return s;
    }
    s.host = conexao.at(0).trimmed();
    // A non-numeric port becomes 0 through toInt, and the server still counts as available.
    s.porta = conexao.at(1).trimmed().toInt();
    s.usuario = conexao.at(2).trimmed();
    s.tls = conexao.size() > 3 && conexao.at(3).trimmed() == QLatin1String("tls");
    s.disponivel = true;
    return s;
}

int rodarScript(const QString &comando, const QString &dir, QString *saida = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(OMBRELUX_SERVIDOR_PG_SH), {comando, dir});
    // The script gets two minutes at most. A hung script is killed and waited for, and reports -1,
    // the same as a crash.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (saida)
        *saida = QString::fromUtf8(p.readAll());
    // -1 cannot be confused with any exit code the script returns, because those are never
    // negative.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

ServidorPgTeste servidorPgTeste()
{
    return lerServidor(dirFixture());
}

QString opcoesConexaoTeste(const ServidorPgTeste &s)
{
    // connect_timeout bounds each connection attempt to 10 seconds. sslmode follows whether the
    // server takes TLS connections only.
    return s.tls ? QStringLiteral("connect_timeout=10;sslmode=require") : QStringLiteral("connect_timeout=10;sslmode=disable");
}

QSqlDatabase conexaoTeste(const ServidorPgTeste &s, const QString &banco, const QString &nome)
{
    // addDatabase registers the connection under nome, replacing any earlier connection of that
    // name. The caller must call removeDatabase once every handle is gone.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
    db.setHostName(s.host);
    db.setPort(s.porta);
    db.setUserName(s.usuario);
    db.setPassword(s.senha);
    db.setDatabaseName(banco);
    db.setConnectOptions(opcoesConexaoTeste(s));
    return db;
}

QString criarBancoTeste(const ServidorPgTeste &s, QString *motivo)
{
    if (!s.disponivel) {
        if (motivo)
            *motivo = s.motivo;
        return {};
    }
    // The name is a random 64-bit number written as 16 zero-padded hex digits. For example, 1000
    // gives ombrelux_t_00000000000003e8. Concurrent tests therefore get distinct databases, and
    // the name needs no quoting.
    const QString nome = QStringLiteral("ombrelux_t_%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    const QString conexao = QStringLiteral("criar-") + nome;
    bool ok = false;
    {
        // This scope makes db and q go out of scope before removeDatabase below, so no handle to
        // the connection is still alive when it is removed.
        QSqlDatabase db = conexaoTeste(s, QStringLiteral("postgres"), conexao);
        if (db.open()) {
            QSqlQuery q(db);
            // A name of our own making: letters, digits and '_' only.
            ok = q.exec(QStringLiteral("CREATE DATABASE ") + nome);
            if (!ok && motivo)
                *motivo = q.lastError().text();
        } else if (motivo) {
            *motivo = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(conexao);
    return ok ? nome : QString();
}

bool pararServidor()
{
    return pararServidor(servidorPgTeste());
}

bool iniciarServidor()
{
    return iniciarServidor(servidorPgTeste());
}

ServidorPgTeste iniciarServidorProprio(const QString &dir)
{
    QString saida;
    // The script's output is kept only to explain a failure.
    const int rc = rodarScript(QStringLiteral("start"), dir, &saida);
    ServidorPgTeste s = lerServidor(dir);
    // A motivo file written by the script takes precedence over its output. A non-zero exit code
    // marks the server unavailable even when its files were readable.
    if (rc != 0 && s.motivo.isEmpty()) {
        s.disponivel = false;
        s.motivo = QStringLiteral("servidor PostgreSQL de teste não iniciou: ") + saida.trimmed();
    }
    return s;
}

bool pararServidor(const ServidorPgTeste &s)
{
    // Any failure to start, a time-out or a crash of the script returns false, just like a
    // non-zero exit code.
    return rodarScript(QStringLiteral("suspend"), s.dir) == 0;
}

bool iniciarServidor(const ServidorPgTeste &s)
{
    return rodarScript(QStringLiteral("resume"), s.dir) == 0;
}

void encerrarServidor(const ServidorPgTeste &s)
{
    // Skips a server that never got a folder, such as the one iniciarServidorTls returns when
    // writing its files fails.
    if (!s.dir.isEmpty())
        rodarScript(QStringLiteral("stop"), s.dir);
}

ServidorPgTeste iniciarServidorTls(const QString &dir, const QByteArray &certificado, const QByteArray &chave)
{
    // Owner-only from their creation: the key is never readable by others,
    // not even for a moment.
    const QString pasta = dir + QStringLiteral("/tls");
    // Returns false when the file cannot be opened or the write is short.
    const auto escrever = [&pasta](const char *nome, const QByteArray &conteudo) {
        QFile f(pasta + QLatin1Char('/') + QLatin1String(nome));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            && f.write(conteudo) == conteudo.size();
    };
    // The folder is limited to its owner before either file goes in. On any failure the returned
    // server has an empty dir, so encerrarServidor ignores it.
    if (!QDir().mkpath(pasta)
        || !QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
        || !escrever("server.key", chave) || !escrever("server.crt", certificado)) {
        ServidorPgTeste s;
        s.motivo = QStringLiteral("os arquivos de TLS do servidor de teste não foram escritos em ") + pasta;
        return s;
    }
    ServidorPgTeste s = iniciarServidorProprio(dir);
    // A server that started but whose conexao has no tls line is marked unavailable. Its dir stays
    // set, so encerrarServidor can still stop it.
    if (s.disponivel && !s.tls) {
        s.disponivel = false;
        s.motivo = QStringLiteral("o servidor de teste iniciou sem TLS");
    }
    return s;
}
