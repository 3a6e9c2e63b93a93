// The version fetch's own program: a stand-in (a small shell script) shows
// what the workstation hands it and does with a program that is missing,
// fails or hangs; the real ombrelux-versao is checked for ending with its
// input and refusing plain http by itself.
#include "ambiente_teste.h"
#include "barras/protocolo_versao.h"
#include "barras/verificacao_versao.h"
#include "comum/log.h"

#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A stand-in for ombrelux-versao: the script's body, with D its folder.
class Substituto {
public:
    explicit Substituto(const QString &corpo)
    {
        QFile f(caminho(QStringLiteral("versao.sh")));
        f.open(QIODevice::WriteOnly);
        f.write((QStringLiteral("D='%1'\n").arg(pasta.path()) + corpo + QLatin1Char('\n')).toUtf8());
    }
    void usar() const
    {
        VerificacaoVersao::programa = QStringLiteral("/bin/sh");
        VerificacaoVersao::argumentosPrograma = {caminho(QStringLiteral("versao.sh"))};
    }
    QString caminho(const QString &nome) const { return pasta.path() + QLatin1Char('/') + nome; }
    QByteArray ler(const QString &nome) const
    {
        QFile f(caminho(nome));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QTemporaryDir pasta;
};

class ProgramaVersao : public ::testing::Test {
protected:
    void SetUp() override { VerificacaoVersao::prazoTotalMs = 300; }
    void TearDown() override
    {
        VerificacaoVersao::programa.clear();
        VerificacaoVersao::argumentosPrograma.clear();
        VerificacaoVersao::prazoTotalMs = 10000;
        VerificacaoVersao::endereco = [] { return QStringLiteral("https://invalido.example/versao.json"); };
    }
    // Starts the fetch of "softwareApp"; the count of answers and the last one.
    void buscar(const QString &url)
    {
        VerificacaoVersao::endereco = [url] { return url; };
        VerificacaoVersao::_buscarVersaoMaisRecente(QStringLiteral("softwareApp"), [this](std::optional<QString> v) {
            resultado = v;
            ++respostas;
        });
    }
    int respostas = 0;
    std::optional<QString> resultado;
};

TEST_F(ProgramaVersao, AddressAndSettingsTravelOnStdinNeverOnTheCommandLine)
{
    Substituto s(QStringLiteral("printf '%s\\n' \"$0\" \"$@\" > \"$D/argumentos\"\n"
                                "while read linha && [ -n \"$linha\" ]; do echo \"$linha\" >> \"$D/pedido\"; done\n"
                                "echo 'status 200'\n"
                                "echo '{\"softwareApp\": \"1.1.8\"}'"));
    s.usar();
    // A value the configuration controls, shaped to do harm if a shell ever read it.
    const QString url = QStringLiteral("https://versao.exemplo.com/v.json?k=segredo;$(touch%20\"$D/x\")");
    buscar(url);
    ASSERT_TRUE(esperarAte([&] { return respostas == 1; }));
    EXPECT_EQ(resultado, QStringLiteral("1.1.8"));

    const QList<QByteArray> pedido = s.ler(QStringLiteral("pedido")).split('\n');
    const QByteArray texto = s.ler(QStringLiteral("pedido"));
    EXPECT_TRUE(pedido.contains(protocoloVersao::endereco + ' ' + QUrl(url).toEncoded())) << texto.data();
    EXPECT_TRUE(pedido.contains(protocoloVersao::prazoMs + " 300")) << texto.data();
    // The program's command line is its path alone; nothing of the address is on it.
    EXPECT_EQ(s.ler(QStringLiteral("argumentos")), s.caminho(QStringLiteral("versao.sh")).toUtf8() + '\n');
    EXPECT_FALSE(QFileInfo::exists(s.caminho(QStringLiteral("x"))));
}

// A program that is missing, fails or hangs: the check goes on without
// waiting on it, gives nothing once, says why in the log, and leaves no
// program running.
struct CasoFalha {
    const char *nome;
    const char *script; // empty: the program does not exist
    const char *motivo; // what the log line says
};
void PrintTo(const CasoFalha &c, std::ostream *os) { *os << c.nome; }

class ProgramaQueFalha : public ProgramaVersao, public ::testing::WithParamInterface<CasoFalha> {};

TEST_P(ProgramaQueFalha, GivesNothingOnceLogsWhyAndLeavesNoProgram)
{
    const CasoFalha &c = GetParam();
    Substituto s(QStringLiteral("echo $$ > \"$D/pid\"\n") + QString::fromUtf8(c.script));
    if (*c.script)
        s.usar();
    else
        VerificacaoVersao::programa = s.caminho(QStringLiteral("nao-existe"));
    ombrelux::CapturaLog log;

    buscar(QStringLiteral("https://127.0.0.1:1/versao.json"));
    if (*c.script)
        EXPECT_EQ(respostas, 0); // the menu goes on while the program runs
    ASSERT_TRUE(esperarAte([&] { return respostas == 1; }, 10000));
    EXPECT_EQ(resultado, std::nullopt);
    QStringList erros = log.linhas().filter(QStringLiteral("Erro ao buscar versao: "));
    ASSERT_EQ(erros.size(), 1) << log.linhas().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(erros[0].contains(QString::fromUtf8(c.motivo))) << erros[0].toStdString();

    const QByteArray pid = s.ler(QStringLiteral("pid")).trimmed();
    if (!pid.isEmpty())
        EXPECT_TRUE(esperarAte([&] { return !QFileInfo::exists(QStringLiteral("/proc/") + pid); }));
    QTest::qWait(100);
    EXPECT_EQ(respostas, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ProgramaQueFalha,
    ::testing::Values(CasoFalha{"ausente", "", "não pôde ser iniciado"},
                      CasoFalha{"saiSemResponder", "read linha\nexit 1", "terminou sem responder (código 1)"},
                      CasoFalha{"respostaEstranha", "echo 'olá'", "terminou sem responder (código 0)"},
                      CasoFalha{"cai", "kill -SEGV $$", "terminou com falha"},
                      CasoFalha{"nuncaResponde", "exec sleep 60", "tempo esgotado"}),
    [](const ::testing::TestParamInfo<CasoFalha> &i) { return std::string(i.param.nome); });

// The real program, spoken to directly.
class ProgramaReal : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo(VerificacaoVersao::programaPadrao()).isExecutable())
            GTEST_SKIP() << "ombrelux-versao is not built";
        p.setProgram(VerificacaoVersao::programaPadrao());
    }
    QProcess p;
};

TEST_F(ProgramaReal, EndsWithoutAnswerWhenItsInputCloses)
{
    // Accepts the connection and never says a word: the handshake waits.
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost, 0));
    p.start();
    p.write("endereco https://127.0.0.1:" + QByteArray::number(mudo.serverPort())
            + "/versao.json\ninatividade 60000\nprazo 60000\n\n");
    ASSERT_TRUE(esperarAte([&] { return mudo.hasPendingConnections(); }));
    EXPECT_EQ(p.state(), QProcess::Running);
    p.closeWriteChannel(); // the workstation went away
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray());
}

TEST_F(ProgramaReal, RefusesPlainHttpByItself)
{
    p.start();
    p.write("endereco http://127.0.0.1:9/versao.json\n\n");
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), protocoloVersao::codigoPedidoInvalido);
    EXPECT_TRUE(p.readAllStandardOutput().startsWith(protocoloVersao::erro + ' '));
}

} // namespace
