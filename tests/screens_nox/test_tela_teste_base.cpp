// The test screen framework: status in each link state, callbacks, connect
// action, start of reception and the leave action.
#include "ambiente_teste.h"
#include "timers_curtos.h"
#include "cores_teste.h"
#include "comum/log.h"
#include "link/ad_serial_com.h"
#include "link/sessao_link.h"
#include "porta_falsa.h"
#include "screens_nox/framework/tela_teste_base.h"
#include "barras/class_appbar.h"
#include "barras/custom_bottom_app_bar.h"
#include "barras/pilha_telas.h"

#include "reports/armazenamento_seguro.h"
#include "reports/form_relatorio.h"
#include "ui/balao_dica.h"
#include "ui/faixa_aviso.h"
#include "ui/veu_desatualizado.h"
#include "comum/registro_leituras.h"
#include "comum/evidencia_registro.h"
#include "quadros.h"
#include <QFile>
#include <QFileInfo>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class TelaDeTeste : public TelaTesteBase {
public:
    using TelaTesteBase::TelaTesteBase;
    int typeData = 0;
    int coletasIniciadas = 0;
    int inicios = 0;
    int reconexoes = 0;
    int avancos = 0;
    QList<QSize> tamanhos;
    using TelaTesteBase::criarTimer;
    using TelaTesteBase::zerarContagem;

protected:
    void _typeData() override { ++typeData; }
    void _aoIniciarColeta() override { ++coletasIniciadas; }
    void aoIniciar() override { ++inicios; }
    void aoReconectar() override
    {
        ++reconexoes;
        TelaTesteBase::aoReconectar();
    }
    void aoMudarTamanho(const QSize &janela) override { tamanhos.append(janela); }
    void aoAvancarContagem() override { ++avancos; }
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
        sessao = std::make_unique<SessaoLink>(fabrica);
        sessao->definirCallbacksMenu([this](const QByteArray &) { ++dadosDoMenu; },
                                     [this](bool) { ++conexoesDoMenu; });
        sessao->acaoConectarSubstituta = [this] { ++acoesMenu; };
        link = &sessao->link();
    }
    void TearDown() override { fecharAlertas(); }
    std::unique_ptr<TelaDeTeste> criar(OpcoesTelaTeste o = {})
    {
        o.linhaNaoMostrada = o.linhaNaoMostrada.isEmpty() ? QStringLiteral("ta retornando no callback tela teste")
                                                          : o.linhaNaoMostrada;
        return std::make_unique<TelaDeTeste>(*sessao, o);
    }
    void conectar()
    {
        link->searchEquip();
        ASSERT_TRUE(esperarAte([&] { return link->isConected(); }));
    }

    std::shared_ptr<FabricaFalsa> fabrica;
    std::unique_ptr<SessaoLink> sessao;
    ADSerialCom *link = nullptr;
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

TEST_P(StatusPorEstado, StatusTextButtonLabelAndTheirColours)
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
        CasoStatus{"conectado", 2, false, "conecxaoIniciada", false, cor::conectado, "desconectar", cor::desconectado},
        CasoStatus{"buscando", 1, false, "conectando", true, cor::conectado, "conectar", cor::geralSubtom},
        CasoStatus{"naoConectado", 0, false, "conecxaoNaoIniciada", false, cor::desconectado, "conectar", cor::geralSubtom},
        CasoStatus{"temperaturaConectado", 2, true, "conecxaoIniciada", false, cor::conectado, "desconectar", cor::desconectado},
        CasoStatus{"temperaturaBuscando", 1, true, "conectando", true, cor::desconectado, "conectar", cor::geralSubtom},
        CasoStatus{"temperaturaNaoConectado", 0, true, "conecxaoNaoIniciada", false, cor::desconectado, "conectar", cor::geralSubtom}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(TelaTesteBaseTeste, StatusBarFollowsTheLinkWithoutAnotherRedraw)
{
    auto tela = criar();
    tela->show();
    link->searchEquip();
    ASSERT_TRUE(esperarAte([&] { return link->isConected(); }));
    EXPECT_TRUE(esperarAte(
        [&] { return tela->barraStatus()->botao()->text() == tr_(QStringLiteral("desconectar")); }, 500));
}

// A screen whose link is idle wakes nothing: it hears the link's notice
// instead of looking at the link now and then.
TEST_F(TelaTesteBaseTeste, WhileIdleNothingWakesTheProcess)
{
    auto tela = criar();
    tela->show();
    QCoreApplication::processEvents();
    TimersCurtos timers;
    QTest::qWait(700);
    EXPECT_EQ(timers.disparos.size(), 0) << timers.disparos.mid(0, 3).join(QStringLiteral("; ")).toStdString();
}

TEST_F(TelaTesteBaseTeste, TakesTheDataCallbackAndKeepsTheMenusConnectionCallback)
{
    link->callbackDado(QByteArray::fromHex("5aa5")); // the menu's, before the screen
    ASSERT_TRUE(sessao->menuRecebendo());
    auto tela = criar();
    link->callbackDado(QByteArray::fromHex("5aa5"));
    EXPECT_FALSE(sessao->menuRecebendo());
    EXPECT_EQ(tela->typeData, 1);
    EXPECT_EQ(dadosDoMenu, 1);
    link->callbackConexao(false);
    EXPECT_EQ(conexoesDoMenu, 1);
}

TEST_F(TelaTesteBaseTeste, DataAfterClosingOrDeletionIsDroppedWithTheScreensLogLine)
{
    link->callbackDado(QByteArray::fromHex("5aa5")); // the menu's, before the screen
    auto tela = criar();
    tela->aoSerFechada();
    ombrelux::CapturaLog log;
    ASSERT_TRUE(sessao->menuRecebendo());
    link->callbackDado(QByteArray::fromHex("5aa5"));
    EXPECT_FALSE(sessao->menuRecebendo());
    EXPECT_EQ(tela->typeData, 0);
    EXPECT_TRUE(log.contem(QStringLiteral("ta retornando no callback tela teste")));
    // Even once deleted, a late chunk only logs the line.
    tela.reset();
    link->callbackDado(QByteArray::fromHex("5aa5"));
    EXPECT_FALSE(sessao->menuRecebendo());
    EXPECT_EQ(log.contar(QStringLiteral("ta retornando no callback tela teste")), 2);
}

// The NOx probe screen's own connection callback: a link lost by itself is
// shown by the banner, never by a dialog over the screen, also when the
// technician's own search meanwhile finds nothing; the alert is for a search
// that fails after the link came back and was closed by hand.
TEST_F(TelaTesteBaseTeste, ProbeScreenShowsALostLinkInTheBannerNotInADialog)
{
    OpcoesTelaTeste o;
    o.instalarCallbackConexao = true;
    auto tela = criar(o);
    ombrelux::CapturaLog log;
    link->callbackConexao(false);
    EXPECT_EQ(conexoesDoMenu, 0);
    EXPECT_TRUE(log.contem(QStringLiteral("conectado? false")));
    EXPECT_TRUE(alertasAbertos().isEmpty());
    // The link declares itself lost (a read error): the banner says so.
    conectar();
    fabrica->estado()->respostaSonda.reset(); // the equipment stays silent
    fabrica->estado()->falharLeitura(QStringLiteral("cabo solto"));
    link->periodicTimerEvent();
    ASSERT_TRUE(esperarAte([&] { return link->desconexaoPeloLink(); }));
    ASSERT_TRUE(esperarAte([&] { return !tela->faixaLink()->isHidden(); }));
    EXPECT_EQ(tela->faixaLink()->text(), tr_(QStringLiteral("linkperdidoreconectando")));
    EXPECT_TRUE(alertasAbertos().isEmpty());

    // The technician's own search finds nothing: still the banner.
    sessao->acaoConectarSubstituta = nullptr;
    sessao->conectaDesconecta();
    ASSERT_TRUE(esperarAte([&] { return !link->buscandoEquip(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(alertasAbertos().isEmpty());
    EXPECT_FALSE(tela->faixaLink()->isHidden());

    // Back by itself, closed by hand, then a search that finds nothing: the alert.
    fabrica->estado()->respostaSonda = QByteArray(1, '\0');
    ASSERT_TRUE(esperarAte([&] { return link->isConected(); }, 3000));
    EXPECT_TRUE(esperarAte([&] { return tela->faixaLink()->isHidden(); }));
    sessao->conectaDesconecta();
    fabrica->estado()->respostaSonda.reset();
    fabrica->estado()->roteiro.clear(); // the earlier probes' answers
    sessao->conectaDesconecta();
    ASSERT_TRUE(esperarAte([&] { return !alertasAbertos().isEmpty(); }));
    ASSERT_EQ(alertasAbertos().size(), 1);
    EXPECT_EQ(alertasAbertos().first()->findChild<QLabel *>(QStringLiteral("titulo"))->text(),
              tr_(QStringLiteral("erroaoconectar")));
    EXPECT_EQ(alertasAbertos().first()->findChild<QLabel *>(QStringLiteral("mensagem"))->text(),
              tr_(QStringLiteral("verifiqueconexao")));
}

TEST_F(TelaTesteBaseTeste, TemperatureConnectionCallbackAlertsOnEveryDropUntilClosed)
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

TEST_F(TelaTesteBaseTeste, ConnectButtonRunsTheMenusConnectActionThenResumesReception)
{
    auto tela = criar();
    tela->barraStatus()->botao()->click();
    EXPECT_EQ(acoesMenu, 1);
    EXPECT_TRUE(link->timerAtivo());
}

TEST_F(TelaTesteBaseTeste, DelayedReceptionStartsAfterTheDelay)
{
    OpcoesTelaTeste o;
    o.atrasoColetaMs = 300;
    auto tela = criar(o);
    tela->_iniciarColetaDados();
    EXPECT_FALSE(link->timerAtivo());
    EXPECT_TRUE(esperarAte([&] { return link->timerAtivo(); }, 2000));
    EXPECT_EQ(tela->coletasIniciadas, 1);
}

TEST_F(TelaTesteBaseTeste, BackStopsTheTimerAndReceptionAndClosesTheScreen)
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

TEST_F(TelaTesteBaseTeste, TopBarHasBackTitleAndProcedureAsTheOptionsSay)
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

// Two phases: the constructors build the panels, the opening runs once on
// the next turn (or at once when asked for sooner), never on a closed screen.
TEST_F(TelaTesteBaseTeste, OpeningRunsOnceOnTheNextTurnOrWhenAskedAndNeverWhenClosed)
{
    auto tela = criar();
    EXPECT_EQ(tela->inicios, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(tela->inicios, 1);
    EXPECT_TRUE(tela->iniciada());
    tela->iniciar();
    EXPECT_EQ(tela->inicios, 1);

    auto pedida = criar();
    pedida->iniciar();
    EXPECT_EQ(pedida->inicios, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(pedida->inicios, 1);

    auto fechada = criar();
    fechada->aoSerFechada();
    QCoreApplication::processEvents();
    fechada->iniciar();
    EXPECT_EQ(fechada->inicios, 0);
}

namespace {
// A screen whose panel is built by its own constructor and whose opening
// command is answered before sendRequest returns.
class TelaComPainel : public TelaTesteBase {
public:
    explicit TelaComPainel(SessaoLink &sessao) : TelaTesteBase(sessao, {}) { painel = new QLabel(conteudo()); }
    QLabel *painel = nullptr;

protected:
    void aoIniciar() override { enviarComando(0x00, 0x05, 0x00); }
    void _typeData() override { painel->setText(QString::number(receptor().leituras.size())); }
};
} // namespace

TEST_F(TelaTesteBaseTeste, OpeningSendsItsCommandWithThePanelsReady)
{
    conectar();
    TelaComPainel tela(*sessao);
    QCoreApplication::processEvents();
    EXPECT_EQ(fabrica->estado()->escritas.last(), RequisicaoProtocolo::quadro({0x00, 0x05, 0x00}));
    EXPECT_EQ(tela.painel->text(), QStringLiteral("0")); // the answer reached the panel
}

TEST_F(TelaTesteBaseTeste, SizeHookRunsOnlyWhenTheWindowResizes)
{
    QWidget janela;
    auto *coluna = new QVBoxLayout(&janela);
    coluna->setContentsMargins(10, 10, 10, 10); // the screen is smaller than its window
    auto *tela = criar().release();
    coluna->addWidget(tela);
    janela.resize(1280, 720);
    janela.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(tela->tamanhos, QList<QSize>{QSize(1280, 720)});

    for (int i = 0; i < 3; ++i) {
        tela->atualizar();
        tela->repaint();
    }
    tela->hide();
    tela->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(tela->tamanhos.size(), 1);

    janela.resize(1024, 440);
    QCoreApplication::processEvents();
    EXPECT_EQ(tela->tamanhos, (QList<QSize>{QSize(1280, 720), QSize(1024, 440)}));
    EXPECT_EQ(tela->barraStatus()->height(), CustomBottomAppBar::alturaPara(440));
}

// The equipment forgets a screen's test when the link drops: once it is back
// (even within one turn of the loss), the screen repeats its opening, once.
TEST_F(TelaTesteBaseTeste, ReturningLinkRepeatsTheOpeningOncePerReturn)
{
    conectar();
    auto tela = criar();
    tela->show();
    QCoreApplication::processEvents();
    for (int i = 0; i < 3; ++i)
        tela->atualizar();
    QCoreApplication::processEvents();
    EXPECT_EQ(tela->reconexoes, 0);

    link->tryToDisconect();
    QCoreApplication::processEvents();
    EXPECT_EQ(tela->reconexoes, 0);
    conectar();
    ASSERT_TRUE(esperarAte([&] { return tela->reconexoes == 1; }));
    EXPECT_TRUE(link->timerAtivo()); // reception again
    link->pararRecebimentoMSG();

    link->tryToDisconect();
    ASSERT_TRUE(link->_portHaveEquip(QStringLiteral("COMFALSA"))); // back before the screen looks
    ASSERT_TRUE(esperarAte([&] { return tela->reconexoes == 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(tela->reconexoes, 2);

    tela->aoSerFechada();
    link->tryToDisconect();
    conectar();
    QCoreApplication::processEvents();
    EXPECT_EQ(tela->reconexoes, 2);
}

TEST_F(TelaTesteBaseTeste, OpenedWithoutALinkTheFirstConnectionCountsAsAReturn)
{
    auto tela = criar();
    tela->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(tela->iniciada());
    conectar();
    EXPECT_TRUE(esperarAte([&] { return tela->reconexoes == 1; }));
}

namespace {
struct CasoContagem {
    const char *nome;
    int duracao;
    int ticks;
    bool parar;
    const char *texto;
    int restante;
    int decorrido;
};
void PrintTo(const CasoContagem &c, std::ostream *os) { *os << c.nome; }
class ContagemPorCaso : public TelaTesteBaseTeste, public ::testing::WithParamInterface<CasoContagem> {};
} // namespace

TEST_P(ContagemPorCaso, CountdownTextRemainingAndElapsedSeconds)
{
    const CasoContagem c = GetParam();
    auto tela = criar();
    Timers *t = tela->criarTimer(c.duracao);
    EXPECT_EQ(tela->restante(), c.duracao);
    EXPECT_EQ(tela->textoContagem(), QString()); // not running yet
    t->iniciarTimer();
    for (int i = 0; i < c.ticks; ++i)
        t->tickParaTestes();
    if (c.parar)
        t->pararTimer();
    EXPECT_EQ(tela->textoContagem(), QString::fromLatin1(c.texto));
    EXPECT_EQ(tela->restante(), c.restante);
    EXPECT_EQ(tela->decorrido(), c.decorrido);
    // Every report of elapsed seconds: the start, each tick, the stop.
    EXPECT_EQ(tela->avancos, 1 + c.ticks + (c.parar ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ContagemPorCaso,
    ::testing::Values(CasoContagem{"inicio90", 90, 0, false, "01:30", 90, 0},
                      CasoContagem{"noveAntesDoFim", 90, 81, false, "00:09", 9, 81},
                      CasoContagem{"fim", 90, 90, false, "", 0, 90},
                      CasoContagem{"cancelada", 90, 30, true, "", 90, 0},
                      CasoContagem{"emitec480", 480, 0, false, "08:00", 480, 0},
                      CasoContagem{"cincoSegundos", 5, 0, false, "00:05", 5, 0}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(TelaTesteBaseTeste, ResetGoesBackToTheWholeTimeAndClearsTheEnd)
{
    auto tela = criar();
    Timers *t = tela->criarTimer(3);
    t->iniciarTimer();
    for (int i = 0; i < 3; ++i)
        t->tickParaTestes();
    ASSERT_TRUE(t->finalizado);
    ASSERT_EQ(tela->restante(), 0);
    tela->zerarContagem();
    EXPECT_FALSE(t->finalizado);
    EXPECT_EQ(tela->restante(), 3);
    EXPECT_EQ(tela->decorrido(), 0);
    // Closed: the elapsed seconds are no longer taken.
    t->iniciarTimer();
    tela->aoSerFechada();
    t->tickParaTestes();
    EXPECT_EQ(tela->decorrido(), 0);
}

namespace {
class TabelaFixa : public IReportTable {
public:
    TabelaRelatorio gerarTabela() const override { return {{"a", "b", "c", "d"}}; }
    QString conclusion() const override { return QStringLiteral("ok"); }
};
} // namespace

// The form opens over the screen with the screen's own title, which is what
// the report is written under.
TEST_F(TelaTesteBaseTeste, ReportOpensOverTheScreenAndIsWrittenUnderItsTitle)
{
    QTemporaryDir casa;
    const QByteArray homeAntiga = qgetenv("HOME");
    qputenv("HOME", casa.path().toUtf8());
    ArmazenamentoSeguro::definirCaminhoPadrao(casa.path() + QStringLiteral("/chaves.ini"));

    OpcoesTelaTeste o;
    o.chaveTitulo = QStringLiteral("tituloemitec");
    auto tela = criar(o);
    tela->resize(1280, 720);
    tela->show();
    QSignalSpy abertos(tela.get(), &TelaTesteBase::relatorioAberto);
    FormRelatorio *form = tela->abrirRelatorio(std::make_shared<TabelaFixa>());
    ASSERT_EQ(abertos.count(), 1);
    EXPECT_EQ(abertos.first().first().value<FormRelatorio *>(), form);
    EXPECT_EQ(tela->formRelatorio(), form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->coberta(), tela->window());

    QString titulo;
    form->setEscritor([&](const QString &t, auto &&...) { titulo = t; });
    form->campo(QStringLiteral("nomeCliente"))->setText(QStringLiteral("Oficina"));
    form->campo(QStringLiteral("nomeTecnico"))->setText(QStringLiteral("Ana"));
    form->campo(QStringLiteral("ordemServico"))->setText(QStringLiteral("77"));
    form->campo(QStringLiteral("serialEquipamento"))->setText(QStringLiteral("100"));
    form->botaoProximo()->click();
    form->campo(QStringLiteral("partNumber"))->setText(QStringLiteral("PN"));
    form->campo(QStringLiteral("serialNumber"))->setText(QStringLiteral("SN"));
    form->botaoProximo()->click();
    form->caixaAvaria(0)->setChecked(true);
    for (int i = 0; i < 3; ++i)
        form->botaoProximo()->click();
    EXPECT_EQ(titulo, tr_(QStringLiteral("tituloemitec")));

    form->close();
    EXPECT_TRUE(esperarAte([&] { return tela->formRelatorio() == nullptr; }));
    qputenv("HOME", homeAntiga);
    ArmazenamentoSeguro::definirCaminhoPadrao(QString());
}

// A redraw leaves the screen's own callback in place, and takes the link back
// from any other owner that installed its own meanwhile.
TEST_F(TelaTesteBaseTeste, RedrawTakesTheCallbacksBackFromAnotherOwner)
{
    OpcoesTelaTeste o;
    o.instalarCallbackConexao = true;
    auto tela = criar(o);
    int outro = 0;
    link->definirCallbackDado([&](const QByteArray &) { ++outro; });
    link->definirCallbackConexao([&](bool) { ++outro; });
    tela->atualizar();
    link->callbackDado(QByteArray::fromHex("5aa5"));
    link->callbackConexao(true);
    EXPECT_EQ(outro, 0);
    EXPECT_EQ(tela->typeData, 1);
    tela->atualizar();
    link->callbackDado(QByteArray::fromHex("5aa5"));
    EXPECT_EQ(tela->typeData, 2);
}

// The status bar's hint is the same bubble as the panels', drawn over the
// screen and gone with it.
TEST_F(TelaTesteBaseTeste, StatusBarHintIsABubbleOverTheScreenGoneWithIt)
{
    auto tela = criar();
    tela->resize(1280, 720);
    tela->show();
    tela->mostrarDicaStatus();
    BalaoDica *dica = tela->barraStatus()->dica();
    ASSERT_TRUE(dica);
    EXPECT_TRUE(dica->isVisible());
    EXPECT_EQ(dica->text(), tr_(QStringLiteral("impossiveldesconexao")));
    EXPECT_EQ(dica->parentWidget(), tela.get());
    EXPECT_LT(dica->geometry().bottom(), tela->barraStatus()->geometry().top());
    QPointer<BalaoDica> vigia(dica);
    tela.reset();
    EXPECT_TRUE(vigia.isNull());
}

// After the link drops, what the screen shows is the last it saw: greyed
// (readings under a wash that lets clicks through, serial and voltage in
// grey) until data comes again. Nothing is greyed before any data came.
TEST_F(TelaTesteBaseTeste, DataStaysGreyFromTheDropUntilNewData)
{
    auto tela = criar();
    tela->resize(800, 600);
    tela->show();
    conectar();
    QCoreApplication::processEvents();
    auto *veu = tela->conteudo()->findChild<VeuDesatualizado *>();
    auto cinzento = [&] { return tela->barraStatus()->rotuloSerial()->styleSheet().contains(QStringLiteral("#9A9A9A")); };

    link->tryToDisconect();
    QCoreApplication::processEvents();
    EXPECT_FALSE(tela->dadosDesatualizados()) << "nothing was shown yet";

    conectar();
    link->callbackDado(QByteArray::fromHex("5aa5"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(tela->dadosDesatualizados());
    EXPECT_FALSE(cinzento());

    link->tryToDisconect();
    QCoreApplication::processEvents();
    ASSERT_TRUE(tela->dadosDesatualizados());
    EXPECT_TRUE(cinzento());
    ASSERT_NE(veu, nullptr);
    EXPECT_TRUE(veu->isVisible());
    EXPECT_EQ(veu->geometry(), tela->conteudo()->rect());
    EXPECT_TRUE(veu->testAttribute(Qt::WA_TransparentForMouseEvents));

    // Back and streaming: live again with the first data.
    conectar();
    QCoreApplication::processEvents();
    EXPECT_TRUE(tela->dadosDesatualizados()) << "connected, but nothing new yet";
    link->callbackDado(QByteArray::fromHex("5aa5"));
    EXPECT_FALSE(tela->dadosDesatualizados());
    EXPECT_FALSE(veu->isVisible());
    EXPECT_FALSE(cinzento());
}

// Every chunk that brings a reading goes to the run's readings log: a header
// with the readings and their units, then one row per such chunk with its
// time; a chunk with only the equipment's status adds nothing.
TEST_F(TelaTesteBaseTeste, EachChunkWithAReadingBecomesALogRow)
{
    auto tela = criar();
    tela->show();
    conectar();
    QCoreApplication::processEvents();
    auto nox = [](int v) { return quadroRecebido(0x0001, QByteArray::fromHex("000000") + char(v) + QByteArray::fromHex("00C805")); };
    EXPECT_EQ(tela->registroLeituras(), nullptr);
    for (int v = 10; v < 15; ++v) {
        link->callbackDado(nox(v));
        // Status alone, or nothing whole: no reading, so no row.
        link->callbackDado(quadroRecebido(0x0EC0, "04DD00000000000A"));
        link->callbackDado(QByteArray::fromHex("5aa5"));
    }
    ASSERT_NE(tela->registroLeituras(), nullptr);
    const QString caminho = tela->registroLeituras()->caminho();
    EXPECT_TRUE(caminho.startsWith(RegistroLeituras::pastaPadrao()));
    // Named after the screen's class and the run's start.
    EXPECT_TRUE(QFileInfo(caminho).fileName().startsWith(QString::fromLatin1(tela->metaObject()->className()) + '_'));
    tela->aoSerFechada();

    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_TRUE(linhas.first().startsWith(QStringLiteral("momento,"))) << linhas.first().toStdString();
    EXPECT_TRUE(linhas.first().contains(QStringLiteral("nox (ppm)"))) << linhas.first().toStdString();
    const int coluna = linhas.first().split(QLatin1Char(',')).indexOf(QStringLiteral("nox (ppm)"));
    QDateTime anterior;
    for (int i = 1; i < linhas.size(); ++i) {
        const QStringList campos = linhas[i].split(QLatin1Char(','));
        const QDateTime momento = QDateTime::fromString(campos.first(), Qt::ISODateWithMs);
        ASSERT_TRUE(momento.isValid()) << campos.first().toStdString();
        EXPECT_GE(momento, anterior);
        anterior = momento;
        EXPECT_EQ(campos.value(coluna).toInt(), 9 + i);
    }
    QFile::remove(caminho);
}

// A form closed without its report and opened again reports the same
// reading: it names the log sealed the first time, not a second one holding
// only what came since; once a report is written, the next form seals anew.
TEST_F(TelaTesteBaseTeste, AFormOpenedAgainBeforeAReportNamesTheSameSealedLog)
{
    QTemporaryDir casa;
    ArmazenamentoSeguro::definirCaminhoPadrao(casa.path() + QStringLiteral("/chaves.ini"));
    auto tela = criar();
    tela->resize(1280, 720);
    tela->show();
    conectar();
    QCoreApplication::processEvents();
    auto nox = [](int v) { return quadroRecebido(0x0001, QByteArray::fromHex("000000") + char(v) + QByteArray::fromHex("00C805")); };
    for (int v = 10; v < 13; ++v)
        link->callbackDado(nox(v));
    const QString primeiro = tela->registroLeituras()->caminho();
    FormRelatorio *form = tela->abrirRelatorio(std::make_shared<TabelaFixa>());
    const AnexosRelatorio a = form->dados().anexos;
    form->close();

    for (int v = 13; v < 15; ++v)
        link->callbackDado(nox(v));
    form = tela->abrirRelatorio(std::make_shared<TabelaFixa>());
    EXPECT_EQ(form->dados().anexos.registro.nomeArquivo, a.registro.nomeArquivo);
    EXPECT_EQ(form->dados().anexos.registro.sha256, a.registro.sha256);
    EXPECT_EQ(form->dados().anexos.fimLeitura, a.fimLeitura);
    emit form->relatorioGerado(QStringLiteral("relatorio.pdf"));
    form->close();

    link->callbackDado(nox(15));
    form = tela->abrirRelatorio(std::make_shared<TabelaFixa>());
    // The second run's log (its name is settled at its first write).
    const RegistroDoRelatorio novo = form->dados().anexos.registro;
    const QString segundo = QFileInfo(primeiro).dir().filePath(novo.nomeArquivo);
    EXPECT_NE(novo.nomeArquivo, a.registro.nomeArquivo);
    EXPECT_EQ(novo.sha256, ombrelux::evidencia::sha256DoArquivo(segundo));
    form->close();
    tela->aoSerFechada();
    QFile::remove(primeiro);
    QFile::remove(segundo);
}

// Opening the report seals the run's log: the form names it with its digest,
// and readings that come after go to a new file, so the sealed one never
// changes under the report that names it. A screen without a chart gives
// the report none.
TEST_F(TelaTesteBaseTeste, OpeningTheReportSealsTheLogAndLaterReadingsGoToANewOne)
{
    QTemporaryDir casa;
    ArmazenamentoSeguro::definirCaminhoPadrao(casa.path() + QStringLiteral("/chaves.ini"));
    auto tela = criar();
    tela->resize(1280, 720);
    tela->show();
    conectar();
    QCoreApplication::processEvents();
    auto nox = [](int v) { return quadroRecebido(0x0001, QByteArray::fromHex("000000") + char(v) + QByteArray::fromHex("00C805")); };
    for (int v = 10; v < 13; ++v)
        link->callbackDado(nox(v));
    const QString primeiro = tela->registroLeituras()->caminho();

    FormRelatorio *form = tela->abrirRelatorio(std::make_shared<TabelaFixa>());
    const AnexosRelatorio a = form->dados().anexos;
    EXPECT_FALSE(a.grafico.has_value());
    EXPECT_TRUE(a.fimLeitura.isValid());
    EXPECT_EQ(a.registro.nomeArquivo, QFileInfo(primeiro).fileName());
    EXPECT_TRUE(a.registro.completo);
    EXPECT_EQ(a.registro.sha256, ombrelux::evidencia::sha256DoArquivo(primeiro));
    EXPECT_EQ(tela->registroLeituras(), nullptr);
    form->close();

    // Again with nothing new: the same log.
    form = tela->abrirRelatorio(std::make_shared<TabelaFixa>());
    EXPECT_EQ(form->dados().anexos.registro.sha256, a.registro.sha256);
    form->close();

    for (int v = 13; v < 15; ++v)
        link->callbackDado(nox(v));
    ASSERT_NE(tela->registroLeituras(), nullptr);
    tela->aoSerFechada();
    // The new run's name is settled at its first write.
    const QString segundo = tela->registroLeituras()->caminho();
    EXPECT_NE(segundo, primeiro);
    EXPECT_EQ(ombrelux::evidencia::sha256DoArquivo(primeiro), a.registro.sha256);
    QFile f(segundo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 3);
    QFile::remove(primeiro);
    QFile::remove(segundo);
}
