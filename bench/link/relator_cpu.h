#pragma once
// Keeps each run's CPU time per iteration, so a benchmark can compare its own
// runs (CPU time: the machine may be shared, and wall time then measures the
// others too).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RelatorCpu : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const auto &r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                segundos[r.benchmark_name()] = r.cpu_accumulated_time / double(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> segundos;
};
