#include "barras/verificacao_versao.h"

#include "comum/all_texts.h"
#include "comum/log.h"
#include "comum/tema.h"
#include "comum/texto_decimal.h"
#include "comum/texto_json.h"
#include "barras/enderecos.h"
#include "barras/protocolo_versao.h"
#include "link/texto_equipamento.h"
#include "comum/versao_app.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <memory>

bool VerificacaoVersao::versaoEquipVerificada = false;
int VerificacaoVersao::tempoInatividadeMs = 8000;
int VerificacaoVersao::prazoTotalMs = 10000;
QByteArrayList VerificacaoVersao::autoridadesAdicionais;
QString VerificacaoVersao::programa;
QStringList VerificacaoVersao::argumentosPrograma;
std::function<QString()> VerificacaoVersao::endereco = [] { return enderecos::versao(); };
std::function<QString()> VerificacaoVersao::versaoEquipAtual = [] { return textoEquipamento::versaoSoftware(); };

namespace {
// Time the program gets beyond the request's own deadline to start and
// answer; past it, it is ended and the check gives nothing.
constexpr int margemProgramaMs = 3000;

void logarErro(const QString &erro)
{
    ombrelux::logar(QStringLiteral("Erro ao buscar versao: ") + erro);
}

// The member's text in the document's body, or nothing (logged when the body
// is not a JSON object).
std::optional<QString> membroDoDocumento(const QByteArray &corpo, const QString &membro)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(corpo.trimmed(), &erro);
    if (erro.error != QJsonParseError::NoError) {
        logarErro(erro.errorString());
        return std::nullopt;
    }
    if (!doc.isObject()) {
        logarErro(QStringLiteral("o documento não é um objeto JSON"));
        return std::nullopt;
    }
    const QJsonObject obj = doc.object();
    if (!obj.contains(membro))
        return std::nullopt;
    return ombrelux::textoDeJson(obj.value(membro));
}

// The program's answer: "status <code>" (the body after it for 200) or
// "erro <why>"; anything else means it ended without answering.
std::optional<QString> lerResposta(const QByteArray &saida, int codigoSaida, const QString &membro)
{
    const qsizetype fim = saida.indexOf('\n');
    const QByteArray linha = fim < 0 ? QByteArray() : saida.left(fim);
    const QByteArray prefixoStatus = protocoloVersao::status + ' ';
    const QByteArray prefixoErro = protocoloVersao::erro + ' ';
    if (linha.startsWith(prefixoStatus)) {
        // Any status but 200 is not a failure worth a log line.
        if (linha.mid(prefixoStatus.size()).trimmed() != "200")
            return std::nullopt;
        return membroDoDocumento(saida.mid(fim + 1), membro);
    }
    if (linha.startsWith(prefixoErro)) {
        logarErro(QString::fromUtf8(linha.mid(prefixoErro.size())));
        return std::nullopt;
    }
    logarErro(QStringLiteral("o programa ombrelux-versao terminou sem responder (código %1)").arg(codigoSaida));
    return std::nullopt;
}

// What the program reads on its standard input; the address goes here, never
// on its command line.
QByteArray pedido(const QUrl &url)
{
    QByteArray p = protocoloVersao::endereco + ' ' + url.toEncoded(QUrl::FullyEncoded) + '\n';
    p += protocoloVersao::inatividadeMs + ' ' + QByteArray::number(VerificacaoVersao::tempoInatividadeMs) + '\n';
    p += protocoloVersao::prazoMs + ' ' + QByteArray::number(VerificacaoVersao::prazoTotalMs) + '\n';
    for (const QByteArray &pem : VerificacaoVersao::autoridadesAdicionais)
        p += protocoloVersao::autoridade + ' ' + pem.toBase64() + '\n';
    return p + '\n';
}

} // namespace

QString VerificacaoVersao::programaPadrao()
{
#ifdef Q_OS_WIN
    const QString nome = QStringLiteral("ombrelux-versao.exe");
#else
    const QString nome = QStringLiteral("ombrelux-versao");
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(nome);
}

void VerificacaoVersao::_buscarVersaoMaisRecente(const QString &membro, Resultado pronto)
{
    const QUrl url(endereco());
    // Plain http would let anyone on the way tell the workshop to "update".
    // Refused here already, so such an address starts no program.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        logarErro(QStringLiteral("endereço do documento de versão recusado (só https)"));
        pronto(std::nullopt);
        return;
    }

    // Owned by the application: ended with it if it is still running then.
    auto *processo = new QProcess(QCoreApplication::instance());
    // Its diagnostics go where the workstation's go; its answer is read.
    processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    struct Estado {
        QByteArray saida;
        bool concluido = false;
    };
    auto estado = std::make_shared<Estado>();
    // Ends the check once, whichever way it ends: with the answer read, or
    // with the reason the program gave none.
    auto concluir = [processo, estado, membro, pronto](const std::optional<QString> &falha) {
        if (estado->concluido)
            return;
        estado->concluido = true;
        if (processo->state() != QProcess::NotRunning)
            processo->kill();
        processo->deleteLater();
        if (falha) {
            logarErro(*falha);
            pronto(std::nullopt);
            return;
        }
        pronto(lerResposta(estado->saida, processo->exitCode(), membro));
    };

    QObject::connect(processo, &QProcess::readyReadStandardOutput, processo, [processo, estado, concluir] {
        estado->saida += processo->readAllStandardOutput();
        if (estado->saida.size() > protocoloVersao::tamanhoMaximo + 1024)
            concluir(QStringLiteral("resposta do programa ombrelux-versao grande demais"));
    });
    QObject::connect(processo, &QProcess::errorOccurred, processo, [processo, concluir](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            concluir(QStringLiteral("o programa ombrelux-versao não pôde ser iniciado: ") + processo->errorString());
    });
    QObject::connect(processo, &QProcess::finished, processo,
                     [processo, estado, concluir](int, QProcess::ExitStatus saida) {
                         estado->saida += processo->readAllStandardOutput();
                         if (saida == QProcess::CrashExit)
                             concluir(QStringLiteral("o programa ombrelux-versao terminou com falha"));
                         else
                             concluir(std::nullopt);
                     });
    auto *guarda = new QTimer(processo);
    guarda->setSingleShot(true);
    QObject::connect(guarda, &QTimer::timeout, processo, [concluir] { concluir(QStringLiteral("tempo esgotado")); });
    guarda->start(prazoTotalMs + margemProgramaMs);

    processo->start(programa.isEmpty() ? programaPadrao() : programa, argumentosPrograma);
    // The input stays open until the answer: its end tells the program the
    // workstation has gone.
    if (!estado->concluido)
        processo->write(pedido(url));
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
