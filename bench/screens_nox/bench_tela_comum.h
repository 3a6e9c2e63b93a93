#pragma once
// What the screen benchmarks share: their 50 ms figure and their start (an
// offscreen application with the assets and the Portuguese texts). Frames
// are built with the tests' own quadroRecebido (tests/support/quadros.h).
#include "comum/all_texts.h"
#include "comum/configuracoes.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

// The time of one iteration as a fraction of the link's 50 ms read period.
inline void fracaoDoPeriodo(benchmark::State &state)
{
    state.counters["fracao_de_50ms"] = benchmark::Counter(
        double(state.iterations()) * 0.050, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Runs the registered benchmarks; `antes` runs once the application exists,
// `depois` before it goes (the screen must die before the application).
inline int rodarBenchmarks(int argc, char **argv, const std::function<void()> &depois,
                           const std::function<void()> &antes = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (antes)
        antes();
    Configuracoes::initializeMainAddr();
    AllTexts::setLanguage(QStringLiteral("ptbr"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    depois();
    return 0;
}
