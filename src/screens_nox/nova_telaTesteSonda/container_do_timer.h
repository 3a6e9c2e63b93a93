#pragma once
// The timer panel of the NOx probe screen: the verdict band (with the
// countdown while a reading runs) and the start / cancel / report button with
// its "connect first" hint bubble.
#include "screens_nox/nova_telaTesteSonda/tamanhos_sonda.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>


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

class ContainerDoTimer : public QWidget {
    Q_OBJECT
public:
    static constexpr int duracaoDicaMs = 3000;

    explicit ContainerDoTimer(QWidget *parent = nullptr);

    // tempo empty: the band shows only the text.
    void definir(const QString &texto, const QColor &cor, const QString &tempo, const QString &textoBotao);
    void aplicarTamanhos(const TamanhosSonda &t, int larguraJanela);
    // The hint bubble over the button, shown only when asked, for 3 s.
    void mostrarDica(const QString &texto);
    bool dicaVisivel() const;
    QLabel *dica() const { return m_dica; }

    QPushButton *botao() const { return m_botao; }
    FaixaVeredito *faixa() const { return m_faixa; }
    QLabel *textoFaixa() const { return m_texto; }
    QLabel *tempo() const { return m_tempo; }
    QLabel *iconeTempo() const { return m_icone; }

private:
    FaixaVeredito *m_faixa;
    QLabel *m_texto;
    QLabel *m_icone;
    QLabel *m_tempo;
    QPushButton *m_botao;
    QPointer<QLabel> m_dica;
    QTimer m_timerDica;
    int m_fonteFaixa = 0;
};
