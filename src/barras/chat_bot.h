#pragma once
#include <QSize>

class QWidget;
class QDialog;

// The help chat: a dialog framing the hosted chat page. The web engine costs
// about 150 MB, so its view is created the first time help opens and kept for
// the next openings.
class ChatBotInterface {
public:
    virtual ~ChatBotInterface() = default;
    // Opens the chat dialog over the screen (returns at once; the dialog is
    // modal). With no chat address configured, says so in a short alert.
    virtual QDialog *showChatBot(QWidget *contexto) = 0;

    // The desktop implementation.
    static ChatBotInterface &padrao();

    // The web view's size for a window: 500 wide above a 605-wide window, else
    // 380; 70 % of the window's height.
    static QSize tamanhoWebView(const QSize &janela);
};

class ChatBotWindows : public ChatBotInterface {
public:
    QDialog *showChatBot(QWidget *contexto) override;
    // Whether the process-wide web view exists yet.
    static bool webViewCriado();
};
