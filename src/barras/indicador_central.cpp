/*
 * Shows the central history's situation in a label. The constructor subscribes to AvisosCentral's
 * mudou signal, and each change, or a new point size, runs mostrar. mostrar rebuilds the text,
 * tooltip, accessible texts, colour and visibility, and emits its own mudou only when one of them
 * changed.
 */
#include "barras/indicador_central.h"

#include "comum/all_texts.h"

using historico::EstadoCentral;
using historicoRelatorio::AvisosCentral;
using historicoRelatorio::SituacaoCentral;

IndicadorCentral::IndicadorCentral(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("indicadorCentral"));
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    // Apart from the voltage after it; no room taken while hidden.
    setContentsMargins(0, 0, 12, 0);
    connect(&AvisosCentral::instancia(), &AvisosCentral::mudou, this, &IndicadorCentral::mostrar);
    mostrar();
}

IndicadorCentral::Textos IndicadorCentral::textos(const SituacaoCentral &s)
{
    switch (s.estado) {
    case EstadoCentral::sincronizado:
        return {tr_(QStringLiteral("centralsincronizado")), tr_(QStringLiteral("dicacentralsincronizado")),
                QColor::fromRgba(0xFF148245)};
    case EstadoCentral::aguardando:
        // The waiting count fills the placeholder in both the bar text and the tooltip, for
        // example 3 waiting items.
        return {tr_(QStringLiteral("centralaguardando")).arg(s.aguardando),
                tr_(QStringLiteral("dicacentralaguardando")).arg(s.aguardando), QColor::fromRgba(0xFF8A5A00)};
    case EstadoCentral::inacessivel:
        return {tr_(QStringLiteral("centralinacessivel")),
                tr_(QStringLiteral("dicacentralinacessivel")).arg(s.motivo), QColor::fromRgba(0xFF9C2317)};
    case EstadoCentral::desligado:
        break;
    }
    // desligado gives an empty label text, which mostrar turns into a hidden label.
    return {};
}

void IndicadorCentral::definirPontos(int pontos)
{
    // The same size changes nothing, so no restyle and no signal.
    if (pontos == m_pontos)
        return;
    m_pontos = pontos;
    mostrar();
}

void IndicadorCentral::mostrar()
{
    const Textos t = textos(AvisosCentral::instancia().situacao());
    // With 11 points the sheet reads "font-weight: bold; font-size: 11pt; color: #" followed by
    // the colour's six hex digits.
    const QString folha =
        QStringLiteral("font-weight: bold; font-size: %1pt; color: %2;").arg(m_pontos).arg(t.cor.name());
    // When nothing visible would change it returns early, so the bar is not asked to fit its texts
    // again without need.
    if (t.rotulo == text() && folha == styleSheet() && t.dica == toolTip() && isHidden() == t.rotulo.isEmpty())
        return;
    setText(t.rotulo);
    setToolTip(t.dica);
    setAccessibleName(t.rotulo);
    setAccessibleDescription(t.dica);
    setStyleSheet(folha);
    // Shown or hidden in place: nothing else on the screen moves its focus.
    setHidden(t.rotulo.isEmpty());
    emit mudou();
}
