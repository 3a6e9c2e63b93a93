#pragma once
#include <QColor>
#include <QDialog>
#include <QPointer>

class QFrame;

// A dialog drawn over the whole window it belongs to, or over one screen: what
// is covered is darkened (black at 20 % unless told) and the content sits,
// centred, in a white box with rounded corners and a 5-pixel green border (or,
// without the frame, straight on the veil). Optionally a tap outside the box
// closes it (reject), as the list, the confirmations and the probe search do.
//
// Once it covers something it is a child widget of it, not a window of its
// own: it paints the veil itself over what lies below, so it looks the same
// with or without a compositor, and it goes with what it covers. While shown
// it takes every mouse and keyboard event there (nothing below gets any); Esc
// rejects it as in any dialog. Without anything to cover it is a plain dialog.
class DialogoSobreposto : public QDialog {
    Q_OBJECT
public:
    explicit DialogoSobreposto(QWidget *parent = nullptr, bool fechaAoTocarFora = false);

    // The white box that holds the content.
    QFrame *caixa() const { return m_caixa; }
    // Covers `janela` from now on: its top-level window, or the overlay it
    // names when it is one (a confirmation over the list).
    void cobrir(QWidget *janela);
    // Covers exactly `area` (a screen) from now on: it goes, hides and dies
    // with that screen, never staying over the next one.
    void cobrirArea(QWidget *area);
    // What is covered (null while nothing is).
    QWidget *coberta() const { return m_janela; }

    void definirVeu(const QColor &veu);
    QColor veu() const { return m_veu; }
    // The content goes straight on the veil, without the white box.
    void semMoldura();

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
    void _cobrirAlvo(QWidget *alvo);
    void _ajustar();

    QFrame *m_caixa;
    QPointer<QWidget> m_janela;
    // Where the keyboard was before the overlay took it, given back on hide.
    QPointer<QWidget> m_focoAnterior;
    bool m_fechaAoTocarFora;
    QColor m_veu;
};
