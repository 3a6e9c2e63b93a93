#include "ui/pintura_valor.h"

#include <QEvent>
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
    return (formato == Qt::PlainText || formato == Qt::AutoText) && !l->wordWrap() && l->margin() == 0
        && l->indent() <= 0 && l->frameWidth() == 0 && !l->buddy() && !l->testAttribute(Qt::WA_StyleSheetTarget)
        && l->layoutDirection() == Qt::LeftToRight;
}

bool PinturaValor::_textoSimples(const QString &texto) const
{
    const Qt::TextFormat formato = m_valor->textFormat();
    const bool plano = formato == Qt::PlainText || (formato == Qt::AutoText && !Qt::mightBeRichText(texto));
    return plano && !texto.contains(QLatin1Char('\n')) && !texto.isRightToLeft();
}

bool PinturaValor::_pintar()
{
    const QString texto = m_valor->text();
    // A kept text passed the text's checks when it was kept: only a new one
    // is checked, on every paint it would cost each redraw again.
    const QStaticText *s = m_textos.guardado(texto, m_valor->font());
    if (!s && !texto.isEmpty() && _textoSimples(texto))
        s = m_textos.guardar(texto);
    if (!s)
        return false; // shown for the first time, or not plain: QLabel paints it
    const QRect cr = m_valor->contentsRect();
    const int alinhamento = QStyle::visualAlignment(m_valor->layoutDirection(), m_valor->alignment());
    QStyleOption opcao;
    opcao.initFrom(m_valor);
    QPainter p(m_valor);
    p.setPen(QPen(opcao.palette.brush(m_valor->foregroundRole()), 0));
    p.setClipRect(cr);
    p.drawStaticText(TextosGuardados::posicao(*s, m_valor->font(), cr, alinhamento), *s);
    return true;
}

bool PinturaValor::eventFilter(QObject *o, QEvent *e)
{
    if (o != m_valor)
        return QObject::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        m_textos.esquecer(); // laid out in the old font
        break;
    case QEvent::Paint:
        if (_rotuloSimples() && _pintar())
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(o, e);
}
