#pragma once
// The two dialogs that open with the NOx probe screen: the probe search
// (over the dimmed screen, closed by a click outside its content) and the
// waiting dialog that follows it.
#include "ui/dialogo_sobreposto.h"

class QDialog;
class QLabel;

// An overlay of the screen itself, not of the window: it goes with the screen,
// and the screen's own delays close it. No box: its content sits straight on
// the veil.
class DialogoBuscaSonda : public DialogoSobreposto {
    Q_OBJECT
public:
    explicit DialogoBuscaSonda(QWidget *tela);

    void abrir();
    // Closes it (as a click outside or Esc does); `fechado` follows, once.
    void fechar();
    // The refresh action: the equipment status text shown under the spinner.
    void atualizarTexto(const QString &statusEquip);

    QLabel *textoStatus() const { return m_status; }

signals:
    void fechado();

protected:
    void done(int resultado) override;

private:
    QLabel *m_status;
    bool m_fechado = false;
};

// The waiting dialog: modal, closed only by its "OK".
QDialog *criarDialogoEspera(QWidget *tela);
