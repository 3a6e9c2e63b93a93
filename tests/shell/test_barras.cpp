// Status bar sizes and lines, the top bar's buttons and about box, procedure
// documents, and the help chat without an address.
#include "ambiente_teste.h"
#include "idioma_teste.h"
#include "sem_abridor.h"
#include "comum/log.h"
#include "link/globais_equip.h"
#include "barras/abre_procedimento_pdf.h"
#include "barras/chat_bot.h"
#include "barras/class_appbar.h"
#include "barras/custom_bottom_app_bar.h"
#include "barras/enderecos.h"

#include <QApplication>
#include <QDialog>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Finds a visible top-level alert by object name, so tests reach the dialog without holding a
// pointer to it. A hidden or closed alert counts as absent.
QWidget *alertaAberto()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("CustomAlertDialog") && w->isVisible())
            return w;
    return nullptr;
}
} // namespace

// The connect button of every test screen's status bar, by keyboard: a Tab
// stop that Enter, Return and Space press, named by its label.
TEST(CustomBottomAppBar, ConnectButtonIsATabStopPressedByEnterReturnAndSpace)
{
    int acionado = 0;
    CustomBottomAppBar::Provedores p;
    p.acaoConectar = [&] { ++acionado; };
    p.textoBotao = [] { return QStringLiteral("Conectar"); };
    CustomBottomAppBar barra(std::move(p), QStringLiteral("dica"));
    barra.resize(1280, 45);
    barra.show();
    barra.atualizar();
    QPushButton *b = barra.botao();
    EXPECT_EQ(b->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    EXPECT_EQ(b->text(), QStringLiteral("Conectar"));
    // Each of the three keys must press the button once, so a key that does nothing leaves
    // acionado below 3.
    for (Qt::Key tecla : {Qt::Key_Enter, Qt::Key_Return, Qt::Key_Space})
        QTest::keyClick(b, tecla);
    EXPECT_EQ(acionado, 3);
}

TEST(CustomBottomAppBar, HeightAndFontFollowTheWindowHeight)
{
    // Window heights of 768 and 450 both give 45 while 400 gives 35, so the step down lies between
    // 400 and 450.
    EXPECT_EQ(CustomBottomAppBar::alturaPara(768), 45);
    EXPECT_EQ(CustomBottomAppBar::fontePara(768), 18);
    EXPECT_EQ(CustomBottomAppBar::alturaPara(450), 45);
    EXPECT_EQ(CustomBottomAppBar::alturaPara(400), 35);
    EXPECT_EQ(CustomBottomAppBar::fontePara(400), 14);
    CustomBottomAppBar barra({}, QStringLiteral("dica"));
    // The instance applies the same rule: a 400-pixel window gives height 35 and a 14px font in
    // the serial label's style sheet.
    barra.definirAlturaJanela(400);
    EXPECT_EQ(barra.height(), 35);
    EXPECT_TRUE(barra.rotuloSerial()->styleSheet().contains(QStringLiteral("font-size: 14px")));
}

TEST(CustomBottomAppBar, SmallLinesShowDateTimeAndTheEquipmentsSerialAndVoltage)
{
    IdiomaTeste idioma(QStringLiteral("ptbr"));
    // Clears the shared equipment globals so serial and voltage start empty and show as dashes.
    // They are cleared again at the end so no later test inherits the values set here.
    reiniciarGlobaisEquip();
    // A fixed moment keeps the date and time text independent of the clock.
    const QDateTime quando(QDate(2025, 3, 5), QTime(9, 7));
    EXPECT_EQ(CustomBottomAppBar::textoLinhaApp(quando), QStringLiteral("    | app: 1.1.9 |05-03-25 "));
    EXPECT_EQ(CustomBottomAppBar::textoLinhaEquip(quando), QStringLiteral("    | - | vse: - |09:07 "));
    serialEquip = QStringLiteral("123456");
    tensaoEquip = QStringLiteral("12.5");
    int pressionado = 0;
    // The braces fill Provedores in order, starting with the connect action and the button text,
    // as the first test sets them by name.
    CustomBottomAppBar barra({[&] { ++pressionado; }, [] { return QStringLiteral("conectar"); },
                              [] { return QColor(Qt::blue); }, [] { return QStringLiteral("ok"); },
                              [] { return QColor(Qt::green); }},
                             QStringLiteral("dica"));
    barra.atualizar();
    EXPECT_EQ(barra.rotuloStatusFixo()->text(), QStringLiteral("Status:"));
    EXPECT_EQ(barra.rotuloSerial()->text(), QStringLiteral("   Serial: 123456"));
    EXPECT_EQ(barra.rotuloTensao()->text(), QStringLiteral(" 12.5 V"));
    barra.botao()->click();
    EXPECT_EQ(pressionado, 1);
    reiniciarGlobaisEquip();
}

// The bars' own words and the about box's link line in the language in force.
struct CasoBarraLingua {
    const char *lingua;
    const char *status, *serial, *link;
};
void PrintTo(const CasoBarraLingua &c, std::ostream *os) { *os << c.lingua; }

class BarrasNaLingua : public ::testing::TestWithParam<CasoBarraLingua> {};

TEST_P(BarrasNaLingua, StatusSerialAndLinkHealthAreTranslated)
{
    const CasoBarraLingua &c = GetParam();
    // The language is set before any bar is built, so the bars take their words in it.
    IdiomaTeste idioma(QString::fromLatin1(c.lingua));
    reiniciarGlobaisEquip();
    serialEquip = QStringLiteral("123456");
    CustomBottomAppBar barra({[] {}, [] { return QStringLiteral("x"); }, [] { return QColor(Qt::blue); },
                              [] { return QStringLiteral("ok"); }, [] { return QColor(Qt::green); }},
                             QStringLiteral("dica"));
    barra.atualizar();
    EXPECT_EQ(barra.rotuloStatusFixo()->text(), QString::fromUtf8(c.status));
    // The serial line is three spaces, the translated word, a space and the serial. For "en" that
    // gives "   Serial: 123456".
    EXPECT_EQ(barra.rotuloSerial()->text(), QStringLiteral("   ") + QString::fromUtf8(c.serial) + QStringLiteral(" 123456"));

    // Only the translated lead of the link line is checked, not the figures that follow it.
    ClassAppbar topo(Tela::menu, QStringLiteral("menu"), [] {}, false, false);
    topo.abrirSobre();
    QWidget *alerta = alertaAberto();
    ASSERT_NE(alerta, nullptr);
    EXPECT_TRUE(alerta->findChild<QLabel *>(QStringLiteral("mensagem"))->text().contains(QString::fromUtf8(c.link)))
        << alerta->findChild<QLabel *>(QStringLiteral("mensagem"))->text().toStdString();
    // Closing through ok and running events means the next case starts with no alert open.
    alerta->findChild<QPushButton *>(QStringLiteral("ok"))->click();
    QCoreApplication::processEvents();
    reiniciarGlobaisEquip();
}

// Test names come from the language code, so the cases read
// Linguas/BarrasNaLingua.StatusSerialAndLinkHealthAreTranslated/en and /fr.
INSTANTIATE_TEST_SUITE_P(Linguas, BarrasNaLingua,
                         ::testing::Values(CasoBarraLingua{"en", "Status:", "Serial:", "Link: frames "},
                                           CasoBarraLingua{"fr", "État :", "Série :", "Liaison : trames "}),
                         [](const auto &info) { return std::string(info.param.lingua); });

TEST(ClassAppbar, MenuHasNoBackOrProcedureAndIsShorterInShortWindows)
{
    ClassAppbar barra(Tela::menu, QStringLiteral("menu"), [] {}, false, false);
    barra.show();
    EXPECT_FALSE(barra.botaoVoltar()->isVisible());
    EXPECT_EQ(barra.atalhoProcedimento(), nullptr);
    // The cut lies between 598 and 599: a height of 599 still gets 100, while 598 gets 80.
    EXPECT_EQ(ClassAppbar::alturaPreferida(599), 100);
    EXPECT_EQ(ClassAppbar::alturaPreferida(598), 80);
}

TEST(ClassAppbar, AboutShowsTheAppAndEquipmentVersionsAndTheLinkHealth)
{
    IdiomaTeste idioma(QStringLiteral("ptbr"));
    reiniciarGlobaisEquip();
    versaoHardwareEquip = QStringLiteral("1.0.2");
    versaoSoftwareEquip = QStringLiteral("2.3.4");
    // The message joins the translated notice with the app version and the two equipment versions
    // set just above, split by CR LF.
    EXPECT_EQ(ClassAppbar::mensagemSobre(), tr_(QStringLiteral("avisosobre"))
                                                + QStringLiteral(" app: 1.1.9\r\n Vs.Hardware: 1.0.2   Vs.Software equip: 2.3.4"));
    ClassAppbar barra(Tela::menu, QStringLiteral("menu"), [] {}, false, false);
    barra.abrirSobre();
    QWidget *alerta = alertaAberto();
    ASSERT_NE(alerta, nullptr);
    EXPECT_EQ(alerta->findChild<QLabel *>(QStringLiteral("titulo"))->text(), tr_(QStringLiteral("infosoftware")));
    EXPECT_TRUE(alerta->findChild<QLabel *>(QStringLiteral("codigoStatus"))->text().isEmpty());
    // The connection's health under the versions.
    EXPECT_TRUE(alerta->findChild<QLabel *>(QStringLiteral("mensagem"))->text().contains(
        QStringLiteral("Link: quadros ")))
        << alerta->findChild<QLabel *>(QStringLiteral("mensagem"))->text().toStdString();
    // After ok the alert must be gone, which alertaAberto shows, since it only finds visible
    // alerts.
    alerta->findChild<QPushButton *>(QStringLiteral("ok"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(alertaAberto(), nullptr);
    reiniciarGlobaisEquip();
}

TEST(AbreProcedimentoPDF, FourScreensHaveAnExistingDocumentAndTheOthersThrow)
{
    // The two paths checked here are relative to the main address. The loop below then requires
    // all four mapped documents to exist on disk under it.
    EXPECT_EQ(AbreProcedimentoPDF::documento(Tela::bancada),
              QStringLiteral("assets/pdfProcedimento/ProcedimentoOmbrelux.pdf"));
    EXPECT_EQ(AbreProcedimentoPDF::documento(Tela::amonia),
              QStringLiteral("assets/pdfProcedimento/ProcedimentoSensorAmonia.pdf"));
    for (Tela t : {Tela::bancada, Tela::eficiencia, Tela::particulado, Tela::amonia}) {
        // documento is dereferenced only for these four screens; for the others below it is empty
        // and tests false.
        const QString caminho = Configuracoes::mainAddr() + QLatin1Char('/') + *AbreProcedimentoPDF::documento(t);
        EXPECT_TRUE(QFile::exists(caminho)) << caminho.toStdString();
    }
    for (Tela t : {Tela::menu, Tela::emitec, Tela::sensortemp}) {
        EXPECT_FALSE(AbreProcedimentoPDF::documento(t));
        // For an unmapped screen, abrirArquivo must throw runtime_error with exactly this message.
        // Returning normally is recorded as a failure.
        try {
            AbreProcedimentoPDF::abrirArquivo(t);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &e) {
            EXPECT_STREQ(e.what(), "PDF não mapeado para essa tela.");
        }
    }
}

// Without a PDF viewer or a browser the shortcuts say where the document is,
// or which address to type, instead of doing nothing.
TEST(ClassAppbar, ProcedureAndChannelThatDoNotOpenSayWhereTheyAre)
{
    // While this is alive, both shortcuts take the path where opening fails.
    SemAbridor semAbridor;
    // Reads the alert's message and checks its title, then closes the alert so the next check
    // starts with none open. It returns an empty string when no alert is visible.
    const auto mensagemDoAlerta = [] {
        QWidget *a = alertaAberto();
        if (!a)
            return QString();
        const QString texto = a->findChild<QLabel *>(QStringLiteral("mensagem"))->text();
        EXPECT_EQ(a->findChild<QLabel *>(QStringLiteral("titulo"))->text(), tr_(QStringLiteral("naoabriu")));
        a->close();
        QCoreApplication::processEvents();
        return texto;
    };
    ClassAppbar barra(Tela::bancada, QStringLiteral("titulobancada"), [] {}, true, true);
    barra.show();
    ombrelux::CapturaLog log;
    barra.abrirProcedimento();
    const QString documento = *AbreProcedimentoPDF::caminho(Tela::bancada);
    // The path is compared cleaned and with '/' separators, while the alert shows its native form
    // on the line after the translated notice.
    EXPECT_EQ(documento, QDir::cleanPath(Configuracoes::mainAddr() + QStringLiteral("/assets/pdfProcedimento/ProcedimentoOmbrelux.pdf")));
    EXPECT_EQ(mensagemDoAlerta(), tr_(QStringLiteral("arquivonaoabriu")) + QLatin1Char('\n')
                                      + QDir::toNativeSeparators(documento));
    EXPECT_TRUE(log.contem(QStringLiteral("Erro ao abrir o arquivo no Windows: ") + documento));

    barra.abrirCanal();
    // For the channel, the alert gives the address to type on the line after the translated
    // notice.
    EXPECT_EQ(mensagemDoAlerta(), tr_(QStringLiteral("endereconaoabriu")) + QLatin1Char('\n') + enderecos::canalVideo());
    EXPECT_TRUE(log.contem(QStringLiteral("Não foi possível abrir o canal.")));
    // Both alerts were closed by the helper, so none is left visible.
    EXPECT_EQ(alertaAberto(), nullptr);
}

TEST(ChatBot, WebViewSizeFollowsTheWindow)
{
    // At 1280x720 the view is 500x504. Narrow windows of 600 and 605 both get width 380.
    EXPECT_EQ(ChatBotInterface::tamanhoWebView(QSize(1280, 720)), QSize(500, 504));
    EXPECT_EQ(ChatBotInterface::tamanhoWebView(QSize(600, 720)).width(), 380);
    EXPECT_EQ(ChatBotInterface::tamanhoWebView(QSize(605, 720)).width(), 380);
}

TEST(ChatBot, WithoutAnAddressAnAlertSaysSoAndNoWebViewIsCreated)
{
    RaizTemporaria raiz; // no configuration file: no chat address
    Configuracoes::loadData();
    QWidget tela;
    // showChatBot returns the alert itself as its dialog, and the check below confirms that no web
    // view was built for it.
    QDialog *d = ChatBotInterface::padrao().showChatBot(&tela);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->objectName(), QStringLiteral("CustomAlertDialog"));
    EXPECT_FALSE(d->findChild<QLabel *>(QStringLiteral("mensagem"))->text().isEmpty());
    EXPECT_FALSE(ChatBotWindows::webViewCriado());
    d->close();
}
