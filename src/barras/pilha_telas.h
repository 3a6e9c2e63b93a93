#pragma once
#include <QStackedWidget>
#include <functional>

// The window's screens, stacked over the main menu. The menu pushes a test
// screen with what to do once it has been closed; the top bar's back button
// closes the screen on top.
class PilhaTelas : public QStackedWidget {
    Q_OBJECT
public:
    explicit PilhaTelas(QWidget *parent = nullptr);

    // Shows the screen over the current one; `aoFechar` runs after it has been
    // closed (the screen itself is deleted later).
    void empilhar(QWidget *tela, std::function<void()> aoFechar = {});
    // Closes the screen on top, if it is not the bottom one.
    bool desempilhar();
    // Closes the given screen if it is on top.
    bool fechar(QWidget *tela);

    // The stack a widget is shown in, or null.
    static PilhaTelas *de(QWidget *w);

signals:
    void telaFechada(QWidget *tela);

private:
    struct Entrada {
        QWidget *tela;
        std::function<void()> aoFechar;
    };
    QList<Entrada> m_entradas;
};
