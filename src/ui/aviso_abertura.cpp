/*
 * Builds and shows the alert for something the system could not open. The message picks a
 * translated reason by target and puts the path or address on the next line. The dialog is opened
 * with that message, and then its message label is made selectable.
 */
#include "ui/aviso_abertura.h"

#include "comum/all_texts.h"
#include "ui/custom_alert_dialog.h"
#include "ui/dialogo_moldura.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace avisoAbertura {

QString mensagem(Alvo alvo, const QString &caminhoOuEndereco)
{
    if (alvo == Alvo::endereco)
        return tr_(QStringLiteral("endereconaoabriu")) + QLatin1Char('\n') + caminhoOuEndereco;
    QString chave = alvo == Alvo::pasta ? QStringLiteral("pastanaoabriu") : QStringLiteral("arquivonaoabriu");
    // Only a file is checked for existence. A missing file gets its own reason instead of the
    // generic one.
    if (alvo == Alvo::arquivo && !QFileInfo::exists(caminhoOuEndereco))
        chave = QStringLiteral("arquivonaoencontrado");
    return tr_(chave) + QLatin1Char('\n') + QDir::toNativeSeparators(caminhoOuEndereco);
}

DialogoMoldura *mostrar(QWidget *contexto, Alvo alvo, const QString &caminhoOuEndereco)
{
    DialogoMoldura *d = CustomAlertDialog::show(contexto, false, CustomAlertDialog::iconeErro(),
                                                mensagem(alvo, caminhoOuEndereco), tr_(QStringLiteral("naoabriu")));
    // The path is there to be copied.
    if (auto *texto = d->findChild<QLabel *>(QStringLiteral("mensagem")))
        texto->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return d;
}

} // namespace avisoAbertura
