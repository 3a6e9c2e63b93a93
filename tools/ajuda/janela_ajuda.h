#pragma once
#include "ui/dialogo_moldura.h"

#include <QUrl>

class QWebEngineView;

// The chat window: the card with its "ChatBot" header and red close button
// over the web view that frames the hosted chat page.
class JanelaAjuda : public DialogoMoldura {
    Q_OBJECT
public:
    JanelaAjuda(const QSize &tamanhoVisao, const QUrl &endereco);

public slots:
    // Shown again in front of the other windows (a second press of help).
    void trazerAFrente();

private:
    QWebEngineView *m_visao = nullptr;
};
