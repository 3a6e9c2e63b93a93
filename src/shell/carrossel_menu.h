#pragma once
#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

class QPainter;

// One menu card: the test's picture with a border in the general colour and
// the title band below it; the title shrinks from 22 down to 12 points to fit.
// A button named by its title: the carousel lets Tab reach the centre card,
// Enter or Space opens it, and the arrow keys turn the carousel.
class Btinicio : public QAbstractButton {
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
    // The picture's box at the base size, and the size its picture is held at:
    // decoded for that box (covering it, in device pixels), never larger.
    QSizeF caixaImagem() const;
    QSize tamanhoImagem() const { return m_imagem.size(); }
    static QSize tamanhoDecodificado(const QSize &original, const QSizeF &caixa, qreal escalaTela);

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void desenhar(QPainter &p, const QRectF &caixa);
    void carregarImagem();

    QString m_titulo;
    QString m_caminhoImagem;
    QSize m_tamanhoOriginal;
    QPixmap m_imagem;
    QSize m_base{290, 380};
    int m_alturaJanela = 720;
    int m_alturaCarrossel = 430;
};

// The carousel of the eight cards in a loop, the centre card enlarged. Moves
// by arrows, dots, wheel, drag and the Left/Right keys, 300 ms with easing;
// reports the card it settles on. Only the centre card takes the Tab focus,
// and the focus follows it when the keys turn the carousel. Nothing runs at
// rest, and a turn the menu stops showing (a test screen opened over it)
// settles at once.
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
    bool animando() const { return m_animacao.state() == QAbstractAnimation::Running; }
    void proximo() { animarParaPosicao(m_alvo + 1); }
    void anterior() { animarParaPosicao(m_alvo - 1); }
    // Left and Right turn the carousel; true when the key was one of them.
    bool teclaDeGiro(QKeyEvent *e);

signals:
    void centroMudou(int indice);
    void cartaoPressionado(int indice);

protected:
    void resizeEvent(QResizeEvent *) override;
    void hideEvent(QHideEvent *) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void animarParaPosicao(double alvo);
    // The centre card is the one Tab reaches; a card that had the focus hands it on.
    void atualizarFoco();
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

// Below the carousel: previous arrow, one dot per card, next arrow; all
// buttons. A dot is named by its card's title; the arrows are named by their
// hint and described by the card they lead to. Left and Right turn the
// carousel from any of them.
class IndicatorCarousel : public QWidget {
    Q_OBJECT
public:
    IndicatorCarousel(Carrossel *carrossel, int quantidade, const QColor &cor, QWidget *parent = nullptr);
    void definirCentro(int indice);
    QAbstractButton *ponto(int i) const { return m_pontos.value(i); }
    QAbstractButton *setaAnterior() const { return m_anterior; }
    QAbstractButton *setaProxima() const { return m_proxima; }
    // Previous arrow, the dots, next arrow: the Tab order.
    QList<QWidget *> controlesEmOrdem() const;
    void atualizarTextos();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    Carrossel *m_carrossel;
    QColor m_cor;
    int m_centro = 0;
    QList<QAbstractButton *> m_pontos;
    QAbstractButton *m_anterior;
    QAbstractButton *m_proxima;
};
