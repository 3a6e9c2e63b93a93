/*
 * Keeps a chart series to at most maximo values, dropping the oldest first; clearing leaves a
 * single zero.
 */
#include "comum/serie.h"

namespace ombrelux::serie {

void adicionar(QList<double> &s, double valor)
{
    while (s.size() > maximo - 1)
        s.removeFirst();
    s.append(valor);
}

void limpar(QList<double> &s)
{
    s = QList<double>{0.0};
}

} // namespace ombrelux::serie
