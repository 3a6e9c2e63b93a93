// The link over a port with a descriptor: it sleeps until the port has bytes
// instead of looking every period, and a link is still lost exactly as by the
// periods: 51 empty ones in a row, a read error, never while bytes come.
#include "ambiente_teste.h"
#include "comum/log.h"
#include "link/ad_serial_com.h"
#include "link/requisicao_protocolo.h"
#include "link/sessao_link.h"
#include "porta_descritor.h"
#include "quadros.h"
#include "timers_curtos.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace {

constexpr int periodoMs = 10; // the 50 ms period, shortened: the rules count periods

class LinkPorEventos : public testing::Test {
protected:
    std::unique_ptr<ADSerialCom> conectado()
    {
        auto link = std::make_unique<ADSerialCom>([this](const QByteArray &c) { chunks << c; },
                                                  [this](bool ok) {
                                                      conexoes << ok;
                                                      if (!ok)
                                                          perdaMs = relogio.elapsed();
                                                  },
                                                  fabrica);
        link->definirPeriodoLeitura(periodoMs);
        link->searchEquip();
        EXPECT_TRUE(esperarAte([&] { return !link->buscandoEquip(); }));
        EXPECT_TRUE(link->isConected());
        conexoes.clear();
        estado->consultas = 0;
        return link;
    }
    void TearDown() override
    {
        // Woken by the port and by single deadlines only: no timer ticking every period.
        EXPECT_TRUE(timers.disparos.isEmpty()) << timers.disparos.mid(0, 3).join(QStringLiteral("; ")).toStdString();
    }

    std::shared_ptr<FabricaDescritor> fabrica = std::make_shared<FabricaDescritor>();
    std::shared_ptr<EstadoPortaDescritor> estado = fabrica->estado;
    QList<QByteArray> chunks;
    QList<bool> conexoes;
    QElapsedTimer relogio;
    qint64 perdaMs = -1;
    ombrelux::CapturaLog log;
    TimersCurtos timers;
};

// How the equipment goes away, and what the link says about it.
enum class Fim { silencio, outraPontaDesligada, erroNaPorta };

struct CasoPerda {
    const char *nome;
    Fim fim;
    const char *linhaLog;
    bool pelasVazias;  // lost by the count: after 51 whole empty periods
    int maximoConsultas; // how often the link may look at the port meanwhile
};

void PrintTo(const CasoPerda &c, std::ostream *os) { *os << c.nome; }

class PerdaPorEventos : public LinkPorEventos, public testing::WithParamInterface<CasoPerda> {};

TEST_P(PerdaPorEventos, EachWayTheEquipmentGoesIsOneLossAtTheSamePoint)
{
    const CasoPerda caso = GetParam();
    auto link = conectado();
    if (caso.fim != Fim::silencio)
        estado->desligarOutraPonta(); // the descriptor signals with nothing to read
    estado->falhar = caso.fim == Fim::erroNaPorta;

    relogio.start();
    link->periodicTimerEvent();
    ASSERT_TRUE(esperarAte([&] { return !link->timerAtivo(); }));

    EXPECT_EQ(conexoes, QList<bool>{false});
    EXPECT_EQ(log.contar(QString::fromUtf8(caso.linhaLog)), 1);
    EXPECT_TRUE(link->desconexaoPeloLink());
    EXPECT_FALSE(link->isConected());
    EXPECT_FALSE(estado->aberta);
    if (caso.pelasVazias) {
        EXPECT_EQ(link->leiturasVazias(), ADSerialCom::limiteLeiturasVazias + 1);
        // Never before the 51st period has passed.
        EXPECT_GE(perdaMs, (ADSerialCom::limiteLeiturasVazias + 1) * periodoMs);
    }
    // A silent port is looked at once, when its time is up; one that keeps
    // signalling with nothing to read, at most once a period (no busy loop).
    EXPECT_LE(estado->consultas, caso.maximoConsultas);
}

INSTANTIATE_TEST_SUITE_P(
    Fins, PerdaPorEventos,
    testing::Values(
        CasoPerda{"silencio", Fim::silencio, "desconexao pelo numero de interacoes", true, 3},
        CasoPerda{"outraPontaDesligada", Fim::outraPontaDesligada, "desconexao pelo numero de interacoes", true,
                  ADSerialCom::limiteLeiturasVazias + 4},
        CasoPerda{"erroNaPorta", Fim::erroNaPorta, "Erro ao ler dados da porta: Input/output error", false, 2}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(LinkPorEventos, ATalkingEquipmentIsNeverLostAndEveryByteArrivesInOrder)
{
    auto link = conectado();
    link->periodicTimerEvent();
    // A chunk every 4 periods for three times the span that loses a link.
    QList<QByteArray> aEnviar;
    QByteArray enviado;
    for (int i = 0; i < 3 * (ADSerialCom::limiteLeiturasVazias + 1) / 4; ++i) {
        aEnviar << QByteArray::number(100 + i) + ';';
        enviado += aEnviar.last();
    }
    std::atomic<bool> terminou{false};
    std::thread equipamento([&, e = estado] {
        for (const QByteArray &chunk : aEnviar) {
            e->enviar(chunk);
            std::this_thread::sleep_for(std::chrono::milliseconds(4 * periodoMs));
        }
        terminou = true;
    });
    const auto recebido = [&] {
        QByteArray r;
        for (const QByteArray &c : chunks)
            r += c;
        return r;
    };
    esperarAte([&] { return terminou.load(); }, 30000);
    equipamento.join();
    ASSERT_TRUE(esperarAte([&] { return recebido().size() == enviado.size(); }));
    EXPECT_EQ(recebido(), enviado);
    EXPECT_TRUE(conexoes.isEmpty());
    EXPECT_TRUE(link->isConected());
    EXPECT_TRUE(link->timerAtivo());
    EXPECT_LE(link->leiturasVazias(), ADSerialCom::limiteLeiturasVazias);
    link->pararRecebimentoMSG();
    EXPECT_TRUE(esperarAte([&] { return !link->timerAtivo(); }));
}

// What a screen's receiver gets as one chunk: it cuts frames per chunk and
// drops one cut over two, so a chunk ending inside a frame waits for its rest.
enum class Chegada { quadroInteiro, emDuasPartes, restoQueNaoVem, semCabecalho };

struct CasoChegada {
    const char *nome;
    Chegada chegada;
};

void PrintTo(const CasoChegada &c, std::ostream *os) { *os << c.nome; }

class ChegadaPorEventos : public LinkPorEventos, public testing::WithParamInterface<CasoChegada> {};

TEST_P(ChegadaPorEventos, AChunkEndingInsideAFrameWaitsForItsRest)
{
    const Chegada chegada = GetParam().chegada;
    const QByteArray quadro = quadroRecebido(0x0EC0, "00 01 02 03 04 05 06 07");
    const QByteArray inicio = quadro.left(6);
    auto link = conectado();
    // The rest that never comes ends its wait; otherwise no wait ends by itself here.
    link->definirEsperaResto(chegada == Chegada::restoQueNaoVem ? 3 * periodoMs : 60000);
    link->periodicTimerEvent();

    switch (chegada) {
    case Chegada::quadroInteiro:
        estado->enviar(quadro);
        ASSERT_TRUE(esperarAte([&] { return !chunks.isEmpty(); }));
        EXPECT_EQ(chunks, QList<QByteArray>{quadro});
        break;
    case Chegada::emDuasPartes:
        estado->enviar(inicio);
        ASSERT_TRUE(esperarAte([&] { return estado->consultas > 0 && estado->esperando() == 0; }));
        QTest::qWait(3 * periodoMs);
        EXPECT_TRUE(chunks.isEmpty()); // taken from the port, not handed over yet
        estado->enviar(quadro.mid(6));
        ASSERT_TRUE(esperarAte([&] { return !chunks.isEmpty(); }));
        EXPECT_EQ(chunks, QList<QByteArray>{quadro});
        break;
    case Chegada::restoQueNaoVem:
        estado->enviar(inicio);
        ASSERT_TRUE(esperarAte([&] { return !chunks.isEmpty(); }));
        EXPECT_EQ(chunks, QList<QByteArray>{inicio});
        break;
    case Chegada::semCabecalho:
        estado->enviar(hexBytes("01 02 03"));
        ASSERT_TRUE(esperarAte([&] { return !chunks.isEmpty(); }));
        EXPECT_EQ(chunks, QList<QByteArray>{hexBytes("01 02 03")});
        break;
    }
    EXPECT_TRUE(conexoes.isEmpty());
    link->pararRecebimentoMSG();
    EXPECT_TRUE(esperarAte([&] { return !link->timerAtivo(); }));
}

INSTANTIATE_TEST_SUITE_P(Chegadas, ChegadaPorEventos,
                         testing::Values(CasoChegada{"quadroInteiro", Chegada::quadroInteiro},
                                         CasoChegada{"emDuasPartes", Chegada::emDuasPartes},
                                         CasoChegada{"restoQueNaoVem", Chegada::restoQueNaoVem},
                                         CasoChegada{"semCabecalho", Chegada::semCabecalho}),
                         [](const auto &info) { return std::string(info.param.nome); });

// Periods spent handling a chunk are not empty periods, and nothing more is
// read until the chunk has been handled.
TEST_F(LinkPorEventos, AChunkBeingHandledHoldsTheNextReadAndTheCount)
{
    auto link = conectado();
    estado->enviar(QByteArray(150, 'x')); // more than one read's worth
    int consultasDuranteCallback = -1;
    link->definirCallbackDado([&](const QByteArray &c) {
        chunks << c;
        if (chunks.size() > 1)
            return;
        const int antes = estado->consultas;
        // Longer than the 51 periods that would lose an idle link.
        QTest::qWait((ADSerialCom::limiteLeiturasVazias + 10) * periodoMs);
        consultasDuranteCallback = estado->consultas - antes;
        EXPECT_TRUE(link->ocupado());
    });
    link->periodicTimerEvent();
    ASSERT_TRUE(esperarAte([&] { return chunks.size() == 2; }));
    EXPECT_EQ(consultasDuranteCallback, 0);
    EXPECT_EQ(chunks[0].size(), 100);
    EXPECT_EQ(chunks[1].size(), 50);
    EXPECT_TRUE(conexoes.isEmpty());
    EXPECT_FALSE(link->ocupado());
    link->pararRecebimentoMSG();
    EXPECT_TRUE(esperarAte([&] { return !link->timerAtivo(); }));
}

TEST_F(LinkPorEventos, StopRequestEndsReadingAtTheNextPeriodAndTwiceKeepsIt)
{
    auto link = conectado();
    link->periodicTimerEvent();
    link->periodicTimerEvent();
    EXPECT_EQ(log.contar(QStringLiteral("ja ta no timer entao retornou")), 1);

    link->pararRecebimentoMSG();
    link->pararRecebimentoMSG(); // twice before the next period: no stop after all
    QTest::qWait(5 * periodoMs);
    EXPECT_TRUE(link->timerAtivo());
    estado->enviar("ab");
    EXPECT_TRUE(esperarAte([&] { return chunks.size() == 1; }));

    link->pararRecebimentoMSG();
    EXPECT_TRUE(esperarAte([&] { return !link->timerAtivo(); }, 1000));
    estado->enviar("cd"); // not read: reading has stopped
    QTest::qWait(5 * periodoMs);
    EXPECT_EQ(chunks.size(), 1);

    link->periodicTimerEvent(); // starting again clears the request and reads what waited
    EXPECT_FALSE(link->pararLeitura());
    EXPECT_TRUE(link->timerAtivo());
    EXPECT_TRUE(esperarAte([&] { return chunks.size() == 2; }));
    EXPECT_EQ(chunks.last(), QByteArray("cd"));
    link->pararRecebimentoMSG();
    EXPECT_TRUE(esperarAte([&] { return !link->timerAtivo(); }, 1000));
}

// The session's whole round over such a port: the connect button starts
// reading before the port is found, a silent equipment is lost, the
// reconnection probe waits for the answer on the descriptor, and reading
// goes on once it is back.
TEST_F(LinkPorEventos, ASessionLosesASilentEquipmentProbesItBackAndReadsAgain)
{
    QList<QByteArray> dadosMenu;
    QList<bool> conexoesMenu;
    SessaoLink sessao([&](const QByteArray &b) { dadosMenu << b; }, [&](bool c) { conexoesMenu << c; }, fabrica);
    sessao.link().definirPeriodoLeitura(periodoMs);
    sessao.conectaDesconecta();
    ASSERT_TRUE(esperarAte([&] { return sessao.estado() == EstadoLink::conectado; }));
    estado->enviar("ola");
    ASSERT_TRUE(esperarAte([&] { return !dadosMenu.isEmpty() && dadosMenu.last().endsWith("ola"); }));

    estado->respostaSonda.reset(); // silent now, probes included
    ASSERT_TRUE(esperarAte([&] { return sessao.linkPerdido(); }));
    EXPECT_EQ(conexoesMenu, (QList<bool>{true, false}));
    const auto sondas = [&] { return estado->escritas.count(RequisicaoProtocolo::quadro({0x00, 0x00, 0x00})); };
    const qsizetype antes = sondas();
    ASSERT_TRUE(esperarAte([&] { return sondas() > antes; }, 3000));
    ASSERT_TRUE(esperarAte([&] { return sessao.estado() == EstadoLink::desconectado; }, 1000));
    EXPECT_TRUE(sessao.linkPerdido());

    estado->respostaSonda = QByteArray(1, '\0'); // back
    ASSERT_TRUE(esperarAte([&] { return sessao.estado() == EstadoLink::conectado; }, 3000));
    EXPECT_FALSE(sessao.linkPerdido());
    EXPECT_EQ(conexoesMenu, (QList<bool>{true, false, true}));
    EXPECT_TRUE(sessao.link().timerAtivo());
    dadosMenu.clear();
    estado->enviar("de volta");
    EXPECT_TRUE(esperarAte([&] { return !dadosMenu.isEmpty() && dadosMenu.last().endsWith("de volta"); }));
}

} // namespace
