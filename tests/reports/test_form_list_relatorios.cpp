// The saved reports list: reading names, order, open, delete.
#include "ambiente_relatorios.h"
#include "dialogos.h"
#include "sem_abridor.h"
#include "comum/registro_leituras.h"
#include "comum/log.h"
#include "reports/form_list_relatorios.h"
#include "reports/historico_modelo.h"
#include "reports/historico_relatorio.h"
#include "historico/historico.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPointer>
#include <QTableView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct CasoNome {
    const char *nome;
    const char *ordem; // nullptr when the file is not listed
    const char *data;
    const char *log;   // line logged when not listed
};

class NomeDoArquivo : public ::testing::TestWithParam<CasoNome> {};

TEST_P(NomeDoArquivo, ReadsOrderAndDateOrLogsWhyNot)
{
    const CasoNome c = GetParam();
    ombrelux::CapturaLog log;
    const auto lido = FormListRelatorios::_processarNome(QString::fromUtf8(c.nome));
    if (!c.ordem) {
        EXPECT_FALSE(lido.has_value());
        EXPECT_EQ(log.linhas(), QStringList({QString::fromUtf8(c.log) + QString::fromUtf8(c.nome)}));
        return;
    }
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->ordemServico, QString::fromUtf8(c.ordem));
    EXPECT_EQ(lido->data, QString::fromUtf8(c.data));
    EXPECT_TRUE(log.linhas().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Lista, NomeDoArquivo,
    ::testing::Values(
        CasoNome{"RelatorioOmbrelux_OS77_03_02_2025_14_05_09.pdf", "77", "03/02/2025 14:05:09", nullptr},
        CasoNome{"RelatorioOmbrelux_OStestetalvoran_03_02_2025_14_05_09.pdf", "testetalvoran", "03/02/2025 14:05:09",
                 nullptr},
        // English pattern: shown as it stands, month first and AM/PM last.
        CasoNome{"RelatorioOmbrelux_OS123_02_03_2025_02_05_PM.pdf", "123", "02/03/2025 02:05:PM", nullptr},
        // Only the lower-case ending is removed.
        CasoNome{"RelatorioOmbrelux_OS77_03_02_2025_14_05_09.PDF", "77", "03/02/2025 14:05:09.PDF", nullptr},
        // A second file with a taken name shows its number after the time.
        CasoNome{"RelatorioOmbrelux_OS77_03_02_2025_14_05_09 (2).pdf", "77", "03/02/2025 14:05:09 (2)", nullptr},
        CasoNome{"RelatorioOmbrelux_OSOS-4521_03_02_2025_14_05_09.pdf", "OS-4521", "03/02/2025 14:05:09", nullptr},
        // Extra pieces before the date are the order, joined with spaces.
        CasoNome{"RelatorioOmbrelux_OSA_B_03_02_2025_14_05_09.pdf", "A B", "03/02/2025 14:05:09", nullptr},
        CasoNome{"RelatorioOmbrelux_OS[12,3]_03_02_2025_14_05_09.pdf", "123", "03/02/2025 14:05:09", nullptr},
        CasoNome{"manual_equipamento.pdf", nullptr, nullptr, "❌ Arquivo fora do padrão: "},
        CasoNome{"RelatorioOmbrelux_OS77_03_02_2025.pdf", nullptr, nullptr, "⚠️ Arquivo com formato inesperado: "}));

struct CasoOrdem {
    const char *ordem;  // as typed, and as page 1 prints it
    const char *noNome; // what the file name carries, and the list reads back
};
// Control characters shown as escapes, so a failure reads on one line.
void PrintTo(const CasoOrdem &c, std::ostream *os)
{
    *os << '"';
    for (const QChar ch : QString::fromUtf8(c.ordem))
        if (ch.isPrint() && ch != QLatin1Char('\\'))
            *os << QString(ch).toStdString();
        else
            *os << "\\u" << QString::number(ch.unicode(), 16).rightJustified(4, QLatin1Char('0')).toStdString();
    *os << '"';
}

class OrdemNoNomeDoArquivo : public ::testing::TestWithParam<CasoOrdem> {};

// Whatever the order holds, the name is one both systems accept, and the list
// still finds the order and the date in it.
TEST_P(OrdemNoNomeDoArquivo, SafeNameTheListReadsBack)
{
    const QString data = QStringLiteral("03_02_2025_14_05_09");
    const QString nome = RelatorioUtils::nomeArquivo(QString::fromUtf8(GetParam().ordem), data);
    const QString noNome = QString::fromUtf8(GetParam().noNome);
    EXPECT_EQ(nome, QStringLiteral("RelatorioOmbrelux_OS") + noNome + QLatin1Char('_') + data + QStringLiteral(".pdf"));
    for (const QChar c : nome) {
        EXPECT_FALSE(QStringLiteral("<>:\"/\\|?*").contains(c)) << nome.toStdString();
        EXPECT_FALSE(c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) << int(c.unicode());
        EXPECT_FALSE(c.isSpace() && c != QLatin1Char(' ')) << int(c.unicode());
    }
    EXPECT_LE(nome.toUtf8().size(), 200);

    ombrelux::CapturaLog log;
    const auto lido = FormListRelatorios::_processarNome(nome);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->ordemServico, noNome);
    EXPECT_EQ(lido->data, QStringLiteral("03/02/2025 14:05:09"));
}

INSTANTIATE_TEST_SUITE_P(
    Ordens, OrdemNoNomeDoArquivo,
    ::testing::Values(CasoOrdem{"4521", "4521"}, CasoOrdem{"OS-45.21", "OS-45.21"},
                      // Characters Windows refuses in a name.
                      CasoOrdem{"12:34", "12-34"}, CasoOrdem{"a*b?c", "a-b-c"}, CasoOrdem{"<OS>", "-OS-"},
                      CasoOrdem{"\"77\"|8", "-77--8"},
                      // The separators of paths and of the name's fields.
                      CasoOrdem{"45_21", "45-21"}, CasoOrdem{"45/21", "45-21"}, CasoOrdem{"45\\21", "45-21"},
                      // One line: tabs and line breaks become one space, none at the ends.
                      CasoOrdem{"45\t21", "45 21"}, CasoOrdem{"45\n21\r\n", "45 21"},
                      CasoOrdem{" 45 \r\n\t 21 ", "45 21"}, CasoOrdem{"45\u202821", "45 21"},
                      // Other control and format characters (a right-to-left override
                      // would show the name backwards).
                      CasoOrdem{"45\x01\x7f" "21", "45--21"}, CasoOrdem{"\u202e" "fdp.exe", "-fdp.exe"},
                      // Nothing left of it.
                      CasoOrdem{" ", "-"}, CasoOrdem{"\t\n", "-"},
                      // The name starts with the prefix, so device names and a final
                      // dot in the order are harmless.
                      CasoOrdem{"CON", "CON"}, CasoOrdem{"NUL", "NUL"}, CasoOrdem{"COM1", "COM1"},
                      CasoOrdem{"OS.", "OS."},
                      CasoOrdem{"Ordem çã 東京 😀", "Ordem çã 東京 😀"},
                      // Far longer than the form lets anyone type: cut, whole characters only.
                      CasoOrdem{"999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
                                "999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999",
                                "999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
                                "999999999999999999999999999999"},
                      CasoOrdem{"çççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççç",
                                "çççççççççççççççççççççççççççççççççççççççççççççççççççççççççççç"}));

class ListaTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        tela.resize(1366, 768);
        tela.show();
    }
    void TearDown() override { fecharDialogos(); }
    QString criar(const QString &nome, int idadeSegundos)
    {
        amb.criarPasta();
        const QString c = amb.pasta() + QLatin1Char('/') + nome;
        QFile f(c);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4\n");
        f.close();
        // The time is set after the writing, which would move it again.
        f.open(QIODevice::ReadOnly);
        f.setFileTime(QDateTime::currentDateTime().addSecs(-idadeSegundos), QFileDevice::FileModificationTime);
        f.close();
        return c;
    }
    // The list over the history, which indexes the folder first: it shows
    // once the history has caught up.
    FormListRelatorios *abrir(bool esperarDialogo = true)
    {
        auto *l = new FormListRelatorios(&dono);
        l->setAbridor([this](const QString &c) {
            abertos << c;
            return abre;
        });
        l->formListRelatorio(&tela);
        if (esperarDialogo)
            EXPECT_TRUE(esperarAte([&] { return l->dialogo() != nullptr; }));
        return l;
    }
    static void clicar(QPushButton *b)
    {
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static QStringList ordens(FormListRelatorios *l)
    {
        QStringList o;
        for (int i = 0; i < l->modelo()->rowCount(); ++i)
            o << l->modelo()->index(i, ModeloHistorico::colOrdem).data().toString();
        return o;
    }

    AmbienteRelatorios amb;
    QWidget tela;
    QObject dono;
    QStringList abertos;
    bool abre = true; // what the opener answers
};

// Reports written before the history: read from their names, newest reading
// first; other files in the folder are not reports.
TEST_F(ListaTeste, NewestFirstAndNonMatchingFilesLeftOut)
{
    const QString velho = criar("RelatorioOmbrelux_OS1_01_02_2025_10_00_00.pdf", 10);
    const QString novo = criar("RelatorioOmbrelux_OS3_03_02_2025_09_00_00.PDF", 3000);
    const QString meio = criar("RelatorioOmbrelux_OS2_02_02_2025_11_00_00.pdf", 600);
    criar("manual.pdf", 5);
    criar("RelatorioOmbrelux_OS9_01_02_2025_11_00_00.txt", 5);
    QDir(amb.pasta()).mkpath(QStringLiteral("sub.pdf"));
    FormListRelatorios *l = abrir();
    EXPECT_EQ(ordens(l), QStringList({"3", "2", "1"}));
    EXPECT_EQ(l->modelo()->index(1, ModeloHistorico::colData).data().toString(), QStringLiteral("2025-02-02 11:00"));
    EXPECT_EQ(l->caminhos(), QStringList({novo, meio, velho}));
    ASSERT_NE(l->dialogo(), nullptr);
    EXPECT_TRUE(l->dialogo()->isVisible());
    EXPECT_FALSE(l->dialogo()->isWindow());
    EXPECT_EQ(l->dialogo()->geometry(), tela.rect());
    EXPECT_EQ(l->tabela()->model()->rowCount(), 3);

    clicar(l->botaoAbrir(1));
    EXPECT_EQ(abertos, QStringList({meio}));
    // Its folder, and the readings logs' folder, open from the same list.
    clicar(l->botaoPasta());
    EXPECT_EQ(abertos, QStringList({meio, QDir::toNativeSeparators(amb.pasta())}));
    clicar(l->botaoPastaDados());
    EXPECT_EQ(abertos.last(), RegistroLeituras::pastaPadrao());
    EXPECT_TRUE(QFileInfo(RegistroLeituras::pastaPadrao()).isDir());
}

TEST_F(ListaTeste, ReportsCopiedInLaterAreListedAtTheNextOpening)
{
    criar("RelatorioOmbrelux_OS1_01_02_2025_10_00_00.pdf", 100);
    FormListRelatorios *l = abrir();
    EXPECT_EQ(ordens(l), QStringList({"1"}));
    l->dialogo()->close();
    criar("RelatorioOmbrelux_OS2_02_02_2025_10_00_00.pdf", 100);
    FormListRelatorios *outra = abrir();
    EXPECT_TRUE(esperarAte([&] { return ordens(outra) == QStringList({"2", "1"}); }));
}

TEST_F(ListaTeste, DeleteAsksForConfirmation)
{
    const QString a = criar("RelatorioOmbrelux_OS1_01_02_2025_10_00_00.pdf", 100);
    const QString b = criar("RelatorioOmbrelux_OS2_02_02_2025_10_00_00.pdf", 50);
    FormListRelatorios *l = abrir();
    ASSERT_EQ(l->caminhos(), QStringList({b, a}));

    // "nao" deletes nothing.
    clicar(l->botaoExcluir(0));
    ASSERT_NE(l->confirmacao(), nullptr);
    // Over the list, covering it.
    EXPECT_EQ(l->confirmacao()->parentWidget(), l->dialogo());
    EXPECT_EQ(l->confirmacao()->geometry(), l->dialogo()->rect());
    EXPECT_TRUE(l->confirmacao()->findChild<QLabel *>(QStringLiteral("mensagemConfirmacao"))->text().endsWith(
        QStringLiteral("RelatorioOmbrelux_OS2_02_02_2025_10_00_00.pdf")));
    clicar(l->botaoNao());
    EXPECT_TRUE(QFileInfo::exists(b));
    EXPECT_EQ(l->caminhos().size(), 2);

    // Tapping outside the confirmation: no answer, nothing deleted.
    clicar(l->botaoExcluir(0));
    QTest::mouseClick(l->confirmacao(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(esperarAte([&] { return l->confirmacao() == nullptr; }));
    EXPECT_TRUE(QFileInfo::exists(b));

    // "sim" deletes the file and its row; the others keep their files. The
    // Delete key asks the same question.
    ombrelux::CapturaLog log;
    l->tabela()->setCurrentIndex(l->modelo()->index(0, 0));
    QTest::keyClick(l->tabela(), Qt::Key_Delete);
    ASSERT_NE(l->confirmacao(), nullptr);
    clicar(l->botaoSim());
    EXPECT_FALSE(QFileInfo::exists(b));
    EXPECT_TRUE(log.contem(QStringLiteral("Arquivo Windows excluído: ") + b));
    EXPECT_EQ(l->caminhos(), QStringList({a}));
    EXPECT_EQ(l->tabela()->model()->rowCount(), 1);
    clicar(l->botaoAbrir(0));
    EXPECT_EQ(abertos, QStringList({a}));
    // Still so once the history has marked it.
    ASSERT_TRUE(historicoRelatorio::historico()->aguardar(5000));
    EXPECT_TRUE(esperarAte([&] { return l->caminhos() == QStringList({a}); }));

    // A file already gone is only logged; deleting the last entry closes the list.
    QSignalSpy fechou(l, &FormListRelatorios::fechado);
    QFile::remove(a);
    clicar(l->botaoExcluir(0));
    clicar(l->botaoSim());
    EXPECT_TRUE(log.contem(QStringLiteral("Arquivo Windows não existe: ") + a));
    EXPECT_TRUE(l->caminhos().isEmpty());
    EXPECT_TRUE(esperarAte([&] { return fechou.count() == 1; }));
}

// No viewer for the report, no file manager for the readings' folder: an
// alert says where they are instead of nothing happening.
TEST_F(ListaTeste, WhatDoesNotOpenSaysWhereItIs)
{
    const QString relatorio = criar("RelatorioOmbrelux_OS1_01_02_2025_10_00_00.pdf", 100);
    abre = false;
    FormListRelatorios *l = abrir();
    const auto mensagemDoAlerta = [] {
        QDialog *a = dialogoChamado(QStringLiteral("CustomAlertDialog"));
        const QString texto = a ? a->findChild<QLabel *>(QStringLiteral("mensagem"))->text() : QString();
        if (a)
            a->close();
        return texto;
    };
    clicar(l->botaoAbrir(0));
    EXPECT_EQ(mensagemDoAlerta(), tr_("arquivonaoabriu") + QLatin1Char('\n') + QDir::toNativeSeparators(relatorio));
    clicar(l->botaoPastaDados());
    EXPECT_EQ(mensagemDoAlerta(),
              tr_("pastanaoabriu") + QLatin1Char('\n') + QDir::toNativeSeparators(RegistroLeituras::pastaPadrao()));
    EXPECT_EQ(abertos, QStringList({relatorio, RegistroLeituras::pastaPadrao()}));

    // With the system's own opener: a report there that nothing on this
    // system opens, and one deleted behind the list's back.
    SemAbridor semAbridor;
    l->setAbridor([](const QString &c) { return FormListRelatorios::abrirArquivo(c); });
    ombrelux::CapturaLog log;
    clicar(l->botaoAbrir(0));
    EXPECT_EQ(mensagemDoAlerta(), tr_("arquivonaoabriu") + QLatin1Char('\n') + QDir::toNativeSeparators(relatorio));
    EXPECT_TRUE(log.contem(QStringLiteral("Erro ao abrir o arquivo: nenhum aplicativo abriu ") + relatorio));
    QFile::remove(relatorio);
    clicar(l->botaoAbrir(0));
    EXPECT_EQ(mensagemDoAlerta(), tr_("pdfausente") + QLatin1Char('\n') + QDir::toNativeSeparators(relatorio));
    EXPECT_TRUE(log.contem(QStringLiteral("Erro ao abrir o arquivo: arquivo não encontrado: ") + relatorio));
    EXPECT_NE(l->dialogo(), nullptr);
}

TEST_F(ListaTeste, EmptyOrMissingFolderShowsNothing)
{
    ombrelux::CapturaLog log;
    EXPECT_FALSE(QFileInfo::exists(amb.pasta()));
    FormListRelatorios *l = abrir(false);
    QPointer<FormListRelatorios> vivo(l);
    EXPECT_TRUE(QFileInfo(amb.pasta()).isDir());
    EXPECT_TRUE(esperarAte([&] { return log.contem(QStringLiteral("Nenhum relatório encontrado.")); }));
    EXPECT_EQ(l->dialogo(), nullptr);
}

TEST_F(ListaTeste, TapOutsideClosesTheList)
{
    criar("RelatorioOmbrelux_OS1_01_02_2025_10_00_00.pdf", 100);
    FormListRelatorios *l = abrir();
    ASSERT_NE(l->dialogo(), nullptr);
    QTest::mouseClick(l->dialogo(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(esperarAte([&] { return l->dialogo() == nullptr; }));
}

} // namespace
