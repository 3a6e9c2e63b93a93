#pragma once
// Readings as compact JSON for scripts: integers as integers, reals as the
// decimal text of a double (always with a point), enumeration values as
// "Type.value", maps as objects and lists as arrays, keys in insertion order.
#include "link/valor_leitura.h"

#include <QString>

namespace jsonLeituras {
QString valor(const ValorLeitura &v);
QString mapa(const MapaValores &m);
QString texto(const QString &t); // a JSON string literal
} // namespace jsonLeituras
