// The cost of one redraw of the catalytic efficiency screen at 1280x720,
// against the link's 50 ms read period: one received chunk as the link
// delivers it (log line, frame reassembly, _typeData, the redraw that pushes
// texts, colours, series and diagram values) plus a synchronous paint of the
// whole screen,
//   - ChunkEPinturaGrafico: with the chart shown, its three series full;
//   - ChunkEPinturaDiagrama: with the catalyst diagram shown (spraying);
//   - ChunkERepinturaGrafico: a chunk with the chart shown and the repaint it
//     asked for, as the event loop runs it (only what changed), with the
//     chart's columns drawn per chunk;
//   - PinturaDiagrama: painting the animation view alone.
#include "screens_nox/chart/b_line_chart.h"
#include "screens_nox/eficiencia/catalisador_rive_widget.h"
#include "screens_nox/eficiencia/container_diagrama.h"
#include "screens_nox/eficiencia/tela_eficiencia_catalitica.h"

#include "comum/all_texts.h"
#include "screens_nox/veiculos/seletor_veiculo.h"

#include <QApplication>
#include <QElapsedTimer>
#include "bench_tela_comum.h"
#include "quadros.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray quadroEficiencia(int antes, int depois, int carga, int esc1, int esc2, int motor)
{
    QByteArray f;
    const auto u16 = [&f](int v) { f.append(char((v >> 8) & 0xFF)).append(char(v & 0xFF)); };
    u16(antes);
    u16(depois);
    f.append(char(carga));
    u16(esc1);
    u16(esc2);
    u16(motor);
    f.append(char(0xAA)).append(char(0xBB));
    return quadroRecebido(0x0002, f);
}

struct Cenario : CenarioTela<TelaEficienciaCatalitica> {
    Cenario()
    {
        QElapsedTimer t;
        t.start();
        while (!tela.seletor() && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        tela.seletor()->acionarBotaoInferior();
        while (!tela.vehicleChosen() && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Values that move, so every chunk changes the chart and the diagram.
        for (int k = 0; k < 64; ++k)
            quadros << quadroEficiencia(850 + (k * 37) % 100, 150 + (k * 13) % 40, 50 + k % 10, 2700 + k % 30,
                                        2600 + k % 20, 850 + k % 5);
        for (int k = 0; k < 110; ++k)
            tela._callbackdado(quadros[k % quadros.size()]);
        QCoreApplication::processEvents();
    }
    void mostrarGrafico(bool grafico)
    {
        if (tela.showChart() != grafico)
            tela._diagramaEgrafico();
        QCoreApplication::processEvents();
    }
};

// A chunk and a whole-screen paint with the chart or the diagram shown.
void chunkEPintura(benchmark::State &state, bool grafico)
{
    cenario<Cenario>().mostrarGrafico(grafico);
    medirChunkEPintura<Cenario>(state);
}

void ChunkEPinturaGrafico(benchmark::State &state)
{
    chunkEPintura(state, true);
}

void ChunkEPinturaDiagrama(benchmark::State &state)
{
    chunkEPintura(state, false);
}

void PinturaDiagrama(benchmark::State &state)
{
    auto &c = cenario<Cenario>();
    c.mostrarGrafico(false);
    CatalisadorRiveWidget *a = c.tela.diagrama()->animacao();
    for (auto _ : state)
        a->repaint();
    fracaoDoPeriodo(state);
    state.counters["renderizacoes_arte"] = a->renderizacoesArte();
}

void ChunkERepinturaGrafico(benchmark::State &state)
{
    auto &c = cenario<Cenario>();
    c.mostrarGrafico(true);
    const BLineChart *g = c.tela.findChild<BLineChart *>();
    double colunas = 0;
    for (auto _ : state) {
        c.chunk();
        QCoreApplication::sendPostedEvents();
        colunas += g->camadaLinhas().colunasDesenhadas();
    }
    fracaoDoPeriodo(state);
    state.counters["colunas_por_chunk"] = colunas / double(state.iterations());
}

BENCHMARK(ChunkEPinturaGrafico)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ChunkERepinturaGrafico)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ChunkEPinturaDiagrama)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(PinturaDiagrama)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return rodarBenchmarks(argc, argv, apagarCenario<Cenario>);
}
