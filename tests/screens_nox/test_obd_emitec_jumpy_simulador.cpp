// The OBD reading, the Emitec dosing test and the Jumpy module test against
// the simulated equipment over the real link: each scenario from the opening
// to what the technician reads (and, for the dosing test, the written report).
#include "screens_nox/emitec/tela_emitec.h"
#include "screens_nox/jumpy/tela_jumpy.h"
#include "screens_nox/obd/tela_leitura_falhas.h"

#include "ambiente_teste.h"
#include "formulario_relatorio.h"
#include "casa_temporaria.h"
#include "dialogos.h"
#include "fabrica_um_equipamento.h"

#include "comum/all_texts.h"
#include "comum/log.h"
#include "link/ad_serial_com.h"
#include "link/sessao_link.h"
#include "ui/faixa_aviso.h"
#include "link/enums_obd.h"
#include "reports/armazenamento_seguro.h"
#include "reports/form_relatorio.h"
#include "screens_nox/emitec/dialogo_injetado.h"
#include "screens_nox/emitec/paineis_emitec.h"
#include "screens_nox/framework/linha_contagem.h"
#include "screens_nox/jumpy/container_falhas.h"
#include "screens_nox/jumpy/paineis_jumpy.h"
#include "screens_nox/obd/container_de_falhas_eobd.h"
#include "shell/janela_principal.h"
#include "shell/tela_menu_principal.h"
#include "shell/telas_registradas.h"
#include "simulador/cenario_equipamento.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Strips every whitespace character, so text pulled out of a PDF, where line breaks and spacing
// can fall anywhere, can be matched against table cells and the conclusion by plain containment.
QString semEspacos(QString s)
{
    return s.remove(QRegularExpression(QStringLiteral("\\s")));
}

// The menu's part: a link to one simulated equipment playing the scenario,
// connected and reading.
struct Bancada {
    // The constructor does the whole connection: it loads the Portuguese texts, searches for the
    // equipment, waits up to 5 s for the search to end, then fires one periodic timer tick so the
    // link starts reading. The checks are EXPECT, so a failed connection is recorded but
    // construction still finishes.
    explicit Bancada(const CenarioEquipamento &c)
        : sessao(std::make_shared<FabricaUmEquipamento>(c)), link(sessao.link())
    {
        AllTexts::setLanguage(QStringLiteral("ptbr"));
        link.searchEquip();
        EXPECT_TRUE(esperarAte([&] { return !link.buscandoEquip(); }, 5000));
        EXPECT_TRUE(link.isConected());
        link.periodicTimerEvent();
    }
    // Every screen is built on the bench's session and shown at 1280x720, the same size the other
    // simulator tests use.
    template <class Tela>
    std::unique_ptr<Tela> abrir()
    {
        auto t = std::make_unique<Tela>(sessao);
        t->resize(1280, 720);
        t->show();
        return t;
    }
    // Declared before link on purpose: members are initialised in declaration order, so link binds
    // to sessao.link() only after sessao exists. Swapping the two would bind the reference to an
    // unconstructed session.
    SessaoLink sessao;
    ADSerialCom &link;
};

// Open dialogs are closed first, then acaoSair and aoSerFechada run in that order, the same
// closing sequence the other screen tests end with.
template <class Tela>
void fechar(std::unique_ptr<Tela> &t)
{
    fecharDialogos();
    t->acaoSair();
    t->aoSerFechada();
}

// --- OBD ----------------------------------------------------------------------

// The parameters of each vehicle page, in the list's walking order.
const QList<QStringList> paginasObd = {
    {"tempar", "tempagua", "pressturbo"}, {"carga", "nivelarla", "temparla"}, {"tempexau1", "tempexau2"},
    {"pressarla", "rotbombaarla"}, {"temparadm", "bomba", "consarla", "tempcatal"},
    {"torque", "pedal", "rotacao", "bateria", "pressatm"}, {"tempext", "pressarent", "pressarsai"},
    {"sensornox", "temptanqarla", "pressdpfdif"}, {"noxantes", "noxdepois", "eficiencia"},
    {"nivelarlaporc", "nivelarlalitros", "nivelarlamm"}, {"injecao", "fuligem", "teordecinza", "contrapressao"},
    {"gas_recirc_1_temp", "gas_recirc_1_EGR1_mass_flow_rate", "air_mass_flow_rate", "obd_press_dpf_ent",
     "obd_press_dpf_sai"}};

// entradas is the exact number of OBD values the list must settle on after a full page cycle; 0
// means nothing may arrive at all.
struct CasoObd {
    const char *cenario;
    const char *veiculo; // "" for no choice
    int entradas;
};
// Gives gtest a readable name for a failing case: the scenario, then the vehicle.
void PrintTo(const CasoObd &c, std::ostream *os) { *os << c.cenario << " " << c.veiculo; }

class ObdSimulador : public ::testing::TestWithParam<CasoObd> {};

} // namespace

TEST_P(ObdSimulador, ListAfterAPageCycle)
{
    const CasoObd &caso = GetParam();
    const CenarioEquipamento cenario = *cenarioPorNome(QString::fromLatin1(caso.cenario));
    Bancada b(cenario);
    auto t = b.abrir<TelaLeituraFalhas>();
    // The screen opens with an alert over the selector; it must be closed before the search field
    // can be used.
    ASSERT_TRUE(esperarAte([&] { return t->seletor() && t->alerta(); }));
    t->alerta()->close();
    if (*caso.veiculo) {
        QTest::keyClicks(t->seletor()->campoBusca(), caso.veiculo);
        const QStringList entradas = t->seletor()->entradas();
        // The loop keeps overwriting linha, so the last entry whose text ends with the vehicle
        // wins. -1 survives only when nothing matched, and the assertion then prints every entry.
        int linha = -1;
        for (int i = 0; i < entradas.size(); ++i)
            if (entradas[i].endsWith(QString::fromLatin1(caso.veiculo)))
                linha = i;
        ASSERT_GE(linha, 0) << entradas.join('|').toStdString();
        t->seletor()->tocarEntrada(linha);
        // The title keeps the last two " - " fields of the search text, so "Volvo E5 - FH" is
        // expected whole.
        EXPECT_EQ(t->tituloVeiculo(), QString::fromLatin1(caso.veiculo).section(" - ", -2));
    } else {
        t->seletor()->acionarBotaoInferior();
        EXPECT_EQ(t->tituloVeiculo(), "OBD Genérico");
    }
    t->botaoLista()->click();
    ASSERT_TRUE(t->listaVisivel());

    const auto &valores = t->valores();
    // The no-choice case waits one cycle's time and requires both the values and the list to stay
    // empty, then closes early.
    if (caso.entradas == 0) {
        QTest::qWait(1500); // a whole cycle's time: nothing comes
        EXPECT_TRUE(valores.valoresObd().isEmpty());
        EXPECT_TRUE(t->lista()->entradas().isEmpty());
        fechar(t);
        return;
    }
    // Waiting for at least the count and then, after one more cycle, asserting exact equality
    // catches values that arrive late or are added twice on a second pass.
    ASSERT_TRUE(esperarAte([&] { return valores.valoresObd().size() >= caso.entradas; }, 10000))
        << valores.valoresObd().size();
    QTest::qWait(1500); // one more cycle changes nothing
    ASSERT_EQ(valores.valoresObd().size(), caso.entradas);
    EXPECT_EQ(t->lista()->entradas().size(), caso.entradas);

    // nomeEnum turns each key into the name used in paginasObd and obdIndisponiveis, keeping
    // arrival order.
    QStringList nomes;
    for (const auto &e : valores.valoresObd())
        nomes << QString::fromLatin1(nomeEnum(e.first));
    for (const QString &ausente : cenario.obdIndisponiveis)
        EXPECT_FALSE(nomes.contains(ausente)) << ausente.toStdString();
    // Within each page the parameters present must appear at increasing positions; absent ones are
    // skipped, so a partial page is still checked. For example, {"tempexau1", "tempexau2"} with
    // only tempexau2 present passes.
    for (const QStringList &pagina : paginasObd) {
        int anterior = -1;
        for (const QString &p : pagina) {
            const int i = int(nomes.indexOf(p));
            if (i < 0)
                continue;
            EXPECT_GT(i, anterior) << p.toStdString() << " out of its page's order";
            anterior = i;
        }
    }
    fechar(t);
}

INSTANTIATE_TEST_SUITE_P(Cenarios, ObdSimulador,
                         ::testing::Values(CasoObd{"bom", "Volvo E5 - FH", 38}, CasoObd{"reprovado", "Volvo E5 - FH", 37},
                                           CasoObd{"semsensor", "Volvo E5 - FH", 36}, CasoObd{"bom", "Jeep", 19},
                                           CasoObd{"reprovado", "Jeep", 19}, CasoObd{"semsensor", "Jeep", 17},
                                           CasoObd{"bom", "", 0}),
                         [](const auto &info) {
                             // The suffix keeps test names unique, since "bom" appears three
                             // times: a vehicle starting with 'J' gives _leve, any other non-empty
                             // one _pesado, and an empty one _semescolha.
                             return std::string(info.param.cenario) + (*info.param.veiculo == 'J' ? "_leve"
                                                                       : *info.param.veiculo ? "_pesado"
                                                                                             : "_semescolha");
                         });

// --- Emitec -------------------------------------------------------------------

namespace {
// status is the text key expected in dosing row 1. injetandoEPressao sets ON/OFF for rows 2 and 3
// and decides whether the dialog shows the no-dosing remark. quantidade is typed into the dialog,
// and aprovado is its expected verdict.
struct CasoEmitec {
    const char *cenario;
    const char *status; // key
    bool injetandoEPressao;
    const char *quantidade;
    bool aprovado;
};
void PrintTo(const CasoEmitec &c, std::ostream *os) { *os << c.cenario; }
// Each case gets its own temporary home for the reports and its own log capture.
class EmitecSimulador : public ::testing::TestWithParam<CasoEmitec> {
protected:
    CasaTemporaria casa;
    ombrelux::CapturaLog log;
};
} // namespace

TEST_P(EmitecSimulador, DosingPeriodQuantityAndTheWrittenReport)
{
    const CasoEmitec &caso = GetParam();
    CenarioEquipamento cenario = *cenarioPorNome(QString::fromLatin1(caso.cenario));
    cenario.emitec.preparacaoMs = 300; // the table's 3 s and 2 s, shortened
    cenario.emitec.prontoMs = 300;
    ASSERT_TRUE(casa.home.isValid());
    // The report folder is created under the temporary home before the run, so the form has
    // somewhere to write.
    QDir().mkpath(casa.caminho() + "/TalvoranRel/RelatoriosNOx");
    Bancada b(cenario);
    auto t = b.abrir<TelaEmitec>();
    ASSERT_TRUE(esperarAte([&] { return t->iniciada(); }));

    t->botaoDosagemWidget()->click();
    ASSERT_TRUE(esperarAte([&] { return t->timer()->rodando; }, 5000));
    const auto *c = t->containerDosagem();
    EXPECT_EQ(c->linha(1).valor->text(), tr_(caso.status));
    EXPECT_EQ(c->linha(0).valor->text(), "ON");
    const QString esperado = caso.injetandoEPressao ? "ON" : "OFF";
    EXPECT_EQ(c->linha(2).valor->text(), esperado);
    EXPECT_EQ(c->linha(3).valor->text(), esperado);

    // The 480 ticks run fast, the link streaming in between.
    while (t->timer()->rodando) {
        t->timer()->tickParaTestes();
        QTest::qWait(1);
    }
    ASSERT_TRUE(esperarAte([&] { return t->dialogoInjetado() != nullptr; }));
    DialogoInjetado *d = t->dialogoInjetado();
    // A unit that never showed injection or pressure: the dialog says so.
    const auto *observacao = d->findChild<QLabel *>(QStringLiteral("observacaoInjetado"));
    ASSERT_TRUE(observacao);
    EXPECT_EQ(observacao->isVisible(), !caso.injetandoEPressao);
    QTest::keyClicks(d->campo(), caso.quantidade);
    EXPECT_EQ(d->veredito()->text(), tr_(caso.aprovado ? "aprovado" : "reprovado"));
    QSignalSpy abertos(t.get(), &TelaEmitec::relatorioAberto);
    d->botaoGerar()->click();
    ASSERT_EQ(abertos.count(), 1);
    FormRelatorio *form = t->formRelatorio();
    ASSERT_TRUE(form);
    const auto avaliacao = t->avaliacao();
    // A failed quantity reads "reprovadopor" plus its reason. When nothing was dosed, ". \r\n" and
    // the periodosemdosagem remark follow, so the third case approves the quantity yet still
    // carries the remark.
    const QString veredito = caso.aprovado ? tr_("aprovado") : tr_("reprovadopor") + tr_("valorinjetadoforaesperado");
    EXPECT_EQ(avaliacao->conclusion(),
              caso.injetandoEPressao ? veredito : veredito + ". \r\n" + tr_("periodosemdosagem"));

    const RelatorioEscrito escrito = escreverRelatorioPeloFormulario(form, QStringLiteral("OS-78"));
    ASSERT_TRUE(escrito.ok()) << escrito.erro.toStdString();
    const QString caminho = escrito.caminho;
    // QFile::copy does not overwrite an existing file, hence the remove first. Naming the copy by
    // scenario and quantity keeps the reprovado_90 and reprovado_130 copies apart.
    const QString copia = QStringLiteral("/tmp/e2e/emitec_%1_%2.pdf").arg(caso.cenario, caso.quantidade);
    QFile::remove(copia);
    QFile::copy(caminho, copia);

    const QString texto = semEspacos(textoPdf(caminho));
    const TabelaRelatorio tabela = avaliacao->gerarTabela();
    // Six rows; row 5, column 1 holds the typed quantity formatted with one decimal, so "130"
    // becomes "130.0".
    ASSERT_EQ(tabela.size(), 6);
    EXPECT_EQ(tabela[5][1], QString::fromLatin1(caso.quantidade) + ".0");
    for (const auto &linha : tabela)
        for (const auto &celula : linha)
            EXPECT_TRUE(texto.contains(semEspacos(celula))) << celula.toStdString();
    EXPECT_TRUE(texto.contains(semEspacos(avaliacao->conclusion())));
    fechar(t);
}

INSTANTIATE_TEST_SUITE_P(Cenarios, EmitecSimulador,
                         ::testing::Values(CasoEmitec{"bom", "prontoprainjetar", true, "130", true},
                                           CasoEmitec{"reprovado", "retornodoarla", false, "90", false},
                                           // The quantity alone passes; the report says nothing dosed.
                                           CasoEmitec{"reprovado", "retornodoarla", false, "130", true}),
                         [](const auto &info) {
                             // Scenario plus quantity, because "reprovado" appears twice with
                             // different quantities.
                             return std::string(info.param.cenario) + "_" + info.param.quantidade;
                         });

// The dropped-link scenario in the middle of the dosing period: the run is
// interrupted (the technician is told to repeat it), no quantity dialog and
// no report come of it, and once the link is back nothing starts by itself;
// the dosage button starts a new run.
TEST(EmitecSimuladorQueda, ALostLinkInterruptsTheDosingRunAndNothingRestartsByItself)
{
    CenarioEquipamento c = *cenarioPorNome(QStringLiteral("queda"));
    // The drop comes 3 s after connecting, so it falls inside the dosing period started below.
    c.queda = {.aposMs = 3000, .duracaoMs = 300}; // the table's 20 s and 10 s, shortened
    c.emitec.preparacaoMs = 300;                  // the table's 3 s and 2 s, shortened
    c.emitec.prontoMs = 300;
    ombrelux::CapturaLog log;
    Bancada b(c);
    auto t = b.abrir<TelaEmitec>();
    ASSERT_TRUE(esperarAte([&] { return t->iniciada(); }));
    QSignalSpy relatorios(t.get(), &TelaEmitec::relatorioAberto);

    t->botaoDosagemWidget()->click();
    ASSERT_TRUE(esperarAte([&] { return t->timer()->rodando; }, 5000));
    // Sixty manual ticks consume part of the period before the drop, so the test can see the
    // remaining time reset afterwards.
    for (int i = 0; i < 60; ++i)
        t->timer()->tickParaTestes(); // part of the period gone

    ASSERT_TRUE(esperarAte([&] { return !b.link.isConected(); }, 8000));
    ASSERT_TRUE(esperarAte([&] { return !t->timer()->rodando; }));
    EXPECT_TRUE(log.contem("leitura interrompida: conexao perdida"));
    // The warning is found by scanning every open dialog for a label named "mensagem" that carries
    // the interrupted-reading text.
    bool avisado = false;
    for (QDialog *d : dialogosAbertos())
        if (auto *m = d->findChild<QLabel *>(QStringLiteral("mensagem")))
            avisado |= m->text() == tr_("leiturainterrompida");
    EXPECT_TRUE(avisado);
    // After the interruption the remaining time is back to the full dosing duration, not where the
    // run stopped.
    EXPECT_EQ(t->restante(), TelaEmitec::duracaoDosagem);
    EXPECT_FALSE(t->dosageTestActive());
    fecharDialogos();

    QTest::qWait(400); // past the silence
    // The test reconnects by hand after the 300 ms silence. It then waits 1.5 s to show that
    // neither the countdown nor a dialog, report or evaluation starts on its own.
    b.link.searchEquip();
    b.link.periodicTimerEvent();
    ASSERT_TRUE(esperarAte([&] { return !b.link.buscandoEquip(); }, 5000));
    ASSERT_TRUE(b.link.isConected());
    QTest::qWait(1500); // the equipment's status and more: time for anything to start by itself
    EXPECT_FALSE(t->timer()->rodando);
    EXPECT_EQ(t->linhaContagem()->tempo()->text(), "08:00");
    EXPECT_EQ(t->containerDosagem()->linha(0).valor->text(), "OFF");
    EXPECT_EQ(t->botaoDosagemWidget()->text(), tr_("dosagem"));
    EXPECT_FALSE(t->dialogoInjetado());
    EXPECT_EQ(relatorios.count(), 0);
    EXPECT_FALSE(t->avaliacao());

    // A new run, from the button.
    t->botaoDosagemWidget()->click();
    EXPECT_TRUE(esperarAte([&] { return t->timer()->rodando; }, 5000));
    fechar(t);
}

// --- Jumpy --------------------------------------------------------------------

namespace {
// falhas are the text keys the fault list must show. presentes gives the expected presence of the
// probe, the pump and the control unit, in that order.
struct CasoJumpy {
    const char *cenario;
    QStringList falhas;     // text keys
    QList<bool> presentes;  // probe, pump, control unit
};
void PrintTo(const CasoJumpy &c, std::ostream *os) { *os << c.cenario; }
class JumpySimulador : public ::testing::TestWithParam<CasoJumpy> {};
} // namespace

TEST_P(JumpySimulador, PumpFaultsAndPresence)
{
    const CasoJumpy &caso = GetParam();
    const CenarioEquipamento cenario = *cenarioPorNome(QString::fromLatin1(caso.cenario));
    Bancada b(cenario);
    auto t = b.abrir<TelaJumpy>();
    ASSERT_TRUE(esperarAte([&] { return t->iniciada(); }));

    t->botaoBombaWidget()->click();
    // The pressure panel must reach the scenario's configured pressure, shown as a number followed
    // by " bar".
    const QString alvo = QString::number(cenario.jumpy.pressaoBar) + " bar";
    EXPECT_TRUE(esperarAte([&] { return t->painelPressao()->valor(0)->text() == alvo; }, 6000))
        << t->painelPressao()->valor(0)->text().toStdString();
    QStringList falhas;
    for (const auto &k : caso.falhas)
        falhas << tr_(k);
    EXPECT_EQ(t->containerFalhas()->textos(), falhas);
    t->botaoBombaWidget()->click();

    t->botaoCheckWidget()->click();
    // nullptr marks the control unit, whose label is the literal "ECU" rather than a text key.
    const char *nomes[3] = {"sonda", "bomba", nullptr};
    QStringList esperado = falhas;
    for (int i = 0; i < 3; ++i)
        esperado << (nomes[i] ? tr_(nomes[i]) : QStringLiteral("ECU")) + ": "
                        + tr_(caso.presentes[i] ? "presente" : "naopresente");
    EXPECT_TRUE(esperarAte([&] { return t->containerFalhas()->textos() == esperado; }, 3000))
        << t->containerFalhas()->textos().join('|').toStdString();
    // A second click on check must leave only the faults again.
    t->botaoCheckWidget()->click();
    EXPECT_EQ(t->containerFalhas()->textos(), falhas);
    fechar(t);
}

INSTANTIATE_TEST_SUITE_P(
    Cenarios, JumpySimulador,
    ::testing::Values(CasoJumpy{"bom", {}, {true, true, true}},
                      CasoJumpy{"reprovado", {"errotank", "erronivelarla"}, {true, false, true}},
                      CasoJumpy{"semsensor", {}, {false, true, true}}),
    [](const auto &info) { return std::string(info.param.cenario); });

// The dropped link with the module screen open from the menu's card: the
// banner says so (no dialog), and the link comes back by itself once the
// equipment answers again.
TEST(JumpySimuladorQueda, TheBannerShowsTheDropAndTheLinkComesBackByItself)
{
    CenarioEquipamento c = *cenarioPorNome(QStringLiteral("queda"));
    c.queda = {.aposMs = 1500, .duracaoMs = 300}; // the table's 20 s and 10 s, shortened
    AllTexts::setLanguage(QStringLiteral("ptbr"));
    // Turned off before the menu is built, so the menu opens without the version check.
    Telamenuprincipal::verificarVersaoAoAbrir = false;
    auto janela = std::make_unique<JanelaPrincipal>();
    janela->resize(1280, 720);
    auto *menu = new Telamenuprincipal(std::make_shared<FabricaUmEquipamento>(c));
    janela->definirTelaBase(menu);
    janela->show();
    menu->botaoConectar()->click();
    ASSERT_TRUE(esperarAte([&] { return menu->link().isConected(); }, 5000));

    // The screen is built by the menu card's factory on the menu's session and opened through the
    // menu, the way a technician reaches it.
    const CartaoMenu *cartao = cartaoPorNome(QStringLiteral("jumpy"));
    ASSERT_TRUE(cartao && cartao->fabrica);
    TelaTesteBase *tela = cartao->fabrica(menu->sessao());
    auto *jumpy = qobject_cast<TelaJumpy *>(tela);
    ASSERT_TRUE(jumpy);
    menu->abrirTela(tela);
    ASSERT_TRUE(esperarAte([&] { return jumpy->iniciada(); }));
    jumpy->botaoSistemaWidget()->click();
    EXPECT_TRUE(esperarAte([&] { return jumpy->dados().realPressure > 0; }, 3000));

    ASSERT_TRUE(esperarAte([&] { return !menu->link().isConected(); }, 8000));
    ASSERT_TRUE(esperarAte([&] { return !jumpy->faixaLink()->isHidden(); }));
    EXPECT_EQ(jumpy->faixaLink()->text(), tr_("linkperdidoreconectando"));
    // While the link is down, the status must not show the connection-started text; it returns
    // once the link is back.
    EXPECT_NE(jumpy->_textStatus(), tr_("conecxaoIniciada"));
    // The drop is reported only in the banner; no dialog named "erroConexao" may be open.
    for (QDialog *d : dialogosAbertos())
        EXPECT_NE(d->objectName(), QLatin1String("erroConexao"));
    // The equipment answers again: the link is back by itself.
    ASSERT_TRUE(esperarAte([&] { return menu->link().isConected(); }, 5000));
    EXPECT_TRUE(esperarAte([&] { return jumpy->faixaLink()->isHidden(); }));
    EXPECT_EQ(jumpy->_textStatus(), tr_("conecxaoIniciada"));
    fecharDialogos();
    // The window is destroyed explicitly and pending events are run before the test ends.
    janela.reset();
    QCoreApplication::processEvents();
}
