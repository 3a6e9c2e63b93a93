#pragma once
// The master side of a pseudo-terminal in raw mode: the simulated equipment
// reads the workstation's writes from it and writes its answers to it.
#include <QByteArray>
#include <QString>

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    // Opens the master and configures the other end like a serial line in
    // raw mode; false with erro() on failure.
    bool abrir();
    // The path of the other end (/dev/pts/N), which the workstation opens.
    QString caminho() const { return m_caminho; }
    QString erro() const { return m_erro; }

    // Waits up to the time for bytes; returns what arrived (possibly nothing).
    QByteArray ler(int esperaMs);
    // Writes the whole burst in one call, so it reaches the other end together.
    bool escrever(const QByteArray &bytes);

private:
    int m_mestre = -1;
    int m_escravoAberto = -1; // held open so the terminal survives until the workstation opens it
    QString m_caminho;
    QString m_erro;
};
