#include "ui/foco_teclado.h"

#include <QPainter>

namespace focoTeclado {

bool marcaVisivel(const QWidget *w)
{
    return w->hasFocus() && w->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void desenharMarca(QWidget *w, const QColor &cor, int recuo, qreal raio)
{
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cor, 2));
    p.setBrush(Qt::NoBrush);
    // The 2-pixel pen is centred on the path: one more pixel in keeps it whole.
    const qreal dentro = recuo + 1;
    p.drawRoundedRect(QRectF(w->rect()).adjusted(dentro, dentro, -dentro, -dentro), raio, raio);
}

bool acionarComEnter(QAbstractButton *botao, QKeyEvent *e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    if (e->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))
        return false; // Alt+Enter and the like belong to someone else
    if (!e->isAutoRepeat() && botao->isEnabled())
        botao->click();
    e->accept();
    return true;
}

} // namespace focoTeclado
