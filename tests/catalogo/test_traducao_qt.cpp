// The toolkit's own dialogs follow the workstation's language: loading a
// catalogue installs Qt's translation of the same language in place of the
// one before.
#include "comum/all_texts.h"
#include "comum/traducao_qt.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

struct CasoQt {
    const char *codigo;
    const char *arquivo;  // Qt's translation file, without extension
    const char *cancelar; // the standard Cancel button in that language
    const char *abrir;    // the file chooser's Open button
};

void PrintTo(const CasoQt &c, std::ostream *os) { *os << c.codigo; }

class TraducaoQt : public ::testing::TestWithParam<CasoQt> {
protected:
    void TearDown() override { AllTexts::descarregar(); }
};

QString traduzir(const char *contexto, const char *texto)
{
    return QCoreApplication::translate(contexto, texto);
}

TEST_P(TraducaoQt, FollowsTheCatalogueLoaded)
{
    const CasoQt &c = GetParam();
    EXPECT_EQ(traducaoQt::nomeArquivo(QString::fromLatin1(c.codigo)), QString::fromLatin1(c.arquivo));
    // From another language to this one, so the switch itself is seen.
    AllTexts::setLanguage(QString::fromLatin1(c.codigo == std::string("it") ? "fr" : "it"));
    AllTexts::setLanguage(QString::fromLatin1(c.codigo));
    ASSERT_EQ(traducaoQt::instalada(), QString::fromLatin1(c.codigo))
        << "is Debian's qt6-translations-l10n installed?";
    EXPECT_EQ(traduzir("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancelar));
    EXPECT_EQ(traduzir("QFileDialog", "&Open"), QString::fromUtf8(c.abrir));
}

INSTANTIATE_TEST_SUITE_P(CincoIdiomas, TraducaoQt,
                         ::testing::Values(CasoQt{"ptbr", "qtbase_pt_BR", "Cancelar", "&Abrir"},
                                           CasoQt{"en", "qtbase_en", "Cancel", "&Open"},
                                           CasoQt{"es", "qtbase_es", "Cancelar", "&Abrir"},
                                           CasoQt{"it", "qtbase_it", "Annulla", "&Apri"},
                                           CasoQt{"fr", "qtbase_fr", "Annuler", "&Ouvrir"}),
                         [](const auto &info) { return std::string(info.param.codigo); });

// A language the workstation does not offer leaves the toolkit in its own
// English, without the previous language's words.
TEST(TraducaoQtDesconhecida, LeavesTheToolkitInEnglish)
{
    ASSERT_TRUE(traducaoQt::instalar(QStringLiteral("fr")));
    EXPECT_EQ(traducaoQt::nomeArquivo(QStringLiteral("xx")), QString());
    EXPECT_FALSE(traducaoQt::instalar(QStringLiteral("xx")));
    EXPECT_EQ(traducaoQt::instalada(), QString());
    EXPECT_EQ(traduzir("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

} // namespace
