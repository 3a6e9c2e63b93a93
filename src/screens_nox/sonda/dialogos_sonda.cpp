/*
 * Builds the two dialogs of the probe screen. The first is the probe search overlay: it dims the
 * screen, shows an OBD warning, a spinner and the equipment status text, and emits fechado only on
 * its first close. The second is a framed wait dialog with an hourglass, a message and an OK
 * button that accepts it.
 */
#include "screens_nox/sonda/dialogos_sonda.h"

#include "comum/all_texts.h"
#include "comum/tema.h"
#include "ui/dialogo_moldura.h"
#include "ui/girador.h"
#include "ui/icones.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The screen behind shows dimmed, at a little over half.
const QColor veuBusca(0, 0, 0, 138);
} // namespace

DialogoBuscaSonda::DialogoBuscaSonda(QWidget *tela) : DialogoSobreposto(tela, true)
{
    setObjectName(QStringLiteral("dialogoBuscaSonda"));
    // done deletes the dialog because of this flag, so a pointer to it must not be used after
    // fechado.
    setAttribute(Qt::WA_DeleteOnClose);
    definirVeu(veuBusca);
    semMoldura();
    // The veil covers the area of the screen passed in as tela.
    cobrirArea(tela);

    auto *col = new QVBoxLayout(caixa());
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
}

void DialogoBuscaSonda::abrir()
{
    // open shows the dialog window-modal and returns at once, so the caller does not block.
    open();
}

void DialogoBuscaSonda::fechar()
{
    // reject goes through the done override below, like every other way of closing.
    reject();
}

void DialogoBuscaSonda::done(int resultado)
{
    // Whatever closes it (a click outside, Esc, the screen's delays) closes
    // it once.
    if (m_fechado)
        return;
    m_fechado = true;
    // The base done hides the dialog before fechado is emitted, and the flag set above blocks any
    // later call.
    DialogoSobreposto::done(resultado);
    emit fechado();
}

void DialogoBuscaSonda::atualizarTexto(const QString &statusEquip)
{
    // Setting the text only when it changes avoids repeated updates while the status repeats.
    if (m_status->text() != statusEquip)
        m_status->setText(statusEquip);
}

// Returns the dialog without showing it; its parent is tela, and the caller decides when to show
// it.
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
    icone->setPixmap(icones::pixmap(icones::Tipo::ampulheta, 32, QColor(0xFF, 0x98, 0x00)));
    auto *texto = new QLabel(tr_(QStringLiteral("aguardarleiturabancada")));
    texto->setObjectName(QStringLiteral("textoEspera"));
    texto->setWordWrap(true);
    // The minimum width keeps the word-wrapped message from shrinking to a narrow column.
    texto->setMinimumWidth(280);
    QFont ft = texto->font();
    ft.setPointSize(13);
    texto->setFont(ft);
    linha->addWidget(icone, 0, Qt::AlignTop);
    linha->addWidget(texto, 1);
    col->addLayout(linha);

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("okEspera"));
    ok->setFlat(true);
    ok->setCursor(Qt::PointingHandCursor);
    // The OK text takes the colour of corGeral, the same colour passed to the frame.
    ok->setStyleSheet(QStringLiteral("#okEspera { color: %1; font-weight: bold; border: none; padding: 4px 12px; }")
                          .arg(geral.name()));
    // OK only accepts the dialog; the dialog itself gives no other result.
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    col->addWidget(ok, 0, Qt::AlignRight);
    return d;
}
