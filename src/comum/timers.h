#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

// Countdown with a 1-second tick and two callbacks: seconds left and seconds
// elapsed. Screens read only `rodando` and `finalizado`; the counts reach them
// through the callbacks. Used by the test screens and the restart dialog, so it
// lives beside the bars (below the screens in the dependency order).
class Timers : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void(int)>;

    Timers(Callback callbackRegressivo, Callback callbackProgressivo, int duracao, QObject *parent = nullptr);

    // Starts a countdown unless one runs.
    void iniciarTimer();
    // Stops it and reports the full length again. Inverts the stop request
    // rather than setting it: two stops in a row leave it as it was.
    void pararTimer();

    bool pararSolicitado = false;
    bool rodando = false;
    const int duracao;
    int restante = 0;
    int decorrido = 0;
    bool finalizado = false;

    // Tests drive the countdown tick by tick.
    void tickParaTestes() { _tick(); }
    bool timerAtivo() const { return timerSegundo.isActive(); }

private:
    void _tick();

    QTimer timerSegundo;
    Callback _callbackRegressivo;
    Callback _callbackProgressivo;
};
