// "Seen before" on the report form, over a history of 100,000 records: the
// two indexed queries on an open connection; a whole question as the form
// asks it (a thread of its own opens a reading connection, asks for the
// serial and the plate, and hands the answer back), from the question to the
// answer; and what that costs the event thread in CPU. The database is built
// once per run in a temporary folder (OMBRELUX_BENCH_VISTO=path keeps and
// reuses one).
#include "historico/banco_historico.h"
#include "historico/consulta_historico.h"
#include "reports/form_relatorio_visto.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>

using namespace historico;

namespace {

constexpr int kRegistros = 100000;
constexpr int kSeriais = 20000; // each part tested about five times
constexpr int kPlacas = 10000;
QString g_banco;

QString serial(int i)
{
    return QStringLiteral("SN%1").arg(i, 6, 10, QLatin1Char('0'));
}

QString placa(int i)
{
    return QStringLiteral("ABC%1").arg(i, 4, 10, QLatin1Char('0'));
}

RegistroHistorico registro(int i, QRandomGenerator &g)
{
    RegistroHistorico r;
    r.id = RegistroHistorico::novoId();
    r.numero = i + 1;
    r.teste = QStringLiteral("titulobancada");
    r.titulo = QStringLiteral("Teste de bancada da sonda NOx");
    r.lidoEm = QDateTime(QDate(2023, 1, 1), QTime(8, 0), QTimeZone(-3 * 3600)).addSecs(qint64(i) * 900);
    r.conclusao = g.bounded(10) < 3 ? Conclusao::reprovado : Conclusao::aprovado;
    r.textoConclusao = QStringLiteral("Aprovado");
    r.nomeCliente = QStringLiteral("Transportes %1").arg(g.bounded(500));
    r.nomeTecnico = QStringLiteral("Técnico");
    r.ordemServico = QStringLiteral("OS-%1").arg(i);
    r.serialEquipamento = QStringLiteral("100D");
    r.partNumber = QStringLiteral("PN-%1").arg(g.bounded(300));
    r.serialNumber = serial(g.bounded(kSeriais));
    if (i % 2)
        r.placa = placa(g.bounded(kPlacas));
    for (int l = 0; l < 6; ++l)
        r.linhas.append({QStringLiteral("Parâmetro %1").arg(l), QString::number(g.bounded(1500)), QStringLiteral("0 - 1500"),
                         QStringLiteral("Aprovado")});
    r.arquivoPdf = QStringLiteral("RelatorioOmbrelux_OS%1.pdf").arg(i);
    r.sha256Pdf = QString(64, QLatin1Char('a'));
    r.versaoEstacao = QStringLiteral("1.1.9");
    r.serialEquip = QStringLiteral("20231");
    r.versaoHardware = QStringLiteral("1.2.0");
    r.versaoSoftware = QStringLiteral("2.5.1");
    return r;
}

void construir(const QString &banco)
{
    BancoHistorico b;
    if (!b.abrirArquivo(banco, BancoHistorico::Modo::escrita).ok())
        qFatal("não abriu %s", qPrintable(banco));
    if (contar(b, {}) >= kRegistros)
        return;
    QElapsedTimer t;
    t.start();
    QRandomGenerator g(42);
    QList<RegistroHistorico> lote;
    for (int i = 0; i < kRegistros; ++i) {
        lote << registro(i, g);
        if (lote.size() == 2000) {
            if (!b.gravarVarios(lote).ok())
                qFatal("falhou ao gravar");
            lote.clear();
        }
    }
    std::fprintf(stderr, "%d registros gravados em %.1f s\n", kRegistros, t.elapsed() / 1000.0);
}

double cpuDaThread()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace

// The two queries on a reading connection already open.
static void BM_ConsultasNoLeitorAberto(benchmark::State &state)
{
    BancoHistorico b;
    b.abrirArquivo(g_banco, BancoHistorico::Modo::leitura);
    qint64 vezes = 0;
    int i = 0;
    for (auto _ : state) {
        const VistoAntes p = pecaVistaAntes(b, serial(i % kSeriais));
        const VistoAntes v = placaVistaAntes(b, placa(i % kPlacas));
        vezes += p.vezes + v.vezes;
        ++i;
    }
    state.counters["vezes_media"] = double(vezes) / double(2 * i);
}
BENCHMARK(BM_ConsultasNoLeitorAberto)->Unit(benchmark::kMicrosecond);

// A whole question as the form asks it, to its answer on the event thread;
// the event thread's own CPU for it beside.
static void BM_PerguntaAteResposta(benchmark::State &state)
{
    ConsultaVistoAntes c;
    c.setPausaMs(0);
    c.setCaminhoBanco(g_banco);
    bool respondida = false;
    qint64 vistos = 0;
    QObject::connect(&c, &ConsultaVistoAntes::respondida, [&](const ConsultaVistoAntes::Resposta &r) {
        respondida = true;
        vistos += r.peca.vezes > 0 ? 1 : 0;
    });
    double cpu = 0;
    int i = 0;
    for (auto _ : state) {
        respondida = false;
        const double antes = cpuDaThread();
        c.perguntar(serial(i % kSeriais), placa(i % kPlacas));
        while (!respondida)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        cpu += cpuDaThread() - antes;
        ++i;
    }
    state.counters["cpu_thread_eventos_us"] = cpu * 1e6 / i;
    state.counters["pecas_vistas"] = double(vistos) / i;
}
BENCHMARK(BM_PerguntaAteResposta)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_banco = qEnvironmentVariableIsEmpty("OMBRELUX_BENCH_VISTO") ? dir.filePath(QStringLiteral("historico.db"))
                                                                  : qEnvironmentVariable("OMBRELUX_BENCH_VISTO");
    construir(g_banco);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
