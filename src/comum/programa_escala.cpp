/*
 * Runs the platform's display-scale helper beside the executable and keeps a small file holding
 * the user's own scale. executarPrograma waits up to 5 s for the helper to start and 15 s for it
 * to finish, and returns its output. restaurar hands back Configuracoes::escalaSalva, or "null",
 * and deletes the pending file only after a clean exit with a saved scale.
 */
#include "comum/programa_escala.h"

#include "comum/arquivo_regular.h"
#include "comum/configuracoes.h"
#include "comum/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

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

QString ProgramaEscala::executarPrograma(const QString &programa, const QStringList &argumentos, bool *ok)
{
    if (ok)
        *ok = false;
    QProcess p;
    p.setProgram(programa);
    p.setArguments(argumentos);
    p.start();
    if (!p.waitForStarted(5000)) {
        ombrelux::logar(QStringLiteral("programa de escala não executou: ") + p.errorString());
        return QString();
    }
    // On a timeout the output read so far is still returned, with ok false.
    const bool terminou = p.waitForFinished(15000);
    if (ok)
        *ok = terminou && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

void ProgramaEscala::restaurar()
{
    const auto &e = Configuracoes::escalaSalva;
    const QString programa = caminho();
    bool ok = false;
    // The file is forgotten only when the helper exited with code 0 and a scale was saved; a
    // "null" run keeps it.
    executarPrograma(programa, {e ? QString::number(*e) : QStringLiteral("null")}, &ok);
    if (ok && e)
        esquecerEscalaUsuario();
}

QString ProgramaEscala::arquivoEscalaUsuario()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Talvoran/ombrelux/escala_usuario");
}

std::optional<int> ProgramaEscala::escalaUsuarioPendente()
{
    // Read at start-up, before any window: only a small regular file counts.
    const ombrelux::LeituraArquivo lido = ombrelux::lerArquivoRegular(arquivoEscalaUsuario(), 16);
    if (!lido.lido())
        return std::nullopt;
    bool ok = false;
    const int v = QString::fromLatin1(lido.conteudo).trimmed().toInt(&ok);
    // Only whole numbers from 100 to 500 count: "125\n" gives 125, while "50" or "abc" give
    // nothing.
    return ok && v >= 100 && v <= 500 ? std::optional<int>(v) : std::nullopt;
}

void ProgramaEscala::guardarEscalaUsuario(int escala)
{
    const QString caminho = arquivoEscalaUsuario();
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QSaveFile f(caminho);
    // A failed save is only logged; QSaveFile leaves any earlier file untouched.
    if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray::number(escala)) < 0 || !f.commit())
        ombrelux::logar(QStringLiteral("não foi possível guardar a escala do usuário em ") + caminho);
}

void ProgramaEscala::esquecerEscalaUsuario()
{
    QFile::remove(arquivoEscalaUsuario());
}
