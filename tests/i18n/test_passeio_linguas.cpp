// The whole workstation walked in each of its five languages: the main menu
// and its dialogs, the eight test screens in their main states over the
// simulated equipment, the report form step by step and the written PDFs.
// Every text seen (labels, buttons, hints, lists, titles, tooltips, accessible
// names, painted texts, the PDF's lines) must be this language's: never a raw
// catalogue key, never "null", never the Portuguese text of a key this
// language words differently.
//
// OMBRELUX_FINDINGS_FILE=<path> appends every finding, expected or not, as
// "language<TAB>place<TAB>text" lines (for whoever is fixing the texts);
// OMBRELUX_SEEN_FILE=<path> appends every text seen, to look at the walk.
#include "passeio_telas.h"
#include "regras_traducao.h"
#include "textos_visiveis.h"

#include "ambiente_teste.h"
#include "casa_temporaria.h"
#include "dialogos.h"
#include "fabrica_um_equipamento.h"
#include "ganchos_reinicio.h"

#include "barras/class_appbar.h"
#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "link/ad_serial_com.h"
#include "link/globais_equip.h"
#include "shell/carrossel_menu.h"
#include "shell/janela_principal.h"
#include "shell/tela_menu_principal.h"
#include "simulador/cenario_equipamento.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Texts rightly the same as their Portuguese wording although the catalogue
// words them differently in this language (a proper name, a word the two
// languages share), each with the reason: {language or every language, text,
// reason}. None so far: the walk types only names no catalogue holds.
const QList<AllowedText> kAllowedTexts = {};

// Findings known and not fixed yet: {language or every language, a part of
// the place, the text that breaks the rule, why it stays}. Everything else
// the walk finds fails the test, and so does an entry here that is no longer
// found (remove it then). None so far.
const QList<ExpectedFailure> kExpectedFailures = {};

void writeSeen(const QString &language, const QList<SeenText> &seen)
{
    const QString path = qEnvironmentVariable("OMBRELUX_SEEN_FILE");
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::Append | QIODevice::Text))
        return;
    for (const SeenText &s : seen)
        f.write((language + QLatin1Char('\t') + s.place + QLatin1Char('\t')
                 + QString(s.text).replace(QLatin1Char('\n'), QStringLiteral(" / ")) + QLatin1Char('\n'))
                    .toUtf8());
}

void writeFindings(const QList<Finding> &findings)
{
    const QString path = qEnvironmentVariable("OMBRELUX_FINDINGS_FILE");
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    for (const Finding &x : findings) {
        QString text = x.text;
        text.replace(QLatin1Char('\n'), QStringLiteral(" / ")).replace(QLatin1Char('\r'), QString());
        f.write((x.language + QLatin1Char('\t') + x.place + QLatin1Char('\t') + text + QStringLiteral("\t[")
                 + x.match + QStringLiteral("] ") + x.rule + QLatin1Char('\n'))
                    .toUtf8());
    }
}

class LanguageWalk : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.home.isValid());
        QDir().mkpath(home.caminho() + QStringLiteral("/TalvoranRel/RelatoriosNOx"));
        Configuracoes::reiniciarParaTestes();
        Configuracoes::userMap.insert(QStringLiteral("linguagem"), QString::fromLatin1(GetParam()));
        Telamenuprincipal::verificarVersaoAoAbrir = false;
        reiniciarGlobaisEquip(); // the menu shows "-" until the equipment tells
        for (int i = 0; i < 5; ++i) {
            QImage photo(16, 12, QImage::Format_RGB32);
            photo.fill(QColor::fromHsv(60 * i, 200, 200));
            const QString path = pictures.filePath(QStringLiteral("foto%1.png").arg(i + 1));
            photo.save(path);
            context.photos << path;
        }
        window = std::make_unique<JanelaPrincipal>();
        window->resize(1280, 720);
        menu = new Telamenuprincipal(std::make_shared<FabricaUmEquipamento>(walkScenario()));
        window->definirTelaBase(menu);
        window->show();
        context.menu = menu;
        context.seen = &seen;
    }
    void TearDown() override
    {
        fecharDialogos();
        window.reset();
        QCoreApplication::processEvents();
        Configuracoes::reiniciarParaTestes();
        AllTexts::descarregar();
    }

    void see(const QString &state)
    {
        QCoreApplication::processEvents();
        seen.collect(state);
    }
    void seeAlertAndClose(const QString &state)
    {
        see(state);
        fecharDialogos();
    }

    void walkMenuBeforeConnecting()
    {
        QTest::qWait(50);
        see(QStringLiteral("menu/disconnected"));
        for (int i = 0; i < menu->carrossel()->quantidade(); ++i)
            seen.collectTree(QStringLiteral("menu/card%1").arg(i + 1), menu->carrossel()->cartao(i));
        menu->appbar()->abrirSobre();
        seeAlertAndClose(QStringLiteral("menu/about"));
        menu->appbar()->abrirConfiguracoes();
        seeAlertAndClose(QStringLiteral("menu/settings"));
        menu->appbar()->abrirAjuda(); // no address configured: says so
        seeAlertAndClose(QStringLiteral("menu/help"));
        if (QDialog *d = menu->onWindowClose()) {
            see(QStringLiteral("menu/close"));
            if (auto *no = d->findChild<QPushButton *>(QStringLiteral("nao")))
                no->click();
        }
        fecharDialogos();
        menu->botaoConectar()->click();
        see(QStringLiteral("menu/connecting"));
        ASSERT_TRUE(esperarAte([&] { return menu->link().isConected(); }, 5000));
        // The equipment's identification and its status.
        EXPECT_TRUE(esperarAte([] { return versaoSoftwareEquip != QLatin1String("-") && tensaoEquip != QLatin1String("-"); },
                               3000));
        QTest::qWait(60);
        see(QStringLiteral("menu/connected"));
    }

    // The saved reports (the walk wrote two) and the question before one is
    // deleted, answered no.
    void walkReportsList()
    {
        menu->appbar()->abrirRelatorios();
        see(QStringLiteral("menu/reports"));
        if (QPushButton *remove = visibleButton(QStringLiteral("excluir"))) {
            remove->click();
            see(QStringLiteral("menu/reports-delete"));
        } else {
            ADD_FAILURE() << "state not reached: menu/reports";
        }
        fecharDialogos();
    }
    static QPushButton *visibleButton(const QString &name)
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            for (auto *b : top->findChildren<QPushButton *>(name))
                if (b->isVisible())
                    return b;
        return nullptr;
    }

    CasaTemporaria home;
    GanchosReinicio hooks; // a close would only be recorded
    QTemporaryDir pictures;
    std::unique_ptr<JanelaPrincipal> window;
    Telamenuprincipal *menu = nullptr;
    VisibleTexts seen;
    WalkContext context;
};

} // namespace

TEST_P(LanguageWalk, EveryVisibleTextIsThisLanguages)
{
    const QString language = QString::fromLatin1(GetParam());
    const TranslationRules rules(language, kAllowedTexts);
    if (language != QLatin1String("ptbr"))
        ASSERT_GT(rules.forbiddenCount(), 100) << "the catalogues were not read";

    walkMenuBeforeConnecting();
    if (HasFatalFailure())
        return;
    walkProbeScreen(context);
    walkEfficiencyScreen(context);
    walkJumpyScreen(context);
    walkEmitecScreen(context);
    walkObdScreen(context);
    walkAmmoniaScreen(context);
    walkParticulateScreen(context);
    walkTemperatureScreen(context);
    walkReportsList();

    std::cout << "[ walk     ] " << language.toStdString() << ": " << seen.texts().size() << " texts seen, "
              << seen.distinctTexts() << " distinct" << std::endl;
    writeSeen(language, seen.texts());
    const QList<Finding> findings = rules.check(seen.texts());
    writeFindings(findings);
    const CheckedFindings checked = applyExpectedFailures(findings, kExpectedFailures, language);
    EXPECT_TRUE(checked.unexpected.isEmpty())
        << checked.unexpected.size() << " texts are not " << language.toStdString() << ":\n"
        << describe(checked.unexpected).toStdString();
    for (const ExpectedFailure &e : checked.stale)
        ADD_FAILURE() << "expected failure no longer seen, remove it from kExpectedFailures: "
                      << e.placePart.toStdString() << " \"" << e.match.toStdString() << "\"";
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageWalk, ::testing::Values("ptbr", "en", "es", "it", "fr"),
                         [](const auto &info) { return std::string(info.param); });
