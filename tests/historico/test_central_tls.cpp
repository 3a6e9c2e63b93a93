// The central history over TLS, on a server that takes nothing else: a
// workstation syncs only when the authority it is given signed the server's
// certificate and that certificate names the host it dialled; otherwise it is
// refused for the certificate before anything is sent, and a workstation
// without TLS never gets through in plain text.
#include "ambiente_central.h"
#include "ambiente_teste.h"
#include "certificados_teste.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace historico;

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace historico {
inline void PrintTo(EstadoCentral e, std::ostream *os)
{
    static const char *const nomes[] = {"desligado", "sincronizado", "aguardando", "inacessivel"};
    *os << nomes[int(e)];
}
} // namespace historico

namespace {

// A TLS-only server of the test's own, presenting the test authority's
// certificate for 127.0.0.1 and localhost.
struct ServidorTls {
    QTemporaryDir dir;
    ServidorPgTeste s;
    ServidorTls()
    {
        const CertificadosTeste &c = certificadosTeste();
        if (!c.ok)
            s.motivo = QStringLiteral("o openssl não gerou os certificados de teste");
        else
            s = iniciarServidorTls(dir.path(), c.servidor, c.chave);
    }
    ~ServidorTls() { encerrarServidor(s); }
};

struct CasoTls {
    const char *nome;
    bool tls;
    const char *autoridade; // a file of certificados_teste.h's folder; "" none
    const char *host;       // "" the one the server listens on
    const char *motivo;     // the refusal's words; nullptr: it syncs
    friend void PrintTo(const CasoTls &c, std::ostream *os) { *os << c.nome; }
};

class CentralTls : public ::testing::TestWithParam<CasoTls> {};

} // namespace

TEST_P(CentralTls, SyncsOnlyOverAnEncryptedConnectionToTheCertifiedHost)
{
    ServidorTls servidor;
    if (!servidor.s.disponivel)
        GTEST_SKIP() << servidor.s.motivo.toStdString();
    BancoCentralTeste central(servidor.s);
    ASSERT_TRUE(central.pronto()) << central.motivo.toStdString();
    const CasoTls &caso = GetParam();

    EstacaoTeste estacao;
    Historico h(estacao.configHistorico());
    const RegistroHistorico registro = estacao.registroComArquivos(1);
    h.gravar(registro);
    ASSERT_TRUE(h.aguardar());
    QSignalSpy estados(&h, &Historico::estadoCentral);
    ConfigCentral config = central.config(QStringLiteral("Box TLS"));
    config.tls = caso.tls;
    if (*caso.autoridade)
        config.certificadoAc = certificadosTeste().caminho(caso.autoridade);
    if (*caso.host)
        config.host = QString::fromLatin1(caso.host);
    h.iniciarCentral(config);
    const auto ultimo = [&] {
        return estados.isEmpty() ? EstadoCentral::desligado : estados.last().at(0).value<EstadoCentral>();
    };
    ASSERT_TRUE(esperarAte([&] { return ultimo() == EstadoCentral::sincronizado || ultimo() == EstadoCentral::inacessivel; },
                           60000));
    const QString motivo = estados.last().at(2).toString();

    if (!caso.motivo) {
        ASSERT_EQ(ultimo(), EstadoCentral::sincronizado) << motivo.toStdString();
        const QList<QVariantList> ids = central.linhas(QStringLiteral("SELECT id FROM relatorio"));
        ASSERT_EQ(ids.size(), 1);
        EXPECT_EQ(ids.first().at(0).toString(), registro.id);
        // The server's own view of the workstation's connection, still open
        // after the pass.
        const QList<QVariantList> conexoes = central.linhas(QStringLiteral(
            "SELECT s.ssl, s.version FROM pg_stat_ssl s JOIN pg_stat_activity a ON a.pid = s.pid"
            " WHERE a.application_name = 'ombrelux' AND a.datname = current_database()"));
        ASSERT_FALSE(conexoes.isEmpty());
        for (const QVariantList &c : conexoes) {
            EXPECT_TRUE(c.at(0).toBool());
            EXPECT_TRUE(c.at(1).toString().startsWith(QStringLiteral("TLS"))) << c.at(1).toString().toStdString();
        }
        return;
    }

    ASSERT_EQ(ultimo(), EstadoCentral::inacessivel);
    EXPECT_TRUE(motivo.contains(QLatin1String(caso.motivo), Qt::CaseInsensitive)) << motivo.toStdString();
    EXPECT_FALSE(motivo.contains(config.senha));
    h.iniciarCentral(ConfigCentral{}); // stopped: what follows is all it did
    // Nothing reached the server, not even the schema the workstation makes.
    EXPECT_EQ(central.valor(QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public'")).toInt(), 0);
    // The record still waits on the workstation, never marked as sent.
    EXPECT_EQ(contarRegistros(estacao.banco()), 1);
    EXPECT_EQ(valorSql(estacao.banco(), QStringLiteral("SELECT COUNT(*) FROM central_relatorio")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Central, CentralTls,
    ::testing::Values(
        CasoTls{"autoridadeDoServidor", true, "ca.pem", "", nullptr},
        CasoTls{"nomeDoCertificado", true, "ca.pem", "localhost", nullptr},
        // A self-signed certificate as the only authority: not the one that
        // signed the server's.
        CasoTls{"outraAutoridade", true, "auto.pem", "", "certificate verify failed"},
        // The same server reached by an address its certificate does not name.
        CasoTls{"certificadoDeOutroHost", true, "ca.pem", "127.0.0.2", "does not match host name"},
        CasoTls{"semTls", false, "", "", "no encryption"}),
    [](const ::testing::TestParamInfo<CasoTls> &i) { return std::string(i.param.nome); });
