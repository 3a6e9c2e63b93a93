#pragma once
#include <QSize>

class QWidget;
class QDialog;
class ProcessoAjuda;

// The help chat: a window framing the hosted chat page. The browser engine
// costs about 150 MB and an OpenGL context, so the window lives in a program
// of its own (ombrelux-ajuda), started the first time help opens.
class ChatBotInterface {
public:
    virtual ~ChatBotInterface() = default;
    // Opens the chat window over the screen (returns at once). Returns the
    // alert shown in this process when the chat cannot open (no address
    // configured), else nullptr: the window then belongs to the chat program,
    // and a failure to start it is told later in an alert over the screen.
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
    // Whether the chat program (which holds the web view) was started in this run.
    static bool webViewCriado();
    // The one chat program of the run (created on first use, owned by the application).
    static ProcessoAjuda &processo();
};
