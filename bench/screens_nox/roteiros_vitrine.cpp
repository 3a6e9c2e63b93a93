#include "roteiros_vitrine.h"

Roteiro roteiroDe(const QString &nomeTela)
{
    if (nomeTela == QLatin1String("sonda"))
        return roteiroSonda();
    return {};
}
