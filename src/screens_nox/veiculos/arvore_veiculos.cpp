/*
 * Builds the vehicle tree for both choosers from one literal layout: a light and a heavy category,
 * each listing makes, some of them with variants below. The two trees differ only in whether
 * leaves carry the vehicle's index, and in how "Iveco Leve" appears.
 */
#include "screens_nox/veiculos/arvore_veiculos.h"

#include "comum/all_texts.h"
#include "link/veiculos.h"

namespace {
ItemSeletor folha(const char *rotulo, std::optional<VeiculoEnum> v)
{
    // A leaf has no children. Its value is set only when a vehicle is given, and then it is the
    // enum's integer.
    ItemSeletor i{QString::fromUtf8(rotulo), {}, std::nullopt};
    if (v)
        i.valor = int(*v);
    return i;
}

ItemSeletor no(const char *rotulo, QList<ItemSeletor> filhos)
{
    // An inner node never carries a value, so choosing it cannot produce a vehicle.
    return ItemSeletor{QString::fromUtf8(rotulo), std::move(filhos), std::nullopt};
}

// One shape for both trees: `comValor` puts the vehicle on each leaf, and the
// text tree lists "Iveco Leve" itself as the choice.
ArvoreSeletor arvoreVeiculos(const QString &leve, const QString &pesado, bool comValor)
{
    // Without comValor every leaf is built with no value, so the text tree's answer is the chosen
    // labels alone.
    auto f = [comValor](const char *r, VeiculoEnum v) {
        return folha(r, comValor ? std::optional<VeiculoEnum>(v) : std::nullopt);
    };
    using V = VeiculoEnum;
    // In the enumeration tree "Iveco Leve" opens to its single Daily leaf. In the text tree it is
    // itself a value-less leaf, so it can be chosen directly.
    const ItemSeletor ivecoLeve = comValor ? no("Iveco Leve", {f("Daily", V::ivecoDaily)}) : folha("Iveco Leve", {});
    ItemSeletor categoriaLeve{leve,
                              {f("Mercedes Sprinter", V::mercedesSprinter), ivecoLeve, f("Jeep", V::jeep),
                               f("Renault", V::renault), f("Fiat", V::fiat), f("Fiat - Scudo", V::fiatScudo)},
                              std::nullopt};
    ItemSeletor categoriaPesado{
        pesado,
        {f("Volkswagen E5", V::vwE5),
         no("Volkswagen E6", {f("Constellation", V::vwE6Constellation), f("Delivery CUMMINS", V::vwE6Cummins),
                              f("Delivery EXPRESS", V::vwE6Express)}),
         f("Iveco E5", V::ivecoE5), f("Iveco E6", V::ivecoE6),
         no("Mercedes E5", {f("Fase 1", V::mercedesE5Fase1), f("Fase 2", V::mercedesE5Fase2)}),
         f("Mercedes E6", V::mercedesE6),
         no("Volvo E5", {f("Classico", V::volvoE5Classico), f("VM", V::volvoE5VM), f("FH", V::volvoE5FH)}),
         f("Volvo E6", V::volvoE6), no("Scania E5", {f("PGR", V::scaniaE5PGR), f("S", V::scaniaE5S)}),
         f("Scania E6", V::scaniaE6),
         no("MAN", {f("MAN E5", V::manE5), f("Constellation E6", V::constellationE6), f("Meteor", V::meteor),
                    f("Meteor E5", V::meteorE5)}),
         f("FORD", V::ford), f("DAF E5", V::dafE5), f("DAF E6", V::dafE6), f("Agralle", V::agralle)},
        std::nullopt};
    // The light category comes first and the heavy one second, each under its translated name.
    return {categoriaLeve, categoriaPesado};
}
} // namespace

ArvoreSeletor arvoreVeiculosEnum()
{
    // The leaves carry the answer, so the category names are free to follow
    // the language ("Leve"/"Pesado" in Portuguese).
    return arvoreVeiculos(tr_(QStringLiteral("leve")), tr_(QStringLiteral("pesado")), true);
}

// Uses the same translated category names as arvoreVeiculosEnum. SeletorDialog::escolher compares
// against those names when it strips the category.
ArvoreSeletor arvoreVeiculosTexto()
{
    return arvoreVeiculos(tr_(QStringLiteral("leve")), tr_(QStringLiteral("pesado")), false);
}
