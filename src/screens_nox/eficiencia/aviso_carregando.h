#pragma once
// "Loading" over the dimmed screen, without a frame, while the screen gets
// ready for the chosen vehicle. The user cannot dismiss it; its owner closes it.
#include "ui/dialogo_sobreposto.h"

class QLabel;

class AvisoCarregando : public DialogoSobreposto {
    Q_OBJECT
public:
    explicit AvisoCarregando(QWidget *tela);
    void fechar();
    QLabel *texto() const { return m_texto; }

public slots:
    // Neither Escape nor anything else closes it.
    void reject() override {}

private:
    QLabel *m_texto;
};
