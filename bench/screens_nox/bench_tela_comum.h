#pragma once
// What the screen benchmarks share: their 50 ms figure, their start (an
// offscreen application with the assets and the Portuguese texts), the
// screen on the simulated link with the frames fed to it, and the two
// figures every screen gives. Frames are built with the tests' own
// quadroRecebido (tests/support/quadros.h).
#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "link/ad_serial_com.h"
#include "link/sessao_link.h"
#include "simulador/fabrica_simulador.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <QByteArray>
#include <QList>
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

// A screen at 1280x720 on the simulated link; a benchmark's scenario derives
// from it, fills `quadros` and brings the screen to the state it measures.
template <class Tela>
struct CenarioTela {
    SessaoLink sessao{criarFabricaComSimulador(QStringLiteral("bom"), nullptr)};
    ADSerialCom &link = sessao.link();
    Tela tela{sessao};
    QList<QByteArray> quadros;
    int i = 0;

    CenarioTela()
    {
        tela.resize(1280, 720);
        tela.show();
    }
    // The next frame, as the link delivers a chunk.
    void chunk() { tela._callbackdado(quadros[i++ % quadros.size()]); }
};

// One scenario per program: built on first use (the application and the
// texts exist by then), deleted before the application goes.
template <class C>
C *&cenarioGuardado()
{
    static C *c = nullptr;
    return c;
}

template <class C>
C &cenario()
{
    C *&c = cenarioGuardado<C>();
    if (!c)
        c = new C;
    return *c;
}

template <class C>
void apagarCenario()
{
    delete cenarioGuardado<C>();
    cenarioGuardado<C>() = nullptr;
}

// One chunk taken in (reassembly, _typeData, the redraw).
template <class C>
void medirChunk(benchmark::State &state)
{
    auto &c = cenario<C>();
    for (auto _ : state)
        c.chunk();
    fracaoDoPeriodo(state);
}

// The same plus a synchronous paint of the whole screen.
template <class C>
void medirChunkEPintura(benchmark::State &state)
{
    auto &c = cenario<C>();
    for (auto _ : state) {
        c.chunk();
        c.tela.repaint();
    }
    fracaoDoPeriodo(state);
}

// Registers both under the names "Chunk" and "ChunkEPintura".
template <class C>
bool registrarChunks()
{
    benchmark::RegisterBenchmark("Chunk", medirChunk<C>)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("ChunkEPintura", medirChunkEPintura<C>)->Unit(benchmark::kMicrosecond)->UseRealTime();
    return true;
}
