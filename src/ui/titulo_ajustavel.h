#pragma once
#include <QLabel>

// A one-line title that never widens its bar: when the bar is narrower than
// the text, the font steps down to a floor and what still does not fit is
// elided (the whole title then shows as a tooltip).
class TituloAjustavel : public QLabel {
public:
    explicit TituloAjustavel(QWidget *parent = nullptr);

    // Sets the text (and the tooltip when it does not fit).
    void definirTexto(const QString &texto);
    // Nominal pixel size of the font (the bar's size for the window height).
    void definirFonte(int pixels);
    int fonteNominal() const { return m_fonte; }
    // The pixel size and text painted at a given width.
    int fonteNaLargura(int largura) const;
    QString textoNaLargura(int largura) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QFont fonteCom(int pixels) const;
    void atualizarDica();

    int m_fonte = 30;
    static constexpr int fontePiso = 16;
};
