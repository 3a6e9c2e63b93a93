// The help chat in a program of its own, driven through a stand-in program
// (a small shell script) so no browser is needed: the address travels on
// standard input and never on the command line, one program at a time, a
// second press brings it forward, a program that cannot start or ends at once
// is told in an alert while this process goes on, and it ends with us.
#include "ambiente_teste.h"
#include "barras/chat_bot.h"
#include "barras/processo_ajuda.h"
#include "barras/protocolo_ajuda.h"
#include "comum/configuracoes.h"
#include "dialogos.h"

#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kEndereco = QStringLiteral("https://chat.exemplo.com/c?appKey=") + QString(72, QLatin1Char('K'));

// A stand-in for ombrelux-ajuda: the script's body after the address is read.
class Substituto {
public:
    explicit Substituto(const QString &corpo)
    {
        const QString script = QStringLiteral("read endereco\nD='%1'\n").arg(pasta.path()) + corpo + QLatin1Char('\n');
        QFile f(caminho(QStringLiteral("ajuda.sh")));
        f.open(QIODevice::WriteOnly);
        f.write(script.toUtf8());
    }
    void usarEm(ProcessoAjuda &p) const
    {
        p.definirPrograma(QStringLiteral("/bin/sh"), {caminho(QStringLiteral("ajuda.sh"))});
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

// Stays up: keeps what it was given, says it is shown, logs every request,
// and notes its end when its input closes.
const QString kFica = QStringLiteral(
    "echo $$ > \"$D/pid\"\n"
    "printf '%s' \"$endereco\" > \"$D/endereco\"\n"
    "printf '%s\\n' \"$0\" \"$@\" > \"$D/argumentos\"\n"
    "echo pronto\n"
    "while read pedido; do echo \"$pedido\" >> \"$D/pedidos\"; done\n"
    "echo fim > \"$D/fim\"");

} // namespace

TEST(ProcessoAjuda, AddressOnStdinOneProgramSecondPressRaisesItAndItEndsWithUs)
{
    Substituto s(kFica);
    auto processo = std::make_unique<ProcessoAjuda>();
    s.usarEm(*processo);
    QSignalSpy pronto(processo.get(), &ProcessoAjuda::pronto);
    QSignalSpy falhou(processo.get(), &ProcessoAjuda::falhou);

    EXPECT_EQ(processo->abrir(kEndereco, QSize(500, 504), QRect(0, 0, 1280, 720)),
              ProcessoAjuda::Resultado::iniciado);
    ASSERT_TRUE(esperarAte([&] { return pronto.count() == 1; }));
    EXPECT_EQ(s.ler(QStringLiteral("endereco")), kEndereco.toUtf8());
    // The token is nowhere on the command line, which every user can read.
    const QByteArray argumentos = s.ler(QStringLiteral("argumentos"));
    EXPECT_FALSE(argumentos.contains("appKey")) << argumentos.constData();
    EXPECT_TRUE(argumentos.contains("500x504")) << argumentos.constData();
    EXPECT_TRUE(argumentos.contains("640,360")) << argumentos.constData();

    EXPECT_EQ(processo->abrir(kEndereco, QSize(500, 504), QRect()), ProcessoAjuda::Resultado::trazidoAFrente);
    EXPECT_EQ(processo->iniciados(), 1);
    ASSERT_TRUE(esperarAte([&] { return s.ler(QStringLiteral("pedidos")).contains(protocoloAjuda::linhaFrente); }));

    const QByteArray pid = s.ler(QStringLiteral("pid")).trimmed();
    ASSERT_FALSE(pid.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)));
    processo.reset(); // the workstation ends
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)));
    EXPECT_EQ(s.ler(QStringLiteral("fim")).trimmed(), QByteArray("fim")); // it saw its input close
    EXPECT_EQ(falhou.count(), 0);
}

TEST(ProcessoAjuda, ClosedByTheUserANewPressOpensAnotherWithoutAlert)
{
    Substituto s(QStringLiteral("echo pronto"));
    ProcessoAjuda processo;
    s.usarEm(processo);
    QSignalSpy pronto(&processo, &ProcessoAjuda::pronto);
    QSignalSpy falhou(&processo, &ProcessoAjuda::falhou);
    processo.abrir(kEndereco, QSize(500, 504), QRect());
    ASSERT_TRUE(esperarAte([&] { return pronto.count() == 1 && !processo.emExecucao(); }));
    EXPECT_EQ(processo.abrir(kEndereco, QSize(500, 504), QRect()), ProcessoAjuda::Resultado::iniciado);
    ASSERT_TRUE(esperarAte([&] { return pronto.count() == 2 && !processo.emExecucao(); }));
    EXPECT_EQ(processo.iniciados(), 2);
    EXPECT_EQ(falhou.count(), 0);
}

TEST(ProcessoAjuda, ProgramThatFailsToStartOrEndsBeforeShowingSaysWhy)
{
    struct Caso {
        const char *nome;
        QString corpo; // empty: a program that does not exist
        QString motivo;
    };
    const QList<Caso> casos{
        {"ausente", QString(), ProcessoAjuda::motivoNaoIniciou()},
        {"root", QStringLiteral("echo 'erro: nao roda como root'; exit %1").arg(protocoloAjuda::codigoRoot),
         ProcessoAjuda::motivoFalha(protocoloAjuda::codigoRoot, QString())},
        {"endereco", QStringLiteral("exit %1").arg(protocoloAjuda::codigoEnderecoInvalido),
         ProcessoAjuda::motivoFalha(protocoloAjuda::codigoEnderecoInvalido, QString())},
        {"caiu", QStringLiteral("echo 'erro: sem tela'; exit 1"),
         ProcessoAjuda::motivoFalha(1, QStringLiteral("sem tela"))},
        {"saiu", QStringLiteral("exit 0"), ProcessoAjuda::motivoFalha(0, QString())},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Substituto s(c.corpo);
        ProcessoAjuda processo;
        if (c.corpo.isEmpty())
            processo.definirPrograma(s.caminho(QStringLiteral("nao-existe")));
        else
            s.usarEm(processo);
        QSignalSpy falhou(&processo, &ProcessoAjuda::falhou);
        processo.abrir(kEndereco, QSize(380, 504), QRect());
        ASSERT_TRUE(esperarAte([&] { return falhou.count() > 0 && !processo.emExecucao(); }));
        EXPECT_EQ(falhou.count(), 1);
        EXPECT_EQ(falhou.first().first().toString(), c.motivo);
    }
    // Each reason is a sentence of its own, and the root one names the cause.
    EXPECT_TRUE(ProcessoAjuda::motivoFalha(protocoloAjuda::codigoRoot, QString()).contains(QLatin1String("root")));
    EXPECT_TRUE(ProcessoAjuda::motivoFalha(1, QStringLiteral("sem tela")).endsWith(QLatin1String("sem tela")));
}

// From the top bar's help entry: the chat opens in the program, not here; a
// program that refuses is told in an alert over the screen, and a later
// press tries again.
TEST(ProcessoAjuda, BarHelpOpensInTheProgramAndAlertsWhenItRefuses)
{
    RaizTemporaria raiz;
    raiz.escrever(QStringLiteral("assets/jsons/configuracoes.json"),
                  QStringLiteral("{\"enderecoChat\": \"%1\"}").arg(kEndereco).toUtf8());
    Configuracoes::loadData();
    Substituto s(QStringLiteral("echo 'erro: nao roda como root'; exit %1").arg(protocoloAjuda::codigoRoot));
    ProcessoAjuda &processo = ChatBotWindows::processo();
    s.usarEm(processo);
    const int antes = processo.iniciados();
    QWidget tela;
    tela.resize(1280, 720);
    tela.show();

    EXPECT_EQ(ChatBotInterface::padrao().showChatBot(&tela), nullptr);
    EXPECT_TRUE(ChatBotWindows::webViewCriado());
    ASSERT_TRUE(esperarAte([] { return dialogoAberto() != nullptr; }));
    QDialog *alerta = dialogoAberto();
    EXPECT_EQ(alerta->objectName(), QStringLiteral("CustomAlertDialog"));
    EXPECT_EQ(alerta->findChild<QLabel *>(QStringLiteral("mensagem"))->text(),
              ProcessoAjuda::motivoFalha(protocoloAjuda::codigoRoot, QString()));
    fecharDialogos();

    ChatBotInterface::padrao().showChatBot(&tela);
    EXPECT_EQ(processo.iniciados(), antes + 2);
    ASSERT_TRUE(esperarAte([] { return dialogoAberto() != nullptr; }));
    fecharDialogos();
    processo.definirPrograma(ProcessoAjuda::programaPadrao());
}
