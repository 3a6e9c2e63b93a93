/*
 * Creates a screen's report button, disabled and with a hint that it is waiting for readings, and
 * switches it on or off as readings arrive.
 */
#include "screens_nox/framework/botao_relatorio.h"

#include "comum/all_texts.h"

BotaoTeclado<QPushButton> *novoBotaoRelatorio()
{
    auto *b = new BotaoTeclado<QPushButton>;
    b->setObjectName(QStringLiteral("botaoRelatorio"));
    b->setText(tr_(QStringLiteral("gerarrelatorio")));
    b->setAccessibleName(b->text());
    b->setCursor(Qt::PointingHandCursor);
    b->setEnabled(false);
    b->setToolTip(tr_(QStringLiteral("aguardandoleituras")));
    b->setAccessibleDescription(b->toolTip());
    return b;
}

void definirBotaoRelatorio(QPushButton *botao, bool comLeituras)
{
    // The enabled state implies the hint, so when it already matches there is nothing to change.
    if (botao->isEnabled() == comLeituras)
        return;
    botao->setEnabled(comLeituras);
    // With readings the hint is empty, which clears both the tooltip and the accessible
    // description.
    const QString dica = comLeituras ? QString() : tr_(QStringLiteral("aguardandoleituras"));
    botao->setToolTip(dica);
    botao->setAccessibleDescription(dica);
}
