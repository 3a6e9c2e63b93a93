// The report form: field rules, step checks and what holds a step back, the
// keyboard, file name and generation (the saved message only once the file is
// whole; one report per form), and what it says when a file does not open.
#include "dialogos.h"
#include "form_teste.h"
#include "sem_abridor.h"
#include "comum/log.h"
#include "link/globais_equip.h"
#include "reports/form_list_relatorios.h"
#include "reports/form_relatorio.h"

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One row of the field-rule table: the field's name as digitar and mensagemCampo take it, the text
// finally typed into it, and the translation key of the message expected under it.
struct CasoCampo {
    const char *campo;
    const char *valor;
    const char *chave; // "" when no message
};

// Joins the FormTeste helpers (novoForm, digitar, tr_) with gtest parameters, so each CasoCampo
// row below runs as its own test on a fresh form.
class RegrasDosCampos : public FormTeste, public ::testing::WithParamInterface<CasoCampo> {};

TEST_P(RegrasDosCampos, MessageUnderTheFieldOnceItChanged)
{
    const CasoCampo c = GetParam();
    FormRelatorio *f = novoForm();
    // Box 6 is the last damage box, "outros", so the outrasAvarias row has a visible input to type
    // into; the other rows are unaffected by the tick.
    f->caixaAvaria(6)->setChecked(true); // shows the description input
    EXPECT_EQ(f->mensagemCampo(c.campo), QString()) << "no message before the user changed the field";
    // Typing "x" first makes sure the field has been changed even when the final value is empty,
    // since typing "" into an already empty field would not count as a change and no message would
    // show.
    digitar(f, c.campo, QStringLiteral("x"));
    digitar(f, c.campo, QString::fromUtf8(c.valor));
    // An empty key means a null QString is expected; otherwise the key is translated, so the "   "
    // row expects tr_("camponaonulo") because blank text counts as empty.
    const QString esperado = *c.chave ? tr_(QString::fromLatin1(c.chave)) : QString();
    EXPECT_EQ(f->mensagemCampo(c.campo), esperado);
}

// The rows accept digits, apostrophes, accents, slashes, underscores, backslashes and dots, and
// refuse only empty or whitespace-only values in every field.
INSTANTIATE_TEST_SUITE_P(
    Form, RegrasDosCampos,
    ::testing::Values(// What workshops write: names with digits, orders with slashes.
                      CasoCampo{"nomeCliente", "Transportes 3 Irmãos Ltda", ""},
                      CasoCampo{"nomeCliente", "", "camponaonulo"},
                      CasoCampo{"nomeCliente", "   ", "camponaonulo"}, // blank is empty
                      CasoCampo{"nomeCliente", "José D'Ávila", ""},
                      CasoCampo{"nomeTecnico", "Técnico 2", ""},
                      CasoCampo{"nomeTecnico", "", "camponaonulo"},
                      CasoCampo{"ordemServico", "OS-2026/0457", ""},
                      CasoCampo{"ordemServico", "45_21", ""},
                      CasoCampo{"ordemServico", "45\\21", ""},
                      CasoCampo{"ordemServico", "", "camponaonulo"},
                      CasoCampo{"ordemServico", "OS-45.21", ""},
                      CasoCampo{"serialEquipamento", "", "camponaonulo"},
                      CasoCampo{"partNumber", "", "camponaonulo"},
                      CasoCampo{"serialNumber", "", "camponaonulo"},
                      CasoCampo{"outrasAvarias", "", "camponaonulo"}));

TEST_F(FormTeste, NameWithDigitsAndOrderWithSlashPassStep1)
{
    FormRelatorio *f = novoForm();
    // On the first step there is nowhere to go back to, so Back stays hidden until the step
    // advances.
    EXPECT_TRUE(f->botaoVoltar()->isHidden());
    digitar(f, "nomeCliente", QStringLiteral("Transportes 3 Irmãos Ltda"));
    digitar(f, "nomeTecnico", QStringLiteral("Inês"));
    digitar(f, "ordemServico", QStringLiteral("OS-2026/0457"));
    EXPECT_EQ(corProximo(f), QStringLiteral("#9c9999")); // the serial is still empty
    digitar(f, "serialEquipamento", QStringLiteral("100D"));
    // QColor::name() gives the lowercase #rrggbb form with alpha dropped, the same form as the
    // grey string above, so the two states compare as plain text.
    EXPECT_EQ(corProximo(f), QColor::fromRgba(0xFF0E5C31).name());
    // The capture starts before proximo so that whatever the advance logs is recorded; the test
    // expects an entry containing "certo".
    ombrelux::CapturaLog log;
    proximo(f);
    EXPECT_TRUE(log.contem(QStringLiteral("certo")));
    // passoAtual counts from zero: 1 here is the second step.
    EXPECT_EQ(f->passoAtual(), 1);
    // Once the step passes, no field keeps a message.
    EXPECT_EQ(f->mensagemCampo("nomeCliente"), QString());
    EXPECT_EQ(f->mensagemCampo("ordemServico"), QString());
    EXPECT_FALSE(f->botaoVoltar()->isHidden());
}

// The grey button says why: a line over it names the fields still holding
// the step back, in the labels the user sees, and follows the typing.
TEST_F(FormTeste, GreyNextNamesTheMissingFields)
{
    // This makes serialequip one of the four pending labels at the start.
    reiniciarGlobaisEquip(); // no serial known: the field starts empty
    FormRelatorio *f = novoForm();
    // The line that names the pending fields; it must exist before any text can be checked.
    QLabel *linha = f->rotuloPendencias();
    ASSERT_NE(linha, nullptr);
    // Builds the expected text: each key is translated, joined with ", " and put into the
    // "confiraparaavancar" template, so {"nometecnico", "serialequip"} gives that template filled
    // with the two translated labels.
    const auto esperado = [](QStringList chaves) {
        for (QString &c : chaves)
            c = tr_(c);
        return tr_("confiraparaavancar").arg(chaves.join(QStringLiteral(", ")));
    };
    EXPECT_TRUE(linha->isVisible());
    // The labels come in the order the fields appear on the step.
    EXPECT_EQ(linha->text(), esperado({"nomecliente", "nometecnico", "ordemservico", "serialequip"}));
    digitar(f, "nomeCliente", QStringLiteral("Transportes 3 Irmãos Ltda"));
    digitar(f, "ordemServico", QStringLiteral("OS-2026/0457"));
    EXPECT_EQ(linha->text(), esperado({"nometecnico", "serialequip"}));
    // The Next button's tooltip repeats the same text, so hovering the grey button gives the same
    // reason.
    EXPECT_EQ(f->botaoProximo()->toolTip(), linha->text());
    digitar(f, "nomeTecnico", QStringLiteral("Inês"));
    digitar(f, "serialEquipamento", QStringLiteral("100D"));
    // With nothing pending the line hides and the tooltip becomes empty.
    EXPECT_FALSE(linha->isVisible());
    EXPECT_EQ(f->botaoProximo()->toolTip(), QString());

    proximo(f);
    // The second step has its own pending list, reset on arrival.
    EXPECT_EQ(linha->text(), esperado({"partnumber", "serialnumber"}));
    digitar(f, "partNumber", QStringLiteral("PN-1"));
    digitar(f, "serialNumber", QStringLiteral("SN-1"));
    proximo(f);
    // On the damage step nothing ticked yields the single "avarias" label.
    EXPECT_EQ(linha->text(), esperado({"avarias"}));
    f->caixaAvaria(0)->setChecked(true);
    f->caixaAvaria(5)->setChecked(true);
    // Ticking "no damage" together with a damage box names both boxes in conflict; unticking "no
    // damage" then leaves a consistent set and the line hides.
    EXPECT_EQ(linha->text(), esperado({"semavarias", "conectorquebrado"}));
    f->caixaAvaria(0)->setChecked(false);
    EXPECT_FALSE(linha->isVisible());
    proximo(f);
    EXPECT_FALSE(linha->isVisible()); // photographs are optional
}

// Enter presses the button (or box) that has the keyboard focus, as Space
// does; in a field it presses nothing.
TEST_F(FormTeste, EnterPressesTheFocusedButtonNeverInAField)
{
    // A shown, active window is needed because the test asserts hasFocus and sends keys to focused
    // widgets, and keyboard focus needs an active window.
    QWidget tela;
    tela.resize(1280, 720);
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    // Return and keypad Enter are checked separately, each on a fresh form opened over the same
    // screen.
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *f = new FormRelatorio(std::make_shared<ReportTableTeste>(), QStringLiteral("Título"));
        forms << f;
        f->formRelatorio(&tela);
        digitar(f, "nomeCliente", QStringLiteral("Oficina"));
        digitar(f, "nomeTecnico", QStringLiteral("Inês"));
        digitar(f, "ordemServico", QStringLiteral("4521"));
        digitar(f, "serialEquipamento", QStringLiteral("100D"));
        // TabFocusReason gives the field focus as keyboard navigation would.
        f->campo("serialEquipamento")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->campo("serialEquipamento"), tecla);
        // The step is complete here, so only the Enter-in-a-field rule keeps the form on step 0.
        EXPECT_EQ(f->passoAtual(), 0) << "Enter in a field";

        f->botaoProximo()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(f->botaoProximo()->hasFocus());
        QTest::keyClick(f->botaoProximo(), tecla);
        EXPECT_EQ(f->passoAtual(), 1);

        // Enter on the focused Back button goes back a step, then Enter on Next returns to step 1
        // before its fields are filled.
        f->botaoVoltar()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->botaoVoltar(), tecla);
        EXPECT_EQ(f->passoAtual(), 0);
        f->botaoProximo()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->botaoProximo(), tecla);
        digitar(f, "partNumber", QStringLiteral("PN-1"));
        digitar(f, "serialNumber", QStringLiteral("SN-1"));
        f->campo("serialNumber")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->campo("serialNumber"), tecla);
        EXPECT_EQ(f->passoAtual(), 1) << "Enter in a field";
        f->botaoProximo()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->botaoProximo(), tecla);
        ASSERT_EQ(f->passoAtual(), 2);
        // Box 0 is the "no damage" box; Enter ticks it as Space would.
        f->caixaAvaria(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->caixaAvaria(0), tecla);
        EXPECT_TRUE(f->caixaAvaria(0)->isChecked());
        // The form is closed so the next key's iteration does not overlap it.
        f->close();
    }
}

TEST_F(FormTeste, EmptyStepShowsTheMessagesOnNext)
{
    // Unlike the field-rule test, no field was changed, yet pressing Next on the empty step shows
    // every message and stays on step 0.
    FormRelatorio *f = novoForm();
    proximo(f);
    EXPECT_EQ(f->passoAtual(), 0);
    EXPECT_EQ(f->mensagemCampo("nomeCliente"), tr_("camponaonulo"));
    EXPECT_EQ(f->mensagemCampo("ordemServico"), tr_("camponaonulo"));
    EXPECT_EQ(f->mensagemCampo("serialEquipamento"), tr_("camponaonulo"));
}

TEST_F(FormTeste, EquipmentSerialComesFilledIn)
{
    serialEquip = QStringLiteral("-"); // not known yet: the technician types it
    EXPECT_EQ(novoForm()->campo("serialEquipamento")->text(), QString());
    // Any value other than "-" is copied into the serial field when the form is built.
    serialEquip = QStringLiteral("321");
    EXPECT_EQ(novoForm()->campo("serialEquipamento")->text(), QStringLiteral("321"));
    // Restored so the following forms and tests do not inherit "321".
    reiniciarGlobaisEquip();

    // The hook is cleared right after the form is built, and the serial still reads "100D", so the
    // hook is consulted at construction.
    FormRelatorio::fonteSerialEquip = [] { return QStringLiteral("100D"); };
    FormRelatorio *f = novoForm();
    FormRelatorio::fonteSerialEquip = nullptr;
    EXPECT_EQ(f->campo("serialEquipamento")->text(), QStringLiteral("100D"));
    // The value reaches the form's data as well, not only the input widget.
    EXPECT_EQ(f->dados().serialEquipamento, QStringLiteral("100D"));
}

// One row of the damage-consistency table, checked on the validation data alone without a form.
struct CasoAvarias {
    std::array<bool, 7> caixas; // semavarias .. outros
    const char *descricao;
    // Expected result of verificarAvarias.
    bool passa;
    const char *pendencias; // the labels' keys that hold the step back
};

// No FormTeste here: these cases need no widgets, only ReportDataValidacao.
class ChecagemAvarias : public ::testing::TestWithParam<CasoAvarias> {};

TEST_P(ChecagemAvarias, PassesOnlyConsistentTicksAndNamesThoseHoldingItBack)
{
    const CasoAvarias c = GetParam();
    ReportDataValidacao d;
    d.semAvarias = c.caixas[0];
    d.danosFisicos = c.caixas[1];
    d.terminaisAmassados = c.caixas[2];
    d.sinaisViolacao = c.caixas[3];
    d.fiacaoRompida = c.caixas[4];
    d.conectorQuebrado = c.caixas[5];
    d.outros = c.caixas[6];
    d.outrasAvarias = QString::fromUtf8(c.descricao);
    // Each array slot is copied into the matching flag in the order given by the comment on
    // caixas.
    EXPECT_EQ(d.verificarAvarias(), c.passa);
    const QString pendencias = QString::fromLatin1(c.pendencias);
    // pendencias(2) asks for the damage step, counted from zero like passoAtual; the empty case
    // maps to an empty list because splitting an empty string yields one empty element.
    EXPECT_EQ(d.pendencias(2), pendencias.isEmpty() ? QStringList() : pendencias.split(QLatin1Char(',')));
}

// "No damage" conflicts with any damage box and both are named; "outros" needs a non-blank
// description; in the last row the other ticked box is fine and only "outros" holds the step.
INSTANTIATE_TEST_SUITE_P(
    Form, ChecagemAvarias,
    ::testing::Values(CasoAvarias{{0, 0, 0, 0, 0, 0, 0}, "", false, "avarias"}, // nothing ticked
                      CasoAvarias{{1, 0, 0, 0, 0, 0, 0}, "", true, ""},           // no damage alone
                      CasoAvarias{{1, 1, 0, 0, 0, 0, 0}, "", false, "semavarias,danosfisicos"},
                      CasoAvarias{{1, 0, 0, 0, 0, 0, 1}, "x", false, "semavarias,outros"},
                      CasoAvarias{{0, 1, 0, 0, 0, 1, 0}, "", true, ""}, // damages
                      CasoAvarias{{0, 0, 0, 0, 0, 0, 1}, "", false, "outros"}, // another, undescribed
                      CasoAvarias{{0, 0, 0, 0, 0, 0, 1}, "  ", false, "outros"},
                      CasoAvarias{{0, 0, 0, 0, 0, 0, 1}, "Rosca", true, ""},
                      CasoAvarias{{0, 0, 1, 0, 0, 0, 1}, "", false, "outros"}));

TEST_F(FormTeste, OtherWithoutADescriptionHoldsStep3)
{
    FormRelatorio *f = novoForm();
    // ateFotos brings the form to the photographs step, so one click on Back lands on the damage
    // step.
    ateFotos(f);
    QTest::mouseClick(f->botaoVoltar(), Qt::LeftButton);
    ASSERT_EQ(f->passoAtual(), 2);
    // Unticking box 0 leaves "outros" as the only tick, which needs the description.
    f->caixaAvaria(0)->setChecked(false);
    f->caixaAvaria(6)->setChecked(true);
    EXPECT_TRUE(f->caixaAvaria(6)->isChecked());
    proximo(f);
    EXPECT_EQ(f->passoAtual(), 2);
    EXPECT_EQ(f->mensagemCampo("outrasAvarias"), tr_("camponaonulo"));
    digitar(f, "outrasAvarias", QStringLiteral("Rosca espanada"));
    proximo(f);
    EXPECT_EQ(f->passoAtual(), 3);

    // toDadosForm turns each tick into text: a ticked box gives its translated label, an unticked
    // one an empty string.
    const DadosForm d = f->dados().toDadosForm();
    EXPECT_EQ(d.outrasAvarias, QStringLiteral("Rosca espanada"));
    EXPECT_EQ(d.semAvarias, QString());
    f->caixaAvaria(1)->setChecked(true);
    f->caixaAvaria(6)->setChecked(false);
    const DadosForm e = f->dados().toDadosForm();
    // A newly ticked box shows up in a fresh conversion, so dados() reflects the boxes at call
    // time.
    EXPECT_EQ(e.danosFisicos, tr_("danosfisicos"));
    EXPECT_EQ(e.outrasAvarias, QString()); // kept in the input, not in the report
}

// The date part of the name depends on the language: in the table "en" gives a 12-hour time
// without seconds (14:05:09 becomes 02_05_PM), while "ptbr" and "fr" give day, month, year and
// 24-hour time with seconds.
TEST_F(FormTeste, FileNameFollowsTheLanguageAtOpening)
{
    const QDateTime momento(QDate(2025, 2, 3), QTime(14, 5, 9));
    for (const auto &[lingua, data] : {std::pair{"en", "02_03_2025_02_05_PM"}, std::pair{"ptbr", "03_02_2025_14_05_09"},
                                       std::pair{"fr", "03_02_2025_14_05_09"}}) {
        // The language is set before novoForm, since the name follows the language when the form
        // opens.
        Configuracoes::userMap.insert(QStringLiteral("linguagem"), QString::fromLatin1(lingua));
        FormRelatorio *f = novoForm();
        // A fixed creation moment makes the expected name exact.
        f->setMomentoCriacao(momento);
        digitar(f, "ordemServico", QStringLiteral("123"));
        EXPECT_EQ(QFileInfo(f->caminhoPrevisto()).fileName(),
                  QStringLiteral("RelatorioOmbrelux_OS123_") + QString::fromLatin1(data) + QStringLiteral(".pdf"));
        // The file goes straight into the reports folder of the test environment.
        EXPECT_EQ(QFileInfo(f->caminhoPrevisto()).absolutePath(), amb.pasta());
    }
}

// One reading, one report: the saved message names the file and its folder,
// and once it closes so does the form; the button cannot write a second file.
TEST_F(FormTeste, SavedMessageOnlyOnceTheFileIsWholeAndOneReportPerForm)
{
    amb.criarPasta();
    FormRelatorio *f = novoForm();
    // QPointer turns null once the form is deleted, which is how the test sees it go after the
    // message closes.
    QPointer<FormRelatorio> vivo(f);
    f->setMomentoCriacao(QDateTime(QDate(2025, 2, 3), QTime(14, 5, 9)));
    QStringList abertos;
    // The opener is replaced: it records each path it is asked to open and reports success, so no
    // alert should follow.
    f->setAbridor([&](const QString &c) {
        abertos << c;
        return true;
    });
    QSignalSpy gerados(f, &FormRelatorio::relatorioGerado);
    QSignalSpy fechou(f, &FormRelatorio::fechado);
    QSignalSpy terminou(f, &QDialog::finished);
    ateFotos(f);
    proximo(f);
    ASSERT_EQ(f->passoAtual(), 4);
    EXPECT_EQ(f->botaoProximo()->text(), tr_("gerarrelatorio"));
    // Typed into the observations, which must show up on page 1 of the generated file.
    QTest::keyClicks(f->campoObservacoes(), QStringLiteral("Conector oxidado"));

    proximo(f);
    // Generation runs; nothing claims success yet, and a second press is refused.
    EXPECT_TRUE(f->gerando());
    EXPECT_EQ(f->mensagemSalvo(), nullptr);
    EXPECT_FALSE(f->botaoProximo()->isEnabled());
    // Waits up to 20000 ms for either dialog; asserting the saved one next turns a failed
    // generation into a clear failure instead of a timeout.
    ASSERT_TRUE(esperarAte([&] { return f->mensagemSalvo() != nullptr || f->mensagemErro() != nullptr; }, 20000));
    ASSERT_NE(f->mensagemSalvo(), nullptr);
    const QString caminho = f->enderecoRelatorio();
    // The name joins the order number with the fixed moment.
    EXPECT_EQ(QFileInfo(caminho).fileName(), QStringLiteral("RelatorioOmbrelux_OS4521_03_02_2025_14_05_09.pdf"));
    // The generated file has two pages.
    EXPECT_EQ(paginasPdf(caminho), 2);
    EXPECT_TRUE(textoPagina(caminho, 1).contains(QStringLiteral("Conector oxidado")));
    QDialog *msg = f->mensagemSalvo();
    EXPECT_EQ(msg->findChild<QLabel *>(QStringLiteral("textoSalvo"))->text(), tr_("pdfsalvo"));
    EXPECT_EQ(msg->findChild<QLabel *>(QStringLiteral("arquivoSalvo"))->text(), QFileInfo(caminho).fileName());
    EXPECT_EQ(msg->findChild<QLabel *>(QStringLiteral("pastaSalvo"))->text(), QDir::toNativeSeparators(amb.pasta()));
    // relatorioGerado fires once and carries the path of the saved file.
    ASSERT_EQ(gerados.count(), 1);
    EXPECT_EQ(gerados.first().first().toString(), caminho);

    // The button is spent while the message is up.
    EXPECT_TRUE(f->relatorioFeito());
    EXPECT_FALSE(f->botaoProximo()->isEnabled());
    // Clicking the disabled button must do nothing; the short wait gives any queued work time to
    // run before the folder is checked for a second PDF.
    f->botaoProximo()->click();
    QTest::qWait(50);
    EXPECT_EQ(amb.pdfsNaPasta(), QStringList({QFileInfo(caminho).fileName()}));

    // "visualizar" asks the opener for the file and "abrirPasta" for the folder, in that order.
    QTest::mouseClick(msg->findChild<QPushButton *>(QStringLiteral("visualizar")), Qt::LeftButton);
    QTest::mouseClick(msg->findChild<QPushButton *>(QStringLiteral("abrirPasta")), Qt::LeftButton);
    EXPECT_EQ(abertos, QStringList({caminho, amb.pasta()}));
    // The opener said yes both times, so no alert dialog was raised.
    EXPECT_EQ(dialogoChamado(QStringLiteral("CustomAlertDialog")), nullptr) << "no alert when it opened";
    // The form stays open while the saved message is up.
    EXPECT_EQ(fechou.count(), 0);

    QTest::mouseClick(msg->findChild<QPushButton *>(QStringLiteral("fecharSalvo")), Qt::LeftButton);
    EXPECT_EQ(fechou.count(), 1);
    ASSERT_EQ(terminou.count(), 1);
    // The form finishes as Accepted when the saved message closes.
    EXPECT_EQ(terminou.first().first().toInt(), int(QDialog::Accepted));
    EXPECT_TRUE(esperarAte([&] { return vivo.isNull(); }));
    EXPECT_EQ(gerados.count(), 1);
    EXPECT_EQ(amb.pdfsNaPasta(), QStringList({QFileInfo(caminho).fileName()}));
}

// A writer that only puts a file where the report goes.
EscritorRelatorio escritorRapido()
{
    // Writes only a PDF header at the given path and reports completion at once with success and
    // the path, so tests that need only the saved message skip the real generation and its wait.
    return [](const QString &, const DadosForm &, std::shared_ptr<const IReportTable>, const ReportDataValidacao &,
              const QString &caminho, const ArmazenamentoSeguro &, ConclusaoRelatorio pronto) {
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4\n");
        f.close();
        pronto({true, caminho, {}});
    };
}

// However the saved message goes (its button, Escape), the form goes with it.
TEST_F(FormTeste, SavedMessageClosedByEscapeClosesTheForm)
{
    amb.criarPasta();
    FormRelatorio *f = novoForm();
    QPointer<FormRelatorio> vivo(f);
    f->setEscritor(escritorRapido());
    QSignalSpy fechou(f, &FormRelatorio::fechado);
    ateFotos(f);
    // The first press goes to the last step, the second starts generation.
    proximo(f);
    proximo(f);
    ASSERT_TRUE(esperarAte([&] { return f->mensagemSalvo() != nullptr; }));
    // Escape on the saved message must close the form just as its close button does.
    QTest::keyClick(f->mensagemSalvo(), Qt::Key_Escape);
    EXPECT_TRUE(esperarAte([&] { return vivo.isNull(); }));
    EXPECT_EQ(fechou.count(), 1);
}

// One way an open can fail: which button of the saved message is pressed and which opener refuses.
struct CasoAbertura {
    const char *botao; // "visualizar" or "abrirPasta"
    bool sistema;      // the system's own opener in a system without one, or the seam saying no
};
// Gives gtest readable case names such as "visualizar falso" instead of raw bytes.
void PrintTo(const CasoAbertura &c, std::ostream *os) { *os << c.botao << (c.sistema ? " sistema" : " falso"); }

class AberturaQueFalha : public FormTeste, public ::testing::WithParamInterface<CasoAbertura> {};

// No viewer, no file manager: an alert names the file or the folder, and the
// saved message stays for another try.
TEST_P(AberturaQueFalha, AlertsWithThePath)
{
    const CasoAbertura c = GetParam();
    SemAbridor semAbridor;
    amb.criarPasta();
    FormRelatorio *f = novoForm();
    f->setEscritor(escritorRapido());
    // Without the system case the form's opener is made to refuse; with it the form keeps its own
    // opener.
    if (!c.sistema)
        f->setAbridor([](const QString &) { return false; });
    ateFotos(f);
    proximo(f);
    proximo(f);
    ASSERT_TRUE(esperarAte([&] { return f->mensagemSalvo() != nullptr; }));
    const QString caminho = f->enderecoRelatorio();
    // Picks the expected alert text: the folder message with the folder path, or the file message
    // with the file path.
    const bool pasta = QString::fromLatin1(c.botao) == QLatin1String("abrirPasta");
    ombrelux::CapturaLog log;
    QTest::mouseClick(f->mensagemSalvo()->findChild<QPushButton *>(QString::fromLatin1(c.botao)), Qt::LeftButton);
    QDialog *alerta = dialogoChamado(QStringLiteral("CustomAlertDialog"));
    ASSERT_NE(alerta, nullptr);
    EXPECT_EQ(alerta->findChild<QLabel *>(QStringLiteral("titulo"))->text(), tr_("naoabriu"));
    // The alert text is the translated reason, a newline, then the path in native separators.
    EXPECT_EQ(alerta->findChild<QLabel *>(QStringLiteral("mensagem"))->text(),
              pasta ? tr_("pastanaoabriu") + QLatin1Char('\n') + QDir::toNativeSeparators(amb.pasta())
                    : tr_("arquivonaoabriu") + QLatin1Char('\n') + QDir::toNativeSeparators(caminho));
    // The log line is only written on the path that goes through the system opener.
    if (c.sistema)
        EXPECT_TRUE(log.contem(QStringLiteral("Nenhum aplicativo encontrado para abrir o arquivo.")));
    alerta->findChild<QPushButton *>(QStringLiteral("ok"))->click();
    // After OK the saved message stays, so the user can try again.
    EXPECT_NE(f->mensagemSalvo(), nullptr);
    fecharDialogos();
}

INSTANTIATE_TEST_SUITE_P(Form, AberturaQueFalha,
                         ::testing::Values(CasoAbertura{"visualizar", false}, CasoAbertura{"abrirPasta", false},
                                           CasoAbertura{"visualizar", true}, CasoAbertura{"abrirPasta", true}));

// abrirArquivo is static: it refuses a path that does not exist and logs the path it could not
// find.
TEST(FormRelatorioAbrir, MissingFileDoesNotOpenAndIsLogged)
{
    ombrelux::CapturaLog log;
    EXPECT_FALSE(FormRelatorio::abrirArquivo(QStringLiteral("/nao/existe/relatorio.pdf")));
    EXPECT_TRUE(log.contem(QStringLiteral("Erro ao abrir o arquivo: arquivo não encontrado: /nao/existe/relatorio.pdf")));
}

// A real workshop's data: digits in the names, a slash in the order. The
// name on disk is safe, page 1 prints what was typed, the list reads it back.
TEST_F(FormTeste, RealWorkshopDataBecomesAReport)
{
    amb.criarPasta();
    FormRelatorio *f = novoForm();
    f->setMomentoCriacao(QDateTime(QDate(2025, 2, 3), QTime(14, 5, 9)));
    // ateFotos fills the order and the client with the given values instead of its defaults.
    ateFotos(f, QStringLiteral("OS-2026/0457"), QStringLiteral("Transportes 3 Irmãos Ltda"));
    proximo(f);
    proximo(f);
    ASSERT_TRUE(esperarAte([&] { return f->mensagemSalvo() != nullptr || f->mensagemErro() != nullptr; }, 20000));
    ASSERT_NE(f->mensagemSalvo(), nullptr);
    const QString caminho = f->enderecoRelatorio();
    // The slash in the order became a hyphen in the file name only.
    EXPECT_EQ(QFileInfo(caminho).fileName(), QStringLiteral("RelatorioOmbrelux_OSOS-2026-0457_03_02_2025_14_05_09.pdf"));
    const QString pagina1 = textoPagina(caminho, 1);
    EXPECT_TRUE(pagina1.contains(QStringLiteral("OS-2026/0457"))) << pagina1.toStdString();
    EXPECT_TRUE(pagina1.contains(QStringLiteral("Transportes 3 Irmãos Ltda"))) << pagina1.toStdString();
    // _processarNome reads the order back from the file name alone, so it gets the hyphenated
    // form, not what was typed.
    const auto lido = FormListRelatorios::_processarNome(QFileInfo(caminho).fileName());
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->ordemServico, QStringLiteral("OS-2026-0457"));
}

// Characters Windows refuses in a file name change only the name: page 1
// prints the order as typed, and the list reads the name's order back.
TEST_F(FormTeste, OrderWithForbiddenCharactersChangesOnlyTheFileName)
{
    amb.criarPasta();
    FormRelatorio *f = novoForm();
    f->setMomentoCriacao(QDateTime(QDate(2025, 2, 3), QTime(14, 5, 9)));
    // Contains each of : * ? < > | and the double quote.
    const QString ordem = QStringLiteral("A:45*21?<B>|\"C\"");
    ateFotos(f, ordem);
    proximo(f);
    proximo(f);
    ASSERT_TRUE(esperarAte([&] { return f->mensagemSalvo() != nullptr || f->mensagemErro() != nullptr; }, 20000));
    ASSERT_NE(f->mensagemSalvo(), nullptr);
    const QString caminho = f->enderecoRelatorio();
    // Each forbidden character becomes '-': "A:45*21?<B>|\"C\"" turns into "A-45-21--B---C-", with
    // "<B>|" giving "-B--" and the quotes around C each giving one hyphen.
    EXPECT_EQ(QFileInfo(caminho).fileName(), QStringLiteral("RelatorioOmbrelux_OSA-45-21--B---C-_03_02_2025_14_05_09.pdf"));
    EXPECT_EQ(QFileInfo(caminho).absolutePath(), amb.pasta());
    EXPECT_EQ(amb.pdfsNaPasta(), QStringList({QFileInfo(caminho).fileName()}));
    // Page 1 prints the order exactly as typed, forbidden characters included.
    EXPECT_TRUE(textoPagina(caminho, 1).contains(ordem)) << textoPagina(caminho, 1).toStdString();
    const auto lido = FormListRelatorios::_processarNome(QFileInfo(caminho).fileName());
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->ordemServico, QStringLiteral("A-45-21--B---C-"));
}

TEST_F(FormTeste, MissingFolderIsCreatedBeforeGenerating)
{
    // Deleted while the program runs, parents and all.
    ASSERT_FALSE(QFileInfo::exists(QFileInfo(amb.pasta()).absolutePath()));
    FormRelatorio *f = novoForm();
    ateFotos(f);
    proximo(f);
    proximo(f);
    ASSERT_TRUE(esperarAte([&] { return f->mensagemSalvo() != nullptr || f->mensagemErro() != nullptr; }, 20000));
    ASSERT_NE(f->mensagemSalvo(), nullptr);
    // The folder and its missing parents were created, and the report was written inside it.
    EXPECT_EQ(QFileInfo(f->enderecoRelatorio()).absolutePath(), amb.pasta());
    EXPECT_EQ(paginasPdf(f->enderecoRelatorio()), 2);
}

TEST_F(FormTeste, FolderThatCannotBeCreatedShowsWhyAndNothingElseChanges)
{
    // A file where the folder should be.
    QDir().mkpath(QFileInfo(amb.pasta()).absolutePath());
    // A plain file at the folder's path makes creating the folder impossible.
    QFile ocupa(amb.pasta());
    ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
    ocupa.close();
    FormRelatorio *f = novoForm();
    ateFotos(f);
    proximo(f);
    // Spied only now, so only the failure of the generating press is counted.
    QSignalSpy falhou(f, &FormRelatorio::relatorioFalhou);
    ombrelux::CapturaLog log;
    proximo(f);
    ASSERT_TRUE(esperarAte([&] { return f->mensagemErro() != nullptr; }, 20000));
    // A short extra wait makes sure no saved message shows up late.
    QTest::qWait(50);
    EXPECT_EQ(f->mensagemSalvo(), nullptr);
    ASSERT_EQ(falhou.count(), 1);
    const QString erro = falhou.first().first().toString();
    // The error names the folder in native separators, and the same path is logged.
    EXPECT_TRUE(erro.contains(QDir::toNativeSeparators(amb.pasta())));
    EXPECT_TRUE(log.contem(QStringLiteral("Não foi possível criar a pasta de relatórios: ")
                           + QDir::toNativeSeparators(amb.pasta())));
    auto *caixa = qobject_cast<QMessageBox *>(f->mensagemErro());
    ASSERT_NE(caixa, nullptr);
    // The box shows the translated error prefix followed by the error text.
    EXPECT_EQ(caixa->text(), tr_("errogerarrelatorio") + erro);
    // Nothing was lost: still on the last step, the typed data kept, the button usable again, and
    // the blocking file left as it was.
    EXPECT_EQ(f->passoAtual(), 4);
    EXPECT_EQ(f->dados().nomeCliente, QStringLiteral("João Câmara"));
    EXPECT_TRUE(f->botaoProximo()->isEnabled());
    EXPECT_TRUE(QFileInfo(amb.pasta()).isFile());
    // No report number was used.
    EXPECT_FALSE(SecureStorageHelper::readSafe(amb.store()).has_value());
}

TEST_F(FormTeste, CrossClosesAndNotifies)
{
    FormRelatorio *f = novoForm();
    // fechado must be emitted once when the cross is pressed.
    QSignalSpy fechou(f, &FormRelatorio::fechado);
    QPointer<FormRelatorio> vivo(f);
    QTest::mouseClick(f->botaoFechar(), Qt::LeftButton);
    EXPECT_EQ(fechou.count(), 1);
    // The form is also deleted, which the guarded pointer shows.
    EXPECT_TRUE(esperarAte([&] { return vivo.isNull(); }));
}

TEST_F(FormTeste, OpenedByAScreenCoversItWithoutWaiting)
{
    QWidget tela;
    tela.resize(1366, 768);
    tela.show();
    auto *f = new FormRelatorio(std::make_shared<ReportTableTeste>(), QStringLiteral("Título"));
    forms << f;
    f->formRelatorio(&tela); // returns at once
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->isModal());
    // The screen becomes the form's parent.
    EXPECT_EQ(f->parentWidget(), &tela);
    // Drawn inside the screen's window, over all of it.
    EXPECT_FALSE(f->isWindow());
    // The form fills the whole screen rect as a child widget, not a separate top-level window.
    EXPECT_EQ(f->geometry(), tela.rect());
    // Tapping outside the box does not close it.
    QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(2, 2));
    // A click at the corner, outside the box, leaves the modal form open.
    EXPECT_TRUE(f->isVisible());
    f->close();
}

} // namespace
