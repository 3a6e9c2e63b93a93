// The Emitec dosing screen driven through its widgets over a link on a
// scripted port: what it sends, the status it shows, the dosing period, the
// quantity dialog and the report.
#include "screens_nox/emitec/tela_emitec.h"

#include "ambiente_teste.h"
#include "cor_de.h"
#include "cores_teste.h"
#include "dialogos.h"
#include "link_conectado.h"
#include "quadros.h"

#include "barras/custom_bottom_app_bar.h"
#include "comum/all_texts.h"
#include "comum/log.h"
#include "link/ad_serial_com.h"
#include "reports/form_relatorio.h"
#include "screens_nox/emitec/dialogo_injetado.h"
#include "screens_nox/emitec/paineis_emitec.h"
#include "screens_nox/framework/linha_contagem.h"
#include "ui/balao_dica.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QByteArray pedidoDosagem = hexBytes("5A A5 00 00 D0 F0 00 B0 01 8F");
const QByteArray pedidoValvula = hexBytes("5A A5 00 00 D0 F0 00 B0 00 90");
const QByteArray pedidoVoltar = hexBytes("5A A5 00 00 D0 F0 FF FF FF 43");

// Bits: 0 off, 1 ARLA return, 2 ready, 3 preparation, 4 valve, 5 pressure,
// 6 injecting, 7 dosage.
QByteArray emitec(quint8 bits)
{
    return quadroRecebido(0x0005, QByteArray(1, char(bits)));
}

class TelaEmitecTeste : public ::testing::Test {
protected:
    std::unique_ptr<TelaEmitec> abrir()
    {
        auto t = std::make_unique<TelaEmitec>(equipamento.sessaoCom([this] { ++acoesMenu; }));
        t->resize(1280, 720);
        t->show();
        QCoreApplication::processEvents();
        return t;
    }
    // The dosing period's ticks without waiting 480 s.
    static void terminarContagem(TelaEmitec &t)
    {
        while (t.timer()->rodando)
            t.timer()->tickParaTestes();
    }
    // A dosage test with the equipment reporting the dosage bit: the period runs.
    void iniciarDosagem(TelaEmitec &t, quint8 bits = 0xE4)
    {
        t.botaoDosagemWidget()->click();
        t._callbackdado(emitec(bits));
    }

    LinkConectado equipamento;
    std::shared_ptr<EstadoPortaFalsa> &porta = equipamento.porta;
    int acoesMenu = 0;
    ombrelux::CapturaLog log;
};

} // namespace

// What the opening sends and when reception starts: the screens' table
// (test_contrato_telas).
TEST_F(TelaEmitecTeste, OpeningShowsTheWholeDosingPeriod)
{
    auto t = abrir();
    EXPECT_EQ(t->linhaContagem()->tempo()->text(), "08:00");
}

TEST_F(TelaEmitecTeste, ExclusiveButtonsAndTheirCommands)
{
    auto t = abrir();
    QPushButton *dosagem = t->botaoDosagemWidget();
    QPushButton *valvula = t->botaoValvulaWidget();
    EXPECT_EQ(dosagem->text(), tr_("dosagem"));
    EXPECT_EQ(valvula->text(), tr_("valvula"));

    dosagem->click();
    EXPECT_EQ(porta->escritas.last(), pedidoDosagem);
    EXPECT_TRUE(log.contem("mensagem enviada: [90, 165, 0, 0, 208, 240, 0, 176, 1, 143]"));
    EXPECT_EQ(dosagem->text(), tr_("cancelar"));
    EXPECT_FALSE(valvula->isEnabled());
    valvula->click(); // disabled: nothing
    t->botaoValvula(); // nor by its action
    EXPECT_FALSE(t->valveTestActive());
    EXPECT_EQ(valvula->text(), tr_("valvula"));
    dosagem->click();
    EXPECT_EQ(porta->escritas.last(), pedidoVoltar);

    valvula->click();
    EXPECT_EQ(porta->escritas.last(), pedidoValvula);
    EXPECT_EQ(valvula->text(), tr_("cancelar"));
    EXPECT_FALSE(dosagem->isEnabled());
    EXPECT_NE(dosagem->text(), tr_("cancelar"));
    valvula->click();
    EXPECT_TRUE(dosagem->isEnabled() && valvula->isEnabled());

    // Without a link the flags still flip; no start command goes out.
    equipamento.link->tryToDisconect();
    ASSERT_TRUE(esperarAte([&] { return !equipamento.link->isConected(); }));
    const auto escritas = porta->escritas.size();
    dosagem->click();
    EXPECT_TRUE(t->dosageTestActive());
    EXPECT_EQ(dosagem->text(), tr_("cancelar"));
    EXPECT_EQ(porta->escritas.size(), escritas);
}

struct CasoStatusTela {
    QList<quint8> mensagens;
    const char *texto; // catalogue key; "" for an empty status
    QColor cor;
};

class StatusTelaEmitec : public TelaEmitecTeste, public ::testing::WithParamInterface<CasoStatusTela> {};

TEST_P(StatusTelaEmitec, StatusTextAndColour)
{
    auto t = abrir();
    for (quint8 bits : GetParam().mensagens)
        t->_callbackdado(emitec(bits));
    QLabel *status = t->containerDosagem()->linha(1).valor;
    EXPECT_EQ(status->text(), *GetParam().texto ? tr_(GetParam().texto) : QString());
    EXPECT_EQ(corDe(status), GetParam().cor);
}

INSTANTIATE_TEST_SUITE_P(
    Bits, StatusTelaEmitec,
    ::testing::Values(CasoStatusTela{{0x05}, "prontoprainjetar", QColor::fromRgba(0xFF148245)},
                      CasoStatusTela{{0x08}, "empreparacao", Qt::black},
                      CasoStatusTela{{0x08, 0x00}, "empreparacao", Qt::black}, // kept when all are 0
                      CasoStatusTela{{0x03}, "sistemadesligado", cor::reprovado},
                      CasoStatusTela{{0x02}, "retornodoarla", cor::reprovado},
                      CasoStatusTela{{0x00}, "", cor::reprovado}));

// The status colour follows the unit's state, not the words that name it:
// texts read in one language are still judged once the catalogue changes.
TEST_F(TelaEmitecTeste, StatusColourFollowsTheUnitsStateWhateverTheLanguage)
{
    AllTexts::setLanguage(QStringLiteral("ptbr"));
    auto t = abrir();
    QLabel *status = t->containerDosagem()->linha(1).valor;
    for (auto [bits, cor] : {std::pair{quint8(0x05), QColor::fromRgba(0xFF148245)}, std::pair{quint8(0x08), QColor(Qt::black)}}) {
        AllTexts::setLanguage(QStringLiteral("ptbr"));
        t->_callbackdado(emitec(bits));
        AllTexts::setLanguage(QStringLiteral("en"));
        t->atualizar();
        EXPECT_EQ(corDe(status), cor) << int(bits);
    }
    AllTexts::descarregar();
}

TEST_F(TelaEmitecTeste, OnOffLines)
{
    auto t = abrir();
    t->_callbackdado(emitec(0xB0)); // dosage, pressure, valve; not injecting
    const auto *c = t->containerDosagem();
    EXPECT_EQ(c->linha(0).valor->text(), "ON");
    EXPECT_EQ(corDe(c->linha(0).valor), QColor::fromRgba(0xFF148245));
    EXPECT_EQ(c->linha(2).valor->text(), "OFF");
    EXPECT_EQ(corDe(c->linha(2).valor), cor::reprovado);
    EXPECT_EQ(c->linha(3).valor->text(), "ON");
    EXPECT_EQ(t->containerValvula()->valor()->text(), "ON");
}

TEST_F(TelaEmitecTeste, DosingPeriodFromTheFirstDosageBitOnceUntilReconnect)
{
    auto t = abrir();
    t->_callbackdado(emitec(0x24)); // ready, no dosage yet
    EXPECT_FALSE(t->timer()->rodando);
    iniciarDosagem(*t);
    ASSERT_TRUE(t->timer()->rodando);
    t->timer()->tickParaTestes();
    EXPECT_EQ(t->linhaContagem()->tempo()->text(), "07:59");

    // Neither the bit going back to 0 nor a cancel stops it.
    t->_callbackdado(emitec(0x24));
    t->botaoDosagemWidget()->click();
    EXPECT_FALSE(t->dosageTestActive());
    EXPECT_TRUE(t->timer()->rodando);

    // The report button before the end only shows its hint.
    t->botaoRelatorio()->click();
    EXPECT_EQ(t->dica()->text(), tr_("leituraconcluida"));
    EXPECT_FALSE(t->dialogoInjetado());

    terminarContagem(*t);
    EXPECT_EQ(t->linhaContagem()->tempo()->text(), "00:00");
    ASSERT_TRUE(t->dialogoInjetado());
    EXPECT_TRUE(t->dialogoInjetado()->isVisible());
    EXPECT_TRUE(t->dialogoInjetado()->fundoDesfocado());
    EXPECT_EQ(t->dialogoInjetado()->veu(), QColor(0, 0, 0, 77));
    t->dialogoInjetado()->botaoFechar()->click();
    ASSERT_TRUE(esperarAte([&] { return !t->dialogoInjetado(); }));

    // A second dosage test runs no second period...
    iniciarDosagem(*t);
    EXPECT_FALSE(t->timer()->rodando);
    EXPECT_FALSE(t->dialogoInjetado());
    // ... until the connect button (the link stays up here).
    t->barraStatus()->botao()->click();
    EXPECT_EQ(acoesMenu, 1);
    t->_callbackdado(emitec(0xE4));
    EXPECT_TRUE(t->timer()->rodando);
}

struct CasoQuantidadeTela {
    const char *texto;
    const char *validacao; // shown after the button; "" when it passes
    const char *veredito;  // live verdict key, "" for none
    bool relatorio;
};

class QuantidadeTelaEmitec : public TelaEmitecTeste, public ::testing::WithParamInterface<CasoQuantidadeTela> {};

TEST_P(QuantidadeTelaEmitec, ValidationLiveVerdictAndReport)
{
    const auto &c = GetParam();
    auto t = abrir();
    iniciarDosagem(*t);
    terminarContagem(*t);
    DialogoInjetado *d = t->dialogoInjetado();
    ASSERT_TRUE(d);
    QSignalSpy relatorios(t.get(), &TelaEmitec::relatorioAberto);
    QTest::keyClicks(d->campo(), QString::fromLatin1(c.texto));
    EXPECT_EQ(d->veredito()->text(), *c.veredito ? tr_(c.veredito) : QString());
    d->botaoGerar()->click();
    EXPECT_EQ(d->validacao()->text(), *c.validacao ? tr_(c.validacao) : QString());
    EXPECT_EQ(relatorios.count(), c.relatorio ? 1 : 0);
    EXPECT_EQ(log.contem("Gerou"), c.relatorio);
    if (!c.relatorio && *c.texto)
        EXPECT_TRUE(log.contem("Erro ao converter valor para double: Invalid double: " + QString::fromLatin1(c.texto)));
    if (c.relatorio) {
        // The form opens over the dialog, which stays; the bits are reset.
        ASSERT_TRUE(t->formRelatorio());
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(t->dados().dosage);
        EXPECT_TRUE(t->dados().statusText.isEmpty());
        EXPECT_EQ(t->avaliacao()->conclusion(),
                  QString::fromLatin1(c.veredito) == "aprovado" ? tr_("aprovado")
                                                                 : tr_("reprovadopor") + tr_("valorinjetadoforaesperado"));
        t->formRelatorio()->close();
    }
    d->close();
}

INSTANTIATE_TEST_SUITE_P(
    Textos, QuantidadeTelaEmitec,
    ::testing::Values(CasoQuantidadeTela{"130,5", "", "aprovado", true}, CasoQuantidadeTela{"104", "", "aprovado", true},
                      CasoQuantidadeTela{"156.1", "", "reprovado", true}, CasoQuantidadeTela{"", "camponaonulo", "", false},
                      CasoQuantidadeTela{"abc", "camposoaceitanum", "", false},
                      CasoQuantidadeTela{"1_2", "caracteresespeciais", "", false},
                      CasoQuantidadeTela{"nan", "camposoaceitanum", "", false},
                      CasoQuantidadeTela{"inf", "camposoaceitanum", "", false},
                      CasoQuantidadeTela{"1e999", "quantidadenaonumerica", "", false},
                      CasoQuantidadeTela{"12abc", "quantidadenaonumerica", "", false},
                      CasoQuantidadeTela{"130ml", "quantidadenaonumerica", "", false},
                      CasoQuantidadeTela{"1.2.3", "quantidadenaonumerica", "", false},
                      CasoQuantidadeTela{" ", "quantidadenaonumerica", "", false}));

// The prompt says what to type: the unit and the accepted range.
TEST_F(TelaEmitecTeste, ThePromptNamesTheUnitAndTheAcceptedRange)
{
    for (const char *lingua : {"ptbr", "en"}) {
        AllTexts::setLanguage(QString::fromLatin1(lingua));
        auto t = abrir();
        iniciarDosagem(*t);
        terminarContagem(*t);
        ASSERT_TRUE(t->dialogoInjetado());
        auto *prompt = t->dialogoInjetado()->findChild<QLabel *>(QStringLiteral("promptInjetado"));
        ASSERT_TRUE(prompt);
        EXPECT_EQ(prompt->text(), tr_("digitequantidadedosada").arg("104", "156")) << lingua;
        EXPECT_TRUE(prompt->text().contains("104") && prompt->text().contains("156 ml")) << lingua;
        EXPECT_EQ(t->dialogoInjetado()->campo()->accessibleName(), prompt->text().replace("\n", " "));
        t->dialogoInjetado()->close();
    }
    AllTexts::descarregar();
}

// Enter in the field does what the button does, once; a text that is no
// number gets its message, and what was typed stays to be mended.
struct CasoEnter {
    const char *texto;
    const char *mensagem; // "" when the report opens
};
class EnterTelaEmitec : public TelaEmitecTeste, public ::testing::WithParamInterface<CasoEnter> {};

TEST_P(EnterTelaEmitec, EnterInTheFieldIsTheButton)
{
    const auto &c = GetParam();
    auto t = abrir();
    iniciarDosagem(*t);
    terminarContagem(*t);
    DialogoInjetado *d = t->dialogoInjetado();
    ASSERT_TRUE(d);
    QSignalSpy relatorios(t.get(), &TelaEmitec::relatorioAberto);
    QTest::keyClicks(d->campo(), QString::fromLatin1(c.texto));
    QTest::keyClick(d->campo(), Qt::Key_Return);
    EXPECT_EQ(relatorios.count(), *c.mensagem ? 0 : 1);
    EXPECT_EQ(log.linhas().count("Gerou"), *c.mensagem ? 0 : 1);
    EXPECT_EQ(d->validacao()->text(), *c.mensagem ? tr_(c.mensagem) : QString());
    EXPECT_EQ(d->validacao()->isVisible(), *c.mensagem != '\0');
    EXPECT_EQ(d->campo()->text(), QString::fromLatin1(c.texto));
    EXPECT_TRUE(d->isVisible());
    if (t->formRelatorio())
        t->formRelatorio()->close();
    d->close();
}

INSTANTIATE_TEST_SUITE_P(Textos, EnterTelaEmitec,
                         ::testing::Values(CasoEnter{"130", ""}, CasoEnter{"130ml", "quantidadenaonumerica"},
                                           CasoEnter{"ml", "camposoaceitanum"}));

// A dosing period in which the unit never showed injection or pressure: the
// quantity still decides the verdict, but the dialog and the report's
// conclusion say that nothing was seen dosing.
struct CasoPeriodoTela {
    QList<quint8> bits; // reports during the period, after the one that starts it
    bool semInjecao;
};
class PeriodoTelaEmitec : public TelaEmitecTeste, public ::testing::WithParamInterface<CasoPeriodoTela> {};

TEST_P(PeriodoTelaEmitec, APeriodWithoutInjectionIsRemarkedInTheDialogAndTheReport)
{
    const auto &c = GetParam();
    auto t = abrir();
    iniciarDosagem(*t, 0x82); // dosage and ARLA return only, as a unit that never injects
    for (quint8 b : c.bits) {
        t->timer()->tickParaTestes();
        t->_callbackdado(emitec(b));
    }
    terminarContagem(*t);
    DialogoInjetado *d = t->dialogoInjetado();
    ASSERT_TRUE(d);
    auto *observacao = d->findChild<QLabel *>(QStringLiteral("observacaoInjetado"));
    ASSERT_TRUE(observacao);
    EXPECT_EQ(observacao->isVisible(), c.semInjecao);
    EXPECT_EQ(observacao->text(), c.semInjecao ? tr_("periodosemdosagem") : QString());

    QTest::keyClicks(d->campo(), "130");
    d->botaoGerar()->click();
    ASSERT_TRUE(t->avaliacao());
    EXPECT_EQ(t->avaliacao()->gerarTabela()[5][3], tr_("aprovado")); // the verdict rule is unchanged
    EXPECT_EQ(t->avaliacao()->conclusion(),
              c.semInjecao ? tr_("aprovado") + ". \r\n" + tr_("periodosemdosagem") : tr_("aprovado"));
    t->formRelatorio()->close();
    d->close();
    ASSERT_TRUE(esperarAte([&] { return !t->dialogoInjetado(); }));

    // Reopened from the page, the dialog says it again.
    t->botaoRelatorio()->click();
    ASSERT_TRUE(t->dialogoInjetado());
    EXPECT_EQ(t->dialogoInjetado()->findChild<QLabel *>(QStringLiteral("observacaoInjetado"))->isVisible(),
              c.semInjecao);
    t->dialogoInjetado()->close();
}

INSTANTIATE_TEST_SUITE_P(Bits, PeriodoTelaEmitec,
                         ::testing::Values(CasoPeriodoTela{{0x82, 0x02, 0x82}, true},
                                           CasoPeriodoTela{{0x82, 0xC2, 0x82}, false}, // injecting once
                                           CasoPeriodoTela{{0x82, 0xA2}, false},       // pressure once
                                           CasoPeriodoTela{{}, true}));

TEST_F(TelaEmitecTeste, ReportNeedsTheLinkAndSomeState)
{
    auto t = abrir();
    iniciarDosagem(*t);
    terminarContagem(*t);
    DialogoInjetado *d = t->dialogoInjetado();
    ASSERT_TRUE(d);
    QSignalSpy relatorios(t.get(), &TelaEmitec::relatorioAberto);
    d->campo()->setText("130");

    equipamento.link->tryToDisconect();
    ASSERT_TRUE(esperarAte([&] { return !equipamento.link->isConected(); }));
    d->botaoGerar()->click();
    EXPECT_EQ(relatorios.count(), 0);
    EXPECT_EQ(t->dados().injectedQuantity, 130.0);

    ASSERT_TRUE(equipamento.conectar());
    d->botaoGerar()->click();
    ASSERT_EQ(relatorios.count(), 1);
    t->formRelatorio()->close();
    // Reset: the same request again finds nothing to report.
    d->botaoGerar()->click();
    EXPECT_EQ(relatorios.count(), 1);
    d->close();

    // The page's report button reopens the dialog once the period has ended.
    t->botaoRelatorio()->click();
    ASSERT_TRUE(t->dialogoInjetado());
    t->dialogoInjetado()->close();
}

TEST_F(TelaEmitecTeste, DisconnectingResetsBitsAndStopsThePeriod)
{
    auto t = abrir();
    iniciarDosagem(*t);
    ASSERT_TRUE(t->timer()->rodando);
    // The menu's action closes the link.
    auto t2 = std::make_unique<TelaEmitec>(equipamento.sessaoCom([this] { equipamento.link->tryToDisconect(); }));
    t.reset();
    t2->resize(1280, 720);
    t2->show();
    QCoreApplication::processEvents();
    iniciarDosagem(*t2);
    ASSERT_TRUE(t2->timer()->rodando);
    t2->barraStatus()->botao()->click();
    EXPECT_FALSE(equipamento.link->isConected());
    EXPECT_FALSE(t2->timer()->rodando);
    EXPECT_FALSE(t2->dados().dosage);
    EXPECT_TRUE(t2->dados().statusText.isEmpty());
    EXPECT_EQ(t2->restante(), TelaEmitec::duracaoDosagem);
    EXPECT_TRUE(t2->dosageTestActive()); // the test flags stay
    // The technician ended the run: no message that it was interrupted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogoChamado(QStringLiteral("CustomAlertDialog")), nullptr);
    EXPECT_TRUE(t2->dosageTestActive());
}

// Leaving also stops reception and drops late chunks: the screens' table.
TEST_F(TelaEmitecTeste, LeavingStopsTheDosingPeriod)
{
    auto t = abrir();
    iniciarDosagem(*t);
    ASSERT_TRUE(t->timer()->rodando);
    t->acaoSair();
    EXPECT_FALSE(t->timer()->rodando);
}

// A lost link ends the dosing run, whether its period had started or the
// unit was still being prepared: the countdown back at 08:00, the unit's
// state and the test's flag cleared, the technician told to repeat it, no
// quantity dialog and no report. Back online, the unit is told to stop (it
// may still be dosing), and only the dosage button starts a new run, even if
// the unit reports dosing again.
struct CasoQueda {
    const char *nome;
    bool periodoIniciado;
};
void PrintTo(const CasoQueda &c, std::ostream *os) { *os << c.nome; }
class QuedaTelaEmitec : public TelaEmitecTeste, public ::testing::WithParamInterface<CasoQueda> {};

TEST_P(QuedaTelaEmitec, ALostLinkInterruptsTheDosingRun)
{
    auto t = abrir();
    t->botaoDosagemWidget()->click();
    if (GetParam().periodoIniciado) {
        t->_callbackdado(emitec(0xE4));
        for (int i = 0; i < 30; ++i)
            t->timer()->tickParaTestes();
        ASSERT_EQ(t->linhaContagem()->tempo()->text(), "07:30");
    } else {
        t->_callbackdado(emitec(0x08)); // in preparation
        ASSERT_FALSE(t->timer()->rodando);
    }

    equipamento.link->tryToDisconect();
    ASSERT_TRUE(esperarAte([&] { return dialogoChamado(QStringLiteral("CustomAlertDialog")) != nullptr; }));
    QDialog *aviso = dialogoChamado(QStringLiteral("CustomAlertDialog"));
    EXPECT_EQ(aviso->findChild<QLabel *>(QStringLiteral("mensagem"))->text(), tr_("leiturainterrompidadesconexao"));
    EXPECT_FALSE(t->timer()->rodando);
    EXPECT_FALSE(t->timer()->finalizado);
    EXPECT_EQ(t->restante(), TelaEmitec::duracaoDosagem);
    EXPECT_EQ(t->linhaContagem()->tempo()->text(), "08:00");
    EXPECT_FALSE(t->dosageTestActive());
    EXPECT_EQ(t->botaoDosagemWidget()->text(), tr_("dosagem"));
    EXPECT_TRUE(t->botaoValvulaWidget()->isEnabled());
    EXPECT_FALSE(t->dados().dosage || t->dados().injecting || t->dados().pressure);
    EXPECT_TRUE(t->dados().statusText.isEmpty());
    EXPECT_EQ(t->containerDosagem()->linha(0).valor->text(), "OFF");
    fecharDialogos();

    // Nothing of the lost run comes back after the link does.
    const auto escritas = porta->escritas.size();
    ASSERT_TRUE(equipamento.conectar());
    EXPECT_TRUE(esperarAte([&] { return porta->escritas.mid(escritas).contains(pedidoVoltar); }));
    EXPECT_FALSE(porta->escritas.mid(escritas).contains(pedidoDosagem));
    // A chunk without the unit's bits re-applies none of the lost run's.
    t->_callbackdado(QByteArray("\x01\x02\x03", 3));
    EXPECT_EQ(t->containerDosagem()->linha(0).valor->text(), "OFF");
    EXPECT_TRUE(t->dados().statusText.isEmpty());
    t->_callbackdado(emitec(0xE4)); // a unit still dosing
    EXPECT_FALSE(t->timer()->rodando);
    EXPECT_EQ(t->restante(), TelaEmitec::duracaoDosagem);
    EXPECT_FALSE(t->dosageTestActive());
    EXPECT_FALSE(t->dialogoInjetado());
    EXPECT_FALSE(t->formRelatorio());
    EXPECT_FALSE(t->avaliacao());
    EXPECT_EQ(dialogoChamado(QStringLiteral("CustomAlertDialog")), nullptr);

    // The dosage button starts the new run.
    t->botaoDosagemWidget()->click();
    EXPECT_EQ(porta->escritas.last(), pedidoDosagem);
    t->_callbackdado(emitec(0xE4));
    EXPECT_TRUE(t->timer()->rodando);
    terminarContagem(*t);
    EXPECT_TRUE(t->dialogoInjetado());
}

INSTANTIATE_TEST_SUITE_P(Momentos, QuedaTelaEmitec,
                         ::testing::Values(CasoQueda{"duranteOPeriodo", true}, CasoQueda{"antesDoPeriodo", false}),
                         [](const auto &info) { return std::string(info.param.nome); });

// A link lost once the period has ended interrupts nothing: the quantity
// dialog stays and the report can still be made once the link is back.
TEST_F(TelaEmitecTeste, NoInterruptionAfterThePeriodEnded)
{
    auto t = abrir();
    iniciarDosagem(*t);
    terminarContagem(*t);
    ASSERT_TRUE(t->dialogoInjetado());
    equipamento.link->tryToDisconect();
    ASSERT_TRUE(esperarAte([&] { return !equipamento.link->isConected(); }));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    for (QDialog *d : dialogosAbertos())
        if (auto *m = d->findChild<QLabel *>(QStringLiteral("mensagem"))) {
            EXPECT_NE(m->text(), tr_("leiturainterrompida"));
            EXPECT_NE(m->text(), tr_("leiturainterrompidadesconexao"));
        }
    EXPECT_TRUE(t->dialogoInjetado());
    EXPECT_EQ(t->restante(), 0);
    EXPECT_TRUE(t->dados().dosage);
    t->dialogoInjetado()->close();
}
