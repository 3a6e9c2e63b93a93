#pragma once
// The "more below" hint of a scrolling list: a small white box with a soft
// shadow and a down arrow that bounces, fading in and out. A tap scrolls on.
//
// The arrow bounces a few whole pixels: it is repainted exactly when it moves
// a pixel (twelve times a bounce), never in between, and only the arrow's
// strip of the hint is repainted. It moves only while the hint is on screen:
// hidden (its list hidden, the screen left), it stops.
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>

class QVariantAnimation;

class DicaRolagem : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int fadeMs = 300;
    static constexpr int periodoPuloMs = 800; // one bounce, down and back up
    static constexpr int amplitudePulo = 3;   // pixels each way

    explicit DicaRolagem(QWidget *parent = nullptr);

    // Fades in or out (nothing when it is already heading there).
    void definirVisivel(bool visivel);
    bool visivelAlvo() const { return m_alvo; }
    QSize sizeHint() const override { return {44, 36}; }

    // The arrow's offset in whole pixels, `ms` into the bounce.
    static int deslocamento(qint64 ms);
    // The first moment after `ms` at which that offset changes.
    static qint64 proximaMudanca(qint64 ms);
    // The arrow is bouncing (the hint shown and on screen).
    bool pulando() const { return m_pulo.isActive(); }
    int deslocamentoAtual() const { return m_deslocamento; }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _agendarPulo();
    void _pular();
    QRectF _caixa() const;
    // The strip the arrow bounces in.
    QRect _faixaSeta() const;

    bool m_alvo = false;
    qreal m_opacidade = 0.0;
    int m_deslocamento = 0;
    QElapsedTimer m_relogio;
    QTimer m_pulo;
    QVariantAnimation *m_fade;
    QPixmap m_seta;
    QPixmap m_moldura; // the shadow and the box, at the current size
};
