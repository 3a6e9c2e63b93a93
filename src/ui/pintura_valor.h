#pragma once
// Paints a live value label from the texts it has already laid out. A reading
// repaints its label 10 to 20 times a second, and QLabel lays the text out
// afresh (font shaping included) at every paint, although a reading moves
// among a handful of values. This keeps the last texts that came back, laid
// out once (QStaticText), and draws them where QLabel would; anything QLabel draws
// differently (rich text, a picture, wrapping, margins, a mnemonic, a style
// sheet rule on the label itself) is left to QLabel.
#include "ui/textos_guardados.h"

#include <QObject>

class QLabel;

class PinturaValor : public QObject {
public:
    // Installs the painting on `valor` (once).
    static PinturaValor *instalar(QLabel *valor);
    static PinturaValor *de(const QLabel *valor);

    // Whether the next paint of the label is drawn here (else by QLabel).
    bool pintaAqui() const;
    // Texts laid out and kept (at most `guardados`); a text is kept from the
    // second time it is shown.
    static constexpr int guardados = TextosGuardados::guardados;
    int textosGuardados() const { return m_textos.quantos(); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    explicit PinturaValor(QLabel *valor);
    bool _rotuloSimples() const;
    bool _textoSimples(const QString &texto) const;
    // False when QLabel paints this time (a text not seen before).
    bool _pintar();

    QLabel *m_valor;
    TextosGuardados m_textos;
};
