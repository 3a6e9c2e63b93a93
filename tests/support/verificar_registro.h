#pragma once
// Runs `ombrelux-protocolo verificar REPORT LOG` (built beside the test) and
// returns its exit code (-1 when it crashed or never ended) and its output.
#include <QCoreApplication>
#include <QProcess>
#include <QString>

struct SaidaVerificar {
    int codigo = -1;
    QString texto;
};

inline SaidaVerificar verificarRegistro(const QString &pdf, const QString &csv)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ombrelux-protocolo"),
            {QStringLiteral("verificar"), pdf, csv});
    p.waitForFinished(30000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}
