// The menu cards hold their pictures decoded for the box they are shown in
// (covering it, in device pixels), not at the files' full size, and decode
// them again when the window changes size.
#include "menu_teste.h"

#include "barras/class_appbar.h"
#include "shell/carrossel_menu.h"
#include "shell/splash.h"

#include <QLabel>
#include <QMovie>

#include <cmath>

class ImagensMenu : public MenuTeste {};

TEST_F(ImagensMenu, EachCardHoldsItsPictureAtItsBoxSizeAlsoAfterResizing)
{
    const QList<QSize> janelas{{1280, 720}, {1920, 1080}, {1366, 768}, {1024, 440}};
    for (const QSize &tamanho : janelas) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(tamanho.width()).arg(tamanho.height()).toStdString());
        janela->setFixedSize(tamanho);
        QCoreApplication::processEvents();
        ASSERT_EQ(menu->carrossel()->quantidade(), 8);
        for (int i = 0; i < 8; ++i) {
            Btinicio *c = menu->carrossel()->cartao(i);
            SCOPED_TRACE(c->titulo().toStdString());
            const qreal dpr = c->devicePixelRatioF();
            const QSizeF caixa = c->caixaImagem() * dpr;
            const QSize img = c->tamanhoImagem();
            ASSERT_FALSE(img.isEmpty());
            // Covers the box (sharp) ...
            EXPECT_GE(img.width(), int(std::floor(caixa.width())));
            EXPECT_GE(img.height(), int(std::floor(caixa.height())));
            // ... and no more than that along one side (the other overflows, cut).
            EXPECT_LE(std::min(img.width() - caixa.width(), img.height() - caixa.height()), 1.0)
                << img.width() << "x" << img.height() << " for " << caixa.width() << "x" << caixa.height();
        }
    }
}

TEST(ImagensMenuTamanho, DecodedSizeCoversTheBoxWithoutExceedingTheOriginal)
{
    struct Caso {
        QSize original;
        QSizeF caixa;
        qreal dpr;
        QSize esperado;
    };
    const QList<Caso> casos{
        {{900, 900}, {290, 340}, 1.0, {340, 340}},  // square picture, tall box
        {{900, 900}, {400, 300}, 1.0, {400, 400}},  // wide box
        {{900, 900}, {290, 340}, 2.0, {680, 680}},  // device pixels
        {{900, 900}, {400, 690}, 1.5, {900, 900}},  // the box is larger: the file's own size
        {{1200, 600}, {290, 340}, 1.0, {680, 340}}, // wide picture
        {{}, {290, 340}, 1.0, {}},                  // no picture
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Btinicio::tamanhoDecodificado(c.original, c.caixa, c.dpr), c.esperado)
            << c.caixa.width() << "x" << c.caixa.height() << " @" << c.dpr;
}

// The top bar's logo is held at the size it is shown (twice over for
// high-density screens), not at the file's.
TEST_F(ImagensMenu, BarLogoIsHeldAtTheSizeItIsShown)
{
    const QList<QPair<QSize, int>> janelas{{{1280, 720}, 60}, {{1024, 440}, 40}};
    for (const auto &[tamanho, altura] : janelas) {
        janela->setFixedSize(tamanho);
        QCoreApplication::processEvents();
        auto *logo = menu->appbar()->findChild<QLabel *>(QStringLiteral("logo"));
        ASSERT_NE(logo, nullptr);
        const QPixmap p = logo->pixmap();
        EXPECT_EQ(p.height(), altura * 2) << tamanho.height();
        EXPECT_EQ(p.deviceIndependentSize().height(), altura) << tamanho.height();
    }
}

// The opening animation's frames are window-sized images: once the menu takes
// over, the animation is gone, not kept under the menu.
TEST(SplashMemoria, AnimationIsReleasedWhenItEnds)
{
    bool terminou = false;
    Splash splash([&] { terminou = true; });
    splash.resize(800, 600);
    splash.show();
    EXPECT_NE(splash.findChild<QMovie *>(), nullptr);
    ASSERT_TRUE(esperarAte([&] { return terminou; }, Splash::duracaoMs + 5000));
    EXPECT_EQ(splash.findChild<QMovie *>(), nullptr);
    auto *imagem = splash.findChild<QLabel *>();
    ASSERT_NE(imagem, nullptr);
    EXPECT_EQ(imagem->movie(), nullptr);
}
