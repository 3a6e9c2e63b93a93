#pragma once
#include <QString>
#include <QStringList>
#include <optional>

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
    // The hand-over at start-up: reads the scale in use (kept in
    // Configuracoes::escalaSalva, or the user's own left on disk by a run
    // that was killed) and sets 125.
    static void processRun();
    // Puts back the scale saved at start-up ("null" when none was read); once
    // that worked, the user's scale kept on disk is no longer needed.
    static void restaurar();

    // The user's own scale, kept on disk from before the program changed it
    // until it has been put back: a run that is killed leaves it there, and
    // the next start restores that one rather than taking our 125 as the
    // user's.
    static QString arquivoEscalaUsuario();
    static std::optional<int> escalaUsuarioPendente();
    static void guardarEscalaUsuario(int escala);
    static void esquecerEscalaUsuario();
};
