#pragma once
// One parameter of the OBD list: a white rounded box bordered in the theme
// colour with the label (two thirds of the width, cut with an ellipsis) and
// the value. It fades in and slides up from a fifth of its height once, when
// it first joins the list; new texts later only repaint it.
#include <QWidget>

class QVariantAnimation;

class EntradaObd : public QWidget {
    Q_OBJECT
public:
    static constexpr int duracaoMs = 400;
    static constexpr int raioCanto = 10;

    EntradaObd(const QString &rotulo, const QString &valor, QWidget *parent = nullptr);

    void definirValor(const QString &valor);
    const QString &rotulo() const { return m_rotulo; }
    const QString &valor() const { return m_valor; }
    // Starts the entry's appearance after `atrasoMs`.
    void aparecer(int atrasoMs);
    // 0 before the appearance, 1 once it is done.
    qreal progresso() const { return m_progresso; }
    bool animando() const;
    void definirFonte(int pontos);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString m_rotulo;
    QString m_valor;
    qreal m_progresso = 1.0;
    QVariantAnimation *m_animacao = nullptr;
    QFont m_fonteRotulo;
    QFont m_fonteValor;
    QString m_rotuloCortado; // the label as it fits, for its width
    int m_larguraCortada = -1;
    int m_larguraTextoRotulo = 0;
    int m_larguraTextoValor = -1; // measured again for a new value or font
};
