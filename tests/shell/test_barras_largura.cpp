// The bars in narrow windows: the top bar and the status bar fit an 800-wide
// window in every language (title smaller or elided, shortcuts smaller or
// icons alone), a test screen at 800x600 keeps everything inside the window,
// and the wide window keeps the full sizes.
#include "ambiente_teste.h"
#include "link/ad_serial_com.h"
#include "link/sessao_link.h"
#include "porta_falsa.h"
#include "screens_nox/framework/tela_teste_base.h"
#include "barras/class_appbar.h"
#include "barras/custom_bottom_app_bar.h"
#include "ui/icones.h"
#include "ui/titulo_ajustavel.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
const QStringList chavesTitulo = {"titulobancada", "tituloefic",       "tituloamonia", "tituloparticulado", "tituloemitec",
                                  "titulojumpy",   "titulosensortemp", "tituloobd",    "menu"};

class TelaDeTeste : public TelaTesteBase {
public:
    using TelaTesteBase::TelaTesteBase;

protected:
    void _typeData() override {}
};

// A window of a given size holding one test screen (the NOx probe's bar: the
// longest title and the procedure shortcut).
struct JanelaComTela {
    JanelaComTela(SessaoLink &sessao, QSize tamanho, const QString &chaveTitulo)
    {
        janela.setFixedSize(tamanho);
        auto *coluna = new QVBoxLayout(&janela);
        coluna->setContentsMargins(0, 0, 0, 0);
        OpcoesTelaTeste o;
        o.tela = Tela::bancada;
        o.chaveTitulo = chaveTitulo;
        o.mostrarProcedimento = true;
        tela = new TelaDeTeste(sessao, o);
        coluna->addWidget(tela);
        janela.show();
        QCoreApplication::processEvents();
        tela->atualizar();
        QCoreApplication::processEvents();
    }
    QWidget janela;
    TelaDeTeste *tela;
};

// Widgets that run past the window's right edge, and labels of the bars
// squeezed below their text (cut) — the title aside, which elides by design.
QStringList foraDaJanela(QWidget &janela)
{
    QStringList r;
    for (QWidget *w : janela.findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        const QRect g(w->mapTo(&janela, QPoint(0, 0)), w->size());
        if (g.right() >= janela.width())
            r << QStringLiteral("%1 %2 ends at %3").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName()).arg(g.right());
    }
    return r;
}

QStringList rotulosCortados(QWidget *barra)
{
    QStringList r;
    for (QLabel *l : barra->findChildren<QLabel *>()) {
        if (!l->isVisible() || dynamic_cast<TituloAjustavel *>(l))
            continue;
        if (l->width() < l->sizeHint().width())
            r << QStringLiteral("%1 (%2 < %3)").arg(l->text()).arg(l->width()).arg(l->sizeHint().width());
    }
    return r;
}

class BarrasEmJanelaEstreita : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        fabrica = FabricaFalsa::comEquipamento();
        sessao = std::make_unique<SessaoLink>(fabrica);
        AllTexts::setLanguage(QString::fromLatin1(GetParam()));
        ASSERT_TRUE(AllTexts::carregado());
    }
    void TearDown() override { AllTexts::descarregar(); }
    std::shared_ptr<FabricaFalsa> fabrica;
    std::unique_ptr<SessaoLink> sessao;
};
} // namespace

TEST_P(BarrasEmJanelaEstreita, NoBarAsksForMoreThan800)
{
    for (const QString &chave : chavesTitulo) {
        ClassAppbar barra(Tela::bancada, chave, [] {}, true, true);
        barra.definirAlturaJanela(600);
        EXPECT_LE(barra.minimumSizeHint().width(), 800) << chave.toStdString();
    }
    // The widest status: searching, in the language's words.
    CustomBottomAppBar status({[] {}, [] { return tr_(QStringLiteral("desconectar")); }, [] { return QColor(Qt::red); },
                               [] { return tr_(QStringLiteral("conectando")) + QStringLiteral("..."); },
                               [] { return QColor(Qt::green); }},
                              QStringLiteral("dica"));
    status.definirAlturaJanela(600);
    EXPECT_LE(status.minimumSizeHint().width(), 800);
}

TEST_P(BarrasEmJanelaEstreita, TestScreenAt800x600FitsTheWindow)
{
    for (const QString &chave : {QStringLiteral("titulobancada"), QStringLiteral("titulosensortemp")}) {
        JanelaComTela j(*sessao, QSize(800, 600), chave);
        EXPECT_EQ(j.tela->width(), 800);
        EXPECT_EQ(foraDaJanela(j.janela), QStringList()) << chave.toStdString();
        EXPECT_EQ(rotulosCortados(j.tela->appbar()), QStringList());
        EXPECT_EQ(rotulosCortados(j.tela->barraStatus()), QStringList());
        // The status bar's row fits at the font it chose.
        CustomBottomAppBar *status = j.tela->barraStatus();
        EXPECT_LE(status->larguraNecessaria(status->fonteAtual(), status->pontosLinhasPequenas()), status->width());
        // Whatever the mode, the shortcuts still name themselves in their tooltips.
        EXPECT_EQ(j.tela->appbar()->atalhoProcedimento()->toolTip(), tr_(QStringLiteral("procedimento")));
    }
}

INSTANTIATE_TEST_SUITE_P(Linguas, BarrasEmJanelaEstreita, ::testing::Values("ptbr", "en", "es", "it", "fr"));

TEST(BarrasEmJanelaLarga, At1280x720TheSizesFollowTheHeight)
{
    auto fabrica = FabricaFalsa::comEquipamento();
    SessaoLink sessao(fabrica);
    AllTexts::setLanguage(QStringLiteral("ptbr"));
    {
        JanelaComTela j(sessao, QSize(1280, 720), QStringLiteral("titulobancada"));
        ClassAppbar *barra = j.tela->appbar();
        EXPECT_EQ(barra->modoAtalhos(), ClassAppbar::Atalhos::grandes);
        auto *titulo = static_cast<TituloAjustavel *>(barra->rotuloTitulo());
        EXPECT_EQ(titulo->fonteNaLargura(titulo->width()), 30);
        EXPECT_EQ(titulo->textoNaLargura(titulo->width()), tr_(QStringLiteral("titulobancada")));
        EXPECT_EQ(j.tela->barraStatus()->fonteAtual(), 18);
        EXPECT_EQ(j.tela->barraStatus()->pontosLinhasPequenas(), 11);
        EXPECT_EQ(foraDaJanela(j.janela), QStringList());
    }
    {
        // Below 450 high the bar steps down whatever the width.
        JanelaComTela j(sessao, QSize(1280, 440), QStringLiteral("titulobancada"));
        EXPECT_EQ(j.tela->barraStatus()->fonteAtual(), 14);
        EXPECT_EQ(j.tela->appbar()->modoAtalhos(), ClassAppbar::Atalhos::pequenos);
    }
    AllTexts::descarregar();
}

TEST(TituloAjustavel, ShrinksToAFloorThenElidesWithATooltip)
{
    TituloAjustavel t;
    t.definirFonte(30);
    const QString longo = QStringLiteral("Teste de bancada da sonda NOx com um nome bem comprido");
    t.definirTexto(longo);
    EXPECT_EQ(t.fonteNaLargura(t.sizeHint().width()), 30);
    EXPECT_EQ(t.textoNaLargura(t.sizeHint().width()), longo);
    const int metade = t.sizeHint().width() / 2;
    EXPECT_LT(t.fonteNaLargura(metade), 30);
    EXPECT_GE(t.fonteNaLargura(metade), 16);
    EXPECT_TRUE(t.textoNaLargura(120).endsWith(QChar(0x2026)));
    EXPECT_LT(t.minimumSizeHint().width(), 120);
    t.show();
    t.resize(120, 40);
    EXPECT_EQ(t.text(), longo);
    EXPECT_EQ(t.toolTip(), longo);
    t.resize(t.sizeHint());
    EXPECT_TRUE(t.toolTip().isEmpty());
}

// The info and error marks are cut out of the disc, so a white icon on the
// green bar still shows its mark (a white mark on a white disc did not).
TEST(Icones, InfoAndErrorMarksAreCutOutOfTheDisc)
{
    // A point on each mark's stem (the info stem is low, the error stem high).
    for (auto [tipo, hasteY] : {std::pair{icones::Tipo::info, 17}, std::pair{icones::Tipo::erro, 11}}) {
        const QImage img = icones::pixmap(tipo, 28, Qt::white, 1.0).toImage();
        EXPECT_EQ(qAlpha(img.pixel(14, hasteY)), 0) << int(tipo);
        EXPECT_EQ(qAlpha(img.pixel(5, 14)), 255) << int(tipo); // on the disc
    }
}

// Narrower than any supported window: the shortcuts step down to smaller
// labels, then to icons alone, and come back when there is room again.
TEST(ClassAppbar, ShortcutsShrinkAndComeBackWithTheWidth)
{
    AllTexts::setLanguage(QStringLiteral("ptbr"));
    ClassAppbar barra(Tela::bancada, QStringLiteral("titulobancada"), [] {}, true, true);
    barra.definirAlturaJanela(720);
    const int grandes = barra.larguraAtalhos(ClassAppbar::Atalhos::grandes);
    const int pequenos = barra.larguraAtalhos(ClassAppbar::Atalhos::pequenos);
    ASSERT_LT(pequenos, grandes);
    barra.resize(grandes, 170);
    barra.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(barra.modoAtalhos(), ClassAppbar::Atalhos::grandes);
    barra.resize(pequenos, 170);
    EXPECT_EQ(barra.modoAtalhos(), ClassAppbar::Atalhos::pequenos);
    barra.resize(pequenos - 1, 170);
    EXPECT_EQ(barra.modoAtalhos(), ClassAppbar::Atalhos::soIcones);
    EXPECT_FALSE(barra.atalhoProcedimento()->findChildren<QLabel *>().at(1)->isVisible());
    EXPECT_EQ(barra.atalhoProcedimento()->toolTip(), tr_(QStringLiteral("procedimento")));
    EXPECT_LE(barra.minimumSizeHint().width(), pequenos - 1);
    barra.resize(grandes, 170);
    EXPECT_EQ(barra.modoAtalhos(), ClassAppbar::Atalhos::grandes);
    EXPECT_TRUE(barra.atalhoProcedimento()->findChildren<QLabel *>().at(1)->isVisible());
    AllTexts::descarregar();
}
