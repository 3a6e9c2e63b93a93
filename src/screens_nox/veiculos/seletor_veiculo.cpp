/*
 * Two chooser dialogs share the base's walk over the vehicle tree. They differ in the tree they
 * load and in what escolher hands to the callback. Each mostrar builds the dialog, lays it over
 * its context when one is given, captures the background, shows it and returns at once. Every
 * answer copies the callback to a local first and calls it only when encerrar returns true.
 */
#include "screens_nox/veiculos/seletor_veiculo.h"

#include "comum/all_texts.h"
#include "screens_nox/veiculos/arvore_veiculos.h"

namespace {
// Both choosers speak the current language; in Portuguese the catalogue's
// words are the ones the enumeration's chooser always showed.
SeletorDialogBase::Textos textosSeletor()
{
    return {tr_(QStringLiteral("selecioneumacategoria")), tr_(QStringLiteral("pesquisar")),
            tr_(QStringLiteral("voltar")), tr_(QStringLiteral("fechar"))};
}
} // namespace

// ---- the vehicle as an enumeration ----

SeletorDialogEnum::SeletorDialogEnum(QWidget *contexto, Concluido concluido)
    : SeletorDialogBase(contexto, arvoreVeiculosEnum(), textosSeletor(), true),
      m_concluido(std::move(concluido))
{
}

SeletorDialogEnum *SeletorDialogEnum::mostrar(QWidget *contexto, Concluido concluido)
{
    auto *d = new SeletorDialogEnum(contexto, std::move(concluido));
    if (contexto)
        d->cobrirArea(contexto);
    d->capturarFundo();
    d->show();
    return d;
}

void SeletorDialogEnum::escolher(const QStringList &rotulos)
{
    const ItemSeletor *item = itemPorCaminho(arvore(), rotulos);
    // A path that is not found, or that ends on a node without a value (a category, or a make with
    // variants), returns without closing the dialog.
    if (!item || !item->valor)
        return;
    const auto v = enumPorIndice<VeiculoEnum>(*item->valor);
    // An index that maps to no VeiculoEnum is ignored in the same way.
    if (!v)
        return;
    const Concluido c = m_concluido;
    if (encerrar() && c)
        c(*v);
}

void SeletorDialogEnum::semEscolha()
{
    const Concluido c = m_concluido;
    if (encerrar() && c)
        c(std::nullopt);
}

// ---- the vehicle as the chosen path ----

SeletorDialog::SeletorDialog(QWidget *contexto, Concluido concluido)
    : SeletorDialogBase(contexto, arvoreVeiculosTexto(), textosSeletor(), false),
      m_concluido(std::move(concluido))
{
}

SeletorDialog *SeletorDialog::mostrar(QWidget *contexto, Concluido concluido)
{
    auto *d = new SeletorDialog(contexto, std::move(concluido));
    if (contexto)
        d->cobrirArea(contexto);
    d->capturarFundo();
    d->show();
    return d;
}

void SeletorDialog::escolher(const QStringList &rotulos)
{
    QStringList r = rotulos;
    // Only a leading category label is dropped, compared in the current language. Example:
    // ["Pesado", "Volvo E5", "FH"] gives "Volvo E5 - FH", and an empty path gives an empty string.
    if (!r.isEmpty() && (r.first() == tr_(QStringLiteral("leve")) || r.first() == tr_(QStringLiteral("pesado"))))
        r.removeFirst();
    const Concluido c = m_concluido;
    if (encerrar() && c)
        c(r.join(QStringLiteral(" - ")));
}

void SeletorDialog::semEscolha()
{
    // No choice reaches the callback as nullopt, again only when encerrar returns true.
    const Concluido c = m_concluido;
    if (encerrar() && c)
        c(std::nullopt);
}
