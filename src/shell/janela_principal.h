#pragma once
#include <QWidget>
#include <functional>

class PilhaTelas;
class QTimer;

// The one window: a stack of screens (the splash, then the main menu with the
// test screens pushed over it). While prevent-close is on, the close button
// does not close it but asks `aoPedirFechamento` (the menu's confirmation).
// Once back at the bottom screen (the menu after the splash, or after a test
// screen closed), the memory freed is handed back to the system, after a
// second's pause.
class JanelaPrincipal : public QWidget {
    Q_OBJECT
public:
    explicit JanelaPrincipal(QWidget *parent = nullptr);

    PilhaTelas *pilha() const { return m_pilha; }
    // Puts the bottom screen in place (the menu after the splash); the old
    // bottom screen is deleted.
    void definirTelaBase(QWidget *tela);

    void setImpedirFechamento(bool ligado) { m_impedirFechamento = ligado; }
    bool impedirFechamento() const { return m_impedirFechamento; }
    std::function<void()> aoPedirFechamento;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    PilhaTelas *m_pilha;
    QTimer *m_devolverMemoria;
    bool m_impedirFechamento = false;
};
