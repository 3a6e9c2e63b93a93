// The cost of one redraw of the temperature screen (1280x720, four gauges),
// against the link's 50 ms read period:
//   - Chunk: one received chunk as the link delivers it (frame reassembly,
//     _typeData, a redraw per sensor key found);
//   - ChunkEPintura: the same plus a synchronous paint of the whole screen;
//   - PinturaGauges: painting the four gauges alone.
#include "screens_nox/temperatura/container_gauges.h"
#include "screens_nox/temperatura/tela_sensor_temp.h"

#include "comum/all_texts.h"

#include <QApplication>
#include "bench_tela_comum.h"
#include "quadros.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray quadroTemp(int k)
{
    QByteArray f;
    for (int s = 0; s < 4; ++s) {
        // Values that move (one sensor off now and then), so every chunk
        // changes every gauge.
        const quint16 v = (k % 16 == 0 && s == 3) ? 0xFFFF : quint16(2000 + s * 7000 + (k * 37) % 900);
        f.append(char(v >> 8)).append(char(v & 0xFF));
    }
    return quadroRecebido(0x0008, f);
}

struct Cenario : CenarioTela<TelaSensorTemp> {
    Cenario()
    {
        for (int k = 0; k < 64; ++k)
            quadros << quadroTemp(k);
        QCoreApplication::processEvents();
    }
};

void PinturaGauges(benchmark::State &state)
{
    auto &c = cenario<Cenario>();
    for (auto _ : state)
        for (int g = 0; g < 4; ++g)
            c.tela.gauge(g)->repaint();
    fracaoDoPeriodo(state);
}

const bool chunksRegistrados = registrarChunks<Cenario>();
BENCHMARK(PinturaGauges)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return rodarBenchmarks(argc, argv, apagarCenario<Cenario>);
}
