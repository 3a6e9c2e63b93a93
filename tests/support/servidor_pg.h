#pragma once
// The throw-away PostgreSQL server CTest starts for the central history's
// tests (the fixture servidor_pg, tests/support/servidor_pg.sh). A test
// without it skips with the reason:
//     const ServidorPgTeste s = servidorPgTeste();
//     if (!s.disponivel) GTEST_SKIP() << s.motivo.toStdString();
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

struct ServidorPgTeste {
    bool disponivel = false;
    QString motivo;   // why not, when not
    QString host;
    int porta = 0;
    QString usuario;
    QString senha;
    QString dir;      // the script's folder for this server
    bool tls = false; // takes TLS connections only (iniciarServidorTls)
};

// The fixture's server (its folder comes from OMBRELUX_SERVIDOR_PG, set by
// CTest, or the build's default).
ServidorPgTeste servidorPgTeste();

// libpq's options for the tests' own connections to it (encrypted, unverified,
// on a TLS-only server: what is checked is the workstation's connection).
QString opcoesConexaoTeste(const ServidorPgTeste &s);

// A connection named `nome` to database `banco` as the server's superuser,
// set up but not yet opened (remove it by name once its handles are gone).
QSqlDatabase conexaoTeste(const ServidorPgTeste &s, const QString &banco, const QString &nome);

// A fresh database on the server, with a random name; empty when it could
// not be created (the server's words in `motivo`).
QString criarBancoTeste(const ServidorPgTeste &s, QString *motivo = nullptr);

// The fixture's server stopped as a crash would stop it (its data and port
// kept) and started again. It is shared by every test of the run: a test
// that stops a server should rather use one of its own (below).
bool pararServidor();
bool iniciarServidor();

// A server of the test's own in `dir` (a folder the test owns), for tests
// that stop it; encerrarServidor deletes it.
ServidorPgTeste iniciarServidorProprio(const QString &dir);
bool pararServidor(const ServidorPgTeste &s);
bool iniciarServidor(const ServidorPgTeste &s);
void encerrarServidor(const ServidorPgTeste &s);

// A server of the test's own that takes TLS connections only (hostssl,
// scram-sha-256), presenting `certificado` with its `chave` (PEM), e.g. those
// of certificados_teste.h. It also listens on 127.0.0.2, which a certificate
// for 127.0.0.1 and localhost does not name. encerrarServidor deletes it.
ServidorPgTeste iniciarServidorTls(const QString &dir, const QByteArray &certificado, const QByteArray &chave);
