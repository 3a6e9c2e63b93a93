#pragma once
#include <QList>

namespace ombrelux::serie {

// A chart series holds at most this many values, newest last.
constexpr int maximo = 101;

// Before appending, while more than 100 values are held the oldest is dropped.
void adicionar(QList<double> &serie, double valor);

// A cleared series holds the single value 0.0.
void limpar(QList<double> &serie);

} // namespace ombrelux::serie
