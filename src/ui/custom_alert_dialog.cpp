/*
 * Builds the standard alert as a framed dialog over the context's top-level window. It has a title
 * row with the icon and bold title, the centred message, and an action row with the status code
 * and an OK button that accepts. open() returns at once, and the frame deletes itself on close.
 */
#include "ui/custom_alert_dialog.h"

#include "comum/tema.h"
#include "ui/dialogo_moldura.h"
#include "link/texto_equipamento.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DialogoMoldura *CustomAlertDialog::show(QWidget *contexto, bool mostrarCodigoStatus, const Icone &icone,
                                        const QString &mensagem, const QString &titulo)
{
    const QColor geral = QColor::fromRgba(globlalParametros::corGeral());
    // With no context, the dialog has no parent.
    auto *dialogo = new DialogoMoldura(contexto ? contexto->window() : nullptr, geral);
    dialogo->setObjectName(QStringLiteral("CustomAlertDialog"));
    dialogo->setMinimumWidth(440);

    auto *coluna = new QVBoxLayout(dialogo);
    coluna->setSpacing(14);

    auto *linhaTitulo = new QHBoxLayout;
    auto *rotuloIcone = new QLabel;
    rotuloIcone->setPixmap(icones::pixmap(icone.tipo, icone.tamanho, icone.cor));
    // The object names let callers find the parts afterwards. The file-open alert finds "mensagem"
    // this way to make it selectable.
    rotuloIcone->setObjectName(QStringLiteral("icone"));
    auto *rotuloTitulo = new QLabel(titulo);
    rotuloTitulo->setObjectName(QStringLiteral("titulo"));
    rotuloTitulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px;"));
    rotuloTitulo->setWordWrap(true);
    linhaTitulo->addWidget(rotuloIcone);
    linhaTitulo->addSpacing(10);
    linhaTitulo->addWidget(rotuloTitulo, 1);
    coluna->addLayout(linhaTitulo);

    auto *rotuloMensagem = new QLabel(mensagem);
    rotuloMensagem->setObjectName(QStringLiteral("mensagem"));
    rotuloMensagem->setAlignment(Qt::AlignCenter);
    rotuloMensagem->setWordWrap(true);
    rotuloMensagem->setStyleSheet(QStringLiteral("font-size: 15px;"));
    coluna->addWidget(rotuloMensagem);

    auto *acoes = new QHBoxLayout;
    // The status label is always added, empty when not asked for, so the stretch keeps OK at the
    // right either way.
    auto *codigo = new QLabel(mostrarCodigoStatus ? textoEquipamento::codigoStatus() : QString());
    codigo->setObjectName(QStringLiteral("codigoStatus"));
    acoes->addWidget(codigo);
    acoes->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("ok"));
    ok->setFlat(true);
    ok->setCursor(Qt::PointingHandCursor);
    // The OK text uses the same general colour as the frame's border.
    ok->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px; color: %1; padding: 6px 14px;")
                          .arg(geral.name()));
    QObject::connect(ok, &QPushButton::clicked, dialogo, &QDialog::accept);
    acoes->addWidget(ok);
    coluna->addLayout(acoes);

    dialogo->open();
    return dialogo;
}
