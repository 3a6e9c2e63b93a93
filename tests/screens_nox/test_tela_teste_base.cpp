// The test screen framework: status in each link state, callbacks, connect
// action, start of reception and the leave action.
#include "ambiente_teste.h"
#include "comum/log.h"
#include "link/ad_serial_com.h"
#include "porta_falsa.h"
#include "screens_nox/framework/tela_teste_base.h"
#include "barras/class_appbar.h"
#include "barras/custom_bottom_app_bar.h"
#include "barras/pilha_telas.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
const QColor verde = QColor::fromRgba(0xFF148245);
const QColor vermelho = QColor::fromRgba(0xFF9C2317);
const QColor subtom = QColor::fromRgba(0xFF148245);

class TelaDeTeste : public TelaTesteBase {
public:
    using TelaTesteBase::TelaTesteBase;
    int typeData = 0;
    int coletasIniciadas = 0;
    using TelaTesteBase::criarTimer;

protected:
    void _typeData() override { ++typeData; }
    void _aoIniciarColeta() override { ++coletasIniciadas; }
};

QList<QWidget *> alertasAbertos()
{
    QList<QWidget *> r;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("CustomAlertDialog") && w->isVisible())
            r.append(w);
    return r;
}

void fecharAlertas()
{
    for (QWidget *w : alertasAbertos())
        w->close();
    QCoreApplication::processEvents();
}

class TelaTesteBaseTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        fabrica = FabricaFalsa::comEquipamento();
        link = std::make_unique<ADSerialCom>([this](const QByteArray &) { ++dadosDoMenu; },
                                             [this](bool) { ++conexoesDoMenu; }, fabrica);
        desconexaoPeloLink = false;
    }
    void TearDown() override
    {
        fecharAlertas();
        desconexaoPeloLink = false;
    }
    std::unique_ptr<TelaDeTeste> criar(OpcoesTelaTeste o = {})
    {
        o.linhaNaoMostrada = o.linhaNaoMostrada.isEmpty() ? QStringLiteral("ta retornando no callback tela teste")
                                                          : o.linhaNaoMostrada;
        return std::make_unique<TelaDeTeste>(*link, [this] { ++acoesMenu; }, o);
    }
    void conectar()
    {
        link->searchEquip();
        ASSERT_TRUE(esperarAte([&] { return link->isConected(); }));
    }

    std::shared_ptr<FabricaFalsa> fabrica;
    std::unique_ptr<ADSerialCom> link;
    int dadosDoMenu = 0;
    int conexoesDoMenu = 0;
    int acoesMenu = 0;
};

struct CasoStatus {
    const char *nome;
    int estado; // 0 not connected, 1 searching, 2 connected
    bool temperatura;
    const char *chaveStatus;
    bool reticencias;
    QColor corStatus;
    const char *chaveBotao;
    QColor corBotao;
};

class StatusPorEstado : public TelaTesteBaseTeste, public ::testing::WithParamInterface<CasoStatus> {};

TEST_P(StatusPorEstado, TextoCoresERotulo)
{
    const CasoStatus c = GetParam();
    OpcoesTelaTeste o;
    o.buscandoEmVermelho = c.temperatura;
    auto tela = criar(o);
    if (c.estado == 2)
        conectar();
    if (c.estado == 1)
        link->searchEquip(); // the probe runs on a later turn: searching now
    const QString status = tr_(QString::fromLatin1(c.chaveStatus)) + (c.reticencias ? QStringLiteral("...") : QString());
    EXPECT_EQ(tela->_textStatus(), status);
    EXPECT_EQ(tela->_corStatusConect(), c.corStatus);
    EXPECT_EQ(tela->_buttonConect(), tr_(QString::fromLatin1(c.chaveBotao)));
    EXPECT_EQ(tela->_corTextConect(), c.corBotao);
    // The status bar shows the same at the next redraw.
    tela->atualizar();
    EXPECT_EQ(tela->barraStatus()->rotuloStatus()->text(), status);
    EXPECT_TRUE(tela->barraStatus()->rotuloStatus()->styleSheet().contains(c.corStatus.name()));
    EXPECT_EQ(tela->barraStatus()->botao()->text(), tr_(QString::fromLatin1(c.chaveBotao)));
    EXPECT_TRUE(tela->barraStatus()->botao()->styleSheet().contains(QStringLiteral("color: ") + c.corBotao.name()));
}

INSTANTIATE_TEST_SUITE_P(
    Estados, StatusPorEstado,
    ::testing::Values(
        CasoStatus{"conectado", 2, false, "conecxaoIniciada", false, verde, "desconectar", vermelho},
        CasoStatus{"buscando", 1, false, "conectando", true, verde, "conectar", subtom},
        CasoStatus{"naoConectado", 0, false, "conecxaoNaoIniciada", false, vermelho, "conectar", subtom},
        CasoStatus{"temperaturaConectado", 2, true, "conecxaoIniciada", false, verde, "desconectar", vermelho},
        CasoStatus{"temperaturaBuscando", 1, true, "conectando", true, vermelho, "conectar", subtom},
        CasoStatus{"temperaturaNaoConectado", 0, true, "conecxaoNaoIniciada", false, vermelho, "conectar", subtom}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(TelaTesteBaseTeste, OStatusDaBarraSegueOLinkSemOutroRedesenho)
{
    auto tela = criar();
    tela->show();
    link->searchEquip();
    ASSERT_TRUE(esperarAte([&] { return link->isConected(); }));
    EXPECT_TRUE(esperarAte(
        [&] { return tela->barraStatus()->botao()->text() == tr_(QStringLiteral("desconectar")); }, 500));
}

TEST_F(TelaTesteBaseTeste, TomaOCallbackDeDadosEMantemODeConexaoDoMenu)
{
    auto tela = criar();
    menuRecebendo = true;
    link->callbackDado(QByteArray::fromHex("5aa5"));
    EXPECT_FALSE(menuRecebendo);
    EXPECT_EQ(tela->typeData, 1);
    EXPECT_EQ(dadosDoMenu, 0);
    link->callbackConexao(false);
    EXPECT_EQ(conexoesDoMenu, 1);
}

TEST_F(TelaTesteBaseTeste, DadosDepoisDeFechadaSaoDescartadosComALinhaDaTela)
{
    auto tela = criar();
    tela->aoSerFechada();
    ombrelux::CapturaLog log;
    menuRecebendo = true;
    link->callbackDado(QByteArray::fromHex("5aa5"));
    EXPECT_FALSE(menuRecebendo);
    EXPECT_EQ(tela->typeData, 0);
    EXPECT_TRUE(log.contem(QStringLiteral("ta retornando no callback tela teste")));
    // Even once deleted, a late chunk only logs the line.
    tela.reset();
    menuRecebendo = true;
    link->callbackDado(QByteArray::fromHex("5aa5"));
    EXPECT_FALSE(menuRecebendo);
    EXPECT_EQ(log.contar(QStringLiteral("ta retornando no callback tela teste")), 2);
}

TEST_F(TelaTesteBaseTeste, CallbackDeConexaoDaSondaAlertaSoComDesconexaoPeloLink)
{
    OpcoesTelaTeste o;
    o.instalarCallbackConexao = true;
    auto tela = criar(o);
    ombrelux::CapturaLog log;
    link->callbackConexao(false);
    EXPECT_EQ(conexoesDoMenu, 0);
    EXPECT_TRUE(log.contem(QStringLiteral("conectado? false")));
    EXPECT_TRUE(alertasAbertos().isEmpty());
    desconexaoPeloLink = true;
    link->callbackConexao(false);
    ASSERT_EQ(alertasAbertos().size(), 1);
    EXPECT_EQ(alertasAbertos().first()->findChild<QLabel *>(QStringLiteral("titulo"))->text(),
              tr_(QStringLiteral("erroaoconectar")));
    EXPECT_EQ(alertasAbertos().first()->findChild<QLabel *>(QStringLiteral("mensagem"))->text(),
              tr_(QStringLiteral("verifiqueconexao")));
}

TEST_F(TelaTesteBaseTeste, CallbackDeConexaoDaTemperaturaAlertaEmTodaQueda)
{
    OpcoesTelaTeste o;
    o.instalarCallbackConexao = true;
    o.alertaEmTodaDesconexao = true;
    auto tela = criar(o);
    link->callbackConexao(false);
    EXPECT_EQ(alertasAbertos().size(), 1);
    fecharAlertas();
    link->callbackConexao(true);
    EXPECT_TRUE(alertasAbertos().isEmpty());
    tela->aoSerFechada();
    link->callbackConexao(false); // no longer shown: nothing
    EXPECT_TRUE(alertasAbertos().isEmpty());
}

TEST_F(TelaTesteBaseTeste, BotaoConectarChamaOMenuEDepoisRetomaARecepcao)
{
    auto tela = criar();
    tela->barraStatus()->botao()->click();
    EXPECT_EQ(acoesMenu, 1);
    EXPECT_TRUE(link->timerAtivo());
}

TEST_F(TelaTesteBaseTeste, RecepcaoComAtrasoComecaDepoisDoTempo)
{
    OpcoesTelaTeste o;
    o.atrasoColetaMs = 300;
    auto tela = criar(o);
    tela->_iniciarColetaDados();
    EXPECT_FALSE(link->timerAtivo());
    EXPECT_TRUE(esperarAte([&] { return link->timerAtivo(); }, 2000));
    EXPECT_EQ(tela->coletasIniciadas, 1);
}

TEST_F(TelaTesteBaseTeste, VoltarParaOTimerParaARecepcaoEFechaATela)
{
    PilhaTelas pilha;
    auto *base = new QWidget;
    pilha.addWidget(base);
    auto *tela = criar().release();
    Timers *t = tela->criarTimer(90);
    t->iniciarTimer();
    bool fechou = false;
    pilha.empilhar(tela, [&] { fechou = true; });
    link->periodicTimerEvent();
    ASSERT_FALSE(link->pararLeitura());
    QPointer<TelaDeTeste> vigia(tela);
    tela->appbar()->voltar();
    EXPECT_TRUE(fechou);
    EXPECT_FALSE(t->rodando);
    EXPECT_TRUE(link->pararLeitura());
    EXPECT_EQ(pilha.currentWidget(), base);
    ASSERT_TRUE(vigia);
    EXPECT_FALSE(vigia->mostrada());
    EXPECT_TRUE(esperarAte([&] { return vigia.isNull(); }, 1000));
}

TEST_F(TelaTesteBaseTeste, BarrasDaTelaDeTesteTemVoltarEProcedimentoConformeAsOpcoes)
{
    OpcoesTelaTeste o;
    o.tela = Tela::emitec;
    o.chaveTitulo = QStringLiteral("tituloemitec");
    auto tela = criar(o);
    tela->show();
    EXPECT_TRUE(tela->appbar()->botaoVoltar()->isVisible());
    EXPECT_EQ(tela->appbar()->atalhoProcedimento(), nullptr);
    EXPECT_EQ(tela->appbar()->rotuloTitulo()->text(), tr_(QStringLiteral("tituloemitec")));
    o.tela = Tela::bancada;
    o.mostrarProcedimento = true;
    auto bancada = criar(o);
    EXPECT_NE(bancada->appbar()->atalhoProcedimento(), nullptr);
}

} // namespace
