// A technician without a mouse: from the main menu, connect, open the NOx
// probe bench test, close what it opens, go back to the menu; Tab, Enter,
// Escape and the arrow keys only, always on the widget that has the focus.
#include "menu_teste.h"
#include "quadros.h"

#include "barras/class_appbar.h"
#include "barras/pilha_telas.h"
#include "screens_nox/sonda/dialogos_sonda.h"
#include "screens_nox/sonda/tela_teste_sonda.h"

#include <QAccessible>
#include <QLabel>
#include <QTimer>

namespace {

// The equipment's status with a probe network detected (byte 7).
QByteArray statusComRede(int codigoRede)
{
    QByteArray p = hexBytes("04 E2 00 00 00 00 00");
    p.append(char(codigoRede));
    return quadroRecebido(0x0EC0, p);
}

QString nomeAcessivel(QWidget *w)
{
    QAccessibleInterface *a = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    return a ? a->text(QAccessible::Name) : QString();
}

class CaminhoTeclado : public MenuTeste {
protected:
    void SetUp() override
    {
        MenuTeste::SetUp();
        // The equipment sends its status every 200 ms while the port is open,
        // as a real one does: the link stays up and the probe search ends.
        m_equipamento.setInterval(200);
        QObject::connect(&m_equipamento, &QTimer::timeout, [this] {
            if (fabrica->estado()->aberta && fabrica->estado()->roteiro.empty())
                fabrica->estado()->responder(statusComRede(5));
        });
        m_equipamento.start();
    }
    void TearDown() override
    {
        m_equipamento.stop();
        MenuTeste::TearDown();
    }

    static QWidget *janelaAtiva() { return QApplication::activeWindow(); }
    static QWidget *foco() { return QApplication::focusWidget(); }

    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        ASSERT_NE(foco(), nullptr) << "no widget has the keyboard focus";
        QTest::keyClick(foco(), k, m);
    }
    // Tab until the focused control is named so, at most once round the window.
    bool tabAte(const QString &nome, int maximo = 40)
    {
        for (int i = 0; i < maximo; ++i) {
            if (foco() && nomeAcessivel(foco()) == nome)
                return true;
            if (!foco())
                return false;
            QTest::keyClick(foco(), Qt::Key_Tab);
        }
        return false;
    }

    QTimer m_equipamento;
};

TEST_F(CaminhoTeclado, FromTheMenuToTheProbeScreenAndBackByKeyboardOnly)
{
    // No window manager: the window is brought to the front once, by hand.
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    PilhaTelas *pilha = janela->pilha();

    // Connect with the status bar's button.
    ASSERT_TRUE(tabAte(tr_(QStringLiteral("conectar"))));
    tecla(Qt::Key_Enter);
    ASSERT_TRUE(esperarAte([&] { return menu->rotuloStatus()->text() == tr_(QStringLiteral("conecxaoIniciada")); }));
    EXPECT_EQ(nomeAcessivel(foco()), tr_(QStringLiteral("desconectar")));

    // The NOx probe card: turn the carousel away and back with the arrows, then open it.
    const QString cartaoSonda = tr_(QStringLiteral("telatestedesonda"));
    ASSERT_TRUE(tabAte(cartaoSonda));
    tecla(Qt::Key_Right);
    EXPECT_NE(nomeAcessivel(foco()), cartaoSonda);
    tecla(Qt::Key_Left);
    ASSERT_EQ(nomeAcessivel(foco()), cartaoSonda);
    QWidget *cartao = foco();
    tecla(Qt::Key_Return);
    auto *tela = qobject_cast<TelaTesteSonda *>(pilha->currentWidget());
    ASSERT_NE(tela, nullptr);
    EXPECT_TRUE(tela->isVisible());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(tela->appbar()->rotuloTitulo()->text(), tr_(QStringLiteral("titulobancada")));

    // Connected, the screen searches for the probe under a dimming overlay that
    // takes the focus. Escape does not close it (only a click outside does):
    // the user waits until the equipment has found the probe network.
    ASSERT_TRUE(esperarAte([&] { return tela->dialogoBusca() && tela->dialogoBusca()->isVisible(); }));
    EXPECT_EQ(foco(), tela->dialogoBusca());
    tecla(Qt::Key_Escape);
    ASSERT_TRUE(esperarAte([&] { return !tela->dialogoBusca(); }, 15000));

    // Then the waiting dialog, a window of its own with the focus on its "OK":
    // Escape closes it.
    ASSERT_TRUE(esperarAte([&] { return tela->dialogoEspera() && janelaAtiva() == tela->dialogoEspera(); }, 5000));
    EXPECT_EQ(nomeAcessivel(foco()), QStringLiteral("OK"));
    tecla(Qt::Key_Escape);
    ASSERT_TRUE(esperarAte([&] { return tela->dialogoEspera() == nullptr; }, 2000));
    // A window manager gives the main window the activation back.
    if (janelaAtiva() != janela.get()) {
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }

    // Back to the menu with the top bar's back button.
    ASSERT_TRUE(tabAte(tr_(QStringLiteral("voltar"))));
    EXPECT_EQ(foco(), tela->appbar()->botaoVoltar());
    tecla(Qt::Key_Enter);
    ASSERT_TRUE(esperarAte([&] { return pilha->currentWidget() == menu && menu->isVisible(); }, 2000));
    // The keyboard carries on where it left: on the card that opened the screen.
    EXPECT_EQ(foco(), cartao);
    EXPECT_TRUE(menu->link().isConected());
}

} // namespace
