#include "comum/configuracoes.h"

#include "comum/log.h"
#include "comum/texto_json.h"
#include "comum/programa_escala.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <stdexcept>

using ombrelux::logar;

QJsonObject Configuracoes::userMap;
std::optional<int> Configuracoes::escalaSalva;
QString Configuracoes::s_mainAddr;
std::function<void(int, int)> Configuracoes::redimensionarJanela;

namespace {
QString separador()
{
#ifdef Q_OS_WIN
    return QStringLiteral("\\");
#else
    return QStringLiteral("/");
#endif
}

bool escreverCompacto(const QString &caminho, const QJsonObject &mapa, QString *erro)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) {
        if (erro) *erro = f.errorString();
        return false;
    }
    f.write(QJsonDocument(mapa).toJson(QJsonDocument::Compact));
    if (!f.commit()) {
        if (erro) *erro = f.errorString();
        return false;
    }
    return true;
}
} // namespace

std::optional<int> Configuracoes::interpretarSaidaEscala(const QString &saida)
{
    const QStringList pedacos = saida.split(QLatin1Char(':'));
    if (pedacos.size() < 2) {
        logar(QStringLiteral("comando provavelmente nao funcionou e valor tratado veio vazio."));
        return std::nullopt;
    }
    bool ok = false;
    const int valor = pedacos.at(1).trimmed().toInt(&ok, 10);
    const std::optional<int> resultado = ok ? std::optional<int>(valor) : std::nullopt;
    logar(resultado ? QString::number(*resultado) : QStringLiteral("null"));
    return resultado;
}

void Configuracoes::processRun()
{
    const QString saida = ProgramaEscala::executar({QStringLiteral("get")});
    escalaSalva = interpretarSaidaEscala(saida);
    ProgramaEscala::executar({QStringLiteral("125")});
}

QString Configuracoes::getDiretoryExe()
{
    QString caminho = QCoreApplication::applicationFilePath();
#ifdef Q_OS_WIN
    caminho.replace(QLatin1Char('/'), QLatin1Char('\\'));
#endif
    const int ultimo = int(caminho.lastIndexOf(separador()));
    return caminho.left(ultimo + 1);
}

void Configuracoes::initializeMainAddr()
{
    const QString sep = separador();
    s_mainAddr = getDiretoryExe() + QStringLiteral("data") + sep + QStringLiteral(OMBRELUX_ASSET_FOLDER) + sep;
}

void Configuracoes::definirMainAddr(const QString &raiz)
{
    if (raiz.isEmpty())
        s_mainAddr.clear();
    else
        s_mainAddr = raiz.endsWith(separador()) ? raiz : raiz + separador();
}

QString Configuracoes::mainAddr()
{
    if (s_mainAddr.isEmpty())
        throw std::logic_error("mainAddr não foi inicializado. Chame initializeMainAddr primeiro.");
    return s_mainAddr;
}

QString Configuracoes::caminhoConfiguracao()
{
    return mainAddr() + QStringLiteral("assets/jsons/configuracoes.json");
}

void Configuracoes::loadData()
{
    try {
        QFile f(caminhoConfiguracao());
        if (!f.exists())
            return;
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
        if (doc.isObject())
            userMap = doc.object();
    } catch (const std::exception &e) {
        logar(QStringLiteral("erro ao carregar as configurações: ") + QString::fromUtf8(e.what()));
    }
}

QString Configuracoes::getResolucao()
{
    const auto it = userMap.constFind(QStringLiteral("resolucao"));
    return it == userMap.constEnd() ? QStringLiteral("800x600") : ombrelux::textoDeJson(it.value());
}

QString Configuracoes::getLingua()
{
    const auto it = userMap.constFind(QStringLiteral("linguagem"));
    return it == userMap.constEnd() ? QStringLiteral("ptbr") : ombrelux::textoDeJson(it.value());
}

QString Configuracoes::valor(const QString &chave)
{
    const auto it = userMap.constFind(chave);
    return it == userMap.constEnd() ? QString() : ombrelux::textoDeJson(it.value());
}

QSize Configuracoes::tamanhoDeTexto(const QString &texto)
{
    const QStringList p = texto.split(QLatin1Char('x'));
    bool okL = false, okA = false;
    const double l = p.value(0).trimmed().toDouble(&okL);
    const double a = p.size() > 1 ? p.at(1).trimmed().toDouble(&okA) : 0.0;
    return QSize(okL ? int(l) : 800, okA ? int(a) : 600);
}

QSizeF Configuracoes::getResolucaoDisplaySize()
{
    // A hand-edited value that does not parse must not stop start-up: it
    // falls back like setWindowsSize does.
    const QSize s = tamanhoDeTexto(getResolucao());
    return QSizeF(s);
}

void Configuracoes::setWindowsSize(const QString &texto)
{
    const QSize s = tamanhoDeTexto(texto);
    if (redimensionarJanela)
        redimensionarJanela(s.width(), s.height());
}

void Configuracoes::saveResolution(const QString &texto)
{
    try {
        QJsonObject mapa;
        QFile f(caminhoConfiguracao());
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly))
                throw std::runtime_error(f.errorString().toStdString());
            QJsonParseError erro{};
            const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &erro);
            if (erro.error != QJsonParseError::NoError || !doc.isObject())
                throw std::runtime_error(("FormatException: " + erro.errorString()).toStdString());
            mapa = doc.object();
            f.close();
        }
        mapa.insert(QStringLiteral("resolucao"), texto);
        QString erroEscrita;
        if (!escreverCompacto(caminhoConfiguracao(), mapa, &erroEscrita))
            throw std::runtime_error(erroEscrita.toStdString());
        userMap = mapa;
        logar(QStringLiteral("Resolução salva com sucesso: ") + texto);
    } catch (const std::exception &e) {
        logar(QStringLiteral("Erro ao salvar a resolução: ") + QString::fromUtf8(e.what()));
    }
}

void Configuracoes::saveJson(const QString &codigo)
{
    userMap.insert(QStringLiteral("linguagem"), codigo);
    try {
        escreverCompacto(caminhoConfiguracao(), userMap, nullptr);
    } catch (const std::exception &) {
        // Nothing is reported; the file may stay as it was.
    }
}

void Configuracoes::reiniciarParaTestes()
{
    userMap = QJsonObject();
    escalaSalva.reset();
}
