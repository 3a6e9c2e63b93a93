/*
 * Draws and animates the scroll hint: a cached pixmap holds the shadow and the translucent white
 * box, and an arrow is drawn over it rotated to point down. The arrow bounces by whole pixels,
 * driven by a single-shot precise timer set for the next moment the rounded sine offset changes.
 * Only the arrow's strip is repainted on each step. The timer runs only while the widget is shown.
 * Fading is a separate animation on the painter's opacity, and the widget hides itself when a fade
 * out ends.
 */
#include "screens_nox/obd/dica_rolagem.h"

#include "comum/tema.h"
#include "ui/icones.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>

namespace {
// Side of the arrow in pixels; it also sizes the strip that is repainted.
constexpr int ladoSeta = 18;
} // namespace

DicaRolagem::DicaRolagem(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("dicaRolagem"));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("▼"));
    resize(sizeHint());
    m_seta = icones::pixmap(icones::Tipo::setaDireita, ladoSeta, QColor::fromRgba(globlalParametros::corGeral()));
    m_pulo.setSingleShot(true);
    m_pulo.setTimerType(Qt::PreciseTimer);
    connect(&m_pulo, &QTimer::timeout, this, &DicaRolagem::_pular);
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(fadeMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacidade = v.toReal();
        update();
    });
    // A finished fade out hides the widget, which stops the bounce in hideEvent; a finished fade
    // in leaves it shown.
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        if (!m_alvo)
            hide();
    });
    hide();
}

int DicaRolagem::deslocamento(qint64 ms)
{
    // With an 800 ms period, ms=200 is phase 0.25 and gives offset 3; ms=400 gives 0; ms=600 gives
    // -3.
    const double fase = double(ms % periodoPuloMs) / periodoPuloMs;
    return int(std::round(amplitudePulo * std::sin(fase * 2 * M_PI)));
}

qint64 DicaRolagem::proximaMudanca(qint64 ms)
{
    // The offset changes where amplitude * sin crosses a half pixel: find the
    // next such crossing within the bounce, by the arcsine of each level.
    const qint64 inicio = ms - ms % periodoPuloMs;
    const double t = double(ms % periodoPuloMs) / periodoPuloMs;
    // Default when nothing closer is found: the first crossing of the next period, at phase about
    // 1.027, near 821 ms into the current one.
    double proxima = 1.0 + std::asin(0.5 / amplitudePulo) / (2 * M_PI); // first crossing of the next bounce
    // Levels k+0.5 for k from -3 to 2 are the boundaries between offsets -3 and 3; each is crossed
    // at phases a, 0.5−a and 1+a. At ms=0, k=0 gives a≈0.0267, so the change falls at
    // ceil(21.3)=22 ms, where the offset becomes 1.
    for (int k = -amplitudePulo; k < amplitudePulo; ++k) {
        const double a = std::asin((k + 0.5) / amplitudePulo) / (2 * M_PI); // in -1/4 .. 1/4
        for (double f : {a, 0.5 - a, 1.0 + a})
            if (f > t && f < proxima && f < 1.0 + 1e-9)
                proxima = f;
    }
    // Rounded up to the millisecond at which the new offset holds.
    qint64 quando = inicio + qint64(std::ceil(proxima * periodoPuloMs));
    // Rounding can land on a millisecond that still shows the old offset; stepping on, for at most
    // a period, makes the returned time show the new one.
    while (deslocamento(quando) == deslocamento(ms) && quando < ms + periodoPuloMs)
        ++quando;
    return quando;
}

void DicaRolagem::definirVisivel(bool visivel)
{
    // Repeating the current target leaves a running fade untouched.
    if (visivel == m_alvo)
        return;
    m_alvo = visivel;
    m_fade->stop();
    // Starting from the current opacity, a reversal mid-fade carries on from where it is, without
    // a jump.
    m_fade->setStartValue(m_opacidade);
    m_fade->setEndValue(visivel ? 1.0 : 0.0);
    if (visivel) {
        show();
        // Raised above its siblings so the hint is painted over the list.
        raise();
    }
    m_fade->start();
}

void DicaRolagem::showEvent(QShowEvent *e)
{
    QAbstractButton::showEvent(e);
    // The clock starts once and is never restarted, so the bounce phase carries on across hide and
    // show.
    if (!m_relogio.isValid())
        m_relogio.start();
    _agendarPulo();
}

void DicaRolagem::hideEvent(QHideEvent *e)
{
    QAbstractButton::hideEvent(e);
    // Nothing bounces where nobody sees it.
    m_pulo.stop();
}

void DicaRolagem::resizeEvent(QResizeEvent *e)
{
    QAbstractButton::resizeEvent(e);
    // Dropping the cache makes paintEvent draw the frame again at the new size.
    m_moldura = QPixmap();
}

void DicaRolagem::_agendarPulo()
{
    if (!isVisible())
        return;
    const qint64 agora = m_relogio.elapsed();
    // At least 1 ms, so the timer is never started with zero.
    m_pulo.start(int(std::max<qint64>(1, proximaMudanca(agora) - agora)));
}

void DicaRolagem::_pular()
{
    const int d = deslocamento(m_relogio.elapsed());
    if (d != m_deslocamento) {
        m_deslocamento = d;
        // Only the arrow's strip is invalidated; the box and shadow come from the cache.
        update(_faixaSeta());
    }
    _agendarPulo();
}

QRectF DicaRolagem::_caixa() const
{
    // Inset more at the bottom than at the top, leaving room for the shadow, which is shifted
    // downward.
    return QRectF(rect()).adjusted(3, 2, -3, -4);
}

QRect DicaRolagem::_faixaSeta() const
{
    const QPointF c = _caixa().center();
    // Half the arrow plus the full amplitude plus 1 px covers both ends of the bounce: 9+3+1=13, a
    // 26 px square clipped to the widget.
    const int meio = ladoSeta / 2 + amplitudePulo + 1;
    return QRectF(c.x() - meio, c.y() - meio, 2 * meio, 2 * meio).toAlignedRect() & rect();
}

void DicaRolagem::paintEvent(QPaintEvent *)
{
    const QRectF caixa = _caixa();
    const qreal dpr = devicePixelRatioF();
    // Rebuilt when missing, or when the device pixel ratio or the size has changed.
    if (m_moldura.isNull() || m_moldura.devicePixelRatio() != dpr || m_moldura.size() != size() * dpr) {
        // The shadow and the box never move: drawn once per size.
        m_moldura = QPixmap(size() * dpr);
        m_moldura.setDevicePixelRatio(dpr);
        m_moldura.fill(Qt::transparent);
        QPainter q(&m_moldura);
        q.setRenderHint(QPainter::Antialiasing);
        // A soft shadow: a few widening translucent outlines under the box.
        for (int i = 3; i >= 1; --i) {
            QPainterPath sombra;
            sombra.addRoundedRect(caixa.adjusted(-i, -i + 2, i, i + 2), 8 + i, 8 + i);
            q.fillPath(sombra, QColor(0, 0, 0, 14));
        }
        QPainterPath contorno;
        contorno.addRoundedRect(caixa, 8, 8);
        q.fillPath(contorno, QColor(255, 255, 255, 204));
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The whole hint, box included, takes the fade's opacity.
    p.setOpacity(m_opacidade);
    p.drawPixmap(0, 0, m_moldura);
    p.translate(caixa.center() + QPointF(0, m_deslocamento));
    // Drawn centred on the origin after moving to the box's centre plus the bounce offset; the 90°
    // turn points the right-hand arrow down.
    p.rotate(90);
    p.drawPixmap(QRectF(-ladoSeta / 2.0, -ladoSeta / 2.0, ladoSeta, ladoSeta), m_seta, m_seta.rect());
}
