// The settings' central history server: reached by keyboard from the settings,
// every control on the Tab path and named; each field written to its key in
// configuracoes.json; the password to the key store only, never shown back,
// kept by an empty field, removed by its button; closing these settings gives
// the history the server they describe.
#include "ambiente_teste.h"
#include "casa_temporaria.h"
#include "dialogos.h"
#include "barras/dialogo_configuracoes.h"
#include "barras/dialogo_servidor_central.h"
#include "comum/log.h"
#include "reports/central_relatorio.h"
#include "reports/credenciais_central.h"
#include "reports/historico_relatorio.h"

#include <QAccessible>
#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSysInfo>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

QString nomeAcessivel(QWidget *w)
{
    QAccessibleInterface *a = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    return a ? a->text(QAccessible::Name) : QString();
}

class ServidorNasConfiguracoes : public ::testing::Test {
protected:
    void TearDown() override
    {
        fecharDialogos();
        // Closing the server's settings started the history of this home:
        // it ends before the home goes.
        delete historicoRelatorio::historico();
    }

    QByteArray bytesConfiguracao() const { return raiz.ler(QStringLiteral("assets/jsons/configuracoes.json")); }
    QJsonObject arquivo() const { return QJsonDocument::fromJson(bytesConfiguracao()).object(); }
    static QWidget *foco() { return QApplication::focusWidget(); }
    // Types into the focused field and leaves it with Enter, as a user does.
    static void digitar(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The settings, then the server's, opened from the keyboard.
    DialogoServidorCentral *abrirPeloTeclado()
    {
        auto *d = new DialogoConfiguracoes;
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->open();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        d->campoDocumentoOficina()->setFocus();
        for (int i = 0; i < 10 && foco() != d->botaoServidorCentral(); ++i)
            QTest::keyClick(foco(), Qt::Key_Tab);
        EXPECT_EQ(foco(), d->botaoServidorCentral());
        QTest::keyClick(foco(), Qt::Key_Space);
        auto *s = dialogoAberto<DialogoServidorCentral>();
        if (s) {
            // Sharing its parent's activation, it is waited for by name.
            EXPECT_TRUE(esperarAte([s] {
                s->activateWindow();
                return QApplication::activeWindow() == s;
            }));
        }
        return s;
    }
    // The controls Tab visits from the server's first field, once round.
    static QList<QWidget *> caminhoTab(DialogoServidorCentral *s)
    {
        s->campoHost()->setFocus();
        QList<QWidget *> caminho{foco()};
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(foco(), Qt::Key_Tab);
            if (foco() == s->campoHost())
                break;
            caminho << foco();
        }
        return caminho;
    }

    CasaTemporaria casa;
    RaizTemporaria raiz;
    ombrelux::CapturaLog log;
};

} // namespace

TEST_F(ServidorNasConfiguracoes, ReachedByKeyboardEveryControlOnTheTabPathAndNamed)
{
    DialogoServidorCentral *s = abrirPeloTeclado();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(foco()->window(), s);
    const QList<std::pair<QWidget *, QString>> esperados{
        {s->campoHost(), tr_(QStringLiteral("servidorhost"))},
        {s->campoPorta(), tr_(QStringLiteral("servidorporta"))},
        {s->campoBanco(), tr_(QStringLiteral("servidorbanco"))},
        {s->campoUsuario(), tr_(QStringLiteral("servidorusuario"))},
        {s->campoSenha(), tr_(QStringLiteral("servidorsenha"))},
        {s->botaoApagarSenha(), tr_(QStringLiteral("apagarsenha"))},
        {s->caixaTls(), tr_(QStringLiteral("servidortls"))},
        {s->campoCertificado(), tr_(QStringLiteral("certificadoautoridade"))},
        {s->botaoEscolherCertificado(), tr_(QStringLiteral("escolhercertificado"))},
        {s->campoEstacaoNome(), tr_(QStringLiteral("estacaonome"))},
        {s->botaoFechar(), tr_(QStringLiteral("fechar"))}};
    for (const auto &[w, nome] : esperados)
        EXPECT_EQ(nomeAcessivel(w), nome) << w->objectName().toStdString();

    // No password and no TLS: their dependent controls are off the path.
    QList<QWidget *> semSenhaNemTls;
    for (const auto &[w, nome] : esperados)
        if (w != s->botaoApagarSenha() && w != s->campoCertificado() && w != s->botaoEscolherCertificado())
            semSenhaNemTls << w;
    EXPECT_EQ(caminhoTab(s), semSenhaNemTls);

    // Space on the TLS box (a keyboard user's way) brings the certificate in;
    // a stored password brings its clear button in.
    s->caixaTls()->setFocus();
    QTest::keyClick(s->caixaTls(), Qt::Key_Space);
    digitar(s->campoSenha(), QStringLiteral("x"));
    QList<QWidget *> todos;
    for (const auto &[w, nome] : esperados)
        todos << w;
    EXPECT_EQ(caminhoTab(s), todos);

    // Escape closes it and the focus is back on the button that opened it.
    s->campoHost()->setFocus();
    QTest::keyClick(s->campoHost(), Qt::Key_Escape);
    EXPECT_EQ(dialogoAberto<DialogoServidorCentral>(), nullptr);
    auto *d = dialogoAberto<DialogoConfiguracoes>();
    ASSERT_NE(d, nullptr);
    // A window manager gives the settings the activation back.
    ASSERT_TRUE(esperarAte([d] {
        d->activateWindow();
        return QApplication::activeWindow() == d;
    }));
    EXPECT_EQ(foco(), d->botaoServidorCentral());
    if (const QString destino = qEnvironmentVariable("OMBRELUX_CAPTURA"); !destino.isEmpty()) {
        AllTexts::setLanguage(QStringLiteral("ptbr")); // the texts built into the program
        d->grab().save(destino + QStringLiteral("/configuracoes_com_servidor.png"));
        DialogoServidorCentral c;
        c.campoHost()->setText(QStringLiteral("pg.rede-oficinas.local"));
        c.campoBanco()->setText(QStringLiteral("historico_rede"));
        c.campoUsuario()->setText(QStringLiteral("baia_norte"));
        c.caixaTls()->setChecked(true);
        c.campoCertificado()->setEnabled(true);
        c.campoCertificado()->setText(QStringLiteral("/etc/ombrelux/ac-rede.pem"));
        c.show();
        QCoreApplication::processEvents();
        c.resize(c.sizeHint());
        c.grab().save(destino + QStringLiteral("/servidor_central.png"));
        AllTexts::descarregar();
    }
}

TEST_F(ServidorNasConfiguracoes, EachFieldWrittenToItsKeyAndReadAgainAfterARestart)
{
    raiz.escrever(QStringLiteral("assets/jsons/configuracoes.json"), R"({"linguagem":"en"})");
    Configuracoes::loadData();
    DialogoServidorCentral *s = abrirPeloTeclado();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->campoPorta()->text(), QStringLiteral("5432"));
    EXPECT_EQ(s->campoEstacaoNome()->placeholderText(), QSysInfo::machineHostName());
    // Where the authority is read from while none is chosen.
    EXPECT_EQ(s->campoCertificado()->placeholderText(), casa.caminho() + QStringLiteral("/.postgresql/root.crt"));
    digitar(s->campoHost(), QStringLiteral(" pg.rede-oficinas.local "));
    digitar(s->campoPorta(), QStringLiteral("6543"));
    digitar(s->campoBanco(), QStringLiteral("historico_rede"));
    digitar(s->campoUsuario(), QStringLiteral("baia_norte"));
    s->caixaTls()->setFocus();
    QTest::keyClick(s->caixaTls(), Qt::Key_Space);
    s->setSeletorCertificado([](QWidget *) { return QStringLiteral("/etc/ombrelux/ac-rede.pem"); });
    s->botaoEscolherCertificado()->click();
    digitar(s->campoEstacaoNome(), QStringLiteral("Baia 3 - Curitiba"));
    // Enter only moved on: nothing closed.
    EXPECT_TRUE(s->isVisible());

    const QJsonObject gravado = arquivo();
    const QList<std::pair<const char *, const char *>> chaves{
        {"servidorHost", "pg.rede-oficinas.local"}, {"servidorPorta", "6543"},
        {"servidorBanco", "historico_rede"},        {"servidorUsuario", "baia_norte"},
        {"servidorTls", "true"},                    {"servidorCertificado", "/etc/ombrelux/ac-rede.pem"},
        {"estacaoNome", "Baia 3 - Curitiba"}};
    for (const auto &[chave, valor] : chaves)
        EXPECT_EQ(gravado.value(QLatin1String(chave)).toString(), QString::fromUtf8(valor)) << chave;
    EXPECT_EQ(gravado.value(QStringLiteral("linguagem")).toString(), QStringLiteral("en"));

    // A port that is none goes back to the one in force.
    digitar(s->campoPorta(), QStringLiteral("70000"));
    EXPECT_EQ(s->campoPorta()->text(), QStringLiteral("6543"));
    EXPECT_EQ(arquivo().value(QStringLiteral("servidorPorta")).toString(), QStringLiteral("6543"));
    s->botaoFechar()->click();
    auto *d = dialogoAberto<DialogoConfiguracoes>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->resumoServidor()->text(), QStringLiteral("pg.rede-oficinas.local:6543/historico_rede"));

    Configuracoes::reiniciarParaTestes();
    Configuracoes::loadData();
    DialogoServidorCentral outro;
    EXPECT_EQ(outro.campoHost()->text(), QStringLiteral("pg.rede-oficinas.local"));
    EXPECT_EQ(outro.campoPorta()->text(), QStringLiteral("6543"));
    EXPECT_EQ(outro.campoBanco()->text(), QStringLiteral("historico_rede"));
    EXPECT_EQ(outro.campoUsuario()->text(), QStringLiteral("baia_norte"));
    EXPECT_TRUE(outro.caixaTls()->isChecked());
    EXPECT_EQ(outro.campoCertificado()->text(), QStringLiteral("/etc/ombrelux/ac-rede.pem"));
    EXPECT_EQ(outro.campoEstacaoNome()->text(), QStringLiteral("Baia 3 - Curitiba"));
}

// The password goes to the key store, never to the configuration file nor to
// the log; the field never shows it back, an empty one keeps it, and the
// clear button removes it.
TEST_F(ServidorNasConfiguracoes, PasswordOnlyInTheKeyStoreNeverShownBackKeptByAnEmptyFieldCleared)
{
    const QString senha = QStringLiteral("Cobalto-Ferrugem-4711");
    DialogoServidorCentral *s = abrirPeloTeclado();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->campoSenha()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(s->rotuloSenhaGuardada()->text(), tr_(QStringLiteral("semsenhaguardada")));
    EXPECT_FALSE(s->botaoApagarSenha()->isEnabled());
    digitar(s->campoHost(), QStringLiteral("10.0.0.5"));
    digitar(s->campoSenha(), senha);

    const ArmazenamentoSeguro store = casa.store();
    EXPECT_EQ(credenciaisCentral::lerSenha(store), senha);
    EXPECT_TRUE(s->campoSenha()->text().isEmpty());
    EXPECT_EQ(s->rotuloSenhaGuardada()->text(), tr_(QStringLiteral("senhaguardada")));
    EXPECT_EQ(nomeAcessivel(s->rotuloSenhaGuardada()), tr_(QStringLiteral("senhaguardada")));
    EXPECT_TRUE(s->botaoApagarSenha()->isEnabled());
    EXPECT_FALSE(bytesConfiguracao().isEmpty());
    EXPECT_FALSE(bytesConfiguracao().contains(senha.toUtf8()));
    for (const QString &l : log.linhas())
        EXPECT_FALSE(l.contains(senha)) << l.toStdString();
    s->botaoFechar()->click();

    // Opened again: an empty field that says one is stored; leaving it empty
    // keeps it.
    DialogoServidorCentral *outro = abrirPeloTeclado();
    ASSERT_NE(outro, nullptr);
    EXPECT_TRUE(outro->campoSenha()->text().isEmpty());
    EXPECT_EQ(outro->campoSenha()->placeholderText(), tr_(QStringLiteral("senhavaziamantem")));
    digitar(outro->campoSenha(), QString());
    outro->campoHost()->setFocus();
    EXPECT_EQ(credenciaisCentral::lerSenha(store), senha);
    // Any character a password may hold comes back as typed.
    const QString outra = QStringLiteral(" Outra, \"senha\"; ç=\\9 @ByteArray(x) ");
    outro->campoSenha()->setFocus();
    outro->campoSenha()->setText(outra); // pasted: the test keyboard has no "ç"
    QTest::keyClick(outro->campoSenha(), Qt::Key_Return);
    EXPECT_EQ(credenciaisCentral::lerSenha(store), outra);

    outro->botaoApagarSenha()->setFocus();
    QTest::keyClick(outro->botaoApagarSenha(), Qt::Key_Space);
    EXPECT_EQ(store.ler(credenciaisCentral::chaveSenha), std::nullopt);
    EXPECT_EQ(outro->rotuloSenhaGuardada()->text(), tr_(QStringLiteral("semsenhaguardada")));
    EXPECT_FALSE(outro->botaoApagarSenha()->isEnabled());
    // The focus did not fall out of the dialog with the disabled button.
    EXPECT_EQ(foco(), outro->caixaTls());
}

// Closing the server's settings gives the history that server: the password
// from the key store, an id of this workstation made once, the machine's name
// when no name was set. Without a server nothing starts and no id is made.
TEST_F(ServidorNasConfiguracoes, ClosingThemGivesTheHistoryTheServerTheyDescribe)
{
    historico::Historico *h = historicoRelatorio::historico();
    QSignalSpy estados(h, &historico::Historico::estadoCentral);
    // Closed without a server: nothing starts, no id is made, nothing is written.
    DialogoServidorCentral *s = abrirPeloTeclado();
    ASSERT_NE(s, nullptr);
    s->botaoFechar()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(estados.count(), 0);
    EXPECT_FALSE(historicoRelatorio::configCentral().ativo());
    EXPECT_EQ(casa.store().ler(credenciaisCentral::chaveEstacaoId), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(raiz.caminho(QStringLiteral("assets/jsons/configuracoes.json"))));

    // A server nobody listens on.
    s = abrirPeloTeclado();
    ASSERT_NE(s, nullptr);
    digitar(s->campoHost(), QStringLiteral("127.0.0.1"));
    digitar(s->campoPorta(), QStringLiteral("1"));
    digitar(s->campoBanco(), QStringLiteral("rede"));
    digitar(s->campoUsuario(), QStringLiteral("baia"));
    digitar(s->campoSenha(), QStringLiteral("Segredo-Da-Rede-1"));
    s->botaoFechar()->click();

    const historico::ConfigCentral c = historicoRelatorio::configCentral();
    EXPECT_TRUE(c.ativo());
    EXPECT_EQ(c.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(c.porta, 1);
    EXPECT_EQ(c.banco, QStringLiteral("rede"));
    EXPECT_EQ(c.usuario, QStringLiteral("baia"));
    EXPECT_EQ(c.senha, QStringLiteral("Segredo-Da-Rede-1"));
    EXPECT_FALSE(c.tls);
    EXPECT_EQ(c.estacaoNome, QSysInfo::machineHostName());
    const std::optional<QString> id = casa.store().ler(credenciaisCentral::chaveEstacaoId);
    ASSERT_TRUE(id.has_value());
    EXPECT_FALSE(QUuid(*id).isNull());
    EXPECT_FALSE(id->startsWith(QLatin1Char('{')));
    EXPECT_EQ(c.estacaoId, *id);
    EXPECT_EQ(historicoRelatorio::configCentral().estacaoId, *id); // made once

    // The history tries it and says it is out of reach, with the reason.
    const auto &avisos = historicoRelatorio::AvisosCentral::instancia();
    ASSERT_TRUE(esperarAte([&] { return avisos.situacao().estado == historico::EstadoCentral::inacessivel; }, 30000));
    EXPECT_TRUE(avisos.situacao().motivo.contains(QStringLiteral("127.0.0.1"))) << avisos.situacao().motivo.toStdString();
}
