/*
 * Wraps the given content, with 8-pixel margins, in a frameless scroll area with a thin vertical
 * bar that is always shown, and lays two gradient strips over it. The scroll bar's value and range
 * signals drive _recalcular, which shows each strip by the 5-pixel threshold. Resizes of the
 * viewport and of this widget drive _posicionar, which sizes the strips to the viewport's width
 * and raises them above the area.
 */
#include "ui/scrollable_with_fade.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// White at `opaco` fading to transparent towards the other edge.
class Gradiente : public QWidget {
public:
    // The strip takes no focus and no mouse events, so clicks and wheel turns reach the view under
    // it, and it paints no background, so its transparent end shows the view.
    Gradiente(bool opacoEmCima, QWidget *parent) : QWidget(parent), m_opacoEmCima(opacoEmCima)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        const QColor branco(255, 255, 255, 255);
        const QColor transparente(255, 255, 255, 0);
        g.setColorAt(0, m_opacoEmCima ? branco : transparente);
        g.setColorAt(1, m_opacoEmCima ? transparente : branco);
        p.fillRect(rect(), g);
    }

private:
    bool m_opacoEmCima;
};

} // namespace

ScrollableWithFade::ScrollableWithFade(QWidget *conteudo, QWidget *parent) : QWidget(parent)
{
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    m_area = new QScrollArea;
    m_area->setObjectName(QStringLiteral("areaComFade"));
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setWidgetResizable(true);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_area->setStyleSheet(QStringLiteral(
        "QScrollArea#areaComFade { background: transparent; }"
        "QScrollArea#areaComFade > QWidget > QWidget { background: transparent; }"
        "QScrollBar:vertical { width: 4px; background: transparent; margin: 0; }"
        "QScrollBar::handle:vertical { background: #80808080; border-radius: 2px; min-height: 20px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    // The frame carries the margins, so they scroll with the content; the stretch keeps short
    // content at the top when widgetResizable makes the frame as tall as the view.
    auto *moldura = new QWidget;
    auto *margens = new QVBoxLayout(moldura);
    margens->setContentsMargins(margem, margem, margem, margem);
    margens->addWidget(conteudo);
    margens->addStretch(1);
    m_area->setWidget(moldura);
    coluna->addWidget(m_area);

    m_topo = new Gradiente(true, this);
    m_topo->setObjectName(QStringLiteral("fadeTopo"));
    m_base = new Gradiente(false, this);
    m_base->setObjectName(QStringLiteral("fadeBase"));
    m_topo->setVisible(m_mostrarTopo);
    m_base->setVisible(m_mostrarBase);

    QScrollBar *barra = m_area->verticalScrollBar();
    connect(barra, &QScrollBar::valueChanged, this, &ScrollableWithFade::_recalcular);
    // Content that grows or shrinks moves its end as a scroll does.
    connect(barra, &QScrollBar::rangeChanged, this, &ScrollableWithFade::_recalcular);
    m_area->viewport()->installEventFilter(this);
}

bool ScrollableWithFade::eventFilter(QObject *o, QEvent *e)
{
    // The fades span the view (not the scroll bar), so they follow its size.
    if (o == m_area->viewport() && e->type() == QEvent::Resize)
        _posicionar();
    return QWidget::eventFilter(o, e);
}

void ScrollableWithFade::_recalcular()
{
    const QScrollBar *barra = m_area->verticalScrollBar();
    m_mostrarTopo = barra->value() > limiar;
    // Example: maximum 300 and value 296 leave 4 pixels below, under the threshold of 5, so the
    // bottom fade hides. With no scroll range (maximum 0) both fades hide.
    m_mostrarBase = barra->maximum() - barra->value() > limiar;
    if (m_topo->isVisible() != m_mostrarTopo)
        m_topo->setVisible(m_mostrarTopo);
    if (m_base->isVisible() != m_mostrarBase)
        m_base->setVisible(m_mostrarBase);
}

void ScrollableWithFade::_posicionar()
{
    // Across the view, leaving the scroll bar uncovered.
    const int largura = m_area->viewport()->width();
    m_topo->setGeometry(0, 0, largura, alturaGradiente);
    // The top strip is placed against this widget's bottom edge, not the viewport's.
    m_base->setGeometry(0, height() - alturaGradiente, largura, alturaGradiente);
    m_topo->raise();
    m_base->raise();
}

void ScrollableWithFade::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _posicionar();
    // A view that grows may leave nothing below its end.
    if (m_area->verticalScrollBar()->maximum() == 0)
        _recalcular();
}
