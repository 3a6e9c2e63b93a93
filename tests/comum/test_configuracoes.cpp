/*
 * Exercises the settings module and the file and scale helpers it relies on: loading and saving
 * configuracoes.json, turning the resolution text into a window size, fitting it to the screen,
 * and moving aside a file that cannot be read. Each RaizTemporaria gives a test its own folder
 * holding assets/jsons/configuracoes.json. Configuracoes keeps static state (userMap,
 * redimensionarJanela, escalaSalva, mainAddr) across tests, so tests that set a hook or a saved
 * scale put it back to nullptr or reset at their end. CapturaLog collects only the log lines
 * written after it is built, so it is created just before the step whose lines are counted.
 */
#include "ambiente_teste.h"
#include "comum/arquivo_regular.h"
#include "comum/configuracoes.h"
#include "comum/log.h"
#include "plataforma/plataforma.h"
#include "plataforma/programa_escala.h"
#include "comum/tema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using ombrelux::CapturaLog;

// With no file, loadData leaves the built-in defaults, and the display size is parsed from the
// default text "800x600".
TEST(Configuracoes, NoFileGivesDefaults)
{
    RaizTemporaria raiz;
    Configuracoes::loadData();
    EXPECT_EQ(Configuracoes::getResolucao(), "800x600");
    EXPECT_EQ(Configuracoes::getLingua(), "ptbr");
    EXPECT_EQ(Configuracoes::getResolucaoDisplaySize(), QSizeF(800, 600));
}

// A file that sets only resolucao changes the size but not the language, so missing keys keep
// their defaults.
TEST(Configuracoes, FileWithoutLanguageKeepsDefaultLanguage)
{
    RaizTemporaria raiz;
    raiz.escrever("assets/jsons/configuracoes.json", R"({"resolucao":"1536x793"})");
    Configuracoes::loadData();
    EXPECT_EQ(Configuracoes::getResolucaoDisplaySize(), QSizeF(1536, 793));
    EXPECT_EQ(Configuracoes::getLingua(), "ptbr");
}

// A number under linguagem is turned into its text, here "5", instead of being rejected.
TEST(Configuracoes, ValueOfAnotherTypeIsUsedAsText)
{
    RaizTemporaria raiz;
    raiz.escrever("assets/jsons/configuracoes.json", R"({"linguagem":5})");
    Configuracoes::loadData();
    EXPECT_EQ(Configuracoes::getLingua(), "5");
}

// Three kinds of bad file: text that is not JSON, JSON whose top level is an array, and an object
// with a trailing comma. Each must leave the map from the last good load ("en") and write exactly
// one line naming the configuration path.
TEST(Configuracoes, InvalidFileKeepsPreviousMapAndSaysWhy)
{
    RaizTemporaria raiz;
    raiz.escrever("assets/jsons/configuracoes.json", R"({"linguagem":"en"})");
    Configuracoes::loadData();
    for (const char *ruim : {"{nao e json", "[1,2]", R"({"linguagem":"es",})"}) {
        raiz.escrever("assets/jsons/configuracoes.json", ruim);
        // Built inside the loop so each bad file is counted on its own.
        CapturaLog log;
        Configuracoes::loadData();
        EXPECT_EQ(Configuracoes::getLingua(), "en") << ruim;
        ASSERT_EQ(log.linhas().size(), 1) << ruim;
        EXPECT_TRUE(log.linhas().first().startsWith(QStringLiteral("Configuração ilegível: ")
                                                    + Configuracoes::caminhoConfiguracao()))
            << log.linhas().first().toStdString();
    }
}

struct CasoTamanho {
    const char *texto;
    int largura;
    int altura;
};

class TamanhoDeTexto : public ::testing::TestWithParam<CasoTamanho> {};

// The width and the height fall back separately. Traced cases: "1280" has no height, giving
// 1280x600; "x720" has an empty width, giving 800x720; "1280.5x720" and "99999999999x720" have a
// width that is not an int, giving 800x720; "1280*720" has no 'x', so the whole text is one
// unparsable width and the height is missing, giving 800x600. Zero and negative sides also fall
// back, while 100000x100000 passes unchanged, since fitting to the screen happens elsewhere.
TEST_P(TamanhoDeTexto, FallsBackTo800x600PieceByPiece)
{
    RaizTemporaria raiz;
    QSize pedido;
    // The hook receives the requested size instead of a real window being resized. It is cleared
    // right after, because the lambda refers to the local pedido, which is gone once the test
    // ends.
    Configuracoes::redimensionarJanela = [&](int l, int a) { pedido = QSize(l, a); };
    Configuracoes::setWindowsSize(QString::fromUtf8(GetParam().texto));
    Configuracoes::redimensionarJanela = nullptr;
    EXPECT_EQ(pedido, QSize(GetParam().largura, GetParam().altura));

    // The start-up size never fails on a hand-edited value either.
    raiz.escrever("assets/jsons/configuracoes.json",
                  QJsonDocument(QJsonObject{{"resolucao", GetParam().texto}}).toJson());
    Configuracoes::loadData();
    EXPECT_EQ(Configuracoes::getResolucaoDisplaySize(), QSizeF(GetParam().largura, GetParam().altura));
}

void PrintTo(const CasoTamanho &c, std::ostream *os) { *os << '"' << c.texto << '"'; }

INSTANTIATE_TEST_SUITE_P(Casos, TamanhoDeTexto, ::testing::Values(
    CasoTamanho{"1280x720", 1280, 720}, CasoTamanho{"1536x793", 1536, 793}, CasoTamanho{"0x0", 800, 600},
    CasoTamanho{"abcxdef", 800, 600}, CasoTamanho{"1280", 1280, 600},
    CasoTamanho{"1280*720", 800, 600}, CasoTamanho{"", 800, 600}, CasoTamanho{"x720", 800, 720},
    CasoTamanho{"1e20x1e20", 800, 600}, CasoTamanho{"-50x-50", 800, 600}, CasoTamanho{"1280.5x720", 800, 720},
    CasoTamanho{"100000x100000", 100000, 100000}, CasoTamanho{"99999999999x720", 800, 720}));

// Start-up, every resize and the restart all ask for the configured size: a
// bad one is one line in the log, however often it is asked for.
class TamanhoInvalido : public ::testing::TestWithParam<const char *> {};

// Three rounds of both the display-size query and setWindowsSize, plus one more query, ask for the
// same bad value; only one line may appear. The expected message is built from the size that was
// actually used, so it holds for every fallback.
TEST_P(TamanhoInvalido, IsLoggedOnceHoweverOftenAskedFor)
{
    RaizTemporaria raiz;
    raiz.escrever("assets/jsons/configuracoes.json", QJsonDocument(QJsonObject{{"resolucao", GetParam()}}).toJson());
    Configuracoes::loadData();
    // An empty hook keeps setWindowsSize from touching a window while the log is checked.
    Configuracoes::redimensionarJanela = [](int, int) {};
    CapturaLog log;
    for (int i = 0; i < 3; ++i) {
        Configuracoes::getResolucaoDisplaySize();
        Configuracoes::setWindowsSize(Configuracoes::getResolucao());
    }
    Configuracoes::redimensionarJanela = nullptr;
    const QSize usado = Configuracoes::getResolucaoDisplaySize().toSize();
    ASSERT_EQ(log.linhas().size(), 1) << log.linhas().join('\n').toStdString();
    EXPECT_EQ(log.linhas().first(), QStringLiteral("resolução inválida: \"%1\"; a janela usa %2x%3")
                                        .arg(QString::fromUtf8(GetParam()))
                                        .arg(usado.width())
                                        .arg(usado.height()));
}

INSTANTIATE_TEST_SUITE_P(Casos, TamanhoInvalido,
                         ::testing::Values("abcxdef", "1280", "1280x720x2", "0x0", "-50x-50", "1280.5x720", ""));

// A valid size writes nothing. Each distinct bad text is logged once, in the order first seen,
// even though both are asked for twice; "1280" keeps its width in the message.
TEST(Configuracoes, ValidSizeIsNotLoggedAndEachInvalidOneHasItsLine)
{
    RaizTemporaria raiz;
    Configuracoes::redimensionarJanela = [](int, int) {};
    CapturaLog log;
    Configuracoes::setWindowsSize("1536x793");
    EXPECT_TRUE(log.linhas().isEmpty());
    for (int i = 0; i < 2; ++i)
        for (const char *t : {"1280", "abc"})
            Configuracoes::setWindowsSize(t);
    Configuracoes::redimensionarJanela = nullptr;
    EXPECT_EQ(log.linhas(), (QStringList{"resolução inválida: \"1280\"; a janela usa 1280x600",
                                         "resolução inválida: \"abc\"; a janela usa 800x600"}));
}

// The same oversized request fitted three times gives one line, and a request inside the screen
// gives none. The line reports the available area, the 800x600 minimum and the size used.
TEST(Configuracoes, SizeTheScreenCannotHoldIsLoggedOnce)
{
    RaizTemporaria raiz;
    CapturaLog log;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Configuracoes::limitarTamanho({100000, 100000}, {1366, 738}), QSize(1366, 738));
    EXPECT_EQ(Configuracoes::limitarTamanho({1280, 720}, {1366, 738}), QSize(1280, 720));
    EXPECT_EQ(log.linhas(), QStringList{"resolução 100000x100000 fora dos limites da tela (1366x738, mínimo 800x600);"
                                        " a janela usa 1366x738"});
}

struct CasoLimite {
    QSize pedido, disponivel, esperado;
};

class LimiteDaTela : public ::testing::TestWithParam<CasoLimite> {};

// Traced cases: 100000x100000 shrinks to the 1366x738 available; 640x480 is raised to 800x600;
// 1280x720 on a 1024x550 screen becomes 1024x600, because the minimum height wins over the screen;
// an empty available size means no screen is known, so the request is kept as is.
TEST_P(LimiteDaTela, InsideTheScreenAndNeverBelow800x600)
{
    EXPECT_EQ(Configuracoes::limitarTamanho(GetParam().pedido, GetParam().disponivel), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, LimiteDaTela, ::testing::Values(
    CasoLimite{{100000, 100000}, {1366, 738}, {1366, 738}}, CasoLimite{{1024, 700}, {1366, 738}, {1024, 700}},
    CasoLimite{{640, 480}, {1366, 738}, {800, 600}}, CasoLimite{{1280, 720}, {1024, 550}, {1024, 600}},
    CasoLimite{{1280, 720}, {}, {1280, 720}}));

// The two savers write into the same file without dropping each other's key or an unrelated key
// already there, and the output is compact JSON on one line.
TEST(Configuracoes, SaveJsonAfterSaveResolutionKeepsBothAndOtherKeys)
{
    RaizTemporaria raiz;
    raiz.escrever("assets/jsons/configuracoes.json", R"({"canalVideo":"https://exemplo"})");
    CapturaLog log;
    Configuracoes::saveResolution("1280x720");
    EXPECT_TRUE(log.contem("Resolução salva com sucesso: 1280x720"));
    Configuracoes::saveJson("en");

    const QByteArray escrito = raiz.ler("assets/jsons/configuracoes.json");
    EXPECT_FALSE(escrito.contains('\n')) << "written compactly";
    const QJsonObject o = QJsonDocument::fromJson(escrito).object();
    EXPECT_EQ(o.value("resolucao").toString(), "1280x720");
    EXPECT_EQ(o.value("linguagem").toString(), "en");
    EXPECT_EQ(o.value("canalVideo").toString(), "https://exemplo");
}

struct CasoIlegivel {
    const char *conteudo;
    bool idioma; // saveJson("en"); otherwise saveResolution("1280x720")
};

class ConfiguracaoIlegivel : public ::testing::TestWithParam<CasoIlegivel> {};

// A file the program cannot read is kept beside, untouched, before the new
// settings are written; the settings in force are not lost either.
TEST_P(ConfiguracaoIlegivel, IsKeptBesideNeverOverwritten)
{
    RaizTemporaria raiz;
    // The settings in force are set straight into userMap, since the unreadable file cannot supply
    // them; the rewritten file must carry them.
    Configuracoes::userMap = QJsonObject{{"resolucao", "1024x700"}, {"canalVideo", "https://exemplo"}};
    const QByteArray original = GetParam().conteudo;
    raiz.escrever("assets/jsons/configuracoes.json", original);
    CapturaLog log;
    if (GetParam().idioma)
        Configuracoes::saveJson("en");
    else
        Configuracoes::saveResolution("1280x720");

    // Only copies named configuracoes.json.<something>.ilegivel are listed, and there must be
    // exactly one, with the original bytes.
    const QStringList copias = QDir(raiz.caminho("assets/jsons")).entryList({"configuracoes.json.*.ilegivel"});
    ASSERT_EQ(copias.size(), 1);
    EXPECT_EQ(raiz.ler("assets/jsons/" + copias.first()), original);
    const QJsonObject o = QJsonDocument::fromJson(raiz.ler("assets/jsons/configuracoes.json")).object();
    EXPECT_EQ(o.value("canalVideo").toString(), "https://exemplo");
    EXPECT_EQ(o.value(GetParam().idioma ? "linguagem" : "resolucao").toString(), GetParam().idioma ? "en" : "1280x720");
    // Saving the language must also keep the resolution taken from userMap.
    if (GetParam().idioma)
        EXPECT_EQ(o.value("resolucao").toString(), "1024x700");
    // Counts the lines for this save that name both the configuration path and the copy; exactly
    // one is expected.
    int linhas = 0;
    for (const QString &l : log.linhas())
        linhas += l.startsWith(QStringLiteral("Configuração ilegível (") + Configuracoes::caminhoConfiguracao())
            && l.contains(copias.first());
    EXPECT_EQ(linhas, 1) << log.linhas().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ConfiguracaoIlegivel, ::testing::Values(
    CasoIlegivel{R"({"linguagem":"pt","resolucao":"1280x720",})", true}, CasoIlegivel{"{quebrado", false},
    CasoIlegivel{"[1,2]", true}));

#ifdef Q_OS_UNIX
namespace {
// Runs `acao` on a thread of its own and says whether it ended by itself. A
// read that waits on the FIFO is then released by opening its other end, so a
// regression fails the test instead of hanging it.
bool terminaSemEsperar(const std::function<void()> &acao, const QString &fifo)
{
    std::atomic<bool> terminou{false};
    std::thread t([&] {
        acao();
        terminou = true;
    });
    const bool sozinho = esperarAte([&] { return terminou.load(); }, 10000);
    while (!terminou) {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        QTest::qWait(20);
    }
    t.join();
    return sozinho;
}

// Any old file at the path is removed first, because mkfifo fails on an existing path. A failure
// is reported through EXPECT, and the path is still returned.
QString criarFifo(const QString &caminho)
{
    QFile::remove(caminho);
    EXPECT_EQ(::mkfifo(QFile::encodeName(caminho).constData(), 0644), 0) << caminho.toStdString();
    return caminho;
}

// stat follows symbolic links, so a link to a FIFO also counts; a missing path gives false.
bool ehFifo(const QString &caminho)
{
    struct stat st {};
    return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}
} // namespace

struct CasoArquivo {
    const char *nome;
    ombrelux::LeituraArquivo::Estado estado;
};

class ArquivoRegular : public ::testing::TestWithParam<CasoArquivo> {};

// One folder holds each kind of entry: a 7-byte file, a 65-byte file, a folder, a FIFO and a
// symbolic link to the small file. The link is followed and read. The content is empty unless the
// file was read, and the reason is empty only when it was read or is absent.
TEST_P(ArquivoRegular, OnlyASmallRegularFileIsRead)
{
    QTemporaryDir dir;
    const QString base = dir.path() + "/";
    QFile f(base + "comum");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"a\":1}");
    f.close();
    QFile grande(base + "grande");
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    // One byte over the limit of 64 passed to lerArquivoRegular below.
    grande.write(QByteArray(65, 'x'));
    grande.close();
    QDir().mkpath(base + "pasta");
    criarFifo(base + "fifo");
    ASSERT_TRUE(QFile::link(base + "comum", base + "atalho"));

    const QString caminho = base + QString::fromUtf8(GetParam().nome);
    ombrelux::LeituraArquivo r;
    // Run through terminaSemEsperar, so the FIFO case fails the test instead of blocking it.
    EXPECT_TRUE(terminaSemEsperar([&] { r = ombrelux::lerArquivoRegular(caminho, 64); }, base + "fifo"));
    EXPECT_EQ(r.estado, GetParam().estado);
    EXPECT_EQ(r.conteudo, r.lido() ? QByteArray("{\"a\":1}") : QByteArray());
    EXPECT_EQ(r.motivo.isEmpty(), r.lido() || r.estado == ombrelux::LeituraArquivo::Estado::ausente);
}

void PrintTo(const CasoArquivo &c, std::ostream *os) { *os << c.nome; }

INSTANTIATE_TEST_SUITE_P(Casos, ArquivoRegular, ::testing::Values(
    CasoArquivo{"comum", ombrelux::LeituraArquivo::Estado::lido},
    CasoArquivo{"atalho", ombrelux::LeituraArquivo::Estado::lido},
    CasoArquivo{"nada", ombrelux::LeituraArquivo::Estado::ausente},
    CasoArquivo{"fifo", ombrelux::LeituraArquivo::Estado::naoRegular},
    CasoArquivo{"pasta", ombrelux::LeituraArquivo::Estado::naoRegular},
    CasoArquivo{"grande", ombrelux::LeituraArquivo::Estado::grandeDemais}));

// A file is read into a buffer of its own size, whatever the limit: one of the
// limit's size (megabytes for the catalogue), even freed at once, leaves the C
// allocator keeping later large buffers on its heap for the rest of the run.
// A file of several blocks comes whole.
TEST(ArquivoRegularMemoria, TakesABufferOfTheFilesSizeNotTheLimits)
{
    QTemporaryDir dir;
    const auto escrever = [&](const QString &nome, const QByteArray &conteudo) {
        QFile f(dir.path() + "/" + nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    };
    const ombrelux::LeituraArquivo pequeno =
        ombrelux::lerArquivoRegular(escrever("pequeno", QByteArray(1000, 'x')), 8 * 1024 * 1024);
    ASSERT_TRUE(pequeno.lido());
    EXPECT_EQ(pequeno.conteudo.size(), 1000);
    EXPECT_LT(pequeno.conteudo.capacity(), 64 * 1024);

    QByteArray blocos;
    for (int i = 0; i < 300 * 1024; ++i)
        blocos += char('a' + i % 26);
    // 300 KiB with a 1 MiB limit: the file is under the limit but spans several reads, and must
    // come back byte for byte.
    const ombrelux::LeituraArquivo grande = ombrelux::lerArquivoRegular(escrever("blocos", blocos), 1024 * 1024);
    ASSERT_TRUE(grande.lido());
    EXPECT_EQ(grande.conteudo, blocos);
}

// A configuration that is a FIFO: start-up goes on with the defaults, and the
// log says why.
TEST(ConfiguracaoFifo, LoadsTheDefaultsWithoutWaiting)
{
    RaizTemporaria raiz;
    // The configuration path itself is made a FIFO, so loadData would block if it opened it for
    // reading.
    const QString fifo = criarFifo(Configuracoes::caminhoConfiguracao());
    CapturaLog log;
    EXPECT_TRUE(terminaSemEsperar([] { Configuracoes::loadData(); }, fifo));
    EXPECT_EQ(Configuracoes::getResolucao(), "800x600");
    EXPECT_EQ(Configuracoes::getLingua(), "ptbr");
    EXPECT_EQ(log.linhas(), QStringList{"Configuração ilegível: " + fifo + ": não é um arquivo comum"});
}

// Saving over it neither waits: the FIFO is kept beside, like any
// configuration the program cannot read, and a regular file takes its place.
TEST(ConfiguracaoFifo, SavingKeepsItBesideWithoutWaiting)
{
    RaizTemporaria raiz;
    const QString fifo = criarFifo(Configuracoes::caminhoConfiguracao());
    // The FIFO is renamed aside instead of being read or written into, and a regular file with the
    // new language takes its place.
    EXPECT_TRUE(terminaSemEsperar([] { Configuracoes::saveJson("en"); }, fifo));
    const QStringList copias = QDir(raiz.caminho("assets/jsons")).entryList({"configuracoes.json.*.ilegivel"},
                                                                          QDir::System | QDir::Files);
    ASSERT_EQ(copias.size(), 1);
    EXPECT_TRUE(ehFifo(raiz.caminho("assets/jsons/" + copias.first())));
    EXPECT_FALSE(ehFifo(fifo));
    EXPECT_EQ(QJsonDocument::fromJson(raiz.ler("assets/jsons/configuracoes.json")).object().value("linguagem"), "en");
}

// The user's scale kept from a killed run is read before any window too.
TEST(ConfiguracaoFifo, PendingUserScaleThatIsAFifoIsIgnored)
{
    QTemporaryDir config;
    // Points the user configuration at an empty temporary folder, where arquivoEscalaUsuario lies,
    // and is unset at the end.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QDir().mkpath(QFileInfo(ProgramaEscala::arquivoEscalaUsuario()).absolutePath());
    const QString fifo = criarFifo(ProgramaEscala::arquivoEscalaUsuario());
    // Starts with a value so the test sees it replaced by an empty optional.
    std::optional<int> pendente = 1;
    EXPECT_TRUE(terminaSemEsperar([&] { pendente = ProgramaEscala::escalaUsuarioPendente(); }, fifo));
    EXPECT_FALSE(pendente.has_value());
    qunsetenv("XDG_CONFIG_HOME");
}
#endif

TEST(Configuracoes, MainAddrBeforeInitialisationThrowsThenFollowsTheProgramFolder)
{
    RaizTemporaria raiz;
    // An empty address puts mainAddr back to its uninitialised state, whatever an earlier test
    // set.
    Configuracoes::definirMainAddr(QString());
    try {
        Configuracoes::mainAddr();
        FAIL() << "no error";
    } catch (const std::logic_error &e) {
        EXPECT_STREQ(e.what(), "mainAddr não foi inicializado. Chame initializeMainAddr primeiro.");
    }
    Configuracoes::initializeMainAddr();
    EXPECT_TRUE(Configuracoes::mainAddr().endsWith("/data/" OMBRELUX_ASSET_FOLDER "/"));
    EXPECT_TRUE(Configuracoes::mainAddr().startsWith(Configuracoes::getDiretoryExe()));
    EXPECT_TRUE(Configuracoes::getDiretoryExe().endsWith('/'));
}

struct CasoEscala {
    const char *saida;
    std::optional<int> escala;
    const char *linha;
};

class SaidaEscala : public ::testing::TestWithParam<CasoEscala> {};

// The number is the field between the first colon and the next one, trimmed, and that field is
// logged. Traced: "Current scale:125:extra" gives 125; "100" has no colon, so the field is empty
// and the empty-value message is logged; "Escala: cem" is not a number and logs "null".
TEST_P(SaidaEscala, ParsesTheNumberAfterTheFirstColon)
{
    CapturaLog log;
    EXPECT_EQ(Configuracoes::interpretarSaidaEscala(GetParam().saida), GetParam().escala);
    EXPECT_EQ(log.linhas(), QStringList{GetParam().linha});
}

void PrintTo(const CasoEscala &c, std::ostream *os) { *os << '"' << c.saida << '"'; }

INSTANTIATE_TEST_SUITE_P(Casos, SaidaEscala, ::testing::Values(
    CasoEscala{"Escala atual: 100\n", 100, "100"},
    CasoEscala{"Current scale:125:extra", 125, "125"},
    CasoEscala{"100", std::nullopt, "comando provavelmente nao funcionou e valor tratado veio vazio."},
    CasoEscala{"", std::nullopt, "comando provavelmente nao funcionou e valor tratado veio vazio."},
    CasoEscala{"Escala: cem", std::nullopt, "null"}));

TEST(ProgramaEscala, StandInAnswersGetAndRemembersTheScale)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // With a fresh configuration folder, get first answers 100, and a bare number sets the scale.
    EXPECT_EQ(Configuracoes::interpretarSaidaEscala(ProgramaEscala::executar({"get"})), 100);
    ProgramaEscala::executar({"125"});
    EXPECT_EQ(Configuracoes::interpretarSaidaEscala(ProgramaEscala::executar({"get"})), 125);
    // restaurar puts back whatever escalaSalva holds, here 150.
    Configuracoes::escalaSalva = 150;
    ProgramaEscala::restaurar();
    EXPECT_EQ(Configuracoes::interpretarSaidaEscala(ProgramaEscala::executar({"get"})), 150);
    Configuracoes::escalaSalva.reset();
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(ProgramaEscala, UserScaleSurvivesAKilledRun)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    auto escalaAtual = [] { return Configuracoes::interpretarSaidaEscala(ProgramaEscala::executar({"get"})); };
    ProgramaEscala::executar({"150"}); // the user's own
    // processRun keeps the user's 150 in escalaSalva, sets 125, and records 150 as pending.
    ProgramaEscala::processRun();
    EXPECT_EQ(Configuracoes::escalaSalva, 150);
    EXPECT_EQ(escalaAtual(), 125);
    EXPECT_EQ(ProgramaEscala::escalaUsuarioPendente(), 150);

    // Killed: nothing put back. The next start reads 125 but keeps 150.
    Configuracoes::escalaSalva.reset();
    // With escalaSalva cleared, processRun takes the pending 150 instead of the 125 it finds, so
    // the user's scale is not lost. restaurar then clears the pending record.
    ProgramaEscala::processRun();
    EXPECT_EQ(Configuracoes::escalaSalva, 150);
    ProgramaEscala::restaurar();
    EXPECT_EQ(escalaAtual(), 150);
    EXPECT_FALSE(ProgramaEscala::escalaUsuarioPendente().has_value());

    // Once put back, a start reads the user's scale afresh.
    ProgramaEscala::executar({"175"});
    ProgramaEscala::processRun();
    EXPECT_EQ(Configuracoes::escalaSalva, 175);
    ProgramaEscala::restaurar();
    EXPECT_EQ(escalaAtual(), 175);
    Configuracoes::escalaSalva.reset();
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(ProgramaEscala, FolderWithSpacesAndShellCharactersRunsOnlyTheProgram)
{
    QTemporaryDir base;
    // The folder name holds a space, a semicolon and a command substitution; if a shell parsed the
    // path, files named INVADIDO would appear.
    const QString pasta = base.path() + "/Program Files; touch INVADIDO $(touch INVADIDO2)";
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString copia = pasta + "/ombrelux-escala";
    ASSERT_TRUE(QFile::copy(ProgramaEscala::caminho(), copia));
    // The copy keeps the original's permissions so it can still be executed.
    QFile::setPermissions(copia, QFile::permissions(ProgramaEscala::caminho()));
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString saida = plataforma::executarEEsperar(copia, {"get"});
    qunsetenv("XDG_CONFIG_HOME");
    // A colon in the output shows the program itself ran and answered get.
    EXPECT_TRUE(saida.contains(':')) << saida.toStdString();
    EXPECT_FALSE(QFile::exists(base.path() + "/INVADIDO"));
    EXPECT_FALSE(QFile::exists("INVADIDO"));
    EXPECT_FALSE(QFile::exists("INVADIDO2"));
}

TEST(FlavorConfig, SecondAssignmentFailsNamingTheField)
{
    // Resets the flavour before and after, so other tests start with it unset.
    FlavorConfig::reiniciarParaTestes();
    FlavorConfig::definir(tipoApk::producao);
    EXPECT_EQ(textoDe(FlavorConfig::flavor()), "tipoApk.producao");
    try {
        FlavorConfig::definir(tipoApk::producao);
        FAIL() << "no error";
    } catch (const std::logic_error &e) {
        EXPECT_NE(std::string(e.what()).find("flavor"), std::string::npos);
    }
    // These colour values follow from the producao flavour set above.
    EXPECT_EQ(globlalParametros::corGeral(), 0xFF0E5C31u);
    EXPECT_EQ(globlalParametros::corGeralsubtom(), 0xFF148245u);
    FlavorConfig::reiniciarParaTestes();
}
