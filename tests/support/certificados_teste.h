#pragma once
// A certificate authority and a server certificate for 127.0.0.1 signed by
// it, plus a self-signed one trusted by nobody, made with the openssl command
// once per test program in a temporary folder (PEM files and their bytes).
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

struct CertificadosTeste {
    QString pasta;
    QByteArray ca;           // the authority (PEM)
    QByteArray servidor;     // for 127.0.0.1 and localhost, signed by the authority
    QByteArray chave;        // the server certificate's key
    QByteArray autoAssinado; // for 127.0.0.1, trusted by nobody
    QByteArray chaveAutoAssinado;
    bool ok = false;

    QString caminho(const char *nome) const { return pasta + QLatin1Char('/') + QLatin1String(nome); }
};

inline const CertificadosTeste &certificadosTeste()
{
    static const CertificadosTeste c = [] {
        static QTemporaryDir dir;
        CertificadosTeste r;
        r.pasta = dir.path();
        const auto openssl = [&r](const QStringList &args) {
            QProcess p;
            p.setWorkingDirectory(r.pasta);
            p.start(QStringLiteral("openssl"), args);
            return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        const auto ler = [&r](const char *nome) {
            QFile f(r.caminho(nome));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QFile ext(r.caminho("ext.cnf"));
        if (!ext.open(QIODevice::WriteOnly))
            return r;
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n");
        ext.close();
        r.ok = openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days",
                        "3650", "-subj", "/CN=Ombrelux Teste CA"})
               && openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "srv.key", "-out", "srv.csr", "-subj",
                           "/CN=127.0.0.1"})
               && openssl({"x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                           "-out", "srv.pem", "-days", "3650", "-extfile", "ext.cnf"})
               && openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "auto.key", "-out", "auto.pem",
                           "-days", "3650", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        if (r.ok) {
            r.ca = ler("ca.pem");
            r.servidor = ler("srv.pem");
            r.chave = ler("srv.key");
            r.autoAssinado = ler("auto.pem");
            r.chaveAutoAssinado = ler("auto.key");
            r.ok = !r.ca.isEmpty() && !r.servidor.isEmpty() && !r.chave.isEmpty();
        }
        return r;
    }();
    return c;
}
