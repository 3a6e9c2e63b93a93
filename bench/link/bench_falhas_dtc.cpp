// Cost of a stream of DTC frames (id 0xFAEE) through one receiver, each frame
// one chunk as a read delivers it. Every frame is ~100 bytes: a frame index
// (counting up, wrapping at 256) and 19 groups, each a trouble code not seen
// before. The second stream ends the equipment's test every 64 frames, so new
// frames are stored again and new faults keep coming.
//
// The cost must grow linearly with the frames: items_per_second stays level
// from 1,000 to 10,000 frames, and at the end the 10,000 time is compared with
// ten times the 1,000 time. Log lines per run are counted (logar writes to
// standard output, sent to /dev/null while a run lasts).
#include "link/verificacao_msg.h"
#include "comum/log.h"
#include "quadros.h"

#include "relator_cpu.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>

namespace {

constexpr int idFalhasDtc = 0xFAEE;
constexpr int idFimDeTeste = 0xFFEE;
constexpr int gruposPorQuadro = 19;

QList<QByteArray> fluxo(int quadros, int fimDeTesteACada)
{
    QList<QByteArray> chunks;
    int codigo = 0;
    for (int k = 0; k < quadros; ++k) {
        QByteArray p(1, char(k % 256));
        for (int g = 0; g < gruposPorQuadro; ++g) {
            do // a 0x5A in the payload could pair with a 0xA5 and cut the frame
                codigo = (codigo + 1) % 65536;
            while (codigo == 0 || (codigo >> 8) == 0x5A || (codigo & 0xFF) == 0x5A);
            p.append(char(1)).append(char(codigo >> 8)).append(char(codigo & 0xFF)).append(char(7)).append(char(0));
        }
        chunks << quadroRecebido(idFalhasDtc, p);
        if (fimDeTesteACada > 0 && (k + 1) % fimDeTesteACada == 0)
            chunks << quadroRecebido(idFimDeTeste, "00");
    }
    return chunks;
}

// Standard output to /dev/null while alive: the benchmark's table still goes
// to the console once the run is over.
class SaidaDescartada {
public:
    SaidaDescartada()
    {
        std::fflush(stdout);
        m_salva = ::dup(STDOUT_FILENO);
        const int nulo = ::open("/dev/null", O_WRONLY);
        ::dup2(nulo, STDOUT_FILENO);
        ::close(nulo);
    }
    ~SaidaDescartada()
    {
        std::fflush(stdout);
        ::dup2(m_salva, STDOUT_FILENO);
        ::close(m_salva);
    }

private:
    int m_salva;
};

void rodar(benchmark::State &state, int fimDeTesteACada)
{
    const int quadros = int(state.range(0));
    const QList<QByteArray> chunks = fluxo(quadros, fimDeTesteACada);
    qsizetype linhas = 0;
    qsizetype falhas = 0;
    {
        SaidaDescartada descartada;
        for (auto _ : state) {
            ombrelux::CapturaLog log;
            VerificacaoMSG v;
            for (const QByteArray &c : chunks)
                v.separandoMsg(c);
            linhas = log.linhas().size();
            falhas = v.listaFalhasDtc().size();
            benchmark::DoNotOptimize(v.leituras);
        }
    }
    state.SetItemsProcessed(int64_t(quadros) * int64_t(state.iterations()));
    state.counters["linhas_log"] = double(linhas);
    state.counters["falhas_na_lista"] = double(falhas);
}

void BM_QuadrosDtc(benchmark::State &state) { rodar(state, 0); }
void BM_QuadrosDtcComFimDeTeste(benchmark::State &state) { rodar(state, 64); }

BENCHMARK(BM_QuadrosDtc)->Arg(50)->Arg(100)->Arg(200)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuadrosDtcComFimDeTeste)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);


} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RelatorCpu relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    for (const char *nome : {"BM_QuadrosDtc", "BM_QuadrosDtcComFimDeTeste"}) {
        const auto mil = relator.segundos.find(std::string(nome) + "/1000");
        const auto dezMil = relator.segundos.find(std::string(nome) + "/10000");
        if (mil != relator.segundos.end() && dezMil != relator.segundos.end())
            std::printf("%s: tempo de CPU (10000 quadros) / (10 x tempo de CPU (1000 quadros)) = %.3f\n", nome,
                        dezMil->second / (10.0 * mil->second));
    }
    benchmark::Shutdown();
    return 0;
}
