/*
 * Creates the action buttons and fills them through a style sheet. The bool overload picks the
 * theme colour or a grey, then goes through the ARGB overload.
 */
#include "screens_nox/framework/botao_acao.h"

#include "comum/tema.h"

#include <QColor>

BotaoTeclado<QPushButton> *novoBotaoAcao(const QString &nome)
{
    auto *b = new BotaoTeclado<QPushButton>;
    b->setObjectName(nome);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(38);
    b->definirMarca(Qt::white, 2, 10);
    return b;
}

void corBotaoAcao(QPushButton *b, quint32 argb, int fonte, int recuo)
{
    const QString estilo =
        QStringLiteral("QPushButton { background: %1; color: white; border: 2px solid white; border-radius: 10px;"
                       " font-weight: bold; font-size: %2px; padding: 4px %3px; }")
            .arg(QColor::fromRgba(argb).name())
            .arg(fonte)
            .arg(recuo);
    // Setting an identical sheet would still restyle the button, and this runs on every redraw.
    if (b->styleSheet() != estilo)
        b->setStyleSheet(estilo);
}

void corBotaoAcao(QPushButton *b, bool usavel, int fonte, int recuo, quint32 cinza)
{
    corBotaoAcao(b, usavel ? globlalParametros::corGeral() : cinza, fonte, recuo);
}
