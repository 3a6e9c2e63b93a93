#pragma once
#include <QDialog>

class QFrame;

// A dialog drawn over the whole window it belongs to: the window behind is
// darkened (black at 20 %) and the content sits in a white box with rounded
// corners and a 5-pixel green border. Optionally a tap outside the box
// closes it (reject), as the list and the confirmations do.
class DialogoSobreposto : public QDialog {
    Q_OBJECT
public:
    explicit DialogoSobreposto(QWidget *parent = nullptr, bool fechaAoTocarFora = false);

    // The white box that holds the content.
    QFrame *caixa() const { return m_caixa; }
    // Covers `janela` (its top-level window) from now on.
    void cobrir(QWidget *janela);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QFrame *m_caixa;
    QWidget *m_janela = nullptr;
    bool m_fechaAoTocarFora;
};
