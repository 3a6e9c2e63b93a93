/*
 * A checkable button that paints its own track, knob and label, and sizes itself to fit the
 * 40-pixel track, a gap and its text. It starts checked.
 */
#include "ui/chave_alternancia.h"

#include <QPainter>

namespace {
constexpr int larguraTrilho = 40;
} // namespace

ChaveAlternancia::ChaveAlternancia(const QString &rotulo, const QColor &corLigada, const QColor &corDesligada,
                                   QWidget *parent)
    : QAbstractButton(parent), m_ligada(corLigada), m_desligada(corDesligada)
{
    setText(rotulo);
    setCheckable(true);
    setChecked(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ChaveAlternancia::sizeHint() const
{
    const QFontMetrics fm(font());
    return {larguraTrilho + 6 + fm.horizontalAdvance(text()) + 4, std::max(24, fm.height() + 6)};
}

void ChaveAlternancia::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The track is at most 22 pixels high and centred vertically. The knob is 4 pixels smaller and
    // sits 2 pixels in from the end that matches the state.
    const int h = std::min(height(), 22);
    const QRectF trilho(1, (height() - h) / 2.0, larguraTrilho, h);
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? m_ligada : m_desligada);
    p.drawRoundedRect(trilho, h / 2.0, h / 2.0);
    const qreal d = h - 4;
    const qreal x = isChecked() ? trilho.right() - d - 2 : trilho.left() + 2;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, trilho.top() + 2, d, d));
    p.setPen(palette().color(QPalette::WindowText));
    // The label starts 6 pixels right of the track, matching the gap in sizeHint.
    p.drawText(QRectF(trilho.right() + 6, 0, width() - trilho.right() - 6, height()),
               Qt::AlignVCenter | Qt::AlignLeft, text());
}
