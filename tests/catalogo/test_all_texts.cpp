// AllTexts: where a catalogue is read from, how values are shown, and that a
// failed load never loses the texts already in force.
#include "ambiente_teste.h"
#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "comum/log.h"

#include <gtest/gtest.h>
#include <optional>

using ombrelux::CapturaLog;

// Readable failure messages for texts.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class TextosFixture : public ::testing::Test {
protected:
    void SetUp() override { AllTexts::descarregar(); }
    void TearDown() override { AllTexts::descarregar(); }

    void escreverCatalogo(const QString &codigo, const QByteArray &json)
    {
        raiz.escrever(QStringLiteral("assets/jsons/textos") + codigo + QStringLiteral(".json"), json);
    }
    // The asset root ends in a separator and the relative path starts with
    // one: the doubled separator is expected.
    QString caminhoEsperado(const QString &codigo) const
    {
        return raiz.dir.path() + QStringLiteral("//assets/jsons/textos") + codigo + QStringLiteral(".json");
    }

    RaizTemporaria raiz;
    CapturaLog log;
};

} // namespace

TEST_F(TextosFixture, FrenchIsReadFromTheAssetRootFollowedByItsRelativePath)
{
    EXPECT_EQ(AllTexts::caminhoCatalogo("fr"), caminhoEsperado("fr"));

    AllTexts::setLanguage("fr");
    EXPECT_TRUE(log.contem(QStringLiteral("Arquivo não encontrado no Windows: ") + caminhoEsperado("fr")));

    escreverCatalogo("fr", R"({"ppm": "ppm fr"})");
    log.limpar();
    AllTexts::setLanguage("fr");
    EXPECT_EQ(AllTexts::getTexto("ppm"), QStringLiteral("ppm fr"));
    EXPECT_EQ(log.linhas(), (QStringList{QStringLiteral("Configuração do idioma iniciada: fr"),
                                         QStringLiteral("diretorio (Windows): ") + Configuracoes::mainAddr()}));
}

struct CasoValor {
    const char *json;
    const char *texto;
};

class ValorDoCatalogo : public TextosFixture, public ::testing::WithParamInterface<CasoValor> {};

TEST_P(ValorDoCatalogo, IsShownAsItsTextForm)
{
    escreverCatalogo("ptbr", QByteArray(R"({"ppm": )") + GetParam().json + "}");
    AllTexts::setLanguage("ptbr");
    EXPECT_EQ(AllTexts::getTexto("ppm"), QString::fromUtf8(GetParam().texto));
    EXPECT_EQ(AllTexts::texto("ppm"), QString::fromUtf8(GetParam().texto));
}

INSTANTIATE_TEST_SUITE_P(Valores, ValorDoCatalogo,
                         ::testing::Values(CasoValor{"5", "5"}, CasoValor{"-3", "-3"}, CasoValor{"2.5", "2.5"},
                                           CasoValor{R"("Pressão")", "Pressão"}, CasoValor{R"("")", ""}));

TEST_F(TextosFixture, MissingKeyGivesNullAndLogsNothing)
{
    escreverCatalogo("ptbr", R"({"ppm": "ppm"})");
    AllTexts::setLanguage("ptbr");
    log.limpar();
    EXPECT_EQ(AllTexts::getTexto("carga:"), QStringLiteral("null"));
    EXPECT_EQ(AllTexts::getTexto("PPM"), QStringLiteral("null")); // keys are case-sensitive
    EXPECT_EQ(AllTexts::texto("carga:"), QStringLiteral("null"));
    EXPECT_TRUE(log.linhas().isEmpty());
}

TEST_F(TextosFixture, WithoutATableLookupsGiveNothingAndScreensShowTheKey)
{
    EXPECT_FALSE(AllTexts::carregado());
    EXPECT_EQ(AllTexts::getTexto("ppm"), std::nullopt);
    EXPECT_EQ(AllTexts::texto("aquecedormangueira "), QStringLiteral("aquecedormangueira "));
    EXPECT_EQ(tr_("conectar"), QStringLiteral("conectar"));
}

TEST_F(TextosFixture, ASuccessfulLoadReplacesTheWholeTable)
{
    escreverCatalogo("ptbr", R"({"sim": "Sim", "nao": "Não"})");
    escreverCatalogo("en", R"({"sim": "Yes"})");
    AllTexts::setLanguage("ptbr");
    AllTexts::setLanguage("en");
    EXPECT_EQ(AllTexts::getTexto("sim"), QStringLiteral("Yes"));
    // What English lacks comes from the Portuguese catalogue.
    EXPECT_EQ(AllTexts::getTexto("nao"), QStringLiteral("Não"));
}

struct CasoReserva {
    const char *chave;
    const char *texto;
};

class TextoDeReserva : public TextosFixture, public ::testing::WithParamInterface<CasoReserva> {};

// A key English lacks, or holds as nothing a screen can show, takes the
// Portuguese text; a key neither has stays "null".
TEST_P(TextoDeReserva, NuncaChaveNullOuJson)
{
    escreverCatalogo("ptbr", R"({"sim":"Sim","nao":"Não","lista":"Lista","obj":"Objeto","num":"cinco","falta":"Falta"})");
    escreverCatalogo("en", R"({"sim":"Yes","nao":null,"lista":[1,2],"obj":{"a":1},"num":5})");
    AllTexts::setLanguage("en");
    log.limpar();
    EXPECT_EQ(AllTexts::texto(GetParam().chave), QString::fromUtf8(GetParam().texto));
    AllTexts::texto(GetParam().chave);
    const bool usouReserva = QString::fromUtf8(GetParam().texto) != QStringLiteral("Yes")
        && QString::fromUtf8(GetParam().texto) != QStringLiteral("5") && QString::fromUtf8(GetParam().texto) != QStringLiteral("null");
    EXPECT_EQ(log.linhas().size(), usouReserva ? 1 : 0) << log.linhas().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, TextoDeReserva,
                         ::testing::Values(CasoReserva{"sim", "Yes"}, CasoReserva{"nao", "Não"},
                                           CasoReserva{"lista", "Lista"}, CasoReserva{"obj", "Objeto"},
                                           CasoReserva{"num", "5"}, CasoReserva{"falta", "Falta"},
                                           CasoReserva{"nenhum", "null"}));

TEST_F(TextosFixture, UnknownLanguageAtStartUsesPortugueseAndSaysSo)
{
    escreverCatalogo("ptbr", R"({"sim": "Sim"})");
    AllTexts::setLanguage("xx");
    EXPECT_EQ(AllTexts::texto("sim"), QStringLiteral("Sim"));
    EXPECT_TRUE(log.contem(QStringLiteral("Idioma 'xx' indisponível: usando ptbr"))) << log.linhas().join('\n').toStdString();
}

struct CasoFalha {
    const char *nome;
    std::optional<QByteArray> conteudo; // nothing: the file does not exist
    const char *linhaLog;               // the logged line starts with this
    bool comCaminho;                    // and ends with the catalogue's path
};

class CargaFalha : public TextosFixture, public ::testing::WithParamInterface<CasoFalha> {
protected:
    void carregarFalho()
    {
        if (GetParam().conteudo)
            escreverCatalogo("it", *GetParam().conteudo);
        log.limpar();
        AllTexts::setLanguage("it");
    }
    void esperarLinhaDeLog()
    {
        const QString prefixo = QString::fromUtf8(GetParam().linhaLog);
        if (GetParam().comCaminho) {
            EXPECT_TRUE(log.contem(prefixo + caminhoEsperado("it"))) << log.linhas().join('\n').toStdString();
            return;
        }
        int vezes = 0;
        for (const QString &linha : log.linhas())
            vezes += linha.startsWith(prefixo) && linha.size() > prefixo.size();
        EXPECT_EQ(vezes, 1) << log.linhas().join('\n').toStdString();
    }
};

TEST_P(CargaFalha, KeepsTheEarlierLanguage)
{
    escreverCatalogo("ptbr", R"({"ppm": "ppm pt"})");
    AllTexts::setLanguage("ptbr");
    carregarFalho();
    EXPECT_EQ(AllTexts::getTexto("ppm"), QStringLiteral("ppm pt"));
    esperarLinhaDeLog();
}

TEST_P(CargaFalha, WithoutAnEarlierLoadLeavesNoTable)
{
    carregarFalho();
    EXPECT_FALSE(AllTexts::carregado());
    EXPECT_EQ(AllTexts::texto("ppm"), QStringLiteral("ppm"));
    esperarLinhaDeLog();
}

INSTANTIATE_TEST_SUITE_P(
    Falhas, CargaFalha,
    ::testing::Values(CasoFalha{"ArquivoAusente", std::nullopt, "Arquivo não encontrado no Windows: ", true},
                      CasoFalha{"ArquivoVazio", QByteArray(), "Arquivo JSON vazio no Windows: ", true},
                      CasoFalha{"JsonInvalido", QByteArray(R"({"ppm": )"), "erro ao configurar o idioma: ", false},
                      CasoFalha{"ListaJson", QByteArray(R"(["ppm", "x"])"), "erro ao configurar o idioma: ", false},
                      CasoFalha{"TextoJson", QByteArray(R"("ppm")"), "erro ao configurar o idioma: ", false}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(TextosFixture, AssetRootNotSetIsLoggedAndKeepsTheTable)
{
    escreverCatalogo("ptbr", R"({"ppm": "ppm pt"})");
    AllTexts::setLanguage("ptbr");
    Configuracoes::definirMainAddr(QString());
    log.limpar();
    EXPECT_NO_THROW(AllTexts::setLanguage("en"));
    EXPECT_EQ(AllTexts::getTexto("ppm"), QStringLiteral("ppm pt"));
    ASSERT_EQ(log.linhas().size(), 2);
    EXPECT_EQ(log.linhas().at(0), QStringLiteral("Configuração do idioma iniciada: en"));
    EXPECT_TRUE(log.linhas().at(1).startsWith(QStringLiteral("erro ao configurar o idioma: ")));
}
