/*
 * Reads a password without echoing it. On Windows it reads the console key by key through _getwch.
 * Elsewhere it reads /dev/tty with echo switched off and restored afterwards. It gives nothing
 * when there is no terminal or the input is abandoned.
 */
#include "senha_terminal.h"

#include <cstdio>
#include <string>

#ifdef Q_OS_WIN
#include <conio.h>
#include <cwchar>
#include <iostream>
#else
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#endif

std::optional<QString> pedirSenhaTerminal(const QString &pergunta)
{
#ifdef Q_OS_WIN
    std::cerr << pergunta.toStdString() << std::flush;
    std::string senha;
    for (int c = _getwch(); c != '\r' && c != '\n'; c = _getwch()) {
        // Ctrl+C, Ctrl+Z or end of input abandon the prompt instead of returning a partial
        // password.
        if (c == 3 || c == 26 || c == WEOF)
            return std::nullopt;
        if (c == '\b') {
            if (!senha.empty())
                senha.pop_back();
            continue;
        }
        senha += QString(QChar(c)).toStdString();
    }
    std::cerr << '\n';
    return QString::fromStdString(senha);
#else
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0)
        return std::nullopt;
    termios antes{};
    if (tcgetattr(tty, &antes) != 0) {
        ::close(tty);
        return std::nullopt;
    }
    termios sem = antes;
    // Echo is off but ECHONL stays on, so the Enter key still moves the terminal to a new line.
    sem.c_lflag &= ~tcflag_t(ECHO);
    sem.c_lflag |= ECHONL;
    const QByteArray texto = pergunta.toUtf8();
    if (::write(tty, texto.constData(), size_t(texto.size())) < 0 || tcsetattr(tty, TCSAFLUSH, &sem) != 0) {
        ::close(tty);
        return std::nullopt;
    }
    std::string senha;
    char c = 0;
    bool lida = false;
    while (::read(tty, &c, 1) == 1) {
        if (c == '\n' || c == '\r') {
            lida = true;
            break;
        }
        senha += c;
    }
    // Restored before closing on every path after the change, including when reading stopped
    // without a line end.
    tcsetattr(tty, TCSAFLUSH, &antes);
    ::close(tty);
    // Input that ends before a line end gives nothing, never the characters read so far.
    if (!lida)
        return std::nullopt;
    return QString::fromUtf8(senha.data(), qsizetype(senha.size()));
#endif
}
