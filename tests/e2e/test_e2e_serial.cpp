// The real serial path end to end: the link, over libserialport, against the
// stand-alone simulated equipment. Run by rodar_e2e_serial.sh, which puts the
// equipment's pseudo-terminal where libserialport finds a serial port.
#include "ambiente_teste.h"
#include "comum/log.h"
#include "link/ad_serial_com.h"
#include "link/saude_link.h"
#include "link/sessao_link.h"
#include "link/globais_equip.h"
#include "link/requisicao_protocolo.h"
#include "link/verificacao_msg.h"
#include "timers_curtos.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>

namespace {

int contarQuadros(const QList<QByteArray> &chunks, quint16 id)
{
    const QByteArray cabecalho = QByteArray("\x5A\xA5", 2) + char(id >> 8) + char(id & 0xFF);
    int n = 0;
    for (const QByteArray &c : chunks)
        n += int(c.count(cabecalho));
    return n;
}

} // namespace

// The rule that ends a link, over the real port: the equipment at rest talks
// (its status once a second) and is never lost, and the link sleeps until
// its bytes come; stopped, with its end of the line still open, it is lost
// once 51 periods have passed without a byte; running again, the session's
// reconnection finds it and reading goes on.
TEST(E2ESerial, ASilentEquipmentIsLostByThePeriodsATalkingOneNeverAndTheSessionBringsItBack)
{
    const QString porta = qEnvironmentVariable("OMBRELUX_E2E_PORTA");
    const pid_t pid = pid_t(qEnvironmentVariableIntValue("OMBRELUX_E2E_PID"));
    if (porta.isEmpty() || pid <= 0)
        GTEST_SKIP() << "run through tests/e2e/rodar_e2e_serial.sh";

    reiniciarGlobaisEquip();
    ombrelux::CapturaLog log;
    QElapsedTimer relogio;
    relogio.start();
    int chunks = 0;
    qint64 ultimoChunkMs = 0, perdaMs = 0;
    QList<bool> conexoes;
    SessaoLink sessao(
        [&](const QByteArray &) {
            ++chunks;
            ultimoChunkMs = relogio.elapsed();
        },
        [&](bool ok) {
            conexoes.append(ok);
            if (!ok)
                perdaMs = relogio.elapsed();
        }); // the production factory: libserialport
    sessao.conectaDesconecta();
    ASSERT_TRUE(esperarAte([&] { return sessao.estado() == EstadoLink::conectado; }, 20000));
    ASSERT_EQ(sessao.link().nomePorta(), porta);
    ASSERT_TRUE(sessao.link().timerAtivo());

    const int periodosDaPerda = ADSerialCom::limiteLeiturasVazias + 1;
    {
        TimersCurtos timers;
        const int antes = chunks;
        QTest::qWait(3 * periodosDaPerda * ADSerialCom::periodoLeituraPadraoMs);
        EXPECT_EQ(conexoes, QList<bool>{true});
        EXPECT_FALSE(sessao.linkPerdido());
        EXPECT_GE(chunks, antes + 3); // the status kept coming
        EXPECT_TRUE(timers.disparos.isEmpty()) << timers.disparos.mid(0, 3).join(QStringLiteral("; ")).toStdString();
    }

    // Whatever happens below, the equipment runs again for the next test.
    const std::shared_ptr<void> continuar(nullptr, [pid](void *) { ::kill(pid, SIGCONT); });
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    ASSERT_TRUE(esperarAte([&] { return sessao.linkPerdido(); }, 10000));
    EXPECT_EQ(conexoes, (QList<bool>{true, false}));
    EXPECT_EQ(log.contar(QStringLiteral("desconexao pelo numero de interacoes")), 1);
    EXPECT_EQ(sessao.link().leiturasVazias(), periodosDaPerda);
    // Not before 51 periods had passed since the last bytes.
    EXPECT_GE(perdaMs - ultimoChunkMs, (periodosDaPerda - 1) * ADSerialCom::periodoLeituraPadraoMs);

    ASSERT_EQ(::kill(pid, SIGCONT), 0);
    ASSERT_TRUE(esperarAte([&] { return sessao.estado() == EstadoLink::conectado; }, 15000));
    EXPECT_EQ(conexoes, (QList<bool>{true, false, true}));
    EXPECT_TRUE(sessao.link().timerAtivo());
    const int aoVoltar = chunks;
    EXPECT_TRUE(esperarAte([&] { return chunks >= aoVoltar + 2; }, 5000)); // the status again
    EXPECT_EQ(conexoes, (QList<bool>{true, false, true}));
}

TEST(E2ESerial, LinkFindsTheEquipmentStreamsStopsAndLosesItWhenItDies)
{
    const QString porta = qEnvironmentVariable("OMBRELUX_E2E_PORTA");
    const pid_t pid = pid_t(qEnvironmentVariableIntValue("OMBRELUX_E2E_PID"));
    if (porta.isEmpty() || pid <= 0)
        GTEST_SKIP() << "run through tests/e2e/rodar_e2e_serial.sh";

    reiniciarGlobaisEquip();
    ombrelux::CapturaLog log;
    VerificacaoMSG receptor;
    QList<QByteArray> chunks;
    QList<bool> conexoes;
    QElapsedTimer relogio;
    relogio.start();
    qint64 ultimoChunkMs = 0, perdaMs = 0;
    ADSerialCom link(
        [&](const QByteArray &c) {
            chunks.append(c);
            ultimoChunkMs = relogio.elapsed();
            receptor.separandoMsg(c);
        },
        [&](bool ok) {
            conexoes.append(ok);
            if (!ok)
                perdaMs = relogio.elapsed();
        }); // the production factory: libserialport

    // Found by probing; the identification sets the serial and versions.
    link.searchEquip();
    ASSERT_TRUE(esperarAte([&] { return !conexoes.isEmpty(); }, 20000));
    ASSERT_EQ(conexoes, QList<bool>{true});
    EXPECT_TRUE(link.isConected());
    EXPECT_EQ(link.nomePorta(), porta);
    EXPECT_EQ(serialEquip, QStringLiteral("20231"));
    EXPECT_EQ(versaoHardwareEquip, QStringLiteral("1.2.0"));
    EXPECT_EQ(versaoSoftwareEquip, QStringLiteral("2.5.1"));

    // Bench mode: after the probe search, NOx readings reach the receiver.
    link.periodicTimerEvent();
    link.sendRequest(RequisicaoProtocolo::quadro({0x00, 0x00, 0x01}));
    ASSERT_TRUE(esperarAte([&] { return contarQuadros(chunks, 0x000F) >= 10; }, 15000));
    EXPECT_EQ(receptor.leituras.value(QStringLiteral("noxStatus")).inteiro(), 1);
    EXPECT_LT(receptor.leituras.value(QStringLiteral("nox")).inteiro(), 40);
    EXPECT_NEAR(receptor.leituras.value(QStringLiteral("o2Depois")).real(), 20.9, 0.15);
    EXPECT_TRUE(receptor.leituras.contains(QStringLiteral("statusequip")));

    // Stop: no more NOx, while the status keeps the link alive.
    link.sendRequest(RequisicaoProtocolo::quadro({0xFF, 0xFF, 0xFF}));
    QTest::qWait(300); // what was already on the line
    const int noxAoParar = contarQuadros(chunks, 0x000F);
    const int statusAoParar = contarQuadros(chunks, 0x0EC0);
    QTest::qWait(2500);
    EXPECT_EQ(contarQuadros(chunks, 0x000F), noxAoParar);
    EXPECT_GE(contarQuadros(chunks, 0x0EC0), statusAoParar + 2);
    EXPECT_EQ(conexoes, QList<bool>{true});
    // A clean line: every frame whole, no checksum failure, nothing thrown
    // away; the reads between messages found nothing now and then.
    const SaudeLink saude = saudeLink::atual();
    EXPECT_GE(saude.quadros, quint64(noxAoParar + statusAoParar));
    EXPECT_EQ(saude.falhasChecksum, 0u);
    EXPECT_EQ(saude.bytesDescartados, 0u);
    EXPECT_GT(saude.leiturasVazias, 0u);

    // The equipment dies: the port stays, nothing arrives, and after the 51st
    // empty read the link is lost, with exactly one callback.
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    ASSERT_TRUE(esperarAte([&] { return conexoes.size() >= 2; }, 10000));
    QTest::qWait(1500);
    EXPECT_EQ(conexoes, (QList<bool>{true, false}));
    EXPECT_EQ(log.contar(QStringLiteral("desconexao pelo numero de interacoes")), 1);
    EXPECT_TRUE(link.desconexaoPeloLink());
    EXPECT_FALSE(link.isConected());
    // Lost only after more than 50 empty reads since the last bytes.
    EXPECT_GE(perdaMs - ultimoChunkMs, 50 * ADSerialCom::periodoLeituraPadraoMs);
}
