// The workstation's real link over the in-process port, on the real clock: the
// search finds "SIMULADOR" first, a test streams into a receiver, and the
// dropped-link scenario ends the link once.
#include "ambiente_teste.h"
#include "fabrica_um_equipamento.h"
#include "comum/log.h"
#include "link/ad_serial_com.h"
#include "link/globais_equip.h"
#include "link/requisicao_protocolo.h"
#include "link/verificacao_msg.h"
#include "simulador/fabrica_simulador.h"
#include "simulador/porta_simulada.h"
#include "timers_curtos.h"

#include <gtest/gtest.h>

namespace {

struct LinkObservado {
    VerificacaoMSG receptor;
    QList<bool> conexoes;
    ADSerialCom link;
    explicit LinkObservado(std::shared_ptr<FabricaPortas> fabrica)
        : link([this](const QByteArray &c) { receptor.separandoMsg(c); },
               [this](bool ok) { conexoes.append(ok); }, std::move(fabrica))
    {
    }
};

class PortasReais : public FabricaPortas {
public:
    QStringList listarNomes() override { return {QStringLiteral("/dev/nao-existe")}; }
    std::unique_ptr<PortaSerial> portaPorNome(const QString &n) override { throw ErroPorta(n, -1); }
};

} // namespace

TEST(LinkSimulado, SearchFindsTheSimulatorFirstAndATestStreamsIntoTheReceiver)
{
    reiniciarGlobaisEquip();
    LinkObservado l(criarFabricaComSimulador(QStringLiteral("reprovado"), std::make_shared<PortasReais>()));
    l.link.searchEquip();
    ASSERT_TRUE(esperarAte([&] { return !l.conexoes.isEmpty(); }, 5000));
    EXPECT_EQ(l.conexoes, QList<bool>{true});
    EXPECT_EQ(l.link.nomePorta(), QStringLiteral("SIMULADOR")); // the real port was never probed
    EXPECT_EQ(versaoSoftwareEquip, QStringLiteral("2.5.1"));

    TimersCurtos timers;
    l.link.periodicTimerEvent();
    ComunicacaoEquipamento::enviarMsg({0x00, 0x05, 0x00}, l.link);
    ASSERT_TRUE(esperarAte([&] { return l.receptor.leituras.contains(QStringLiteral("nh3Amonia")); }, 2000));
    // The link sleeps on the in-process port until its next message is due.
    EXPECT_TRUE(timers.disparos.isEmpty()) << timers.disparos.mid(0, 3).join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(l.receptor.leituras.value(QStringLiteral("aquecedorAmonia")).inteiro(), 0);
    EXPECT_GT(l.receptor.leituras.value(QStringLiteral("nh3Amonia")).real(), 0.0);
}

TEST(LinkSimulado, DroppedLinkEndsTheConnectionOnceAfterTheEmptyReads)
{
    CenarioEquipamento c = *cenarioPorNome(QStringLiteral("queda"));
    c.queda.aposMs = 1000; // the table's 20 s, shortened for the test
    ombrelux::CapturaLog log;
    LinkObservado l(std::make_shared<FabricaUmEquipamento>(c));
    l.link.searchEquip();
    ASSERT_TRUE(esperarAte([&] { return !l.conexoes.isEmpty(); }, 5000));
    TimersCurtos timers;
    l.link.periodicTimerEvent();
    ASSERT_TRUE(esperarAte([&] { return l.conexoes.size() >= 2; }, 8000));
    EXPECT_TRUE(timers.disparos.isEmpty()) << timers.disparos.mid(0, 3).join(QStringLiteral("; ")).toStdString();
    QTest::qWait(500);
    EXPECT_EQ(l.conexoes, (QList<bool>{true, false}));
    EXPECT_EQ(log.contar(QStringLiteral("desconexao pelo numero de interacoes")), 1);
    EXPECT_FALSE(l.link.isConected());
}
