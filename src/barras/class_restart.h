#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Restarting the application: the display scaling goes back, a new instance
// starts, this one ends with code 0.
class classRestart {
public:
    static void reiniciar();

    // How this process ends (the window close uses it too). By default the
    // event loops return with the code, so main() returns and Qt shuts down
    // in order; tests replace it.
    static std::function<void(int)> encerrarProcesso;
    // How the new instance is started (program, single argument " start ").
    static std::function<bool(const QString &, const QStringList &)> iniciarNovaInstancia;
    // How the display scaling is restored (waits for the program to end).
    static std::function<void()> restaurarEscala;
    // Options of this run that the new instance keeps (the simulated
    // equipment, so a language change does not move a training session to
    // the real ports).
    static QStringList argumentosMantidos;
};
