#pragma once
// Keyboard use of the bars' and the menu's controls: Enter activates a button
// as Space does, and a control that has the keyboard focus shows a mark.
#include <QAbstractButton>
#include <QColor>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyleOption>
#include <QToolButton>

namespace focoTeclado {

// The mark shows once the user moves the focus with the keyboard (Tab), as
// desktop toolkits do, so a mouse user never sees it.
bool marcaVisivel(const QWidget *w);

// The mark: a rounded outline `recuo` pixels inside the widget's edge.
void desenharMarca(QWidget *w, const QColor &cor, int recuo = 1, qreal raio = 6);

// Enter and Return click the button (Space already does); true when handled.
bool acionarComEnter(QAbstractButton *botao, QKeyEvent *e);

} // namespace focoTeclado

namespace focoTeclado {
template <class Botao>
struct OpcaoDeEstilo;
template <>
struct OpcaoDeEstilo<QPushButton> {
    using Tipo = QStyleOptionButton;
};
template <>
struct OpcaoDeEstilo<QToolButton> {
    using Tipo = QStyleOptionToolButton;
};
} // namespace focoTeclado

// A stock button (QPushButton, QToolButton) that Enter also activates and
// that draws the focus mark over its own look, in place of the style's focus
// frame. Only Tab gives it the focus: a click never leaves a mark behind.
template <class Botao>
class BotaoTeclado : public Botao {
public:
    explicit BotaoTeclado(QWidget *parent = nullptr) : Botao(parent) { this->setFocusPolicy(Qt::TabFocus); }

    // Screens call this on every redraw: repaint only for a new mark.
    void definirMarca(const QColor &cor, int recuo = 1, qreal raio = 6)
    {
        if (cor == m_cor && recuo == m_recuo && raio == m_raio)
            return;
        m_cor = cor;
        m_recuo = recuo;
        m_raio = raio;
        this->update();
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (!focoTeclado::acionarComEnter(this, e))
            Botao::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent *e) override
    {
        Botao::paintEvent(e);
        if (focoTeclado::marcaVisivel(this))
            focoTeclado::desenharMarca(this, m_cor, m_recuo, m_raio);
    }
    void initStyleOption(typename focoTeclado::OpcaoDeEstilo<Botao>::Tipo *opcao) const override
    {
        Botao::initStyleOption(opcao);
        opcao->state &= ~QStyle::State_HasFocus;
    }

private:
    QColor m_cor = Qt::black;
    int m_recuo = 1;
    qreal m_raio = 6;
};
