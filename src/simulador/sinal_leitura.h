#pragma once
// A descriptor that polls readable exactly while it is marked: how the
// in-process port lets the link sleep until its bytes are due, as a real
// port's descriptor does. A pipe on POSIX systems; elsewhere there is none.
#include <QtGlobal>

class SinalLeitura {
public:
    SinalLeitura();
    ~SinalLeitura();
    SinalLeitura(const SinalLeitura &) = delete;
    SinalLeitura &operator=(const SinalLeitura &) = delete;

    // The descriptor to watch; -1 when the system offers none.
    qintptr descritor() const { return m_leitura; }
    // Readable from now on (true) or no longer (false).
    void marcar(bool pronto);

private:
    int m_leitura = -1;
    int m_escrita = -1;
    bool m_marcado = false;
};
