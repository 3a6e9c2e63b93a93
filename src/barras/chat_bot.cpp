/*
 * Opens the help chat through one shared helper process, created on first use and owned by the
 * application object. When no chat address is configured, showChatBot only shows a local alert.
 * Otherwise it remembers the calling screen and asks the process to open at a size and position
 * taken from that screen's window. Failures the process reports later appear as an error alert
 * over the remembered screen.
 */
#include "barras/chat_bot.h"

#include "barras/enderecos.h"
#include "barras/processo_ajuda.h"
#include "comum/all_texts.h"
#include "ui/custom_alert_dialog.h"
#include "ui/dialogo_moldura.h"
#include "ui/icones.h"

#include <QApplication>
#include <QPointer>

namespace {
QPointer<ProcessoAjuda> g_processo;
// The screen the last opening came from: a late failure is told over it.
QPointer<QWidget> g_contexto;

QString textoSemEndereco()
{
    const std::optional<QString> t = AllTexts::getTexto(QStringLiteral("ajudanaoconfigurada"));
    // A missing text, or the literal "null", falls back to the built-in Portuguese sentence.
    if (t && *t != QLatin1String("null"))
        return *t;
    return QStringLiteral("A ajuda online não está configurada neste computador.");
}

CustomAlertDialog::Icone iconeInfo() { return {icones::Tipo::info, 35, QColor::fromRgba(0xFAB4B4B4)}; }
} // namespace

ChatBotInterface &ChatBotInterface::padrao()
{
    static ChatBotWindows chat;
    return chat;
}

QSize ChatBotInterface::tamanhoWebView(const QSize &janela)
{
    // Example: an 800x600 window gives 500x420, and a 600-wide window gives a width of 380.
    return QSize(janela.width() > 605 ? 500 : 380, qRound(janela.height() * 0.7));
}

ProcessoAjuda &ChatBotWindows::processo()
{
    if (!g_processo) {
        g_processo = new ProcessoAjuda(QCoreApplication::instance());
        QObject::connect(g_processo, &ProcessoAjuda::falhou, g_processo, [](const QString &motivo) {
            // The QPointer clears itself when the screen is destroyed, so the alert then goes over
            // the active window.
            QWidget *sobre = g_contexto ? g_contexto.data() : QApplication::activeWindow();
            CustomAlertDialog::show(sobre, false, CustomAlertDialog::iconeErro(), motivo, QStringLiteral("ChatBot"));
        });
    }
    return *g_processo;
}

bool ChatBotWindows::webViewCriado() { return g_processo && g_processo->jaIniciado(); }

QDialog *ChatBotWindows::showChatBot(QWidget *contexto)
{
    const QString endereco = enderecos::chat();
    if (endereco.isEmpty())
        return CustomAlertDialog::show(contexto, false, iconeInfo(), textoSemEndereco(), QStringLiteral("ChatBot"));
    QWidget *janela = contexto ? contexto->window() : nullptr;
    g_contexto = contexto;
    // With no context, the size comes from 1280x720 and the placement rectangle is empty.
    const QSize tamanho = janela ? janela->size() : QSize(1280, 720);
    const QRect sobre = janela ? QRect(janela->mapToGlobal(QPoint(0, 0)), janela->size()) : QRect();
    processo().abrir(endereco, tamanhoWebView(tamanho), sobre);
    return nullptr;
}
