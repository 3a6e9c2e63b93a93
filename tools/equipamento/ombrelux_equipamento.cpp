// The simulated equipment as a program of its own: it opens a pseudo-terminal,
// prints the path of its other end on the first line of standard output, and
// plays the equipment there until it is stopped (SIGINT or SIGTERM).
//
//   ombrelux-equipamento [--cenario NAME]
#include "pseudo_terminal.h"
#include "simulador/cenario_equipamento.h"
#include "simulador/equipamento_simulado.h"
#include "simulador/fabrica_simulador.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t parar = 0;

void aoSinal(int)
{
    parar = 1;
}

int uso(const char *programa)
{
    std::fprintf(stderr, "uso: %s [--cenario NOME]\ncenários: %s\n", programa,
                 qPrintable(nomesCenariosSimulador().join(QStringLiteral(", "))));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QString nome = cenarioPadraoSimulador();
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--cenario") && i + 1 < argc)
            nome = QString::fromLocal8Bit(argv[++i]);
        else if (arg.startsWith(QLatin1String("--cenario=")))
            nome = arg.mid(int(sizeof("--cenario=")) - 1);
        else
            return uso(argv[0]);
    }
    const QString erroCenario = validarCenarioSimulador(nome);
    if (!erroCenario.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(erroCenario));
        return 2;
    }

    PseudoTerminal terminal;
    if (!terminal.abrir()) {
        std::fprintf(stderr, "Erro ao abrir o pseudo-terminal: %s\n", qPrintable(terminal.erro()));
        return 1;
    }
    std::signal(SIGINT, aoSinal);
    std::signal(SIGTERM, aoSinal);
    std::signal(SIGPIPE, SIG_IGN);

    std::printf("%s\n", qPrintable(terminal.caminho()));
    std::fflush(stdout);
    std::fprintf(stderr, "equipamento simulado, cenário \"%s\", em %s\n", qPrintable(nome),
                 qPrintable(terminal.caminho()));

    EquipamentoSimulado equipamento(*cenarioPorNome(nome));
    QElapsedTimer relogio;
    relogio.start();
    while (!parar) {
        // Sleep until the next message is due, but look at the line often
        // enough that a probe is answered well inside its read window.
        const qint64 proximo = equipamento.proximoEventoMs();
        const int espera = proximo < 0 ? 10 : int(std::clamp<qint64>(proximo - relogio.elapsed(), 0, 10));
        const QByteArray recebido = terminal.ler(espera);
        if (!recebido.isEmpty())
            equipamento.receber(recebido, relogio.elapsed());
        for (const QByteArray &rajada : equipamento.rajadas(relogio.elapsed()))
            terminal.escrever(rajada);
    }
    return 0;
}
