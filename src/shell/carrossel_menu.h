#pragma once
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

// One menu card: the test's picture with a border in the general colour and
// the title band below it; the title shrinks from 22 down to 12 points to fit.
class Btinicio : public QWidget {
    Q_OBJECT
public:
    Btinicio(const QString &titulo, const QString &imagem, QWidget *parent = nullptr);

    // Card size for a window height H and carousel height C.
    static QSize tamanhoCartao(int alturaJanela, int alturaCarrossel);
    static int alturaFaixaTitulo(int alturaJanela) { return alturaJanela <= 800 ? 40 : 50; }
    void definirGeometriaBase(int alturaJanela, int alturaCarrossel);
    void definirTitulo(const QString &titulo);
    const QString &titulo() const { return m_titulo; }
    QSize tamanhoBase() const { return m_base; }

signals:
    void pressionado();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_titulo;
    QPixmap m_imagem;
    QSize m_base{290, 380};
    int m_alturaJanela = 720;
    int m_alturaCarrossel = 430;
};

// The carousel of the eight cards in a loop, the centre card enlarged. Moves
// by arrows, dots, wheel and drag, 300 ms with easing; reports the card it
// settles on.
class Carrossel : public QWidget {
    Q_OBJECT
public:
    explicit Carrossel(QWidget *parent = nullptr);

    void adicionar(Btinicio *cartao);
    int quantidade() const { return int(m_cartoes.size()); }
    Btinicio *cartao(int i) const { return m_cartoes.value(i); }
    int indiceCentral() const;
    void definirGeometria(int alturaJanela, int alturaCarrossel);

    void animarPara(int indice);
    void proximo() { animarParaPosicao(m_alvo + 1); }
    void anterior() { animarParaPosicao(m_alvo - 1); }

signals:
    void centroMudou(int indice);
    void cartaoPressionado(int indice);

protected:
    void resizeEvent(QResizeEvent *) override;
    void wheelEvent(QWheelEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void animarParaPosicao(double alvo);
    void posicionar();
    double passo() const;

    QList<Btinicio *> m_cartoes;
    double m_posicao = 0; // continuous; card i is centred at i (mod count)
    double m_alvo = 0;
    QVariantAnimation m_animacao;
    int m_alturaJanela = 720;
    int m_alturaCarrossel = 430;
    // Dragging.
    bool m_pressionado = false;
    bool m_arrastando = false;
    double m_xInicio = 0;
    double m_posicaoInicio = 0;
};

// Below the carousel: previous arrow, one dot per card, next arrow.
class IndicatorCarousel : public QWidget {
    Q_OBJECT
public:
    IndicatorCarousel(Carrossel *carrossel, int quantidade, const QColor &cor, QWidget *parent = nullptr);
    void definirCentro(int indice);
    QWidget *ponto(int i) const { return m_pontos.value(i); }
    QWidget *setaAnterior() const { return m_anterior; }
    QWidget *setaProxima() const { return m_proxima; }
    void atualizarTextos();

private:
    Carrossel *m_carrossel;
    QColor m_cor;
    QList<QWidget *> m_pontos;
    QWidget *m_anterior;
    QWidget *m_proxima;
};
