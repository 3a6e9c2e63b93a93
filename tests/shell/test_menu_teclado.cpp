// The menu by keyboard and to assistive technology: Tab order follows the
// layout, every stop is a button named by its visible text, Enter and Space
// press, the arrow keys turn the carousel with the focus on the centre card,
// and only a keyboard-focused control shows the focus mark.
#include "menu_teste.h"

#include "barras/class_appbar.h"
#include "barras/pilha_telas.h"
#include "shell/carrossel_menu.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QToolButton>

namespace {

QWidget *foco() { return QApplication::focusWidget(); }

// Tab, as a user presses it, until the control has the focus.
bool tabAte(QWidget *alvo, int maximo = 40)
{
    for (int i = 0; i < maximo && foco() && foco() != alvo; ++i)
        QTest::keyClick(foco(), Qt::Key_Tab);
    return foco() == alvo;
}

QString nomeDe(QWidget *w)
{
    if (!w)
        return QStringLiteral("(none)");
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
}

class MenuTeclado : public MenuTeste {
protected:
    void SetUp() override
    {
        MenuTeste::SetUp();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }
    QWidget *atalho(const char *chave) const
    {
        return menu->appbar()->findChild<QWidget *>(QStringLiteral("atalho_") + QLatin1String(chave));
    }
    QString titulo(int i) const { return menu->carrossel()->cartao(i)->titulo(); }
};

TEST_F(MenuTeclado, TabFollowsTheLayoutAndEachStopIsAButtonNamedByItsText)
{
    struct Parada {
        QWidget *controle;
        QString nome;
    };
    IndicatorCarousel *ind = menu->indicador();
    QList<Parada> esperado{{menu->appbar()->botaoSobre(), tr_(QStringLiteral("sobre"))},
                           {menu->appbar()->botaoConfiguracoes(), tr_(QStringLiteral("configuracoes"))},
                           {atalho("relatorios"), tr_(QStringLiteral("relatorios"))},
                           {atalho("ajuda"), tr_(QStringLiteral("ajuda"))},
                           {atalho("Youtube"), QStringLiteral("Youtube")},
                           {menu->carrossel()->cartao(0), tr_(QStringLiteral("telatestedesonda"))},
                           {ind->setaAnterior(), tr_(QStringLiteral("maistestes"))}};
    for (int i = 0; i < 8; ++i)
        esperado.append({ind->ponto(i), titulo(i)});
    esperado.append({ind->setaProxima(), tr_(QStringLiteral("maistestes"))});
    esperado.append({menu->botaoConectar(), tr_(QStringLiteral("conectar"))});

    // Round the whole window once, starting from the last stop.
    menu->botaoConectar()->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(foco(), menu->botaoConectar());
    for (const Parada &p : esperado) {
        QTest::keyClick(foco(), Qt::Key_Tab);
        ASSERT_EQ(foco(), p.controle) << "expected " << nomeDe(p.controle).toStdString() << ", got "
                                      << nomeDe(foco()).toStdString();
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(p.controle);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Button) << nomeDe(p.controle).toStdString();
        EXPECT_EQ(a->text(QAccessible::Name), p.nome) << nomeDe(p.controle).toStdString();
        EXPECT_TRUE(a->state().focused) << nomeDe(p.controle).toStdString();
    }
    // Shift+Tab goes back the same way.
    QTest::keyClick(foco(), Qt::Key_Backtab);
    EXPECT_EQ(foco(), ind->setaProxima());

    // The arrows say where they lead.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ind->setaAnterior())->text(QAccessible::Description), titulo(7));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ind->setaProxima())->text(QAccessible::Description), titulo(1));
}

// A key pressed on a focused control, and what it must have done.
struct Acionamento {
    const char *nome;
    Qt::Key tecla;
    std::function<QWidget *(Telamenuprincipal *)> controle;
    std::function<bool(Telamenuprincipal *)> feito;
};
void PrintTo(const Acionamento &a, std::ostream *os) { *os << a.nome; }

class TeclaAciona : public MenuTeclado, public ::testing::WithParamInterface<Acionamento> {};

TEST_P(TeclaAciona, TheFocusedControl)
{
    const Acionamento a = GetParam();
    QWidget *alvo = a.controle(menu);
    ASSERT_TRUE(tabAte(alvo)) << nomeDe(foco()).toStdString();
    QTest::keyClick(alvo, a.tecla);
    EXPECT_TRUE(esperarAte([&] { return a.feito(menu); }, 2000));
}

PilhaTelas *pilhaDe(Telamenuprincipal *m) { return PilhaTelas::de(m); }

INSTANTIATE_TEST_SUITE_P(
    Menu, TeclaAciona,
    ::testing::Values(
        Acionamento{"pontoEnter", Qt::Key_Enter, [](Telamenuprincipal *m) { return m->indicador()->ponto(3); },
                    [](Telamenuprincipal *m) { return m->indiceCentral() == 3; }},
        Acionamento{"pontoEspaco", Qt::Key_Space, [](Telamenuprincipal *m) { return m->indicador()->ponto(5); },
                    [](Telamenuprincipal *m) { return m->indiceCentral() == 5; }},
        Acionamento{"proximaReturn", Qt::Key_Return, [](Telamenuprincipal *m) { return m->indicador()->setaProxima(); },
                    [](Telamenuprincipal *m) { return m->indiceCentral() == 1; }},
        Acionamento{"anteriorEspaco", Qt::Key_Space, [](Telamenuprincipal *m) { return m->indicador()->setaAnterior(); },
                    [](Telamenuprincipal *m) { return m->indiceCentral() == 7; }},
        Acionamento{"conectarEnter", Qt::Key_Enter, [](Telamenuprincipal *m) { return m->botaoConectar(); },
                    [](Telamenuprincipal *m) { return m->link().isConected(); }},
        Acionamento{"cartaoEnter", Qt::Key_Return, [](Telamenuprincipal *m) { return m->carrossel()->cartao(0); },
                    [](Telamenuprincipal *m) { return pilhaDe(m)->currentWidget() != m; }},
        Acionamento{"cartaoEspaco", Qt::Key_Space, [](Telamenuprincipal *m) { return m->carrossel()->cartao(0); },
                    [](Telamenuprincipal *m) { return pilhaDe(m)->currentWidget() != m; }},
        Acionamento{"sobreEnter", Qt::Key_Enter, [](Telamenuprincipal *m) { return m->appbar()->botaoSobre(); },
                    [](Telamenuprincipal *) {
                        for (QWidget *w : QApplication::topLevelWidgets())
                            if (w->objectName() == QLatin1String("CustomAlertDialog") && w->isVisible())
                                return true;
                        return false;
                    }}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(MenuTeclado, ArrowsTurnTheCarouselAndTheFocusFollowsTheCentreCard)
{
    Carrossel *c = menu->carrossel();
    ASSERT_TRUE(tabAte(c->cartao(0)));
    QTest::keyClick(foco(), Qt::Key_Right);
    EXPECT_EQ(foco(), c->cartao(1));
    ASSERT_TRUE(esperarAte([&] { return menu->indiceCentral() == 1; }, 2000));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(menu->indicador()->setaProxima())->text(QAccessible::Description),
              titulo(2));
    QTest::keyClick(foco(), Qt::Key_Left);
    QTest::keyClick(foco(), Qt::Key_Left);
    EXPECT_EQ(foco(), c->cartao(7));
    ASSERT_TRUE(esperarAte([&] { return menu->indiceCentral() == 7; }, 2000));
    // Only the centre card is a Tab stop: the next Tab leaves the carousel.
    QTest::keyClick(foco(), Qt::Key_Tab);
    EXPECT_EQ(foco(), menu->indicador()->setaAnterior());

    // From the indicator the arrows turn the carousel and the focus stays put.
    QWidget *ponto = menu->indicador()->ponto(2);
    ASSERT_TRUE(tabAte(ponto));
    QTest::keyClick(ponto, Qt::Key_Right);
    EXPECT_EQ(foco(), ponto);
    EXPECT_TRUE(esperarAte([&] { return menu->indiceCentral() == 0; }, 2000));
}

// A control the keyboard reaches, by name.
struct Controle {
    const char *nome;
    std::function<QWidget *(Telamenuprincipal *)> de;
};
void PrintTo(const Controle &c, std::ostream *os) { *os << c.nome; }

class MarcaDeFoco : public MenuTeclado, public ::testing::WithParamInterface<Controle> {};

TEST_P(MarcaDeFoco, OnlyWithKeyboardFocus)
{
    QWidget *w = GetParam().de(menu);
    // Start away from it (the window gives its first control the focus, unmarked).
    QWidget *longe = menu->botaoConectar();
    if (w == longe)
        longe = menu->appbar()->botaoSobre();
    longe->setFocus(Qt::OtherFocusReason);
    const QImage semFoco = w->grab().toImage();
    ASSERT_TRUE(tabAte(w));
    const QImage comFoco = w->grab().toImage();
    EXPECT_NE(comFoco, semFoco);
    QTest::keyClick(w, Qt::Key_Tab);
    ASSERT_NE(foco(), w);
    EXPECT_EQ(w->grab().toImage(), semFoco);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MarcaDeFoco,
    ::testing::Values(Controle{"sobre", [](Telamenuprincipal *m) { return static_cast<QWidget *>(m->appbar()->botaoSobre()); }},
                      Controle{"atalho", [](Telamenuprincipal *m) { return m->appbar()->findChild<QWidget *>("atalho_ajuda"); }},
                      Controle{"cartao", [](Telamenuprincipal *m) { return static_cast<QWidget *>(m->carrossel()->cartao(0)); }},
                      Controle{"seta", [](Telamenuprincipal *m) { return static_cast<QWidget *>(m->indicador()->setaAnterior()); }},
                      Controle{"ponto", [](Telamenuprincipal *m) { return static_cast<QWidget *>(m->indicador()->ponto(2)); }},
                      Controle{"conectar", [](Telamenuprincipal *m) { return static_cast<QWidget *>(m->botaoConectar()); }}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(MenuTeclado, ClickDoesNotTakeTheFocus)
{
    // A mouse user's look stays as it was: no control takes the focus (and
    // its mark) from a click.
    QWidget *antes = foco();
    for (QWidget *w : {static_cast<QWidget *>(menu->indicador()->ponto(4)),
                       static_cast<QWidget *>(menu->indicador()->setaProxima()),
                       static_cast<QWidget *>(menu->botaoConectar())}) {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        EXPECT_EQ(nomeDe(foco()), nomeDe(antes)) << nomeDe(w).toStdString();
    }
}

// Counts the windows shown while it lives.
class JanelasMostradas : public QObject {
public:
    JanelasMostradas() { qApp->installEventFilter(this); }
    ~JanelasMostradas() override { qApp->removeEventFilter(this); }
    QStringList nomes;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
            nomes << nomeDe(static_cast<QWidget *>(o));
        return false;
    }
};

// A control shown before it had a parent opens as a window of its own, and
// without a window manager that window keeps the activation: the keyboard
// then reaches nothing.
TEST_F(MenuTeclado, OpeningAScreenKeepsTheWindowActiveWithTheFocus)
{
    JanelasMostradas janelas;
    auto *tela = new TelaSimples(menu->sessao(), OpcoesTelaTeste{});
    menu->abrirTela(tela);
    QCoreApplication::processEvents();
    EXPECT_EQ(janelas.nomes.join(QStringLiteral(", ")).toStdString(), "");
    EXPECT_EQ(QApplication::activeWindow(), janela.get());
    ASSERT_NE(foco(), nullptr);
    EXPECT_TRUE(tela->isAncestorOf(foco()) || foco() == tela);
}

} // namespace
