#include "ui/dialogo_moldura.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

DialogoMoldura::DialogoMoldura(QWidget *parent, const QColor &borda, int raio, int larguraBorda, const QColor &fundo)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_borda(borda), m_fundo(fundo), m_raio(raio),
      m_larguraBorda(larguraBorda)
{
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setContentsMargins(larguraBorda + 10, larguraBorda + 8, larguraBorda + 10, larguraBorda + 8);
}

void DialogoMoldura::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The mask is aliased: pixels it keeps that the antialiased edge only
    // half covers would show black without a compositor, so they take the
    // border's colour first.
    p.fillRect(rect(), m_borda);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal meio = m_larguraBorda / 2.0;
    p.setPen(QPen(m_borda, m_larguraBorda));
    p.setBrush(m_fundo);
    p.drawRoundedRect(QRectF(rect()).adjusted(meio, meio, -meio, -meio), m_raio, m_raio);
}

void DialogoMoldura::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // Without a compositor the translucent corners would show black: cut them.
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()), m_raio, m_raio);
    setMask(QRegion(forma.toFillPolygon().toPolygon()));
}
