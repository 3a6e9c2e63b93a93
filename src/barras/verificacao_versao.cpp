#include "barras/verificacao_versao.h"

#include "comum/all_texts.h"
#include "comum/log.h"
#include "comum/tema.h"
#include "comum/texto_decimal.h"
#include "comum/texto_json.h"
#include "barras/enderecos.h"
#include "link/texto_equipamento.h"
#include "comum/versao_app.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <cmath>

bool VerificacaoVersao::versaoEquipVerificada = false;
int VerificacaoVersao::tempoInatividadeMs = 8000;
int VerificacaoVersao::prazoTotalMs = 10000;
std::optional<QSslConfiguration> VerificacaoVersao::configuracaoSsl;
std::function<QString()> VerificacaoVersao::endereco = [] { return enderecos::versao(); };
std::function<QString()> VerificacaoVersao::versaoEquipAtual = [] { return textoEquipamento::versaoSoftware(); };

namespace {
void logarErro(const QString &erro)
{
    ombrelux::logar(QStringLiteral("Erro ao buscar versao: ") + erro);
}

} // namespace

QNetworkAccessManager &VerificacaoVersao::rede()
{
    static QPointer<QNetworkAccessManager> gerente;
    if (!gerente)
        gerente = new QNetworkAccessManager(qApp);
    return *gerente;
}

void VerificacaoVersao::_buscarVersaoMaisRecente(const QString &membro, Resultado pronto)
{
    const QUrl url(endereco());
    // Plain http would let anyone on the way tell the workshop to "update".
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        logarErro(QStringLiteral("endereço do documento de versão recusado (só https)"));
        pronto(std::nullopt);
        return;
    }
    QNetworkRequest pedido(url);
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    pedido.setTransferTimeout(tempoInatividadeMs);
    if (configuracaoSsl)
        pedido.setSslConfiguration(*configuracaoSsl);

    QNetworkReply *resposta = rede().get(pedido);
    auto *prazo = new QTimer(resposta);
    prazo->setSingleShot(true);
    QObject::connect(prazo, &QTimer::timeout, resposta, [resposta] {
        resposta->setProperty("prazoEsgotado", true);
        resposta->abort();
    });
    prazo->start(prazoTotalMs);

    QObject::connect(resposta, &QNetworkReply::finished, resposta, [resposta, membro, pronto] {
        resposta->deleteLater();
        const QVariant status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid() && status.toInt() != 200) {
            pronto(std::nullopt);
            return;
        }
        if (resposta->error() != QNetworkReply::NoError) {
            // A transfer time-out and our deadline both end as a cancelled request.
            const bool tempo = resposta->property("prazoEsgotado").toBool()
                               || resposta->error() == QNetworkReply::OperationCanceledError;
            logarErro(tempo ? QStringLiteral("tempo esgotado") : resposta->errorString());
            pronto(std::nullopt);
            return;
        }
        QJsonParseError erro;
        const QJsonDocument doc = QJsonDocument::fromJson(resposta->readAll().trimmed(), &erro);
        if (erro.error != QJsonParseError::NoError) {
            logarErro(erro.errorString());
            pronto(std::nullopt);
            return;
        }
        if (!doc.isObject()) {
            logarErro(QStringLiteral("o documento não é um objeto JSON"));
            pronto(std::nullopt);
            return;
        }
        const QJsonObject obj = doc.object();
        if (!obj.contains(membro)) {
            pronto(std::nullopt);
            return;
        }
        pronto(ombrelux::textoDeJson(obj.value(membro)));
    });
}

void VerificacaoVersao::verificarVersaoSoftwareApp(QWidget *contexto)
{
    QPointer<QWidget> ctx(contexto);
    _buscarVersaoMaisRecente(QStringLiteral("softwareApp"), [ctx](std::optional<QString> publicada) {
        if (!publicada || publicada->trimmed() == versaoApp)
            return;
        _mostrarSnackBar(ctx, tr_(QStringLiteral("atualizacaoapp")) + QStringLiteral(" ") + *publicada
                                  + QStringLiteral(", ") + tr_(QStringLiteral("linkapp")));
    });
}

void VerificacaoVersao::verificarVersaoSoftware(QWidget *contexto, const QString &versao)
{
    versaoEquipVerificada = true;
    QPointer<QWidget> ctx(contexto);
    _buscarVersaoMaisRecente(QStringLiteral("software"), [ctx, versao](std::optional<QString> publicada) {
        if (!publicada)
            return;
        if (versao.trimmed() == publicada->trimmed())
            return;
        if (*publicada == versaoEquipAtual())
            return;
        _mostrarSnackBar(ctx, tr_(QStringLiteral("atualizacaosoftequip")) + QStringLiteral(" ") + *publicada
                                  + QStringLiteral(", ") + tr_(QStringLiteral("contate")) + QStringLiteral(" Talvoran"));
    });
}

void VerificacaoVersao::_mostrarSnackBar(QWidget *contexto, const QString &mensagem)
{
    if (!contexto)
        return;
    QWidget *janela = contexto->window();
    auto *barra = new QLabel(mensagem, janela);
    barra->setObjectName(QStringLiteral("snackbar"));
    barra->setWordWrap(true);
    barra->setMargin(14);
    barra->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; font-size: 15px; }")
                             .arg(QColor::fromRgba(globlalParametros::corGeralsubtom()).name()));
    const int largura = janela->width();
    barra->setFixedWidth(largura);
    barra->adjustSize();
    barra->move(0, janela->height() - barra->height());
    barra->raise();
    barra->show();
    QTimer::singleShot(7000, barra, &QObject::deleteLater);
}
