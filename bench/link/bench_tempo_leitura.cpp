// How long the event thread is held inside port reads while the equipment
// streams just under 2,000 bytes a second (at exactly the timer's capacity of
// 100 bytes per 50 ms a backlog would never drain and no read would wait), with the 50 ms blocking read and with the
// non-blocking read of what has arrived. Also how late a 10 ms timer of the
// same thread runs (what input and painting would feel).
//
//   bench_tempo_leitura [seconds per mode, default 5] [bytes per 20 ms burst, default 36]
#include "comum/log.h"
#include "link/ad_serial_com.h"
#include "porta_fluxo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {
struct Resultado {
    double parcelaEmLeituras = 0;
    qint64 bytesEntregues = 0;
    qint64 bytesChegados = 0;
    int chunks = 0;
    double atrasoMedioMs = 0;
    double atrasoMaximoMs = 0;
};

Resultado medir(ADSerialCom::ModoLeitura modo, int segundos, int bytesPorRajada)
{
    auto estado = std::make_shared<EstadoFluxo>();
    estado->bytesPorRajada = bytesPorRajada;
    Resultado r;
    VerificacaoMSG receptor;
    bool conectado = false;
    ADSerialCom link(
        [&](const QByteArray &c) {
            r.bytesEntregues += c.size();
            ++r.chunks;
            receptor.separandoMsg(c);
        },
        [&](bool ok) { conectado = ok; }, std::make_shared<FabricaFluxo>(estado));
    link.definirModoLeitura(modo);
    link.searchEquip();
    while (!conectado)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    // From here on: only the read timer's reads count.
    estado->tempoEmLeituras = {};
    QElapsedTimer relogio;
    relogio.start();
    const qint64 consumidosAntes = estado->consumidos;
    const qint64 chegadosAntes = estado->chegadosAte(EstadoFluxo::Relogio::now());

    QList<double> atrasos;
    QElapsedTimer ultimo;
    ultimo.start();
    QTimer sonda;
    sonda.setTimerType(Qt::PreciseTimer);
    sonda.setInterval(10);
    QObject::connect(&sonda, &QTimer::timeout, [&] {
        atrasos << std::max(0.0, ultimo.nsecsElapsed() / 1e6 - 10.0);
        ultimo.restart();
    });
    sonda.start();
    link.periodicTimerEvent();

    QTimer::singleShot(segundos * 1000, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    sonda.stop();
    link.pararRecebimentoMSG();

    const double parede = relogio.nsecsElapsed() / 1e9;
    r.parcelaEmLeituras = std::chrono::duration<double>(estado->tempoEmLeituras).count() / parede;
    r.bytesChegados = estado->chegadosAte(EstadoFluxo::Relogio::now()) - chegadosAntes;
    r.bytesEntregues = estado->consumidos - consumidosAntes;
    double soma = 0;
    for (double a : atrasos) {
        soma += a;
        r.atrasoMaximoMs = std::max(r.atrasoMaximoMs, a);
    }
    r.atrasoMedioMs = atrasos.isEmpty() ? 0 : soma / atrasos.size();
    return r;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int segundos = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int rajada = argc > 2 ? std::clamp(atoi(argv[2]), 1, 100) : 36;
    std::fflush(stdout);
    // The link's per-chunk log lines are not what is measured.
    if (!std::freopen("/dev/null", "w", stdout))
        return 1;

    const Resultado bloqueante = medir(ADSerialCom::ModoLeitura::bloqueante, segundos, rajada);
    const Resultado naoBloqueante = medir(ADSerialCom::ModoLeitura::naoBloqueante, segundos, rajada);

    std::fprintf(stderr, "fluxo: %d B/s em rajadas de %d bytes a cada 20 ms; %d s por modo\n", rajada * 50, rajada,
                 segundos);
    std::fprintf(stderr, "%-28s %12s %10s %10s %8s %14s %14s\n", "leitura do timer", "tempo em leitura", "chegados",
                 "lidos", "chunks", "atraso medio", "atraso max");
    for (const auto &[nome, r] : {std::pair{"bloqueante (50 ms)", bloqueante},
                                  std::pair{"nao bloqueante", naoBloqueante}})
        std::fprintf(stderr, "%-28s %15.1f%% %10lld %10lld %8d %11.2f ms %11.2f ms\n", nome,
                     100.0 * r.parcelaEmLeituras, (long long)r.bytesChegados, (long long)r.bytesEntregues,
                     r.chunks, r.atrasoMedioMs, r.atrasoMaximoMs);
    return 0;
}
