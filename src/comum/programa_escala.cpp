#include "comum/programa_escala.h"

#include "comum/configuracoes.h"
#include "comum/log.h"

#include <QProcess>

QString ProgramaEscala::caminho()
{
#ifdef Q_OS_WIN
    return Configuracoes::getDiretoryExe() + QStringLiteral("SetDPI.exe");
#else
    return Configuracoes::getDiretoryExe() + QStringLiteral("ombrelux-escala");
#endif
}

QString ProgramaEscala::executar(const QStringList &argumentos)
{
    return executarPrograma(caminho(), argumentos);
}

QString ProgramaEscala::executarPrograma(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.setProgram(programa);
    p.setArguments(argumentos);
    p.start();
    if (!p.waitForStarted(5000)) {
        ombrelux::logar(QStringLiteral("programa de escala não executou: ") + p.errorString());
        return QString();
    }
    p.waitForFinished(15000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

void ProgramaEscala::restaurar()
{
    const auto &e = Configuracoes::escalaSalva;
    executar({e ? QString::number(*e) : QStringLiteral("null")});
}
