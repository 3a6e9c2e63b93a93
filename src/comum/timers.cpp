/*
 * Runs a countdown on a one-second QTimer. iniciarTimer resets the counts and reports them. Each
 * _tick moves one second from restante to decorrido and reports both through the callbacks.
 * pararTimer stops early and reports the full length again.
 */
#include "comum/timers.h"

Timers::Timers(Callback callbackRegressivo, Callback callbackProgressivo, int duracao_, QObject *parent)
    : QObject(parent), duracao(duracao_), _callbackRegressivo(std::move(callbackRegressivo)),
      _callbackProgressivo(std::move(callbackProgressivo))
{
    timerSegundo.setInterval(1000);
    connect(&timerSegundo, &QTimer::timeout, this, &Timers::_tick);
}

void Timers::iniciarTimer()
{
    if (rodando)
        return;
    // rodando is set before the callbacks run, so a callback that calls iniciarTimer again returns
    // at once.
    rodando = true;
    restante = duracao;
    decorrido = 0;
    pararSolicitado = false;
    if (_callbackProgressivo)
        _callbackProgressivo(0);
    if (_callbackRegressivo)
        _callbackRegressivo(duracao);
    timerSegundo.start(1000);
}

void Timers::_tick()
{
    // The last tick still completes after the timer is cancelled, so the
    // callbacks always see the final 0 left / N elapsed.
    if (pararSolicitado || restante == 1) {
        rodando = false;
        timerSegundo.stop();
    }
    // With duracao 3, the ticks leave 2, 1 and 0 seconds. On the tick that starts at 1, the timer
    // stops. The guard keeps an extra tick from going below zero or past duracao.
    if (restante > 0 && decorrido < duracao) {
        --restante;
        ++decorrido;
    }
    // While a stop is pending, the callbacks get the full length and zero elapsed, matching what
    // pararTimer reported.
    if (_callbackRegressivo)
        _callbackRegressivo(pararSolicitado ? duracao : restante);
    if (_callbackProgressivo)
        _callbackProgressivo(pararSolicitado ? 0 : decorrido);
    finalizado = restante == 0;
}

void Timers::pararTimer()
{
    pararSolicitado = !pararSolicitado;
    rodando = false;
    timerSegundo.stop();
    if (_callbackRegressivo)
        _callbackRegressivo(duracao);
    if (_callbackProgressivo)
        _callbackProgressivo(0);
}
