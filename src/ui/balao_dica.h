#pragma once
#include <QLabel>
#include <QPointer>
#include <QTimer>

// The hint bubble: a short text in a dark rounded box just above the widget it
// is about (the anchor), shown only when asked and hidden by itself after a
// while (3 s unless told).
//
// It is a child of the layer it is drawn over (the screen holding the anchor),
// so it hides with that screen, dies with it, and its timer with it; it also
// goes when the anchor goes. Nothing of it can stay over the next screen.
class BalaoDica : public QLabel {
    Q_OBJECT
public:
    static constexpr int duracaoPadraoMs = 3000;

    // `camada`: the anchor or one of its ancestors; the bubble stays inside it.
    BalaoDica(QWidget *ancora, QWidget *camada);

    void mostrar(const QString &texto, int duracaoMs = duracaoPadraoMs);
    QWidget *ancora() const { return m_ancora; }
    // The hide timer is running (the bubble is up and will go by itself).
    bool contando() const { return m_timer.isActive(); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void _posicionar();

    QPointer<QWidget> m_ancora;
    QTimer m_timer;
};
