// The settings dialog's selection rules and immediate writes; the restart
// countdown, its cancel and the restart itself.
#include "ambiente_teste.h"
#include "dialogos.h"
#include "ganchos_reinicio.h"
#include "idioma_teste.h"
#include "namespace_montagem.h"
#include "comum/log.h"
#include "barras/class_appbar.h"
#include "barras/class_restart.h"
#include "barras/dialogo_configuracoes.h"
#include "barras/dialogo_reinicio.h"
#include "comum/timers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {
// Parses the settings file under the temporary root; content that is not valid JSON gives an empty
// object, so later lookups return empty strings or zero instead of failing.
QJsonObject lerConfiguracao(const RaizTemporaria &raiz)
{
    return QJsonDocument::fromJson(raiz.ler(QStringLiteral("assets/jsons/configuracoes.json"))).object();
}

// One row of the selection test: the raw file content, and the language and resolution combo
// indices the dialog must show for it.
struct CasoSelecao {
    const char *conteudo;
    int lingua;
    int resolucao;
};

class SelecaoInicial : public ::testing::TestWithParam<CasoSelecao> {};

TEST_P(SelecaoInicial, ShowsTheConfigurationOrTheDefault)
{
    RaizTemporaria raiz;
    raiz.escrever(QStringLiteral("assets/jsons/configuracoes.json"), GetParam().conteudo);
    // Must run after the file is written and before the dialog is built, because the dialog is
    // expected to show what is loaded here.
    Configuracoes::loadData();
    DialogoConfiguracoes d;
    EXPECT_EQ(d.comboLingua()->currentIndex(), GetParam().lingua);
    EXPECT_EQ(d.comboResolucao()->currentIndex(), GetParam().resolucao);
    // The selected language's text must equal the translated key at the same position in
    // chavesLinguas, so the combo order follows that list.
    EXPECT_EQ(d.comboLingua()->itemText(d.comboLingua()->currentIndex()),
              tr_(DialogoConfiguracoes::chavesLinguas().at(GetParam().lingua)));
}

// Expected picks: unknown "xx" and unlisted "1024x768" both land on index 0; "en" gives language 1
// and "1536x793" gives resolution 1; "fr" gives 4 and "800x600" gives 2; an empty object gives
// language 0 but resolution 2.
INSTANTIATE_TEST_SUITE_P(Casos, SelecaoInicial,
                         ::testing::Values(CasoSelecao{R"({"resolucao":"1024x768","linguagem":"xx"})", 0, 0},
                                           CasoSelecao{R"({"resolucao":"1536x793","linguagem":"en"})", 1, 1},
                                           CasoSelecao{R"({"resolucao":"800x600","linguagem":"fr"})", 4, 2},
                                           CasoSelecao{R"({})", 0, 2}));

// No file is written, yet there are exactly three sizes, and the first has the translated
// "recomendado" appended straight after "1280x720".
TEST(DialogoConfiguracoes, ResolutionsInOrderWithTheRecommendedFirst)
{
    RaizTemporaria raiz;
    DialogoConfiguracoes d;
    ASSERT_EQ(d.comboResolucao()->count(), 3);
    EXPECT_EQ(d.comboResolucao()->itemText(0), QStringLiteral("1280x720") + tr_(QStringLiteral("recomendado")));
    EXPECT_EQ(d.comboResolucao()->itemText(1), QStringLiteral("1536x793"));
    EXPECT_EQ(d.comboResolucao()->itemText(2), QStringLiteral("800x600"));
}

TEST(DialogoConfiguracoes, ChoicesAreWrittenAtOnceEvenWhenCancelled)
{
    RaizTemporaria raiz;
    const QByteArray original = R"({"resolucao":"1024x768","outra":1})";
    raiz.escrever(QStringLiteral("assets/jsons/configuracoes.json"), original);
    Configuracoes::loadData();
    // Built on the heap because Cancel is expected to destroy it; the QPointer below watches for
    // that.
    auto *d = new DialogoConfiguracoes;
    d->open();
    // Opening and choosing nothing leaves the file as it was.
    EXPECT_EQ(raiz.ler(QStringLiteral("assets/jsons/configuracoes.json")), original);

    // QComboBox emits activated only for user picks and not for setCurrentIndex, so emitting it
    // here drives the same write path a click would.
    emit d->comboLingua()->activated(1); // "ingles"
    EXPECT_EQ(lerConfiguracao(raiz).value(QStringLiteral("linguagem")).toString(), QStringLiteral("en"));
    emit d->comboResolucao()->activated(1);
    const QJsonObject gravado = lerConfiguracao(raiz);
    EXPECT_EQ(gravado.value(QStringLiteral("resolucao")).toString(), QStringLiteral("1536x793"));
    EXPECT_EQ(gravado.value(QStringLiteral("linguagem")).toString(), QStringLiteral("en"));
    // The unrelated key "outra" survives, so each write merges into the existing object rather
    // than replacing it.
    EXPECT_EQ(gravado.value(QStringLiteral("outra")).toInt(), 1);

    QPointer<DialogoConfiguracoes> vigia(d);
    d->botaoCancelar()->click();
    EXPECT_TRUE(esperarAte([&] { return vigia.isNull(); }, 1000));
    // Cancel does not undo anything: the language written on activation is still "en" after the
    // dialog is gone.
    EXPECT_EQ(lerConfiguracao(raiz).value(QStringLiteral("linguagem")).toString(), QStringLiteral("en"));
}

// Reconnecting by itself is on unless the file says otherwise; the switch
// writes its choice at once, beside whatever else the file holds.
TEST(DialogoConfiguracoes, ReconnectionSwitchShowsTheFileAndWritesTheChoice)
{
    RaizTemporaria raiz;
    raiz.escrever(QStringLiteral("assets/jsons/configuracoes.json"), R"({"linguagem":"en"})");
    Configuracoes::loadData();
    // With no "reconexaoAutomatica" key in the file, the setting reads as on.
    EXPECT_TRUE(Configuracoes::reconexaoAutomatica());
    DialogoConfiguracoes d;
    EXPECT_TRUE(d.caixaReconexao()->isChecked());
    EXPECT_FALSE(d.caixaReconexao()->text().isEmpty());

    // One click turns it off. The value is written as the string "false", not a JSON boolean, and
    // "linguagem" stays beside it.
    d.caixaReconexao()->click();
    EXPECT_FALSE(Configuracoes::reconexaoAutomatica());
    QJsonObject gravado = lerConfiguracao(raiz);
    EXPECT_EQ(gravado.value(QStringLiteral("reconexaoAutomatica")).toString(), QStringLiteral("false"));
    EXPECT_EQ(gravado.value(QStringLiteral("linguagem")).toString(), QStringLiteral("en"));

    // Reloading from disk makes a second dialog start unchecked, which shows the stored string is
    // read back; clicking again turns the setting on.
    Configuracoes::loadData();
    DialogoConfiguracoes outro;
    EXPECT_FALSE(outro.caixaReconexao()->isChecked());
    outro.caixaReconexao()->click();
    EXPECT_TRUE(Configuracoes::reconexaoAutomatica());
}

// Shared by the restart tests: the hooks record the steps instead of running them, and any dialog
// left open is closed so it cannot tick into the next test.
class Reinicio : public ::testing::Test {
protected:
    void TearDown() override { fecharDialogos(); }
    GanchosReinicio ganchos; // scale, new instance and exit recorded, not run
    // Binds to the member declared just above, so `ganchos` must stay declared first; otherwise
    // the reference would point into an object not yet built.
    QStringList &passos = ganchos.passos;
};

TEST_F(Reinicio, SaveOpensACountdownThatRestartsAtZero)
{
    // English, as the countdown always read there; the catalogue is loaded
    // before the temporary root (which has none) takes over.
    IdiomaTeste idioma(QStringLiteral("en"));
    RaizTemporaria raiz;
    raiz.escrever(QStringLiteral("assets/jsons/configuracoes.json"), R"({"resolucao":"1536x793"})");
    Configuracoes::loadData();
    QSize redimensionado;
    // The real resize hook is saved so it can be put back at the end of the test.
    auto redimensionarOriginal = Configuracoes::redimensionarJanela;
    // Instead of resizing a window, the hook records the requested size, so the test can check the
    // size that came from the file.
    Configuracoes::redimensionarJanela = [&](int l, int a) { redimensionado = QSize(l, a); };

    ClassAppbar barra(Tela::menu, QStringLiteral("menu"), [] {}, false, false);
    barra.abrirConfiguracoes();
    DialogoConfiguracoes *config = dialogoAberto<DialogoConfiguracoes>();
    ASSERT_NE(config, nullptr);
    config->botaoSalvar()->click();
    DialogoReinicio *reinicio = dialogoAberto<DialogoReinicio>();
    ASSERT_NE(reinicio, nullptr);
    EXPECT_EQ(reinicio->rotuloMensagem()->text(),
              QStringLiteral("The application will be restarted to apply the changes in 5 seconds"));
    ASSERT_TRUE(reinicio->timer()->rodando);

    // Capture starts only now, so the first logged lines are the countdown values.
    ombrelux::CapturaLog log;
    // Four ticks take the count from 5 to 1, and no restart step has run yet.
    for (int i = 0; i < 4; ++i)
        reinicio->timer()->tickParaTestes();
    EXPECT_EQ(reinicio->rotuloMensagem()->text(),
              QStringLiteral("The application will be restarted to apply the changes in 1 seconds"));
    EXPECT_TRUE(passos.isEmpty());
    // The fifth tick reaches 0. The log then shows 4 to 0, the window size is 1536x793 from the
    // file, and the steps run in order: scale, new instance, exit with code 0.
    reinicio->timer()->tickParaTestes();
    EXPECT_EQ(reinicio->rotuloMensagem()->text(),
              QStringLiteral("The application will be restarted to apply the changes in 0 seconds"));
    // Only the first five lines are compared, so later log lines do not affect the result.
    EXPECT_EQ(log.linhas().mid(0, 5), (QStringList{"4", "3", "2", "1", "0"}));
    EXPECT_EQ(redimensionado, QSize(1536, 793));
    EXPECT_EQ(passos, (QStringList{QStringLiteral("escala"), QStringLiteral("iniciar: start "), QStringLiteral("sair:0")}));
    Configuracoes::redimensionarJanela = redimensionarOriginal;
}

TEST_F(Reinicio, CancelStopsTheCountdownAndNoLateTickRestarts)
{
    RaizTemporaria raiz;
    DialogoReinicio *d = msgRestart::mostrar(nullptr);
    QPointer<DialogoReinicio> vigia(d);
    // One tick before Cancel, so the cancel lands in the middle of a running countdown.
    d->timer()->tickParaTestes();
    d->botaoCancelar()->click();
    EXPECT_TRUE(d->cancelado());
    EXPECT_FALSE(d->timer()->rodando);
    const QString mensagem = d->rotuloMensagem()->text();
    // Six ticks are more than the four left, so the count would reach zero if Cancel had not
    // stopped it; the label must stay frozen and no step may be recorded.
    for (int i = 0; i < 6; ++i)
        d->timer()->tickParaTestes();
    EXPECT_EQ(d->rotuloMensagem()->text(), mensagem);
    EXPECT_TRUE(passos.isEmpty());
    EXPECT_TRUE(esperarAte([&] { return vigia.isNull(); }, 1000));
    // A wait longer than a second, so a real timer tick still pending after the dialog is
    // destroyed would show up in `passos`.
    QTest::qWait(1200);
    EXPECT_TRUE(passos.isEmpty());
}

// The restart dialog is ours: it speaks the language in force, Portuguese
// included.
struct CasoReinicioLingua {
    // Language code plus the expected title, five-second message and Cancel text, stored as UTF-8
    // and decoded with fromUtf8 for the comparison.
    const char *lingua;
    const char *titulo, *mensagem, *cancelar;
};
// Makes gtest print only the language code for a failing case, rather than the raw struct bytes.
void PrintTo(const CasoReinicioLingua &c, std::ostream *os) { *os << c.lingua; }

class ReinicioNaLingua : public ::testing::TestWithParam<CasoReinicioLingua> {
protected:
    void TearDown() override { fecharDialogos(); }
    GanchosReinicio ganchos;
};

TEST_P(ReinicioNaLingua, TitleCountdownAndCancelAreTranslated)
{
    const CasoReinicioLingua &c = GetParam();
    IdiomaTeste idioma(QString::fromLatin1(c.lingua));
    DialogoReinicio *d = msgRestart::mostrar(nullptr);
    EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("titulo"))->text(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(d->rotuloMensagem()->text(), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(d->botaoCancelar()->text(), QString::fromUtf8(c.cancelar));
    // Cancelling stops the countdown, so no restart step can run after the test ends.
    d->botaoCancelar()->click();
}

// Each case is named after its language code, which is a valid gtest name made of letters only.
INSTANTIATE_TEST_SUITE_P(
    Linguas, ReinicioNaLingua,
    ::testing::Values(
        CasoReinicioLingua{"ptbr", "Reiniciar o aplicativo",
                           "O aplicativo será reiniciado para aplicar as alterações em 5 segundos", "Cancelar"},
        CasoReinicioLingua{"en", "Restart Application",
                           "The application will be restarted to apply the changes in 5 seconds", "Cancel"},
        CasoReinicioLingua{"fr", "Redémarrer l'application",
                           "L'application va redémarrer pour appliquer les modifications dans 5 secondes", "Annuler"}),
    [](const auto &info) { return std::string(info.param.lingua); });

// How the settings folder refuses writes. As root a chmod stops nothing, so:
// a file standing where the folder should be, or a real read-only mount (in a
// mount namespace of the test's own).
enum class Recusa { arquivoNoLugarDaPasta, montagemSomenteLeitura };

// Also supplies the case names through PrintToString in the instantiation at the end of the file.
void PrintTo(Recusa r, std::ostream *os)
{
    *os << (r == Recusa::arquivoNoLugarDaPasta ? "arquivoNoLugarDaPasta" : "montagemSomenteLeitura");
}

class PastaSemEscrita : public ::testing::TestWithParam<Recusa> {
protected:
    void SetUp() override
    {
        // Notes whether a catalogue was already loaded, so TearDown unloads only the one this test
        // loaded.
        m_tinhaCatalogo = AllTexts::carregado();
        AllTexts::setLanguage(QStringLiteral("ptbr"));
    }
    void TearDown() override
    {
        fecharDialogos();
        if (!m_tinhaCatalogo)
            AllTexts::descarregar();
    }
    bool m_tinhaCatalogo = false;

    // Makes the asset root's "assets/jsons" refuse writes; the configuration
    // (when the folder can hold one) reads `original`.
    void recusar(const QString &raiz, const QByteArray &original)
    {
        const QString jsons = raiz + QStringLiteral("/assets/jsons");
        if (GetParam() == Recusa::arquivoNoLugarDaPasta) {
            // Replaces the folder with an empty file of the same name, so creating the settings
            // file beneath that path fails.
            QDir(jsons).removeRecursively();
            QFile f(jsons);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The ASSERT above returns from this void helper only when it fails; on success this
            // return skips the mount branch.
            return;
        }
        // The original file is written while the folder is still writable; only after that is the
        // whole root remounted read-only.
        ASSERT_TRUE(QDir().mkpath(jsons));
        QFile f(jsons + QStringLiteral("/configuracoes.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
        f.close();
        ASSERT_TRUE(montar(raiz, QStringLiteral("remount,ro")));
    }
    // Undoes recusar. In the file case the folder comes back empty, with no original; in the mount
    // case the root is remounted read-write.
    void liberar(const QString &raiz)
    {
        if (GetParam() == Recusa::arquivoNoLugarDaPasta) {
            QFile::remove(raiz + QStringLiteral("/assets/jsons"));
            QDir().mkpath(raiz + QStringLiteral("/assets/jsons"));
        } else {
            ASSERT_TRUE(montar(raiz, QStringLiteral("remount,rw")));
        }
    }
    static void fecharAlerta()
    {
        QPointer<QDialog> alerta;
        // Picks the alert by object name; if several are open, the last one found is kept.
        for (QDialog *d : dialogosAbertos<QDialog>())
            if (d->objectName() == QStringLiteral("CustomAlertDialog"))
                alerta = d;
        ASSERT_TRUE(alerta);
        alerta->findChild<QPushButton *>(QStringLiteral("ok"))->click();
        // Passes once the alert is destroyed or merely hidden.
        EXPECT_TRUE(esperarAte([&] { return alerta.isNull() || !alerta->isVisible(); }, 1000));
    }
    static bool montar(const QString &pasta, const QString &opcoes)
    {
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("mount")), {QStringLiteral("-o"), opcoes, pasta});
        // Success means mount finished within 10 seconds, exited normally and returned 0. If
        // findExecutable finds nothing, start fails and waitForFinished returns false.
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    GanchosReinicio ganchos; // scale, new instance and exit recorded, not run
};

// A settings folder without write rights (Windows, a user who may not write
// to the program folder): each refused choice is shown with its reason, the
// dialog stays usable, "salvar" restarts nothing; once the folder takes
// writes again, "salvar" writes what was chosen and the restart follows.
TEST_P(PastaSemEscrita, ShowsTheReasonAndRestartsOnlyOnceWritableAgain)
{
    // Outside the mount namespace, the case is handed to rodarDentro with a size option and ends
    // here; the checks below run only where dentro() is true.
    if (GetParam() == Recusa::montagemSomenteLeitura && !namespaceMontagem::dentro()) {
        namespaceMontagem::rodarDentro(QStringLiteral("size=1m"));
        return;
    }
    RaizTemporaria temporaria;
    const QString raiz = GetParam() == Recusa::montagemSomenteLeitura ? namespaceMontagem::pasta()
                                                                       : temporaria.dir.path();
    Configuracoes::definirMainAddr(raiz);
    const QByteArray original = R"({"resolucao":"1536x793","linguagem":"ptbr"})";
    // Called before loadData so the loaded settings reflect the refused folder. In the file case
    // there is no configuration at all, so `configurada` is whatever loadData falls back to.
    recusar(raiz, original);
    Configuracoes::loadData();
    const QString configurada = Configuracoes::getResolucao();
    const QString caminho = Configuracoes::caminhoConfiguracao();
    auto conteudo = [&] {
        QFile f(caminho);
        // A file that cannot be opened reads as empty, so in the file case both `antes` and later
        // reads are empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray antes = conteudo();

    DialogosMostrados alertas(QStringLiteral("CustomAlertDialog"));
    // Keeps only the translated text before the first "%1", so alerts can be matched by prefix
    // whatever reason and path fill the rest.
    const QString inicio = tr_(QStringLiteral("configuracoesnaosalvas")).section(QStringLiteral("%1"), 0, 0);
    ClassAppbar barra(Tela::menu, QStringLiteral("menu"), [] {}, false, false);
    barra.abrirConfiguracoes();
    QPointer<DialogoConfiguracoes> config = dialogoAberto<DialogoConfiguracoes>();
    ASSERT_NE(config, nullptr);

    // A refused pick gives exactly one alert naming the path. The file is unchanged, and the
    // loaded language stays "ptbr".
    emit config->comboLingua()->activated(1); // "ingles"
    ASSERT_EQ(alertas.textos.size(), 1);
    EXPECT_TRUE(alertas.textos.first().startsWith(inicio)) << alertas.textos.first().toStdString();
    EXPECT_TRUE(alertas.textos.first().contains(caminho)) << alertas.textos.first().toStdString();
    EXPECT_EQ(conteudo(), antes);
    EXPECT_EQ(Configuracoes::getLingua(), QStringLiteral("ptbr"));

    // The alert closes with OK; the settings dialog is still there to use.
    fecharAlerta();
    ASSERT_TRUE(config && config->isVisible() && config->isEnabled());
    emit config->comboResolucao()->activated(0); // 1280x720
    // The resolution pick is refused the same way, giving a second alert and leaving the loaded
    // resolution unchanged.
    EXPECT_EQ(alertas.comecandoPor(inicio), 2);
    EXPECT_EQ(Configuracoes::getResolucao(), configurada);

    // Save while the folder still refuses: a third alert appears, the dialog stays open and no
    // restart dialog opens.
    config->botaoSalvar()->click();
    EXPECT_EQ(alertas.comecandoPor(inicio), 3);
    EXPECT_TRUE(config && config->isVisible());
    EXPECT_EQ(dialogoAberto<DialogoReinicio>(), nullptr);
    // Gives any delayed restart step time to show up before checking that none ran.
    QTest::qWait(300);
    EXPECT_TRUE(ganchos.passos.isEmpty()) << ganchos.passos.join(',').toStdString();
    EXPECT_EQ(conteudo(), antes);

    // Writable again: "salvar" writes both choices and the countdown begins.
    fecharAlerta();
    liberar(raiz);
    // With the folder writable, Save raises no new alert and opens the countdown. The file then
    // holds both earlier choices, though neither had been written when it was picked.
    config->botaoSalvar()->click();
    EXPECT_EQ(alertas.comecandoPor(inicio), 3);
    EXPECT_NE(dialogoAberto<DialogoReinicio>(), nullptr);
    const QJsonObject gravado = QJsonDocument::fromJson(conteudo()).object();
    EXPECT_EQ(gravado.value(QStringLiteral("linguagem")).toString(), QStringLiteral("en"));
    EXPECT_EQ(gravado.value(QStringLiteral("resolucao")).toString(), QStringLiteral("1280x720"));
}

INSTANTIATE_TEST_SUITE_P(Recusas, PastaSemEscrita,
                         ::testing::Values(Recusa::arquivoNoLugarDaPasta, Recusa::montagemSomenteLeitura),
                         [](const auto &info) { return ::testing::PrintToString(info.param); });

} // namespace
