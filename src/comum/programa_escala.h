#pragma once
#include <QString>
#include <QStringList>

// The outside display-scaling program in the program folder: SetDPI.exe on
// Windows, our stand-in "ombrelux-escala" elsewhere. It is started as a
// program with an argument list (never through a command interpreter), so a
// program folder with spaces or shell characters cannot change what runs.
class ProgramaEscala {
public:
    static QString caminho();
    // Runs it, waits for it to end and returns its standard output (empty
    // when it could not run).
    static QString executar(const QStringList &argumentos);
    static QString executarPrograma(const QString &programa, const QStringList &argumentos);
    // Puts back the scale saved at start-up ("null" when none was read).
    static void restaurar();
};
