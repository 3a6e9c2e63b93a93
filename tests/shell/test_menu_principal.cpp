// The main menu: connecting, taking the link back after a test screen, the
// confirmed close, the equipment version check and the carousel indicator.
#include "menu_teste.h"
#include "comum/log.h"
#include "link/ad_serial_com.h"
#include "link/globais_equip.h"
#include "link/requisicao_protocolo.h"
#include "porta_falsa.h"
#include "screens_nox/framework/tela_teste_base.h"
#include "shell/carrossel_menu.h"
#include "shell/janela_principal.h"
#include "shell/tela_menu_principal.h"
#include "barras/class_appbar.h"
#include "barras/class_restart.h"
#include "barras/pilha_telas.h"
#include "barras/verificacao_versao.h"
#include "ui/faixa_aviso.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// Drives the menu fixture's window through the fake serial port's factory, which records every
// frame written so the tests can count them. Each outcome is checked through the menu's labels,
// buttons and log lines. Both frames here are built once with RequisicaoProtocolo::quadro and
// compared byte for byte with what the port received. Tests that need a live link call conectar()
// first, and a CapturaLog made just before an action collects only the lines that action logs.
const QByteArray quadroParar = RequisicaoProtocolo::quadro({0xFF, 0xFF, 0xFF});
const QByteArray quadroFim = RequisicaoProtocolo::quadro({0x00, 0xC0, 0xC0});

TEST_F(MenuTeste, StartsDisconnectedAndOnlyTheButtonConnectsAndDisconnects)
{
    QTest::qWait(100);
    EXPECT_FALSE(menu->link().buscandoEquip());
    EXPECT_EQ(menu->rotuloStatus()->text(), tr_(QStringLiteral("conecxaoNaoIniciada")));
    EXPECT_EQ(menu->botaoConectar()->text(), tr_(QStringLiteral("conectar")));
    EXPECT_TRUE(janela->impedirFechamento());

    menu->botaoConectar()->click();
    EXPECT_EQ(menu->rotuloStatus()->text(), tr_(QStringLiteral("conectando")) + QStringLiteral("..."));
    EXPECT_TRUE(menu->rotuloStatus()->styleSheet().contains(QStringLiteral("#148245")));
    ASSERT_TRUE(esperarAte([&] { return menu->link().isConected(); }));
    EXPECT_TRUE(esperarAte([&] { return menu->botaoConectar()->text() == tr_(QStringLiteral("desconectar")); }, 500));
    EXPECT_EQ(menu->rotuloStatus()->text(), tr_(QStringLiteral("conecxaoIniciada")));
    EXPECT_TRUE(menu->botaoConectar()->styleSheet().contains(QStringLiteral("color: #9c2317")));

    // The capture starts here, so only the disconnect's log lines are checked.
    ombrelux::CapturaLog log;
    menu->botaoConectar()->click();
    // Disconnecting closes the fake port, which shows in the factory's shared state.
    EXPECT_FALSE(fabrica->estado()->aberta);
    EXPECT_TRUE(log.contem(QStringLiteral("🔴 Finalizando log...")));
    EXPECT_TRUE(log.contem(QStringLiteral("🟡 Log finalizado e salvo.")));
}

TEST_F(MenuTeste, TakesTheLinkBackAfterTheScreenClosesAndSendsStopOnce)
{
    conectar();
    auto *tela = new TelaSimples(menu->sessao(), OpcoesTelaTeste{});
    menu->abrirTela(tela);
    // One byte through the link's data callback now reaches the screen's callback, not the menu's,
    // so the menu's flag stays false.
    menu->link().callbackDado(QByteArray::fromHex("00"));
    ASSERT_FALSE(menu->sessao().menuRecebendo()); // the screen has the data callback now

    ombrelux::CapturaLog log;
    QElapsedTimer relogio;
    relogio.start();
    tela->appbar()->voltar();
    EXPECT_TRUE(log.contem(QStringLiteral(".then da tela menu")));
    // The stop frame must go out exactly once, and the next check needs it no sooner than about
    // 190 ms after voltar.
    ASSERT_TRUE(esperarAte([&] { return fabrica->contar(quadroParar) == 1; }, 2000));
    EXPECT_GE(relogio.elapsed(), 190);
    // One pass through that branch matches the single stop frame.
    EXPECT_EQ(log.contar(QStringLiteral("entrou na condicao")), 1);

    // The menu's callbacks are back: its data callback sets the flag and
    // restarts the read timer the screen had stopped.
    EXPECT_TRUE(esperarAte([&] { return menu->link().timerAtivo(); }, 1000));
    // Even an empty payload makes the menu's callback set the flag.
    menu->link().callbackDado(QByteArray());
    EXPECT_TRUE(menu->sessao().menuRecebendo());
    log.limpar();
    menu->link().callbackConexao(true);
    EXPECT_TRUE(log.contem(QStringLiteral("conectado menu (callbackbool)? true")));

    // Still one stop frame 400 ms later, so returning to the menu never repeats it.
    QTest::qWait(400);
    EXPECT_EQ(fabrica->contar(quadroParar), 1);
}

TEST_F(MenuTeste, CloseAsksFirstNoChangesNothingYesUnconnectedSendsNoEndCommand)
{
    // "nao": nothing changes.
    janela->close();
    QDialog *d = janela->findChild<QDialog *>(QStringLiteral("dialogoFechar"));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(janela->isVisible());
    // The dialog stays open until a button is pressed, and choosing nao records no step.
    d->findChild<QPushButton *>(QStringLiteral("nao"))->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(passos.isEmpty());
    EXPECT_TRUE(janela->isVisible());

    // "sim" while not connected: no end command, scale restored, exit 0.
    menu->onWindowClose()->findChild<QPushButton *>(QStringLiteral("sim"))->click();
    EXPECT_EQ(fabrica->contar(quadroFim), 0);
    // The list's order shows the scale is restored before the exit with code 0 is asked for.
    EXPECT_EQ(passos, (QStringList{QStringLiteral("escala"), QStringLiteral("sair:0")}));
}

TEST_F(MenuTeste, YesWhileConnectedSendsTheEndCommandOnce)
{
    conectar();
    menu->onWindowClose()->findChild<QPushButton *>(QStringLiteral("sim"))->click();
    // When connected, the end frame is written once, ahead of the same two steps.
    EXPECT_EQ(fabrica->contar(quadroFim), 1);
    EXPECT_EQ(passos, (QStringList{QStringLiteral("escala"), QStringLiteral("sair:0")}));
}

TEST_F(MenuTeste, EquipmentCheckRunsOnceAfterTheVersionIsKnown)
{
    // The flag and the address are static and outlive the test, so the flag is reset here and the
    // address is put back at the end.
    VerificacaoVersao::versaoEquipVerificada = false;
    auto enderecoOriginal = VerificacaoVersao::endereco;
    // Port 1 on the loopback address makes each fetch fail, and each attempt leaves one error line
    // to count.
    VerificacaoVersao::endereco = [] { return QStringLiteral("http://127.0.0.1:1/versao.json"); };
    ombrelux::CapturaLog log;
    menu->callback(QByteArray());
    EXPECT_FALSE(VerificacaoVersao::versaoEquipVerificada); // version still "-"
    versaoSoftwareEquip = QStringLiteral("1.0.0");
    menu->callback(QByteArray());
    EXPECT_TRUE(VerificacaoVersao::versaoEquipVerificada);
    // A third callback after the check must not run it again, so exactly one error line is
    // expected.
    menu->callback(QByteArray());
    int tentativas = 0;
    for (const QString &l : log.linhas())
        tentativas += l.startsWith(QStringLiteral("Erro ao buscar versao: "));
    EXPECT_EQ(tentativas, 1);
    VerificacaoVersao::endereco = enderecoOriginal;
}

// A link lost by itself is shown by the banner, never a dialog, also when
// the technician's own search meanwhile finds nothing; the reconnection goes
// on and brings the link back.
TEST_F(MenuTeste, LostLinkShowsTheBannerUntilTheLinkIsBack)
{
    menu->callbackbool(false);
    EXPECT_EQ(menu->dialogoErroConexao(), nullptr);
    conectar();
    fabrica->estado()->respostaSonda.reset(); // the equipment stays silent
    // With no probe reply and a failed read, the link drops by itself, and the session records the
    // drop as the link's.
    fabrica->estado()->falharLeitura(QStringLiteral("cabo solto"));
    ASSERT_TRUE(esperarAte([&] { return menu->sessao().desconexaoPeloLink(); }));
    ASSERT_TRUE(esperarAte([&] { return !menu->faixaLink()->isHidden(); }));
    EXPECT_EQ(menu->faixaLink()->text(), tr_(QStringLiteral("linkperdidoreconectando")));
    EXPECT_EQ(menu->dialogoErroConexao(), nullptr);

    // The technician's own search cannot find the silent equipment, yet no dialog opens and the
    // banner stays.
    menu->botaoConectar()->click();
    ASSERT_TRUE(esperarAte([&] { return !menu->link().buscandoEquip(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(menu->dialogoErroConexao(), nullptr);
    EXPECT_FALSE(menu->faixaLink()->isHidden());
    // A one-byte reply lets the ongoing reconnection succeed, which then hides the banner.
    fabrica->estado()->respostaSonda = QByteArray(1, '\0');
    ASSERT_TRUE(esperarAte([&] { return menu->link().isConected(); }, 3000));
    EXPECT_TRUE(esperarAte([&] { return menu->faixaLink()->isHidden(); }));
    EXPECT_EQ(menu->dialogoErroConexao(), nullptr);
}

TEST_F(MenuTeste, FourthDotTurnsTheCarouselToEmitec)
{
    // Index 3 is the fourth dot. Clicking its centre starts an animated turn, hence the wait.
    QWidget *ponto = menu->indicador()->ponto(3);
    QTest::mouseClick(ponto, Qt::LeftButton, {}, ponto->rect().center());
    EXPECT_TRUE(esperarAte([&] { return menu->indiceCentral() == 3; }, 2000));
    EXPECT_EQ(menu->carrossel()->cartao(3)->titulo(), tr_(QStringLiteral("telaemitec")));
    EXPECT_EQ(menu->carrossel()->quantidade(), 8);
    // The carousel still holds all 8 cards, and index 7 is the last one.
    EXPECT_EQ(menu->carrossel()->cartao(7)->titulo(), QStringLiteral("Sensor Temp. MAN"));
}

TEST_F(MenuTeste, CarouselAndCardSizesFollowTheWindow)
{
    // 430 is 720 minus 290. The same pair (720, 430) goes to tamanhoCartao next and gives a 290 by
    // 380 card.
    EXPECT_EQ(menu->heightCarousel(), 720 - 290);
    EXPECT_EQ(Btinicio::tamanhoCartao(720, 430), QSize(290, 380));
    EXPECT_EQ(Btinicio::tamanhoCartao(900, 610), QSize(400, 560));
    EXPECT_EQ(Btinicio::tamanhoCartao(440, 150), QSize(210, 130));
}

} // namespace
