// A bare Qt Widgets window of a given size: the floor the workstation's
// resident memory and its idle CPU are compared with. Shown until killed, or,
// with --cpu N, it measures its own CPU time (user + system) over N seconds
// of wall time, 2 s after showing (as menu_repouso measures the menu), prints
// it to standard error and ends. --despertar MS wakes it every MS ms to do
// nothing: the floor of a program that must handle, say, the equipment's
// status once a second.
//
//   janela_vazia [LxA] [--cpu N] [--despertar MS]
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <sys/resource.h>

namespace {
double cpuAgora()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_utime.tv_sec + r.ru_utime.tv_usec / 1e6 + r.ru_stime.tv_sec + r.ru_stime.tv_usec / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QSize tamanho(800, 600);
    int segundosCpu = 0;
    int despertarMs = 0;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--cpu") && i + 1 < args.size()) {
            segundosCpu = args[++i].toInt();
            continue;
        }
        if (args[i] == QLatin1String("--despertar") && i + 1 < args.size()) {
            despertarMs = args[++i].toInt();
            continue;
        }
        const QStringList lxa = args[i].split(QLatin1Char('x'));
        if (lxa.size() == 2)
            tamanho = QSize(lxa[0].toInt(), lxa[1].toInt());
    }
    QWidget janela;
    janela.setWindowTitle(QStringLiteral("janela_vazia"));
    janela.setFixedSize(tamanho);
    janela.show();
    QTimer despertador;
    if (despertarMs > 0)
        despertador.start(despertarMs);

    QElapsedTimer parede;
    double cpuInicio = 0;
    if (segundosCpu > 0) {
        QTimer::singleShot(2000, &app, [&] {
            cpuInicio = cpuAgora();
            parede.start();
            QTimer::singleShot(segundosCpu * 1000, &app, [&] {
                const double cpu = cpuAgora() - cpuInicio;
                const double s = parede.elapsed() / 1000.0;
                std::fprintf(stderr, "cpu %.3f s em %.2f s de parede: %.3f %%\n", cpu, s, 100.0 * cpu / s);
                QCoreApplication::exit(0);
            });
        });
    }
    return app.exec();
}
