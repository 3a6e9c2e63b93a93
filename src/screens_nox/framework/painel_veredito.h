#pragma once
// The verdict panel of a test screen: a rounded band in the verdict's colour
// with its text (and, while a reading runs, a clock and the time left), and
// under it the start / cancel / report button with its hint bubbles
// ("conectese" and the like), shown only when the screen asks, for 3 s.
#include "ui/balao_dica.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

// The band: a rounded bar in the verdict's colour.
class FaixaVeredito : public QWidget {
    Q_OBJECT
public:
    explicit FaixaVeredito(QWidget *parent = nullptr);
    void definirCor(const QColor &cor);
    QColor cor() const { return m_cor; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_cor;
};

class PainelVeredito : public QWidget {
    Q_OBJECT
public:
    struct Tamanhos {
        int fonteFaixa;   // points of the band's text and time
        int alturaBotao;
        int fonteBotao;
        int larguraBotao;
    };

    explicit PainelVeredito(QWidget *parent = nullptr);

    // tempo empty: the band shows only the text.
    void definir(const QString &texto, const QColor &cor, const QString &tempo, const QString &textoBotao);
    // The button's background (the theme colour unless told; a screen greys
    // it while pressing it only explains why nothing happens).
    void definirCorBotao(const QColor &cor);
    void aplicarTamanhos(const Tamanhos &t);

    // The hint bubble over the button. It is drawn over the screen that holds
    // the panel and belongs to it: it goes with that screen, never over the next.
    void mostrarDica(const QString &texto);
    bool dicaVisivel() const;
    BalaoDica *dica() const { return m_dica; }

    QPushButton *botao() const { return m_botao; }
    FaixaVeredito *faixa() const { return m_faixa; }
    QLabel *textoFaixa() const { return m_texto; }
    QLabel *tempo() const { return m_tempo; }
    QLabel *iconeTempo() const { return m_icone; }

signals:
    void botaoPressionado();

private:
    FaixaVeredito *m_faixa;
    QLabel *m_texto;
    QLabel *m_icone;
    QLabel *m_tempo;
    QPushButton *m_botao;
    QPointer<BalaoDica> m_dica;
    QColor m_corBotao;
    int m_fonteFaixa = 0;
};
