// The report form's photographs: four at most, told where the fifth is
// chosen; thumbnails with the file names, each picture read once; the
// chooser offers every usual picture extension.
#include "dialogos.h"
#include "form_teste.h"
#include "idioma_teste.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct CasoLimite {
    int jaListadas;     // photographs on the list before the press
    int escolhidas;     // picked in the chooser (0: cancelled)
    int listadas;       // on the list after it
    int deFora;         // the message's count of those left out (0: no message)
    bool seletorAberto; // whether the chooser opened at all
};
void PrintTo(const CasoLimite &c, std::ostream *os)
{
    *os << c.jaListadas << " listed + " << c.escolhidas << " picked";
}

class LimiteDeFotos : public FormTeste, public ::testing::WithParamInterface<CasoLimite> {};

TEST_P(LimiteDeFotos, FourAtMostAndToldWhenChoosing)
{
    const CasoLimite c = GetParam();
    FormRelatorio *f = novoForm();
    ateFotos(f);
    QStringList escolha;
    int aberturas = 0;
    f->setSeletorFotos([&](QWidget *) {
        ++aberturas;
        return escolha;
    });
    for (int i = 0; i < c.jaListadas; ++i)
        escolha << QStringLiteral("/f/ja%1.jpg").arg(i);
    if (c.jaListadas > 0)
        QTest::mouseClick(f->botaoAdicionarImg(), Qt::LeftButton);
    ASSERT_EQ(f->dados().fotos.size(), c.jaListadas);
    ASSERT_EQ(dialogoChamado(QStringLiteral("CustomAlertDialog")), nullptr);
    aberturas = 0;

    escolha.clear();
    for (int i = 0; i < c.escolhidas; ++i)
        escolha << QStringLiteral("/f/nova%1.jpeg").arg(i);
    QTest::mouseClick(f->botaoAdicionarImg(), Qt::LeftButton);
    EXPECT_EQ(aberturas, c.seletorAberto ? 1 : 0);
    EXPECT_EQ(f->dados().fotos.size(), c.listadas);
    EXPECT_EQ(f->listaFotos()->count(), c.listadas);
    // Those that fit went in, in the order picked.
    for (int i = c.jaListadas; i < c.listadas; ++i)
        EXPECT_EQ(f->dados().fotos.at(i), escolha.at(i - c.jaListadas));

    QDialog *aviso = dialogoChamado(QStringLiteral("CustomAlertDialog"));
    if (!c.seletorAberto) {
        ASSERT_NE(aviso, nullptr);
        EXPECT_EQ(aviso->findChild<QLabel *>(QStringLiteral("mensagem"))->text(), tr_("limitefotos"));
    } else if (c.deFora > 0) {
        ASSERT_NE(aviso, nullptr);
        EXPECT_EQ(aviso->findChild<QLabel *>(QStringLiteral("mensagem"))->text(),
                  tr_("fotosdeixadas").arg(c.deFora));
    } else {
        EXPECT_EQ(aviso, nullptr);
    }
    fecharDialogos();
}

INSTANTIATE_TEST_SUITE_P(Form, LimiteDeFotos,
                         ::testing::Values(CasoLimite{0, 6, 4, 2, true}, CasoLimite{2, 3, 4, 1, true},
                                           CasoLimite{3, 5, 4, 4, true},
                                           // Four already: the chooser does not even open.
                                           CasoLimite{4, 2, 4, 0, false}));

TEST_F(FormTeste, ListedPhotoIsNotAddedAgainAndRemoveEmptiesTheList)
{
    FormRelatorio *f = novoForm();
    ateFotos(f);
    QStringList escolha = {"/f/1.jpg", "/f/2.jpg"};
    f->setSeletorFotos([&](QWidget *) { return escolha; });
    QTest::mouseClick(f->botaoAdicionarImg(), Qt::LeftButton);
    escolha = {"/f/2.jpg", "/f/3.jpg"};
    QTest::mouseClick(f->botaoAdicionarImg(), Qt::LeftButton);
    EXPECT_EQ(f->dados().fotos, QStringList({"/f/1.jpg", "/f/2.jpg", "/f/3.jpg"}));
    QTest::mouseClick(f->botaoRemoverImg(), Qt::LeftButton);
    EXPECT_TRUE(f->dados().fotos.isEmpty());
    EXPECT_EQ(f->listaFotos()->count(), 0);
}

// Each picture shows as a small image over its file name, read once however
// often the form is drawn again.
TEST_F(FormTeste, PhotosShowAsThumbnailsReadOnce)
{
    QTemporaryDir pasta;
    const QString grande = pasta.filePath(QStringLiteral("motor grande.jpeg"));
    QImage(3000, 2000, QImage::Format_RGB32).save(grande, "JPEG");
    const QString pequena = pasta.filePath(QStringLiteral("conector.PNG"));
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    img.save(pequena, "PNG");
    const QString quebrada = pasta.filePath(QStringLiteral("quebrada.jpg"));
    QFile q(quebrada);
    ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    q.write("isto não é uma imagem");
    q.close();

    FormRelatorio *f = novoForm();
    ateFotos(f);
    f->setSeletorFotos([&](QWidget *) { return QStringList{grande, pequena, quebrada}; });
    QTest::mouseClick(f->botaoAdicionarImg(), Qt::LeftButton);
    QListWidget *lista = f->listaFotos();
    ASSERT_EQ(lista->count(), 3);
    EXPECT_TRUE(lista->isVisible());
    EXPECT_EQ(lista->viewMode(), QListView::IconMode);
    const QStringList nomes = {"motor grande.jpeg", "conector.PNG", "quebrada.jpg"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lista->item(i)->text(), nomes.at(i));
        EXPECT_FALSE(lista->item(i)->icon().isNull()) << i;
    }
    // Scaled: the big photograph is not kept at its size.
    const QList<QSize> tamanhos = lista->item(0)->icon().availableSizes();
    ASSERT_FALSE(tamanhos.isEmpty());
    EXPECT_LE(qMax(tamanhos.first().width(), tamanhos.first().height()), 2 * lista->iconSize().width());
    EXPECT_EQ(lista->item(1)->icon().availableSizes().value(0), QSize(40, 30));
    EXPECT_EQ(f->miniaturasLidas(), 3);

    // Typing, going back and forth: nothing read again.
    QTest::mouseClick(f->botaoVoltar(), Qt::LeftButton);
    QTest::mouseClick(f->botaoVoltar(), Qt::LeftButton);
    digitar(f, "partNumber", QStringLiteral("PN-2"));
    proximo(f);
    proximo(f);
    ASSERT_EQ(f->passoAtual(), 3);
    EXPECT_EQ(lista->count(), 3);
    EXPECT_EQ(f->miniaturasLidas(), 3);
}

TEST(FormRelatorioFotos, ChooserOffersEveryExtensionInBothCases)
{
    const QString filtro = FormRelatorio::filtroFotos();
    QStringList padroes;
    for (const auto &m : QRegularExpression(QStringLiteral(R"(\*\.(\w+))")).globalMatch(filtro))
        padroes << m.captured(1);
    for (const char *ext : {"jpg", "jpeg", "png", "gif"}) {
        EXPECT_TRUE(padroes.contains(QString::fromLatin1(ext))) << ext;
        EXPECT_TRUE(padroes.contains(QString::fromLatin1(ext).toUpper())) << ext;
    }
    // Named in the language in force.
    IdiomaTeste idioma(QStringLiteral("fr"));
    EXPECT_TRUE(FormRelatorio::filtroFotos().startsWith(QStringLiteral("Images (*.jpg"))) << FormRelatorio::filtroFotos().toStdString();
}

} // namespace
