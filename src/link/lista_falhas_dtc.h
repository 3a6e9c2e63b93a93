#pragma once
// The faults a vehicle diagnostic test found: each trouble code once, in the
// order found, and never more than `maximo` of them. A stream of fault frames
// (a vehicle that keeps answering, or a garbled link) must not grow it, nor
// the time each new fault takes, nor the log, without bound.
#include "link/valor_leitura.h"

#include <QSet>
#include <QString>

class ListaFalhasDtc {
public:
    // A vehicle stores a few dozen trouble codes at most, across all its
    // modules; 256 keeps every real one with room to spare, while the 65,536
    // codes a stream of noise could name would hold megabytes.
    static constexpr qsizetype maximo = 256;

    enum class Resultado { acrescentada, repetida, cheia };

    // Adds the fault ({"DTC", "FMI"}) unless its code is already listed. A
    // repeated code is logged the first time it repeats; a full list is
    // logged once.
    Resultado acrescentar(const QString &dtc, const QString &fmi);
    // Empty again, repeats and a full list to be logged anew.
    void limpar();

    const ListaValores &lista() const { return m_lista; }
    qsizetype tamanho() const { return m_lista.size(); }

private:
    ListaValores m_lista;
    QSet<QString> m_codigos;
    QSet<QString> m_repeticoesLogadas; // a subset of m_codigos
    bool m_cheiaLogada = false;
};
