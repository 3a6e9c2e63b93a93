// The framework's shared panels: the verdict panel, the countdown row and the
// chart panel, as a screen uses them and as the keyboard and the
// accessibility bus reach them.
#include "ambiente_teste.h"

#include "screens_nox/chart/b_line_chart.h"
#include "screens_nox/framework/linha_contagem.h"
#include "screens_nox/framework/painel_grafico.h"
#include "screens_nox/framework/painel_veredito.h"
#include "ui/barra_progresso_animada.h"
#include "ui/chave_alternancia.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Returns the widget's accessible role, or NoRole when Qt has no accessible interface for it.
QAccessible::Role papel(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    return i ? i->role() : QAccessible::NoRole;
}

// Returns the accessible name, or an empty string when no interface exists.
QString nome(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}

} // namespace

TEST(PainelVeredito, BandWithOrWithoutTheCountdownAndTheButton)
{
    PainelVeredito p;
    p.resize(300, 120);
    p.show();
    const QColor cinza = QColor::fromRgba(0xFFA09D96);
    // Given a time, the panel shows the clock and its icon, and the band's accessible name joins
    // text and time: "Aguarde 01:30".
    p.definir(QStringLiteral("Aguarde"), cinza, QStringLiteral("01:30"), QStringLiteral("Cancelar"));
    EXPECT_EQ(p.faixa()->cor(), cinza);
    EXPECT_EQ(p.textoFaixa()->text(), "Aguarde");
    EXPECT_TRUE(p.tempo()->isVisible());
    EXPECT_TRUE(p.iconeTempo()->isVisible());
    EXPECT_EQ(p.tempo()->text(), "01:30");
    EXPECT_EQ(nome(p.faixa()), "Aguarde 01:30");

    const QColor verde = QColor::fromRgba(0xFF188E00);
    // An empty time hides both the clock and its icon, and the band's name is the text alone.
    p.definir(QStringLiteral("Aprovado"), verde, QString(), QStringLiteral("Gerar relatório"));
    EXPECT_EQ(p.faixa()->cor(), verde);
    EXPECT_FALSE(p.tempo()->isVisible());
    EXPECT_FALSE(p.iconeTempo()->isVisible());
    EXPECT_EQ(nome(p.faixa()), "Aprovado");

    // The button: a real, focusable push button named by its text; Space and
    // a click both act.
    EXPECT_EQ(papel(p.botao()), QAccessible::Button);
    EXPECT_EQ(nome(p.botao()), "Gerar relatório");
    // Tests only the TabFocus bit, so any policy that includes Tab focus passes.
    EXPECT_TRUE(p.botao()->focusPolicy() & Qt::TabFocus);
    QSignalSpy pressoes(&p, &PainelVeredito::botaoPressionado);
    p.botao()->click();
    p.botao()->setFocus();
    QTest::keyClick(p.botao(), Qt::Key_Space);
    // One click and one Space press on the focused button give two emissions.
    EXPECT_EQ(pressoes.count(), 2);

    p.aplicarTamanhos({.fonteFaixa = 12, .alturaBotao = 34, .fonteBotao = 12, .larguraBotao = 150});
    EXPECT_EQ(p.botao()->size(), QSize(150, 34));
    EXPECT_EQ(p.textoFaixa()->font().pointSize(), 12);
}

TEST(PainelVeredito, HintOutsideAScreenStaysInsideThePanel)
{
    PainelVeredito p;
    p.resize(300, 120);
    p.show();
    p.mostrarDica(QStringLiteral("Conecte-se"));
    ASSERT_TRUE(p.dica());
    EXPECT_TRUE(p.dicaVisivel());
    // The hint is a child of the panel itself, so it stays inside the panel even with no screen
    // around it.
    EXPECT_EQ(p.dica()->parentWidget(), &p);
    EXPECT_EQ(p.dica()->text(), "Conecte-se");
    // Asked again: the same bubble, with the new text.
    auto *antes = p.dica();
    p.mostrarDica(QStringLiteral("Somente na fase de leitura"));
    EXPECT_EQ(p.dica(), antes);
    EXPECT_EQ(p.dica()->text(), "Somente na fase de leitura");
}

TEST(LinhaContagem, TextClockBarAndSwitches)
{
    // 90 units, so the bar's maximum is 90 × passosPorUnidade steps.
    LinhaContagem l(90);
    l.resize(900, 30);
    ChaveAlternancia *nox = l.adicionarChave(QStringLiteral(" NOx"), QColor::fromRgba(0xFFFF0000));
    ChaveAlternancia *o2 = l.adicionarChave(QStringLiteral(" O2"), QColor::fromRgba(0xFF1C71E0));
    l.show();
    EXPECT_EQ(l.chaves(), (QList<ChaveAlternancia *>{nox, o2}));
    EXPECT_EQ(l.barra()->maximum(), 90 * BarraProgressoAnimada::passosPorUnidade);

    // An empty time hides the clock and its icon while the bar still takes the target of 30.
    l.definir(QStringLiteral("Em leitura"), QString(), 30);
    EXPECT_EQ(l.texto()->text(), "Em leitura");
    EXPECT_FALSE(l.tempo()->isVisible());
    EXPECT_FALSE(l.iconeTempo()->isVisible());
    EXPECT_EQ(l.barra()->alvo(), 30);

    l.definir(QStringLiteral("Em leitura"), QStringLiteral("01:00"), 30);
    EXPECT_TRUE(l.tempo()->isVisible());
    EXPECT_TRUE(l.iconeTempo()->isVisible());
    EXPECT_EQ(l.tempo()->text(), "01:00");

    // Switches: on at start, toggled by Space as by a click, named by their label.
    EXPECT_TRUE(nox->isChecked());
    EXPECT_EQ(papel(nox), QAccessible::CheckBox);
    EXPECT_EQ(nome(o2), " O2");
    EXPECT_TRUE(o2->focusPolicy() & Qt::TabFocus);
    QSignalSpy mudancas(o2, &QAbstractButton::toggled);
    o2->setFocus();
    // Space on the focused switch toggles it once, from checked to unchecked.
    QTest::keyClick(o2, Qt::Key_Space);
    EXPECT_FALSE(o2->isChecked());
    EXPECT_EQ(mudancas.count(), 1);

    EXPECT_EQ(papel(l.barra()), QAccessible::ProgressBar);
    l.aplicarTamanhos(10);
    EXPECT_EQ(l.texto()->font().pointSize(), 10);
    EXPECT_EQ(nox->font().pointSize(), 10);
}

namespace {
struct CasoToque {
    const char *nome;
    std::function<void(QWidget *)> gesto;
    // passos is the number of duploToque emissions the gesture must produce.
    int passos;
};
void PrintTo(const CasoToque &c, std::ostream *os) { *os << c.nome; }
class PainelGraficoToque : public ::testing::TestWithParam<CasoToque> {};
} // namespace

// The axis step comes from a double click over the panel, or from Enter or
// Space once Tab has reached the layer; a single click does nothing.
TEST_P(PainelGraficoToque, StepsTheAxis)
{
    PainelGrafico p({.dicaZoom = QStringLiteral("Zoom NOx  2x"), .botaoInfo = true});
    p.resize(600, 400);
    p.show();
    ASSERT_TRUE(p.camadaToque());
    // The touch layer covers the whole panel, so a gesture anywhere over the chart reaches it.
    EXPECT_EQ(p.camadaToque()->geometry(), p.rect());
    QSignalSpy passos(&p, &PainelGrafico::duploToque);
    GetParam().gesto(p.camadaToque());
    EXPECT_EQ(passos.count(), GetParam().passos);
}

INSTANTIATE_TEST_SUITE_P(
    Gestos, PainelGraficoToque,
    ::testing::Values(
        CasoToque{"duploClique", [](QWidget *w) { QTest::mouseDClick(w, Qt::LeftButton, {}, w->rect().center()); }, 1},
        CasoToque{"cliqueSimples", [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }, 0},
        CasoToque{"enter", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }, 1},
        CasoToque{"espaco", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Space); }, 1}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(PainelGrafico, HintLayerAndInfoButtonOnlyWhereAsked)
{
    PainelGrafico completo({.dicaZoom = QStringLiteral("Zoom NOx  2x"), .botaoInfo = true});
    completo.resize(600, 400);
    completo.show();
    ASSERT_TRUE(completo.dicaZoom());
    EXPECT_EQ(completo.dicaZoom()->text(), "Zoom NOx  2x");
    // The layer takes the zoom hint as its accessible name and reaches keyboard focus only by Tab.
    EXPECT_EQ(nome(completo.camadaToque()), "Zoom NOx  2x");
    EXPECT_EQ(completo.camadaToque()->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(papel(completo.camadaToque()), QAccessible::Button);
    ASSERT_TRUE(completo.botaoInfo());
    // The info button stays reachable above the layer.
    const QPoint centroInfo = completo.botaoInfo()->geometry().center();
    // childAt at the button's centre returns the button, so the full-size layer does not cover it.
    EXPECT_EQ(completo.childAt(centroInfo), completo.botaoInfo());
    QSignalSpy infos(&completo, &PainelGrafico::infoPressionado);
    QTest::mouseClick(completo.botaoInfo(), Qt::LeftButton);
    EXPECT_EQ(infos.count(), 1);
    completo.definirTextoInfo(QStringLiteral("Info sonda"));
    EXPECT_EQ(nome(completo.botaoInfo()), "Info sonda");

    // A screen without zoom or info (the ammonia chart): only the chart.
    PainelGrafico simples({});
    EXPECT_EQ(simples.dicaZoom(), nullptr);
    EXPECT_EQ(simples.camadaToque(), nullptr);
    EXPECT_EQ(simples.botaoInfo(), nullptr);
    EXPECT_NE(simples.grafico(), nullptr);
}
