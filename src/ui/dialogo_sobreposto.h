#pragma once
#include <QDialog>
#include <QPointer>

class QFrame;

// A dialog drawn over the whole window it belongs to: the window behind is
// darkened (black at 20 %) and the content sits, centred, in a white box
// with rounded corners and a 5-pixel green border. Optionally a tap outside
// the box closes it (reject), as the list and the confirmations do.
//
// Once it covers a window it is a child widget of that window, not a window
// of its own: it paints the veil itself over the screen below, so it looks
// the same with or without a compositor. While shown it takes every mouse
// and keyboard event of the window (the screen below gets none); Esc rejects
// it as in any dialog. Without a window to cover it is a plain dialog.
class DialogoSobreposto : public QDialog {
    Q_OBJECT
public:
    explicit DialogoSobreposto(QWidget *parent = nullptr, bool fechaAoTocarFora = false);

    // The white box that holds the content.
    QFrame *caixa() const { return m_caixa; }
    // Covers `janela` from now on: its top-level window, or the overlay it
    // names when it is one (a confirmation over the list).
    void cobrir(QWidget *janela);
    // What is covered (null while nothing is).
    QWidget *coberta() const { return m_janela; }

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    bool focusNextPrevChild(bool next) override;

private:
    void _ajustar();

    QFrame *m_caixa;
    QPointer<QWidget> m_janela;
    // Where the keyboard was before the overlay took it, given back on hide.
    QPointer<QWidget> m_focoAnterior;
    bool m_fechaAoTocarFora;
};
