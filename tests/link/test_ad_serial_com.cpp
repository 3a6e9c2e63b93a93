/*
 * Drives ADSerialCom over scripted fake ports and checks its rules for searching, reading,
 * sending, disconnecting and calling back. The fixture builds each link on one shared port factory
 * and records, in order, every data chunk and every connection result the link reports, while
 * CapturaLog keeps the log for counting messages. A test scripts answers, empty reads or failures
 * on a port state, then calls searchEquip, periodicTimerEvent or sendRequest. The link's work
 * finishes on its own timer, so the test waits with esperarAte for a settled state before checking
 * it. A parametrised suite then checks, for each of the link's four delivery paths, that a
 * callback replacing itself mid-call stays alive until it returns.
 */
#include "ambiente_teste.h"
#include "comum/log.h"
#include "link/ad_serial_com.h"
#include "link/globais_equip.h"
#include "porta_falsa.h"
#include "quadros.h"

#include <gtest/gtest.h>

namespace {
// The probe frame the search writes to a port it tries; a tried port receives it 11 times, as the
// silent-port test expects.
const QByteArray quadroSonda = hexBytes("5A A5 00 00 D0 F0 00 00 00 40");

// A link over scripted ports, with its callbacks recorded.
class LinkFalso : public testing::Test {
protected:
    // Ports added to fabrica before this call are the ones the search can find. Each chunk goes to
    // chunks and each connection result to conexoes, so tests can compare whole sequences,
    // duplicates included.
    std::unique_ptr<ADSerialCom> criarLink()
    {
        auto link = std::make_unique<ADSerialCom>(
            [this](const QByteArray &c) { chunks << c; }, [this](bool ok) { conexoes << ok; }, fabrica);
        link->definirPeriodoLeitura(1); // the 50 ms rhythm does not matter to the rules
        return link;
    }
    // A link connected to "ttyEQ" (probe answered with one byte).
    std::unique_ptr<ADSerialCom> conectado()
    {
        porta = fabrica->adicionar(QStringLiteral("ttyEQ"));
        porta->responder(QByteArray(1, '\0'));
        auto link = criarLink();
        link->searchEquip();
        // EXPECT rather than ASSERT because gtest's ASSERT macros need a function returning void,
        // and this one returns the link.
        EXPECT_TRUE(esperarAte([&] { return !link->buscandoEquip(); }));
        EXPECT_TRUE(link->isConected());
        // Cleared so that a test sees only the connection results that follow the connection, not
        // its opening true.
        conexoes.clear();
        return link;
    }

    std::shared_ptr<FabricaFalsa> fabrica = std::make_shared<FabricaFalsa>();
    // Set by conectado() or by the test; answers scripted on it are consumed by the link's reads
    // in order.
    std::shared_ptr<EstadoPortaFalsa> porta;
    QList<QByteArray> chunks;
    QList<bool> conexoes;
    ombrelux::CapturaLog log;
};
} // namespace

// With nothing scripted every read is empty: reads 1 to 50 keep the link, the 51st loses it, so
// exactly 51 reads, one false callback and one log line.
TEST_F(LinkFalso, The51stEmptyReadEndsTheLinkWithOneCallback)
{
    auto link = conectado();
    const int antes = porta->leituras();
    link->periodicTimerEvent();
    // Reading runs on the link's timer, so the test waits for the timer to stop instead of
    // checking at once.
    ASSERT_TRUE(esperarAte([&] { return !link->timerAtivo(); }));

    // 50 empty reads kept the link; the 51st ended it, once.
    EXPECT_EQ(porta->leituras() - antes, 51);
    EXPECT_EQ(conexoes, QList<bool>{false});
    EXPECT_EQ(log.contar(QStringLiteral("desconexao pelo numero de interacoes")), 1);
    EXPECT_TRUE(link->desconexaoPeloLink());
    EXPECT_FALSE(link->isConected());
    // The count stays at 51 after the loss; only a new search brings it back to zero, as the
    // reconnection test checks.
    EXPECT_EQ(link->leiturasVazias(), 51);
}

// Thirty empty reads, then one with data that resets the count, then 51 more empties to reach the
// loss: 30 + 1 + 51 = 82 reads.
TEST_F(LinkFalso, ReadWithDataRestartsTheCount)
{
    auto link = conectado();
    porta->vazias(30);
    porta->responder(hexBytes("5A A5 00 01"));
    const int antes = porta->leituras();
    link->periodicTimerEvent();
    ASSERT_TRUE(esperarAte([&] { return !link->timerAtivo(); }));

    EXPECT_EQ(porta->leituras() - antes, 30 + 1 + 51);
    EXPECT_EQ(chunks, QList<QByteArray>{hexBytes("5A A5 00 01")});
    EXPECT_EQ(conexoes, QList<bool>{false});
    // The chunk is logged twice: as a decimal list and as lowercase hex.
    EXPECT_TRUE(log.contem(QStringLiteral("tela serial: [90, 165, 0, 1]")));
    EXPECT_TRUE(log.contem(QStringLiteral("Raw data: 5a a5 00 01")));
}

// The callback holds the link busy for 40 ms while the 1 ms timer keeps ticking; any tick that
// read would raise the port's read count.
TEST_F(LinkFalso, TicksWhileBusyDoNotRead)
{
    auto link = conectado();
    porta->responder(hexBytes("01 02"));
    int leiturasDuranteCallback = -1;
    link->callbackDado = [&](const QByteArray &) {
        // While this chunk is handled, ticks keep firing but must not read.
        const int antes = porta->leituras();
        // qWait keeps the event loop running, so the timer's ticks really do fire during the
        // callback.
        QTest::qWait(40);
        leiturasDuranteCallback = porta->leituras() - antes;
        EXPECT_TRUE(link->ocupado());
    };
    link->periodicTimerEvent();
    ASSERT_TRUE(esperarAte([&] { return leiturasDuranteCallback >= 0; }));
    EXPECT_EQ(leiturasDuranteCallback, 0);
    // Once the callback has returned, the busy flag is down again.
    EXPECT_FALSE(link->ocupado());
}

// Both callback calls throw; the second one happening at all shows the first throw left the link
// free to read the three empty reads and the next chunk.
TEST_F(LinkFalso, ThrowingCallbackReleasesTheBusyFlag)
{
    auto link = conectado();
    porta->responder(hexBytes("01"));
    porta->vazias(3);
    porta->responder(hexBytes("02"));
    int chamadas = 0;
    link->callbackDado = [&](const QByteArray &) {
        ++chamadas;
        throw std::runtime_error("tela quebrou");
    };
    link->periodicTimerEvent();
    EXPECT_TRUE(esperarAte([&] { return chamadas == 2; }));
    link->pararRecebimentoMSG();
}

// A throwing read loses the link as the 51st empty read does: port closed, one false callback, and
// the loss credited to the link.
TEST_F(LinkFalso, ReadErrorLosesTheLink)
{
    auto link = conectado();
    porta->falharLeitura(QStringLiteral("Input/output error"));
    link->periodicTimerEvent();
    ASSERT_TRUE(esperarAte([&] { return !link->timerAtivo(); }));
    EXPECT_TRUE(log.contem(QStringLiteral("Erro ao ler dados da porta: Input/output error")));
    EXPECT_TRUE(log.contem(QStringLiteral("deu ruim")));
    EXPECT_EQ(conexoes, QList<bool>{false});
    EXPECT_TRUE(link->desconexaoPeloLink());
    EXPECT_FALSE(porta->aberta);
}

// The second search starts while the first still runs; the factory being asked for ports once and
// a single true result show it was dropped.
TEST_F(LinkFalso, SecondSearchDuringOneIsIgnored)
{
    porta = fabrica->adicionar(QStringLiteral("ttyEQ"));
    porta->responder(QByteArray(1, '\0'));
    auto link = criarLink();
    link->searchEquip();
    link->searchEquip();
    ASSERT_TRUE(esperarAte([&] { return !link->buscandoEquip(); }));
    // A short extra wait gives a late duplicate callback time to show up before the list is
    // checked.
    QTest::qWait(20);
    EXPECT_EQ(conexoes, QList<bool>{true});
    EXPECT_EQ(fabrica->pedidos, 1);
}

// With no ports to try, the search still ends with exactly one false result.
TEST_F(LinkFalso, NoPortsMeansOneFalseCallback)
{
    auto link = criarLink();
    link->searchEquip();
    ASSERT_TRUE(esperarAte([&] { return !link->buscandoEquip(); }));
    QTest::qWait(10);
    EXPECT_EQ(conexoes, QList<bool>{false});
    EXPECT_FALSE(link->isConected());
}

// Three ports tried in order: one that never answers is probed 11 times and closed once, one that
// does not really open is skipped, and the one answering the probe with a single byte is kept open
// as the link.
TEST_F(LinkFalso, SilentPortIsClosedAndSkippedAOneByteAnswerIdentifies)
{
    auto muda = fabrica->adicionar(QStringLiteral("ttyS0"));
    auto quebrada = fabrica->adicionar(QStringLiteral("ttyS1"));
    quebrada->abreDeVerdade = false;
    porta = fabrica->adicionar(QStringLiteral("ttyUSB0"));
    porta->responder(QByteArray(1, '\0'));
    auto link = criarLink();
    bool conectadoNoCallback = true;
    link->callbackConexao = [&](bool ok) {
        conexoes << ok;
        conectadoNoCallback = link->isConected(); // still searching inside the callback
    };
    link->searchEquip();
    ASSERT_TRUE(esperarAte([&] { return !link->buscandoEquip(); }));

    EXPECT_EQ(conexoes, QList<bool>{true});
    // Inside the callback the link does not yet count as connected; it does once buscandoEquip has
    // turned false.
    EXPECT_FALSE(conectadoNoCallback);
    EXPECT_TRUE(link->isConected());
    EXPECT_EQ(link->nomePorta(), QStringLiteral("ttyUSB0"));
    EXPECT_FALSE(muda->aberta);
    EXPECT_EQ(muda->fechamentos, 1);
    EXPECT_EQ(muda->escritas, QList<QByteArray>(11, quadroSonda));
    EXPECT_EQ(porta->escritas, QList<QByteArray>(11, quadroSonda));
    EXPECT_TRUE(porta->aberta);
    // The probe frame appears twice in the log in decimal form, and the port's last error text is
    // printed twice.
    EXPECT_EQ(log.contar(QStringLiteral("[90, 165, 0, 0, 208, 240, 0, 0, 0, 64]")), 2);
    EXPECT_TRUE(log.contem(QStringLiteral("Porta fechada")));
    EXPECT_EQ(log.contar(QStringLiteral("saiu do trycatch erro")), 1);
    EXPECT_EQ(log.contar(QStringLiteral("esse é meu print mesmoSuccess")), 2);
}

// An identification frame given as the probe answer fills the equipment globals during the search;
// they are reset on both sides so no other test sees these values.
TEST_F(LinkFalso, ProbeAnswerIdentifiesTheEquipment)
{
    reiniciarGlobaisEquip();
    porta = fabrica->adicionar(QStringLiteral("ttyEQ"));
    porta->responder(quadroRecebido(0x0000, "00 00 00 64 01 02 00 02 05 01"));
    auto link = criarLink();
    link->searchEquip();
    ASSERT_TRUE(esperarAte([&] { return !link->buscandoEquip(); }));
    EXPECT_EQ(serialEquip, QStringLiteral("100"));
    EXPECT_EQ(versaoSoftwareEquip, QStringLiteral("2.5.1"));
    reiniciarGlobaisEquip();
}

// tryToDisconect called from the connection callback, while the search is still running, is
// refused with false and leaves the port open and the link connected.
TEST_F(LinkFalso, DisconnectDuringSearchIsRefusedAndKeepsThePortOpen)
{
    porta = fabrica->adicionar(QStringLiteral("ttyEQ"));
    porta->responder(QByteArray(1, '\0'));
    auto link = criarLink();
    std::optional<bool> resultado;
    link->callbackConexao = [&](bool) { resultado = link->tryToDisconect(); };
    link->searchEquip();
    ASSERT_TRUE(esperarAte([&] { return !link->buscandoEquip(); }));
    EXPECT_EQ(resultado, false);
    EXPECT_TRUE(porta->aberta);
    EXPECT_TRUE(link->isConected());
}

// The port closes inside the call, but the completion callback comes only later, after the link's
// wait, with true.
TEST_F(LinkFalso, DisconnectClosesAndCompletesAfterTheWait)
{
    auto link = conectado();
    std::optional<bool> concluido;
    EXPECT_TRUE(link->tryToDisconect([&](bool ok) { concluido = ok; }));
    EXPECT_FALSE(porta->aberta);
    EXPECT_TRUE(esperarAte([&] { return concluido.has_value(); }));
    EXPECT_EQ(concluido, true);
    EXPECT_TRUE(link->tryToDisconect()); // already closed

    // The port is forced open again and told to fail on close, so this disconnect returns false
    // and logs the close error.
    porta->aberta = true;
    porta->falhaAoFechar = true;
    EXPECT_FALSE(link->tryToDisconect());
    EXPECT_TRUE(log.contem(QStringLiteral("Erro ao desconectar: Falha ao fechar")));
}

// sendRequest on a link that never connected only logs; it neither writes nor delivers a chunk.
TEST_F(LinkFalso, SendWithAClosedPortOnlyLogs)
{
    auto link = criarLink();
    link->sendRequest(quadroSonda);
    EXPECT_TRUE(log.contem(QStringLiteral("Porta nao aberta")));
    EXPECT_TRUE(chunks.isEmpty());
}

// With nothing scripted the first send still delivers a chunk, an empty one; mid(11) skips the 11
// probe writes left by conectado(). Sent and received bytes are logged as hex without leading
// zeros.
TEST_F(LinkFalso, SendWritesReadsAndDeliversTheAnswerEvenEmpty)
{
    auto link = conectado();
    const QByteArray frame = RequisicaoProtocolo::quadro({0, 0, 1});
    link->sendRequest(frame);
    porta->responder(hexBytes("5A A5 0E C0"));
    link->sendRequest(frame);
    EXPECT_EQ(porta->escritas.mid(11), (QList<QByteArray>{frame, frame}));
    EXPECT_EQ(chunks, (QList<QByteArray>{QByteArray(), hexBytes("5A A5 0E C0")}));
    EXPECT_EQ(log.contar(QStringLiteral("Msg enviada: 5a a5 0 0 d0 f0 0 0 1 3f")), 2);
    EXPECT_TRUE(log.contem(QStringLiteral("Resposta recebida: ")));
    EXPECT_TRUE(log.contem(QStringLiteral("Resposta recebida: 5a a5 e c0")));
}

// On an unconnected link enviarMsg does not reach sendRequest at all, since the port-not-open
// message never appears.
TEST_F(LinkFalso, MessageIsSentOnlyOnAConnectedLink)
{
    auto link = criarLink();
    ComunicacaoEquipamento::enviarMsg({0, 0xC0, 0xC0}, *link);
    EXPECT_FALSE(log.contem(QStringLiteral("Porta nao aberta")));

    auto ligado = conectado();
    ComunicacaoEquipamento::enviarMsg({0, 0xC0, 0xC0}, *ligado);
    EXPECT_EQ(porta->escritas.back(), hexBytes("5A A5 00 00 D0 F0 00 C0 C0 C0"));
    EXPECT_TRUE(log.contem(QStringLiteral("mensagem enviada: [90, 165, 0, 0, 208, 240, 0, 192, 192, 192]")));
}

// With a 20 ms period and only empty reads scripted, the link is still running during the waits
// below. A second periodicTimerEvent while it runs is refused, with one log line.
TEST_F(LinkFalso, StopTogglesTheRequest)
{
    auto link = conectado();
    link->definirPeriodoLeitura(20);
    porta->vazias(1000);
    link->periodicTimerEvent();
    link->periodicTimerEvent();
    EXPECT_EQ(log.contar(QStringLiteral("ja ta no timer entao retornou")), 1);

    link->pararRecebimentoMSG();
    link->pararRecebimentoMSG(); // twice before a tick: no stop after all
    QTest::qWait(80);
    EXPECT_TRUE(link->timerAtivo());

    // The third call leaves the stop request on, so the next tick ends the timer.
    link->pararRecebimentoMSG();
    EXPECT_TRUE(esperarAte([&] { return !link->timerAtivo(); }, 1000));

    link->periodicTimerEvent(); // starting again clears the request
    // The stop request was cleared when the timer started again, so only the next
    // pararRecebimentoMSG stops it.
    EXPECT_FALSE(link->pararLeitura());
    EXPECT_TRUE(link->timerAtivo());
    link->pararRecebimentoMSG();
    EXPECT_TRUE(esperarAte([&] { return !link->timerAtivo(); }, 1000));
}

// The first half loses the link by 51 empty reads; the second reconnects on the same port and
// checks that the search reset the empty-read count.
TEST_F(LinkFalso, ReconnectionAfterALossStartsWithTheCountAtZero)
{
    auto link = conectado();
    link->periodicTimerEvent();
    ASSERT_TRUE(esperarAte([&] { return !link->timerAtivo(); }));
    ASSERT_EQ(conexoes, QList<bool>{false});
    EXPECT_EQ(link->leiturasVazias(), 51);

    // Equipment back: the probe accepts the port and the count starts over,
    // so the new link survives its first empty reads.
    conexoes.clear();
    // Drops whatever the port still had scripted, so the new probe answer is the first thing read.
    porta->roteiro.clear();
    porta->responder(QByteArray(1, '\0'));
    porta->vazias(10);
    porta->responder(hexBytes("01"));
    link->searchEquip();
    ASSERT_TRUE(esperarAte([&] { return !link->buscandoEquip(); }));
    // Back to zero after the search, so the 10 scripted empty reads that follow stay well below
    // the 51 that would lose the link.
    EXPECT_EQ(link->leiturasVazias(), 0);
    link->periodicTimerEvent();
    ASSERT_TRUE(esperarAte([&] { return chunks.size() == 1; }));
    EXPECT_EQ(conexoes, QList<bool>{true});
    link->pararRecebimentoMSG();
    ASSERT_TRUE(esperarAte([&] { return !link->timerAtivo(); }));
    // Stopping on request ends reading without reporting a loss: still only the reconnection's
    // true.
    EXPECT_EQ(conexoes, QList<bool>{true});
}

// In timer mode 150 waiting bytes arrive as chunks of 100 and 50, and no blocking read is added to
// those the probe made; switching to blocking mode makes the timer's reads blocking.
TEST_F(LinkFalso, TimerReadsWithoutWaitingWhileBlockingModeWaits)
{
    auto link = conectado();
    const int bloqueantesDaSonda = porta->leiturasBloqueantes;
    porta->responder(QByteArray(150, 'x')); // more than one read's worth
    link->periodicTimerEvent();
    ASSERT_TRUE(esperarAte([&] { return chunks.size() == 2; }));
    EXPECT_EQ(chunks[0].size(), 100);
    EXPECT_EQ(chunks[1].size(), 50);
    EXPECT_EQ(porta->leiturasBloqueantes, bloqueantesDaSonda);
    link->pararRecebimentoMSG();
    ASSERT_TRUE(esperarAte([&] { return !link->timerAtivo(); }));

    link->definirModoLeitura(ADSerialCom::ModoLeitura::bloqueante);
    porta->responder(hexBytes("01"));
    link->periodicTimerEvent();
    ASSERT_TRUE(esperarAte([&] { return chunks.size() == 3; }));
    EXPECT_GT(porta->leiturasBloqueantes, bloqueantesDaSonda);
    link->pararRecebimentoMSG();
}

// A status display follows the link through this notice instead of polling:
// every change of isConected/buscandoEquip must be announced, with the new
// state already readable, and a dropped handle (or a link gone first) is safe.
TEST_F(LinkFalso, ObserversHearEveryStateChange)
{
    porta = fabrica->adicionar(QStringLiteral("ttyEQ"));
    porta->responder(QByteArray(1, '\0'));
    auto link = criarLink();
    QList<std::pair<bool, bool>> vistos; // (buscando, conectado) at each notice
    // alca is the handle that keeps the observer registered; the first notice must already be
    // there when searchEquip returns.
    auto alca = link->observarEstado([&] { vistos.append({link->buscandoEquip(), link->isConected()}); });
    link->searchEquip();
    ASSERT_FALSE(vistos.isEmpty());
    EXPECT_EQ(vistos.first(), std::make_pair(true, false));
    ASSERT_TRUE(esperarAte([&] { return !link->buscandoEquip(); }));
    EXPECT_EQ(vistos.last(), std::make_pair(false, true));

    link->tryToDisconect();
    // The disconnect's notice comes within the call, with both flags already false.
    EXPECT_EQ(vistos.last(), std::make_pair(false, false));

    const auto antes = vistos.size();
    alca.reset();
    link->searchEquip();
    ASSERT_TRUE(esperarAte([&] { return !link->buscandoEquip(); }));
    // Once alca is reset the second search runs with no notice reaching the lambda.
    EXPECT_EQ(vistos.size(), antes);

    auto sobrevivente = link->observarEstado([] {});
    link.reset();
    sobrevivente.reset(); // the link went first: nothing left to touch
}

// A screen re-installs its data callback at every redraw, and the redraw runs
// inside the callback: the link must be calling something that survives its
// own replacement. The sentinel lives only in the first closure; if the link
// called that closure in place, replacing it would destroy the sentinel while
// the call still runs.
namespace {
// Global rather than captured, because the closure holding the sentinel may be destroyed while the
// closure is still running.
bool sentinelaDestruida = false;
struct Sentinela {
    ~Sentinela() { sentinelaDestruida = true; }
};

// The four paths through which the link calls a callback: an answer to a command, a chunk read by
// the timer, the end of a search and the loss of the link.
enum class Entrega { respostaDeComando, chunkDoTimer, fimDaBusca, perdaDoLink };

struct CasoSubstituicao {
    const char *nome;
    Entrega entrega;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const CasoSubstituicao &c, std::ostream *os) { *os << c.nome; }

class CallbackQueSeSubstitui : public LinkFalso, public ::testing::WithParamInterface<CasoSubstituicao> {};
} // namespace

TEST_P(CallbackQueSeSubstitui, CallInProgressSurvivesItsReplacement)
{
    const Entrega entrega = GetParam().entrega;
    // The end of a search and the loss of the link report through the connection callback; the
    // other two through the data callback.
    const bool deConexao = entrega == Entrega::fimDaBusca || entrega == Entrega::perdaDoLink;
    porta = fabrica->adicionar(QStringLiteral("ttyEQ"));
    porta->responder(QByteArray(1, '\0'));
    auto link = criarLink();
    // For fimDaBusca the link must stay unconnected here, since the search itself is what calls
    // the callback.
    if (entrega != Entrega::fimDaBusca) {
        link->searchEquip();
        ASSERT_TRUE(esperarAte([&] { return !link->buscandoEquip(); }));
        ASSERT_TRUE(link->isConected());
    }

    // Reset for each parameter, as the global outlives every test instance.
    sentinelaDestruida = false;
    int chamadas = 0;
    bool destruidaDuranteAChamada = false;
    int *pChamadas = &chamadas;
    bool *pDestruida = &destruidaDuranteAChamada;
    // Everything the closure needs after replacing itself is copied to the
    // stack first: its own captures may be gone by then.
    auto sentinela = std::make_shared<Sentinela>();
    // A raw pointer so the closure does not own the link, which outlives every call.
    ADSerialCom *l = link.get();
    if (deConexao) {
        link->definirCallbackConexao([l, pChamadas, pDestruida, s = std::move(sentinela)](bool) {
            int *chamadas = pChamadas;
            bool *destruida = pDestruida;
            // From this line on the closure's own captures may be gone; only the stack copies and
            // the global are touched afterwards.
            l->definirCallbackConexao([](bool) {});
            ++*chamadas;
            *destruida = sentinelaDestruida;
        });
    } else {
        link->definirCallbackDado([l, pChamadas, pDestruida, s = std::move(sentinela)](const QByteArray &) {
            int *chamadas = pChamadas;
            bool *destruida = pDestruida;
            l->definirCallbackDado([](const QByteArray &) {});
            ++*chamadas;
            *destruida = sentinelaDestruida;
        });
    }

    switch (entrega) {
    case Entrega::respostaDeComando:
        porta->responder(hexBytes("5A A5 00 01"));
        link->sendRequest(RequisicaoProtocolo::quadro({0x00, 0x00, 0x01}));
        break;
    case Entrega::chunkDoTimer:
        porta->responder(hexBytes("5A A5 00 01"));
        link->periodicTimerEvent();
        break;
    case Entrega::fimDaBusca:
        link->searchEquip();
        break;
    case Entrega::perdaDoLink:
        link->periodicTimerEvent(); // nothing scripted: the 51st empty read loses it
        break;
    }
    // Exactly one call, and at the time of that call the sentinel was still alive.
    ASSERT_TRUE(esperarAte([&] { return chamadas > 0; }));
    EXPECT_EQ(chamadas, 1);
    EXPECT_FALSE(destruidaDuranteAChamada);
    // Released once the call is over: nothing kept the old closure alive.
    EXPECT_TRUE(sentinelaDestruida);
}

// Each instance is named after its case's nome.
INSTANTIATE_TEST_SUITE_P(
    Entregas, CallbackQueSeSubstitui,
    ::testing::Values(CasoSubstituicao{"respostaDeComando", Entrega::respostaDeComando},
                      CasoSubstituicao{"chunkDoTimer", Entrega::chunkDoTimer},
                      CasoSubstituicao{"fimDaBusca", Entrega::fimDaBusca},
                      CasoSubstituicao{"perdaDoLink", Entrega::perdaDoLink}),
    [](const auto &info) { return std::string(info.param.nome); });
