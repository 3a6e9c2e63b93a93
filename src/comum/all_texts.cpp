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
#include <QSet>
#include <stdexcept>

using ombrelux::logar;

namespace {
std::optional<QJsonObject> &tabela()
{
    static std::optional<QJsonObject> t;
    return t;
}

// The Brazilian Portuguese catalogue, read beside any other language: a key
// that language lacks, or holds as something no screen can show, takes its
// Portuguese text instead of showing "null", the key or raw JSON.
std::optional<QJsonObject> &reserva()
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

QSet<QString> &chavesAvisadas()
{
    static QSet<QString> s;
    return s;
}

const QString lingua = QStringLiteral("ptbr");

// A value a screen can show as text: strings, numbers and true/false; null,
// lists and objects are a broken catalogue entry.
bool mostravel(const QJsonValue &v)
{
    return v.isString() || v.isDouble() || v.isBool();
}

// The catalogue of a language, or nothing with the reason logged (the file
// named in every line).
std::optional<QJsonObject> lerCatalogo(const QString &codigo)
{
    const QString caminho = AllTexts::caminhoCatalogo(codigo);
    if (!QFileInfo::exists(caminho)) {
        logar(QStringLiteral("Arquivo não encontrado no Windows: ") + caminho);
        return std::nullopt;
    }
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error((caminho + QStringLiteral(": ") + f.errorString()).toStdString());
    const QByteArray conteudo = f.readAll();
    if (conteudo.isEmpty()) {
        logar(QStringLiteral("Arquivo JSON vazio no Windows: ") + caminho);
        return std::nullopt;
    }
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(conteudo, &erro);
    if (erro.error != QJsonParseError::NoError)
        throw std::runtime_error(
            (caminho + QStringLiteral(": FormatException: ") + erro.errorString()).toStdString());
    if (!doc.isObject())
        throw std::runtime_error((caminho + QStringLiteral(": o catálogo não é um objeto JSON")).toStdString());
    return doc.object();
}

std::optional<QJsonObject> lerCatalogoSemFalhar(const QString &codigo)
{
    try {
        return lerCatalogo(codigo);
    } catch (const std::exception &e) {
        logar(QStringLiteral("erro ao configurar o idioma: ") + QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

// A key's text: the language's own when it can be shown, else the
// Portuguese one (said once in the log), else "null" or the value as JSON.
QString procurar(const QJsonObject &t, const QString &chave)
{
    const auto it = t.constFind(chave);
    if (it != t.constEnd() && mostravel(it.value()))
        return ombrelux::textoDeJson(it.value());
    if (const auto &r = reserva()) {
        const auto ir = r->constFind(chave);
        if (ir != r->constEnd() && mostravel(ir.value())) {
            if (!chavesAvisadas().contains(chave)) {
                chavesAvisadas().insert(chave);
                logar(QStringLiteral("Texto '") + chave
                      + QStringLiteral("' ausente ou inválido no catálogo do idioma: usado o de ptbr"));
            }
            return ombrelux::textoDeJson(ir.value());
        }
    }
    if (it == t.constEnd())
        return QStringLiteral("null");
    return ombrelux::textoDeJson(it.value());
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
        if (std::optional<QJsonObject> t = lerCatalogo(codigo)) {
            tabela() = std::move(t);
            // Read quietly: without it, texts simply have no fallback.
            reserva() = std::nullopt;
            if (codigo != lingua && QFileInfo::exists(caminhoCatalogo(lingua)))
                reserva() = lerCatalogoSemFalhar(lingua);
            chavesAvisadas().clear();
            textosVistos().clear();
            return;
        }
    } catch (const std::exception &e) {
        logar(QStringLiteral("erro ao configurar o idioma: ") + QString::fromUtf8(e.what()));
    }
    // The texts in force stay; with none yet (an unknown language at
    // start-up), the Portuguese ones are used rather than raw keys.
    if (tabela() || codigo == lingua)
        return;
    try {
        Configuracoes::mainAddr();
    } catch (const std::exception &) {
        return;
    }
    logar(QStringLiteral("Idioma '") + codigo.left(20) + QStringLiteral("' indisponível: usando ptbr"));
    if (std::optional<QJsonObject> t = lerCatalogoSemFalhar(lingua)) {
        tabela() = std::move(t);
        reserva().reset();
        chavesAvisadas().clear();
        textosVistos().clear();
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
    const QString texto = procurar(*t, chave);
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
    reserva().reset();
    textosVistos().clear();
}
