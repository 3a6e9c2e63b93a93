/*
 * Drives the outside display-scaling program. At start-up, processRun reads the scale in use,
 * keeps the user's own value in Configuracoes::escalaSalva and in a small file under the generic
 * configuration folder, then sets 125. restaurar later puts the saved scale back and deletes that
 * file. A killed run leaves the file behind, so the next processRun takes it over the 125 it would
 * otherwise read.
 */
#include "plataforma/programa_escala.h"

#include "comum/arquivo_regular.h"
#include "comum/configuracoes.h"
#include "comum/log.h"
#include "plataforma/plataforma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    return plataforma::executarEEsperar(caminho(), argumentos);
}

void ProgramaEscala::processRun()
{
    const QString saida = executar({QStringLiteral("get")});
    Configuracoes::escalaSalva = Configuracoes::interpretarSaidaEscala(saida);
    // A run that ended without putting the scale back left the user's own on
    // disk: the scale read now is ours, not theirs.
    if (const std::optional<int> pendente = escalaUsuarioPendente()) {
        ombrelux::logar(QStringLiteral("escala do usuário guardada de uma execução anterior: ")
                        + QString::number(*pendente));
        Configuracoes::escalaSalva = pendente;
    } else if (Configuracoes::escalaSalva) {
        // Written only when no file is pending, so a scale this program set never replaces the
        // user's value on disk.
        guardarEscalaUsuario(*Configuracoes::escalaSalva);
    }
    // The save comes first, so a run killed after this point still finds the user's scale on disk,
    // provided the save succeeded.
    executar({QStringLiteral("125")});
}

void ProgramaEscala::restaurar()
{
    const auto &e = Configuracoes::escalaSalva;
    bool ok = false;
    plataforma::executarEEsperar(caminho(), {e ? QString::number(*e) : QStringLiteral("null")}, &ok);
    // The file is removed only after the program exited with status 0 and a real scale was sent.
    // Otherwise it stays for the next start.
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
    // Text that is not a number, or a value outside 100..500, counts as nothing pending. For
    // example, "150\n" gives 150, while "90" or "abc" give nullopt.
    return ok && v >= 100 && v <= 500 ? std::optional<int>(v) : std::nullopt;
}

void ProgramaEscala::guardarEscalaUsuario(int escala)
{
    const QString caminho = arquivoEscalaUsuario();
    // Creates the Talvoran/ombrelux folders on first use.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an
    // interrupted write leaves the previous content.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray::number(escala)) < 0 || !f.commit())
        ombrelux::logar(QStringLiteral("não foi possível guardar a escala do usuário em ") + caminho);
}

void ProgramaEscala::esquecerEscalaUsuario()
{
    QFile::remove(arquivoEscalaUsuario());
}
