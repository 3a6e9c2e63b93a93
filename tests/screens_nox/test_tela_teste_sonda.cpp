// The NOx probe bench screen driven through its widgets, over a link on a
// scripted port: what it sends, what it shows, how its button and dialogs behave.
#include "screens_nox/sonda/tela_teste_sonda.h"

#include "ambiente_teste.h"
#include "cor_de.h"
#include "cores_teste.h"
#include "dialogos.h"
#include "link_conectado.h"
#include "porta_falsa.h"
#include "quadros.h"

#include "comum/all_texts.h"
#include "comum/log.h"
#include "link/ad_serial_com.h"
#include "reports/form_relatorio.h"
#include "screens_nox/chart/b_line_chart.h"
#include "screens_nox/framework/linha_contagem.h"
#include "screens_nox/framework/painel_grafico.h"
#include "screens_nox/framework/painel_veredito.h"
#include "ui/balao_dica.h"
#include "ui/barra_progresso_animada.h"
#include "ui/chave_alternancia.h"
#include "screens_nox/sonda/container_de_leitura.h"
#include "screens_nox/sonda/container_de_status.h"
#include "screens_nox/sonda/dialogos_sonda.h"
#include "barras/custom_bottom_app_bar.h"
#include "barras/pilha_telas.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const QByteArray pedidoBancada = hexBytes("5A A5 00 00 D0 F0 00 00 01 3F");

// A NOx bench message with the fault index (id 0x000F).
QByteArray nox(quint32 ppm, quint16 o2Decimos, quint8 bits, quint8 falha = 0)
{
    QByteArray p;
    for (int s : {24, 16, 8, 0})
        p.append(char((ppm >> s) & 0xFF));
    p.append(char(o2Decimos >> 8)).append(char(o2Decimos & 0xFF)).append(char(bits)).append(char(falha));
    return quadroRecebido(0x000F, p);
}

// An equipment status message whose byte 7 is the network code.
QByteArray status(int codigoRede)
{
    QByteArray p = hexBytes("04 E2 00 00 00 00 00");
    p.append(char(codigoRede));
    return quadroRecebido(0x0EC0, p);
}

class TelaSonda : public ::testing::Test {
protected:
    void conectar()
    {
        ASSERT_TRUE(equipamento.conectar());
    }

    std::unique_ptr<TelaTesteSonda> abrir(QSize tamanho = {1280, 720})
    {
        auto t = std::make_unique<TelaTesteSonda>(equipamento.sessaoCom([this] { ++acoesMenu; }));
        t->resize(tamanho);
        t->show();
        QCoreApplication::processEvents();
        return t;
    }

    // The reading runs its 90 ticks without waiting 90 s.
    static void terminarContagem(TelaTesteSonda &t)
    {
        for (int i = 0; i < TelaTesteSonda::duracaoLeitura && t.timer()->rodando; ++i)
            t.timer()->tickParaTestes();
    }

    LinkConectado equipamento{false}; // the equipment answers; each test connects when it wants
    std::shared_ptr<EstadoPortaFalsa> &porta = equipamento.porta;
    ADSerialCom *&link = equipamento.link;
    int acoesMenu = 0;
    ombrelux::CapturaLog log;
};

} // namespace

TEST_F(TelaSonda, OpeningAsksForBenchModeAndRunsTheProbeSearch)
{
    conectar();
    const int escritasAntes = int(porta->escritas.size());
    auto t = abrir();
    ASSERT_EQ(porta->escritas.size(), escritasAntes + 1);
    EXPECT_EQ(porta->escritas.last(), pedidoBancada);
    EXPECT_TRUE(log.contem("entrou no dialog inicial sonda"));

    ASSERT_TRUE(esperarAte([&] { return t->dialogoBusca() && t->dialogoBusca()->isVisible(); }));
    EXPECT_TRUE(t->initialDialogOpen());

    // Search statuses keep it open and show in it.
    t->_callbackdado(status(1));
    EXPECT_EQ(t->dialogoBusca()->textoStatus()->text(), tr_("searchsnd"));
    EXPECT_FALSE(t->closingStatusSeen());

    // The detected network closes it 1 s later; the waiting dialog 1 s after that.
    t->_callbackdado(status(5));
    EXPECT_TRUE(t->closingStatusSeen());
    EXPECT_TRUE(log.contem("Status de fechamento atingido: Scania PGR"));
    EXPECT_TRUE(t->dialogoBusca()->isVisible());
    ASSERT_TRUE(esperarAte([&] { return !t->dialogoBusca(); }, 2000));
    EXPECT_FALSE(t->initialDialogOpen());
    ASSERT_TRUE(esperarAte([&] { return t->dialogoEspera() != nullptr; }, 2000));
    EXPECT_TRUE(t->dialogoEspera()->isModal());
    auto *texto = t->dialogoEspera()->findChild<QLabel *>("textoEspera");
    ASSERT_TRUE(texto);
    EXPECT_EQ(texto->text(), tr_("aguardarleiturabancada"));

    // Later statuses close nothing; 3 s after opening the request goes again.
    t->_callbackdado(status(1));
    EXPECT_EQ(log.contar("Status de fechamento atingido: Scania PGR"), 1);
    ASSERT_TRUE(esperarAte([&] { return porta->escritas.size() == escritasAntes + 2; }, 4000));
    EXPECT_EQ(porta->escritas.last(), pedidoBancada);
    EXPECT_TRUE(link->timerAtivo());
}

TEST_F(TelaSonda, ClickOutsideClosesTheSearchDialog)
{
    conectar();
    auto t = abrir();
    ASSERT_TRUE(esperarAte([&] { return t->dialogoBusca() && t->dialogoBusca()->isVisible(); }));
    QTest::mouseClick(t->dialogoBusca(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(t->initialDialogOpen());
    ASSERT_TRUE(esperarAte([&] { return t->dialogoEspera() != nullptr; }, 2000));
}

TEST_F(TelaSonda, EscapeClosesTheSearchDialogAsAClickOutsideDoes)
{
    conectar();
    auto t = abrir();
    t->activateWindow();
    ASSERT_TRUE(esperarAte([&] { return t->dialogoBusca() && t->dialogoBusca()->isVisible(); }));
    // The keys go where the window's keyboard is: the overlay took it.
    QWidget *foco = t->window()->focusWidget();
    ASSERT_NE(foco, nullptr);
    EXPECT_TRUE(foco == t->dialogoBusca() || t->dialogoBusca()->isAncestorOf(foco));
    QTest::keyClick(foco, Qt::Key_Escape);
    EXPECT_FALSE(t->initialDialogOpen());
    ASSERT_TRUE(esperarAte([&] { return t->dialogoEspera() != nullptr; }, 2000));
}

TEST_F(TelaSonda, WithoutLinkNothingIsSentAndNoDialogOpens)
{
    auto t = abrir();
    QTest::qWait(50);
    EXPECT_FALSE(t->dialogoBusca());
    EXPECT_FALSE(t->initialDialogOpen());
    EXPECT_FALSE(log.contem("entrou no dialog inicial sonda"));

    // The start button only shows the "connect first" hint.
    t->painelVeredito()->botao()->click();
    EXPECT_TRUE(t->painelVeredito()->dicaVisivel());
    EXPECT_EQ(t->painelVeredito()->dica()->text(), tr_("conectese"));
    EXPECT_FALSE(t->timer()->rodando);
    EXPECT_FALSE(t->readingStarted());
}

TEST_F(TelaSonda, ReadingsPanelsShowValuesAndColours)
{
    conectar();
    auto t = abrir();
    t->_callbackdado(nox(39, 209, 0x0F));
    auto *leitura = t->containerLeitura();
    EXPECT_EQ(leitura->valorNOx()->text(), "39");
    EXPECT_EQ(corDe(leitura->valorNOx()), cor::aprovado);
    EXPECT_EQ(leitura->valorO2()->text(), "20.9");
    EXPECT_EQ(corDe(leitura->valorO2()), cor::aprovado);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t->containerStatus()->valor(i)->text(), "  OK");
        EXPECT_EQ(corDe(t->containerStatus()->valor(i)), QColor::fromRgba(0xFF148245));
    }
    EXPECT_EQ(t->containerStatus()->estadoSonda()->text(), tr_("no_errors"));
    EXPECT_FALSE(t->containerStatus()->estadoSonda()->isHidden());

    // 40 ppm, O2 out of range, heater bit off, a fault state.
    t->_callbackdado(nox(40, 189, 0x0B, 2));
    EXPECT_EQ(corDe(leitura->valorNOx()), cor::reprovado);
    EXPECT_EQ(corDe(leitura->valorO2()), cor::reprovado);
    EXPECT_EQ(t->containerStatus()->valor(2)->text(), tr_("naook"));
    EXPECT_EQ(corDe(t->containerStatus()->valor(2)), cor::reprovado);
    EXPECT_EQ(corDe(t->containerStatus()->estadoSonda()), cor::reprovado);

    // The invalid reading shows 0; no O2 sensor shows a dash in green.
    t->_callbackdado(nox(0xFFFFFFFF, 0xFFFF, 0x0F));
    EXPECT_EQ(leitura->valorNOx()->text(), "0");
    EXPECT_EQ(leitura->valorO2()->text(), "-   ");
    EXPECT_EQ(corDe(leitura->valorO2()), cor::aprovado);

    // Every chunk advances the chart by one point, message or not.
    const auto antes = t->dados().noxSeries.size();
    t->_callbackdado(status(5));
    EXPECT_EQ(t->dados().noxSeries.size(), antes + 1);
    EXPECT_TRUE(log.contem("tela sonda: [90, 165, 14, 192, 15, 208, 4, 226, 0, 0, 0, 0, 0, 5, 104]"));

    // The reference opens from the keyboard too: its mark is a focusable
    // button named for assistive technology.
    QToolButton *referencia = leitura->botaoReferencia();
    EXPECT_EQ(referencia->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    EXPECT_EQ(referencia->accessibleName(), tr_("referencia_aprovacao_ar"));
    QTest::keyClick(referencia, Qt::Key_Space);
    ASSERT_TRUE(leitura->popupReferencia());
    EXPECT_EQ(leitura->popupReferencia()->findChild<QLabel *>("textoReferencia")->text(),
              "NOx < 10ppm\n19% < O2 < 21%");
}

// The probe state's colour and the end of the probe search follow the codes
// the equipment sent, not the words that name them: texts read in one
// language are still judged once the catalogue changes.
TEST_F(TelaSonda, ProbeStateAndSearchFollowTheCodesWhateverTheLanguage)
{
    AllTexts::setLanguage(QStringLiteral("ptbr"));
    conectar();
    auto t = abrir();
    QLabel *estado = t->containerStatus()->estadoSonda();
    struct Caso {
        QByteArray quadro;
        QColor cor;
    };
    const Caso casos[] = {
        {nox(39, 209, 0x0F, 0), QColor::fromRgba(0xFF148245)},                       // no errors
        {quadroRecebido(0x000E, hexBytes("00 00 00 27 00 D1 0F 01")), Qt::black},   // a used probe
        {nox(39, 209, 0x0F, 2), cor::reprovado},                                     // a fault
    };
    for (const Caso &c : casos) {
        AllTexts::setLanguage(QStringLiteral("ptbr"));
        t->_callbackdado(c.quadro);
        AllTexts::setLanguage(QStringLiteral("en"));
        t->atualizar();
        EXPECT_EQ(corDe(estado), c.cor) << estado->text().toStdString();
    }
    // A search status read in Portuguese keeps the search going.
    t->_callbackdado(status(1));
    EXPECT_FALSE(t->closingStatusSeen());
    t->_callbackdado(status(5));
    EXPECT_TRUE(t->closingStatusSeen());
    AllTexts::descarregar();
}

TEST_F(TelaSonda, ButtonThroughEveryReadingState)
{
    conectar();
    auto t = abrir();
    auto *painel = t->painelVeredito();
    QSignalSpy relatorios(t.get(), &TelaTesteSonda::relatorioAberto);
    t->_callbackdado(nox(39, 209, 0x0F));

    // Idle.
    EXPECT_EQ(painel->botao()->text(), tr_("iniciar"));
    EXPECT_EQ(painel->textoFaixa()->text(), tr_("semleitura"));
    EXPECT_EQ(painel->faixa()->cor(), cor::naoJulgado);
    EXPECT_EQ(t->linhaContagem()->texto()->text(), " ");

    // Idle -> Reading.
    painel->botao()->click();
    EXPECT_TRUE(t->timer()->rodando);
    EXPECT_TRUE(t->readingStarted());
    EXPECT_EQ(painel->botao()->text(), tr_("cancelar"));
    EXPECT_EQ(painel->textoFaixa()->text(), tr_("aguarde"));
    EXPECT_EQ(painel->tempo()->text(), "01:30");
    EXPECT_FALSE(painel->tempo()->isHidden());
    EXPECT_EQ(t->linhaContagem()->texto()->text(), tr_("emleitura"));

    // Reading -> cancelled back to Idle.
    t->timer()->tickParaTestes();
    painel->botao()->click();
    EXPECT_FALSE(t->timer()->rodando);
    EXPECT_FALSE(t->readingStarted());
    EXPECT_EQ(t->restante(), 90);
    EXPECT_EQ(t->decorrido(), 0);
    EXPECT_EQ(painel->botao()->text(), tr_("iniciar"));

    // Idle -> Reading -> Finished.
    painel->botao()->click();
    for (int i = 0; i < 81; ++i)
        t->timer()->tickParaTestes();
    t->_callbackdado(nox(39, 209, 0x0F));
    EXPECT_EQ(painel->tempo()->text(), "00:09");
    terminarContagem(*t);
    t->_callbackdado(nox(39, 209, 0x0F));
    EXPECT_TRUE(t->timer()->finalizado);
    EXPECT_EQ(painel->textoFaixa()->text(), tr_("aprovado"));
    EXPECT_EQ(painel->faixa()->cor(), cor::aprovado);
    EXPECT_TRUE(painel->tempo()->isHidden());
    EXPECT_EQ(painel->botao()->text(), tr_("gerarrelatorio"));
    EXPECT_EQ(t->linhaContagem()->texto()->text(), tr_("leiturafinalizada"));
    EXPECT_EQ(t->linhaContagem()->barra()->maximum(), 90 * 100);

    // The verdict follows the live values until the report is made.
    t->_callbackdado(nox(40, 209, 0x0F));
    EXPECT_EQ(painel->textoFaixa()->text(), tr_("reprovado"));
    EXPECT_EQ(painel->faixa()->cor(), cor::reprovado);
    t->_callbackdado(nox(39, 209, 0x0F));

    // The status bar's button does nothing while a reading runs, and a
    // finished reading reports even without the link.
    link->tryToDisconect();
    ASSERT_TRUE(esperarAte([&] { return !link->isConected(); }));

    // Finished -> report form, once; the reading stays finished behind it
    // (back to Idle only once the form has saved the report:
    // test_relatorio_da_leitura).
    const QList<double> serieNOx = t->dados().noxSeries;
    painel->botao()->click();
    ASSERT_EQ(relatorios.count(), 1);
    ASSERT_TRUE(t->formRelatorio());
    EXPECT_TRUE(t->formRelatorio()->isVisible());
    EXPECT_TRUE(log.contem("Gerou"));
    ASSERT_TRUE(t->avaliacao());
    EXPECT_EQ(t->avaliacao()->conclusion(), tr_("aprovado"));
    EXPECT_EQ(t->avaliacao()->nox, 39);
    EXPECT_TRUE(t->timer()->finalizado);
    EXPECT_EQ(t->restante(), 0);
    EXPECT_EQ(t->dados().noxSeries, serieNOx);
    EXPECT_EQ(painel->textoFaixa()->text(), tr_("aprovado"));
    EXPECT_EQ(painel->botao()->text(), tr_("gerarrelatorio"));
    t->formRelatorio()->close();
}

TEST_F(TelaSonda, ConnectButtonIgnoredWhileTheCountdownRuns)
{
    conectar();
    auto t = abrir();
    t->painelVeredito()->botao()->click();
    ASSERT_TRUE(t->timer()->rodando);
    t->barraStatus()->botao()->click();
    EXPECT_EQ(acoesMenu, 0);

    t->painelVeredito()->botao()->click(); // cancel
    t->barraStatus()->botao()->click();
    EXPECT_EQ(acoesMenu, 1);
}

// A reading with a gap in it is no reading: the link lost mid-way stops the
// countdown at once (no chunk needs to come), says so, and never ends in a
// verdict; one press after the reconnect starts a new reading.
TEST_F(TelaSonda, LostLinkInterruptsTheReadingWithoutAVerdict)
{
    conectar();
    auto t = abrir();
    t->_callbackdado(nox(10, 209, 0x0F));
    t->painelVeredito()->botao()->click();
    t->timer()->tickParaTestes();
    ASSERT_EQ(t->restante(), 89);

    link->tryToDisconect();
    ASSERT_TRUE(esperarAte([&] { return !t->timer()->rodando; }));
    EXPECT_EQ(t->restante(), 90);
    EXPECT_FALSE(t->timer()->finalizado);
    EXPECT_FALSE(t->readingStarted());
    EXPECT_EQ(t->painelVeredito()->botao()->text(), tr_("iniciar"));
    EXPECT_EQ(t->painelVeredito()->textoFaixa()->text(), tr_("semleitura"));
    QDialog *aviso = dialogoChamado(QStringLiteral("CustomAlertDialog"));
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->findChild<QLabel *>(QStringLiteral("mensagem"))->text(), tr_("leiturainterrompidadesconexao"));
    fecharDialogos();

    // A chunk on the lost link changes nothing more.
    t->_callbackdado(nox(10, 209, 0x0F));
    EXPECT_EQ(dialogoChamado(QStringLiteral("CustomAlertDialog")), nullptr);

    conectar();
    t->painelVeredito()->botao()->click();
    EXPECT_TRUE(t->timer()->rodando);
    EXPECT_EQ(t->formRelatorio(), nullptr);
}

TEST_F(TelaSonda, LosingTheLinkAfterTheEndKeepsTheVerdict)
{
    conectar();
    auto t = abrir();
    t->_callbackdado(nox(39, 209, 0x0F));
    t->painelVeredito()->botao()->click();
    terminarContagem(*t);
    link->tryToDisconect();
    ASSERT_TRUE(esperarAte([&] { return !link->isConected(); }));
    t->_callbackdado(nox(39, 209, 0x0F));
    EXPECT_TRUE(t->timer()->finalizado);
    EXPECT_EQ(t->restante(), 0);
    EXPECT_EQ(t->painelVeredito()->textoFaixa()->text(), tr_("aprovado"));
    EXPECT_EQ(t->painelVeredito()->botao()->text(), tr_("gerarrelatorio"));
}

TEST_F(TelaSonda, DoubleClickStepsTheNOxAxis)
{
    auto t = abrir();
    QWidget *camada = t->painelGrafico()->camadaToque();
    QList<int> vistos;
    for (int i = 0; i < 4; ++i) {
        QTest::mouseDClick(camada, Qt::LeftButton, {}, camada->rect().center());
        vistos << t->noxAxisMax();
        EXPECT_EQ(t->painelGrafico()->grafico()->dados().maximoEsquerdo(), t->noxAxisMax());
    }
    EXPECT_EQ(vistos, (QList<int>{1000, 200, 20, 3600}));
    EXPECT_EQ(t->painelGrafico()->grafico()->dados().maximoDireito(), 25);
}

TEST_F(TelaSonda, SwitchesAndMissingO2SensorHideSeriesInPlace)
{
    conectar();
    auto t = abrir();
    t->_callbackdado(nox(100, 209, 0x0F));
    auto linhas = [&] { return t->painelGrafico()->grafico()->dados()._separacaodasListas(); };
    ASSERT_EQ(linhas().size(), 2);
    EXPECT_FALSE(linhas()[1].pontos.isEmpty());

    t->chaveO2()->click();
    EXPECT_FALSE(t->showO2());
    EXPECT_EQ(linhas()[0].cor, QColor::fromRgba(0xFFFF0000));
    EXPECT_FALSE(linhas()[0].pontos.isEmpty());
    EXPECT_TRUE(linhas()[1].pontos.isEmpty());

    t->chaveO2()->click();
    t->chaveNOx()->click();
    EXPECT_TRUE(linhas()[0].pontos.isEmpty());
    EXPECT_EQ(linhas()[1].cor, QColor::fromRgba(0xFF1C71E0));
    EXPECT_FALSE(linhas()[1].pontos.isEmpty());

    // No O2 sensor: the O2 series is not drawn whatever its switch says.
    t->chaveNOx()->click();
    t->_callbackdado(nox(100, 0xFFFF, 0x0F));
    EXPECT_TRUE(t->showO2());
    EXPECT_TRUE(linhas()[1].pontos.isEmpty());
}

TEST_F(TelaSonda, InfoButtonShowsTheEquipmentStatus)
{
    conectar();
    auto t = abrir();
    t->_callbackdado(status(5));
    t->painelGrafico()->botaoInfo()->click();
    ASSERT_TRUE(t->dialogoInfo());
    EXPECT_TRUE(t->dialogoInfo()->isVisible());
    bool achou = false;
    for (auto *l : t->dialogoInfo()->findChildren<QLabel *>())
        achou = achou || l->text() == "Scania PGR";
    EXPECT_TRUE(achou);
    EXPECT_EQ(t->painelGrafico()->botaoInfo()->text(), "Info " + tr_("sonda"));
    t->dialogoInfo()->close();
}

// Leaving also stops reception and drops late chunks: the screens' table
// (test_contrato_telas).
TEST_F(TelaSonda, LeavingStopsTheCountdownAndClearsTheSeries)
{
    conectar();
    auto t = abrir();
    t->_callbackdado(nox(39, 209, 0x0F));
    t->painelVeredito()->botao()->click();
    ASSERT_TRUE(t->timer()->rodando);
    t->acaoSair();
    EXPECT_FALSE(t->timer()->rodando);
    EXPECT_EQ(t->dados().noxSeries, QList<double>{0.0});
    EXPECT_EQ(t->dados().o2Series, QList<double>{0.0});
}

TEST_F(TelaSonda, DataColumnStepsWithTheWindowHeight)
{
    struct Caso {
        int altura;
        int largura;
    };
    auto t = abrir({1280, 600});
    for (Caso c : {Caso{600, 191}, Caso{640, 290}, Caso{720, 274}, Caso{768, 300}, Caso{440, 191}}) {
        t->resize(1280, c.altura);
        QCoreApplication::processEvents();
        EXPECT_EQ(t->colunaDados()->width(), c.largura) << c.altura;
    }
}

// The "connect first" bubble belongs to the screen: leaving within its 3 s
// leaves nothing over the menu, and nothing behind once the screen is gone.
TEST_F(TelaSonda, HintBubbleGoesWithTheScreen)
{
    QWidget janela;
    auto *coluna = new QVBoxLayout(&janela);
    auto *pilha = new PilhaTelas;
    coluna->addWidget(pilha);
    auto *menu = new QWidget;
    pilha->addWidget(menu);
    janela.resize(1280, 720);
    janela.show();
    auto bolhas = [&] {
        QList<QLabel *> r;
        for (QLabel *l : janela.findChildren<QLabel *>())
            if (l->text() == tr_("conectese"))
                r.append(l);
        return r;
    };

    for (int vez = 0; vez < 2; ++vez) {
        auto *t = new TelaTesteSonda(equipamento.sessaoCom([] {}));
        QPointer<TelaTesteSonda> vigia(t);
        pilha->empilhar(t);
        QCoreApplication::processEvents();
        t->painelVeredito()->botao()->click(); // no link: the hint shows
        ASSERT_EQ(bolhas().size(), 1);
        EXPECT_TRUE(bolhas().first()->isVisible());

        pilha->desempilhar(); // back to the menu within the 3 s
        EXPECT_EQ(pilha->currentWidget(), menu);
        for (QLabel *b : bolhas())
            EXPECT_FALSE(b->isVisible()) << "bubble over the menu";
        ASSERT_TRUE(esperarAte([&] { return vigia.isNull(); }));
        EXPECT_TRUE(bolhas().isEmpty()) << "bubble left behind by screen " << vez;
    }
}
