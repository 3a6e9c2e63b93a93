/*
 * Keeps two recency lists, each capped at guardados (24) and ordered most recent first: m_vistos,
 * texts shown once, and m_textos, texts laid out as QStaticText in m_fonte. guardado finds a kept
 * text and moves it to the front. guardar lays a text out on its second showing. desenhar chains
 * the two and draws the result where posicao puts it, else with drawText.
 */
#include "ui/textos_guardados.h"

#include <QFontMetricsF>
#include <QPainter>

const QStaticText *TextosGuardados::preparado(const QString &texto, const QFont &fonte)
{
    if (const QStaticText *s = guardado(texto, fonte))
        return s;
    return guardar(texto);
}

const QStaticText *TextosGuardados::guardado(const QString &texto, const QFont &fonte)
{
    // A different font makes every layout wrong, so both lists are emptied, the seen list
    // included.
    if (!(fonte == m_fonte)) {
        esquecer();
        m_fonte = fonte;
    }
    for (qsizetype i = 0; i < m_textos.size(); ++i) {
        if (m_textos.at(i).text() == texto) {
            if (i > 0)
                m_textos.move(i, 0);
            return &m_textos.front();
        }
    }
    return nullptr;
}

const QStaticText *TextosGuardados::guardar(const QString &texto)
{
    if (texto.isEmpty())
        return nullptr;
    // Example: "12.5" shown for the first time goes into m_vistos and null comes back, so it is
    // drawn with drawText; shown again, it leaves m_vistos and is laid out.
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
    s.prepare(QTransform(), m_fonte);
    m_textos.prepend(s);
    // Past 24 layouts, the least recently used one drops out.
    if (m_textos.size() > guardados)
        m_textos.removeLast();
    return &m_textos.front();
}

QPointF TextosGuardados::posicao(const QStaticText &s, const QFont &fonte, const QRectF &caixa, int alinhamento)
{
    // The line's own height, as drawText centres it (the laid-out size is
    // rounded up to whole pixels).
    const QSizeF tamanho(s.size().width(), QFontMetricsF(fonte).height());
    qreal x = caixa.x();
    qreal y = caixa.y();
    if (alinhamento & Qt::AlignRight)
        x = caixa.x() + caixa.width() - tamanho.width();
    else if (alinhamento & Qt::AlignHCenter)
        x = caixa.x() + (caixa.width() - tamanho.width()) / 2;
    if (alinhamento & Qt::AlignBottom)
        y = caixa.y() + caixa.height() - tamanho.height();
    else if (alinhamento & Qt::AlignVCenter)
        y = caixa.y() + (caixa.height() - tamanho.height()) / 2;
    return {x, y};
}

void TextosGuardados::desenhar(QPainter &p, const QRectF &caixa, int alinhamento, const QString &texto)
{
    // Only a text not kept yet is checked: a kept one passed when kept.
    const QStaticText *s = guardado(texto, p.font());
    // Only a one-line, left-to-right text may be kept; any other always goes to drawText.
    if (!s && !texto.contains(QLatin1Char('\n')) && !texto.isRightToLeft())
        s = guardar(texto);
    if (!s) {
        p.drawText(caixa, alinhamento, texto);
        return;
    }
    p.drawStaticText(posicao(*s, p.font(), caixa, alinhamento), *s);
}

void TextosGuardados::esquecer()
{
    m_textos.clear();
    m_vistos.clear();
}
