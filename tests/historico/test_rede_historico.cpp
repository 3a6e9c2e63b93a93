// The reports list over a workshop chain's central server (the throw-away
// PostgreSQL server, filled by two bays' own sync): the whole network
// searched with the list's filters, each record's bay named; a server that
// does not answer; another bay's report fetched by its digest, refused when
// the server's bytes are not the report saved; the names it is kept under.
#include "ambiente_rede.h"
#include "ambiente_relatorios.h"
#include "dialogos.h"

#include "comum/log.h"
#include "historico/consulta_rede.h"
#include "reports/form_list_relatorios.h"
#include "reports/historico_modelo.h"
#include "reports/historico_relatorio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace historico;

namespace {

// Name put on the server as the PDF file of one of Recife's records. The intact case of
// AbrirRemoto expects only its last part after either kind of slash to survive, with each space,
// ';' and '~' turned into '-', which gives "_evil-name-rm--rf--.pdf" after the digest's first 12
// characters.
const QString kNomeHostil = QStringLiteral("..\\..\\Windows/../../evil name;rm -rf ~.pdf");

// Fixture with two bays' records on the throw-away server, and only Curitiba's records also in
// this workstation's local database. The local list therefore shows OS-1 and OS-0, and the network
// view adds Recife's OS-2 and OS-3.
class RedeHistorico : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a reachable server every test of the fixture is skipped, with the reason the
        // environment gives.
        if (!rede.pronto())
            GTEST_SKIP() << rede.motivo.toStdString();
        amb.criarPasta();
        // The top-level widget is shown so that isVisible() on the list's buttons can be true,
        // since it needs every ancestor shown.
        tela.resize(1280, 720);
        tela.show();
        // Curitiba (this workstation) tested on March 1 and 2, Recife on
        // March 3 and 4; odd ones rejected.
        curitiba.nome = QStringLiteral("Box Curitiba");
        recife.nome = QStringLiteral("Box Recife");
        // Indexes 0 and 1 go to Curitiba and 2 and 3 to Recife. Each PDF carries its index, so
        // fetched bytes can be matched to the bay that saved them.
        for (int n = 0; n < 4; ++n) {
            RegistroHistorico r = registroExemplo(n);
            (n < 2 ? curitiba : recife).acrescentar(r, "%PDF-1.4\nrelatorio " + QByteArray::number(n) + "\n%%EOF\n");
        }
        // An empty string from enviar is taken as a sync that went through; any other text is
        // printed as the failure.
        ASSERT_EQ(rede.enviar(curitiba), QString());
        ASSERT_EQ(rede.enviar(recife), QString());
        // A name on the server that no folder of ours should take as it is.
        ASSERT_EQ(rede.executar(QStringLiteral("UPDATE relatorio SET arquivo_pdf = '%1' WHERE id = '%2'")
                                    .arg(kNomeHostil, recife.registros[1].id)),
                  QString());
        // Only Curitiba's records are written to the local database, so the local and network
        // lists differ in which rows they show.
        BancoHistorico b;
        ASSERT_TRUE(b.abrirArquivo(historicoRelatorio::caminhoBanco(), BancoHistorico::Modo::escrita).ok());
        ASSERT_TRUE(b.gravarVarios(curitiba.registros).ok());
    }
    // Dialogs a test leaves open are closed so they do not reach the next test.
    void TearDown() override { fecharDialogos(); }

    // Opens the reports list as a child of dono, with the central server config given. The file
    // opener is replaced by a stub that only records the path and reports success, so no viewer
    // starts. The list is returned even if the dialog never appeared, and callers assert on
    // dialogo() themselves.
    FormListRelatorios *abrir(const ConfigCentral &c)
    {
        auto *l = new FormListRelatorios(&dono);
        l->setConfigCentral(c);
        l->setAbridor([this](const QString &caminho) {
            abertos << caminho;
            return true;
        });
        l->formListRelatorio(&tela);
        EXPECT_TRUE(esperarAte([&] { return l->dialogo() != nullptr; }));
        return l;
    }
    // The first local search must finish before the network toggle is clicked. The wait then ends
    // only when the model is in network mode and holds rows. When the dialog never opened it
    // returns early, so the caller's ASSERT reports it.
    FormListRelatorios *abrirNaRede()
    {
        FormListRelatorios *l = abrir(rede.config(curitiba.id, curitiba.nome));
        if (!l->dialogo())
            return l;
        EXPECT_TRUE(esperarAte([&] { return !l->buscando(); }));
        QTest::mouseClick(l->filtroRede(), Qt::LeftButton);
        EXPECT_TRUE(esperarAte([&] { return !l->buscando() && l->modelo()->rede() && l->modelo()->rowCount() > 0; }));
        return l;
    }
    // Reads only the rows the model has loaded, which in network mode is one page at a time, not
    // the model's total.
    static QStringList coluna(FormListRelatorios *l, int c)
    {
        QStringList t;
        for (int i = 0; i < l->modelo()->rowCount(); ++i)
            t << l->modelo()->index(i, c).data().toString();
        return t;
    }
    // Gives -1 when the order number is not among the loaded rows.
    int linhaDe(FormListRelatorios *l, const QString &ordem) const
    {
        return int(coluna(l, ModeloHistorico::colOrdem).indexOf(ordem));
    }

    ServidorRede rede;
    AmbienteRelatorios amb;
    EstacaoTeste curitiba, recife;
    QWidget tela;
    QObject dono;
    // Every path the stub opener was asked to open, in order of the calls.
    QStringList abertos;
};

TEST_F(RedeHistorico, SearchesEveryWorkstationWithTheSameFiltersAndNamesWhoseEachIs)
{
    FormListRelatorios *l = abrir(rede.config(curitiba.id, curitiba.nome));
    ASSERT_NE(l->dialogo(), nullptr);
    ASSERT_TRUE(esperarAte([&] { return !l->buscando(); }));
    // This workstation's own history first, without the bay's column.
    EXPECT_TRUE(l->filtroRede()->isVisible());
    // The toggle's label comes from the translation key, so the check holds in any loaded
    // language.
    EXPECT_EQ(l->filtroRede()->text(), tr_("todarede"));
    // Rows come newest first, so OS-1 is ahead of OS-0.
    EXPECT_EQ(coluna(l, ModeloHistorico::colOrdem), (QStringList{"OS-1", "OS-0"}));
    EXPECT_EQ(l->modelo()->columnCount(), ModeloHistorico::nColunas);

    QTest::mouseClick(l->filtroRede(), Qt::LeftButton);
    // Four rows means both bays' records reached the list through the server.
    ASSERT_TRUE(esperarAte([&] { return !l->buscando() && l->modelo()->rowCount() == 4; }));
    EXPECT_EQ(coluna(l, ModeloHistorico::colOrdem), (QStringList{"OS-3", "OS-2", "OS-1", "OS-0"}));
    EXPECT_EQ(coluna(l, ModeloHistorico::colEstacao),
              (QStringList{"Box Recife", "Box Recife", "Box Curitiba", "Box Curitiba"}));
    EXPECT_EQ(l->modelo()->headerData(ModeloHistorico::colEstacao, Qt::Horizontal, Qt::DisplayRole).toString(),
              tr_("colestacao"));
    // A row's text, as built by textoLinha, ends with the bay's label and name.
    EXPECT_TRUE(l->modelo()->textoLinha(0).endsWith(tr_("colestacao") + ": Box Recife"));
    // Another bay's report can be opened, not deleted nor shown in a folder.
    l->tabela()->setCurrentIndex(l->modelo()->index(linhaDe(l, "OS-2"), 0));
    EXPECT_TRUE(l->botaoAbrir(linhaDe(l, "OS-2"))->isEnabled());
    EXPECT_FALSE(l->botaoExcluir(linhaDe(l, "OS-2"))->isEnabled());
    // The folder button is off while a row from another bay is current, although that row can
    // still be opened.
    EXPECT_FALSE(l->botaoPasta()->isEnabled());
    EXPECT_TRUE(l->botaoExcluir(linhaDe(l, "OS-1"))->isEnabled());

    // The search typed and a filter, answered by the server.
    QTest::keyClicks(l->campoBusca(), QStringLiteral("os-2"));
    QTest::keyClick(l->campoBusca(), Qt::Key_Return);
    ASSERT_TRUE(esperarAte([&] { return !l->buscando() && l->modelo()->rowCount() == 1; }));
    EXPECT_EQ(coluna(l, ModeloHistorico::colEstacao), QStringList{"Box Recife"});
    // With the search cleared, the rejected filter leaves the odd-numbered records 1 and 3 of the
    // four.
    l->campoBusca()->clear();
    l->filtroConclusao()->setCurrentIndex(l->filtroConclusao()->findData(int(Conclusao::reprovado)));
    ASSERT_TRUE(esperarAte([&] { return !l->buscando() && l->modelo()->rowCount() == 2; }));
    EXPECT_EQ(coluna(l, ModeloHistorico::colOrdem), (QStringList{"OS-3", "OS-1"}));
    EXPECT_EQ(l->rotuloContagem()->text(), tr_("nrelatorios").arg(2));

    // Back to this workstation's history.
    QTest::mouseClick(l->filtroRede(), Qt::LeftButton);
    ASSERT_TRUE(esperarAte([&] { return !l->buscando() && !l->modelo()->rede(); }));
    EXPECT_EQ(coluna(l, ModeloHistorico::colOrdem), QStringList{"OS-1"});
    EXPECT_EQ(l->modelo()->columnCount(), ModeloHistorico::nColunas);
}

// Belém adds two full pages of records, numbered from 100, to the four of SetUp.
TEST_F(RedeHistorico, RowsOfTheNetworkComeAPageAtATimeAndExportWithTheirWorkstation)
{
    EstacaoTeste belem;
    belem.nome = QStringLiteral("Box Belém");
    for (int n = 0; n < 2 * ModeloHistorico::pagina; ++n)
        belem.registros << registroExemplo(100 + n);
    ASSERT_EQ(rede.enviar(belem), QString());
    FormListRelatorios *l = abrirNaRede();
    ASSERT_NE(l->dialogo(), nullptr);
    // total() counts every match on the server (2 × pagina + 4), while rowCount() holds only the
    // first page fetched.
    EXPECT_EQ(l->modelo()->total(), 2 * ModeloHistorico::pagina + 4);
    EXPECT_EQ(l->modelo()->rowCount(), ModeloHistorico::pagina);
    // Scrolling to the end asks the server for the next page.
    l->tabela()->scrollToBottom();
    ASSERT_TRUE(esperarAte([&] { return l->modelo()->rowCount() == 2 * ModeloHistorico::pagina; }));
    EXPECT_EQ(l->modelo()->index(2 * ModeloHistorico::pagina - 1, ModeloHistorico::colEstacao).data().toString(),
              QStringLiteral("Box Belém"));

    // What is shown exports whole, the workstation first.
    l->filtroConclusao()->setCurrentIndex(l->filtroConclusao()->findData(int(Conclusao::reprovado)));
    ASSERT_TRUE(esperarAte([&] { return !l->buscando() && l->modelo()->total() == ModeloHistorico::pagina + 2; }));
    QTemporaryDir destino;
    // The save dialog is replaced by a fixed path in a temporary folder, so the export runs
    // without user input.
    l->setEscolherCsv([&](const QString &) { return destino.filePath(QStringLiteral("rede.csv")); });
    QTest::mouseClick(l->botaoExportar(), Qt::LeftButton);
    // The export counts as finished only once the alert shows; its text gives the row count and
    // the file path on separate lines.
    ASSERT_TRUE(esperarAte([&] { return !l->buscando() && dialogoChamado(QStringLiteral("CustomAlertDialog")); }));
    EXPECT_EQ(dialogoChamado(QStringLiteral("CustomAlertDialog"))->findChild<QLabel *>(QStringLiteral("mensagem"))->text(),
              tr_("csvexportado").arg(ModeloHistorico::pagina + 2) + QLatin1Char('\n') + destino.filePath("rede.csv"));
    QFile f(destino.filePath(QStringLiteral("rede.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first three bytes written ahead of the header are dropped before decoding, and the lines
    // are split on CRLF.
    const QStringList linhas = QString::fromUtf8(f.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header line plus the pagina + 2 matches, not just the rows loaded into the table.
    ASSERT_EQ(linhas.size(), ModeloHistorico::pagina + 3);
    // The bay's column comes first, ahead of the same header the local export uses.
    EXPECT_EQ(linhas[0], tr_("colestacao") + QLatin1Char(',') + textosHistorico::cabecalhoCsv().join(QLatin1Char(',')));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("Box Belém,"))) << linhas[1].toStdString();
    // The last line is Curitiba's, and its second field is the reading time with its UTC offset.
    EXPECT_TRUE(linhas.last().startsWith(QStringLiteral("Box Curitiba,2026-03-02T14:05:09-03:00,")))
        << linhas.last().toStdString();
}

TEST_F(RedeHistorico, AServerThatDoesNotAnswerIsSaidOnceAndTheListStaysLocal)
{
    ConfigCentral c = rede.config(curitiba.id, curitiba.nome);
    // A port on which nothing listens, so the network search can only fail.
    c.porta = kPortaFechada;
    FormListRelatorios *l = abrir(c);
    ASSERT_NE(l->dialogo(), nullptr);
    // Every CustomAlertDialog shown from here on has its text collected, so repeated alerts can be
    // counted.
    DialogosMostrados alertas(QStringLiteral("CustomAlertDialog"));
    ombrelux::CapturaLog log;
    QTest::mouseClick(l->filtroRede(), Qt::LeftButton);
    // When the server cannot be reached, the toggle unchecks itself once the search ends.
    ASSERT_TRUE(esperarAte([&] { return !l->buscando() && !l->filtroRede()->isChecked(); }));
    // The short extra wait gives a second alert time to appear before the count is checked.
    QTest::qWait(50);
    // Only the text ahead of the %1 placeholder is compared, since what fills it is the server's
    // address.
    const QString inicio = tr_("redeinacessivel").section(QStringLiteral("%1"), 0, 0);
    ASSERT_EQ(alertas.textos.size(), 1);
    EXPECT_EQ(alertas.comecandoPor(inicio), 1);
    // The alert names the address, but neither the alert nor any log line may contain the password
    // from the config.
    EXPECT_TRUE(alertas.textos.first().contains(QStringLiteral("127.0.0.1"))) << alertas.textos.first().toStdString();
    EXPECT_FALSE(alertas.textos.first().contains(c.senha));
    EXPECT_FALSE(log.linhas().join('\n').contains(c.senha));
    EXPECT_FALSE(l->modelo()->rede());
    // The rows still shown are the local ones from before the click.
    EXPECT_EQ(coluna(l, ModeloHistorico::colOrdem), (QStringList{"OS-1", "OS-0"}));
}

// --- Another bay's report ---------------------------------------------------------

enum class Remoto { intacto, adulterado, ausente };
// Same fixture, run once for each state of the server's copy of the PDF.
class AbrirRemoto : public RedeHistorico, public ::testing::WithParamInterface<Remoto> {};

TEST_P(AbrirRemoto, OpensOnlyTheBytesItsDigestNamesFromAFolderOfOurs)
{
    // Index 1 of Recife's records is example 3, the OS-3 row, whose file name SetUp replaced with
    // the hostile one.
    const RegistroHistorico &r = recife.registros[1]; // OS-3, its name on the server hostile
    // The server's bytes stored under this digest are altered, so what is fetched no longer hashes
    // to the digest in the record.
    if (GetParam() == Remoto::adulterado)
        ASSERT_EQ(rede.adulterarArquivo(r.sha256Pdf), QString());
    // Removing the file's row leaves the record on the server with no PDF behind it.
    if (GetParam() == Remoto::ausente)
        ASSERT_EQ(rede.executar(QStringLiteral("DELETE FROM arquivo WHERE sha256 = '%1'").arg(r.sha256Pdf)), QString());
    FormListRelatorios *l = abrirNaRede();
    ASSERT_NE(l->dialogo(), nullptr);
    ombrelux::CapturaLog log;
    QTest::mouseClick(l->botaoAbrir(linhaDe(l, "OS-3")), Qt::LeftButton);
    ASSERT_TRUE(esperarAte([&] { return !l->buscando(); }));
    QDialog *alerta = dialogoChamado(QStringLiteral("CustomAlertDialog"));
    // Folder where fetched PDFs are kept before the opener is called.
    const QDir cache(FormListRelatorios::pastaCacheRede());
    switch (GetParam()) {
    case Remoto::intacto: {
        ASSERT_EQ(abertos.size(), 1);
        EXPECT_EQ(alerta, nullptr);
        const QFileInfo aberto(abertos.first());
        // An intact fetch is written to the cache folder and nowhere else, under a name built from
        // the first 12 digest characters and the cleaned file name.
        EXPECT_EQ(aberto.absolutePath(), cache.absolutePath());
        EXPECT_EQ(aberto.fileName(), r.sha256Pdf.left(12) + QStringLiteral("_evil-name-rm--rf--.pdf"));
        QFile f(abertos.first());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The opened file must hold exactly the bytes Curitiba's sibling bay sent in SetUp, looked
        // up by the record's file name.
        EXPECT_EQ(f.readAll(), recife.pdfs.value(r.arquivoPdf)); // as the bay saved it
        break;
    }
    case Remoto::adulterado:
        EXPECT_TRUE(abertos.isEmpty());
        ASSERT_NE(alerta, nullptr);
        EXPECT_EQ(alerta->findChild<QLabel *>(QStringLiteral("mensagem"))->text(), tr_("pdfredealterado"));
        EXPECT_TRUE(log.contem(QStringLiteral("PDF do servidor central não confere com o SHA-256 do histórico: ")
                               + r.sha256Pdf));
        // Bytes that fail the digest check are not left in the cache folder and are never handed
        // to the opener.
        EXPECT_TRUE(cache.entryList(QDir::Files).isEmpty());
        break;
    case Remoto::ausente:
        EXPECT_TRUE(abertos.isEmpty());
        ASSERT_NE(alerta, nullptr);
        EXPECT_EQ(alerta->findChild<QLabel *>(QStringLiteral("mensagem"))->text(), tr_("pdfforarede"));
        break;
    }
}

// The third lambda argument names each instance after its state, as in AbrirRemoto/intacto.
INSTANTIATE_TEST_SUITE_P(Estados, AbrirRemoto, ::testing::Values(Remoto::intacto, Remoto::adulterado, Remoto::ausente),
                         [](const auto &i) {
                             return std::string(i.param == Remoto::intacto      ? "intacto"
                                                : i.param == Remoto::adulterado ? "adulterado"
                                                                                : "ausente");
                         });

// --- The name a fetched PDF is kept under --------------------------------------------

struct CasoNome {
    // Label of the case, used for the test name and by PrintTo.
    const char *nome;
    // File name as it could come from the server, passed to nomeSeguroPdf in UTF-8.
    const char *arquivo;
    const char *esperado; // after the digest's first 12 characters
};
// Lets gtest print a failing case by its label instead of the struct's raw bytes.
void PrintTo(const CasoNome &c, std::ostream *os) { *os << c.nome; }
class NomeSeguro : public ::testing::TestWithParam<CasoNome> {};

TEST_P(NomeSeguro, KeepsOnlyALastPartOfPlainCharacters)
{
    // Sixteen hex characters repeated four times give a 64-character digest, whose first 12
    // characters are "0123456789ab".
    const QString sha = QStringLiteral("0123456789abcdef").repeated(4);
    const QString nome = nomeSeguroPdf(QString::fromUtf8(GetParam().arquivo), sha);
    EXPECT_EQ(nome, QStringLiteral("0123456789ab") + QString::fromUtf8(GetParam().esperado));
    // Whatever the input, the result is 12 lowercase hex digits, then optionally '_' and up to 120
    // characters of letters, digits, '.', '_' or '-' that do not start with a dot, then ".pdf".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{12}(_[A-Za-z0-9_-][A-Za-z0-9._-]{0,119})?\\.pdf$"))
                    .match(nome)
                    .hasMatch())
        << nome.toStdString();
}

// The expected names show that only the part after the last '/' or '\' is kept and leading dots
// go. Upper-case ".PDF" ends as ".pdf", and each non-ASCII or control character, or one such as
// '[' or a space, becomes one '-'. An empty name or one ending in a slash leaves only the digest
// and ".pdf".
INSTANTIATE_TEST_SUITE_P(
    Casos, NomeSeguro,
    ::testing::Values(CasoNome{"comum", "RelatorioOmbrelux_OS7_01_03_2026.pdf", "_RelatorioOmbrelux_OS7_01_03_2026.pdf"},
                      CasoNome{"pastas_acima", "../../.ssh/authorized_keys", "_authorized_keys.pdf"},
                      CasoNome{"barra_do_windows", "C:\\Windows\\system32\\x.PDF", "_x.pdf"},
                      CasoNome{"oculto", "...bashrc", "_bashrc.pdf"},
                      CasoNome{"acentos_e_controles", "Relatório\n\x1b[2J ç.pdf", "_Relat-rio---2J--.pdf"},
                      CasoNome{"vazio", "", ".pdf"},
                      CasoNome{"so_pasta", "a/b/", ".pdf"}),
    [](const auto &i) { return std::string(i.param.nome); });

} // namespace
