// The workstation's window and main menu at rest, connected to the simulated
// equipment: presses the menu's connect button, waits until connected, lets
// the window settle, then measures the process's CPU time (user + system)
// over N seconds of wall time and prints both and their ratio.
//
//   menu_repouso [segundos] [--cenario NOME] [--tamanho WxH] [--eventos] [--desconectado]
//                [--porta CAMINHO] [--leitura-periodica]
//
// --desconectado leaves the connect button alone: the menu at rest without
// the link's reading, to tell the menu's share from the link's.
// --eventos also counts, over the measured span, the timer, paint and
// socket-notifier events by receiver class (to see what still wakes the
// process at rest).
// --porta connects over libserialport to that serial port instead of the
// in-process simulated equipment (bench/serial_real.sh puts the stand-alone
// equipment there). --leitura-periodica makes the link look at the port every
// 50 ms as it used to, instead of sleeping until bytes come.
// The two version checks are network requests made once; they stay off so
// the figure is the menu's own. Diagnostic lines go to standard output (send
// them to /dev/null); the figures go to standard error.
#include "uma_porta.h"

#include "barras/verificacao_versao.h"
#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "link/ad_serial_com.h"
#include "shell/janela_principal.h"
#include "shell/tela_menu_principal.h"
#include "simulador/fabrica_simulador.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QMap>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

struct Cpu {
    double usuario = 0;
    double sistema = 0;
    double total() const { return usuario + sistema; }
};

Cpu cpuAgora()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return {r.ru_utime.tv_sec + r.ru_utime.tv_usec / 1e6, r.ru_stime.tv_sec + r.ru_stime.tv_usec / 1e6};
}

void dizer(const QString &s)
{
    std::fprintf(stderr, "%s\n", qPrintable(s));
    std::fflush(stderr);
}

// Counts timer and paint events by the receiver's class while switched on.
class ContadorEventos : public QObject {
public:
    bool ligado = false;
    QMap<QString, int> timers;
    QMap<QString, int> pinturas;
    QMap<QString, int> notificadores;

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (ligado) {
            if (e->type() == QEvent::Timer)
                ++timers[nome(o)];
            else if (e->type() == QEvent::Paint)
                ++pinturas[nome(o)];
            else if (e->type() == QEvent::SockAct)
                ++notificadores[nome(o)];
        }
        return false;
    }
    static void imprimir(const QString &titulo, const QMap<QString, int> &m, double segundos)
    {
        QList<QPair<int, QString>> ordem;
        for (auto it = m.begin(); it != m.end(); ++it)
            ordem.append({it.value(), it.key()});
        std::sort(ordem.begin(), ordem.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        dizer(titulo);
        for (const auto &[n, quem] : ordem)
            dizer(QStringLiteral("  %1/s  %2").arg(n / segundos, 7, 'f', 2).arg(quem));
    }

private:
    static QString nome(QObject *o)
    {
        QString n = QString::fromLatin1(o->metaObject()->className());
        if (!o->objectName().isEmpty())
            n += QLatin1Char(' ') + o->objectName();
        return n;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); // the workstation's style
    QCommandLineParser p;
    p.addPositionalArgument(QStringLiteral("segundos"), QStringLiteral("span measured (default 60)"));
    p.addOptions({{"cenario", "simulated equipment scenario", "nome", "bom"},
                  {"tamanho", "window size", "WxH", "1280x720"},
                  {"eventos", "count timer and paint events by receiver class"},
                  {"desconectado", "measure without connecting"},
                  {"porta", "serial port to connect to over libserialport", "caminho"},
                  {"leitura-periodica", "the link looks at the port every 50 ms"}});
    p.process(app);
    const int segundos = p.positionalArguments().value(0, QStringLiteral("60")).toInt();

    Configuracoes::initializeMainAddr();
    Configuracoes::loadData();
    AllTexts::setLanguage(Configuracoes::getLingua());
    Telamenuprincipal::verificarVersaoAoAbrir = false;
    VerificacaoVersao::versaoEquipVerificada = true;

    JanelaPrincipal janela;
    janela.setFixedSize(Configuracoes::tamanhoDeTexto(p.value("tamanho")));
    janela.show();
    janela.activateWindow();
    auto *menu = new Telamenuprincipal(p.isSet("porta")
                                           ? std::shared_ptr<FabricaPortas>(std::make_shared<UmaPorta>(p.value("porta")))
                                           : criarFabricaComSimulador(p.value("cenario"), nullptr));
    janela.definirTelaBase(menu);
    if (p.isSet("leitura-periodica"))
        menu->link().definirModoLeitura(ADSerialCom::ModoLeitura::naoBloqueante);

    ContadorEventos contador;
    if (p.isSet("eventos"))
        app.installEventFilter(&contador);

    QElapsedTimer parede;
    Cpu cpuInicio;
    bool medindo = false;
    auto terminar = [&] {
        const Cpu fim = cpuAgora();
        const double cpu = fim.total() - cpuInicio.total();
        const double s = parede.elapsed() / 1000.0;
        contador.ligado = false;
        dizer(QStringLiteral("conectado: %1, leitura %2")
                  .arg(menu->link().isConected() ? "sim" : "nao",
                       menu->link().lendoAoChegar() ? "ao chegar" : "periodica"));
        dizer(QStringLiteral("cpu %1 s (usuario %2 s, sistema %3 s) em %4 s de parede: %5 %")
                  .arg(cpu, 0, 'f', 3)
                  .arg(fim.usuario - cpuInicio.usuario, 0, 'f', 3)
                  .arg(fim.sistema - cpuInicio.sistema, 0, 'f', 3)
                  .arg(s, 0, 'f', 2)
                  .arg(100.0 * cpu / s, 0, 'f', 3));
        if (p.isSet("eventos")) {
            ContadorEventos::imprimir(QStringLiteral("timer events:"), contador.timers, s);
            ContadorEventos::imprimir(QStringLiteral("paint events:"), contador.pinturas, s);
            ContadorEventos::imprimir(QStringLiteral("socket notifier events:"), contador.notificadores, s);
        }
        // exit, not quit: quit closes the windows first, and the menu answers that
        // with its confirmation.
        QCoreApplication::exit(0);
    };
    // Two seconds for the status and the first equipment messages to settle,
    // then the measured span.
    auto medir = [&] {
        QTimer::singleShot(2000, &app, [&] {
            cpuInicio = cpuAgora();
            parede.start();
            contador.ligado = true;
            QTimer::singleShot(segundos * 1000, &app, terminar);
        });
    };
    auto observador = menu->link().observarEstado([&] {
        if (medindo || !menu->link().isConected())
            return;
        medindo = true;
        dizer(QStringLiteral("conectado em %1").arg(menu->link().nomePorta()));
        medir();
    });
    if (p.isSet("desconectado"))
        medir();
    else // the user presses "conectar" once the menu has shown
        QTimer::singleShot(500, menu, [menu] { menu->botaoConectar()->click(); });
    return app.exec();
}
