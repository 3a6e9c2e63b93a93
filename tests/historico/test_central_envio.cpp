// The central history on a real PostgreSQL server: what a workstation sends
// (records, their rows and files, removals, each with the bay), that nothing
// is held twice however often it is sent, the server's own refusal of a file
// whose bytes do not match its digest, and connections that must fail.
#include "ambiente_central.h"
#include "ambiente_teste.h"

#include "comum/log.h"
#include "historico/sql_central.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace historico;

// Lets gtest print a QString in a failure message as its text within quotes rather than as raw
// bytes.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Skips the test, with the connection's reason, when the test server is not ready; used right
// after each BancoCentralTeste is built.
#define EXIGIR_SERVIDOR(central)                                                                                     \
    if (!(central).pronto())                                                                                         \
    GTEST_SKIP() << (central).motivo.toStdString()

// Sends everything the workstation's database holds for the server.
ResultadoEnvio enviarTudo(EnvioCentral &e, BancoHistorico &local, int *enviados = nullptr)
{
    // Connects, resets the send position with recomecar, then sends batches until one fails or
    // reports fim; the result returned is that of the last batch.
    ResultadoEnvio r = e.conectar();
    if (!r.ok())
        return r;
    e.recomecar();
    int total = 0;
    // At most 1000 batches, so a send that never reports fim still ends.
    for (int i = 0; i < 1000; ++i) {
        r = e.enviarLote(local);
        if (!r.ok() || r.fim)
            break;
        // A batch that fails or reports fim is not added to the total.
        total += r.enviados;
    }
    if (enviados)
        *enviados = total;
    return r;
}

QList<QVariantList> linhasLocais(const QString &banco, const QString &sql)
{
    QList<QVariantList> saida;
    // A unique connection name, so this connection never shares one with BancoHistorico.
    const QString nome = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(banco);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql))
                while (q.next()) {
                    QVariantList l;
                    for (int i = 0; i < q.record().count(); ++i)
                        l << q.value(i);
                    saida << l;
                }
        }
        // The inner scope ends the query and database handles before removeDatabase, which Qt
        // needs to drop the connection.
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return saida;
}

// Values compared as text: each engine hands its own integer types back.
QStringList comoTexto(const QList<QVariantList> &linhas)
{
    QStringList s;
    for (const QVariantList &l : linhas) {
        QStringList c;
        for (const QVariant &v : l)
            c << (v.isNull() ? QStringLiteral("<nulo>") : v.toString());
        s << c.join(QLatin1Char('|'));
    }
    return s;
}

} // namespace

TEST(CentralEnvio, RecordsTheirRowsFilesAndRemovalsReachTheServerEachWithItsBay)
{
    BancoCentralTeste central;
    EXIGIR_SERVIDOR(central);
    EstacaoTeste estacao;
    Historico h(estacao.configHistorico());
    QList<RegistroHistorico> registros;
    // Three records with their PDF and readings files, written through Historico; the second is
    // removed next.
    for (int n = 1; n <= 3; ++n) {
        registros << estacao.registroComArquivos(n);
        h.gravar(registros.last());
    }
    h.marcarRemovido(registros.at(1).id);
    // The writes are awaited before the sync starts, so the first state reported counts all four
    // changes.
    ASSERT_TRUE(h.aguardar());

    // The spy is attached before iniciarCentral, so the first state sent is caught.
    QSignalSpy estados(&h, &Historico::estadoCentral);
    const ConfigCentral config = central.config(QStringLiteral("Box 7"));
    h.iniciarCentral(config);
    // The latest state the spy holds, desligado before any signal.
    const auto ultimo = [&] { return estados.isEmpty() ? EstadoCentral::desligado : estados.last().at(0).value<EstadoCentral>(); };
    ASSERT_TRUE(esperarAte([&] { return ultimo() == EstadoCentral::sincronizado; }, 60000));

    // Every column as the workstation keeps it, plus the bay.
    const QString colunas = sqlHistorico::colunasRelatorio().join(QStringLiteral(", "));
    // Every relatorio column the workstation keeps, compared as text row by row in id order, must
    // match the server's.
    EXPECT_EQ(comoTexto(central.linhas(QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM relatorio ORDER BY id"))),
              comoTexto(linhasLocais(estacao.banco(), QStringLiteral("SELECT ") + colunas
                                                          + QStringLiteral(" FROM relatorio ORDER BY id"))));
    const QString linhas = QStringLiteral(" relatorio_id, ordem, item, lido, esperado, veredito FROM linha_relatorio"
                                          " ORDER BY relatorio_id, ordem");
    EXPECT_EQ(comoTexto(central.linhas(QStringLiteral("SELECT") + linhas)),
              comoTexto(linhasLocais(estacao.banco(), QStringLiteral("SELECT") + linhas)));
    const QString remocoes = QStringLiteral(" relatorio_id, removido_em_utc_ms, removido_em FROM remocao");
    EXPECT_EQ(comoTexto(central.linhas(QStringLiteral("SELECT") + remocoes)),
              comoTexto(linhasLocais(estacao.banco(), QStringLiteral("SELECT") + remocoes)));
    // Each table's rows all carry the configured bay id and no other.
    for (const char *tabela : {"relatorio", "linha_relatorio", "remocao"})
        EXPECT_EQ(comoTexto(central.linhas(QStringLiteral("SELECT DISTINCT estacao FROM ") + QLatin1String(tabela))),
                  QStringList{config.estacaoId})
            << tabela;
    // The estacao table holds one row: the bay id with the name given to config.
    EXPECT_EQ(comoTexto(central.linhas(QStringLiteral("SELECT id, nome FROM estacao"))),
              QStringList{config.estacaoId + QStringLiteral("|Box 7")});

    // Both files of each record, their bytes those of the files on disk.
    for (const RegistroHistorico &r : registros) {
        // The server's bytes for each PDF hash to the same digest as the file on the workstation's
        // disk.
        EXPECT_EQ(central.valor(QStringLiteral("SELECT encode(sha256(conteudo), 'hex') FROM arquivo WHERE sha256 = ?"),
                                {r.sha256Pdf}).toString(),
                  sha256DoArquivo(estacao.relatorios(), r.arquivoPdf));
        EXPECT_EQ(central.valor(QStringLiteral("SELECT nome FROM arquivo WHERE sha256 = ?"), {r.sha256Registro}).toString(),
                  r.registroLeituras);
        EXPECT_EQ(central.valor(QStringLiteral("SELECT encode(sha256(conteudo), 'hex') FROM arquivo WHERE sha256 = ?"),
                                {r.sha256Registro}).toString(),
                  sha256DoArquivo(estacao.dados(), r.registroLeituras));
    }

    // A new record wakes the sync.
    const RegistroHistorico novo = estacao.registroComArquivos(4);
    // A record written after the sync finished must reach the server without another
    // iniciarCentral.
    h.gravar(novo);
    EXPECT_TRUE(esperarAte([&] { return central.contar(QStringLiteral("relatorio")) == 4; }, 20000));
    EXPECT_TRUE(esperarAte([&] { return ultimo() == EstadoCentral::sincronizado; }, 20000));
    // Told on change only: no state twice in a row.
    for (int i = 1; i < estados.size(); ++i)
        EXPECT_FALSE(estados.at(i).at(0) == estados.at(i - 1).at(0) && estados.at(i).at(1) == estados.at(i - 1).at(1))
            << "estado " << i << " repetido";
    // The first state is aguardando, its second value the pending count.
    EXPECT_EQ(estados.first().at(0).value<EstadoCentral>(), EstadoCentral::aguardando);
    EXPECT_EQ(estados.first().at(1).toInt(), 4); // three records and a removal
}

TEST(CentralEnvio, SentAgainAfterACrashBeforeItWasMarkedTheServerHoldsItOnce)
{
    BancoCentralTeste central;
    EXIGIR_SERVIDOR(central);
    EstacaoTeste estacao;
    BancoHistorico local;
    ASSERT_TRUE(local.abrirArquivo(estacao.banco(), BancoHistorico::Modo::escrita).ok());
    QList<RegistroHistorico> registros{estacao.registroComArquivos(1), estacao.registroComArquivos(2)};
    ASSERT_TRUE(local.gravarVarios(registros).ok());
    // Removes record 0, so the send holds two records and one removal.
    ASSERT_TRUE(local.marcarRemovido(registros.at(0).id, QDateTime::currentDateTime()).ok());
    const ConfigCentral config = central.config();

    int enviados = 0;
    {
        EnvioCentral e(config, estacao.pastas());
        ASSERT_TRUE(enviarTudo(e, local, &enviados).ok());
        // Two records and one removal make three items sent.
        EXPECT_EQ(enviados, 3);
    }
    const auto contagens = [&] {
        return QList<qint64>{central.contar(QStringLiteral("relatorio")), central.contar(QStringLiteral("linha_relatorio")),
                             central.contar(QStringLiteral("remocao")), central.contar(QStringLiteral("arquivo"))};
    };
    // Two records, six rows, one removal and four files, a PDF and a readings file for each
    // record.
    const QList<qint64> esperado{2, 6, 1, 4};
    EXPECT_EQ(contagens(), esperado);

    // The server committed but the workstation died before it wrote so.
    QSqlQuery(local.banco()).exec(QStringLiteral("DELETE FROM central_relatorio"));
    // With both marker tables cleared, the workstation takes nothing as sent, so all three items
    // are pending again.
    QSqlQuery(local.banco()).exec(QStringLiteral("DELETE FROM central_remocao"));
    {
        EnvioCentral e(config, estacao.pastas());
        ASSERT_TRUE(e.conectar().ok());
        // pendentes counts the items without a mark: two records and the removal.
        EXPECT_EQ(e.pendentes(local), 3);
        ASSERT_TRUE(enviarTudo(e, local, &enviados).ok());
        EXPECT_EQ(enviados, 3);
        EXPECT_EQ(e.pendentes(local), 0);
    }
    // The resend counts three sent, yet the server's counts are unchanged, so it keeps nothing
    // twice.
    EXPECT_EQ(contagens(), esperado);

    // Once marked, never sent again (a new start included).
    EnvioCentral e(config, estacao.pastas());
    // A fresh EnvioCentral reads the marks from the database, so nothing is sent.
    ASSERT_TRUE(enviarTudo(e, local, &enviados).ok());
    EXPECT_EQ(enviados, 0);
    EXPECT_EQ(contagens(), esperado);
}

// What happens to a record's PDF on the way: the record always goes; the file
// only when its bytes are the ones the record names.
struct CasoArquivo {
    const char *nome;
    // Changes the workstation's files or the record before the record is saved.
    std::function<void(const EstacaoTeste &, RegistroHistorico &)> mexer;
    // Whether the PDF's bytes must reach the server.
    bool vai;
    const char *motivo; // in the log when it does not go
    friend void PrintTo(const CasoArquivo &c, std::ostream *os) { *os << c.nome; }
};

class ArquivoDoRegistro : public ::testing::TestWithParam<CasoArquivo> {};

TEST_P(ArquivoDoRegistro, TheRecordGoesItsFileOnlyWhenItsBytesMatch)
{
    BancoCentralTeste central;
    EXIGIR_SERVIDOR(central);
    EstacaoTeste estacao;
    BancoHistorico local;
    ASSERT_TRUE(local.abrirArquivo(estacao.banco(), BancoHistorico::Modo::escrita).ok());
    RegistroHistorico r = estacao.registroComArquivos(1);
    // The change is made before the record is saved locally.
    GetParam().mexer(estacao, r);
    ASSERT_TRUE(local.gravar(r).ok());

    // The log capture starts before the send, so the reason checked at the end comes from this
    // send.
    ombrelux::CapturaLog log;
    EnvioCentral e(central.config(), estacao.pastas());
    ASSERT_TRUE(enviarTudo(e, local).ok());
    // The record always reaches the server with the PDF digest it names.
    EXPECT_EQ(central.valor(QStringLiteral("SELECT COUNT(*) FROM relatorio WHERE id = ? AND sha256_pdf = ?"),
                            {r.id, r.sha256Pdf}).toInt(), 1);
    // The server holds the bytes the record names, or nothing under that name.
    EXPECT_EQ(central.valor(QStringLiteral("SELECT COUNT(*) FROM arquivo WHERE sha256 = ?"), {r.sha256Pdf}).toInt(),
              GetParam().vai ? 1 : 0);
    // No file on the server holds bytes that differ from its digest.
    EXPECT_EQ(central.valor(QStringLiteral("SELECT COUNT(*) FROM arquivo WHERE sha256 <> encode(sha256(conteudo), 'hex')"))
                  .toInt(), 0);
    // The log, sent alongside, is untouched in every case.
    EXPECT_EQ(central.valor(QStringLiteral("SELECT COUNT(*) FROM arquivo WHERE sha256 = ?"), {r.sha256Registro}).toInt(), 1);
    // When the file does not go, exactly one log line holds the case's reason.
    if (!GetParam().vai)
        EXPECT_EQ(log.linhas().filter(QString::fromUtf8(GetParam().motivo)).size(), 1)
            << log.linhas().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Central, ArquivoDoRegistro,
    ::testing::Values(
        CasoArquivo{"intacto", [](const EstacaoTeste &, RegistroHistorico &) {}, true, ""},
        CasoArquivo{"alterado",
                    [](const EstacaoTeste &e, RegistroHistorico &r) {
                        // New bytes for the PDF, so its digest no longer matches sha256Pdf.
                        escreverArquivo(QDir(e.relatorios()).filePath(r.arquivoPdf), "%PDF-1.4\nchanged\n%%EOF\n");
                    },
                    false, "alterado"},
        CasoArquivo{"ausente",
                    [](const EstacaoTeste &e, RegistroHistorico &r) {
                        QFile::remove(QDir(e.relatorios()).filePath(r.arquivoPdf));
                    },
                    false, "ausente"},
        // A name from a crafted PDF's metadata that points out of the folder.
        CasoArquivo{"foraDaPasta",
                    [](const EstacaoTeste &e, RegistroHistorico &r) {
                        // A file one level above the reports folder, and the record pointed at it
                        // with the right digest, so only the folder check keeps it off the server.
                        const QByteArray segredo = "segredo\n";
                        escreverArquivo(QDir(e.relatorios()).filePath(QStringLiteral("../segredo.pdf")), segredo);
                        r.arquivoPdf = QStringLiteral("../segredo.pdf");
                        r.sha256Pdf = sha256Hex(segredo);
                    },
                    false, "não é de um arquivo da pasta"}),
    [](const ::testing::TestParamInfo<CasoArquivo> &i) { return std::string(i.param.nome); });

TEST(CentralEsquema, TheServerRefusesAFileWhoseBytesDoNotMatchItsDigest)
{
    BancoCentralTeste central;
    EXIGIR_SERVIDOR(central);
    EstacaoTeste estacao;
    EnvioCentral e(central.config(), estacao.pastas());
    ASSERT_TRUE(e.conectar().ok()); // the schema made by the workstation
    const QByteArray original = "%PDF-1.4\noriginal\n%%EOF\n";
    const QByteArray mudado = "%PDF-1.4\noriginaL\n%%EOF\n";
    QString erro;
    // The original's digest with the changed bytes: the server's own constraint must reject it
    // before any workstation check is involved.
    central.linhas(sqlCentral::inserirArquivo() + QStringLiteral(" RETURNING sha256"),
                   {sha256Hex(original), QStringLiteral("a.pdf"), qint64(mudado.size()), mudado}, &erro);
    EXPECT_TRUE(erro.startsWith(QStringLiteral("23514"))) << erro.toStdString(); // check_violation
    erro.clear();
    // The same insert with matching bytes succeeds and returns its row.
    const QList<QVariantList> feito = central.linhas(sqlCentral::inserirArquivo() + QStringLiteral(" RETURNING sha256"),
                                                    {sha256Hex(original), QStringLiteral("a.pdf"),
                                                     qint64(original.size()), original}, &erro);
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(feito.size(), 1);
    EXPECT_EQ(central.contar(QStringLiteral("arquivo")), 1);
}

TEST(CentralEsquema, AServerOfANewerSchemaIsReadButNeverWritten)
{
    BancoCentralTeste central;
    EXIGIR_SERVIDOR(central);
    EstacaoTeste estacao;
    {
        // The first connection creates the server schema; the scope closes it before the version
        // row is added.
        EnvioCentral e(central.config(), estacao.pastas());
        ASSERT_TRUE(e.conectar().ok());
    }
    // A version row 99 on the server, as if a later migration had run there.
    central.linhas(QStringLiteral("INSERT INTO versao_esquema (versao, aplicada_em_utc_ms) VALUES (99, 0)"));
    Historico h(estacao.configHistorico());
    h.gravar(estacao.registroComArquivos(1));
    ASSERT_TRUE(h.aguardar());
    QSignalSpy estados(&h, &Historico::estadoCentral);
    const ConfigCentral config = central.config(QStringLiteral("Box nova"));
    h.iniciarCentral(config);
    // The first state is inacessivel, its third value a reason naming the newer schema, and
    // nothing is written, not even the bay's row.
    ASSERT_TRUE(esperarAte([&] { return !estados.isEmpty(); }, 30000));
    EXPECT_EQ(estados.first().at(0).value<EstadoCentral>(), EstadoCentral::inacessivel);
    EXPECT_TRUE(estados.first().at(2).toString().contains(QStringLiteral("mais nova"))) << estados.first().at(2).toString().toStdString();
    EXPECT_EQ(central.contar(QStringLiteral("relatorio")), 0);
    EXPECT_EQ(central.valor(QStringLiteral("SELECT COUNT(*) FROM estacao WHERE id = ?"), {config.estacaoId}).toInt(), 0);
}

// Connections that must not be made, each with the server's or the
// network's own reason, never the password.
struct CasoConexao {
    const char *nome;
    std::function<void(ConfigCentral &)> mexer;
    const char *motivo;
    friend void PrintTo(const CasoConexao &c, std::ostream *os) { *os << c.nome; }
};

class ConexaoCentral : public ::testing::TestWithParam<CasoConexao> {};

TEST_P(ConexaoCentral, IsRefusedWithItsReasonAndNeverThePassword)
{
    // Skips when no test server is reachable; BancoCentralTeste then connects with the right
    // settings to check it is ready.
    const ServidorPgTeste s = servidorPgTeste();
    if (!s.disponivel)
        GTEST_SKIP() << s.motivo.toStdString();
    BancoCentralTeste central(s);
    EXIGIR_SERVIDOR(central);
    ConfigCentral c = central.config();
    // A random password, so any appearance of it in the reason or the log can come only from this
    // test.
    c.senha = QStringLiteral("Senha-Que-Nao-Aparece-%1").arg(QRandomGenerator::global()->generate());
    GetParam().mexer(c);
    ombrelux::CapturaLog log;
    QString motivo;
    EXPECT_FALSE(abrirConexaoCentral(c, QStringLiteral("recusada"), &motivo));
    // The connection name recusada is removed so a later case can add it again.
    QSqlDatabase::removeDatabase(QStringLiteral("recusada"));
    // The reason is matched without regard to case, as the server and network word it.
    EXPECT_TRUE(motivo.contains(QString::fromUtf8(GetParam().motivo), Qt::CaseInsensitive)) << motivo.toStdString();
    EXPECT_FALSE(motivo.contains(c.senha));
    EXPECT_FALSE(log.linhas().join(QLatin1Char('\n')).contains(c.senha));
}

// senhaErrada changes nothing more: the random password set above is already wrong.
INSTANTIATE_TEST_SUITE_P(
    Central, ConexaoCentral,
    ::testing::Values(
        CasoConexao{"senhaErrada", [](ConfigCentral &) {}, "password authentication failed"},
        // The test server has no TLS: a workstation told to use it never
        // falls back to a plain connection.
        CasoConexao{"tlsExigido",
                    [](ConfigCentral &c) { c.tls = true; },
                    "SSL"},
        CasoConexao{"portaFechada", [](ConfigCentral &c) { c.porta = 1; }, "refused"}),
    [](const ::testing::TestParamInfo<CasoConexao> &i) { return std::string(i.param.nome); });

TEST(CentralEnvio, RecordsSavedWhileTheServerWasOutOfReachGoAfterARestartAndAnEmptyConfigStopsTheSync)
{
    BancoCentralTeste central;
    EXIGIR_SERVIDOR(central);
    EstacaoTeste estacao;
    ConfigCentral config = central.config();
    QList<RegistroHistorico> registros{estacao.registroComArquivos(1), estacao.registroComArquivos(2)};
    {
        Historico h(estacao.configHistorico());
        QSignalSpy estados(&h, &Historico::estadoCentral);
        ConfigCentral fora = config;
        fora.porta = 1; // nothing listens there
        // The sync starts before the writes, against a port with nothing listening.
        h.iniciarCentral(fora);
        for (const RegistroHistorico &r : registros)
            h.gravar(r);
        // The first state reported is inacessivel.
        ASSERT_TRUE(esperarAte([&] { return !estados.isEmpty(); }, 30000));
        EXPECT_EQ(estados.first().at(0).value<EstadoCentral>(), EstadoCentral::inacessivel);
        // The writes are awaited, so both records are in the local file when this Historico goes
        // away.
        ASSERT_TRUE(h.aguardar());
    } // the program ends with both records unsent

    // A new Historico over the same files sends the two records saved while the server was out of
    // reach.
    Historico h(estacao.configHistorico());
    QSignalSpy estados(&h, &Historico::estadoCentral);
    h.iniciarCentral(config);
    ASSERT_TRUE(esperarAte([&] { return !estados.isEmpty() && estados.last().at(0).value<EstadoCentral>()
                                                                 == EstadoCentral::sincronizado; }, 60000));
    EXPECT_EQ(central.contar(QStringLiteral("relatorio")), 2);
    // An empty config stops the sync; desligado is expected as the latest state right away, with
    // no wait.
    h.iniciarCentral(ConfigCentral{});
    EXPECT_EQ(estados.last().at(0).value<EstadoCentral>(), EstadoCentral::desligado);
}
