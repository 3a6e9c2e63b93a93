#include "comum/all_texts.h"

#include "comum/configuracoes.h"
#include "comum/log.h"
#include "comum/texto_json.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <stdexcept>

using ombrelux::logar;

namespace {
std::optional<QJsonObject> &tabela()
{
    static std::optional<QJsonObject> t;
    return t;
}

// Texts already looked up in the current catalogue. Screens ask for their
// texts on every redraw; a JSON object's lookup and conversion each time
// would cost more than the rest of the redraw's text work.
QHash<QString, QString> &textosVistos()
{
    static QHash<QString, QString> v;
    return v;
}

} // namespace

QString AllTexts::caminhoCatalogo(const QString &codigo)
{
    // The asset root ends in a separator and the relative path starts with
    // one; the doubled separator is harmless on both systems.
    return Configuracoes::mainAddr() + QStringLiteral("/assets/jsons/textos") + codigo + QStringLiteral(".json");
}

void AllTexts::setLanguage(const QString &codigo)
{
    logar(QStringLiteral("Configuração do idioma iniciada: ") + codigo);
    try {
        logar(QStringLiteral("diretorio (Windows): ") + Configuracoes::mainAddr());
        const QString caminho = caminhoCatalogo(codigo);
        if (!QFileInfo::exists(caminho)) {
            logar(QStringLiteral("Arquivo não encontrado no Windows: ") + caminho);
            return;
        }
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(f.errorString().toStdString());
        const QByteArray conteudo = f.readAll();
        if (conteudo.isEmpty()) {
            logar(QStringLiteral("Arquivo JSON vazio no Windows: ") + caminho);
            return;
        }
        QJsonParseError erro{};
        const QJsonDocument doc = QJsonDocument::fromJson(conteudo, &erro);
        if (erro.error != QJsonParseError::NoError)
            throw std::runtime_error(("FormatException: " + erro.errorString()).toStdString());
        if (!doc.isObject())
            throw std::runtime_error("o catálogo não é um objeto JSON");
        tabela() = doc.object();
        textosVistos().clear();
    } catch (const std::exception &e) {
        logar(QStringLiteral("erro ao configurar o idioma: ") + QString::fromUtf8(e.what()));
    }
}

std::optional<QString> AllTexts::getTexto(const QString &chave)
{
    const auto &t = tabela();
    if (!t)
        return std::nullopt;
    QHash<QString, QString> &vistos = textosVistos();
    if (const auto v = vistos.constFind(chave); v != vistos.constEnd())
        return *v;
    const auto it = t->constFind(chave);
    const QString texto = it == t->constEnd() ? QStringLiteral("null") : ombrelux::textoDeJson(it.value());
    vistos.insert(chave, texto);
    return texto;
}

QString AllTexts::texto(const QString &chave)
{
    return getTexto(chave).value_or(chave);
}

bool AllTexts::carregado() { return tabela().has_value(); }

void AllTexts::descarregar()
{
    tabela().reset();
    textosVistos().clear();
}
