/*
 * Picks the script that drives one test screen by its name: an exact, case-sensitive match on one
 * of seven names returns that screen's Roteiro.
 */
#include "roteiros_vitrine.h"

Roteiro roteiroDe(const QString &nomeTela)
{
    if (nomeTela == QLatin1String("sonda"))
        return roteiroSonda();
    if (nomeTela == QLatin1String("amonia"))
        return roteiroAmonia();
    if (nomeTela == QLatin1String("particulado"))
        return roteiroParticulado();
    if (nomeTela == QLatin1String("eficiencia"))
        return roteiroEficiencia();
    if (nomeTela == QLatin1String("obd"))
        return roteiroObd();
    if (nomeTela == QLatin1String("emitec"))
        return roteiroEmitec();
    if (nomeTela == QLatin1String("jumpy"))
        return roteiroJumpy();
    // Any other name, the empty one included, falls through to a default-constructed Roteiro.
    return {};
}
