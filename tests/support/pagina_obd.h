#pragma once
// The readings map as the OBD decoders leave it: one page of parameters
// under the "obd" key.
#include "link/enums_obd.h"
#include "link/valor_leitura.h"

#include <initializer_list>
#include <utility>

inline MapaValores paginaObd(std::initializer_list<std::pair<OBDType, ValorLeitura>> itens)
{
    MapaValores pagina;
    for (const auto &[k, v] : itens)
        pagina.insert(k, v);
    MapaValores m;
    m.insert(QStringLiteral("obd"), pagina);
    return m;
}
