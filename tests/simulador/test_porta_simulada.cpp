// The in-process port: reads honour their size and time-out against the
// equipment's timing, the port behaves like a closed port when closed, and
// the factory lists the simulated equipment first.
#include "link/requisicao_protocolo.h"
#include "simulador/fabrica_simulador.h"
#include "simulador/porta_simulada.h"

#include "ambiente_teste.h"

#include <gtest/gtest.h>
#include <poll.h>

namespace {

// A manual clock: waiting moves it forward.
struct RelogioManual {
    qint64 agora = 0;
    qint64 esperado = 0;
    PortaSimulada::Relogio relogio()
    {
        return [this] { return agora; };
    }
    PortaSimulada::Espera espera()
    {
        return [this](int ms) {
            agora += ms;
            esperado += ms;
        };
    }
};

class PortaSimuladaTeste : public ::testing::Test {
protected:
    RelogioManual relogio;
    std::shared_ptr<EquipamentoSimulado> equipamento =
        std::make_shared<EquipamentoSimulado>(*cenarioPorNome(QStringLiteral("bom")));
    PortaSimulada porta{equipamento, relogio.relogio(), relogio.espera()};

    void sondar()
    {
        for (int i = 0; i < 11; ++i)
            porta.escritaBloqueante(RequisicaoProtocolo::quadro({0, 0, 0}), 10);
    }
};

TEST_F(PortaSimuladaTeste, ProbeReadWaitsItsWholeTimeOutAndGetsTheIdentification)
{
    porta.abrir();
    porta.configurar(ConfiguracaoPorta{});
    EXPECT_GT(porta.handle(), 0);
    sondar();
    const QByteArray r = porta.leituraBloqueante(100, 500);
    EXPECT_EQ(relogio.esperado, 500); // fewer than 100 bytes: the whole time-out, like sp_blocking_read
    ASSERT_EQ(r.size(), 17);
    EXPECT_TRUE(RequisicaoProtocolo::isMsgOk(r));
    EXPECT_EQ(r.mid(2, 2), QByteArray("\x00\x00", 2));
}

TEST_F(PortaSimuladaTeste, ReadsReturnAsSoonAsTheAskedSizeIsInAndKeepTheRest)
{
    porta.abrir();
    sondar();
    EXPECT_TRUE(porta.leituraNaoBloqueante(100).isEmpty()); // nothing is due yet
    const QByteArray parte = porta.leituraBloqueante(5, 500);
    EXPECT_EQ(parte.size(), 5);
    EXPECT_LE(relogio.esperado, EquipamentoSimulado::atrasoRespostaMs + 2);
    EXPECT_EQ(porta.bytesEsperando(), 12);
    EXPECT_EQ(porta.leituraNaoBloqueante(100).size(), 12);

    // The bench stream: bytes become readable only as time passes.
    porta.escritaNaoBloqueante(RequisicaoProtocolo::quadro({0x00, 0x05, 0x00}));
    EXPECT_EQ(porta.bytesEsperando(), 0);
    relogio.agora += EquipamentoSimulado::atrasoFluxoMs;
    EXPECT_EQ(porta.leituraNaoBloqueante(100).size(), 12); // one ammonia frame
}

TEST_F(PortaSimuladaTeste, ClosedPortRefusesAndReopeningStartsWithEmptyBuffers)
{
    EXPECT_EQ(porta.handle(), 0);
    EXPECT_THROW(porta.leituraNaoBloqueante(100), ErroPorta);
    EXPECT_THROW(porta.escritaNaoBloqueante(QByteArray(10, 0)), ErroPorta);

    porta.abrir();
    sondar();
    relogio.agora += 3000; // identification and status sent, never read
    porta.fechar();
    EXPECT_EQ(porta.handle(), 0);
    porta.abrir();
    EXPECT_EQ(porta.bytesEsperando(), 0);
    relogio.agora += 1000;
    EXPECT_EQ(porta.leituraNaoBloqueante(100).size(), 15); // the equipment itself carried on: one status
}

TEST_F(PortaSimuladaTeste, AManualClockOffersNoDescriptorToSleepOn)
{
    porta.abrir();
    EXPECT_LT(porta.descritorLeitura(), 0); // its time does not pass by itself
}

bool legivel(qintptr descritor)
{
    pollfd p{int(descritor), POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

// On the real clock the link can sleep on the port: its descriptor polls
// readable once a message is due and quiet again once it has been read.
TEST(PortaSimuladaNoRelogio, DescriptorIsReadableExactlyWhileBytesWait)
{
    PortaSimulada porta(std::make_shared<EquipamentoSimulado>(*cenarioPorNome(QStringLiteral("bom"))));
    EXPECT_LT(porta.descritorLeitura(), 0); // closed
    porta.abrir();
    const qintptr descritor = porta.descritorLeitura();
    ASSERT_GE(descritor, 0);
    EXPECT_FALSE(legivel(descritor));
    for (int i = 0; i < 11; ++i)
        porta.escritaBloqueante(RequisicaoProtocolo::quadro({0, 0, 0}), 10);
    EXPECT_FALSE(legivel(descritor)); // the answer is due 20 ms later

    ASSERT_TRUE(esperarAte([&] { return legivel(descritor); }, 2000));
    EXPECT_EQ(porta.bytesEsperando(), 17); // the identification
    EXPECT_TRUE(legivel(descritor));
    EXPECT_EQ(porta.leituraNaoBloqueante(10).size(), 10);
    EXPECT_TRUE(legivel(descritor)); // seven bytes still wait
    EXPECT_EQ(porta.leituraNaoBloqueante(100).size(), 7);
    EXPECT_FALSE(legivel(descritor));

    ASSERT_TRUE(esperarAte([&] { return legivel(descritor); }, 3000)); // the first status
    EXPECT_EQ(porta.leituraNaoBloqueante(100).size(), 15);
    EXPECT_FALSE(legivel(descritor));
    porta.fechar();
    EXPECT_LT(porta.descritorLeitura(), 0);
}

class FabricaFalsa : public FabricaPortas {
public:
    QStringList listarNomes() override { return {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")}; }
    std::unique_ptr<PortaSerial> portaPorNome(const QString &) override { throw ErroPorta(QStringLiteral("falsa"), -1); }
};

TEST(FabricaComSimulador, ListsTheSimulatorBeforeTheRealPorts)
{
    auto fabrica = criarFabricaComSimulador(QStringLiteral("reprovado"), std::make_shared<FabricaFalsa>());
    EXPECT_EQ(fabrica->listarNomes(),
              (QStringList{QStringLiteral("SIMULADOR"), QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")}));
    EXPECT_EQ(fabrica->portaPorNome(QStringLiteral("SIMULADOR"))->nome(), QStringLiteral("SIMULADOR"));
    EXPECT_THROW(fabrica->portaPorNome(QStringLiteral("/dev/ttyS0")), ErroPorta);
    EXPECT_EQ(criarFabricaComSimulador(QStringLiteral("bom"), nullptr)->listarNomes(),
              QStringList{QStringLiteral("SIMULADOR")});
}

TEST(FabricaComSimulador, ScenarioNamesAreCheckedWithAClearMessage)
{
    EXPECT_EQ(nomesCenariosSimulador(),
              (QStringList{QStringLiteral("bom"), QStringLiteral("reprovado"), QStringLiteral("semsensor"),
                           QStringLiteral("queda"), QStringLiteral("condicoes")}));
    EXPECT_EQ(cenarioPadraoSimulador(), QStringLiteral("bom"));
    for (const QString &n : nomesCenariosSimulador())
        EXPECT_TRUE(validarCenarioSimulador(n).isEmpty());

    const QString msg = validarCenarioSimulador(QStringLiteral("otimo"));
    EXPECT_TRUE(msg.contains(QStringLiteral("\"otimo\"")));
    EXPECT_TRUE(msg.contains(QStringLiteral("bom, reprovado, semsensor, queda, condicoes")));
    try {
        criarFabricaComSimulador(QStringLiteral("otimo"), nullptr);
        FAIL();
    } catch (const std::invalid_argument &e) {
        EXPECT_EQ(QString::fromStdString(e.what()), msg);
    }
}

} // namespace
