#include "pseudo_terminal.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::~PseudoTerminal()
{
    if (m_escravoAberto >= 0)
        ::close(m_escravoAberto);
    if (m_mestre >= 0)
        ::close(m_mestre);
}

bool PseudoTerminal::abrir()
{
    m_mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_mestre < 0 || ::grantpt(m_mestre) != 0 || ::unlockpt(m_mestre) != 0) {
        m_erro = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const char *nome = ::ptsname(m_mestre);
    if (!nome) {
        m_erro = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_caminho = QString::fromLocal8Bit(nome);
    // Raw mode on the terminal: no echo, no line editing, no translation of
    // bytes, as on a serial line. Keeping one descriptor on it open also keeps
    // reads on the master from failing while nobody has the port open.
    m_escravoAberto = ::open(nome, O_RDWR | O_NOCTTY);
    if (m_escravoAberto < 0) {
        m_erro = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    termios t{};
    ::tcgetattr(m_escravoAberto, &t);
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, B115200);
    ::cfsetospeed(&t, B115200);
    ::tcsetattr(m_escravoAberto, TCSANOW, &t);
    return true;
}

QByteArray PseudoTerminal::ler(int esperaMs)
{
    pollfd p{m_mestre, POLLIN, 0};
    if (::poll(&p, 1, esperaMs) <= 0 || !(p.revents & POLLIN))
        return {};
    char buf[256];
    const ssize_t n = ::read(m_mestre, buf, sizeof buf);
    return n > 0 ? QByteArray(buf, int(n)) : QByteArray();
}

bool PseudoTerminal::escrever(const QByteArray &bytes)
{
    qsizetype feito = 0;
    while (feito < bytes.size()) {
        const ssize_t n = ::write(m_mestre, bytes.constData() + feito, size_t(bytes.size() - feito));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        feito += n;
    }
    return true;
}
