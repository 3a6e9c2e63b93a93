// The version check against a local HTTPS server with a test certificate
// authority made at run time, through the real fetching program: equal with a
// trailing space, older, missing member, 404, a server that never answers, a
// redirect to http, a bad certificate, an address that is not https, and a
// document too large to be one.
#include "ambiente_teste.h"
#include "certificados_teste.h"
#include "comum/log.h"
#include "link/globais_equip.h"
#include "barras/verificacao_versao.h"

#include <QLabel>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <gtest/gtest.h>

namespace {

// The test certificates as Qt's objects, for the local server.
struct Certificados {
    // Used by the local server; the self-signed pair replaces these two when a test asks for a bad
    // certificate.
    QSslCertificate servidor;
    QSslKey chave;
    QSslCertificate autoAssinado; // trusted by nobody
    QSslKey chaveAutoAssinado;
    // Checks only the server certificate and key, so a fixture skipped on false never starts a
    // server without them.
    bool ok = false;
};

const Certificados &certificados()
{
    // A function-local static is built once, on the first call, so every test shares the same
    // parsed certificates.
    static Certificados c = [] {
        Certificados r;
        const CertificadosTeste &t = certificadosTeste();
        if (t.ok) {
            r.servidor = QSslCertificate(t.servidor);
            r.chave = QSslKey(t.chave, QSsl::Rsa);
            r.autoAssinado = QSslCertificate(t.autoAssinado);
            r.chaveAutoAssinado = QSslKey(t.chaveAutoAssinado, QSsl::Rsa);
            r.ok = !r.servidor.isNull() && !r.chave.isNull();
        }
        return r;
    }();
    return c;
}

// One answer for every request; counts the requests it saw.
class ServidorHttps : public QObject {
public:
    // With certificadoRuim set, the server presents the self-signed pair, which the added test
    // authority does not cover.
    ServidorHttps(QByteArray resposta, bool certificadoRuim = false) : m_resposta(std::move(resposta))
    {
        const Certificados &c = certificados();
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(certificadoRuim ? c.autoAssinado : c.servidor);
        conf.setPrivateKey(certificadoRuim ? c.chaveAutoAssinado : c.chave);
        // The client offers no certificate of its own, so the server must not ask for one.
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_servidor.setSslConfiguration(conf);
        // QSslServer queues a socket only after its handshake succeeds, so a client that rejects
        // the certificate is never counted (the bad-certificate test expects 0 requests).
        QObject::connect(&m_servidor, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    m_pedido += s->readAll();
                    // Bytes pile up in one buffer until the blank line that ends the headers; one
                    // header block counts as one request, and any body is ignored.
                    if (!m_pedido.contains("\r\n\r\n"))
                        return;
                    ++pedidos;
                    m_pedido.clear();
                    // Without an answer the socket stays open, so the client can only stop at its
                    // own inactivity or total deadline.
                    if (!m_resposta.isEmpty()) // empty: never answer
                        s->write(m_resposta);
                });
            }
        });
        // Port 0 lets the system pick a free port, which url() reads back.
        m_servidor.listen(QHostAddress::LocalHost, 0);
    }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/versao.json").arg(m_servidor.serverPort()); }
    int pedidos = 0;

private:
    QSslServer m_servidor;
    QByteArray m_resposta;
    QByteArray m_pedido;
};

QByteArray resposta200(const QByteArray &corpo)
{
    // Content-Length comes from the body: "[1, 2]" gives 6; Connection: close tells the client
    // that nothing more follows.
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(corpo.size())
           + "\r\nConnection: close\r\n\r\n" + corpo;
}

class VerificacaoVersaoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!certificados().ok)
            GTEST_SKIP() << "openssl could not make the test certificates";
        // The test authority is added to what the check trusts, so the server certificate verifies
        // and the self-signed one does not.
        VerificacaoVersao::autoridadesAdicionais = {certificadosTeste().ca};
        // Short deadlines keep the no-answer case (800 ms idle, 1500 ms in all) well inside
        // buscar's 5000 ms wait.
        VerificacaoVersao::tempoInatividadeMs = 800;
        VerificacaoVersao::prazoTotalMs = 1500;
        // Cleared because a test checks that verificarVersaoSoftware sets it.
        VerificacaoVersao::versaoEquipVerificada = false;
        reiniciarGlobaisEquip();
        janela.resize(800, 600);
        // aviso() looks for the notice among this window's children.
        janela.show();
    }
    void TearDown() override
    {
        VerificacaoVersao::autoridadesAdicionais.clear();
        // Test servers are locals whose address lambdas capture them by reference; pointing the
        // address elsewhere keeps later code off a destroyed server.
        VerificacaoVersao::endereco = [] { return QStringLiteral("https://invalido.example/versao.json"); };
        reiniciarGlobaisEquip();
    }
    // Runs the fetch of a member to its end.
    std::optional<QString> buscar(const QString &url, const QString &membro)
    {
        // The callback fills r and pronto; if it never runs, the wait fails and r stays empty.
        VerificacaoVersao::endereco = [url] { return url; };
        bool pronto = false;
        std::optional<QString> r;
        VerificacaoVersao::_buscarVersaoMaisRecente(membro, [&](std::optional<QString> v) {
            r = v;
            pronto = true;
        });
        EXPECT_TRUE(esperarAte([&] { return pronto; }, 5000));
        return r;
    }
    // nullptr means no notice was shown.
    QLabel *aviso() { return janela.findChild<QLabel *>(QStringLiteral("snackbar")); }
    bool erroLogado(const ombrelux::CapturaLog &log)
    {
        for (const QString &l : log.linhas())
            if (l.startsWith(QStringLiteral("Erro ao buscar versao: ")))
                return true;
        return false;
    }
    QWidget janela;
};

TEST_F(VerificacaoVersaoTeste, SameVersionWithATrailingSpaceShowsNothing)
{
    // The published version differs from the app's only by the trailing space, which must not
    // count as a newer version.
    ServidorHttps s(resposta200(R"({"softwareApp":"1.1.9 ","software":"2.0.0"})"));
    VerificacaoVersao::endereco = [&] { return s.url(); };
    VerificacaoVersao::verificarVersaoSoftwareApp(&janela);
    ASSERT_TRUE(esperarAte([&] { return s.pedidos == 1; }));
    // Waits after the request so that a notice arriving late would still be caught.
    QTest::qWait(300);
    EXPECT_EQ(aviso(), nullptr);
}

TEST_F(VerificacaoVersaoTeste, OlderPublishedVersionAlsoNotifies)
{
    // The blanks around the object must be accepted, and a version older than the app's still
    // produces a notice.
    ServidorHttps s(resposta200(R"(  {"softwareApp":"1.1.8"}  )"));
    VerificacaoVersao::endereco = [&] { return s.url(); };
    VerificacaoVersao::verificarVersaoSoftwareApp(&janela);
    ASSERT_TRUE(esperarAte([&] { return aviso() != nullptr; }));
    EXPECT_EQ(aviso()->text(), tr_(QStringLiteral("atualizacaoapp")) + QStringLiteral(" 1.1.8, ")
                                   + tr_(QStringLiteral("linkapp")));
}

TEST_F(VerificacaoVersaoTeste, OutdatedEquipmentNotifiesAndAMissingMemberDoesNot)
{
    {
        ServidorHttps s(resposta200(R"({"software":"2.0.1"})"));
        // The equipment has 2.0.0 while the server publishes 2.0.1.
        versaoSoftwareEquip = QStringLiteral("2.0.0");
        VerificacaoVersao::endereco = [&] { return s.url(); };
        VerificacaoVersao::verificarVersaoSoftware(&janela, QStringLiteral("2.0.0"));
        EXPECT_TRUE(VerificacaoVersao::versaoEquipVerificada);
        ASSERT_TRUE(esperarAte([&] { return aviso() != nullptr; }));
        EXPECT_EQ(aviso()->text(), tr_(QStringLiteral("atualizacaosoftequip")) + QStringLiteral(" 2.0.1, ")
                                       + tr_(QStringLiteral("contate")) + QStringLiteral(" Talvoran"));
        // Removing the first notice makes the later nullptr check see only a notice from the
        // second server.
        delete aviso();
    }
    ServidorHttps s(resposta200(R"({"softwareApp":"1.1.9"})"));
    ombrelux::CapturaLog log;
    // A document without the member gives no version and no logged error.
    EXPECT_EQ(buscar(s.url(), QStringLiteral("software")), std::nullopt);
    EXPECT_FALSE(erroLogado(log));
    VerificacaoVersao::verificarVersaoSoftware(&janela, QStringLiteral("2.0.0"));
    // Two requests: one from buscar and one from verificarVersaoSoftware.
    ASSERT_TRUE(esperarAte([&] { return s.pedidos == 2; }));
    QTest::qWait(300);
    EXPECT_EQ(aviso(), nullptr);
}

TEST_F(VerificacaoVersaoTeste, Status404NeitherShowsNorLogs)
{
    ServidorHttps s("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
    ombrelux::CapturaLog log;
    EXPECT_EQ(buscar(s.url(), QStringLiteral("softwareApp")), std::nullopt);
    EXPECT_FALSE(erroLogado(log));
}

TEST_F(VerificacaoVersaoTeste, ServerThatNeverAnswersTimesOut)
{
    // Braces stop this from being parsed as a function declaration, as s(QByteArray()) would be.
    ServidorHttps s{QByteArray()}; // accepts, reads, never answers
    ombrelux::CapturaLog log;
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(buscar(s.url(), QStringLiteral("softwareApp")), std::nullopt);
    // Exactly one request reached the server, and the result still came from the timeout.
    EXPECT_EQ(s.pedidos, 1);
    EXPECT_TRUE(erroLogado(log));
}

TEST_F(VerificacaoVersaoTeste, RedirectToHttpIsNotFollowed)
{
    // Port 9 over http: the check must stop at the 302 and not follow it.
    ServidorHttps s("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:9/versao.json\r\nContent-Length: 0\r\n"
                    "Connection: close\r\n\r\n");
    VerificacaoVersao::endereco = [&] { return s.url(); };
    VerificacaoVersao::verificarVersaoSoftwareApp(&janela);
    std::optional<QString> r = buscar(s.url(), QStringLiteral("softwareApp"));
    EXPECT_EQ(r, std::nullopt);
    QTest::qWait(200);
    EXPECT_EQ(aviso(), nullptr);
}

TEST_F(VerificacaoVersaoTeste, BadCertificateFailsAndLogsWithoutShowing)
{
    ServidorHttps s(resposta200(R"({"softwareApp":"9.9.9"})"), true);
    ombrelux::CapturaLog log;
    VerificacaoVersao::endereco = [&] { return s.url(); };
    EXPECT_EQ(buscar(s.url(), QStringLiteral("softwareApp")), std::nullopt);
    EXPECT_TRUE(erroLogado(log));
    // The handshake fails before any request is sent, so the server counts none.
    EXPECT_EQ(s.pedidos, 0);
    VerificacaoVersao::verificarVersaoSoftwareApp(&janela);
    QTest::qWait(500);
    EXPECT_EQ(aviso(), nullptr);
}

TEST_F(VerificacaoVersaoTeste, NonHttpsAddressIsRefusedBeforeSending)
{
    ombrelux::CapturaLog log;
    bool pronto = false;
    VerificacaoVersao::endereco = [] { return QStringLiteral("http://127.0.0.1:9/versao.json"); };
    VerificacaoVersao::_buscarVersaoMaisRecente(QStringLiteral("softwareApp"), [&](std::optional<QString> v) {
        EXPECT_FALSE(v);
        pronto = true;
    });
    // No wait is needed: the callback has already run before the call returns.
    EXPECT_TRUE(pronto); // refused at once, nothing sent
    EXPECT_TRUE(erroLogado(log));
}

TEST_F(VerificacaoVersaoTeste, DocumentThatIsNotAnObjectLogsAnError)
{
    // Valid JSON, but an array where an object is expected.
    ServidorHttps s(resposta200("[1, 2]"));
    ombrelux::CapturaLog log;
    EXPECT_EQ(buscar(s.url(), QStringLiteral("softwareApp")), std::nullopt);
    EXPECT_TRUE(erroLogado(log));
}

TEST_F(VerificacaoVersaoTeste, DocumentTooLargeToBeOneIsRefusedAndLogged)
{
    // A valid object, with a newer version, padded far past any version document.
    const QByteArray enchimento(100 * 1024, 'a');
    ServidorHttps s(resposta200(R"({"softwareApp":"9.9.9","x":")" + enchimento + R"("})"));
    ombrelux::CapturaLog log;
    EXPECT_EQ(buscar(s.url(), QStringLiteral("softwareApp")), std::nullopt);
    EXPECT_TRUE(erroLogado(log));
    const auto erros = [&] {
        return std::count_if(log.linhas().begin(), log.linhas().end(), [](const QString &l) {
            return l.startsWith(QStringLiteral("Erro ao buscar versao: "));
        });
    };
    VerificacaoVersao::verificarVersaoSoftwareApp(&janela);
    // buscar logged the first error; the check from the window must log a second one and show no
    // notice.
    ASSERT_TRUE(esperarAte([&] { return erros() == 2; }));
    EXPECT_EQ(aviso(), nullptr);
}

} // namespace
