/*
 * Builds a clickable white panel with an info button and a grid of bold labels, the NOx and O2
 * values, and their units. definir updates the values' text, colour and accessible names, and
 * aplicarTamanhos sets the fonts from the probe screen's sizes. A left click on the panel or
 * activating the button opens at most one reference pop-up, placed under the panel.
 */
#include "screens_nox/sonda/container_de_leitura.h"

#include "comum/all_texts.h"
#include "ui/atualizacao_barata.h"
#include "ui/icones.h"
#include "ui/largura_reservada.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

ContainerDeLeitura::ContainerDeLeitura(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("containerDeLeitura"));
    setStyleSheet(QStringLiteral("#containerDeLeitura { background: white; border-radius: 10px; }"));
    setCursor(Qt::PointingHandCursor);

    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(6, 6, 8, 6);
    // The whole panel opens the reference on a click; the mark is the same
    // action as a real button, for the keyboard and assistive technology.
    m_icone = new QToolButton;
    m_icone->setObjectName(QStringLiteral("botaoReferencia"));
    m_icone->setIcon(icones::icone(icones::Tipo::info, 16, QColor(0x9E, 0x9E, 0x9E)));
    m_icone->setIconSize({16, 16});
    m_icone->setAutoRaise(true);
    // StrongFocus lets the button be reached with Tab as well as clicked.
    m_icone->setFocusPolicy(Qt::StrongFocus);
    m_icone->setAccessibleName(tr_(QStringLiteral("referencia_aprovacao_ar")));
    // The tooltip reuses the accessible name, so both read the same translated text.
    m_icone->setToolTip(m_icone->accessibleName());
    connect(m_icone, &QToolButton::clicked, this, &ContainerDeLeitura::abrirReferencia);
    linha->addWidget(m_icone, 0, Qt::AlignVCenter);

    auto *grade = new QGridLayout;
    grade->setHorizontalSpacing(6);
    grade->setVerticalSpacing(2);
    // Every label made here is kept in m_rotulos so that aplicarTamanhos can resize them all
    // together.
    auto rotulo = [this](const QString &t) {
        auto *l = new QLabel(t);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        m_rotulos << l;
        return l;
    };
    // These placeholder texts are shown until the first definir, and the initial accessible names
    // are built from them.
    m_nox = new QLabel(QStringLiteral("0"));
    m_o2 = new QLabel(QStringLiteral("0.0"));
    for (QLabel *v : {m_nox, m_o2}) {
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A new reading repaints the value only, at the right of its cell.
        LarguraReservada::reservar(v);
        cobrirFundo(v, Qt::white);
    }
    m_nox->setAccessibleName(nomeLeitura(QStringLiteral("NOx:"), m_nox->text(), QStringLiteral("ppm")));
    m_o2->setAccessibleName(nomeLeitura(QStringLiteral("O2:"), m_o2->text(), QStringLiteral("%")));
    grade->addWidget(rotulo(QStringLiteral("NOx:")), 0, 0);
    grade->addWidget(m_nox, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    grade->addWidget(rotulo(QStringLiteral("ppm")), 0, 2);
    grade->addWidget(rotulo(QStringLiteral("O2:")), 1, 0);
    grade->addWidget(m_o2, 1, 1, Qt::AlignRight | Qt::AlignVCenter);
    grade->addWidget(rotulo(QStringLiteral("%")), 1, 2);
    // Only the value column stretches, so the labels and units keep their natural width.
    grade->setColumnStretch(1, 1);
    linha->addLayout(grade, 1);
}

void ContainerDeLeitura::definir(const QString &nox, const QColor &corNox, const QString &o2, const QColor &corO2)
{
    // Each value is read with its label and unit: "NOx: 185 ppm".
    definirLeitura(m_nox, nox, QStringLiteral("NOx:"), QStringLiteral("ppm"));
    definirCorTexto(m_nox, corNox);
    definirLeitura(m_o2, o2, QStringLiteral("O2:"), QStringLiteral("%"));
    definirCorTexto(m_o2, corO2);
}

void ContainerDeLeitura::aplicarTamanhos(const TamanhosSonda &t)
{
    definirFonte(m_nox, t.fonteValor, true);
    definirFonte(m_o2, t.fonteValor, true);
    // The labels use fonteRotulo plus 2 points, bold.
    for (QLabel *l : m_rotulos)
        definirFonte(l, t.fonteRotulo + 2, true);
}

void ContainerDeLeitura::mouseReleaseEvent(QMouseEvent *e)
{
    // A press that is released outside the panel does nothing, and the base handler still runs in
    // every case.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        abrirReferencia();
    QFrame::mouseReleaseEvent(e);
}

void ContainerDeLeitura::abrirReferencia()
{
    // m_popup is a QPointer and turns null when the pop-up deletes itself on close. So a click
    // while it is open does nothing, and a click after it closes builds a new one.
    if (m_popup)
        return;
    // Qt::Popup closes when the user clicks anywhere outside it.
    auto *popup = new QFrame(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setObjectName(QStringLiteral("referencia"));
    popup->setStyleSheet(QStringLiteral("#referencia { background: white; border: 1px solid #9E9E9E; }"));
    auto *col = new QVBoxLayout(popup);
    col->setContentsMargins(10, 8, 10, 8);
    auto *titulo = new QLabel(tr_(QStringLiteral("referencia_aprovacao_ar")));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    titulo->setObjectName(QStringLiteral("tituloReferencia"));
    // A fixed free-air reference, not the approval limit (NOx below 40 ppm).
    auto *texto = new QLabel(QStringLiteral("NOx < 10ppm\n19% < O2 < 21%"));
    texto->setObjectName(QStringLiteral("textoReferencia"));
    col->addWidget(titulo);
    col->addWidget(texto);
    popup->adjustSize();
    // The pop-up's top-left corner sits at the panel's bottom-left corner, in screen coordinates.
    popup->move(mapToGlobal(QPoint(0, height())));
    m_popup = popup;
    popup->show();
}
