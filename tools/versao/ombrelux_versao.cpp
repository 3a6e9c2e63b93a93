// ombrelux-versao: fetches the published version document for the workstation.
//
//   ombrelux-versao  < request
//
// The request comes on standard input, "name value" lines ended by an empty
// line (the address never travels on the command line):
//   endereco <https address>     the document's address
//   inatividade <ms>             no data for that long ends the request
//   prazo <ms>                   no answer within that long ends the request
//   autoridade <base64 of PEM>   a certificate authority trusted besides the system's
// The answer is one line on standard output, "status <code>" (after
// "status 200", the document's body follows) or "erro <why>". The program also
// ends, without an answer, when its standard input closes: it never outlives
// the workstation.
#include "barras/protocolo_versao.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {

struct Pedido {
    QUrl endereco;
    int inatividadeMs = 8000;
    int prazoMs = 10000;
    QByteArrayList autoridades; // PEM, read into certificates once the application exists
};

void escrever(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void responderErro(const QString &motivo)
{
    // One line: a reason with a line break in it must not look like a body.
    QString linha = motivo;
    linha.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    escrever(protocoloVersao::erro + ' ' + linha.toUtf8() + '\n');
}

int numeroOu(const QByteArray &texto, int padrao)
{
    bool ok = false;
    const int v = texto.toInt(&ok);
    return ok && v > 0 ? v : padrao;
}

// Reads the request up to its empty line; false when the input ended first.
bool lerPedido(Pedido &pedido)
{
    std::string linha;
    while (std::getline(std::cin, linha)) {
        const QByteArray l = QByteArray::fromStdString(linha).trimmed();
        if (l.isEmpty())
            return true;
        const qsizetype espaco = l.indexOf(' ');
        const QByteArray nome = espaco < 0 ? l : l.left(espaco);
        const QByteArray valor = espaco < 0 ? QByteArray() : l.mid(espaco + 1).trimmed();
        if (nome == protocoloVersao::endereco)
            pedido.endereco = QUrl(QString::fromUtf8(valor), QUrl::StrictMode);
        else if (nome == protocoloVersao::inatividadeMs)
            pedido.inatividadeMs = numeroOu(valor, pedido.inatividadeMs);
        else if (nome == protocoloVersao::prazoMs)
            pedido.prazoMs = numeroOu(valor, pedido.prazoMs);
        else if (nome == protocoloVersao::autoridade)
            pedido.autoridades += QByteArray::fromBase64(valor);
    }
    return false;
}

// The GET, with the workstation's rules: redirects only to the same origin
// (never from https down to http), the inactivity time-out, an overall
// deadline and a bounded body. Answers once and quits.
void buscar(const Pedido &pedido, QNetworkAccessManager &rede)
{
    QNetworkRequest req(pedido.endereco);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    req.setTransferTimeout(pedido.inatividadeMs);
    if (!pedido.autoridades.isEmpty()) {
        // Added to the system's authorities; the peer is verified all the same.
        QList<QSslCertificate> autoridades = QSslConfiguration::systemCaCertificates();
        for (const QByteArray &pem : pedido.autoridades)
            autoridades += QSslCertificate::fromData(pem, QSsl::Pem);
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setCaCertificates(autoridades);
        req.setSslConfiguration(conf);
    }

    QNetworkReply *resposta = rede.get(req);
    auto *prazo = new QTimer(resposta);
    prazo->setSingleShot(true);
    QObject::connect(prazo, &QTimer::timeout, resposta, [resposta] {
        resposta->setProperty("prazoEsgotado", true);
        resposta->abort();
    });
    prazo->start(pedido.prazoMs);
    QObject::connect(resposta, &QNetworkReply::downloadProgress, resposta, [resposta](qint64 recebidos, qint64) {
        if (recebidos > protocoloVersao::tamanhoMaximo && !resposta->property("grandeDemais").toBool()) {
            resposta->setProperty("grandeDemais", true);
            resposta->abort();
        }
    });

    QObject::connect(resposta, &QNetworkReply::finished, resposta, [resposta] {
        const QVariant status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid() && status.toInt() != 200) {
            escrever(protocoloVersao::status + ' ' + QByteArray::number(status.toInt()) + '\n');
        } else if (resposta->property("grandeDemais").toBool()) {
            responderErro(QStringLiteral("documento maior que %1 bytes").arg(protocoloVersao::tamanhoMaximo));
        } else if (resposta->error() != QNetworkReply::NoError) {
            // A transfer time-out and the deadline both end as a cancelled request.
            const bool tempo = resposta->property("prazoEsgotado").toBool()
                               || resposta->error() == QNetworkReply::OperationCanceledError;
            responderErro(tempo ? QStringLiteral("tempo esgotado") : resposta->errorString());
        } else {
            escrever(protocoloVersao::status + " 200\n" + resposta->readAll());
        }
        QCoreApplication::exit(0);
    });
}

} // namespace

int main(int argc, char **argv)
{
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    Pedido pedido;
    if (!lerPedido(pedido))
        return 0; // the workstation went away before asking
    const QUrl &url = pedido.endereco;
    // Plain http would let anyone on the way tell the workshop to "update".
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        responderErro(QStringLiteral("endereço do documento de versão recusado (só https)"));
        return protocoloVersao::codigoPedidoInvalido;
    }

    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ombrelux-versao"));
    QNetworkAccessManager rede;
    buscar(pedido, rede);

    // The end of the workstation's input ends the request too (on a thread of
    // its own: a pipe cannot be watched by the event loop everywhere).
    std::thread([&app] {
        std::string resto;
        while (std::getline(std::cin, resto)) {
        }
        QMetaObject::invokeMethod(&app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }).detach();

    const int codigo = app.exec();
    std::fflush(stdout);
    // The reading thread may still wait on the input: end without tearing down under it.
    std::_Exit(codigo);
}
