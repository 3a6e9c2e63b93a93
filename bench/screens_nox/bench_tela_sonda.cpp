// The cost of one redraw of the NOx probe screen (1280x720, both series
// holding 101 points), against the link's 50 ms read period:
//   - Chunk: one received chunk as the link delivers it (log line, frame
//     reassembly, _typeData, the redraw that pushes texts, colours and series);
//   - ChunkEPintura: the same plus a synchronous paint of the whole screen;
//   - ChunkERepintura: a chunk and the repaint it asked for, as the event loop
//     runs it (only what changed); with the chart's columns drawn per chunk;
//   - PinturaGrafico: painting the whole chart alone;
//   - LinhasInteiras: drawing the chart's lines all again (what a new size or
//     scale costs; a chunk draws a few columns).
#include "screens_nox/chart/b_line_chart.h"
#include "screens_nox/framework/painel_grafico.h"
#include "screens_nox/sonda/tela_teste_sonda.h"

#include "comum/all_texts.h"

#include <QApplication>
#include <QThreadPool>
#include "bench_tela_comum.h"
#include "quadros.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray quadroNox(quint32 ppm, quint16 o2)
{
    QByteArray f;
    for (int s : {24, 16, 8, 0})
        f.append(char((ppm >> s) & 0xFF));
    f.append(char(o2 >> 8)).append(char(o2 & 0xFF)).append(char(0x0F)).append(char(0));
    return quadroRecebido(0x000F, f);
}

struct Cenario : CenarioTela<TelaTesteSonda> {
    Cenario()
    {
        // Values that move, so every chunk changes the chart.
        for (int k = 0; k < 64; ++k)
            quadros << quadroNox(10 + (k * 37) % 300, quint16(190 + (k * 7) % 25));
        for (int k = 0; k < 110; ++k)
            tela._callbackdado(quadros[k % quadros.size()]);
        QCoreApplication::processEvents();
    }
};

void PinturaGrafico(benchmark::State &state)
{
    auto &c = cenario<Cenario>();
    BLineChart *g = c.tela.painelGrafico()->grafico();
    for (auto _ : state)
        g->repaint();
    fracaoDoPeriodo(state);
}

void ChunkERepintura(benchmark::State &state)
{
    auto &c = cenario<Cenario>();
    const BLineChart *g = c.tela.painelGrafico()->grafico();
    double colunas = 0;
    for (auto _ : state) {
        c.chunk();
        QCoreApplication::sendPostedEvents();
        colunas += g->camadaLinhas().colunasDesenhadas();
    }
    fracaoDoPeriodo(state);
    state.counters["colunas_por_chunk"] = colunas / double(state.iterations());
    state.counters["colunas_do_grafico"] = g->camadaLinhas().imagem().width();
}

void LinhasInteiras(benchmark::State &state)
{
    auto &c = cenario<Cenario>();
    BLineChart *g = c.tela.painelGrafico()->grafico();
    for (auto _ : state)
        g->redesenharLinhas();
    fracaoDoPeriodo(state);
}

const bool chunksRegistrados = registrarChunks<Cenario>();
BENCHMARK(ChunkERepintura)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(PinturaGrafico)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LinhasInteiras)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return rodarBenchmarks(argc, argv, apagarCenario<Cenario>, [] {
        if (qEnvironmentVariableIsSet("SONDA_UMA_THREAD"))
            QThreadPool::globalInstance()->setMaxThreadCount(1);
    });
}
