// The central server's password leaves no trace: after a run - typed into the
// settings and used by the history in this process, or read from the key
// store by the workstation program itself against a server that takes it,
// refuses it or is not there - every file the run left in its home folder and
// its configuration folder, and every line it logged, is searched for it; it
// is found in the key store file only (and in no process's command line or
// environment while the program runs). A reason shown in the status bar is
// shown without it.
#include "ambiente_central.h"
#include "ambiente_teste.h"
#include "casa_temporaria.h"
#include "dialogos.h"
#include "estacao_isolada.h"

#include "barras/dialogo_configuracoes.h"
#include "barras/dialogo_servidor_central.h"
#include "barras/indicador_central.h"
#include "comum/log.h"
#include "reports/central_relatorio.h"
#include "reports/credenciais_central.h"
#include "reports/historico_relatorio.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace {

// The password as text and as the program may hold it in memory dumped to a
// file (UTF-16).
QList<QByteArray> formas(const QString &senha)
{
    return {senha.toUtf8(), QByteArray(reinterpret_cast<const char *>(senha.utf16()), senha.size() * 2)};
}

bool contem(const QByteArray &dados, const QString &senha)
{
    for (const QByteArray &f : formas(senha))
        if (dados.contains(f))
            return true;
    return false;
}

// Every regular file under the folders (links followed) that holds it.
QStringList arquivosCom(const QStringList &pastas, const QString &senha)
{
    QStringList achados;
    for (const QString &pasta : pastas) {
        QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            QFile f(caminho);
            if (f.open(QIODevice::ReadOnly) && contem(f.readAll(), senha))
                achados << QFileInfo(caminho).canonicalFilePath();
        }
    }
    return achados;
}

QStringList linhasCom(const QStringList &linhas, const QString &senha)
{
    QStringList r;
    for (const QString &l : linhas)
        if (l.contains(senha))
            r << l;
    return r;
}

// Processes whose command line or environment holds it (Linux).
QStringList processosCom(const QString &senha)
{
    QStringList r;
#ifdef Q_OS_LINUX
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        for (const char *parte : {"cmdline", "environ"}) {
            QFile f(QStringLiteral("/proc/") + pid + QLatin1Char('/') + QLatin1String(parte));
            if (f.open(QIODevice::ReadOnly) && contem(f.readAll(), senha))
                r << pid + QLatin1Char('/') + QLatin1String(parte);
        }
    }
#endif
    return r;
}

// A port nobody listens on.
int portaFechada()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

QString canonico(const QString &caminho)
{
    return QFileInfo(caminho).canonicalFilePath();
}

} // namespace

// Typed into the settings, used by the history here to send a record, then a
// reason naming it coming back: only the key store holds it.
TEST(SenhaCentral, TypedIntoTheSettingsAndUsedFoundOnlyInTheKeyStore)
{
    BancoCentralTeste servidor;
    if (!servidor.pronto())
        GTEST_SKIP() << servidor.motivo.toStdString();
    const QString senha = servidor.servidor.senha;
    ASSERT_GE(senha.size(), 8);
    ombrelux::CapturaLog log;
    {
        CasaTemporaria casa;
        RaizTemporaria raiz;
        auto *d = new DialogoConfiguracoes;
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->open();
        d->botaoServidorCentral()->click();
        auto *s = dialogoAberto<DialogoServidorCentral>();
        ASSERT_NE(s, nullptr);
        const auto digitar = [](QLineEdit *e, const QString &texto) {
            e->setFocus();
            e->setText(texto);
            QTest::keyClick(e, Qt::Key_Return);
        };
        digitar(s->campoHost(), servidor.servidor.host);
        digitar(s->campoPorta(), QString::number(servidor.servidor.porta));
        digitar(s->campoBanco(), servidor.banco);
        digitar(s->campoUsuario(), servidor.servidor.usuario);
        digitar(s->campoSenha(), senha);
        s->botaoFechar()->click();

        // A record reaches the server: the password was used.
        historicoRelatorio::historico()->gravar(ambienteHistorico::registroExemplo(1));
        ASSERT_TRUE(esperarAte([&] { return servidor.contar(QStringLiteral("relatorio")) == 1; }, 60000))
            << log.linhas().join(QLatin1Char('\n')).toStdString();

        // A reason that names it is shown without it.
        IndicadorCentral indicador;
        emit historicoRelatorio::historico()->estadoCentral(
            historico::EstadoCentral::inacessivel, 0, QStringLiteral("senha \"") + senha + QStringLiteral("\" recusada"));
        EXPECT_FALSE(indicador.toolTip().isEmpty());
        EXPECT_FALSE(indicador.toolTip().contains(senha));
        EXPECT_FALSE(indicador.accessibleDescription().contains(senha));
        EXPECT_FALSE(historicoRelatorio::AvisosCentral::instancia().situacao().motivo.contains(senha));

        fecharDialogos();
        delete historicoRelatorio::historico(); // everything it writes is written

        const QString store = canonico(casa.store().caminho());
        EXPECT_EQ(arquivosCom({casa.caminho(), raiz.dir.path()}, senha), QStringList{store});
        EXPECT_EQ(linhasCom(log.linhas(), senha), QStringList());
    }
}

namespace {
enum class Servidor { aceita, recusa, ausente };
struct CasoPrograma {
    const char *nome;
    Servidor servidor;
};
void PrintTo(const CasoPrograma &c, std::ostream *os) { *os << c.nome; }
class SenhaNoPrograma : public ::testing::TestWithParam<CasoPrograma> {};
} // namespace

// The workstation program itself, its server set in its configuration file and
// the password in its key store, run until the history has done with the
// server, then ended as the system ends it.
TEST_P(SenhaNoPrograma, LeftInTheKeyStoreOnly)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "ended by SIGTERM";
#else
    BancoCentralTeste servidor;
    if (!servidor.pronto())
        GTEST_SKIP() << servidor.motivo.toStdString();
    const Servidor caso = GetParam().servidor;
    const QString senha = caso == Servidor::aceita ? servidor.servidor.senha
                                                   : QStringLiteral("Errada-") + QUuid::createUuid().toString(QUuid::Id128);
    EstacaoIsolada e;
    const QJsonObject config{
        {QStringLiteral("linguagem"), QStringLiteral("ptbr")},
        {QStringLiteral("servidorHost"), servidor.servidor.host},
        {QStringLiteral("servidorPorta"),
         QString::number(caso == Servidor::ausente ? portaFechada() : servidor.servidor.porta)},
        {QStringLiteral("servidorBanco"), servidor.banco},
        {QStringLiteral("servidorUsuario"), servidor.servidor.usuario},
        {QStringLiteral("servidorTls"), QStringLiteral("false")},
        {QStringLiteral("estacaoNome"), QStringLiteral("Baia de teste")}};
    QFile arquivo(e.configuracao());
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QJsonDocument(config).toJson());
    arquivo.close();
    const QString store = e.configuracaoUsuario() + QStringLiteral("/Talvoran/ombrelux/armazenamento.ini");
    credenciaisCentral::guardarSenha(ArmazenamentoSeguro(store), senha);

    e.iniciar();
    if (caso == Servidor::aceita) {
        // The first-run report reaches the server.
        EXPECT_TRUE(esperarAte([&] { return servidor.contar(QStringLiteral("relatorio")) >= 1; }, 90000))
            << e.saida().toStdString();
        EXPECT_EQ(servidor.valor(QStringLiteral("SELECT nome FROM estacao")).toString(), QStringLiteral("Baia de teste"));
    } else {
        EXPECT_TRUE(esperarAte(
            [&] {
                for (const QString &l : e.linhas())
                    if (l.startsWith(QStringLiteral("Histórico central inacessível: ")))
                        return true;
                return false;
            },
            60000))
            << e.saida().toStdString();
    }
    EXPECT_EQ(processosCom(senha), QStringList());
    ASSERT_EQ(::kill(e.processo.processId(), SIGTERM), 0);
    EXPECT_TRUE(e.esperarFim(30000));

    EXPECT_EQ(arquivosCom({e.home.path(), e.pasta.path()}, senha), QStringList{canonico(store)});
    EXPECT_EQ(linhasCom(e.linhas(), senha), QStringList());
#endif
}

INSTANTIATE_TEST_SUITE_P(Servidores, SenhaNoPrograma,
                         ::testing::Values(CasoPrograma{"aceita", Servidor::aceita},
                                           CasoPrograma{"recusa", Servidor::recusa},
                                           CasoPrograma{"ausente", Servidor::ausente}),
                         [](const auto &info) { return std::string(info.param.nome); });
