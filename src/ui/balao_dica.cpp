/*
 * Places the hint bubble within its layer each time it is shown. It hides when its single-shot
 * timer fires, or when the anchor is hidden, which it sees through an event filter on the anchor.
 */
#include "ui/balao_dica.h"

#include <QEvent>

namespace {
constexpr int folga = 6; // between the bubble and its anchor
} // namespace

BalaoDica::BalaoDica(QWidget *ancora, QWidget *camada) : QLabel(camada ? camada : ancora), m_ancora(ancora)
{
    setObjectName(QStringLiteral("balaoDica"));
    setStyleSheet(QStringLiteral("#balaoDica { background: rgba(60,60,60,230); color: white;"
                                 " border-radius: 6px; padding: 6px 10px; }"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWordWrap(true);
    hide();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
    if (ancora) {
        ancora->installEventFilter(this);
        // When the anchor is destroyed, the bubble is deleted later. The guarded m_ancora turns
        // null at once, and mostrar checks for that.
        connect(ancora, &QObject::destroyed, this, &QObject::deleteLater);
    }
}

void BalaoDica::mostrar(const QString &texto, int duracaoMs)
{
    if (!m_ancora || !parentWidget())
        return;
    setText(texto);
    _posicionar();
    show();
    raise();
    m_timer.start(duracaoMs);
}

void BalaoDica::_posicionar()
{
    QWidget *camada = parentWidget();
    // The width is capped at the layer's width minus 8 pixels, never below 40, before adjustSize.
    // Long text then wraps instead of running past the layer.
    setMaximumWidth(std::max(40, camada->width() - 8));
    adjustSize();
    const QPoint topo = m_ancora->mapTo(camada, QPoint(m_ancora->width() / 2, 0));
    const int x = std::clamp(topo.x() - width() / 2, 0, std::max(0, camada->width() - width()));
    int y = topo.y() - height() - folga;
    if (y < 0) // no room above: under the anchor
        y = std::min(topo.y() + m_ancora->height() + folga, std::max(0, camada->height() - height()));
    move(x, y);
}

bool BalaoDica::eventFilter(QObject *o, QEvent *e)
{
    // An anchor that hides (its panel swapped out) takes its hint with it.
    if (o == m_ancora && e->type() == QEvent::Hide) {
        m_timer.stop();
        hide();
    }
    return QLabel::eventFilter(o, e);
}
