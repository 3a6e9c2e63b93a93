/*
 * Draws the three icons as strokes scaled to the requested size. Each one starts from a
 * transparent pixmap built at twice the logical size with a device pixel ratio of 2. The painter
 * therefore works in logical units from 0 to t, and the result stays sharp on dense screens. All
 * coordinates are fractions of t, so one drawing serves every size.
 */
#include "screens_nox/nova_telaTesteSonda/icones_sonda.h"

#include <QPainter>
#include <QPainterPath>

namespace icones_sonda {
namespace {

// Fixed at 2, whatever the ratio of the screen it is shown on.
constexpr qreal escala = 2.0;

QPixmap tela(int tamanho)
{
    // Example: tamanho 18 gives a 36×36 pixmap that lays out as 18×18.
    QPixmap pm(int(tamanho * escala), int(tamanho * escala));
    pm.setDevicePixelRatio(escala);
    pm.fill(Qt::transparent);
    return pm;
}

} // namespace

QPixmap relogio(int t, const QColor &cor)
{
    QPixmap pm = tela(t);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke is a tenth of the size, e.g. 1.8 for t 18.
    QPen pen(cor, t / 10.0, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    // The face sits lower in the square, leaving room for the crown bar at 0.08 t. The centre is
    // at (0.5 t, 0.55 t), one hand reaches 0.15 t below the face's top, and the other reaches 0.15
    // t to the right.
    const QRectF r(t * 0.15, t * 0.2, t * 0.7, t * 0.7);
    p.drawEllipse(r);
    p.drawLine(QPointF(t * 0.4, t * 0.08), QPointF(t * 0.6, t * 0.08));
    p.drawLine(r.center(), QPointF(r.center().x(), r.top() + t * 0.15));
    p.drawLine(r.center(), QPointF(r.center().x() + t * 0.15, r.center().y()));
    return pm;
}

QPixmap toque(int t, const QColor &cor)
{
    QPixmap pm = tela(t);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cor, t / 12.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A finger with two ripples.
    QPainterPath dedo;
    dedo.moveTo(t * 0.45, t * 0.95);
    dedo.lineTo(t * 0.35, t * 0.65);
    dedo.lineTo(t * 0.45, t * 0.6);
    dedo.lineTo(t * 0.45, t * 0.3);
    // The fingertip is an arc starting at 180 degrees and sweeping −180, clockwise over the top,
    // ending at x 0.57 t where the path turns down.
    dedo.arcTo(QRectF(t * 0.45, t * 0.22, t * 0.12, t * 0.12), 180, -180);
    dedo.lineTo(t * 0.57, t * 0.55);
    dedo.lineTo(t * 0.8, t * 0.62);
    dedo.lineTo(t * 0.75, t * 0.95);
    p.drawPath(dedo);
    // Qt arc angles are in sixteenths of a degree. The inner ripple spans 30 to 150 degrees and
    // the outer one 40 to 140, both above the fingertip.
    p.drawArc(QRectF(t * 0.33, t * 0.1, t * 0.36, t * 0.36), 30 * 16, 120 * 16);
    p.drawArc(QRectF(t * 0.23, t * 0.0, t * 0.56, t * 0.56), 40 * 16, 100 * 16);
    return pm;
}

QPixmap ampulheta(int t, const QColor &cor)
{
    QPixmap pm = tela(t);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cor, t / 12.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(t * 0.2, t * 0.1), QPointF(t * 0.8, t * 0.1));
    p.drawLine(QPointF(t * 0.2, t * 0.9), QPointF(t * 0.8, t * 0.9));
    QPainterPath vidro;
    vidro.moveTo(t * 0.28, t * 0.1);
    vidro.lineTo(t * 0.72, t * 0.9);
    vidro.moveTo(t * 0.72, t * 0.1);
    vidro.lineTo(t * 0.28, t * 0.9);
    p.drawPath(vidro);
    // The sand is filled without a stroke after the outlines, as a triangle in the lower bulb.
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    QPolygonF areia;
    areia << QPointF(t * 0.36, t * 0.85) << QPointF(t * 0.64, t * 0.85) << QPointF(t * 0.5, t * 0.62);
    p.drawPolygon(areia);
    return pm;
}

} // namespace icones_sonda
