// The PDF document, read back with poppler's tools.
#include "ambiente_relatorios.h"
#include "relatorio_exemplo.h"
#include "comum/log.h"
#include "reports/relatorio.h"
#include "reports/report_table_teste.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>


// With the counter stored as 41, page 1 prints 41 and the store holds 42 once the file is written;
// a second report then prints 42 and leaves 43. No photographs are passed, so the file must have
// exactly two pages.
TEST(RelatorioPdf, TwoPagesWithoutPhotosWithDataTableAndConclusion)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    amb.store().escrever(ChavesArmazenamento::numeroRelatorio, QStringLiteral("41"));
    const Gerado g = gerar(amb, QStringLiteral("RelatorioOmbrelux_OSOS-4521_03_02_2025_14_05_09.pdf"), dadosExemplo());
    ASSERT_TRUE(g.r.ok) << g.r.erro.toStdString();
    // paginasPdf reads the written file back, so this counts the pages actually saved rather than
    // the pages the generator planned.
    EXPECT_EQ(paginasPdf(g.r.caminho), 2);

    // Page 1: headings, labels with their values (accents intact), the
    // report number as the counter stood, the empty observation's text.
    for (const char *t : {"Relatório Ombrelux", "Informações gerais", "Identificação da peça", "Avarias",
                          "Observações", "Técnico responsável", "Danos físicos", "Conector quebrado",
                          "Rosca espanada", "Nenhuma observação", "Pág 1"})
        EXPECT_TRUE(g.p1.contains(QString::fromUtf8(t))) << t << "\n" << g.p1.toStdString();
    // Each label's value is compared whole through depoisDe, so a dropped accent or a value run
    // into the next label fails here.
    EXPECT_EQ(depoisDe(g.p1, "Cliente:"), QStringLiteral("João Câmara"));
    EXPECT_EQ(depoisDe(g.p1, "Técnico:"), QStringLiteral("Inês Peçanha"));
    EXPECT_EQ(depoisDe(g.p1, "Ordem de serviço:"), QStringLiteral("OS-4521"));
    EXPECT_EQ(depoisDe(g.p1, "Série equip.:"), QStringLiteral("100D"));
    EXPECT_EQ(depoisDe(g.p1, "Nº relatório:"), QStringLiteral("41"));
    EXPECT_EQ(depoisDe(g.p1, "Part number:"), QStringLiteral("PN-778"));
    EXPECT_EQ(depoisDe(g.p1, "Nº de série:"), QStringLiteral("SN-99"));
    // Page labels read like "Pág 1/2", which does not contain "Pág 2", so this text appearing here
    // would mean page 2's label was drawn on page 1.
    EXPECT_FALSE(g.p1.contains(QStringLiteral("Pág 2")));

    // Page 2: title, every cell, the conclusion under its heading.
    for (const char *t : {"Dados colhidos", "Teste de sonda NOx em bancada", "Parâmetros", "Valor lido",
                          "Valor esperado", "Aprovação", "NOx", "120", "0 - 1500", "Aprovado", "Aquecedor", "OFF",
                          "ON", "Reprovado", "Conclusão", "Sonda reprovada: aquecedor não responde.", "Pág 2"})
        EXPECT_TRUE(g.p2.contains(QString::fromUtf8(t))) << t << "\n" << g.p2.toStdString();
    // The heading must come before its text in the extracted order, not merely appear somewhere on
    // the page.
    EXPECT_LT(g.p2.indexOf(QStringLiteral("Conclusão")), g.p2.indexOf(QStringLiteral("Sonda reprovada")));
    // The stored counter has moved from 41 to 42 only because the whole file was written.
    EXPECT_EQ(SecureStorageHelper::readSafe(amb.store()), QStringLiteral("42"));

    // The next report prints the next number.
    const Gerado h = gerar(amb, QStringLiteral("RelatorioOmbrelux_OSOS-4522_03_02_2025_14_05_10.pdf"), dadosExemplo());
    ASSERT_TRUE(h.r.ok);
    EXPECT_EQ(depoisDe(h.p1, "Nº relatório:"), QStringLiteral("42"));
    EXPECT_EQ(SecureStorageHelper::readSafe(amb.store()), QStringLiteral("43"));
}

// With nothing stored, the report prints a dash instead of a number, and the counter starts at 1
// for the next report.
TEST(RelatorioPdf, WrittenObservationAndNoCounterPrintsADash)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    DadosForm d = dadosExemplo();
    d.observacoes = QStringLiteral("Conector oxidado; limpeza recomendada.");
    const Gerado g = gerar(amb, QStringLiteral("RelatorioOmbrelux_OS1_03_02_2025_14_05_09.pdf"), d);
    ASSERT_TRUE(g.r.ok);
    // The typed observation replaces the placeholder text; the next line checks that the
    // placeholder is gone.
    EXPECT_TRUE(g.p1.contains(d.observacoes));
    EXPECT_FALSE(g.p1.contains(QStringLiteral("Nenhuma observação")));
    EXPECT_EQ(depoisDe(g.p1, "Nº relatório:"), QStringLiteral("-"));
    EXPECT_EQ(SecureStorageHelper::readSafe(amb.store()), QStringLiteral("1"));
}

// Every page's label carries the report's word for page and the number of
// pages: the count is known before page 1 is drawn, photographs included.
struct CasoRotuloPagina {
    const char *lingua;
    const char *palavra;
    bool comFoto;
};
// Names each case by its language, adding a suffix when it has a photo, so failures show which
// case ran.
void PrintTo(const CasoRotuloPagina &c, std::ostream *os) { *os << c.lingua << (c.comFoto ? "_comFoto" : ""); }

class RotuloPagina : public ::testing::TestWithParam<CasoRotuloPagina> {};

TEST_P(RotuloPagina, NamesThePageAndTheTotal)
{
    const CasoRotuloPagina &c = GetParam();
    AmbienteRelatorios amb;
    amb.criarPasta();
    QJsonObject catalogo = catalogoDeTeste();
    // The word for page comes from the catalogue's "pag" key, so a changed word here must reach
    // every page label.
    catalogo.insert(QStringLiteral("pag"), QString::fromUtf8(c.palavra));
    // The catalogue is stored under the language code, as textosfr.json for "fr", before
    // setLanguage selects it.
    amb.raiz->escrever(QStringLiteral("assets/jsons/textos") + QString::fromLatin1(c.lingua) + QStringLiteral(".json"),
                       QJsonDocument(catalogo).toJson());
    AllTexts::setLanguage(QString::fromLatin1(c.lingua));
    // The path does not exist, but a listed photo still adds the third page.
    const QStringList fotos = c.comFoto ? QStringList{amb.home.path() + QStringLiteral("/nao_existe.jpg")} : QStringList{};
    const Gerado g = gerar(amb, QStringLiteral("RelatorioOmbrelux_OS7_03_02_2025_14_05_09.pdf"), dadosExemplo(), fotos);
    ASSERT_TRUE(g.r.ok) << g.r.erro.toStdString();
    // Worked example: with a photo, total is 3, so page 2 must read "Pág 2/3". The total is known
    // before page 1 is drawn.
    const int total = c.comFoto ? 3 : 2;
    ASSERT_EQ(paginasPdf(g.r.caminho), total);
    const QString palavra = QString::fromUtf8(c.palavra);
    // Only the pages up to total are checked, so p3 is ignored for two-page reports.
    for (const auto &[n, texto] : {std::pair{1, g.p1}, std::pair{2, g.p2}, std::pair{3, g.p3}})
        if (n <= total)
            EXPECT_TRUE(texto.contains(QStringLiteral("%1 %2/%3").arg(palavra).arg(n).arg(total)))
                << "page " << n << "\n" << texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Linguas, RotuloPagina,
                         ::testing::Values(CasoRotuloPagina{"ptbr", "Pág", false}, CasoRotuloPagina{"ptbr", "Pág", true},
                                           CasoRotuloPagina{"en", "Page", false}, CasoRotuloPagina{"fr", "Page", true}),
                         [](const auto &info) {
                             // The two ptbr cases differ only in the photo flag, so the suffix
                             // keeps their generated test names distinct.
                             return std::string(info.param.lingua) + (info.param.comFoto ? "_comFoto" : "");
                         });

// A photo that cannot be read still yields page 3 with its heading, but no image is embedded for
// it.
TEST(RelatorioPdf, ThirdPageListsThePhotosEvenWithoutAReadableFile)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    const Gerado g = gerar(amb, QStringLiteral("RelatorioOmbrelux_OS2_03_02_2025_14_05_09.pdf"), dadosExemplo(),
                           {amb.home.path() + QStringLiteral("/nao_existe.jpg")});
    ASSERT_TRUE(g.r.ok) << g.r.erro.toStdString();
    EXPECT_EQ(paginasPdf(g.r.caminho), 3);
    EXPECT_TRUE(g.p3.contains(QStringLiteral("Inspeção visual")));
    EXPECT_TRUE(g.p3.contains(QStringLiteral("Pág 3")));
    // Only the watermark, on each of the three pages, stored once.
    const QList<ImagemPdf> imgs = imagensPdf(g.r.caminho);
    // There is one placement per page, and each is the watermark; equal object numbers mean it is
    // stored once and referenced three times.
    ASSERT_EQ(imgs.size(), 3);
    EXPECT_EQ(imgs[0].objeto, imgs[1].objeto);
    EXPECT_EQ(imgs[1].objeto, imgs[2].objeto);
}

TEST(RelatorioPdf, OnlyTheFirstFourPhotosScaledToTheirBox)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    const QString d = amb.home.path();
    // Six paths: a 4000x3000 JPEG, a 300x500 PNG, a file that is not an image, a 120x80 GIF, then
    // two photos beyond the fourth.
    const QStringList fotos = {fotoDeTeste(d, "a.jpg", {4000, 3000}), fotoDeTeste(d, "b.png", {300, 500}, "PNG"),
                               d + QStringLiteral("/ilegivel.jpg"), fotoDeTeste(d, "c.gif", {120, 80}, "GIF"),
                               fotoDeTeste(d, "quinta.jpg", {640, 480}), fotoDeTeste(d, "sexta.jpg", {640, 480})};
    // An empty file, so the path exists but does not decode.
    QFile(d + QStringLiteral("/ilegivel.jpg")).open(QIODevice::WriteOnly); // not an image
    const Gerado g = gerar(amb, QStringLiteral("RelatorioOmbrelux_OS3_03_02_2025_14_05_09.pdf"), dadosExemplo(), fotos);
    ASSERT_TRUE(g.r.ok) << g.r.erro.toStdString();
    ASSERT_EQ(paginasPdf(g.r.caminho), 3);

    const QList<ImagemPdf> todas = imagensPdf(g.r.caminho);
    ASSERT_FALSE(todas.isEmpty());
    // The first image is page 1's watermark; its object number separates the watermark from the
    // photos on page 3.
    const int marca = todas.first().objeto; // page 1 holds only the watermark
    QList<ImagemPdf> fotosPagina3;
    QSet<int> objetos;
    for (const ImagemPdf &i : todas) {
        objetos.insert(i.objeto);
        if (i.pagina == 3 && i.objeto != marca)
            fotosPagina3 << i;
    }
    // The three of the first four that load; the fifth and sixth are never
    // read; the watermark is stored once.
    ASSERT_EQ(fotosPagina3.size(), 3);
    // The watermark plus three photos; reading the fifth or sixth would raise this count.
    EXPECT_EQ(objetos.size(), 4);
    bool grande = false;
    for (const ImagemPdf &i : fotosPagina3) {
        // Worked numbers: a 200-point box at 300 dpi is 200/72*300, about 833.3 pixels, hence the
        // 834 cap. The 4000x3000 photo comes out near 834x625, and 625*4 - 834*3 = -2 passes the
        // 4:3 check.
        EXPECT_LE(std::max(i.largura, i.altura), 834) << i.largura << "x" << i.altura;
        grande = grande || (i.largura >= 826 && std::abs(i.altura * 4 - i.largura * 3) <= 8);
    }
    EXPECT_TRUE(grande) << "the 4000x3000 photo is embedded at about 300 dpi for its 200-point box";
}

// ReportTableTeste gives a two-column table; the regex requires each row's two cells on one
// extracted line.
TEST(RelatorioPdf, TestReportTableHasTwoColumns)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    const Gerado g = gerar(amb, QStringLiteral("RelatorioOmbrelux_OS4_03_02_2025_14_05_09.pdf"), dadosExemplo(), {},
                           ReportTableTeste());
    ASSERT_TRUE(g.r.ok);
    for (const char *t : {"Parâmetro", "Valor", "NOx Antes", "100 ppm", "NOx Depois", "50 ppm", "teste"})
        EXPECT_TRUE(g.p2.contains(QString::fromUtf8(t))) << t;
    // Two columns: each row's two cells stand on one line, side by side.
    EXPECT_TRUE(g.p2.contains(QRegularExpression(QStringLiteral("NOx Antes\\s+100 ppm"))));
}

// A second report under a taken name is saved as "(2)", and the first file's bytes stay unchanged.
TEST(RelatorioPdf, TakenNameKeepsBothFiles)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    const QString nome = QStringLiteral("RelatorioOmbrelux_OS5_03_02_2025_14_05_09.pdf");
    const Gerado a = gerar(amb, nome, dadosExemplo());
    ASSERT_TRUE(a.r.ok);
    QFile f(a.r.caminho);
    f.open(QIODevice::ReadOnly);
    const QByteArray original = f.readAll();
    f.close();
    const Gerado b = gerar(amb, nome, dadosExemplo());
    ASSERT_TRUE(b.r.ok);
    // The suffix goes before the extension, keeping the rest of the name as requested.
    EXPECT_EQ(QFileInfo(b.r.caminho).fileName(), QStringLiteral("RelatorioOmbrelux_OS5_03_02_2025_14_05_09 (2).pdf"));
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), original);
    EXPECT_EQ(amb.pdfsNaPasta().size(), 2);
}

// Two failures in turn: first no report folder, then a missing watermark. Neither may leave a PDF
// behind.
TEST(RelatorioPdf, FailuresLeaveNoFile)
{
    AmbienteRelatorios amb;
    const QString nome = QStringLiteral("RelatorioOmbrelux_OS6_03_02_2025_14_05_09.pdf");

    // Missing report folder: the write fails, with its reason.
    Gerado g = gerar(amb, nome, dadosExemplo());
    EXPECT_FALSE(g.r.ok);
    EXPECT_FALSE(g.r.erro.isEmpty());
    // A failed write does not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(amb.pasta()));

    // Unreadable watermark.
    amb.criarPasta();
    amb.store().escrever(ChavesArmazenamento::numeroRelatorio, QStringLiteral("3"));
    // Without the watermark the report cannot be drawn, and the error names the missing file.
    amb.apagarMarca();
    g = gerar(amb, nome, dadosExemplo());
    EXPECT_FALSE(g.r.ok);
    EXPECT_TRUE(g.r.erro.contains(QStringLiteral("MarcaDAgua.png")));
    EXPECT_TRUE(amb.pdfsNaPasta().isEmpty()) << amb.pdfsNaPasta().join(',').toStdString();
}

// Background generation must report success only once the file is complete, and only then advance
// the counter.
TEST(RelatorioPdf, BackgroundGenerationTellsWhenTheFileIsWhole)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    QObject contexto;
    std::optional<ResultadoRelatorio> fim;
    ReportDataValidacao form;
    // caminhoNaPasta gives a path inside the report folder; the result must return this same path.
    const QString caminho = RelatorioUtils::caminhoNaPasta(QStringLiteral("RelatorioOmbrelux_OS7_03_02_2025_14_05_09.pdf"));
    Relatorio::gerarRelatorioEmSegundoPlano(QStringLiteral("Título"), dadosExemplo(), std::make_shared<TabelaNOx>(),
                                            form, caminho, amb.store(), &contexto,
                                            [&](const ResultadoRelatorio &r) { fim = r; });
    // The counter waits for the file.
    EXPECT_FALSE(SecureStorageHelper::readSafe(amb.store()).has_value());
    // Polls until the callback fires, with a limit of 20000.
    ASSERT_TRUE(esperarAte([&] { return fim.has_value(); }, 20000));
    ASSERT_TRUE(fim->ok) << fim->erro.toStdString();
    // With no counter stored before, the finished report leaves 1.
    EXPECT_EQ(SecureStorageHelper::readSafe(amb.store()), QStringLiteral("1"));
    EXPECT_EQ(fim->caminho, caminho);
    EXPECT_EQ(paginasPdf(caminho), 2);
}
