// Throughput of the receive path (separandoMsg with every decoder) on a mixed
// stream: in 100-byte chunks (what one read delivers), as one 1 KiB chunk and
// as one 1 MiB chunk (a backlog). The cost must grow linearly with the input:
// at the end the 1 MiB time is compared with 1024 times the 1 KiB time.
#include "fluxo_misto.h"
#include "link/verificacao_msg.h"

#include "relator_cpu.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {
constexpr double bytesPorSegundoDaLinha = 115200.0 / 10.0; // 8N1: 10 bits per byte

void contadores(benchmark::State &state, qsizetype bytesPorIteracao)
{
    const double total = double(bytesPorIteracao) * double(state.iterations());
    state.SetBytesProcessed(int64_t(total));
    state.counters["MB/s"] = benchmark::Counter(total / 1e6, benchmark::Counter::kIsRate);
    state.counters["x_linha_115200"] = benchmark::Counter(total / bytesPorSegundoDaLinha, benchmark::Counter::kIsRate);
}

void BM_ChunksDe100(benchmark::State &state)
{
    const QByteArray fluxo = fluxoMisto::gerar(1 << 20);
    VerificacaoMSG v;
    for (auto _ : state)
        for (qsizetype i = 0; i < fluxo.size(); i += 100)
            v.separandoMsg(QByteArrayView(fluxo).sliced(i, std::min<qsizetype>(100, fluxo.size() - i)));
    contadores(state, fluxo.size());
}

void BM_UmChunk(benchmark::State &state)
{
    const QByteArray chunk = fluxoMisto::gerar(state.range(0));
    VerificacaoMSG v;
    for (auto _ : state)
        v.separandoMsg(chunk);
    contadores(state, chunk.size());
}

BENCHMARK(BM_ChunksDe100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UmChunk)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UmChunk)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RelatorCpu relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    const auto kib = relator.segundos.find("BM_UmChunk/1024");
    const auto mib = relator.segundos.find("BM_UmChunk/1048576");
    if (kib != relator.segundos.end() && mib != relator.segundos.end())
        std::printf("\ntempo de CPU (1 MiB) / (1024 x tempo de CPU (1 KiB)) = %.3f\n", mib->second / (1024.0 * kib->second));
    benchmark::Shutdown();
    return 0;
}
