// The parts of the platform layer that Qt already offers on every system.
#include "plataforma/plataforma.h"

#include "comum/log.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QUrl>

namespace plataforma {

QString executarEEsperar(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForStarted(5000))
        return QString();
    p.waitForFinished(30000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool iniciarProcesso(const QString &programa, const QStringList &argumentos)
{
    return QProcess::startDetached(programa, argumentos);
}

bool abrirArquivo(const QString &caminho)
{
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
