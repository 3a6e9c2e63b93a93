// The hint bubble and the animated progress bar the test screens share.
#include "ambiente_teste.h"
#include "ui/balao_dica.h"
#include "ui/barra_progresso_animada.h"

#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A screen-like layer holding a narrow column with a button at its foot.
class BalaoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        janela.resize(800, 500);
        tela = new QWidget(&janela);
        tela->setGeometry(0, 0, 600, 400);
        coluna = new QWidget(tela);
        coluna->setGeometry(10, 250, 120, 140);
        botao = new QPushButton(QStringLiteral("Iniciar"), coluna);
        botao->setGeometry(10, 90, 100, 30);
        janela.show();
    }

    QWidget janela;
    QWidget *tela = nullptr;
    QWidget *coluna = nullptr;
    QPushButton *botao = nullptr;
};

} // namespace

TEST_F(BalaoTeste, AboveItsAnchorWholeInsideTheLayer)
{
    auto *b = new BalaoDica(botao, tela);
    b->mostrar(QStringLiteral("Conecte-se ao equipamento antes de iniciar"));
    ASSERT_TRUE(b->isVisible());
    EXPECT_EQ(b->parentWidget(), tela);
    EXPECT_TRUE(b->contando());
    const QRect ancora(botao->mapTo(tela, QPoint()), botao->size());
    EXPECT_LT(b->geometry().bottom(), ancora.top());
    // Wider than the column it points into, yet whole on the screen.
    EXPECT_GT(b->width(), coluna->width());
    EXPECT_TRUE(tela->rect().contains(b->geometry()));
    EXPECT_TRUE(b->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(BalaoTeste, HidesByItselfAndWithItsLayerOrAnchor)
{
    auto *b = new BalaoDica(botao, tela);
    b->mostrar(QStringLiteral("dica"), 50);
    EXPECT_TRUE(esperarAte([&] { return !b->isVisible(); }));

    // The layer (the screen) leaves: the bubble is not left over what follows.
    b->mostrar(QStringLiteral("dica"));
    tela->hide();
    EXPECT_FALSE(b->isVisible());
    tela->show();
    EXPECT_FALSE(b->isVisible());

    // The anchor's panel swapped out takes the bubble with it.
    b->mostrar(QStringLiteral("dica"));
    coluna->hide();
    EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(b->contando());
}

TEST_F(BalaoTeste, DiesWithItsLayerOrItsAnchor)
{
    QPointer<BalaoDica> comACamada = new BalaoDica(botao, tela);
    comACamada->mostrar(QStringLiteral("dica"));
    delete tela;
    EXPECT_TRUE(comACamada.isNull());

    auto *outraTela = new QWidget(&janela);
    auto *outroBotao = new QPushButton(outraTela);
    QPointer<BalaoDica> comAAncora = new BalaoDica(outroBotao, outraTela);
    delete outroBotao;
    EXPECT_TRUE(esperarAte([&] { return comAAncora.isNull(); }));
}

TEST(BarraProgressoAnimada, ReachesEachCountWithinItsTotal)
{
    BarraProgressoAnimada barra(90, 50);
    barra.resize(900, 12);
    barra.show();
    EXPECT_EQ(barra.maximum(), 90 * BarraProgressoAnimada::passosPorUnidade);
    for (auto [pedido, mostrado] : {std::pair{45, 45}, std::pair{-3, 0}, std::pair{200, 90}, std::pair{90, 90}}) {
        barra.definirAlvo(pedido);
        ASSERT_TRUE(esperarAte([&] { return !barra.animando(); }));
        EXPECT_EQ(barra.value(), mostrado * BarraProgressoAnimada::passosPorUnidade) << pedido;
        EXPECT_EQ(barra.alvo(), mostrado);
    }
}

TEST(BarraProgressoAnimada, StepsPerPixelNotPerFrame)
{
    // One second of a 90 s reading on a 900-pixel bar is 10 pixels: about
    // ten steps over the second, where a frame-rate animation takes sixty.
    BarraProgressoAnimada barra(90, 1000);
    barra.resize(900, 12);
    barra.show();
    QSignalSpy passos(&barra, &QProgressBar::valueChanged);
    barra.definirAlvo(1);
    ASSERT_TRUE(esperarAte([&] { return !barra.animando(); }, 5000));
    EXPECT_EQ(barra.value(), BarraProgressoAnimada::passosPorUnidade);
    EXPECT_LE(passos.count(), 12);
    EXPECT_GE(passos.count(), 1);
}
