/*
 * Builds the two dialogs around the probe search. DialogoBuscaSonda is a child widget of the
 * screen that dims it with a translucent black fill, centres a warning, a spinner and a status
 * line, and follows the screen's size through an event filter. abrir sizes and shows it,
 * atualizarTexto changes the status line, and fechar hides it, emits fechado and schedules its
 * deletion. criarDialogoEspera builds a framed dialog with a title, an hourglass and a message,
 * whose OK button accepts it; it is returned unopened.
 */
#include "screens_nox/nova_telaTesteSonda/dialogos_sonda.h"

#include "comum/all_texts.h"
#include "comum/tema.h"
#include "screens_nox/nova_telaTesteSonda/icones_sonda.h"
#include "ui/dialogo_moldura.h"
#include "ui/girador.h"
#include "ui/icones.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

DialogoBuscaSonda::DialogoBuscaSonda(QWidget *tela) : QWidget(tela)
{
    setObjectName(QStringLiteral("dialogoBuscaSonda"));
    // The filter makes the overlay follow later resizes of the screen. The constructor itself
    // never sizes it, so abrir is what first gives it the screen's area.
    tela->installEventFilter(this);

    // The stretches above and below centre the content vertically, and AlignHCenter keeps it at
    // its preferred width in the middle.
    auto *fora = new QVBoxLayout(this);
    fora->addStretch(1);
    m_conteudo = new QWidget;
    auto *col = new QVBoxLayout(m_conteudo);
    col->setSpacing(16);

    QFont negrito = font();
    negrito.setBold(true);
    negrito.setPointSize(16);

    auto *linha = new QHBoxLayout;
    auto *icone = new QLabel;
    icone->setPixmap(icones::pixmap(icones::Tipo::erro, 28, QColor::fromRgba(0xFFFF1500)));
    auto *aviso = new QLabel(QStringLiteral(" ") + tr_(QStringLiteral("naousarobd")));
    aviso->setObjectName(QStringLiteral("avisoObd"));
    aviso->setFont(negrito);
    aviso->setStyleSheet(QStringLiteral("color: white;"));
    linha->addStretch(1);
    linha->addWidget(icone);
    linha->addWidget(aviso);
    linha->addStretch(1);
    col->addLayout(linha);

    auto *girador = new Girador;
    col->addWidget(girador, 0, Qt::AlignHCenter);

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("statusEquipBusca"));
    m_status->setFont(negrito);
    m_status->setStyleSheet(QStringLiteral("color: white;"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    col->addWidget(m_status);

    fora->addWidget(m_conteudo, 0, Qt::AlignHCenter);
    fora->addStretch(1);
    // Starts hidden; only abrir shows it.
    hide();
}

void DialogoBuscaSonda::abrir()
{
    // Sizing comes first so the first paint already covers the whole screen. raise puts it above
    // the screen's other children, and the focus keeps key input off the widgets beneath.
    _cobrir();
    show();
    raise();
    setFocus();
}

void DialogoBuscaSonda::fechar()
{
    // The flag makes repeated calls, say from a click and from a timer, emit fechado once and
    // schedule a single deletion.
    if (m_fechado)
        return;
    m_fechado = true;
    hide();
    emit fechado();
    // Deletion waits for the event loop, so the object stays valid through slots connected to
    // fechado.
    deleteLater();
}

void DialogoBuscaSonda::atualizarTexto(const QString &statusEquip)
{
    // setText is skipped when the text is unchanged, avoiding a relayout of the wrapped label on
    // every chunk.
    if (m_status->text() != statusEquip)
        m_status->setText(statusEquip);
}

void DialogoBuscaSonda::_cobrir()
{
    // With no parent the geometry is left as it is.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
}

bool DialogoBuscaSonda::eventFilter(QObject *o, QEvent *e)
{
    if (o == parentWidget() && e->type() == QEvent::Resize)
        _cobrir();
    // The event is never consumed, so the screen still handles its own resize.
    return QWidget::eventFilter(o, e);
}

void DialogoBuscaSonda::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Black at alpha 138 of 255, about 54% opacity, over the screen beneath.
    p.fillRect(rect(), QColor(0, 0, 0, 138));
}

// The event stays accepted either way, so no click passes through to the screen beneath. The
// content's geometry and the click position are both in this widget's coordinates.
void DialogoBuscaSonda::mousePressEvent(QMouseEvent *e)
{
    // A click outside the content dismisses it, like a click on the barrier.
    if (!m_conteudo->geometry().contains(e->position().toPoint()))
        fechar();
}

// The dialog is parented to the screen and returned unopened; the caller chooses how to open it.
QDialog *criarDialogoEspera(QWidget *tela)
{
    const QColor geral = QColor::fromRgba(globlalParametros::corGeral());
    auto *d = new DialogoMoldura(tela, geral);
    d->setObjectName(QStringLiteral("dialogoEspera"));
    auto *col = new QVBoxLayout(d);
    col->setSpacing(14);

    auto *titulo = new QLabel(tr_(QStringLiteral("aguarde")));
    titulo->setObjectName(QStringLiteral("tituloEspera"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(16);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    col->addWidget(titulo);

    auto *linha = new QHBoxLayout;
    auto *icone = new QLabel;
    icone->setPixmap(icones_sonda::ampulheta(32, QColor(0xFF, 0x98, 0x00)));
    auto *texto = new QLabel(tr_(QStringLiteral("aguardarleiturabancada")));
    texto->setObjectName(QStringLiteral("textoEspera"));
    texto->setWordWrap(true);
    // A 280 minimum width keeps the wrapped message from folding into a tall, narrow column.
    texto->setMinimumWidth(280);
    QFont ft = texto->font();
    ft.setPointSize(13);
    texto->setFont(ft);
    // AlignTop keeps the icon level with the first line when the message wraps, and stretch 1
    // gives the text the rest of the row.
    linha->addWidget(icone, 0, Qt::AlignTop);
    linha->addWidget(texto, 1);
    col->addLayout(linha);

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("okEspera"));
    ok->setFlat(true);
    ok->setCursor(Qt::PointingHandCursor);
    ok->setStyleSheet(QStringLiteral("#okEspera { color: %1; font-weight: bold; border: none; padding: 4px 12px; }")
                          .arg(geral.name()));
    // OK accepts the dialog; anything done on acceptance is up to the caller.
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    col->addWidget(ok, 0, Qt::AlignRight);
    return d;
}
