// The reports list as the test history, through its widgets over a real
// SQLite file: the search and the filters, the CSV export read back, a PDF
// gone or changed since it was saved, what screen readers get for each row,
// and a part's past with its chart; the key reading picked from a record.
#include "ambiente_historico.h"
#include "ambiente_relatorios.h"
#include "dialogos.h"

#include "comum/log.h"
#include "historico/historico.h"
#include "reports/form_list_relatorios.h"
#include "reports/historico_leitura_chave.h"
#include "reports/historico_modelo.h"
#include "reports/historico_peca.h"
#include "reports/historico_relatorio.h"
#include "ui/grafico_evolucao.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace historico;

namespace {

// Hex digest of the bytes, in the same form as a record's sha256Pdf.
QString sha256(const QByteArray &b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

// Ten reports, one a day from 2026-03-01: odd ones rejected; 2 and 5 of the
// efficiency test, 3 an OBD record; 4 removed; 8 with no serial and the plate
// of 6; 6 and 9 the same part (SN-6); 7's plate written without its dash.
QList<RegistroHistorico> registrosDoCaso()
{
    QList<RegistroHistorico> l;
    for (int n = 0; n < 10; ++n) {
        RegistroHistorico r = registroExemplo(n);
        // Each record gets the plate ABC-1D<n>; the overrides for 7 and 8 below replace it.
        r.placa = QStringLiteral("ABC-1D%1").arg(n);
        if (n == 2 || n == 5) {
            r.teste = QStringLiteral("tituloefic");
            r.titulo = QStringLiteral("Teste de eficiência catalítica");
            // Record 2 reads 72 % against "> 70" and record 5 reads 31 %. These rows also give the
            // efficiency test a key reading.
            r.linhas = {{QStringLiteral("NOx antes"), QStringLiteral("600"), QString(), QString()},
                        {QStringLiteral("Eficiência catalítica"), QStringLiteral("%1 %").arg(n == 2 ? 72 : 31),
                         QStringLiteral("> 70"), QString()}};
        }
        if (n == 3) {
            r.teste = QStringLiteral("tituloobd");
            // A record with no verdict, which only the "sem_veredito" case asks for.
            r.conclusao = Conclusao::registro;
        }
        if (n == 8) {
            r.serialNumber.clear();
            // Lower case with a dash, yet it is found by "abc1d6" along with record 6, since
            // plates are compared by letters and digits only.
            r.placa = QStringLiteral("abc-1d6");
        }
        // Other case and a trailing space: the part history still counts this as the same part as
        // record 6.
        if (n == 9)
            r.serialNumber = QStringLiteral("sn-6 ");
        // No dash here, while the search "abc-1d7" has one; the case "placa_com_traco_achada_sem"
        // expects it to match anyway.
        if (n == 7)
            r.placa = QStringLiteral("ABC1D7");
        // The NOx readings of the two tests of part SN-6, 120 and 185 ppm, which the part history
        // lists and plots.
        if (n == 6 || n == 9)
            r.linhas = {{QStringLiteral("NOx"), QStringLiteral("%1 ppm").arg(n == 6 ? 120 : 185), QStringLiteral("< 40"),
                         n == 6 ? QStringLiteral("Aprovado") : QStringLiteral("Reprovado")}};
        l << r;
    }
    return l;
}

// SetUp writes the ten records into the database at historicoRelatorio::caminhoBanco() and marks
// record 4 removed. The list therefore shows nine rows unless removed ones are asked for.
class ListaHistorico : public ::testing::Test {
protected:
    void SetUp() override
    {
        amb.criarPasta();
        tela.resize(1280, 720);
        tela.show();
        registros = registrosDoCaso();
        BancoHistorico b;
        ASSERT_TRUE(b.abrirArquivo(historicoRelatorio::caminhoBanco(), BancoHistorico::Modo::escrita).ok());
        ASSERT_TRUE(b.gravarVarios(registros).ok());
        ASSERT_TRUE(b.marcarRemovido(registros[4].id, QDateTime(QDate(2026, 3, 20), QTime(9, 0))).ok());
    }
    // Any dialog a test left open is closed before the next test starts.
    void TearDown() override { fecharDialogos(); }

    // The list is a child of dono. Its opener is replaced by a lambda that only notes the path in
    // abertos, so no viewer starts. abrir returns once the list's dialog exists.
    FormListRelatorios *abrir()
    {
        auto *l = new FormListRelatorios(&dono);
        l->setAbridor([this](const QString &c) {
            abertos << c;
            return true;
        });
        l->formListRelatorio(&tela);
        EXPECT_TRUE(esperarAte([&] { return l->dialogo() != nullptr; }));
        return l;
    }
    // The service orders of the rows, top to bottom.
    static QStringList ordens(FormListRelatorios *l)
    {
        QStringList o;
        for (int i = 0; i < l->modelo()->rowCount(); ++i)
            o << l->modelo()->index(i, ModeloHistorico::colOrdem).data().toString();
        return o;
    }
    // A PDF in the folder for record n, its digest on record.
    QString pdfDe(int n, const QByteArray &conteudo)
    {
        // Record n's PDF file name inside the test folder; the returned path is what the opener or
        // an alert reports.
        const QString caminho = amb.pasta() + QLatin1Char('/') + registros[n].arquivoPdf;
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return caminho;
    }

    AmbienteRelatorios amb;
    QWidget tela;
    QObject dono;
    QStringList abertos;
    QList<RegistroHistorico> registros;
};

// --- Search and filters --------------------------------------------------------

struct CasoFiltro {
    const char *nome;
    const char *busca = "";
    const char *teste = "";          // catalogue key; empty: every test
    int conclusao = -1;              // Conclusao; -1: every one
    // Record n is dated March n+1, so de = 3 starts at record 2.
    int de = 0, ate = 0;             // day of March 2026; 0: no date
    bool removidos = false;
    QStringList esperadas;           // service orders, newest first
};
// gtest names each case by its nome.
void PrintTo(const CasoFiltro &c, std::ostream *os) { *os << c.nome; }

class FiltroDaLista : public ListaHistorico, public ::testing::WithParamInterface<CasoFiltro> {};

TEST_P(FiltroDaLista, ShowsWhatTheControlsAskFor)
{
    const CasoFiltro &c = GetParam();
    FormListRelatorios *l = abrir();
    ASSERT_NE(l->dialogo(), nullptr);
    QTest::keyClicks(l->campoBusca(), QString::fromUtf8(c.busca));
    QTest::keyClick(l->campoBusca(), Qt::Key_Return);
    // findData with an empty key selects the "every test" entry.
    l->filtroTeste()->setCurrentIndex(l->filtroTeste()->findData(QString::fromLatin1(c.teste)));
    l->filtroConclusao()->setCurrentIndex(l->filtroConclusao()->findData(c.conclusao));
    // A zero day leaves that end of the period unset.
    if (c.de)
        l->filtroDe()->setDate(QDate(2026, 3, c.de));
    if (c.ate)
        l->filtroAte()->setDate(QDate(2026, 3, c.ate));
    l->filtroRemovidos()->setChecked(c.removidos);
    // The searches run off the event thread: the newest one's answer shows.
    ASSERT_TRUE(esperarAte([&] { return !l->buscando(); }));
    EXPECT_EQ(ordens(l), c.esperadas);
    // The total and the count label both agree with the rows shown.
    EXPECT_EQ(l->modelo()->total(), c.esperadas.size());
    EXPECT_EQ(l->rotuloContagem()->text(), tr_("nrelatorios").arg(c.esperadas.size()));
}

// Worked example "conclusao": the rejected records are the odd ones, 1, 3, 5, 7 and 9. Record 3
// has no verdict, which leaves OS-9, OS-7, OS-5 and OS-1. In "combinados", the approved probe
// tests are the even records other than 2. Removed record 4 drops out, and record 0 (March 1)
// falls before day 2, which leaves OS-8 and OS-6. In "removidos", OS-4 appears only because
// removed records were asked for.
INSTANTIATE_TEST_SUITE_P(
    Casos, FiltroDaLista,
    ::testing::Values(
        CasoFiltro{.nome = "tudo", .esperadas = {"OS-9", "OS-8", "OS-7", "OS-6", "OS-5", "OS-3", "OS-2", "OS-1", "OS-0"}},
        CasoFiltro{.nome = "cliente_sem_acento_e_caixa", .busca = "CLIENTE 7", .esperadas = {"OS-7"}},
        CasoFiltro{.nome = "ordem", .busca = "os-5", .esperadas = {"OS-5"}},
        CasoFiltro{.nome = "part_number", .busca = "pn-2", .esperadas = {"OS-8", "OS-5", "OS-2"}},
        CasoFiltro{.nome = "serial_da_peca", .busca = "sn-6", .esperadas = {"OS-9", "OS-6"}},
        CasoFiltro{.nome = "placa_so_letras_e_digitos", .busca = "abc1d6", .esperadas = {"OS-8", "OS-6"}},
        CasoFiltro{.nome = "placa_com_traco_achada_sem", .busca = "abc-1d7", .esperadas = {"OS-7"}},
        CasoFiltro{.nome = "vin", .busca = "VT004253", .esperadas = {"OS-3"}},
        CasoFiltro{.nome = "nada", .busca = "qqqq", .esperadas = {}},
        CasoFiltro{.nome = "teste", .teste = "tituloefic", .esperadas = {"OS-5", "OS-2"}},
        CasoFiltro{.nome = "conclusao", .conclusao = int(Conclusao::reprovado), .esperadas = {"OS-9", "OS-7", "OS-5", "OS-1"}},
        CasoFiltro{.nome = "sem_veredito", .conclusao = int(Conclusao::registro), .esperadas = {"OS-3"}},
        CasoFiltro{.nome = "periodo_com_o_ultimo_dia", .de = 3, .ate = 6, .esperadas = {"OS-5", "OS-3", "OS-2"}},
        CasoFiltro{.nome = "removidos", .busca = "pn-1", .removidos = true, .esperadas = {"OS-7", "OS-4", "OS-1"}},
        CasoFiltro{.nome = "combinados",
                   .busca = "cliente",
                   .teste = "titulobancada",
                   .conclusao = int(Conclusao::aprovado),
                   .de = 2,
                   .esperadas = {"OS-8", "OS-6"}}),
    [](const auto &i) { return std::string(i.param.nome); });

TEST_F(ListaHistorico, TypingSearchesAfterAPauseAndRowsComeAPageAtATime)
{
    BancoHistorico b;
    ASSERT_TRUE(b.abrirArquivo(historicoRelatorio::caminhoBanco(), BancoHistorico::Modo::escrita).ok());
    QList<RegistroHistorico> muitos;
    for (int n = 0; n < 250; ++n) {
        RegistroHistorico r = registroExemplo(100 + n);
        r.nomeCliente = QStringLiteral("Frota Paraná %1").arg(n);
        muitos << r;
    }
    ASSERT_TRUE(b.gravarVarios(muitos).ok());
    FormListRelatorios *l = abrir();
    // The nine visible records plus the 250 written here.
    EXPECT_EQ(l->modelo()->total(), 259);
    // Only the first page of rows is loaded at first.
    EXPECT_EQ(l->modelo()->rowCount(), ModeloHistorico::pagina);
    // Scrolling to the end asks for the next page.
    l->tabela()->scrollToBottom();
    EXPECT_TRUE(esperarAte([&] { return l->modelo()->rowCount() == 2 * ModeloHistorico::pagina; }));

    // The history's thread is done with what the opening asked of it.
    ASSERT_TRUE(historicoRelatorio::historico()->aguardar(5000));
    QTest::qWait(20);
    ASSERT_TRUE(esperarAte([&] { return !l->buscando(); }));
    QSignalSpy atualizou(l, &FormListRelatorios::atualizado);
    QTest::keyClicks(l->campoBusca(), QStringLiteral("parana 24"));
    // Typing alone gives no update, so the search waits for a pause in the keys.
    EXPECT_EQ(atualizou.count(), 0); // not on every key
    EXPECT_EQ(l->modelo()->total(), 259);
    // "parana 24" matches "Frota Paraná" without its accent and is followed by 24 or 240 to 249:
    // eleven records. 124 and 224 do not match, because "Paraná 1" and "Paraná 2" break the text.
    ASSERT_TRUE(esperarAte([&] { return l->modelo()->total() == 11; }, 3000)); // 24, 240..249
    EXPECT_EQ(atualizou.count(), 1);
}

// A report saved while the list is open shows in it, the current row kept.
TEST_F(ListaHistorico, AReportSavedWhileTheListIsOpenShowsInIt)
{
    FormListRelatorios *l = abrir();
    ASSERT_TRUE(historicoRelatorio::historico()->aguardar(5000));
    ASSERT_TRUE(esperarAte([&] { return !l->buscando(); }));
    // Row 2, newest first, is OS-7.
    l->tabela()->setCurrentIndex(l->modelo()->index(2, 0));
    RegistroHistorico novo = registroExemplo(30);
    novo.ordemServico = QStringLiteral("OS-NOVA");
    historicoRelatorio::historico()->gravar(novo);
    // The new record makes ten.
    ASSERT_TRUE(esperarAte([&] { return l->modelo()->total() == 10; }));
    EXPECT_EQ(ordens(l).first(), QStringLiteral("OS-NOVA"));
    // The new row enters at the top, pushing OS-7 to row 3, and the current row moves with it.
    EXPECT_EQ(l->modelo()->index(l->tabela()->currentIndex().row(), ModeloHistorico::colOrdem).data().toString(),
              QStringLiteral("OS-7"));
}

// --- CSV -----------------------------------------------------------------------

TEST_F(ListaHistorico, ExportsWhatIsShownAsCsvWithItsHeader)
{
    FormListRelatorios *l = abrir();
    // Only the four rejected reports are shown, so only they are exported.
    l->filtroConclusao()->setCurrentIndex(l->filtroConclusao()->findData(int(Conclusao::reprovado)));
    ASSERT_TRUE(esperarAte([&] { return !l->buscando() && l->modelo()->total() == 4; }));
    QTemporaryDir destino;
    QString sugerido;
    // Stands in for the save dialog: it keeps the suggested name and returns a path with no
    // extension.
    l->setEscolherCsv([&](const QString &s) {
        sugerido = s;
        return destino.filePath(QStringLiteral("reprovados")); // the extension is added
    });
    QTest::mouseClick(l->botaoExportar(), Qt::LeftButton);
    EXPECT_TRUE(sugerido.endsWith(QStringLiteral(".csv")));
    QFile f(destino.filePath(QStringLiteral("reprovados.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file starts with the UTF-8 byte order mark, which is skipped before the text is split.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList linhas = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The header line and the four rows.
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(linhas[0], textosHistorico::cabecalhoCsv().join(QLatin1Char(',')));
    EXPECT_TRUE(linhas[0].startsWith(tr_("coldata") + QLatin1Char(',') + tr_("colteste")));
    QStringList ordens;
    for (int i = 1; i < linhas.size(); ++i) {
        const QStringList campos = linhas[i].split(QLatin1Char(','));
        ASSERT_EQ(campos.size(), 13) << linhas[i].toStdString();
        EXPECT_EQ(campos[2], tr_("reprovado"));
        ordens << campos[4];
    }
    EXPECT_EQ(ordens, (QStringList{"OS-9", "OS-7", "OS-5", "OS-1"}));
    // The third line, the second data row, is OS-5, an efficiency test.
    EXPECT_EQ(linhas[3].split(QLatin1Char(','))[1], tr_("tituloefic"));
    // And says so, with the file.
    QDialog *alerta = dialogoChamado(QStringLiteral("CustomAlertDialog"));
    ASSERT_NE(alerta, nullptr);
    // The alert gives the count of rows written and the file's path.
    EXPECT_EQ(alerta->findChild<QLabel *>(QStringLiteral("mensagem"))->text(),
              tr_("csvexportado").arg(4) + QLatin1Char('\n') + f.fileName());
}

// --- Opening a record whose PDF is gone or changed ----------------------------

enum class Pdf { intacto, alterado, ausente };
class AbrirPdf : public ListaHistorico, public ::testing::WithParamInterface<Pdf> {};

TEST_P(AbrirPdf, OpensOnlyTheFileThatWasSavedAndSaysWhyNot)
{
    const QByteArray conteudo = "%PDF-1.4\nrelatorio 6\n%%EOF\n";
    // The digest of the intact content, so only an unchanged file matches it.
    registros[6].sha256Pdf = sha256(conteudo);
    // Record 6 as saved with that digest: written again under a new id.
    registros[6].id = RegistroHistorico::novoId();
    // A service order of its own, so its row can be found among the others.
    registros[6].ordemServico = QStringLiteral("OS-60");
    {
        BancoHistorico b;
        ASSERT_TRUE(b.abrirArquivo(historicoRelatorio::caminhoBanco(), BancoHistorico::Modo::escrita).ok());
        ASSERT_TRUE(b.gravar(registros[6]).ok());
    }
    // For the changed case a '6' becomes '7': the size stays the same but the digest no longer
    // matches.
    const QString caminho = pdfDe(6, GetParam() == Pdf::alterado ? QByteArray(conteudo).replace('6', '7') : conteudo);
    if (GetParam() == Pdf::ausente)
        QFile::remove(caminho);
    FormListRelatorios *l = abrir();
    const int linha = int(ordens(l).indexOf(QStringLiteral("OS-60")));
    ASSERT_GE(linha, 0);
    // Collects the log from here on, so the messages checked below come from the opening only.
    ombrelux::CapturaLog log;
    // Enter on the row opens it, as the button does.
    l->tabela()->setCurrentIndex(l->modelo()->index(linha, 0));
    l->tabela()->setFocus();
    // Return on the focused table opens the current row.
    QTest::keyClick(l->tabela(), Qt::Key_Return);
    QDialog *alerta = dialogoChamado(QStringLiteral("CustomAlertDialog"));
    switch (GetParam()) {
    case Pdf::intacto:
        EXPECT_EQ(abertos, QStringList{caminho});
        EXPECT_EQ(alerta, nullptr);
        break;
    case Pdf::alterado:
        EXPECT_TRUE(abertos.isEmpty());
        ASSERT_NE(alerta, nullptr);
        EXPECT_EQ(alerta->findChild<QLabel *>(QStringLiteral("mensagem"))->text(), tr_("pdfalterado") + '\n' + caminho);
        EXPECT_TRUE(log.contem(QStringLiteral("PDF alterado depois de salvo (SHA-256 não confere): ") + caminho));
        break;
    case Pdf::ausente:
        EXPECT_TRUE(abertos.isEmpty());
        ASSERT_NE(alerta, nullptr);
        EXPECT_EQ(alerta->findChild<QLabel *>(QStringLiteral("mensagem"))->text(), tr_("pdfausente") + '\n' + caminho);
        EXPECT_TRUE(log.contem(QStringLiteral("Erro ao abrir o arquivo: arquivo não encontrado: ") + caminho));
        break;
    }
}

// Each case is named after its state in the test's name.
INSTANTIATE_TEST_SUITE_P(Estados, AbrirPdf, ::testing::Values(Pdf::intacto, Pdf::alterado, Pdf::ausente),
                         [](const auto &i) {
                             return std::string(i.param == Pdf::intacto    ? "intacto"
                                                : i.param == Pdf::alterado ? "alterado"
                                                                           : "ausente");
                         });

// --- Screen readers -------------------------------------------------------------

TEST_F(ListaHistorico, EveryRowAndCellHasAnAccessibleName)
{
    FormListRelatorios *l = abrir();
    QAccessibleInterface *tabela = QAccessible::queryAccessibleInterface(l->tabela());
    ASSERT_NE(tabela, nullptr);
    ASSERT_NE(tabela->tableInterface(), nullptr);
    EXPECT_EQ(tabela->text(QAccessible::Name), tr_("historico"));
    // Ten records minus removed record 4.
    ASSERT_EQ(tabela->tableInterface()->rowCount(), 9);
    // Row 2 (newest first) is report 7: rejected, the probe test.
    const QString linha = tr_("coldata") + ": 2026-03-08 14:05, " + tr_("colteste") + ": " + tr_("titulobancada") + ", "
        + tr_("colconclusao") + ": " + tr_("reprovado") + ", " + tr_("colcliente") + ": Cliente 7, " + tr_("colordem")
        + ": OS-7, " + tr_("colserialpeca") + ": SN-7, " + tr_("colplaca") + ": ABC1D7";
    // The first cell of a row is named with the whole row: each header paired with its value.
    QAccessibleInterface *primeira = tabela->tableInterface()->cellAt(2, 0);
    ASSERT_NE(primeira, nullptr);
    EXPECT_EQ(primeira->text(QAccessible::Name), linha);
    // Every other cell is named with its own header and value; its description is the whole row.
    QAccessibleInterface *cliente = tabela->tableInterface()->cellAt(2, ModeloHistorico::colCliente);
    ASSERT_NE(cliente, nullptr);
    EXPECT_EQ(cliente->text(QAccessible::Name), tr_("colcliente") + ": Cliente 7");
    EXPECT_EQ(cliente->text(QAccessible::Description), linha);
    // Every row's first cell reads the whole row, and no cell is nameless.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < ModeloHistorico::nColunas; ++c) {
            QAccessibleInterface *celula = tabela->tableInterface()->cellAt(r, c);
            ASSERT_NE(celula, nullptr);
            EXPECT_FALSE(celula->text(QAccessible::Name).isEmpty()) << r << "," << c;
            if (c == 0)
                EXPECT_EQ(celula->text(QAccessible::Name), l->modelo()->textoLinha(r));
        }
    // The filters and actions are named too.
    for (QWidget *w : std::initializer_list<QWidget *>{l->campoBusca(), l->filtroTeste(), l->filtroConclusao(),
                                                        l->filtroDe(), l->filtroAte()})
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty())
            << w->objectName().toStdString();
}

// --- A part's past --------------------------------------------------------------

TEST_F(ListaHistorico, PartHistoryListsTheTestsOfThatSerialWithTheirReadingAndChart)
{
    FormListRelatorios *l = abrir();
    const int linha = int(ordens(l).indexOf(QStringLiteral("OS-9")));
    ASSERT_GE(linha, 0);
    l->tabela()->setCurrentIndex(l->modelo()->index(linha, 0));
    ASSERT_TRUE(l->botaoPeca()->isEnabled());
    QTest::mouseClick(l->botaoPeca(), Qt::LeftButton);
    DialogoHistoricoPeca *p = l->historicoPeca();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    // The title takes record 9's own serial, trimmed, as written.
    EXPECT_EQ(p->titulo()->text(), tr_("historicopecatitulo").arg("sn-6"));
    // "SN-6" and "sn-6 " are the same part; the plate's other report is not.
    ASSERT_EQ(p->tabela()->rowCount(), 2);
    // The table is newest first: OS-9 on March 10, then OS-6 on March 7.
    EXPECT_EQ(p->tabela()->item(0, 0)->text(), QStringLiteral("2026-03-10 14:05"));
    EXPECT_EQ(p->tabela()->item(0, 2)->text(), tr_("reprovado"));
    EXPECT_EQ(p->tabela()->item(0, 3)->text(), QStringLiteral("NOx: 185 ppm"));
    EXPECT_EQ(p->tabela()->item(1, 0)->text(), QStringLiteral("2026-03-07 14:05"));
    EXPECT_EQ(p->tabela()->item(1, 2)->text(), tr_("aprovado"));
    EXPECT_EQ(p->tabela()->item(1, 3)->text(), QStringLiteral("NOx: 120 ppm"));
    EXPECT_EQ(p->tabela()->item(1, 0)->data(Qt::AccessibleTextRole).toString(),
              tr_("coldata") + ": 2026-03-07 14:05, " + tr_("colteste") + ": " + tr_("titulobancada") + ", "
                  + tr_("colconclusao") + ": " + tr_("aprovado") + ", " + tr_("colleitura") + ": NOx: 120 ppm, "
                  + tr_("colordem") + ": OS-6");
    // The chart: the reading over time, oldest first, named with its values.
    ASSERT_EQ(p->grafico()->pontos().size(), 2);
    // The chart runs the other way, oldest first.
    EXPECT_EQ(p->grafico()->pontos()[0].valor, 120);
    EXPECT_EQ(p->grafico()->pontos()[1].valor, 185);
    EXPECT_EQ(p->grafico()->titulo(), tr_("titulobancada") + " - NOx (ppm)");
    // A screen reader hears each point as a date and a value.
    EXPECT_EQ(p->grafico()->accessibleName(), p->grafico()->titulo() + ": 2026-03-07 120; 2026-03-10 185");
    // Escape closes it and leaves the list.
    QTest::keyClick(p, Qt::Key_Escape);
    EXPECT_TRUE(esperarAte([&] { return l->historicoPeca() == nullptr; }));
    EXPECT_TRUE(l->dialogo()->isVisible());
}

TEST_F(ListaHistorico, WithoutASerialThePastIsTheVehicles)
{
    FormListRelatorios *l = abrir();
    const int linha = int(ordens(l).indexOf(QStringLiteral("OS-8")));
    l->tabela()->setCurrentIndex(l->modelo()->index(linha, 0));
    QTest::mouseClick(l->botaoPeca(), Qt::LeftButton);
    DialogoHistoricoPeca *p = l->historicoPeca();
    ASSERT_NE(p, nullptr);
    // The title is the plate of record 8 as stored; record 6's "ABC-1D6" is the same vehicle.
    EXPECT_EQ(p->titulo()->text(), tr_("historicoveiculotitulo").arg("abc-1d6"));
    QStringList ordensPeca;
    for (const auto &t : p->testes())
        ordensPeca << t.item.ordemServico;
    EXPECT_EQ(ordensPeca, (QStringList{"OS-8", "OS-6"}));
}

// --- The key reading of a record -----------------------------------------------

struct CasoLeitura {
    const char *teste;
    QList<LinhaHistorico> linhas;
    // When item is null, daLinhas must return no reading at all.
    const char *item; // nullptr: none
    double valor;
    const char *unidade;
};
void PrintTo(const CasoLeitura &c, std::ostream *os) { *os << c.teste; }

class LeituraChave : public ::testing::TestWithParam<CasoLeitura> {
protected:
    // The workstation speaks Portuguese for every case; the English case below checks that older
    // rows are still recognised.
    void SetUp() override { AllTexts::setLanguage(QStringLiteral("ptbr")); }
    void TearDown() override { AllTexts::descarregar(); }
};

TEST_P(LeituraChave, PicksTheTestsKeyRowInAnyLanguage)
{
    const CasoLeitura &c = GetParam();
    // Picks the key reading from the rows by the test's catalogue key and splits its value from
    // its unit.
    const auto k = leituraChave::daLinhas(QString::fromLatin1(c.teste), c.linhas);
    if (!c.item) {
        EXPECT_FALSE(k.has_value());
        return;
    }
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->item, QString::fromUtf8(c.item));
    ASSERT_TRUE(k->valor.has_value());
    EXPECT_DOUBLE_EQ(*k->valor, c.valor);
    EXPECT_EQ(k->unidade, QString::fromUtf8(c.unidade));
}

// A row with only an item and a reading; the last two fields are left empty.
LinhaHistorico linha(const char *item, const char *lido) { return {QString::fromUtf8(item), QString::fromUtf8(lido), {}, {}}; }

// Worked examples. "0,35 µA" is read with a decimal comma as 0.35. "Nível de ARLA:" loses its
// colon in the item. For the temperature sensor the first exhaust row is taken, so the "-" row
// does not matter. A probe test without a NOx row gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Testes, LeituraChave,
    ::testing::Values(
        CasoLeitura{"titulobancada", {linha("O2", "20.1 %"), linha("NOx", "185 ppm")}, "NOx", 185, "ppm"},
        CasoLeitura{"tituloefic",
                    {linha("NOx antes", "600"), linha("Carga", "40 %"), linha("Eficiência catalítica", "31.25 %")},
                    "Eficiência catalítica", 31.25, "%"},
        // Printed in English while the workstation now speaks Portuguese.
        CasoLeitura{"tituloefic", {linha("Load", "40 %"), linha("Catalytic efficiency", "80 %")}, "Catalytic efficiency",
                    80, "%"},
        CasoLeitura{"tituloamonia", {linha("NO2", "3"), linha("NH3", "14 ppm")}, "NH3", 14, "ppm"},
        CasoLeitura{"tituloparticulado", {linha("PM (uA) lido", "0,35 µA")}, "PM (uA) lido", 0.35, "µA"},
        CasoLeitura{"tituloemitec", {linha("Dosagem", "ON"), linha("Valor dosado", "130 ml")}, "Valor dosado", 130, "ml"},
        CasoLeitura{"titulojumpy", {linha("Pressão real:", "5 bar"), linha("Nível de ARLA:", "12.5 L")}, "Nível de ARLA",
                    12.5, "L"},
        CasoLeitura{"titulosensortemp", {linha("Exau 1", "231.0 °C"), linha("Exau 2", "-")}, "Exau 1", 231, "°C"},
        CasoLeitura{"tituloobd", {linha("Rotação", "800")}, nullptr, 0, ""},
        CasoLeitura{"titulobancada", {linha("O2", "20.1 %")}, nullptr, 0, ""},
        // A test the history does not know: its first row with a number.
        CasoLeitura{"", {linha("Status", "OK"), linha("Pressão", "3.2 bar")}, "Pressão", 3.2, "bar"}));

} // namespace
