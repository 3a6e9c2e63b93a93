// The version check leaves no TLS library in the workstation's memory: a whole
// check against a real HTTPS server (openssl's own, in a process of its own)
// shows its message, and this process has mapped neither OpenSSL, nor Qt's
// network module, nor its TLS plugins. (This program links nothing of the
// network on purpose: whatever is mapped came from the check.)
#include "ambiente_teste.h"
#include "certificados_teste.h"
#include "barras/verificacao_versao.h"

#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList bibliotecasDeRede()
{
    QFile f(QStringLiteral("/proc/self/maps"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("(sem /proc/self/maps)")};
    QStringList achadas;
    static const QRegularExpression rede(QStringLiteral("libssl|libcrypto\\.|libQt6Network|/tls/"));
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (rede.match(QString::fromUtf8(linha)).hasMatch())
            achadas << QString::fromUtf8(linha.mid(linha.lastIndexOf(' ') + 1));
    achadas.removeDuplicates();
    return achadas;
}

TEST(VerificacaoVersaoSemTls, AWholeCheckOverHttpsMapsNoTlsLibraryHere)
{
    if (!QFileInfo::exists(QStringLiteral("/proc/self/maps")))
        GTEST_SKIP() << "no /proc here";
    const CertificadosTeste &cert = certificadosTeste();
    if (!cert.ok)
        GTEST_SKIP() << "openssl could not make the test certificates";
    ASSERT_EQ(bibliotecasDeRede(), QStringList());

    // openssl's server hands out the files of its folder, each a whole HTTP answer.
    QTemporaryDir site;
    QFile doc(site.path() + QStringLiteral("/versao.json"));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    const QByteArray corpo = R"({"softwareApp":"1.1.8"})";
    doc.write("HTTP/1.0 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(corpo.size())
              + "\r\n\r\n" + corpo);
    doc.close();
    QProcess servidor;
    servidor.setWorkingDirectory(site.path());
    servidor.start(QStringLiteral("openssl"), {"s_server", "-accept", "127.0.0.1:0", "-cert", cert.caminho("srv.pem"),
                                               "-key", cert.caminho("srv.key"), "-HTTP"});
    QByteArray saida;
    int porta = 0;
    ASSERT_TRUE(esperarAte([&] {
        saida += servidor.readAllStandardOutput();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("ACCEPT 127\\.0\\.0\\.1:(\\d+)")).match(QString::fromUtf8(saida));
        porta = m.hasMatch() ? m.captured(1).toInt() : 0;
        return porta > 0;
    }, 10000)) << saida.constData();

    VerificacaoVersao::autoridadesAdicionais = {cert.ca};
    VerificacaoVersao::endereco = [porta] { return QStringLiteral("https://127.0.0.1:%1/versao.json").arg(porta); };
    QWidget janela;
    janela.resize(800, 600);
    janela.show();
    VerificacaoVersao::verificarVersaoSoftwareApp(&janela);
    ASSERT_TRUE(esperarAte([&] { return janela.findChild<QLabel *>(QStringLiteral("snackbar")) != nullptr; }, 10000));
    EXPECT_TRUE(janela.findChild<QLabel *>(QStringLiteral("snackbar"))->text().contains(QStringLiteral("1.1.8")));

    EXPECT_EQ(bibliotecasDeRede(), QStringList());
    servidor.kill();
    servidor.waitForFinished();
    VerificacaoVersao::autoridadesAdicionais.clear();
    VerificacaoVersao::endereco = [] { return QStringLiteral("https://invalido.example/versao.json"); };
}

} // namespace
