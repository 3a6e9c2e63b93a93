/*
 * A child of the area that covers its whole rectangle, shown only while active and raised over its
 * siblings each time it turns on. The filter on the area keeps its size and keeps it on top as
 * children are added.
 */
#include "ui/veu_desatualizado.h"

#include "comum/all_texts.h"

#include <QEvent>
#include <QPainter>

VeuDesatualizado::VeuDesatualizado(QWidget *area) : QWidget(area), m_area(area)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(tr_(QStringLiteral("dadosdesatualizados")));
    area->installEventFilter(this);
    setGeometry(area->rect());
    hide();
}

void VeuDesatualizado::definirAtivo(bool ativo)
{
    if (ativo == m_ativo)
        return;
    m_ativo = ativo;
    if (ativo) {
        // With the area gone, the QPointer is null and the wash takes an empty rectangle.
        setGeometry(m_area ? m_area->rect() : QRect());
        raise();
        show();
    } else {
        hide();
    }
}

void VeuDesatualizado::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Light grey at 55 %: colours fade towards grey, texts stay readable.
    p.fillRect(rect(), QColor(236, 236, 236, 140));
}

bool VeuDesatualizado::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_area) {
        if (e->type() == QEvent::Resize)
            setGeometry(m_area->rect());
        // Whatever the screen adds later stays under the wash.
        else if (e->type() == QEvent::ChildAdded && m_ativo)
            raise();
    }
    return QWidget::eventFilter(o, e);
}
