#pragma once
// What a screen benchmark reports besides its time: the time of one iteration
// as a fraction of the link's 50 ms read period.
#include <benchmark/benchmark.h>

inline void fracaoDoPeriodo(benchmark::State &state)
{
    state.counters["fracao_de_50ms"] = benchmark::Counter(
        double(state.iterations()) * 0.050, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
