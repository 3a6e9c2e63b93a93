/*
 * Wraps a non-blocking, close-on-exec pipe whose read end is the watched descriptor. marcar writes
 * one byte to make it readable and reads that byte back to clear it, tracking the state so the
 * pipe holds at most one byte.
 */
#include "simulador/sinal_leitura.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

SinalLeitura::SinalLeitura()
{
#ifdef Q_OS_UNIX
    int fds[2];
    // If the pipe cannot be created, both ends stay -1 and marcar does nothing.
    if (::pipe(fds) != 0)
        return;
    for (int fd : fds) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    m_leitura = fds[0];
    m_escrita = fds[1];
#endif
}

SinalLeitura::~SinalLeitura()
{
#ifdef Q_OS_UNIX
    if (m_leitura >= 0)
        ::close(m_leitura);
    if (m_escrita >= 0)
        ::close(m_escrita);
#endif
}

void SinalLeitura::marcar(bool pronto)
{
#ifdef Q_OS_UNIX
    if (m_leitura < 0 || pronto == m_marcado)
        return;
    // One byte in the pipe while marked, none otherwise.
    char b = 1;
    const ssize_t n = pronto ? ::write(m_escrita, &b, 1) : ::read(m_leitura, &b, 1);
    // The state changes only when the byte actually moved, so a failed write or read is tried
    // again on the next call.
    if (n == 1)
        m_marcado = pronto;
#else
    Q_UNUSED(pronto);
#endif
}
