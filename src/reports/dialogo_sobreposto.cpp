/*
 * Turns a frameless, translucent dialog into a veil over one top-level window, with a styled white
 * frame centred on it to hold the caller's content. cobrir attaches the dialog to that window and
 * installs an event filter, so each move or resize of the window sets the dialog to the same
 * geometry again. The veil is painted only once a window is attached. When the constructor is
 * asked to, a press outside the frame rejects the dialog.
 */
#include "reports/dialogo_sobreposto.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

DialogoSobreposto::DialogoSobreposto(QWidget *parent, bool fechaAoTocarFora)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_fechaAoTocarFora(fechaAoTocarFora)
{
    // Without a translucent background the area around the frame would be opaque; painting a
    // partly transparent colour is what lets the window show through.
    setAttribute(Qt::WA_TranslucentBackground);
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
    // Taken up to the top-level window, so the veil covers the whole window even when a child
    // widget is passed.
    janela = janela->window();
    // Only one window is watched at a time: the previous window's filter is removed before the new
    // one is installed.
    if (m_janela)
        m_janela->removeEventFilter(this);
    m_janela = janela;
    janela->installEventFilter(this);
    setGeometry(QRect(janela->mapToGlobal(QPoint(0, 0)), janela->size()));
}

bool DialogoSobreposto::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_janela && (e->type() == QEvent::Resize || e->type() == QEvent::Move))
        setGeometry(QRect(m_janela->mapToGlobal(QPoint(0, 0)), m_janela->size()));
    return QDialog::eventFilter(o, e);
}

void DialogoSobreposto::paintEvent(QPaintEvent *)
{
    if (!m_janela)
        return;
    QPainter p(this);
    // Alpha 51 of 255 gives the 20 % darkening.
    p.fillRect(rect(), QColor(0, 0, 0, 51));
}

void DialogoSobreposto::mousePressEvent(QMouseEvent *e)
{
    // The frame is a direct child of this dialog, so its geometry and the event position share the
    // dialog's coordinates.
    if (m_fechaAoTocarFora && !m_caixa->geometry().contains(e->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(e);
}
