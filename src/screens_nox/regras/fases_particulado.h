#pragma once
// The particulate sensor's phases as the screen follows them: the phase text
// shown, a 90 s countdown timing the current phase, and whether the reading
// phase (the only one the report may be generated in) was reached.
//
// `fase` runs on every received chunk with the last phase the equipment sent,
// so the same phase arriving again must change nothing: a phase is told apart
// by its text. Stand-by only starts the countdown (one already running keeps
// going); pre-heating 1, 2 and regeneration time themselves afresh; reading
// stops the countdown and shows it complete. The regeneration bit overrides
// whatever phase the message names. A phase reading that is none of the five
// (the decoder's "falha" text when only the fault bit is set, 0 when no bit
// is) says nothing about the phase, so the text and the countdown stay.
#include "comum/timers.h"

#include <QString>
#include <functional>
#include <memory>

class ValorLeitura;

class FasesParticulado {
public:
    static constexpr int duracao = 90; // seconds
    // Not a catalogue text: shown as it is in every language.
    static QString textoStandBy() { return QStringLiteral("Stand By"); }

    // progresso: runs after each report of the elapsed seconds (the screen's
    // redraw).
    explicit FasesParticulado(std::function<void()> progresso = {});
    FasesParticulado(const FasesParticulado &) = delete;
    FasesParticulado &operator=(const FasesParticulado &) = delete;

    // True when the change asks for a redraw.
    bool fase(const ValorLeitura &fase, bool regenerating);

    // Back to stand-by, reading phase not reached (the countdown is the
    // caller's to stop).
    void resetar();

    Timers &contagem() { return *m_contagem; }
    const Timers &contagem() const { return *m_contagem; }

    // remainingSeconds as "0M:SS" (90 -> "01:30", 5 -> "00:05").
    QString textoContagem() const;

    QString phaseText = textoStandBy();
    bool readingPhaseReached = false;
    int elapsedSeconds = 0;
    int remainingSeconds = duracao;

private:
    bool _temporizar(const QString &texto);

    std::function<void()> m_progresso;
    std::unique_ptr<Timers> m_contagem;
};
