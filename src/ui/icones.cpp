/*
 * Paints each icon kind with QPainter into a transparent pixmap. pixmap sizes the buffer by the
 * display scale and sets its device pixel ratio, so drawing stays in logical units. It then hands
 * the pixmap to desenhar, which turns on antialiasing, builds one shared stroke pen 9% of the side
 * wide, and dispatches by kind. Every shape is laid out in fractions of the side s, so one routine
 * serves every size. Filled icons cut their inner mark out with the Clear composition mode, which
 * leaves a see-through hole only because the pixmap starts transparent.
 */
#include "ui/icones.h"

#include <QPainter>
#include <QPainterPath>

namespace icones {

namespace {

// Every icon is drawn in a square of side `s`, in `cor`.

// A disc with the mark cut out of it, so the mark shows whatever lies
// behind (the bar's green, a dialog's white).
void disco(QPainter &p, qreal s, const QColor &cor, bool erro)
{
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    // Inset by 4% of the side so the antialiased rim is not clipped by the square's edge.
    p.drawEllipse(QRectF(0, 0, s, s).adjusted(s * 0.04, s * 0.04, -s * 0.04, -s * 0.04));
    // Clear erases whatever is drawn next to full transparency: only the shape counts, not the
    // black brush.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setBrush(Qt::black);
    // w is the mark's thickness, 11% of the side. Bars round their ends with radius w/2, and dots
    // have radius 0.65w.
    const qreal w = s * 0.11;
    // Error puts the bar on top and the dot below, an exclamation mark; info swaps the order to
    // form an i.
    if (erro) {
        p.drawRoundedRect(QRectF(s / 2 - w / 2, s * 0.22, w, s * 0.38), w / 2, w / 2);
        p.drawEllipse(QPointF(s / 2, s * 0.72), w * 0.65, w * 0.65);
    } else {
        p.drawEllipse(QPointF(s / 2, s * 0.28), w * 0.65, w * 0.65);
        p.drawRoundedRect(QRectF(s / 2 - w / 2, s * 0.42, w, s * 0.36), w / 2, w / 2);
    }
    // Normal blending is restored so later drawing with the same painter is not erased.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void engrenagem(QPainter &p, qreal s, const QColor &cor)
{
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    const QPointF c(s / 2, s / 2);
    // save and restore undo the translation and the eight 45-degree rotations, so the hub and its
    // hole are drawn in the square's own coordinates.
    p.save();
    p.translate(c);
    for (int i = 0; i < 8; ++i) {
        // Each tooth spans from 0.47 to 0.27 of the side above the centre, and eight 45-degree
        // turns place the teeth all round.
        p.drawRoundedRect(QRectF(-s * 0.08, -s * 0.47, s * 0.16, s * 0.2), s * 0.03, s * 0.03);
        p.rotate(45);
    }
    p.restore();
    p.drawEllipse(c, s * 0.33, s * 0.33);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    // The hole is cut with the brush still set; radius 0.13 against the body's 0.33 leaves a ring.
    p.drawEllipse(c, s * 0.13, s * 0.13);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// A chevron to one side.
void seta(QPainter &p, qreal s, const QPen &traco, bool esquerda)
{
    p.setPen(traco);
    p.setBrush(Qt::NoBrush);
    QPainterPath caminho;
    // x0 is the open side and x1 the tip, mirrored about the centre: 0.62 and 0.32 point left,
    // 0.38 and 0.68 point right.
    const qreal x0 = esquerda ? s * 0.62 : s * 0.38;
    const qreal x1 = esquerda ? s * 0.32 : s * 0.68;
    caminho.moveTo(x0, s * 0.2);
    caminho.lineTo(x1, s * 0.5);
    caminho.lineTo(x0, s * 0.8);
    p.drawPath(caminho);
}

// An arrow with its shaft, pointing left.
void voltar(QPainter &p, qreal s, const QPen &traco)
{
    p.setPen(traco);
    p.setBrush(Qt::NoBrush);
    QPainterPath caminho;
    caminho.moveTo(s * 0.45, s * 0.2);
    caminho.lineTo(s * 0.15, s * 0.5);
    caminho.lineTo(s * 0.45, s * 0.8);
    // The shaft is a separate subpath from near the head's tip out to 0.85 of the side.
    caminho.moveTo(s * 0.17, s * 0.5);
    caminho.lineTo(s * 0.85, s * 0.5);
    p.drawPath(caminho);
}

void documento(QPainter &p, qreal s, const QPen &traco)
{
    p.setPen(traco);
    p.setBrush(Qt::NoBrush);
    QPainterPath folha;
    folha.moveTo(s * 0.22, s * 0.08);
    folha.lineTo(s * 0.6, s * 0.08);
    folha.lineTo(s * 0.8, s * 0.28);
    folha.lineTo(s * 0.8, s * 0.92);
    folha.lineTo(s * 0.22, s * 0.92);
    // The outline cuts its corner from (0.6, 0.08) to (0.8, 0.28); the second subpath draws the
    // folded flap inside it.
    folha.closeSubpath();
    folha.moveTo(s * 0.6, s * 0.08);
    folha.lineTo(s * 0.6, s * 0.28);
    folha.lineTo(s * 0.8, s * 0.28);
    p.drawPath(folha);
    for (qreal y : {0.45, 0.6, 0.75})
        p.drawLine(QPointF(s * 0.35, s * y), QPointF(s * 0.67, s * y));
}

void relatorios(QPainter &p, qreal s, const QPen &traco)
{
    p.setPen(traco);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(s * 0.12, s * 0.1, s * 0.76, s * 0.8), s * 0.08, s * 0.08);
    for (qreal y : {0.32, 0.5, 0.68}) {
        // With the round-capped pen, drawPoint gives a dot as wide as the stroke, a bullet before
        // each line.
        p.drawPoint(QPointF(s * 0.3, s * y));
        p.drawLine(QPointF(s * 0.42, s * y), QPointF(s * 0.72, s * y));
    }
}

void ajuda(QPainter &p, qreal s, const QColor &cor)
{
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    QPainterPath balao;
    balao.addRoundedRect(QRectF(s * 0.06, s * 0.1, s * 0.88, s * 0.62), s * 0.16, s * 0.16);
    QPainterPath ponta;
    ponta.moveTo(s * 0.25, s * 0.65);
    ponta.lineTo(s * 0.2, s * 0.92);
    ponta.lineTo(s * 0.48, s * 0.68);
    ponta.closeSubpath();
    // The bubble and its tail are united into one path, so their overlap is filled once without a
    // seam.
    p.drawPath(balao.united(ponta));
    // The three dots are painted white rather than cut out, so they stay white on any background.
    p.setBrush(Qt::white);
    for (qreal x : {0.3, 0.5, 0.7})
        p.drawEllipse(QPointF(s * x, s * 0.41), s * 0.06, s * 0.06);
}

void video(QPainter &p, qreal s, const QColor &cor)
{
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawRoundedRect(QRectF(s * 0.04, s * 0.18, s * 0.92, s * 0.64), s * 0.18, s * 0.18);
    p.setBrush(Qt::white);
    QPainterPath play;
    play.moveTo(s * 0.41, s * 0.34);
    play.lineTo(s * 0.66, s * 0.5);
    play.lineTo(s * 0.41, s * 0.66);
    play.closeSubpath();
    p.drawPath(play);
}

void fechar(QPainter &p, qreal s, const QColor &cor)
{
    // Uses its own heavier pen, 12% of the side, rather than the shared stroke.
    p.setPen(QPen(cor, s * 0.12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.25, s * 0.25), QPointF(s * 0.75, s * 0.75));
    p.drawLine(QPointF(s * 0.75, s * 0.25), QPointF(s * 0.25, s * 0.75));
}

void lupa(QPainter &p, qreal s, const QColor &cor)
{
    p.setPen(QPen(cor, s * 0.11, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(s * 0.15, s * 0.15, s * 0.48, s * 0.48));
    p.drawLine(QPointF(s * 0.56, s * 0.56), QPointF(s * 0.85, s * 0.85));
}

void relogio(QPainter &p, qreal s, const QColor &cor)
{
    p.setPen(QPen(cor, s / 10.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF mostrador(s * 0.15, s * 0.2, s * 0.7, s * 0.7);
    p.drawEllipse(mostrador);
    // The stopwatch's crown sits above the dial, and the two hands point up and right from the
    // dial's centre.
    p.drawLine(QPointF(s * 0.4, s * 0.08), QPointF(s * 0.6, s * 0.08));
    p.drawLine(mostrador.center(), QPointF(mostrador.center().x(), mostrador.top() + s * 0.15));
    p.drawLine(mostrador.center(), QPointF(mostrador.center().x() + s * 0.15, mostrador.center().y()));
}

// A finger with two ripples.
void toque(QPainter &p, qreal s, const QColor &cor)
{
    p.setPen(QPen(cor, s / 12.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath dedo;
    dedo.moveTo(s * 0.45, s * 0.95);
    dedo.lineTo(s * 0.35, s * 0.65);
    dedo.lineTo(s * 0.45, s * 0.6);
    dedo.lineTo(s * 0.45, s * 0.3);
    // A half circle rounds the fingertip. It starts at 180 degrees, sweeps -180 over the top of
    // the 0.12-wide box, and ends at x 0.57.
    dedo.arcTo(QRectF(s * 0.45, s * 0.22, s * 0.12, s * 0.12), 180, -180);
    dedo.lineTo(s * 0.57, s * 0.55);
    dedo.lineTo(s * 0.8, s * 0.62);
    dedo.lineTo(s * 0.75, s * 0.95);
    p.drawPath(dedo);
    // Two ripple arcs above the fingertip, their angles in sixteenths of a degree.
    p.drawArc(QRectF(s * 0.33, s * 0.1, s * 0.36, s * 0.36), 30 * 16, 120 * 16);
    p.drawArc(QRectF(s * 0.23, s * 0.0, s * 0.56, s * 0.56), 40 * 16, 100 * 16);
}

void ampulheta(QPainter &p, qreal s, const QColor &cor)
{
    p.setPen(QPen(cor, s / 12.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(s * 0.2, s * 0.1), QPointF(s * 0.8, s * 0.1));
    p.drawLine(QPointF(s * 0.2, s * 0.9), QPointF(s * 0.8, s * 0.9));
    QPainterPath vidro;
    vidro.moveTo(s * 0.28, s * 0.1);
    vidro.lineTo(s * 0.72, s * 0.9);
    vidro.moveTo(s * 0.72, s * 0.1);
    vidro.lineTo(s * 0.28, s * 0.9);
    p.drawPath(vidro);
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    // The sand is a filled triangle in the lower bulb, drawn without a pen after the glass
    // strokes.
    const QPolygonF areia{QPointF(s * 0.36, s * 0.85), QPointF(s * 0.64, s * 0.85), QPointF(s * 0.5, s * 0.62)};
    p.drawPolygon(areia);
}

void desenhar(QPainter &p, Tipo tipo, qreal s, const QColor &cor)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QPen traco(cor, s * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Filled shapes take the colour directly, and the outline icons take the shared pen traco.
    switch (tipo) {
    case Tipo::erro: return disco(p, s, cor, true);
    case Tipo::info: return disco(p, s, cor, false);
    case Tipo::engrenagem: return engrenagem(p, s, cor);
    case Tipo::voltar: return voltar(p, s, traco);
    case Tipo::setaEsquerda: return seta(p, s, traco, true);
    case Tipo::setaDireita: return seta(p, s, traco, false);
    case Tipo::documento: return documento(p, s, traco);
    case Tipo::relatorios: return relatorios(p, s, traco);
    case Tipo::ajuda: return ajuda(p, s, cor);
    case Tipo::video: return video(p, s, cor);
    case Tipo::fechar: return fechar(p, s, cor);
    case Tipo::lupa: return lupa(p, s, cor);
    case Tipo::relogio: return relogio(p, s, cor);
    case Tipo::toque: return toque(p, s, cor);
    case Tipo::ampulheta: return ampulheta(p, s, cor);
    }
}

} // namespace

QPixmap pixmap(Tipo tipo, int tamanho, const QColor &cor, qreal escala)
{
    // The buffer holds tamanho × escala device pixels: 24 at the default 2.0 gives 48×48, while
    // drawing still uses 24 as the side.
    QPixmap pm(QSize(tamanho, tamanho) * escala);
    pm.setDevicePixelRatio(escala);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    desenhar(p, tipo, tamanho, cor);
    return pm;
}

QIcon icone(Tipo tipo, int tamanho, const QColor &cor)
{
    // The icon wraps a single pixmap drawn at the default scale of 2.
    return QIcon(pixmap(tipo, tamanho, cor));
}

} // namespace icones
