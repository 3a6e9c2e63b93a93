/*
 * Restarts the application through three replaceable hooks: it restores the display scaling,
 * starts the same executable with " start " and the kept options, logs the executable's path, then
 * ends this process with code 0.
 */
#include "barras/class_restart.h"

#include "comum/log.h"
#include "plataforma/programa_escala.h"
#include "plataforma/plataforma.h"

#include <QCoreApplication>

std::function<void(int)> classRestart::encerrarProcesso = [](int codigo) { QCoreApplication::exit(codigo); };
std::function<bool(const QString &, const QStringList &)> classRestart::iniciarNovaInstancia =
    [](const QString &programa, const QStringList &argumentos) {
        return plataforma::iniciarProcesso(programa, argumentos);
    };
std::function<void()> classRestart::restaurarEscala = [] { ProgramaEscala::restaurar(); };
QStringList classRestart::argumentosMantidos;

void classRestart::reiniciar()
{
    restaurarEscala();
    const QString executavel = QCoreApplication::applicationFilePath();
    // The argument keeps its surrounding spaces, and the kept options follow it.
    iniciarNovaInstancia(executavel, QStringList{QStringLiteral(" start ")} + argumentosMantidos);
    ombrelux::logar(executavel);
    encerrarProcesso(0);
}
