// The run's link session: who hears the link (the menu, a screen, back to
// the menu), whose data came last, the connect button, the state.
#include "ambiente_teste.h"
#include "porta_falsa.h"

#include "link/globais_equip.h"
#include "link/requisicao_protocolo.h"
#include "link/sessao_link.h"

#include <QObject>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class Sessao : public ::testing::Test {
protected:
    std::shared_ptr<FabricaFalsa> fabrica = FabricaFalsa::comEquipamento();
    SessaoLink sessao{[this](const QByteArray &) { ++dadosMenu; }, [this](bool c) { conexoesMenu << c; }, fabrica};
    int dadosMenu = 0;
    QList<bool> conexoesMenu;
};

TEST_F(Sessao, HandsTheLinkToAScreenAndBackToTheMenu)
{
    ADSerialCom &link = sessao.link();
    link.callbackDado("a");
    EXPECT_EQ(dadosMenu, 1);
    EXPECT_TRUE(sessao.menuRecebendo());

    auto tela = std::make_unique<QObject>();
    int dadosTela = 0;
    sessao.entregar(tela.get(), [&](const QByteArray &) { ++dadosTela; });
    EXPECT_EQ(sessao.dono(), tela.get());
    link.callbackDado("b");
    EXPECT_EQ(dadosTela, 1);
    EXPECT_EQ(dadosMenu, 1);
    EXPECT_FALSE(sessao.menuRecebendo());
    // A screen without a connection callback of its own leaves the menu's.
    link.callbackConexao(false);
    EXPECT_EQ(conexoesMenu, QList<bool>{false});

    sessao.devolverAoMenu();
    EXPECT_EQ(sessao.dono(), nullptr);
    link.callbackDado("c");
    EXPECT_EQ(dadosMenu, 2);
    EXPECT_TRUE(sessao.menuRecebendo());
}

// A screen takes the link at every redraw: what the link still holds for it
// stays as it is, and what another owner installed meanwhile is taken back.
TEST_F(Sessao, AScreenTakingTheLinkAgainKeepsItsCallbacksOrTakesThemBack)
{
    ADSerialCom &link = sessao.link();
    auto tela = std::make_unique<QObject>();
    int primeiro = 0, segundo = 0, conexoesTela = 0;
    sessao.entregar(tela.get(), [&](const QByteArray &) { ++primeiro; }, [&](bool) { ++conexoesTela; });
    sessao.entregar(tela.get(), [&](const QByteArray &) { ++segundo; }, [&](bool) {});
    link.callbackDado("a");
    link.callbackConexao(true);
    EXPECT_EQ(primeiro, 1);
    EXPECT_EQ(segundo, 0);
    EXPECT_EQ(conexoesTela, 1);
    EXPECT_TRUE(conexoesMenu.isEmpty());

    int outro = 0;
    link.definirCallbackDado([&](const QByteArray &) { ++outro; });
    sessao.entregar(tela.get(), [&](const QByteArray &) { ++segundo; });
    link.callbackDado("b");
    EXPECT_EQ(outro, 0);
    EXPECT_EQ(segundo, 1);
}

// A chunk the link delivers after the screen is gone still reaches the
// screen's callback (which drops it) and marks the menu as not receiving.
TEST_F(Sessao, AChunkAfterTheScreenIsGoneIsNotTheMenus)
{
    ADSerialCom &link = sessao.link();
    int tardios = 0;
    {
        QObject tela;
        sessao.entregar(&tela, [&](const QByteArray &) { ++tardios; });
    }
    EXPECT_EQ(sessao.dono(), nullptr);
    link.callbackDado("a");
    EXPECT_EQ(tardios, 1);
    EXPECT_EQ(dadosMenu, 0);
    EXPECT_FALSE(sessao.menuRecebendo());
}

TEST_F(Sessao, TheConnectButtonSearchesThenClosesAndSaysWhichItWas)
{
    QList<bool> alternados;
    sessao.aoAlternar = [&](bool desconectou) { alternados << desconectou; };
    EXPECT_EQ(sessao.estado(), EstadoLink::desconectado);
    sessao.conectaDesconecta();
    EXPECT_EQ(sessao.estado(), EstadoLink::buscando);
    ASSERT_TRUE(esperarAte([&] { return sessao.estado() == EstadoLink::conectado; }));
    EXPECT_TRUE(sessao.link().timerAtivo()); // reading starts with the search
    EXPECT_EQ(conexoesMenu, QList<bool>{true});
    sessao.conectaDesconecta();
    EXPECT_EQ(sessao.estado(), EstadoLink::desconectado);
    EXPECT_EQ(alternados, (QList<bool>{false, true}));
    EXPECT_FALSE(sessao.desconexaoPeloLink()); // closed by the user, not lost
}

// A new session knows nothing of the equipment: whatever an earlier link
// decoded is gone.
TEST(SessaoNova, StartsWithoutTheEquipmentsIdentity)
{
    serialEquip = QStringLiteral("100D");
    versaoSoftwareEquip = QStringLiteral("2.5.1");
    SessaoLink sessao(FabricaFalsa::comEquipamento());
    const IdentidadeEquip id = sessao.identidade();
    EXPECT_EQ(id.serial, QStringLiteral("-"));
    EXPECT_EQ(id.versaoSoftware, QStringLiteral("-"));
    serialEquip = QStringLiteral("7");
    EXPECT_EQ(sessao.identidade().serial, QStringLiteral("7"));
}

} // namespace

namespace {

// A session connected to the scripted equipment, reading.
class SessaoReconexao : public Sessao {
protected:
    void SetUp() override
    {
        sessao.link().definirPeriodoLeitura(5);
        sessao.conectaDesconecta();
        ASSERT_TRUE(esperarAte([&] { return sessao.estado() == EstadoLink::conectado; }));
        conexoesMenu.clear();
    }
    // The link declares itself lost: its next read fails.
    void perder()
    {
        fabrica->estado()->falharLeitura(QStringLiteral("cabo solto"));
        ASSERT_TRUE(esperarAte([&] { return sessao.link().perdas() == 1; }));
    }
};

TEST_F(SessaoReconexao, ALostLinkIsProbedAgainUntilTheEquipmentAnswers)
{
    fabrica->estado()->respostaSonda.reset(); // silent at first
    perder();
    EXPECT_TRUE(sessao.linkPerdido());
    EXPECT_TRUE(sessao.reconectando());
    EXPECT_EQ(conexoesMenu, QList<bool>{false});
    // Probes the port it had every 2 s; a silent port reports nothing.
    const auto sondas = [&] { return fabrica->contar(RequisicaoProtocolo::quadro({0x00, 0x00, 0x00})); };
    const int antes = sondas();
    ASSERT_TRUE(esperarAte([&] { return sondas() > antes; }, 3000));
    ASSERT_TRUE(esperarAte([&] { return sessao.estado() == EstadoLink::desconectado; }, 1000));
    EXPECT_EQ(conexoesMenu, QList<bool>{false});
    EXPECT_TRUE(sessao.linkPerdido());

    fabrica->estado()->respostaSonda = QByteArray(1, '\0'); // the equipment is back
    ASSERT_TRUE(esperarAte([&] { return sessao.estado() == EstadoLink::conectado; }, 3000));
    EXPECT_FALSE(sessao.linkPerdido());
    EXPECT_EQ(conexoesMenu, (QList<bool>{false, true}));
    EXPECT_TRUE(sessao.link().timerAtivo()); // reading again
}

TEST_F(SessaoReconexao, TurnedOffItProbesNothingAndTheButtonsSearchLeavesItGoing)
{
    sessao.definirReconexaoAutomatica(false);
    perder();
    EXPECT_TRUE(sessao.linkPerdido());
    EXPECT_FALSE(sessao.reconectando());
    const int escritas = int(fabrica->estado()->escritas.size());
    QTest::qWait(2500);
    EXPECT_EQ(fabrica->estado()->escritas.size(), escritas);
    EXPECT_EQ(sessao.estado(), EstadoLink::desconectado);

    // On again: the probing starts. The button's search that finds nothing
    // leaves it going; one that finds the equipment ends it.
    sessao.definirReconexaoAutomatica(true);
    EXPECT_TRUE(sessao.reconectando());
    fabrica->estado()->respostaSonda.reset();
    sessao.conectaDesconecta();
    ASSERT_TRUE(esperarAte([&] { return sessao.estado() == EstadoLink::desconectado; }));
    EXPECT_TRUE(sessao.reconectando());
    fabrica->estado()->respostaSonda = QByteArray(1, '\0');
    sessao.conectaDesconecta();
    ASSERT_TRUE(esperarAte([&] { return sessao.estado() == EstadoLink::conectado; }));
    EXPECT_FALSE(sessao.linkPerdido());
    // A disconnect by the technician is no loss: nothing probes.
    sessao.conectaDesconecta();
    EXPECT_FALSE(sessao.linkPerdido());
}

} // namespace
