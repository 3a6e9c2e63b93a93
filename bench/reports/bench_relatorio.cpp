// Cost and size of reports: without photographs, with four 12-megapixel
// photographs, and how long the calling (UI) thread is held when the
// drawing runs in the background. With OMBRELUX_AMOSTRAS set to a folder,
// one report of each kind is also left there to be looked at.
#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "reports/relatorio.h"
#include "reports/relatorio_teste.h"
#include "reports/relatorio_utils.h"
#include "reports/report_table_teste.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Set by main to its temporary folder before any photograph is written; foto12mp dereferences it.
QTemporaryDir *g_dir = nullptr;
// The four photograph paths, filled once in main and reused by every iteration and by the samples.
QStringList g_fotos12mp;

// Fixed content: a header row and four parameter rows, one of them failed, with a matching failing
// conclusion, so every report carries the same table.
class TabelaExemplo : public IReportTable {
public:
    TabelaRelatorio gerarTabela() const override
    {
        return {{tr_("parametros"), tr_("valorlido"), tr_("valoresperado"), tr_("aprovacao")},
                {"NOx", "120", "0 - 1500", tr_("aprovado")},
                {"O2", "20.9", "20 - 22", tr_("aprovado")},
                {"Aquecedor", "ON", "ON", tr_("aprovado")},
                {"Tensão", "OFF", "ON", tr_("reprovado")}};
    }
    QString conclusion() const override { return tr_("reprovado") + QStringLiteral(": a tensão da sonda não está presente."); }
};

// Starts from the test form data, then overrides client, technician and service order and adds a
// longer observations text.
DadosForm dados()
{
    DadosForm d = GeradorRelatorioTeste::dadosTeste();
    d.nomeCliente = QStringLiteral("Transportes São João Ltda");
    d.nomeTecnico = QStringLiteral("Inês Peçanha");
    d.ordemServico = QStringLiteral("4521");
    d.observacoes = QStringLiteral("Conector com oxidação leve; limpeza feita antes do teste. Cliente avisado sobre a "
                                   "troca do chicote na próxima revisão.");
    return d;
}

// A photograph-like 4000 x 3000 JPEG (smooth areas and detail), about the
// size a phone camera writes.
QString foto12mp(int i)
{
    QImage img(4000, 3000, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 4000, 3000);
    // Hues 70 degrees apart per index, wrapped at 360, with the end colour opposite on the wheel.
    // For i = 3 this gives 210 and 30.
    g.setColorAt(0, QColor::fromHsv((i * 70) % 360, 120, 200));
    g.setColorAt(1, QColor::fromHsv((i * 70 + 180) % 360, 180, 90));
    p.fillRect(img.rect(), g);
    // Seeded per index, so every run draws the same four images and their sizes stay comparable
    // between runs.
    QRandomGenerator rng(1234 + i);
    for (int k = 0; k < 4000; ++k) {
        p.setBrush(QColor::fromRgb(rng.bounded(256), rng.bounded(256), rng.bounded(256), 90));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(rng.bounded(4000), rng.bounded(3000)), rng.bounded(8, 120), rng.bounded(8, 120));
    }
    p.end();
    for (int y = 0; y < img.height(); ++y) { // sensor grain
        auto *l = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // bounded(13) gives 0..12, so each pixel gets one offset in -6..6 for all three
            // channels, clamped to 0..255.
            const int n = int(rng.bounded(13)) - 6;
            const QRgb c = l[x];
            l[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255), qBound(0, qBlue(c) + n, 255));
        }
    }
    const QString caminho = g_dir->path() + QStringLiteral("/foto%1.jpg").arg(i);
    img.save(caminho, "JPG", 92);
    return caminho;
}

// Writes one report with the sample data and the given photographs into the reports folder under
// nome. It returns an empty string when generation fails; the callers then read a size of 0, and
// their remove finds nothing.
QString gerarUm(const QStringList &fotos, const QString &nome)
{
    ReportDataValidacao form;
    form.fotos = fotos;
    const ResultadoRelatorio r =
        Relatorio().gerarRelatorio(tr_("titulobancada"), dados(), TabelaExemplo(), form,
                                   RelatorioUtils::caminhoNaPasta(nome), ArmazenamentoSeguro::padrao());
    return r.ok ? r.caminho : QString();
}

void BM_RelatorioSemFotos(benchmark::State &s)
{
    qint64 bytes = 0;
    for (auto _ : s) {
        const QString c = gerarUm({}, QStringLiteral("RelatorioOmbrelux_OSbench_01_01_2025_00_00_00.pdf"));
        // Only the last iteration's size reaches the counter.
        bytes = QFileInfo(c).size();
        // Deleted inside the timed loop, so the removal counts in the time.
        QFile::remove(c);
    }
    s.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_RelatorioSemFotos)->Unit(benchmark::kMillisecond);

void BM_RelatorioQuatroFotos12MP(benchmark::State &s)
{
    qint64 bytes = 0;
    for (auto _ : s) {
        const QString c = gerarUm(g_fotos12mp, QStringLiteral("RelatorioOmbrelux_OSbench_01_01_2025_00_00_01.pdf"));
        bytes = QFileInfo(c).size();
        QFile::remove(c);
    }
    s.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_RelatorioQuatroFotos12MP)->Unit(benchmark::kMillisecond);

// Time the UI thread is held by the first-run report (the splash must keep
// animating): the background writer returns once the counter and texts are
// taken; the rest waits outside the timing.
void BM_PrimeiraExecucaoTempoNaThreadDaInterface(benchmark::State &s)
{
    for (auto _ : s) {
        bool fim = false;
        // Clearing the flag makes every iteration count as a first launch again.
        ArmazenamentoSeguro::padrao().apagar(QStringLiteral("alreadyLaunched"));
        GeradorRelatorioTeste::verificarEExecutar(Relatorio::escritorPadrao(), ArmazenamentoSeguro::padrao(),
                                                  [&](bool) { fim = true; });
        // Timing stops as soon as verificarEExecutar returns. Waiting for completion and deleting
        // the files run paused, so only the time held on this thread is measured.
        s.PauseTiming();
        // fim is set by the completion callback; events are processed in 5 ms slices until it
        // comes.
        while (!fim)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Empties the reports folder so files don't pile up across iterations.
        for (const QString &f : QDir(RelatorioUtils::pastaRelatorios()).entryList(QDir::Files))
            QFile::remove(RelatorioUtils::pastaRelatorios() + QLatin1Char('/') + f);
        s.ResumeTiming();
    }
}
BENCHMARK(BM_PrimeiraExecucaoTempoNaThreadDaInterface)->Unit(benchmark::kMillisecond);

void BM_PrimeiraExecucaoNaThreadDaInterface(benchmark::State &s)
{
    for (auto _ : s) {
        ArmazenamentoSeguro::padrao().apagar(QStringLiteral("alreadyLaunched"));
        // The synchronous writer: everything on this thread.
        GeradorRelatorioTeste::verificarEExecutar(
            [](const QString &t, const DadosForm &d, std::shared_ptr<const IReportTable> tab,
               const ReportDataValidacao &f, const QString &c, const ArmazenamentoSeguro &st, ConclusaoRelatorio p) {
                // Generates and calls the completion at once, so the whole report is drawn before
                // verificarEExecutar returns and all of it falls inside the timing.
                p(Relatorio().gerarRelatorio(t, d, *tab, f, c, st));
            },
            ArmazenamentoSeguro::padrao());
        s.PauseTiming();
        for (const QString &f : QDir(RelatorioUtils::pastaRelatorios()).entryList(QDir::Files))
            QFile::remove(RelatorioUtils::pastaRelatorios() + QLatin1Char('/') + f);
        s.ResumeTiming();
    }
}
BENCHMARK(BM_PrimeiraExecucaoNaThreadDaInterface)->Unit(benchmark::kMillisecond);

void amostras(const QString &destino)
{
    // Each report is copied under a fixed name after removing any earlier copy, since QFile::copy
    // does not overwrite; the generated file is then removed.
    QDir().mkpath(destino);
    const auto copiar = [&](const QString &c, const QString &nome) {
        QFile::remove(destino + QLatin1Char('/') + nome);
        QFile::copy(c, destino + QLatin1Char('/') + nome);
        QFile::remove(c);
    };
    copiar(gerarUm({}, QStringLiteral("RelatorioOmbrelux_OS4521_03_02_2025_14_05_09.pdf")), QStringLiteral("relatorio_sem_fotos.pdf"));
    copiar(gerarUm(g_fotos12mp, QStringLiteral("RelatorioOmbrelux_OS4521_03_02_2025_14_05_10.pdf")),
           QStringLiteral("relatorio_quatro_fotos_12mp.pdf"));
    // The third sample is the first-run test report, built directly from the test title, data,
    // table and form.
    ReportDataValidacaoTeste f;
    const ResultadoRelatorio r = Relatorio().gerarRelatorio(
        GeradorRelatorioTeste::tituloTeste(), GeradorRelatorioTeste::dadosTeste(), ReportTableTeste(), f,
        RelatorioUtils::caminhoRelatorioTeste(QDateTime::currentDateTime()), ArmazenamentoSeguro::padrao());
    copiar(r.caminho, QStringLiteral("relatorio_primeira_execucao.pdf"));
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is built, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    // A private home: the bench never touches the real report folder or store.
    qputenv("HOME", dir.path().toUtf8());
    // Unset so configuration paths fall back to HOME and not to an inherited location.
    qunsetenv("XDG_CONFIG_HOME");
    Configuracoes::initializeMainAddr();
    Configuracoes::loadData();
    AllTexts::setLanguage(QStringLiteral("ptbr"));
    RelatorioUtils::criarPasta();
    // Generated once, before any benchmark, so their cost is outside every timing.
    for (int i = 0; i < 4; ++i)
        g_fotos12mp << foto12mp(i);
    qint64 total = 0;
    for (const QString &f : g_fotos12mp)
        total += QFileInfo(f).size();
    printf("four 4000x3000 JPEG photographs: %lld bytes\n", total);
    const QByteArray destino = qgetenv("OMBRELUX_AMOSTRAS");
    // Samples are written before the benchmarks run, with the same photographs.
    if (!destino.isEmpty())
        amostras(QString::fromLocal8Bit(destino));
    // Called after QApplication has taken its own arguments; it removes from argv the benchmark
    // flags it recognises.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
