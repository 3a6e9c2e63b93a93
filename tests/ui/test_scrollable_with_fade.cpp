// The scroll view with faded edges: which fade shows at which scroll offset,
// and clicks going through a fade to what lies under it.
#include "ui/scrollable_with_fade.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Builds a column of `linhas` buttons, each 40 px high, with no margins or spacing, and wraps it
// in a shown 300×200 ScrollableWithFade. With 20 rows the content is 800 px tall and must scroll;
// with 2 rows (80 px) it fits.
struct Painel {
    explicit Painel(int linhas)
    {
        auto *conteudo = new QWidget;
        auto *col = new QVBoxLayout(conteudo);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        for (int i = 0; i < linhas; ++i) {
            auto *b = new QPushButton(QString::number(i));
            b->setFixedHeight(40);
            col->addWidget(b);
            botoes << b;
        }
        fade = new ScrollableWithFade(conteudo);
        fade->resize(300, 200);
        fade->show();
        // Lets layout and showing finish, so the scroll bar's range and the fades' geometry are
        // settled before a test reads them.
        QCoreApplication::processEvents();
    }
    ~Painel() { delete fade; }
    QScrollBar *barra() const { return fade->area()->verticalScrollBar(); }

    ScrollableWithFade *fade;
    QList<QPushButton *> botoes;
};

// One case: the offset is taken from the end (maximum minus deslocamentoDoFim) when that field is
// 0 or more, else deslocamento is used as is. topo and base are the expected visibilities of the
// two fades.
struct CasoFade {
    int deslocamentoDoFim; // -1: from the top instead
    int deslocamento;
    bool topo;
    bool base;
};

class FadePorDeslocamento : public ::testing::TestWithParam<CasoFade> {};

} // namespace

TEST(ScrollableWithFade, BeforeAnyScrollOnlyTheBottomFadeShows)
{
    Painel p(20);
    EXPECT_FALSE(p.fade->topoVisivel());
    EXPECT_TRUE(p.fade->baseVisivel());
    EXPECT_TRUE(p.fade->gradienteBase()->isVisible());
    EXPECT_EQ(p.fade->gradienteBase()->height(), ScrollableWithFade::alturaGradiente);
    // QRect::bottom() is top + height − 1, so a fade flush with the view's lower edge has its
    // bottom at height() − 1.
    EXPECT_EQ(p.fade->gradienteBase()->geometry().bottom(), p.fade->height() - 1);
    EXPECT_EQ(p.fade->area()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_P(FadePorDeslocamento, FadesFollowTheOffset)
{
    Painel p(20);
    const auto &c = GetParam();
    // For example, {6, 0, …} scrolls to maximum − 6, and {-1, 5, …} scrolls to offset 5.
    const int valor = c.deslocamentoDoFim >= 0 ? p.barra()->maximum() - c.deslocamentoDoFim : c.deslocamento;
    p.barra()->setValue(valor);
    EXPECT_EQ(p.fade->topoVisivel(), c.topo);
    EXPECT_EQ(p.fade->gradienteTopo()->isVisible(), c.topo);
    EXPECT_EQ(p.fade->baseVisivel(), c.base);
    EXPECT_EQ(p.fade->gradienteBase()->isVisible(), c.base);
}

// The cases bracket both thresholds. At offsets 0 and 5 there is no top fade; at 6 there is. At 6
// from the end the bottom fade still shows; at 5 or 0 from the end it is gone.
INSTANTIATE_TEST_SUITE_P(Deslocamentos, FadePorDeslocamento,
                         ::testing::Values(CasoFade{-1, 0, false, true}, CasoFade{-1, 5, false, true},
                                           CasoFade{-1, 6, true, true}, CasoFade{6, 0, true, true},
                                           CasoFade{5, 0, true, false}, CasoFade{0, 0, true, false}));

// Two 40 px rows fit in the 200 px view, so the range collapses to 0 and neither edge fades.
TEST(ScrollableWithFade, ContentThatFitsHasNoFade)
{
    Painel p(2);
    EXPECT_EQ(p.barra()->maximum(), 0);
    EXPECT_FALSE(p.fade->baseVisivel());
    EXPECT_FALSE(p.fade->topoVisivel());
}

TEST(ScrollableWithFade, ClicksGoThroughTheFades)
{
    Painel p(20);
    // Scrolling to half the range puts both edges far enough from their ends that both fades show.
    p.barra()->setValue(p.barra()->maximum() / 2);
    ASSERT_TRUE(p.fade->topoVisivel() && p.fade->baseVisivel());
    // Clicked through the window, as a pointer would: the window finds the
    // widget under the point.
    for (QWidget *fade : {p.fade->gradienteTopo(), p.fade->gradienteBase()}) {
        // Each fade's centre is taken in the scroll view's coordinates. Each button maps that
        // point into its own coordinates to find the one lying beneath it.
        const QPoint centro = fade->geometry().center();
        QPushButton *botao = nullptr;
        for (QPushButton *b : p.botoes)
            if (b->rect().contains(b->mapFrom(p.fade, centro)))
                botao = b;
        ASSERT_TRUE(botao) << fade->objectName().toStdString();
        QSignalSpy cliques(botao, &QPushButton::clicked);
        // The click goes to the window at window coordinates, so Qt itself decides which widget
        // receives it. A fade that took mouse input would leave the button's count at 0.
        QTest::mouseClick(p.fade->windowHandle(), Qt::LeftButton, {}, p.fade->mapTo(p.fade->window(), centro));
        EXPECT_EQ(cliques.count(), 1) << botao->text().toStdString();
    }
}
