// The parts of the platform layer that Qt already offers on every system.
#include "plataforma/plataforma.h"

#include "comum/log.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QUrl>

namespace plataforma {

QString executarEEsperar(const QString &programa, const QStringList &argumentos, bool *ok)
{
    // Cleared first so that the early return below also leaves it false.
    if (ok)
        *ok = false;
    QProcess p;
    p.setProgram(programa);
    p.setArguments(argumentos);
    p.start();
    // A program that has not started within 5 seconds is logged by its file name only and yields
    // an empty string.
    if (!p.waitForStarted(5000)) {
        ombrelux::logar(QFileInfo(programa).fileName() + QStringLiteral(" não executou: ") + p.errorString());
        return QString();
    }
    // If the 15-second wait runs out, the output gathered so far is still returned, with ok false.
    // A crash or a non-zero exit code likewise returns the output with ok false.
    const bool terminou = p.waitForFinished(15000);
    if (ok)
        *ok = terminou && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool iniciarProcesso(const QString &programa, const QStringList &argumentos)
{
    return QProcess::startDetached(programa, argumentos);
}

bool abrirArquivo(const QString &caminho)
{
    // fromLocalFile turns the path into a file URL, so the desktop's handler for that file type
    // opens it.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

bool abrirEndereco(const QString &endereco)
{
    return QDesktopServices::openUrl(QUrl(endereco));
}

QString pastaRelatorios()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\TalvoranRel\\RelatoriosNOx");
#else
    return QDir::homePath() + QStringLiteral("/TalvoranRel/RelatoriosNOx");
#endif
}

} // namespace plataforma
