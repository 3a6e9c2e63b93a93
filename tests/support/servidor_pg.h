#pragma once
// The throw-away PostgreSQL server CTest starts for the central history's
// tests (the fixture servidor_pg, tests/support/servidor_pg.sh). A test
// without it skips with the reason:
//     const ServidorPgTeste s = servidorPgTeste();
//     if (!s.disponivel) GTEST_SKIP() << s.motivo.toStdString();
#include <QString>

struct ServidorPgTeste {
    bool disponivel = false;
    QString motivo;   // why not, when not
    QString host;
    int porta = 0;
    QString usuario;
    QString senha;
    QString dir;      // the script's folder for this server
};

// The fixture's server (its folder comes from OMBRELUX_SERVIDOR_PG, set by
// CTest, or the build's default).
ServidorPgTeste servidorPgTeste();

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
