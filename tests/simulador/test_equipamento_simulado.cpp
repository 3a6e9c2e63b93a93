// The simulated equipment's behaviour on the wire: probe answer, status,
// streams started by each test command and stopped by FF FF FF, the end
// command, the dropped link, and the byte rate every stream keeps.
#include "sessao_simulada.h"

#include "link/globais_equip.h"
#include "link/requisicao_protocolo.h"
#include "link/verificacao_msg.h"
#include "simulador/quadro_equipamento.h"

#include <gtest/gtest.h>

namespace {

const CenarioEquipamento &cenario(const char *nome)
{
    static std::map<QString, CenarioEquipamento> cache;
    auto it = cache.find(QString::fromLatin1(nome));
    if (it == cache.end())
        it = cache.emplace(QString::fromLatin1(nome), *cenarioPorNome(QString::fromLatin1(nome))).first;
    return it->second;
}

constexpr int idStatus = 0x0EC0;

} // namespace

TEST(EquipamentoSimulado, AnswersAProbeSeriesOnceWithItsIdentification)
{
    SessaoSimulada s(cenario("bom"));
    s.sondar();
    EXPECT_TRUE(s.passar(EquipamentoSimulado::atrasoRespostaMs - 1, 1).isEmpty());
    const auto r = s.passar(400, 1);
    ASSERT_EQ(SessaoSimulada::ids(r), QList<int>{0x0000}); // eleven probes, one answer, inside the 500 ms window
    EXPECT_EQ(r[0].ms, 1000 + EquipamentoSimulado::atrasoRespostaMs);

    reiniciarGlobaisEquip();
    VerificacaoMSG receptor;
    receptor.separandoMsg(r[0].bytes);
    EXPECT_EQ(serialEquip, QStringLiteral("20231"));
    EXPECT_EQ(versaoHardwareEquip, QStringLiteral("1.2.0"));
    EXPECT_EQ(versaoSoftwareEquip, QStringLiteral("2.5.1"));

    // A later search probes again and is answered again.
    s.passar(1000);
    s.sondar();
    EXPECT_EQ(SessaoSimulada::comId(s.passar(100), 0x0000).size(), 1);
}

TEST(EquipamentoSimulado, SendsItsStatusAboutOnceASecondOnceConnected)
{
    SessaoSimulada s(cenario("bom"));
    EXPECT_TRUE(s.passar(3000).isEmpty()); // silent before any probe
    s.conectar();
    const auto status = SessaoSimulada::comId(s.passar(5000), idStatus);
    ASSERT_EQ(status.size(), 5);
    for (int i = 1; i < status.size(); ++i)
        EXPECT_EQ(status[i].ms - status[i - 1].ms, EquipamentoSimulado::periodoStatusMs);

    reiniciarGlobaisEquip();
    VerificacaoMSG receptor;
    receptor.separandoMsg(status.back().bytes);
    EXPECT_EQ(tensaoEquip, QStringLiteral("12.45"));
    EXPECT_EQ(receptor.leituras.value(QStringLiteral("statusequip")).texto(),
              receptor.textosRedeEquip().value(statusRedeEquip::unknown));
}

TEST(EquipamentoSimulado, IgnoresTestCommandsBeforeTheProbe)
{
    SessaoSimulada s(cenario("bom"));
    s.enviar({0, 5, 0});
    EXPECT_TRUE(s.passar(2000).isEmpty());
}

struct CasoFluxo {
    const char *nome;
    QList<int> comando;
    int id;              // message id of the stream
    int primeiroAposMs;  // first message this long after the command
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const CasoFluxo &c, std::ostream *os) { *os << c.nome; }

class FluxoDoComando : public ::testing::TestWithParam<CasoFluxo> {};

TEST_P(FluxoDoComando, StartsItsStreamEvery100msAndStopEndsIt)
{
    const CasoFluxo caso = GetParam();
    SessaoSimulada s(cenario("bom"));
    s.conectar();
    const qint64 inicio = s.agora;
    s.enviar(caso.comando);
    const auto fluxo = SessaoSimulada::semStatus(s.passar(6000));
    ASSERT_FALSE(fluxo.isEmpty());
    for (const auto &r : fluxo)
        EXPECT_EQ(r.id(), caso.id);
    EXPECT_EQ(fluxo.front().ms - inicio, caso.primeiroAposMs);
    for (int i = 1; i < fluxo.size(); ++i)
        EXPECT_EQ(fluxo[i].ms - fluxo[i - 1].ms, EquipamentoSimulado::periodoFluxoMs);

    s.enviar({0xFF, 0xFF, 0xFF});
    const auto depois = s.passar(3000);
    EXPECT_TRUE(SessaoSimulada::semStatus(depois).isEmpty());
    EXPECT_EQ(SessaoSimulada::comId(depois, idStatus).size(), 3); // the status goes on, keeping the link alive
}

INSTANTIATE_TEST_SUITE_P(
    Comandos, FluxoDoComando,
    ::testing::Values(
        // Bench: NOx only once the probe is found (2 s configuring + 2 s searching).
        CasoFluxo{"bancada", {0x00, 0x00, 0x01}, 0x000F, 4050},
        CasoFluxo{"eficiencia", {0x00, 0x0E, 0x00}, 0x0002, 50},
        CasoFluxo{"eficienciaSemVeiculo", {0xD0, 0x01, 0xDA}, 0x0002, 50},
        CasoFluxo{"amonia", {0x00, 0x05, 0x00}, 0x0004, 50},
        CasoFluxo{"temperatura", {0x00, 0x05, 0x01}, 0x0008, 50},
        CasoFluxo{"particulado", {0x00, 0x05, 0x02}, 0x0003, 50},
        CasoFluxo{"emitecDosagem", {0x00, 0xB0, 0x01}, 0x0005, 50},
        CasoFluxo{"emitecValvula", {0x00, 0xB0, 0x00}, 0x0005, 50},
        CasoFluxo{"jumpyBomba", {0x00, 0xB0, 0x04}, 0x0006, 50},
        CasoFluxo{"jumpySistema", {0x00, 0xB0, 0x03}, 0x0006, 50},
        CasoFluxo{"jumpyCheck", {0x00, 0xB0, 0x02}, 0x0006, 50},
        CasoFluxo{"obdVeiculo", {0x00, 0x0B, 0x09}, 0x0007, 50},
        CasoFluxo{"obdGenerico", {0x0B, 0xEE, 0x01}, 0x0007, 50}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(EquipamentoSimulado, ANewCommandReplacesTheRunningStream)
{
    SessaoSimulada s(cenario("bom"));
    s.conectar();
    s.enviar({0x00, 0x05, 0x00});
    s.passar(500);
    s.enviar({0x00, 0x05, 0x01});
    const auto ids = SessaoSimulada::ids(SessaoSimulada::semStatus(s.passar(1000)));
    EXPECT_EQ(ids, QList<int>(10, 0x0008));
}

TEST(EquipamentoSimulado, RepeatedCommandKeepsItsStreamGoing)
{
    SessaoSimulada s(cenario("bom"));
    s.conectar();
    const qint64 inicio = s.agora;
    s.enviar({0x00, 0x00, 0x01});
    s.passar(3000);
    s.enviar({0x00, 0x00, 0x01}); // the bench screen asks again 3 s after opening
    const auto nox = SessaoSimulada::comId(s.passar(2000), 0x000F);
    ASSERT_FALSE(nox.isEmpty());
    EXPECT_EQ(nox.front().ms - inicio, 4050); // the probe search was not restarted

    s.enviar({0xFF, 0xFF, 0xFF});
    s.enviar({0x00, 0x00, 0x01}); // after a stop the same command starts afresh
    EXPECT_TRUE(SessaoSimulada::comId(s.passar(3000), 0x000F).isEmpty());
}

TEST(EquipamentoSimulado, EndCommandSilencesEverythingUntilTheNextProbe)
{
    SessaoSimulada s(cenario("bom"));
    s.conectar();
    s.enviar({0x00, 0x05, 0x00});
    s.passar(500);
    s.enviar({0x00, 0xC0, 0xC0});
    EXPECT_TRUE(s.passar(3000).isEmpty());
    s.enviar({0x00, 0x05, 0x00});
    EXPECT_TRUE(s.passar(1000).isEmpty());
    EXPECT_FALSE(s.equipamento.conectado());

    const auto r = s.conectar();
    EXPECT_EQ(SessaoSimulada::ids(r), QList<int>{0x0000});
    EXPECT_EQ(SessaoSimulada::comId(s.passar(1500), idStatus).size(), 2);
}

TEST(EquipamentoSimulado, DroppedLinkGoesSilentThenAnswersProbesAgain)
{
    const CenarioEquipamento &c = cenario("queda");
    SessaoSimulada s(c);
    s.conectar();
    const qint64 conectadoEm = s.agora - 100 + EquipamentoSimulado::atrasoRespostaMs;
    s.enviar({0x00, 0x05, 0x01});
    const auto antes = s.passar(c.queda.aposMs);
    ASSERT_FALSE(antes.isEmpty());
    EXPECT_LT(antes.back().ms, conectadoEm + c.queda.aposMs);

    // Down: nothing comes, and a probe gets no answer.
    s.passar(1000);
    s.sondar();
    EXPECT_TRUE(s.passar(c.queda.duracaoMs - 1500).isEmpty());

    s.passar(1000);
    EXPECT_EQ(SessaoSimulada::ids(s.conectar()), QList<int>{0x0000});
}

// Every stream of every scenario: each burst is one whole, valid frame that a
// single 100-byte read holds; no 50 ms holds more than 80 bytes (the screens
// that ignore bigger chunks still see every message) and no second reaches the
// 2,000 bytes the workstation can read.
TEST(EquipamentoSimulado, EveryStreamStaysBelowTheReadRate)
{
    const QList<QList<int>> comandos = {{0x00, 0x00, 0x01}, {0x00, 0x0E, 0x14}, {0xD0, 0x01, 0xDA},
                                        {0x00, 0x05, 0x00}, {0x00, 0x05, 0x01}, {0x00, 0x05, 0x02},
                                        {0x00, 0xB0, 0x01}, {0x00, 0xB0, 0x00}, {0x00, 0xB0, 0x04},
                                        {0x00, 0xB0, 0x03}, {0x00, 0xB0, 0x02}, {0x00, 0x0B, 0x0A},
                                        {0x00, 0x0B, 0x14}, {0x0B, 0xEE, 0x02}};
    for (const auto &c : tabelaCenarios()) {
        for (const auto &comando : comandos) {
            SCOPED_TRACE(c.nome.toStdString() + " " + RequisicaoProtocolo::quadro(comando).toHex(' ').toStdString());
            SessaoSimulada s(c);
            auto r = s.conectar();
            s.enviar(comando);
            r.append(s.passar(19000, 1));
            ASSERT_GT(r.size(), 100);
            for (int i = 0; i < r.size(); ++i) {
                const QByteArray &q = r[i].bytes;
                ASSERT_LE(q.size(), 100);
                EXPECT_TRUE(q.startsWith("\x5A\xA5") && RequisicaoProtocolo::isMsgOk(q));
                EXPECT_FALSE(quadro_equipamento::temCabecalhoInterno(q));
                int em50 = 0, em1000 = 0;
                for (int j = i; j < r.size() && r[j].ms < r[i].ms + 1000; ++j) {
                    em1000 += int(r[j].bytes.size());
                    if (r[j].ms < r[i].ms + 50)
                        em50 += int(r[j].bytes.size());
                }
                EXPECT_LE(em50, 80);
                EXPECT_LT(em1000, 2000);
            }
            // No sample was skipped for holding the header pair inside.
            const auto fluxo = SessaoSimulada::semStatus(r.mid(1));
            for (int i = 1; i < fluxo.size(); ++i)
                EXPECT_EQ(fluxo[i].ms - fluxo[i - 1].ms, EquipamentoSimulado::periodoFluxoMs);
        }
    }
}

TEST(CortadorRequisicoes, CutsRequestsSplitAcrossWritesAndSkipsNoise)
{
    quadro_equipamento::CortadorRequisicoes cortador;
    const QByteArray a = RequisicaoProtocolo::quadro({0x00, 0x05, 0x02});
    const QByteArray b = RequisicaoProtocolo::quadro({0xFF, 0xFF, 0xFF});
    QByteArray ruim = RequisicaoProtocolo::quadro({0x00, 0x00, 0x01});
    ruim[9] = char(ruim[9] + 1);

    EXPECT_TRUE(cortador.adicionar(QByteArray("\x01\x02", 2) + a.left(4)).isEmpty());
    EXPECT_EQ(cortador.adicionar(a.mid(4) + ruim + b.left(1)), QList<QByteArray>{a.mid(6, 3)});
    EXPECT_EQ(cortador.adicionar(b.mid(1)), QList<QByteArray>{b.mid(6, 3)});
}
