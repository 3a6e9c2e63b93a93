#include "historico/config_central.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

namespace historico {

namespace {

// A value in libpq's connection options: quoted, with its quotes and
// backslashes escaped, so a path with spaces or a semicolon stays one value.
QString valorOpcao(const QString &v)
{
    QString e = v;
    e.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    e.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + e + QLatin1Char('\'');
}

} // namespace

bool abrirConexaoCentral(const ConfigCentral &c, const QString &nome, QString *motivo)
{
    const QString driver = QStringLiteral("QPSQL");
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        if (motivo)
            *motivo = QStringLiteral("o driver PostgreSQL do Qt não está instalado");
        return false;
    }
    QSqlDatabase banco = QSqlDatabase::addDatabase(driver, nome);
    banco.setHostName(c.host);
    banco.setPort(c.porta);
    banco.setDatabaseName(c.banco);
    banco.setUserName(c.usuario);
    banco.setPassword(c.senha);
    // A server that went away must be noticed in seconds, not when the
    // kernel gives up on the connection (many minutes): a short connect
    // time-out, keep-alive probes on an idle connection and a limit on data
    // left unacknowledged.
    QStringList opcoes{
        QStringLiteral("connect_timeout=5"),
        QStringLiteral("keepalives=1"),
        QStringLiteral("keepalives_idle=10"),
        QStringLiteral("keepalives_interval=5"),
        QStringLiteral("keepalives_count=3"),
        QStringLiteral("tcp_user_timeout=20000"),
        QStringLiteral("application_name=ombrelux"),
    };
    if (c.tls) {
        // Only a server whose certificate names the host configured, signed
        // by the authority given (or the system's).
        opcoes << QStringLiteral("sslmode=verify-full");
        if (!c.certificadoAc.isEmpty())
            opcoes << QStringLiteral("sslrootcert=") + valorOpcao(c.certificadoAc);
    } else {
        opcoes << QStringLiteral("sslmode=disable");
    }
    banco.setConnectOptions(opcoes.join(QLatin1Char(';')));
    if (banco.open())
        return true;
    if (motivo) {
        // libpq's own words name the host and the cause, never the password.
        const QSqlError erro = banco.lastError();
        QString texto = erro.databaseText().trimmed();
        if (texto.isEmpty())
            texto = erro.text().trimmed();
        *motivo = resumirMotivo(texto);
    }
    return false;
}

QString resumirMotivo(const QString &motivo)
{
    for (const QString &linha : motivo.split(QLatin1Char('\n'))) {
        const QString l = linha.trimmed();
        if (!l.isEmpty() && l != QLatin1String("()"))
            return l;
    }
    return motivo.trimmed();
}

} // namespace historico
