/*
 * Builds the warning strip as a hidden, word-wrapped label. definir sets its text, shows it only
 * when the text is non-empty, and raises an accessibility alert. definirTamanhoFonte rebuilds the
 * style sheet with the new pixel size.
 */
#include "ui/faixa_aviso.h"

#include <QAccessible>

FaixaAviso::FaixaAviso(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("faixaAviso"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAttribute(Qt::WA_StyledBackground);
    setAccessibleDescription(QStringLiteral("alert"));
    _aplicarEstilo();
    hide();
}

void FaixaAviso::definir(const QString &texto)
{
    // Nothing changes when the text is the same and the strip is already visible exactly when that
    // text is non-empty, so a repeated call raises no second alert.
    if (texto == text() && isVisibleTo(parentWidget()) == !texto.isEmpty())
        return;
    setText(texto);
    setAccessibleName(texto);
    setVisible(!texto.isEmpty());
    if (!texto.isEmpty()) {
        QAccessibleEvent e(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&e);
    }
}

void FaixaAviso::definirTamanhoFonte(int px)
{
    if (px == m_fonte)
        return;
    m_fonte = px;
    _aplicarEstilo();
}

void FaixaAviso::_aplicarEstilo()
{
    // Dark red on pale amber: 9.4:1, and unlike any reading's colour.
    setStyleSheet(QStringLiteral("#faixaAviso { background: #FFF1C2; color: #7A1A12; font-weight: bold;"
                                 " font-size: %1px; padding: 6px 12px; border-bottom: 2px solid #C98A00; }")
                      .arg(m_fonte));
}
