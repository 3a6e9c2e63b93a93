#include "screens_nox/obd/dica_rolagem.h"

#include "comum/tema.h"
#include "ui/icones.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>

namespace {
// The bounce is a few pixels: 25 steps a second look smooth and cost little.
constexpr int passoPuloMs = 40;
} // namespace

DicaRolagem::DicaRolagem(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("dicaRolagem"));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("▼"));
    resize(sizeHint());
    m_seta = icones::pixmap(icones::Tipo::setaDireita, 18, QColor::fromRgba(globlalParametros::corGeral()));
    m_pulo.setInterval(passoPuloMs);
    connect(&m_pulo, &QTimer::timeout, this, [this] {
        m_fase = std::fmod(m_fase + passoPuloMs / 800.0, 1.0);
        update();
    });
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(fadeMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacidade = v.toReal();
        update();
    });
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        if (!m_alvo) {
            hide();
            m_pulo.stop();
        }
    });
    hide();
}

void DicaRolagem::definirVisivel(bool visivel)
{
    if (visivel == m_alvo)
        return;
    m_alvo = visivel;
    m_fade->stop();
    m_fade->setStartValue(m_opacidade);
    m_fade->setEndValue(visivel ? 1.0 : 0.0);
    if (visivel) {
        show();
        raise();
        m_pulo.start();
    }
    m_fade->start();
}

void DicaRolagem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacidade);
    const QRectF caixa = QRectF(rect()).adjusted(3, 2, -3, -4);
    // A soft shadow: a few widening translucent outlines under the box.
    for (int i = 3; i >= 1; --i) {
        QPainterPath sombra;
        sombra.addRoundedRect(caixa.adjusted(-i, -i + 2, i, i + 2), 8 + i, 8 + i);
        p.fillPath(sombra, QColor(0, 0, 0, 14));
    }
    QPainterPath contorno;
    contorno.addRoundedRect(caixa, 8, 8);
    p.fillPath(contorno, QColor(255, 255, 255, 204));
    const int pulo = int(std::round(3.0 * std::sin(m_fase * 2 * M_PI)));
    const QPixmap &seta = m_seta;
    p.translate(caixa.center() + QPointF(0, pulo));
    p.rotate(90);
    p.drawPixmap(QRectF(-9, -9, 18, 18), seta, seta.rect());
}
