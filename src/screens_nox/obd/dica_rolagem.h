#pragma once
// The "more below" hint of a scrolling list: a small white box with a soft
// shadow and a down arrow that bounces, fading in and out. A tap scrolls on.
#include <QAbstractButton>
#include <QPixmap>
#include <QTimer>

class QVariantAnimation;

class DicaRolagem : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int fadeMs = 300;

    explicit DicaRolagem(QWidget *parent = nullptr);

    // Fades in or out (nothing when it is already heading there).
    void definirVisivel(bool visivel);
    bool visivelAlvo() const { return m_alvo; }
    QSize sizeHint() const override { return {44, 36}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_alvo = false;
    qreal m_opacidade = 0.0;
    qreal m_fase = 0.0;
    QTimer m_pulo;
    QVariantAnimation *m_fade;
    QPixmap m_seta;
};
