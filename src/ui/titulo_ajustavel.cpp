/*
 * Paints the label's text itself, in bold, at the largest pixel size from the nominal size down
 * that fits the contents width, and elides at the right whatever still does not fit. The full text
 * becomes the tooltip whenever the painted text differs from it. The nominal size also goes into a
 * style sheet, and sizeHint asks for room for the full text at that size.
 */
#include "ui/titulo_ajustavel.h"

#include <QFontMetrics>
#include <QPainter>

TituloAjustavel::TituloAjustavel(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    definirFonte(m_fonte);
}

QFont TituloAjustavel::fonteCom(int pixels) const
{
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(pixels);
    return f;
}

void TituloAjustavel::definirFonte(int pixels)
{
    m_fonte = pixels;
    // Colour and weight by style sheet like the rest of the bar; the size is
    // chosen when painting.
    setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: %1px;").arg(pixels));
    updateGeometry();
    update();
    atualizarDica();
}

void TituloAjustavel::definirTexto(const QString &texto)
{
    setText(texto);
    atualizarDica();
}

int TituloAjustavel::fonteNaLargura(int largura) const
{
    // Example: with nominal 30 and floor 16, sizes 30 down to 17 are tried and the first that fits
    // is returned; if none fits, the result is 16, or the nominal size when that is below the
    // floor.
    for (int px = m_fonte; px > fontePiso; --px)
        if (QFontMetrics(fonteCom(px)).horizontalAdvance(text()) <= largura)
            return px;
    return qMin(m_fonte, fontePiso);
}

QString TituloAjustavel::textoNaLargura(int largura) const
{
    return QFontMetrics(fonteCom(fonteNaLargura(largura))).elidedText(text(), Qt::ElideRight, largura);
}

QSize TituloAjustavel::sizeHint() const
{
    const QFontMetrics fm(fonteCom(m_fonte));
    return {fm.horizontalAdvance(text()) + 2, fm.height()};
}

QSize TituloAjustavel::minimumSizeHint() const
{
    // Room for a few letters and the ellipsis at the smallest size.
    const QFontMetrics fm(fonteCom(qMin(m_fonte, int(fontePiso))));
    return {fm.horizontalAdvance(QStringLiteral("Mmm…")), fm.height()};
}

void TituloAjustavel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = contentsRect();
    p.setFont(fonteCom(fonteNaLargura(r.width())));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(r, int(alignment()) | Qt::TextSingleLine, textoNaLargura(r.width()));
}

void TituloAjustavel::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    atualizarDica();
}

void TituloAjustavel::atualizarDica()
{
    // The tooltip follows the elided text, so it is recomputed whenever the text, the font or the
    // size changes.
    const bool cortado = textoNaLargura(contentsRect().width()) != text();
    setToolTip(cortado ? text() : QString());
}
