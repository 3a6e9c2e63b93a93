/*
 * Draws a turning three-quarter arc. A 33 ms timer runs only between show and hide, adds 12
 * degrees each tick and repaints: one turn takes about a second.
 */
#include "ui/girador.h"

#include <QPainter>

Girador::Girador(QWidget *parent) : QWidget(parent)
{
    setFixedSize(40, 40);
    m_timer.setInterval(33);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angulo = (m_angulo + 12) % 360;
        update();
    });
}

void Girador::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    // Qt arc angles are sixteenths of a degree, and the negative start angle makes the arc advance
    // clockwise.
    p.drawArc(QRectF(4, 4, width() - 8, height() - 8), -m_angulo * 16, 270 * 16);
}

void Girador::showEvent(QShowEvent *)
{
    m_timer.start();
}

void Girador::hideEvent(QHideEvent *)
{
    m_timer.stop();
}
