#pragma once
// A strip across a screen that says something is wrong without stopping the
// technician (no dialog, nothing to press): hidden until given a text, read
// by assistive technology as an alert.
#include <QLabel>

class FaixaAviso : public QLabel {
    Q_OBJECT
public:
    explicit FaixaAviso(QWidget *parent = nullptr);
    // Shows the text; an empty one hides the strip.
    void definir(const QString &texto);
    void definirTamanhoFonte(int px);

private:
    void _aplicarEstilo();
    int m_fonte = 16;
};
