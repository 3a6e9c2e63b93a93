/*
 * Keeps the ordered fault list together with a set of its codes, so each duplicate check is a
 * single set lookup. acrescentar checks for a repeat before checking for room, so a repeated code
 * reports repetida even when the list is full. limpar resets all four members, so both kinds of
 * log message can appear again.
 */
#include "link/lista_falhas_dtc.h"

#include "comum/log.h"

ListaFalhasDtc::Resultado ListaFalhasDtc::acrescentar(const QString &dtc, const QString &fmi)
{
    if (m_codigos.contains(dtc)) {
        if (!m_repeticoesLogadas.contains(dtc)) {
            m_repeticoesLogadas.insert(dtc);
            ombrelux::logar(QStringLiteral("Falha DTC já existe, não adicionando."));
        }
        return Resultado::repetida;
    }
    // The 257th new code is refused with cheia, and only the first refusal is logged.
    if (m_lista.size() >= maximo) {
        if (!m_cheiaLogada) {
            m_cheiaLogada = true;
            ombrelux::logar(QStringLiteral("Lista de falhas DTC cheia (%1 falhas), descartando as novas.").arg(maximo));
        }
        return Resultado::cheia;
    }
    MapaValores falha;
    falha.insert(QStringLiteral("DTC"), dtc);
    falha.insert(QStringLiteral("FMI"), fmi);
    m_lista.append(std::move(falha));
    m_codigos.insert(dtc);
    return Resultado::acrescentada;
}

void ListaFalhasDtc::limpar()
{
    m_lista.clear();
    m_codigos.clear();
    m_repeticoesLogadas.clear();
    m_cheiaLogada = false;
}
