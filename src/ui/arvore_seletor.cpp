/*
 * Searches a category tree depth-first and resolves label paths to entries. The search shares one
 * stack of labels: each entry's label is pushed before the entry is looked at and popped after it,
 * so at a leaf the stack holds that leaf's full path from the root.
 */
#include "ui/arvore_seletor.h"

namespace {
void buscar(const ArvoreSeletor &nivel, QStringList &rotulos, const QString &procurado, bool soComValor,
            QList<ResultadoBusca> &resultados)
{
    for (const ItemSeletor &item : nivel) {
        rotulos.append(item.rotulo);
        if (item.ehNo()) {
            buscar(item.filhos, rotulos, procurado, soComValor, resultados);
        } else if (!soComValor || item.valor) {
            // For a leaf "NH3" under "Gases" the title is "Gases - NH3", so searching "gas" finds
            // the leaf through its category.
            const QString titulo = rotulos.join(QStringLiteral(" - "));
            if (titulo.toLower().contains(procurado))
                resultados.append({titulo, rotulos});
        }
        // Popping after both branches keeps the stack balanced for the next sibling.
        rotulos.removeLast();
    }
}
} // namespace

QList<ResultadoBusca> buscarEmTodasCategorias(const ArvoreSeletor &arvore, const QString &texto, bool soFolhasComValor)
{
    QList<ResultadoBusca> resultados;
    QStringList rotulos;
    // The text is lowered once here and each title is lowered in the search, which makes the match
    // ignore case.
    buscar(arvore, rotulos, texto.toLower(), soFolhasComValor, resultados);
    return resultados;
}

const ItemSeletor *itemPorCaminho(const ArvoreSeletor &arvore, const QStringList &caminho)
{
    const ArvoreSeletor *nivel = &arvore;
    const ItemSeletor *achado = nullptr;
    for (const QString &rotulo : caminho) {
        if (!nivel)
            return nullptr;
        achado = nullptr;
        // When two entries share a label, the first one wins.
        for (const ItemSeletor &item : *nivel)
            if (item.rotulo == rotulo) {
                achado = &item;
                break;
            }
        if (!achado)
            return nullptr;
        // A leaf has no level below it, so a path that goes on past a leaf returns null at its
        // next label.
        nivel = achado->ehNo() ? &achado->filhos : nullptr;
    }
    return achado;
}

const ArvoreSeletor *noPorCaminho(const ArvoreSeletor &arvore, const QStringList &caminho)
{
    if (caminho.isEmpty())
        return &arvore;
    const ItemSeletor *item = itemPorCaminho(arvore, caminho);
    return item && item->ehNo() ? &item->filhos : nullptr;
}
