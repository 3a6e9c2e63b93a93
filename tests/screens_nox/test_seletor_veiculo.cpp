// The vehicle selectors driven as a technician would: typed text, taps on the
// list, the bottom button and the keyboard, down to the answer they give.
#include "dialogos.h"
#include "idioma_teste.h"

#include "comum/all_texts.h"
#include "link/veiculos.h"
#include "screens_nox/veiculos/arvore_veiculos.h"
#include "screens_nox/veiculos/seletor_veiculo.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One run of a chooser: which dialog to open, the steps to drive it, and the answer the callback
// must have given afterwards.
struct CasoSeletor {
    const char *nome;
    bool texto;               // SeletorDialog (true) or SeletorDialogEnum
    QStringList passos;       // see executar()
    QString resposta;         // "<aberto>": no answer yet; "<nenhuma>": closed without one
};

// Lets gtest print a case by its name.
void PrintTo(const CasoSeletor &c, std::ostream *os)
{
    *os << c.nome;
}

// Markers that no vehicle text can equal. resposta starts as aberto, and the callback writes
// nenhuma when it receives an empty optional.
const QString aberto = QStringLiteral("<aberto>");
const QString nenhuma = QStringLiteral("<nenhuma>");

class Seletor : public ::testing::TestWithParam<CasoSeletor> {
protected:
    // Portuguese is set before anything is shown, so the expected titles and entries are the
    // Portuguese texts.
    void SetUp() override
    {
        AllTexts::setLanguage(QStringLiteral("ptbr"));
        tela.resize(1280, 720);
        tela.show();
    }
    void TearDown() override { fecharDialogos(); }

    // Steps: "digitar:x" types x into an emptied field; "tocar:x" taps the
    // entry reading x; "voltar" clicks the bottom button; "esc", "baixo",
    // "enter" press keys where the keyboard is; "fora" clicks outside the
    // box; "ver:a|b" checks the list; "quantos:n" its size; "titulo:x" and
    // "campo:x" check the title and the field.
    void executar(const QStringList &passos)
    {
        for (const QString &passo : passos) {
            SCOPED_TRACE(passo.toStdString());
            // section() splits at the first colon only: op is what comes before it, and arg is
            // everything after, colons included. "ver:" gives an empty arg.
            const QString op = passo.section(QLatin1Char(':'), 0, 0);
            const QString arg = passo.section(QLatin1Char(':'), 1);
            // d is a QPointer and becomes null once the dialog is deleted, so any step after an
            // early close fails here.
            ASSERT_NE(d, nullptr) << "the dialog closed too soon";
            if (op == QLatin1String("digitar")) {
                // The field is cleared first, so each digitar step replaces the query instead of
                // appending to it.
                d->campoBusca()->clear();
                QTest::keyClicks(d->campoBusca(), arg);
            } else if (op == QLatin1String("tocar")) {
                // The entry is found by its exact text; if absent, every entry is printed.
                const int linha = d->entradas().indexOf(arg);
                ASSERT_GE(linha, 0) << d->entradas().join(QLatin1Char('|')).toStdString();
                QListWidgetItem *item = d->lista()->item(linha);
                // Scrolling first puts the item inside the viewport, so the click at its
                // rectangle's centre lands on it.
                d->lista()->scrollToItem(item);
                QTest::mouseClick(d->lista()->viewport(), Qt::LeftButton, {},
                                  d->lista()->visualItemRect(item).center());
            } else if (op == QLatin1String("voltar")) {
                QTest::mouseClick(d->botaoInferior(), Qt::LeftButton);
            } else if (op == QLatin1String("fora")) {
                // Clicks at (3, 3) in the dialog's own coordinates.
                QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(3, 3));
            } else if (op == QLatin1String("esc") || op == QLatin1String("baixo") || op == QLatin1String("enter")) {
                const Qt::Key k = op == QLatin1String("esc")     ? Qt::Key_Escape
                                  : op == QLatin1String("baixo") ? Qt::Key_Down
                                                                 : Qt::Key_Return;
                // The key goes to whichever widget in the window holds focus, so baixo after
                // digitar acts from the search field.
                QTest::keyClick(tela.window()->focusWidget(), k);
            } else if (op == QLatin1String("ver")) {
                // An empty arg means an empty list, because splitting an empty string would give
                // one empty entry.
                EXPECT_EQ(d->entradas(), arg.isEmpty() ? QStringList() : arg.split(QLatin1Char('|')));
            } else if (op == QLatin1String("quantos")) {
                EXPECT_EQ(d->entradas().size(), arg.toInt());
            } else if (op == QLatin1String("titulo")) {
                EXPECT_EQ(d->titulo(), arg);
            } else if (op == QLatin1String("campo")) {
                // Both the visible field text and busca() must agree with arg.
                EXPECT_EQ(d->campoBusca()->text(), arg);
                EXPECT_EQ(d->busca(), arg);
            } else {
                FAIL() << "unknown step";
            }
            // Lets queued events run after each step, so the next step sees the updated list or
            // title.
            QCoreApplication::processEvents();
        }
    }

    QWidget tela;
    // Guarded pointer, so a dialog that deletes itself shows up as null.
    QPointer<SeletorDialogBase> d;
};

TEST_P(Seletor, TypedTextTapsAndKeysGiveTheAnswer)
{
    const CasoSeletor &c = GetParam();
    // Counts callback calls: a case still open expects 0, and every other case expects exactly 1.
    int chamadas = 0;
    QString resposta = aberto;
    if (c.texto) {
        d = SeletorDialog::mostrar(&tela, [&](std::optional<QString> r) {
            ++chamadas;
            resposta = r ? *r : nenhuma;
        });
    } else {
        d = SeletorDialogEnum::mostrar(&tela, [&](std::optional<VeiculoEnum> r) {
            ++chamadas;
            // The enum answer is compared as text, for example "VeiculoEnum.volvoE5FH".
            resposta = r ? textoVeiculoEnum(*r) : nenhuma;
        });
    }
    ASSERT_TRUE(d->isVisible());
    // The dialog must cover the screen it was opened over.
    EXPECT_EQ(d->coberta(), &tela);
    EXPECT_EQ(d->titulo(), QStringLiteral("Selecione uma categoria"));
    EXPECT_EQ(d->entradas(), (QStringList{QStringLiteral("Leve"), QStringLiteral("Pesado")}));
    executar(c.passos);
    EXPECT_EQ(resposta, c.resposta);
    EXPECT_EQ(chamadas, c.resposta == aberto ? 0 : 1);
    if (c.resposta != aberto) {
        // Deletion may be deferred, so events run first; a null pointer or a hidden dialog both
        // pass.
        QCoreApplication::processEvents();
        EXPECT_TRUE(!d || !d->isVisible()) << "the dialog stays after its answer";
    }
    // Still open: gone with no answer, before the answer's receiver is.
    delete d.data();
}

const QString fase1 = QStringLiteral("Pesado - Mercedes E5 - Fase 1");
const QString fase2 = QStringLiteral("Pesado - Mercedes E5 - Fase 2");
const QString manVeiculos = QStringLiteral(
    "Pesado - MAN - MAN E5|Pesado - MAN - Constellation E6|Pesado - MAN - Meteor|Pesado - MAN - Meteor E5");
// The 15 entries of the heavy level, in the order the chooser lists them.
const QString nivelPesado = QStringLiteral(
    "Volkswagen E5|Volkswagen E6|Iveco E5|Iveco E6|Mercedes E5|Mercedes E6|Volvo E5|Volvo E6|Scania E5|"
    "Scania E6|MAN|FORD|DAF E5|DAF E6|Agralle");

// Each behaviour once per variant: the same steps, the variant's answer.
INSTANTIATE_TEST_SUITE_P(
    Casos, Seletor,
    ::testing::Values(
        CasoSeletor{"fecharJaEnum", false, {"voltar"}, nenhuma},
        CasoSeletor{"fecharJaTexto", true, {"voltar"}, nenhuma},
        CasoSeletor{"tresNiveisEnum", false,
                    {"tocar:Pesado", "titulo:Pesado", "ver:" + nivelPesado, "tocar:Volvo E5",
                     "titulo:Pesado → Volvo E5", "ver:Classico|VM|FH", "tocar:FH"},
                    "VeiculoEnum.volvoE5FH"},
        CasoSeletor{"tresNiveisTexto", true,
                    {"tocar:Pesado", "tocar:Volvo E5", "titulo:Pesado → Volvo E5", "tocar:FH"}, "Volvo E5 - FH"},
        CasoSeletor{"folhaDiretaTexto", true, {"tocar:Leve", "tocar:Jeep"}, "Jeep"},
        CasoSeletor{"faseEnum", false, {"digitar:fase", "ver:" + fase1 + "|" + fase2, "tocar:" + fase2},
                    "VeiculoEnum.mercedesE5Fase2"},
        CasoSeletor{"faseTexto", true, {"digitar:FASE", "ver:" + fase1 + "|" + fase2, "tocar:" + fase2},
                    "Mercedes E5 - Fase 2"},
        CasoSeletor{"dailyEnum", false, {"digitar:daily", "ver:Leve - Iveco Leve - Daily", "tocar:Leve - Iveco Leve - Daily"},
                    "VeiculoEnum.ivecoDaily"},
        CasoSeletor{"dailyTexto", true,
                    {"digitar:daily", "ver:", "digitar:iveco leve", "ver:Leve - Iveco Leve", "tocar:Leve - Iveco Leve"},
                    "Iveco Leve"},
        CasoSeletor{"fiatListaDois", false, {"digitar:fiat", "ver:Leve - Fiat|Leve - Fiat - Scudo"}, aberto},
        CasoSeletor{"categoriaNaBusca", true, {"digitar:pesado", "quantos:24"}, aberto},
        CasoSeletor{"buscaIgnoraCaminhoEnum", false,
                    {"tocar:Pesado", "tocar:Volvo E5", "digitar:man", "ver:" + manVeiculos,
                     "tocar:Pesado - MAN - Meteor E5"},
                    "VeiculoEnum.meteorE5"},
        CasoSeletor{"buscaIgnoraCaminhoTexto", true,
                    {"tocar:Pesado", "tocar:Volvo E5", "digitar:man", "ver:" + manVeiculos,
                     "tocar:Pesado - MAN - Meteor E5"},
                    "MAN - Meteor E5"},
        CasoSeletor{"voltarDaProfundidadeDois", false,
                    {"tocar:Pesado", "tocar:Volvo E5", "digitar:fh", "voltar", "titulo:Pesado", "campo:",
                     "ver:" + nivelPesado},
                    aberto},
        CasoSeletor{"escNaProfundidadeDois", true,
                    {"tocar:Pesado", "tocar:Volvo E5", "esc", "titulo:Pesado", "esc",
                     "titulo:Selecione uma categoria", "esc"},
                    nenhuma},
        CasoSeletor{"toqueForaNadaFaz", false, {"fora", "titulo:Selecione uma categoria", "ver:Leve|Pesado"}, aberto},
        CasoSeletor{"tecladoDoCampoALista", false, {"digitar:fh", "baixo", "enter"}, "VeiculoEnum.volvoE5FH"}));

// Both choosers speak the language in force, down to the category a leaf
// sits under; the answer is the same vehicle or path in every language.
struct CasoLinguaSeletor {
    const char *lingua;
    // Expected texts in the case's language: the title, the search placeholder, the bottom button
    // before and after entering a level, and the two category names.
    const char *titulo, *pesquisar, *fechar, *voltar, *leve, *pesado;
};
void PrintTo(const CasoLinguaSeletor &c, std::ostream *os) { *os << c.lingua; }

class SeletorNaLingua : public ::testing::TestWithParam<CasoLinguaSeletor> {
protected:
    void TearDown() override { fecharDialogos(); }
};

TEST_P(SeletorNaLingua, ShowsItsTextsAndAnswersTheSameVehicle)
{
    const CasoLinguaSeletor &c = GetParam();
    // Sets the case's language for this test.
    IdiomaTeste idioma(QString::fromLatin1(c.lingua));
    const QString pesado = QString::fromUtf8(c.pesado);
    QWidget tela;
    tela.resize(1280, 720);
    tela.show();
    std::optional<VeiculoEnum> veiculo;
    std::optional<QString> caminho;
    // The enum dialog is kept in a guarded pointer, while the text dialog is created inside the
    // loop's list. Both are opened over the same screen and driven by the same taps.
    QPointer<SeletorDialogBase> enumerado = SeletorDialogEnum::mostrar(&tela, [&](auto r) { veiculo = r; });
    for (SeletorDialogBase *d : {static_cast<SeletorDialogBase *>(enumerado),
                                 static_cast<SeletorDialogBase *>(SeletorDialog::mostrar(&tela, [&](auto r) { caminho = r; }))}) {
        EXPECT_EQ(d->titulo(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(d->campoBusca()->placeholderText(), QString::fromUtf8(c.pesquisar));
        EXPECT_EQ(d->botaoInferior()->text(), QString::fromUtf8(c.fechar));
        EXPECT_EQ(d->entradas(), (QStringList{QString::fromUtf8(c.leve), pesado}));
        // Entry 1 is the heavy category. The title then becomes its name and the bottom button
        // turns from close into back.
        d->tocarEntrada(1);
        EXPECT_EQ(d->titulo(), pesado);
        EXPECT_EQ(d->botaoInferior()->text(), QString::fromUtf8(c.voltar));
        // Volvo E5 and FH are looked up by the same text in every language; only the category
        // names change.
        d->tocarEntrada(d->entradas().indexOf(QStringLiteral("Volvo E5")));
        d->tocarEntrada(d->entradas().indexOf(QStringLiteral("FH")));
        QCoreApplication::processEvents();
    }
    // Each callback stores its answer, so the same vehicle and the same path must arrive whatever
    // the language.
    EXPECT_EQ(veiculo, VeiculoEnum::volvoE5FH);
    EXPECT_EQ(caminho, QStringLiteral("Volvo E5 - FH"));
}

INSTANTIATE_TEST_SUITE_P(
    Linguas, SeletorNaLingua,
    ::testing::Values(CasoLinguaSeletor{"en", "Select a category", "Search", "Close", "Back", "Light", "Heavy"},
                      CasoLinguaSeletor{"fr", "Sélectionnez une catégorie", "Rechercher", "Fermer", "Retour", "Léger",
                                        "Lourd"}),
    [](const auto &info) { return std::string(info.param.lingua); });

TEST(SeletorArvore, LeavesOutsideTheTreeCannotBeChosen)
{
    QStringList todos;
    // An empty query with the flag set lists every leaf of the enum tree, and there must be 30.
    for (const ResultadoBusca &r : buscarEmTodasCategorias(arvoreVeiculosEnum(), QString(), true))
        todos << r.titulo;
    EXPECT_EQ(todos.size(), 30);
    // Enum names that no leaf of the tree may carry.
    const QStringList foraDaArvore{QStringLiteral("ivecoLeve"), QStringLiteral("vwLeve"), QStringLiteral("fiatToro")};
    for (const ResultadoBusca &r : buscarEmTodasCategorias(arvoreVeiculosEnum(), QString(), true)) {
        // Each result's label path must lead back to an item that holds a value, and that value's
        // enum name must not be in the excluded list.
        const ItemSeletor *i = itemPorCaminho(arvoreVeiculosEnum(), r.rotulos);
        ASSERT_TRUE(i && i->valor);
        EXPECT_FALSE(foraDaArvore.contains(QString::fromLatin1(nomeEnum(VeiculoEnum(*i->valor)))));
    }
}

TEST(Veiculos, NamesAndCodesOfTheRequest)
{
    // Fixed request texts and codes for a few vehicles; fiatToro has an empty display name.
    EXPECT_EQ(textoVeiculoEnum(VeiculoEnum::mercedesSprinter), QStringLiteral("VeiculoEnum.mercedesSprinter"));
    EXPECT_EQ(nomeExibicaoVeiculo(VeiculoEnum::volvoE5FH), QStringLiteral("Volvo FH Euro 5"));
    EXPECT_EQ(nomeExibicaoVeiculo(VeiculoEnum::scaniaE5S), QStringLiteral("Scania Série S Euro 5"));
    EXPECT_EQ(codigoVeiculo(VeiculoEnum::vwE5), 0);
    EXPECT_EQ(codigoVeiculo(VeiculoEnum::vwE6Cummins), 1);
    EXPECT_EQ(codigoVeiculo(VeiculoEnum::dafE6), 35);
    EXPECT_EQ(codigoVeiculo(VeiculoEnum::agralle), 19);
    EXPECT_TRUE(nomeExibicaoVeiculo(VeiculoEnum::fiatToro).isEmpty());
}

} // namespace
