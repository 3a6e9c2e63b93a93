// SIGTERM and SIGHUP through a socket pair: the handler only writes the
// signal's number (async-signal-safe), and a socket notifier hands it to the
// event thread, where anything may run.
#include "plataforma/plataforma.h"

#ifndef Q_OS_WIN
#include "comum/log.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plataforma {

namespace {
int s_par[2] = {-1, -1}; // [0] written by the handler, [1] read on the event thread

void aoSinal(int sinal)
{
    const int errnoAntes = errno;
    const char n = char(sinal);
    // Non-blocking: a full buffer only drops a repeated request.
    [[maybe_unused]] const ssize_t escrito = ::write(s_par[0], &n, 1);
    errno = errnoAntes;
}

QString nomeSinal(int sinal)
{
    switch (sinal) {
    case SIGTERM: return QStringLiteral("SIGTERM");
    case SIGHUP: return QStringLiteral("SIGHUP");
    default: return QString::number(sinal);
    }
}
} // namespace

void aoEncerramentoPeloSistema(std::function<void()> acao)
{
    if (s_par[0] >= 0 || !QCoreApplication::instance())
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_par) != 0) {
        ombrelux::logar(QStringLiteral("sinais de encerramento sem tratamento: socketpair falhou"));
        s_par[0] = s_par[1] = -1;
        return;
    }
    for (int fd : s_par)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    auto *notificador = new QSocketNotifier(s_par[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notificador, &QSocketNotifier::activated, notificador, [acao = std::move(acao)] {
        char sinais[16];
        const ssize_t lidos = ::read(s_par[1], sinais, sizeof sinais);
        for (ssize_t i = 0; i < lidos; ++i)
            ombrelux::logar(QStringLiteral("encerramento pedido pelo sistema: ") + nomeSinal(sinais[i]));
        if (lidos > 0)
            acao();
    });
    struct sigaction sa {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sinal : {SIGTERM, SIGHUP})
        ::sigaction(sinal, &sa, nullptr);
}

} // namespace plataforma
#endif
