#include "ui/dialogo_sobreposto.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
// Black at 20 %.
const QColor veuPadrao(0, 0, 0, 51);

bool aceitaTab(const QWidget *w)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}
} // namespace

DialogoSobreposto::DialogoSobreposto(QWidget *parent, bool fechaAoTocarFora)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_fechaAoTocarFora(fechaAoTocarFora), m_veu(veuPadrao)
{
    // Whatever the window's style says about dialogs, the veil is the only
    // thing painted outside the box.
    setStyleSheet(QStringLiteral("DialogoSobreposto{background:transparent;}"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_caixa = new QFrame(this);
    m_caixa->setObjectName(QStringLiteral("caixaSobreposta"));
    // The box keeps its own look whatever style the screen behind it sets:
    // its inner widgets let the white box show through.
    m_caixa->setStyleSheet(QStringLiteral("#caixaSobreposta{background:white;border:5px solid #104D12;border-radius:18px;}"
                                          "#caixaSobreposta QWidget{background:transparent;color:black;}"
                                          "#caixaSobreposta QLineEdit, #caixaSobreposta QPlainTextEdit{"
                                          "background:white;border:1px solid #8A8A8A;border-radius:4px;padding:4px;}"
                                          "#caixaSobreposta QCheckBox::indicator{width:16px;height:16px;"
                                          "border:2px solid #0E5C31;border-radius:3px;background:white;}"
                                          "#caixaSobreposta QCheckBox::indicator:checked{background:#0E5C31;}"));
    l->addWidget(m_caixa, 0, Qt::AlignCenter);
}

void DialogoSobreposto::cobrir(QWidget *janela)
{
    if (!janela)
        return;
    // Over another overlay (a confirmation over the list) it covers that
    // overlay, and goes with it; otherwise the whole top-level window.
    QWidget *alvo = janela->window();
    if (auto *s = qobject_cast<DialogoSobreposto *>(janela); s && s->coberta())
        alvo = s;
    _cobrirAlvo(alvo);
}

void DialogoSobreposto::cobrirArea(QWidget *area)
{
    if (area)
        _cobrirAlvo(area);
}

void DialogoSobreposto::definirVeu(const QColor &veu)
{
    m_veu = veu;
    update();
}

void DialogoSobreposto::semMoldura()
{
    m_caixa->setStyleSheet(QStringLiteral("#caixaSobreposta{background:transparent;border:none;}"));
}

void DialogoSobreposto::_cobrirAlvo(QWidget *alvo)
{
    if (alvo == this)
        return;
    if (m_janela)
        m_janela->removeEventFilter(this);
    m_janela = alvo;
    const bool visivel = isVisible();
    // A child widget, not a window: nothing here depends on a compositor.
    setParent(alvo, Qt::Widget);
    setAttribute(Qt::WA_NoMousePropagation);
    alvo->installEventFilter(this);
    _ajustar();
    if (visivel)
        show();
}

void DialogoSobreposto::_ajustar()
{
    if (!m_janela)
        return;
    setGeometry(m_janela->rect());
}

bool DialogoSobreposto::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_janela) {
        if (e->type() == QEvent::Resize)
            _ajustar();
        // Anything the window adds later (a message strip, a screen) stays
        // under the overlay; another overlay goes on top of it.
        if (e->type() == QEvent::ChildAdded && isVisible()) {
            QObject *filho = static_cast<QChildEvent *>(e)->child();
            if (filho->isWidgetType() && !qobject_cast<DialogoSobreposto *>(filho))
                raise();
        }
    }
    return QDialog::eventFilter(o, e);
}

void DialogoSobreposto::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_janela)
        return;
    _ajustar();
    raise();
    // Take the keyboard from the screen below (given back on hide): a text
    // input when there is one, else the first control, else the overlay.
    // The window's own focus widget: the application's is null while the
    // window is not active (no window manager), yet keys still reach it.
    QWidget *foco = m_janela->window()->focusWidget();
    if (foco && !isAncestorOf(foco) && foco != this)
        m_focoAnterior = foco;
    QWidget *primeiro = nullptr;
    QWidget *texto = nullptr;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!isAncestorOf(w) || !aceitaTab(w))
            continue;
        if (!primeiro)
            primeiro = w;
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) {
            texto = w;
            break;
        }
    }
    if (QWidget *alvo = texto ? texto : primeiro)
        alvo->setFocus(Qt::PopupFocusReason);
    else
        setFocus(Qt::PopupFocusReason);
}

void DialogoSobreposto::hideEvent(QHideEvent *e)
{
    QDialog::hideEvent(e);
    if (!m_janela)
        return;
    QWidget *foco = m_janela->window()->focusWidget();
    if (m_focoAnterior && m_focoAnterior->isVisible() && (!foco || foco == this || isAncestorOf(foco)))
        m_focoAnterior->setFocus(Qt::PopupFocusReason);
    m_focoAnterior = nullptr;
}

bool DialogoSobreposto::focusNextPrevChild(bool next)
{
    if (!m_janela || !isVisible())
        return QDialog::focusNextPrevChild(next);
    // Tab and Shift+Tab go round the overlay's own controls only.
    QWidget *atual = window()->focusWidget();
    if (!atual || !isAncestorOf(atual))
        atual = this;
    QWidget *w = atual;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w && w != this && isAncestorOf(w) && aceitaTab(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (w && w != atual);
    return true;
}

bool DialogoSobreposto::event(QEvent *e)
{
    // While shown over a window, its shortcuts belong to nobody: the key
    // comes here as an ordinary key press instead.
    if (e->type() == QEvent::ShortcutOverride && m_janela && isVisible()) {
        e->accept();
        return true;
    }
    return QDialog::event(e);
}

void DialogoSobreposto::keyPressEvent(QKeyEvent *e)
{
    QDialog::keyPressEvent(e);
    // Keys the dialog does not use stop here, never reaching the window.
    if (m_janela)
        e->accept();
}

void DialogoSobreposto::paintEvent(QPaintEvent *)
{
    if (!m_janela)
        return;
    QPainter p(this);
    p.fillRect(rect(), m_veu);
}

void DialogoSobreposto::mousePressEvent(QMouseEvent *e)
{
    if (m_fechaAoTocarFora && !m_caixa->geometry().contains(e->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(e);
    if (m_janela)
        e->accept();
}
