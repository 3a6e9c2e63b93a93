// ombrelux-historico run as a process against the chain's server (the
// throw-away PostgreSQL server, filled by two bays' own sync): it lists,
// searches and exports to CSV with the password from the workstation's key
// store or libpq's PGPASSWORD, never on its command line, and says in its
// exit code and words what went wrong.
#include "ambiente_rede.h"

#include "historico/csv_historico.h"
#include "reports/armazenamento_seguro.h"
#include "reports/credenciais_central.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace historico;

namespace {

// Fills a throw-away PostgreSQL server through two bays' own sync, then runs ombrelux-historico as
// a child process and checks its exit code, its standard output line by line and its error text.
// `FerramentaHistorico::rodar` gives each run a home of the test's own, so only the password
// source the case picks can reach the tool. That source is the key store plus a settings file,
// PGPASSWORD, or a wrong PGPASSWORD. The parameterised cases in `ComandoHistorico` cover listing,
// searching, filtering and each failure's exit code. Two separate tests cover running with no
// server at all and exporting to CSV.
enum class Senha { armazenamento, ambiente, errada, nenhuma };

// `saida` stays -1 when the process timed out or did not exit normally, so no exit code a case
// expects can match by accident.
struct Execucao {
    int saida = -1;
    QString saidaPadrao, erros;
};

class FerramentaHistorico : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a reachable server, every test of the fixture is skipped rather than failed.
        if (!rede.pronto())
            GTEST_SKIP() << rede.motivo.toStdString();
        norte.nome = QStringLiteral("Box Manaus");
        sul.nome = QStringLiteral("Box Porto Alegre");
        // Even n go to Manaus (0 and 2) and odd n go to Porto Alegre (1 and 3). Record 2 also
        // carries the formula customer, which the expected lines and the CSV test rely on.
        for (int n = 0; n < 4; ++n) {
            RegistroHistorico r = registroExemplo(n);
            // A customer a spreadsheet would run as a formula.
            if (n == 2)
                r.nomeCliente = QStringLiteral("=HYPERLINK(\"http://x\",\"ok\")");
            (n % 2 ? sul : norte).acrescentar(r, "%PDF-1.4 " + QByteArray::number(n));
        }
        // `enviar` returns an empty string on success. An ASSERT here stops the test before it
        // runs against a half-filled server.
        ASSERT_EQ(rede.enviar(norte), QString());
        ASSERT_EQ(rede.enviar(sul), QString());
    }

    // The workstation's settings beside the command, as a clerk copies them.
    QString configuracao() const
    {
        // The file holds host, port, database, user and TLS off, but no password, so in the
        // key-store case the password can only come from the store.
        const QString caminho = casa.filePath(QStringLiteral("configuracoes.json"));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(QJsonDocument(QJsonObject{{"servidorHost", rede.servidor.host},
                                          {"servidorPorta", QString::number(rede.servidor.porta)},
                                          {"servidorBanco", rede.banco},
                                          {"servidorUsuario", rede.servidor.usuario},
                                          {"servidorTls", "false"}})
                    .toJson());
        return caminho;
    }

    Execucao rodar(QStringList argumentos, Senha senha)
    {
        // HOME points at the test's folder and XDG_CONFIG_HOME is removed, so the tool looks for
        // the key store under casa/.config. PGPASSFILE names a file the test never writes, so
        // libpq finds no stored password from the real user.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), casa.path());
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        env.remove(QStringLiteral("PGPASSWORD"));
        env.insert(QStringLiteral("PGPASSFILE"), casa.filePath(QStringLiteral("sem_pgpass")));
        // What the case gives comes last, and a later option wins.
        QStringList conexao;
        // The password is written to the store at the path the tool is expected to read, and only
        // the settings file names the server.
        if (senha == Senha::armazenamento) {
            const ArmazenamentoSeguro store(casa.filePath(QStringLiteral(".config/Talvoran/ombrelux/armazenamento.ini")));
            credenciaisCentral::guardarSenha(store, rede.servidor.senha);
            conexao << QStringLiteral("--configuracao") << configuracao();
        } else {
            // The other sources name the server by options and point --configuracao at a file
            // holding "{}", so no settings file supplies the connection.
            conexao << QStringLiteral("--host") << rede.servidor.host << QStringLiteral("--porta")
                       << QString::number(rede.servidor.porta) << QStringLiteral("--banco") << rede.banco
                       << QStringLiteral("--usuario") << rede.servidor.usuario << QStringLiteral("--configuracao")
                       << casa.filePath(QStringLiteral("nenhuma.json"));
            QFile vazio(casa.filePath(QStringLiteral("nenhuma.json")));
            vazio.open(QIODevice::WriteOnly);
            vazio.write("{}");
        }
        // The case's arguments follow the connection options, so "--banco postgres" or "--porta 1"
        // replace the defaults given here.
        argumentos = conexao + argumentos;
        if (senha == Senha::ambiente)
            env.insert(QStringLiteral("PGPASSWORD"), rede.servidor.senha);
        if (senha == Senha::errada)
            env.insert(QStringLiteral("PGPASSWORD"), QStringLiteral("nao-e-esta"));
        // The password is never among the arguments a process list shows.
        EXPECT_FALSE(argumentos.join(QLatin1Char(' ')).contains(rede.servidor.senha));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(OMBRELUX_HISTORICO_EXE), argumentos);
        Execucao e;
        // On timeout the process is killed and reaped, and the result keeps `saida` at -1 with
        // empty output.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return e;
        }
        // A crash counts as -1, not as whatever exit code Qt reports for it.
        e.saida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        e.saidaPadrao = QString::fromUtf8(p.readAllStandardOutput());
        e.erros = QString::fromUtf8(p.readAllStandardError());
        return e;
    }

    ServidorRede rede;
    QTemporaryDir casa;
    EstacaoTeste norte, sul;
};

struct CasoComando {
    const char *nome;
    QStringList argumentos;
    Senha senha;
    int saida;
    // Listings are newest first, and a count line ends each one.
    QStringList linhas;   // the lines it prints, in order
    const char *erro = ""; // what its message says
};
void PrintTo(const CasoComando &c, std::ostream *os) { *os << c.nome; }
class ComandoHistorico : public FerramentaHistorico, public ::testing::WithParamInterface<CasoComando> {};

TEST_P(ComandoHistorico, ListsAndSearchesTheChainOrSaysWhyNot)
{
    const CasoComando &c = GetParam();
    const Execucao e = rodar(c.argumentos, c.senha);
    EXPECT_EQ(e.saida, c.saida) << e.erros.toStdString();
    // SkipEmptyParts drops the empty piece after the final newline, so the list holds only the
    // printed lines.
    QStringList linhas = e.saidaPadrao.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(linhas, c.linhas) << e.erros.toStdString();
    EXPECT_TRUE(e.erros.contains(QString::fromUtf8(c.erro))) << e.erros.toStdString();
    // Whatever fails, the error text never echoes the real password.
    EXPECT_FALSE(e.erros.contains(rede.servidor.senha));
}

// registroExemplo(n): read 2026-03-0(n+1) 14:05 at -03:00, customer "Cliente n",
// order OS-n, serial SN-n, plate ABC-1Dn; odd ones rejected.
QString linha(int n, const char *estacao, const char *conclusao, const char *cliente = nullptr)
{
    // For example, linha(2, "Box Manaus", "aprovado") gives "2026-03-03 14:05 | Box Manaus | Teste
    // de bancada da sonda NOx | aprovado | Cliente 2 | OS-2 | SN-2 | ABC-1D2". The last arg(n)
    // fills all three %5.
    return QStringLiteral("2026-03-0%1 14:05 | %2 | Teste de bancada da sonda NOx | %3 | %4 | OS-%5 | SN-%5 | ABC-1D%5")
        .arg(n + 1)
        .arg(QString::fromUtf8(estacao), QString::fromUtf8(conclusao),
             cliente ? QString::fromUtf8(cliente) : QStringLiteral("Cliente %1").arg(n))
        .arg(n);
}

// In filtro_e_limite, "aprovado" matches records 0 and 2, and --limite 1 keeps the newest, hence
// "1 de 2". The failure cases expect exit 2 for bad arguments, 4 when the connection fails and 5
// when the database is not a history.
INSTANTIATE_TEST_SUITE_P(
    Casos, ComandoHistorico,
    ::testing::Values(
        CasoComando{"lista_com_a_senha_do_armazenamento",
                    {"listar"},
                    Senha::armazenamento,
                    0,
                    {linha(3, "Box Porto Alegre", "reprovado"), linha(2, "Box Manaus", "aprovado", "=HYPERLINK(\"http://x\",\"ok\")"),
                     linha(1, "Box Porto Alegre", "reprovado"), linha(0, "Box Manaus", "aprovado"), "4 relatório(s)"}},
        CasoComando{"busca_com_pgpassword", {"buscar", "os-1"}, Senha::ambiente, 0,
                    {linha(1, "Box Porto Alegre", "reprovado"), "1 relatório(s)"}},
        CasoComando{"filtro_e_limite",
                    {"listar", "--conclusao", "aprovado", "--limite", "1"},
                    Senha::ambiente,
                    0,
                    {linha(2, "Box Manaus", "aprovado", "=HYPERLINK(\"http://x\",\"ok\")"),
                     "1 de 2 relatório(s); --limite 0 lista todos"}},
        CasoComando{"nada_achado", {"buscar", "qqqq"}, Senha::ambiente, 0, {"Nenhum relatório encontrado."}},
        CasoComando{"senha_recusada", {"listar"}, Senha::errada, 4, {}, "não foi possível conectar ao servidor"},
        CasoComando{"senha_na_linha_de_comando", {"listar", "--senha", "x"}, Senha::ambiente, 2, {},
                    "a senha não é aceita na linha de comando"},
        CasoComando{"banco_que_nao_e_historico", {"listar", "--banco", "postgres"}, Senha::ambiente, 5, {},
                    "o banco postgres não é um histórico central"},
        CasoComando{"servidor_que_nao_responde", {"listar", "--porta", "1"}, Senha::ambiente, 4, {},
                    "não foi possível conectar ao servidor ombrelux_teste@127.0.0.1:1/"},
        CasoComando{"data_invalida", {"listar", "--de", "01/03/2026"}, Senha::ambiente, 2, {}, "data inválida"}),
    [](const auto &i) { return std::string(i.param.nome); });

// Started without `rodar`, so no connection options are given, and the "{}" settings name no
// server: exit code 3.
TEST_F(FerramentaHistorico, WithoutAServerItSaysSo)
{
    QFile vazio(casa.filePath(QStringLiteral("nenhuma.json")));
    ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    vazio.write("{}");
    vazio.close();
    QProcess p;
    p.start(QStringLiteral(OMBRELUX_HISTORICO_EXE),
            {QStringLiteral("listar"), QStringLiteral("--configuracao"), vazio.fileName()});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 3);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("nenhum servidor central informado")));
}

TEST_F(FerramentaHistorico, ExportsTheChainAsTheLocalCsvWithTheBayFirst)
{
    const QString csv = casa.filePath(QStringLiteral("rede.csv"));
    // --de 2026-03-02 keeps records 1, 2 and 3, dated March 2, 3 and 4, and drops record 0 from
    // March 1.
    const Execucao e = rodar({QStringLiteral("exportar"), csv, QStringLiteral("--de"), QStringLiteral("2026-03-02")},
                             Senha::armazenamento);
    ASSERT_EQ(e.saida, 0) << e.erros.toStdString();
    EXPECT_EQ(e.saidaPadrao, QStringLiteral("3 relatório(s) exportado(s) para %1\n").arg(csv));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file begins with the UTF-8 byte order mark. `mid(3)` strips it before the CRLF-separated
    // rows are split.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList linhas = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header row plus the three records that pass the date filter.
    ASSERT_EQ(linhas.size(), 4);
    // The header is the local CSV's columns with the bay's name put in front.
    EXPECT_EQ(linhas[0], QStringLiteral("estacao,") + colunasCsv().join(QLatin1Char(',')));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("Box Porto Alegre,2026-03-04T14:05:09-03:00,"))) << linhas[1].toStdString();
    // The formula comes out as text, quoted as CSV quotes it.
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("Box Manaus,2026-03-03T14:05:09-03:00,Teste de bancada da sonda NOx,"
                                                    "aprovado,\"'=HYPERLINK(\"\"http://x\"\",\"\"ok\"\")\",OS-2,")))
        << linhas[2].toStdString();
    // Rows run newest first, so the oldest kept record, from March 2, comes last.
    EXPECT_TRUE(linhas[3].startsWith(QStringLiteral("Box Porto Alegre,2026-03-02T14:05:09-03:00,")));
}

} // namespace
