/*
 * Binds one Timers countdown to the public counters and drives it by phase. The first callback
 * copies remaining seconds, and the second copies elapsed seconds and then calls the redraw
 * callback if one was given. fase starts, restarts or stops that countdown by comparing phase
 * texts, so a repeated phase does nothing.
 */
#include "screens_nox/regras/fases_particulado.h"

#include "comum/all_texts.h"
#include "link/enums_equipamento.h"
#include "link/valor_leitura.h"

FasesParticulado::FasesParticulado(std::function<void()> progresso) : m_progresso(std::move(progresso))
{
    // Both callbacks capture this and write straight into the public counters.
    m_contagem = std::make_unique<Timers>([this](int s) { remainingSeconds = s; },
                                          [this](int s) {
                                              elapsedSeconds = s;
                                              if (m_progresso)
                                                  m_progresso();
                                          },
                                          duracao);
}

bool FasesParticulado::fase(const ValorLeitura &valor, bool regenerating)
{
    std::optional<FaseParticulado> f = valor.enumeracao<FaseParticulado>();
    // The regeneration bit wins even when the phase value could not be read as a phase.
    if (regenerating)
        f = FaseParticulado::regenerando;
    if (!f)
        return false;
    switch (*f) {
    case FaseParticulado::standby:
        // Once in stand-by, a repeated stand-by changes nothing. Coming from another phase, the
        // countdown is started without stopping it first, and no redraw is requested.
        if (phaseText != textoStandBy()) {
            phaseText = textoStandBy();
            m_contagem->iniciarTimer();
        }
        return false;
    case FaseParticulado::pre1:
        return _temporizar(tr_(QStringLiteral("preaquecimento")));
    case FaseParticulado::pre2:
        return _temporizar(tr_(QStringLiteral("preaquecimentodois")));
    case FaseParticulado::regenerando:
        return _temporizar(tr_(QStringLiteral("regeneracao")));
    case FaseParticulado::emLeitura: {
        const QString texto = tr_(QStringLiteral("emleitura"));
        if (phaseText == texto)
            return false;
        // The stop reports the full length; the reading then shows complete.
        m_contagem->pararTimer();
        readingPhaseReached = true;
        phaseText = texto;
        // The counters are set directly, so the panel shows "00:00" and the full length whatever
        // the timer last reported.
        remainingSeconds = 0;
        elapsedSeconds = duracao;
        return true;
    }
    }
    return false;
}

bool FasesParticulado::_temporizar(const QString &texto)
{
    if (phaseText == texto)
        return false;
    // Stopping before starting makes a new phase count from the full length, not from the previous
    // phase's remainder.
    m_contagem->pararTimer();
    phaseText = texto;
    m_contagem->iniciarTimer();
    return true;
}

void FasesParticulado::resetar()
{
    // The counters and the countdown are left as they are.
    phaseText = textoStandBy();
    readingPhaseReached = false;
}

QString FasesParticulado::textoContagem() const
{
    // Negative values are clamped, so -3 shows "00:00"; 75 shows "01:15".
    const int s = std::max(0, remainingSeconds);
    return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}
