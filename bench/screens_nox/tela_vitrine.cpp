// Any registered test screen alone in a frameless window at the top-left
// corner of the display, on the simulated equipment, driven to one state:
// for screenshots under Xvfb and for the CPU time of streaming, measured the
// same way for every screen.
//   --tela <name>   the screen, by its registry name (--listar prints them)
//   --estado <s>    "aberta" (opened and streaming, the default) or a state
//                   of the screen's own script (see roteiros_vitrine.h)
//   --cenario <name> --tamanho WxH --lingua <code>
//   --captura <png> takes `import -window root` once the state is reached,
//                   then quits
//   --segundos N    streams for N s once the state is reached and settled,
//                   then prints the process's CPU time over that span and quits
//   --pinturas      with --segundos: also prints the widgets painted in the
//                   span, most pixels first
//   --porta <path>  connects over libserialport to that serial port instead
//                   of the in-process simulated equipment, so the measured
//                   CPU is the screen's and the link's only, as on a workshop
//                   PC (bench/serial_real.sh puts the stand-alone equipment
//                   there; --cenario then selects its scenario)
#include "pinturas_vitrine.h"
#include "roteiros_vitrine.h"
#include "uma_porta.h"

#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "link/ad_serial_com.h"
#include "link/sessao_link.h"
#include "screens_nox/framework/tela_teste_base.h"
#include "shell/telas_registradas.h"
#include "simulador/fabrica_simulador.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <sys/resource.h>

namespace {

double cpuSegundos()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_utime.tv_sec + r.ru_utime.tv_usec / 1e6 + r.ru_stime.tv_sec + r.ru_stime.tv_usec / 1e6;
}

void dizer(const QString &s)
{
    std::fprintf(stderr, "%s\n", qPrintable(s));
    std::fflush(stderr);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions({{"tela", "screen", "nome", "sonda"},
                  {"listar", "list the screens and their states"},
                  {"cenario", "scenario", "nome", "bom"},
                  {"tamanho", "window size", "WxH", "1280x720"},
                  {"estado", "state", "estado", "aberta"},
                  {"captura", "screenshot file", "png"},
                  {"segundos", "stream this long, then print CPU time", "n", "0"},
                  {"pinturas", "with --segundos, print the widgets painted in the span"},
                  {"porta", "serial port to connect to over libserialport", "caminho"},
                  {"lingua", "language", "codigo", "ptbr"}});
    p.process(app);

    if (p.isSet("listar")) {
        for (const QString &nome : nomesTelas()) {
            const bool construida = bool(cartaoPorNome(nome)->fabrica);
            dizer(nome + (construida ? ": aberta " + roteiroDe(nome).estados.join(' ') : ": (not built yet)"));
        }
        return 0;
    }
    const QString nomeTela = p.value("tela");
    const CartaoMenu *cartao = cartaoPorNome(nomeTela);
    if (!cartao) {
        dizer("unknown screen '" + nomeTela + "'; screens: " + nomesTelas().join(", "));
        return 2;
    }
    if (!cartao->fabrica) {
        dizer("screen '" + nomeTela + "' is not built yet");
        return 3;
    }
    const Roteiro roteiro = roteiroDe(nomeTela);
    ContextoVitrine contexto;
    contexto.estado = p.value("estado");
    if (contexto.estado != "aberta" && !roteiro.estados.contains(contexto.estado)) {
        dizer("screen '" + nomeTela + "' has no state '" + contexto.estado + "'; states: aberta "
              + roteiro.estados.join(' '));
        return 2;
    }
    contexto.dizer = dizer;
    contexto.falhar = [&app](int codigo) { app.exit(codigo); };

    Configuracoes::initializeMainAddr();
    AllTexts::setLanguage(p.value("lingua"));
    const QSize tamanho = Configuracoes::tamanhoDeTexto(p.value("tamanho"));
    const QString captura = p.value("captura");
    const int segundos = p.value("segundos").toInt();

    QWidget janela(nullptr, Qt::FramelessWindowHint);
    janela.setGeometry(0, 0, tamanho.width(), tamanho.height());
    auto *layout = new QVBoxLayout(&janela);
    layout->setContentsMargins(0, 0, 0, 0);
    janela.show();

    SessaoLink sessao(p.isSet("porta") ? std::shared_ptr<FabricaPortas>(std::make_shared<UmaPorta>(p.value("porta")))
                                       : criarFabricaComSimulador(p.value("cenario"), nullptr));
    ADSerialCom &link = sessao.link();
    TelaTesteBase *tela = nullptr;
    // The measured span starts once the state is reached and settled, so a
    // script's own steps (a selector, a search) are not counted.
    QElapsedTimer medicao;
    double cpuNaMedicao = 0;
    PinturasVitrine pinturas;
    bool alcancado = false;

    auto relatar = [&] {
        const double cpu = cpuSegundos() - cpuNaMedicao;
        const double parede = medicao.elapsed() / 1000.0;
        dizer(QString("%1: cpu %2 s em %3 s de parede: %4 %")
                  .arg(nomeTela)
                  .arg(cpu, 0, 'f', 2)
                  .arg(parede, 0, 'f', 2)
                  .arg(100.0 * cpu / parede, 0, 'f', 2));
        if (p.isSet("pinturas"))
            for (const QString &linha : pinturas.relatorio(segundos))
                dizer(linha);
        app.quit();
    };
    QTimer passo;
    auto terminar = [&] {
        if (!captura.isEmpty()) {
            QProcess::execute("import", {"-window", "root", captura});
            dizer("captura: " + captura);
        }
        if (segundos <= 0) {
            QTimer::singleShot(0, &app, &QApplication::quit);
            return;
        }
        // The script's 100 ms step is done: only the screen and the link run
        // in the measured span.
        passo.stop();
        cpuNaMedicao = cpuSegundos();
        medicao.start();
        if (p.isSet("pinturas"))
            pinturas.iniciar();
        QTimer::singleShot(segundos * 1000, &app, relatar);
    };
    auto chegou = [&] {
        if (alcancado)
            return;
        alcancado = true;
        // Let the last transition and progress animation settle first.
        QTimer::singleShot(1200, &app, terminar);
    };

    passo.setInterval(100);
    QObject::connect(&passo, &QTimer::timeout, [&] {
        if (!tela)
            return;
        if (alcancado)
            return;
        if (contexto.estado == "aberta") {
            if (contexto.desdeAbertura.elapsed() > 1500)
                chegou();
            return;
        }
        if ((roteiro.passo && roteiro.passo(tela, contexto)) || contexto.alcancado)
            chegou();
    });

    sessao.definirCallbacksMenu({}, [&](bool conectado) {
        if (!conectado || tela)
            return;
        // As on the menu: reception runs, the user opens the test a moment later.
        link.periodicTimerEvent();
        QTimer::singleShot(1200, &app, [&] {
            tela = cartao->fabrica(sessao);
            layout->addWidget(tela);
            contexto.desdeAbertura.start();
            passo.start();
        });
    });
    link.searchEquip();
    return app.exec();
}
