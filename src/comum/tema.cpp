/*
 * Holds the build flavour in a static optional that may be set once and read afterwards, gives its
 * text form, and hands out the theme colours, each computed on its first call and kept.
 */
#include "comum/tema.h"

#include <stdexcept>

std::optional<tipoApk> FlavorConfig::s_flavor;

QString textoDe(tipoApk t)
{
    switch (t) {
    case tipoApk::producao: return QStringLiteral("tipoApk.producao");
    case tipoApk::demonstracao: return QStringLiteral("tipoApk.demonstracao");
    }
    return {};
}

void FlavorConfig::definir(tipoApk f)
{
    // A second definir throws rather than overwrite, so the flavour read later stays the one fixed
    // at start-up; only reiniciarParaTestes clears it for another.
    if (s_flavor)
        throw std::logic_error("LateInitializationError: Field 'flavor' has already been initialized.");
    s_flavor = f;
}

tipoApk FlavorConfig::flavor()
{
    // Reading before definir throws, so no code runs on a default flavour.
    if (!s_flavor)
        throw std::logic_error("LateInitializationError: Field 'flavor' has not been initialized.");
    return *s_flavor;
}

bool FlavorConfig::definido() { return s_flavor.has_value(); }
void FlavorConfig::reiniciarParaTestes() { s_flavor.reset(); }

namespace {
quint32 corDoFlavor(bool subtom)
{
    // Only the production flavour exists in this build; others share its colours.
    return subtom ? cores::corgeralsubtom : cores::corgeral;
}
} // namespace

quint32 globlalParametros::corGeral()
{
    static const quint32 c = corDoFlavor(false);
    return c;
}

quint32 globlalParametros::corGeralsubtom()
{
    static const quint32 c = corDoFlavor(true);
    return c;
}
