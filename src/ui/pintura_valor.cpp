#include "ui/pintura_valor.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

PinturaValor::PinturaValor(QLabel *valor) : QObject(valor), m_valor(valor)
{
    setObjectName(QStringLiteral("pinturaValor"));
    valor->installEventFilter(this);
}

PinturaValor *PinturaValor::de(const QLabel *valor)
{
    return valor ? valor->findChild<PinturaValor *>(QStringLiteral("pinturaValor"), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

PinturaValor *PinturaValor::instalar(QLabel *valor)
{
    if (PinturaValor *p = de(valor))
        return p;
    return new PinturaValor(valor);
}

bool PinturaValor::pintaAqui() const
{
    const QString texto = m_valor->text();
    // A label with a text shows no picture (QLabel drops one for the other);
    // an empty one is left to QLabel, which draws its picture if it has one.
    return !texto.isEmpty() && _rotuloSimples() && _textoSimples(texto);
}

bool PinturaValor::_rotuloSimples() const
{
    // No margin, indent or frame, one line, left to right, no style sheet
    // rule of its own: QLabel would draw its text with drawText.
    const QLabel *l = m_valor;
    const Qt::TextFormat formato = l->textFormat();
    return (formato == Qt::PlainText || formato == Qt::AutoText) && !l->wordWrap() && l->margin() == 0 && l->indent() <= 0 && l->frameWidth() == 0 && !l->buddy()
        && !l->testAttribute(Qt::WA_StyleSheetTarget) && l->layoutDirection() == Qt::LeftToRight;
}

bool PinturaValor::_textoSimples(const QString &texto) const
{
    const Qt::TextFormat formato = m_valor->textFormat();
    const bool plano = formato == Qt::PlainText || (formato == Qt::AutoText && !Qt::mightBeRichText(texto));
    return plano && !texto.contains(QLatin1Char('\n')) && !texto.isRightToLeft();
}

const QStaticText *PinturaValor::_preparado(const QString &texto)
{
    for (qsizetype i = 0; i < m_textos.size(); ++i) {
        if (m_textos.at(i).text() == texto) {
            if (i > 0)
                m_textos.move(i, 0);
            return &m_textos.front();
        }
    }
    if (texto.isEmpty() || !_textoSimples(texto))
        return nullptr;
    // Laying a text out to keep costs more than QLabel's paint: a text is
    // kept the second time it is shown, so a value that never comes back
    // costs no more than before.
    const qsizetype visto = m_vistos.indexOf(texto);
    if (visto < 0) {
        m_vistos.prepend(texto);
        if (m_vistos.size() > guardados)
            m_vistos.removeLast();
        return nullptr;
    }
    m_vistos.removeAt(visto);
    QStaticText s(texto);
    s.setTextFormat(Qt::PlainText);
    s.setPerformanceHint(QStaticText::AggressiveCaching);
    s.prepare(QTransform(), m_valor->font());
    m_textos.prepend(s);
    if (m_textos.size() > guardados)
        m_textos.removeLast();
    return &m_textos.front();
}

bool PinturaValor::_pintar()
{
    const QStaticText *preparado = _preparado(m_valor->text());
    if (!preparado)
        return false;
    const QStaticText &s = *preparado;
    const QRect cr = m_valor->contentsRect();
    // The line's own height, as drawText centres it (the laid-out size is
    // rounded up to whole pixels).
    const QSizeF tamanho(s.size().width(), QFontMetricsF(m_valor->font()).height());
    const int alinhamento = QStyle::visualAlignment(m_valor->layoutDirection(), m_valor->alignment());
    qreal x = cr.x();
    qreal y = cr.y();
    if (alinhamento & Qt::AlignRight)
        x = cr.x() + cr.width() - tamanho.width();
    else if (alinhamento & Qt::AlignHCenter)
        x = cr.x() + (cr.width() - tamanho.width()) / 2;
    if (alinhamento & Qt::AlignBottom)
        y = cr.y() + cr.height() - tamanho.height();
    else if (alinhamento & Qt::AlignVCenter)
        y = cr.y() + (cr.height() - tamanho.height()) / 2;
    QStyleOption opcao;
    opcao.initFrom(m_valor);
    QPainter p(m_valor);
    p.setPen(QPen(opcao.palette.brush(m_valor->foregroundRole()), 0));
    p.setClipRect(cr);
    p.drawStaticText(QPointF(x, y), s);
    return true;
}

bool PinturaValor::eventFilter(QObject *o, QEvent *e)
{
    if (o != m_valor)
        return QObject::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        m_textos.clear(); // laid out in the old font
        break;
    case QEvent::Paint:
        // A kept text passed the text's checks when it was kept.
        if (_rotuloSimples() && _pintar())
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(o, e);
}
