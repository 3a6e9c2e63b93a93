// The test history at 100,000 records: the list's first page and count,
// searches and filters, "seen before", a month's CSV, and what a save adds
// to the event thread (the record made from the report and handed to the
// history's thread); then the reports list itself, the real widget over
// that database: opening it, a search typed, scrolling a thousand rows in,
// and a part's past. The database is built once per run in a temporary
// home folder, where the workstation looks for it (OMBRELUX_BENCH_HISTORICO=
// path keeps and reuses one, linked into that folder).
#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "historico/banco_historico.h"
#include "historico/consulta_historico.h"
#include "historico/csv_historico.h"
#include "historico/historico.h"
#include "reports/desenho_pdf.h"
#include "reports/form_list_relatorios.h"
#include "reports/historico_modelo.h"
#include "reports/historico_peca.h"
#include "reports/historico_relatorio.h"
#include "reports/relatorio_utils.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>

using namespace historico;

namespace {

constexpr int kRegistros = 100000;
QString g_banco;
QTemporaryDir *g_dir = nullptr;
BancoHistorico *g_leitor = nullptr;

const QStringList testes{"titulobancada", "tituloefic",  "tituloamonia",    "tituloparticulado",
                         "tituloemitec",  "titulojumpy", "titulosensortemp", "tituloobd"};
const QStringList prefixosClientes{"Transportes", "Oficina", "Diesel", "Auto Center", "Frota", "Logística",
                                   "Mecânica", "Caminhões"};
const QStringList nomesClientes{"São João", "Ávila", "Santa Rita", "Boa Vista", "Horizonte", "Paraná",
                                "Estrela", "Central", "do Vale", "Rápido", "Sul", "Norte"};

QDateTime inicio()
{
    return QDateTime(QDate(2023, 1, 1), QTime(8, 0), QTimeZone(-3 * 3600));
}

RegistroHistorico registro(int i, QRandomGenerator &g)
{
    RegistroHistorico r;
    r.id = RegistroHistorico::novoId();
    r.numero = i + 1;
    r.teste = testes.at(i % testes.size());
    r.titulo = QStringLiteral("Teste ") + r.teste;
    // Three years of tests, about 90 a day.
    r.lidoEm = inicio().addSecs(qint64(i) * 3 * 365 * 86400 / kRegistros + g.bounded(600));
    const int c = g.bounded(10);
    r.conclusao = r.teste == QLatin1String("titulojumpy") || r.teste == QLatin1String("titulosensortemp")
            || r.teste == QLatin1String("tituloobd")
        ? Conclusao::registro
        : (c < 3 ? Conclusao::reprovado : Conclusao::aprovado);
    r.textoConclusao = r.conclusao == Conclusao::reprovado ? QStringLiteral("Reprovado por: NOx elevado")
                                                           : QStringLiteral("Aprovado");
    r.nomeCliente = prefixosClientes.at(g.bounded(prefixosClientes.size())) + QLatin1Char(' ')
        + nomesClientes.at(g.bounded(nomesClientes.size())) + QStringLiteral(" %1").arg(g.bounded(500));
    r.nomeTecnico = QStringLiteral("Técnico %1").arg(g.bounded(30));
    r.ordemServico = QStringLiteral("OS-%1").arg(i + 10000);
    r.serialEquipamento = QStringLiteral("100D");
    r.partNumber = QStringLiteral("PN-%1").arg(g.bounded(300));
    r.serialNumber = QStringLiteral("SN%1").arg(g.bounded(20000), 6, 10, QLatin1Char('0'));
    r.observacoes = QStringLiteral("Conector com oxidação leve; limpeza feita antes do teste.");
    r.danosFisicos = c == 0 ? QStringLiteral("Danos físicos") : QString();
    if (r.teste == QLatin1String("tituloefic") || r.teste == QLatin1String("tituloobd")) {
        r.veiculo = QStringLiteral("Scania P360");
        r.placa = QStringLiteral("%1%2%3-%4")
                      .arg(QChar('A' + g.bounded(26)))
                      .arg(QChar('A' + g.bounded(26)))
                      .arg(QChar('A' + g.bounded(26)))
                      .arg(g.bounded(10000), 4, 10, QLatin1Char('0'));
        r.vin = QStringLiteral("9BWZZZ377VT%1").arg(g.bounded(1000000), 6, 10, QLatin1Char('0'));
        r.odometroKm = g.bounded(900000);
    }
    for (int l = 0; l < 6; ++l)
        r.linhas.append({QStringLiteral("Parâmetro %1").arg(l), QString::number(g.bounded(1500)),
                         QStringLiteral("0 - 1500"), QStringLiteral("Aprovado")});
    r.arquivoPdf = QStringLiteral("RelatorioOmbrelux_OS%1_01_01_2025_10_00_00.pdf").arg(i + 10000);
    r.sha256Pdf = QString(64, QLatin1Char('a'));
    r.registroLeituras = QStringLiteral("TelaTesteSonda_%1.csv").arg(i);
    r.sha256Registro = QString(64, QLatin1Char('b'));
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
    std::fprintf(stderr, "%d registros gravados em %.1f s (%.1f MB)\n", kRegistros, t.elapsed() / 1000.0,
                 QFile(banco).size() / 1e6);
}

void rodarFiltro(benchmark::State &state, const FiltroHistorico &f)
{
    qint64 n = 0;
    for (auto _ : state) {
        const QList<ItemHistorico> itens = buscar(*g_leitor, f);
        n = itens.size();
        benchmark::DoNotOptimize(itens);
    }
    state.counters["linhas"] = double(n);
}

FiltroHistorico comTexto(const QString &t)
{
    FiltroHistorico f;
    f.texto = t;
    return f;
}

} // namespace

// Opening the list: its first page, newest first, and how many there are.
static void BM_AbrirLista(benchmark::State &state)
{
    for (auto _ : state) {
        BancoHistorico leitor;
        leitor.abrirArquivo(g_banco, BancoHistorico::Modo::leitura);
        benchmark::DoNotOptimize(buscar(leitor, {}));
        benchmark::DoNotOptimize(contar(leitor, {}));
    }
}
BENCHMARK(BM_AbrirLista)->Unit(benchmark::kMillisecond);

static void BM_PrimeiraPagina(benchmark::State &state) { rodarFiltro(state, {}); }
BENCHMARK(BM_PrimeiraPagina)->Unit(benchmark::kMillisecond);

static void BM_ContarTudo(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(contar(*g_leitor, {}));
}
BENCHMARK(BM_ContarTudo)->Unit(benchmark::kMillisecond);

// One service order among 100,000: the whole index is looked through.
static void BM_BuscaOrdemUnica(benchmark::State &state) { rodarFiltro(state, comTexto("os-77777")); }
BENCHMARK(BM_BuscaOrdemUnica)->Unit(benchmark::kMillisecond);

static void BM_BuscaSemResultado(benchmark::State &state) { rodarFiltro(state, comTexto("qqqq")); }
BENCHMARK(BM_BuscaSemResultado)->Unit(benchmark::kMillisecond);

// A customer's name without its accent: many matches, the first page fills early.
static void BM_BuscaClienteComum(benchmark::State &state) { rodarFiltro(state, comTexto("sao joao")); }
BENCHMARK(BM_BuscaClienteComum)->Unit(benchmark::kMillisecond);

static void BM_BuscaSerialPeca(benchmark::State &state) { rodarFiltro(state, comTexto("sn012345")); }
BENCHMARK(BM_BuscaSerialPeca)->Unit(benchmark::kMillisecond);

static void BM_BuscaPlaca(benchmark::State &state) { rodarFiltro(state, comTexto("abc-")); }
BENCHMARK(BM_BuscaPlaca)->Unit(benchmark::kMillisecond);

static void BM_ContarBuscaComum(benchmark::State &state)
{
    const FiltroHistorico f = comTexto("sao joao");
    for (auto _ : state)
        benchmark::DoNotOptimize(contar(*g_leitor, f));
}
BENCHMARK(BM_ContarBuscaComum)->Unit(benchmark::kMillisecond);

static void BM_FiltroTeste(benchmark::State &state)
{
    FiltroHistorico f;
    f.testes = {"tituloefic"};
    rodarFiltro(state, f);
}
BENCHMARK(BM_FiltroTeste)->Unit(benchmark::kMillisecond);

static void BM_FiltroConclusao(benchmark::State &state)
{
    FiltroHistorico f;
    f.conclusao = Conclusao::reprovado;
    rodarFiltro(state, f);
}
BENCHMARK(BM_FiltroConclusao)->Unit(benchmark::kMillisecond);

static void BM_FiltroMes(benchmark::State &state)
{
    FiltroHistorico f;
    f.de = inicio().addMonths(14);
    f.ate = inicio().addMonths(15);
    rodarFiltro(state, f);
}
BENCHMARK(BM_FiltroMes)->Unit(benchmark::kMillisecond);

// "How many efficiency tests failed this year?"
static void BM_ContarReprovadosDoAno(benchmark::State &state)
{
    FiltroHistorico f;
    f.testes = {"tituloefic"};
    f.conclusao = Conclusao::reprovado;
    f.de = inicio().addYears(2);
    f.ate = inicio().addYears(3);
    for (auto _ : state)
        benchmark::DoNotOptimize(contar(*g_leitor, f));
}
BENCHMARK(BM_ContarReprovadosDoAno)->Unit(benchmark::kMillisecond);

static void BM_FiltroCombinado(benchmark::State &state)
{
    FiltroHistorico f;
    f.texto = QStringLiteral("transportes");
    f.testes = {"titulobancada", "tituloefic"};
    f.conclusao = Conclusao::reprovado;
    f.de = inicio().addMonths(6);
    f.ate = inicio().addMonths(18);
    rodarFiltro(state, f);
}
BENCHMARK(BM_FiltroCombinado)->Unit(benchmark::kMillisecond);

static void BM_PecaVistaAntes(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(pecaVistaAntes(*g_leitor, QStringLiteral("SN012345")));
}
BENCHMARK(BM_PecaVistaAntes)->Unit(benchmark::kMicrosecond);

static void BM_CsvDeUmMes(benchmark::State &state)
{
    FiltroHistorico f;
    f.de = inicio().addMonths(14);
    f.ate = inicio().addMonths(15);
    f.removidos = Removidos::incluir;
    const QString caminho = g_dir->filePath(QStringLiteral("mes.csv"));
    for (auto _ : state) {
        QString erro;
        exportarCsv(*g_leitor, f, caminho, &erro);
    }
}
BENCHMARK(BM_CsvDeUmMes)->Unit(benchmark::kMillisecond);

// What a save adds to the event thread: the record made from what the report
// prints, and handed to the history's thread. The writes themselves go on
// in that thread meanwhile, as they would.
static void BM_SalvarNoThreadDeEventos(benchmark::State &state)
{
    ConfigHistorico config;
    config.caminhoBanco = g_dir->filePath(QStringLiteral("salvos.db"));
    Historico h(config);
    h.aguardar();
    ConteudoPdf c;
    c.titulo = tr_(QStringLiteral("tituloefic"));
    c.numeroRelatorio = QStringLiteral("4521");
    c.dados.nomeCliente = QStringLiteral("Transportes São João Ltda");
    c.dados.nomeTecnico = QStringLiteral("Inês Peçanha");
    c.dados.ordemServico = QStringLiteral("4521");
    c.dados.partNumber = QStringLiteral("PN-778");
    c.dados.serialNumber = QStringLiteral("SN-99");
    c.tabela << QStringList{tr_("parametros"), tr_("valorlido"), tr_("valoresperado"), tr_("aprovacao")};
    for (int i = 0; i < 12; ++i)
        c.tabela << QStringList{QStringLiteral("Parâmetro %1").arg(i), QStringLiteral("%1 ppm").arg(i * 10),
                                QStringLiteral("0 - 1500"), tr_("aprovado")};
    c.conclusao = tr_(QStringLiteral("aprovado"));
    c.evidencia.fimLeitura = QDateTime::currentDateTime();
    c.evidencia.registro = {QStringLiteral("TelaEficiencia_20260301_140509.csv"), QString(64, QLatin1Char('b')), true};
    c.fotos = {QStringLiteral("/tmp/a.jpg")};
    for (auto _ : state) {
        RegistroHistorico r = historicoRelatorio::montar(c, QStringLiteral("Scania P360"));
        r.arquivoPdf = QStringLiteral("RelatorioOmbrelux_OS4521_01_03_2026_14_05_09.pdf");
        r.sha256Pdf = QString(64, QLatin1Char('a'));
        h.gravar(r);
    }
    // Outside the timed loop: the writes still queued.
    h.aguardar(600000);
}
BENCHMARK(BM_SalvarNoThreadDeEventos)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// For comparison: one record written with its rows and its commit synced to
// disk, which the history's thread does for every save.
static void BM_GravarUmRegistro(benchmark::State &state)
{
    BancoHistorico b;
    b.abrirArquivo(g_dir->filePath(QStringLiteral("um.db")), BancoHistorico::Modo::escrita);
    QRandomGenerator g(7);
    int i = 0;
    for (auto _ : state)
        b.gravar(registro(i++, g));
}
BENCHMARK(BM_GravarUmRegistro)->Iterations(300)->Unit(benchmark::kMillisecond);

// --- The reports list, the real widget ----------------------------------------

namespace {

QWidget *g_tela = nullptr;

// This thread's own CPU time, in seconds.
double cpuDaThread()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The list opened over the window as the top bar opens it; null when it did
// not show.
FormListRelatorios *abrirLista(QObject *dono)
{
    auto *l = new FormListRelatorios(dono);
    l->formListRelatorio(g_tela);
    return l->dialogo() ? l : nullptr;
}

void buscarNaLista(FormListRelatorios *l, const QString &texto)
{
    l->campoBusca()->setText(texto);
    QTest::keyClick(l->campoBusca(), Qt::Key_Return); // at once, not after the typing pause
}

} // namespace

// From the click to the list drawn: the read connection, the count, the
// first page, the widgets and their first paint.
static void BM_ListaAbrir(benchmark::State &state)
{
    for (auto _ : state) {
        QObject dono;
        FormListRelatorios *l = abrirLista(&dono);
        if (!l) {
            state.SkipWithError("a lista não abriu");
            return;
        }
        l->dialogo()->repaint();
        state.PauseTiming();
        // The reading again once the history's thread answers, outside the figure.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListaAbrir)->Unit(benchmark::kMillisecond)->Iterations(20);

// What the list reads again when a report is saved while it is open (and
// once after opening): the count and the rows loaded.
static void BM_ListaReler(benchmark::State &state)
{
    QObject dono;
    FormListRelatorios *l = abrirLista(&dono);
    for (auto _ : state)
        l->modelo()->recarregar();
}
BENCHMARK(BM_ListaReler)->Unit(benchmark::kMillisecond);

// A search typed in the field, from the Return key to its count and first
// page shown. The search runs on the list's own thread: "eventos_ms" is the
// CPU the event thread spent meanwhile (asking, and showing the answer).
static void BM_ListaBuscar(benchmark::State &state, const char *texto)
{
    QObject dono;
    FormListRelatorios *l = abrirLista(&dono);
    const auto esperarResposta = [l](const QString &t) {
        QEventLoop laco;
        QObject::connect(l, &FormListRelatorios::atualizado, &laco, &QEventLoop::quit);
        buscarNaLista(l, t);
        if (l->buscando())
            laco.exec();
    };
    qint64 n = 0;
    double eventos = 0;
    for (auto _ : state) {
        const double antes = cpuDaThread();
        esperarResposta(QString::fromUtf8(texto));
        l->tabela()->viewport()->repaint();
        eventos += cpuDaThread() - antes;
        n = l->modelo()->total();
        state.PauseTiming();
        esperarResposta(QString());
        state.ResumeTiming();
    }
    state.counters["encontrados"] = double(n);
    state.counters["eventos_ms"] = benchmark::Counter(eventos * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_ListaBuscar, serial, "sn012345")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ListaBuscar, placa_com_traco, "abc-12")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ListaBuscar, cliente, "sao joao")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ListaBuscar, nenhum, "qqqq")->Unit(benchmark::kMillisecond)->UseRealTime();

// Scrolling down to the thousandth row: ten pages asked for as the view
// reaches the end of what it has.
static void BM_ListaRolarMil(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QObject dono;
        FormListRelatorios *l = abrirLista(&dono);
        state.ResumeTiming();
        while (l->modelo()->rowCount() < 1000) {
            l->tabela()->scrollToBottom();
            QCoreApplication::processEvents();
        }
        state.PauseTiming();
        delete l;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListaRolarMil)->Unit(benchmark::kMillisecond)->Iterations(10);

// A part's past from its row: its tests with their rows, and the chart.
static void BM_HistoricoPeca(benchmark::State &state)
{
    BancoHistorico leitor;
    leitor.abrirArquivo(g_banco, BancoHistorico::Modo::leitura);
    int n = 0;
    for (auto _ : state) {
        auto *d = new DialogoHistoricoPeca(g_tela, leitor, QStringLiteral("SN012345"), QString());
        n = int(d->testes().size());
        delete d;
    }
    state.counters["testes"] = n;
}
BENCHMARK(BM_HistoricoPeca)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The workstation's folders under a home of the run's own.
    QTemporaryDir dir;
    g_dir = &dir;
    qputenv("HOME", dir.path().toUtf8());
    QApplication app(argc, argv);
    Configuracoes::initializeMainAddr();
    AllTexts::setLanguage(QStringLiteral("ptbr"));
    QDir().mkpath(RelatorioUtils::pastaRelatorios());
    g_banco = historicoRelatorio::caminhoBanco();
    if (qEnvironmentVariableIsSet("OMBRELUX_BENCH_HISTORICO")) {
        const QString guardado = qEnvironmentVariable("OMBRELUX_BENCH_HISTORICO");
        construir(guardado);
        QFile::link(guardado, g_banco);
    } else {
        construir(g_banco);
    }
    BancoHistorico leitor;
    leitor.abrirArquivo(g_banco, BancoHistorico::Modo::leitura);
    g_leitor = &leitor;
    QWidget tela;
    tela.resize(1280, 720);
    tela.show();
    g_tela = &tela;
    // The history's thread opened and looked at the (empty) folder.
    historicoRelatorio::historico()->aguardar(60000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_leitor = nullptr;
    return 0;
}
