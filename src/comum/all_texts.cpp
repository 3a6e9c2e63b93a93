#include "comum/all_texts.h"

#include "comum/arquivo_regular.h"
#include "comum/configuracoes.h"
#include "comum/log.h"
#include "comum/texto_json.h"
#include "comum/textos_embutidos.h"
#include "comum/traducao_qt.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QList>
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

// A key's text and whether any catalogue, or the program, really had it.
struct Procura {
    QString texto;
    bool resolvido = true;
};

// Texts already looked up in the current catalogue. Screens ask for their
// texts on every redraw; a JSON object's lookup and conversion each time
// would cost more than the rest of the redraw's text work.
QHash<QString, Procura> &textosVistos()
{
    static QHash<QString, Procura> v;
    return v;
}

QSet<QString> &chavesAvisadas()
{
    static QSet<QString> s;
    return s;
}

// Since the last load: whether the damaged Portuguese catalogue was named in
// the log, once.
bool &danoAvisado()
{
    static bool a = false;
    return a;
}

// A language was asked for, whether or not its catalogue loaded; before that
// (a widget built on its own) screens show keys.
bool &idiomaPedido()
{
    static bool p = false;
    return p;
}

// The catalogue file of the last language asked for, named in the log when
// no catalogue could be loaded at all.
QString &ultimoCaminho()
{
    static QString c;
    return c;
}

QList<AllTexts::Conferencia *> &conferencias()
{
    static QList<AllTexts::Conferencia *> c;
    return c;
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
    // Only a regular file: a catalogue path that is a pipe would hold the
    // program before its window.
    const ombrelux::LeituraArquivo lido = ombrelux::lerArquivoRegular(caminho, 8 * 1024 * 1024);
    if (!lido.lido())
        throw std::runtime_error((caminho + QStringLiteral(": ") + lido.motivo).toStdString());
    const QByteArray &conteudo = lido.conteudo;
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

QString caminhoPortugues()
{
    try {
        return AllTexts::caminhoCatalogo(lingua);
    } catch (const std::exception &) {
        return QStringLiteral("textos") + lingua + QStringLiteral(".json");
    }
}

void tornarAtual(std::optional<QJsonObject> t)
{
    tabela() = std::move(t);
    chavesAvisadas().clear();
    textosVistos().clear();
    danoAvisado() = false;
}

// A key's text: the language's own when it can be shown, else the
// Portuguese one (said once per key in the log), else the built-in one (the
// damaged Portuguese catalogue named once), else "null".
Procura procurar(const QJsonObject &t, const QString &chave)
{
    const auto it = t.constFind(chave);
    if (it != t.constEnd() && mostravel(it.value()))
        return {ombrelux::textoDeJson(it.value())};
    if (const auto &r = reserva()) {
        const auto ir = r->constFind(chave);
        if (ir != r->constEnd() && mostravel(ir.value())) {
            if (!chavesAvisadas().contains(chave)) {
                chavesAvisadas().insert(chave);
                logar(QStringLiteral("Texto '") + chave
                      + QStringLiteral("' ausente ou inválido no catálogo do idioma: usado o de ptbr"));
            }
            return {ombrelux::textoDeJson(ir.value())};
        }
    }
    QString embutido;
    if (ombrelux::textoEmbutido(chave, &embutido)) {
        if (!danoAvisado()) {
            danoAvisado() = true;
            logar(QStringLiteral("Catálogo de textos danificado: ") + caminhoPortugues() + QStringLiteral(" (texto '")
                  + chave + QStringLiteral("' ausente ou inválido): usados os textos embutidos no programa"));
        }
        return {embutido};
    }
    return {QStringLiteral("null"), false};
}

// While no catalogue could be loaded: the built-in texts, said once.
Procura procurarSemTabela(const QString &chave)
{
    QString embutido;
    if (idiomaPedido() && ombrelux::textoEmbutido(chave, &embutido)) {
        if (!danoAvisado()) {
            danoAvisado() = true;
            logar(QStringLiteral("Nenhum catálogo de textos pôde ser lido (") + ultimoCaminho()
                  + QStringLiteral("): instalação danificada, usados os textos embutidos no programa"));
        }
        return {embutido};
    }
    return {chave, false};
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
    idiomaPedido() = true;
    ultimoCaminho() = QStringLiteral("textos") + codigo.left(20) + QStringLiteral(".json");
    try {
        logar(QStringLiteral("diretorio (Windows): ") + Configuracoes::mainAddr());
        ultimoCaminho() = caminhoCatalogo(codigo.left(20));
        if (std::optional<QJsonObject> t = lerCatalogo(codigo)) {
            // Read quietly: without it, texts fall back to the built-in ones.
            reserva() = std::nullopt;
            if (codigo != lingua && QFileInfo::exists(caminhoCatalogo(lingua)))
                reserva() = lerCatalogoSemFalhar(lingua);
            tornarAtual(std::move(t));
            traducaoQt::instalar(codigo);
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
    ultimoCaminho() = caminhoPortugues();
    if (std::optional<QJsonObject> t = lerCatalogoSemFalhar(lingua)) {
        reserva().reset();
        tornarAtual(std::move(t));
        traducaoQt::instalar(lingua);
    }
}

std::optional<QString> AllTexts::getTexto(const QString &chave)
{
    const auto &t = tabela();
    if (!t)
        return std::nullopt;
    QHash<QString, Procura> &vistos = textosVistos();
    auto v = vistos.constFind(chave);
    if (v == vistos.constEnd())
        v = vistos.insert(chave, procurar(*t, chave));
    if (!v->resolvido)
        anotarFalta(chave);
    return v->texto;
}

QString AllTexts::texto(const QString &chave)
{
    if (tabela())
        return *getTexto(chave);
    const Procura p = procurarSemTabela(chave);
    if (!p.resolvido)
        anotarFalta(chave);
    return p.texto;
}

bool AllTexts::carregado() { return tabela().has_value(); }

void AllTexts::descarregar()
{
    tabela().reset();
    reserva().reset();
    textosVistos().clear();
    chavesAvisadas().clear();
    danoAvisado() = false;
    idiomaPedido() = false;
    ultimoCaminho().clear();
}

void AllTexts::anotarFalta(const QString &chave)
{
    for (Conferencia *c : conferencias())
        c->anotar(chave);
}

AllTexts::Conferencia::Conferencia() { conferencias().append(this); }

AllTexts::Conferencia::~Conferencia() { conferencias().removeOne(this); }

void AllTexts::Conferencia::anotar(const QString &chave)
{
    if (!m_faltando.contains(chave))
        m_faltando.append(chave);
}
