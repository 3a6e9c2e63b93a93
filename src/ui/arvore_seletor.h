#pragma once
// A category tree a chooser walks, and the search over a whole tree. Plain
// data: the dialog only shows it.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ItemSeletor {
    QString rotulo;
    QList<ItemSeletor> filhos;  // not empty: a node the user enters
    std::optional<int> valor;   // a leaf's value, when the tree's leaves carry one
    bool ehNo() const { return !filhos.isEmpty(); }
};
using ArvoreSeletor = QList<ItemSeletor>;

struct ResultadoBusca {
    QString titulo;      // the labels from the root joined with " - "
    QStringList rotulos; // the labels from the root, the category included
};

// Every leaf whose joined path contains `texto` (any case), in the tree's
// order, wherever the user stands in the tree. The category label counts, so
// a category's name lists every leaf under it. With `soFolhasComValor` a leaf without
// a value is not a choice and is skipped.
QList<ResultadoBusca> buscarEmTodasCategorias(const ArvoreSeletor &arvore, const QString &texto,
                                              bool soFolhasComValor = false);

// The entries of the node reached by following `caminho` from the root; null
// when the path does not lead to a node.
const ArvoreSeletor *noPorCaminho(const ArvoreSeletor &arvore, const QStringList &caminho);
// The entry `caminho` leads to (node or leaf); null when there is none.
const ItemSeletor *itemPorCaminho(const ArvoreSeletor &arvore, const QStringList &caminho);
