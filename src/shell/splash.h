#pragma once
#include <QWidget>
#include <functional>

class QLabel;
class QMovie;

// The opening page: the maker's animation on white for 5.3 s, then it hands
// over to the main menu and is gone for good.
class Splash : public QWidget {
    Q_OBJECT
public:
    static constexpr int duracaoMs = 5300;

    // `aoTerminar` runs once, after the animation time, to put the menu in place.
    explicit Splash(std::function<void()> aoTerminar, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void _ajustarTamanho();

    QLabel *m_imagem;
    QMovie *m_filme;
};
