// AllTexts: where a catalogue is read from, how values are shown, and that a
// failed load never loses the texts already in force.
#include "ambiente_teste.h"
#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "comum/log.h"
#include "comum/textos_embutidos.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <optional>

#ifdef Q_OS_UNIX
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#endif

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

// The shipped Portuguese catalogue, as written in the source tree: what the
// program carries built in.
const QJsonObject &portuguesNoFonte()
{
    static const QJsonObject o = [] {
        QFile f(QStringLiteral(OMBRELUX_SOURCE_DIR "/assets/jsons/textosptbr.json"));
        f.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(f.readAll()).object();
    }();
    return o;
}

QString embutido(const char *chave) { return portuguesNoFonte().value(QLatin1String(chave)).toString(); }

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

// Only a key the program does not ship has no text anywhere.
TEST_F(TextosFixture, KeyTheProgramDoesNotShipGivesNullAndLogsNothing)
{
    escreverCatalogo("ptbr", R"({"ppm": "ppm"})");
    AllTexts::setLanguage("ptbr");
    log.limpar();
    EXPECT_EQ(AllTexts::getTexto("chaveinexistente"), QStringLiteral("null"));
    EXPECT_EQ(AllTexts::getTexto("PPM"), QStringLiteral("null")); // keys are case-sensitive
    EXPECT_EQ(AllTexts::texto("chaveinexistente"), QStringLiteral("null"));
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
TEST_P(TextoDeReserva, MissingOrNonTextEntryTakesThePortugueseTextAndLogsIt)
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

// No table; screens show the built-in texts, never the keys.
TEST_P(CargaFalha, WithoutAnEarlierLoadLeavesNoTable)
{
    carregarFalho();
    EXPECT_FALSE(AllTexts::carregado());
    EXPECT_EQ(AllTexts::getTexto("sim"), std::nullopt);
    EXPECT_EQ(AllTexts::texto("sim"), embutido("sim"));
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

TEST(TextosEmbutidos, AreTheShippedPortugueseCatalogue)
{
    ASSERT_FALSE(portuguesNoFonte().isEmpty());
    EXPECT_EQ(ombrelux::textosEmbutidos(), portuguesNoFonte());
}

struct CasoDano {
    const char *nome;
    const char *idioma;              // the language asked for; "en" holds only "sim"
    std::optional<QByteArray> ptbr;  // nothing: the Portuguese file is missing
    bool comTabela;                  // a catalogue is in force afterwards
};

void PrintTo(const CasoDano &c, std::ostream *os) { *os << c.nome; }

class CatalogoDanificado : public TextosFixture, public ::testing::WithParamInterface<CasoDano> {};

// Whatever happened to the Portuguese catalogue, the texts read: the built-in
// ones, never "null", a key or JSON; the damaged file is named once.
TEST_P(CatalogoDanificado, ReadsTheBuiltInTextsNeverNullKeyOrJson)
{
    const CasoDano &c = GetParam();
    if (c.ptbr)
        escreverCatalogo("ptbr", *c.ptbr);
    escreverCatalogo("en", R"({"sim": "Yes"})");
    AllTexts::setLanguage(QString::fromLatin1(c.idioma));
    EXPECT_EQ(AllTexts::carregado(), c.comTabela);
    log.limpar();

    AllTexts::Conferencia conferencia;
    for (const char *chave : {"gerarrelatorio", "conclusao", "aprovado", "aquecedormangueira ", "carga:"}) {
        for (int vez = 0; vez < 2; ++vez) {
            const QString t = AllTexts::texto(QString::fromLatin1(chave));
            EXPECT_EQ(t, embutido(chave)) << chave;
            EXPECT_NE(t, QStringLiteral("null"));
            EXPECT_NE(t, QString::fromLatin1(chave));
            EXPECT_FALSE(t.startsWith(QLatin1Char('[')) || t.startsWith(QLatin1Char('{'))) << t.toStdString();
            EXPECT_EQ(AllTexts::getTexto(QString::fromLatin1(chave)),
                      c.comTabela ? std::optional<QString>(t) : std::nullopt);
        }
    }
    EXPECT_TRUE(conferencia.completa()) << conferencia.faltando().join(',').toStdString();
    ASSERT_EQ(log.linhas().size(), 1) << log.linhas().join('\n').toStdString();
    EXPECT_TRUE(log.linhas().at(0).contains(caminhoEsperado("ptbr"))) << log.linhas().at(0).toStdString();
    EXPECT_TRUE(log.linhas().at(0).contains(QStringLiteral("textos embutidos"))) << log.linhas().at(0).toStdString();
    if (QString::fromLatin1(c.idioma) == QLatin1String("en"))
        EXPECT_EQ(AllTexts::texto("sim"), QStringLiteral("Yes"));
}

INSTANTIATE_TEST_SUITE_P(
    Danos, CatalogoDanificado,
    ::testing::Values(
        CasoDano{"ArquivoAusente", "ptbr", std::nullopt, false},
        CasoDano{"ArquivoVazio", "ptbr", QByteArray(), false},
        CasoDano{"NaoEJson", "ptbr", QByteArray(R"({"gerarrelatorio": )"), false},
        CasoDano{"ListaJson", "ptbr", QByteArray(R"(["gerarrelatorio", "Gerar"])"), false},
        CasoDano{"ChavesAusentes", "ptbr", QByteArray(R"({"sim": "Sim!"})"), true},
        CasoDano{"ChavesNulas", "ptbr",
                 QByteArray(R"({"gerarrelatorio": null, "conclusao": null, "aprovado": null,
                                "aquecedormangueira ": null, "carga:": null})"), true},
        CasoDano{"ChavesListaEObjeto", "ptbr",
                 QByteArray(R"({"gerarrelatorio": ["Gerar"], "conclusao": {"texto": "Conclusão"}, "aprovado": [],
                                "aquecedormangueira ": {}, "carga:": [null]})"), true},
        // Another language leans on Portuguese for what it lacks.
        CasoDano{"InglesSemPortugues", "en", std::nullopt, true},
        CasoDano{"InglesComPortuguesQueNaoEJson", "en", QByteArray("{\"sim\""), true},
        CasoDano{"InglesComPortuguesNulo", "en", QByteArray(R"({"gerarrelatorio": null, "conclusao": [1]})"), true},
        // An unknown language falls back to a Portuguese file that is damaged too.
        CasoDano{"IdiomaDesconhecidoSemPortugues", "xx", std::nullopt, false}),
    [](const auto &info) { return std::string(info.param.nome); });

// A report gathers its texts inside a watch: only keys without text anywhere
// are named, each once, and every watch alive sees them.
TEST_F(TextosFixture, WatchNamesOnlyKeysWithoutTextAnywhere)
{
    escreverCatalogo("ptbr", R"({"sim": "Sim", "nao": null})");
    AllTexts::setLanguage("ptbr");
    AllTexts::texto("chaveinexistente"); // before the watch: not its business

    AllTexts::Conferencia fora;
    EXPECT_EQ(AllTexts::texto("sim"), QStringLiteral("Sim"));
    EXPECT_EQ(AllTexts::texto("nao"), embutido("nao"));
    {
        AllTexts::Conferencia dentro;
        EXPECT_EQ(AllTexts::texto("chaveinexistente"), QStringLiteral("null"));
        EXPECT_EQ(AllTexts::getTexto("outrachave"), QStringLiteral("null"));
        AllTexts::texto("chaveinexistente");
        EXPECT_EQ(dentro.faltando(), (QStringList{"chaveinexistente", "outrachave"}));
    }
    AllTexts::texto("terceirachave");
    EXPECT_FALSE(fora.completa());
    EXPECT_EQ(fora.faltando(), (QStringList{"chaveinexistente", "outrachave", "terceirachave"}));
}

// Before any language was asked for there is nothing to speak: keys show, and
// a watch counts them as missing, so no report is written that way.
TEST_F(TextosFixture, BeforeAnyLanguageKeysCountAsMissing)
{
    AllTexts::Conferencia conferencia;
    EXPECT_EQ(AllTexts::texto("sim"), QStringLiteral("sim"));
    EXPECT_EQ(conferencia.faltando(), QStringList{"sim"});
}

#ifdef Q_OS_UNIX
// A catalogue path that is a pipe: opening it to read would wait for a writer
// that never comes, before any window. It is refused at once and the built-in
// texts read. (Should it block, a writer opened after a while releases it, so
// the test fails instead of hanging.)
TEST_F(TextosFixture, CatalogueThatIsAPipeDoesNotHoldUpTheStart)
{
    const QString caminho = caminhoEsperado("ptbr");
    QFile::remove(caminho);
    ASSERT_EQ(::mkfifo(QFile::encodeName(caminho).constData(), 0600), 0);
    // A writer can open a pipe without waiting only while a reader holds it:
    // that is the sign the start-up was held.
    std::atomic<bool> pronto{false};
    std::atomic<bool> segurou{false};
    std::thread liberador([&] {
        for (int i = 0; i < 50 && !pronto; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!pronto) {
            const int fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                segurou = true;
                ::close(fd);
            }
        }
    });
    AllTexts::setLanguage(QStringLiteral("ptbr"));
    pronto = true;
    liberador.join();
    EXPECT_FALSE(segurou);
    EXPECT_EQ(AllTexts::texto(QStringLiteral("gerarrelatorio")), embutido("gerarrelatorio"));
    EXPECT_TRUE(std::any_of(log.linhas().begin(), log.linhas().end(),
                            [&](const QString &l) { return l.contains(caminho); }))
        << log.linhas().join('\n').toStdString();
}
#endif
