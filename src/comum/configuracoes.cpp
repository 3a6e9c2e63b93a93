/*
 * Keeps the process-wide settings: a JSON object loaded from the configuration file under the
 * asset root, the asset root itself, and the display scale saved before a change.
 * initializeMainAddr or definirMainAddr must run first, because mainAddr and the configuration
 * path throw std::logic_error until then. loadData fills userMap, and the getters read from it
 * with fixed defaults. Every save rereads the file through baseParaAtualizar, merges the changed
 * keys, and writes the result atomically with QSaveFile; userMap changes only after the file has
 * taken the change. Bad window sizes are logged once per distinct line through a shared set, which
 * reiniciarParaTestes clears.
 */
#include "comum/configuracoes.h"

#include "comum/arquivo_regular.h"
#include "comum/log.h"
#include "comum/texto_json.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>
#include <stdexcept>

using ombrelux::LeituraArquivo;
using ombrelux::logar;

// Empty until loadData reads a valid object, so every getter falls back to its default before that
// or after a failed load.
QJsonObject Configuracoes::userMap;
// Reset by reiniciarParaTestes and read by ProgramaEscala::restaurar, which passes "null" to the
// helper when it holds nothing.
std::optional<int> Configuracoes::escalaSalva;
QString Configuracoes::s_mainAddr;
// Stays empty until the shell installs it; setWindowsSize then skips the resize rather than
// calling an empty function.
std::function<void(int, int)> Configuracoes::redimensionarJanela;

namespace {
// Used both to build paths and to find the last separator in getDiretoryExe, so both must agree on
// the platform's separator.
QString separador()
{
#ifdef Q_OS_WIN
    return QStringLiteral("\\");
#else
    return QStringLiteral("/");
#endif
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so any failure
// leaves the previous file whole.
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

// What the configuration file holds, for a change of one setting. A file that
// exists but cannot be read as settings is never overwritten: it is kept
// beside, under a time-stamped name, and the log says so; the new settings
// then start from what is in force. Nothing when even that fails, with the
// reason in `erro`. A missing file starts from `seAusente`.
std::optional<QJsonObject> baseParaAtualizar(const QString &caminho, const QJsonObject &emVigor, QString *erro,
                                             const std::optional<QJsonObject> &seAusente = std::nullopt)
{
    // A read that is refused or fails (not regular, too large, an error) falls through to the
    // keep-aside step with lido.motivo as the reason.
    const LeituraArquivo lido = ombrelux::lerArquivoRegular(caminho);
    if (lido.estado == LeituraArquivo::Estado::ausente)
        return seAusente.value_or(emVigor);
    QString motivo = lido.motivo;
    if (lido.lido()) {
        QJsonParseError erro{};
        const QJsonDocument doc = QJsonDocument::fromJson(lido.conteudo, &erro);
        if (erro.error == QJsonParseError::NoError && doc.isObject())
            return doc.object();
        // Valid JSON that is an array or a scalar still counts as unreadable and is moved aside
        // like broken text.
        motivo = erro.error != QJsonParseError::NoError ? erro.errorString() : QStringLiteral("não é um objeto JSON");
    }
    // The suffix runs down to milliseconds, so several failures in one second still tend to get
    // distinct names.
    const QString copia =
        caminho + QLatin1Char('.') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz"))
        + QStringLiteral(".ilegivel");
    // If the rename fails, nothing is written, because overwriting would destroy the only copy of
    // the unreadable file.
    if (!QFile::rename(caminho, copia)) {
        logar(QStringLiteral("Configuração ilegível (") + caminho + QStringLiteral(": ") + motivo
              + QStringLiteral(") e impossível de guardar à parte; nada foi gravado"));
        *erro = motivo;
        return std::nullopt;
    }
    logar(QStringLiteral("Configuração ilegível (") + caminho + QStringLiteral(": ") + motivo
          + QStringLiteral(") guardada como ") + copia);
    // The settings in memory become the base, so keys the broken file held are lost from the new
    // file but stay in the kept copy.
    return emVigor;
}
} // namespace

// Takes the piece after the first colon: "Scale: 125" gives 125; "a:1:2" gives 1; text with no
// colon, or a non-number such as "Scale: abc", gives nothing, and the log records the outcome
// either way.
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

// Returns the folder with its trailing separator: "/opt/app/ombrelux" gives "/opt/app/". On
// Windows the '/' that Qt reports is turned into '\\' first, so the search for the last separator
// finds it. A path with no separator gives an empty text.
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
    // The asset root is the executable's folder plus "data" and the build's OMBRELUX_ASSET_FOLDER,
    // always ending in a separator.
    s_mainAddr = getDiretoryExe() + QStringLiteral("data") + sep + QStringLiteral(OMBRELUX_ASSET_FOLDER) + sep;
}

// An empty root clears the address, so mainAddr throws again; any other root gains a trailing
// separator if it lacks one.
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
    // The relative part uses '/' on every platform, which QFile accepts on Windows as well.
    return mainAddr() + QStringLiteral("assets/jsons/configuracoes.json");
}

// A missing or unreadable file, or an unset asset root (whose exception is caught here), leaves
// userMap as it was, so start-up goes on with defaults.
void Configuracoes::loadData()
{
    try {
        const QString caminho = caminhoConfiguracao();
        const LeituraArquivo lido = ombrelux::lerArquivoRegular(caminho);
        if (lido.estado == LeituraArquivo::Estado::ausente)
            return;
        if (!lido.lido()) {
            logar(QStringLiteral("Configuração ilegível: ") + caminho + QStringLiteral(": ") + lido.motivo);
            return;
        }
        QJsonParseError erro{};
        const QJsonDocument doc = QJsonDocument::fromJson(lido.conteudo, &erro);
        // The offset is the byte position in the file where parsing stopped, logged so a hand edit
        // can be found.
        if (erro.error != QJsonParseError::NoError)
            logar(QStringLiteral("Configuração ilegível: ") + caminho + QStringLiteral(": ") + erro.errorString()
                  + QStringLiteral(" (posição ") + QString::number(erro.offset) + QLatin1Char(')'));
        else if (!doc.isObject())
            logar(QStringLiteral("Configuração ilegível: ") + caminho + QStringLiteral(": não é um objeto JSON"));
        else
            userMap = doc.object();
    } catch (const std::exception &e) {
        logar(QStringLiteral("erro ao carregar as configurações: ") + QString::fromUtf8(e.what()));
    }
}

QString Configuracoes::getResolucao()
{
    // A present value is turned into text by textoDeJson; only a missing key gives "800x600".
    const auto it = userMap.constFind(QStringLiteral("resolucao"));
    return it == userMap.constEnd() ? QStringLiteral("800x600") : ombrelux::textoDeJson(it.value());
}

QString Configuracoes::getLingua()
{
    const auto it = userMap.constFind(QStringLiteral("linguagem"));
    return it == userMap.constEnd() ? QStringLiteral("ptbr") : ombrelux::textoDeJson(it.value());
}

// Empty for a missing key, which callers such as servidor treat as not set.
QString Configuracoes::valor(const QString &chave)
{
    const auto it = userMap.constFind(chave);
    return it == userMap.constEnd() ? QString() : ombrelux::textoDeJson(it.value());
}

namespace {
// Only 1 to 6 ASCII digits pass, so the value is at most 999999 and cannot overflow int. "+5",
// "-5", "1.5", "1e3" and "0" are refused; "007" gives 7.
std::optional<int> inteiroPositivo(const QString &pedaco)
{
    const QString t = pedaco.trimmed();
    if (t.isEmpty() || t.size() > 6)
        return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int v = t.toInt();
    return v > 0 ? std::optional<int>(v) : std::nullopt;
}

// QSize::isEmpty is true when either side is zero or less, so such sizes print as unknown rather
// than "0x600".
QString textoDe(const QSize &s)
{
    if (s.isEmpty())
        return QStringLiteral("desconhecida");
    return QString::number(s.width()) + QLatin1Char('x') + QString::number(s.height());
}

// A size is asked for at start-up, at every resize and at the restart; a bad
// one is worth one line, not one per request.
QSet<QString> s_avisosTamanho;

// Keyed by the whole line, which includes both the text and the size used, so each distinct bad
// value is logged once until reiniciarParaTestes.
void avisarUmaVez(const QString &linha)
{
    if (s_avisosTamanho.contains(linha))
        return;
    s_avisosTamanho.insert(linha);
    logar(linha);
}

// The configured size as the window takes it: an invalid text is logged once.
QSize tamanhoConfigurado(const QString &texto)
{
    // "1024xabc" gives 1024x600 with one log line; "1280x720" gives 1280x720 with none.
    const QSize s = Configuracoes::tamanhoDeTexto(texto);
    if (!Configuracoes::tamanhoValido(texto))
        avisarUmaVez(QStringLiteral("resolução inválida: \"") + texto + QStringLiteral("\"; a janela usa ")
                     + textoDe(s));
    return s;
}
} // namespace

// Only a lower-case 'x' separates: "1280X720" is one piece that is not digits, so it gives
// 800x600. Pieces past the second are ignored, so "1x2x3" gives 1x2.
QSize Configuracoes::tamanhoDeTexto(const QString &texto)
{
    const QStringList p = texto.split(QLatin1Char('x'));
    const std::optional<int> l = inteiroPositivo(p.value(0));
    const std::optional<int> a = p.size() > 1 ? inteiroPositivo(p.at(1)) : std::nullopt;
    return QSize(l.value_or(800), a.value_or(600));
}

bool Configuracoes::tamanhoValido(const QString &texto)
{
    const QStringList p = texto.split(QLatin1Char('x'));
    // Unlike tamanhoDeTexto, exactly two pieces are required, so "1x2x3" is invalid even though it
    // yields a size.
    return p.size() == 2 && inteiroPositivo(p.at(0)) && inteiroPositivo(p.at(1));
}

QSize Configuracoes::limitarTamanho(const QSize &pedido, const QSize &disponivel)
{
    // A zero or negative maximum leaves the value unbounded, and the minimum wins over the
    // maximum. With 640x480 available, 1024x768 becomes 800x600; with 1366x768 available,
    // 1920x1080 becomes 1366x768.
    auto limitar = [](int v, int minimo, int maximo) { return qMax(minimo, maximo > 0 ? qMin(v, maximo) : v); };
    const QSize s(limitar(pedido.width(), 800, disponivel.width()), limitar(pedido.height(), 600, disponivel.height()));
    if (s != pedido)
        avisarUmaVez(QStringLiteral("resolução ") + textoDe(pedido) + QStringLiteral(" fora dos limites da tela (")
                     + textoDe(disponivel) + QStringLiteral(", mínimo 800x600); a janela usa ") + textoDe(s));
    return s;
}

QSizeF Configuracoes::getResolucaoDisplaySize()
{
    // A hand-edited value that does not parse must not stop start-up: it
    // falls back like setWindowsSize does.
    return QSizeF(tamanhoConfigurado(getResolucao()));
}

void Configuracoes::setWindowsSize(const QString &texto)
{
    // Neither clamped to the screen nor saved here; the callback gets the parsed size as it is.
    const QSize s = tamanhoConfigurado(texto);
    if (redimensionarJanela)
        redimensionarJanela(s.width(), s.height());
}

namespace {
// The reason as the user reads it: naming the file once.
QString comCaminho(const QString &caminho, const QString &erro)
{
    // "x.json: permission denied" stays as it is; "disk full" becomes "x.json: disk full".
    return erro.contains(caminho) ? erro : caminho + QStringLiteral(": ") + erro;
}

// Writes the configuration file with some settings changed and returns the
// map it now holds; nothing, with the reason (naming the file), when it could
// not.
std::optional<QJsonObject> gravarAlteracoes(const QJsonObject &alteracoes, QString *erro,
                                            const std::optional<QJsonObject> &seAusente = std::nullopt)
{
    const QString caminho = Configuracoes::caminhoConfiguracao();
    QString erroLeitura;
    // The map in force is the fallback base, so keys only in memory reach the file when the file
    // is missing or unreadable and no seAusente is given.
    std::optional<QJsonObject> mapa = baseParaAtualizar(caminho, Configuracoes::userMap, &erroLeitura, seAusente);
    if (!mapa) {
        *erro = comCaminho(caminho, erroLeitura);
        return std::nullopt;
    }
    // insert overwrites keys that already exist, so the new values win over what the file held.
    for (auto it = alteracoes.constBegin(); it != alteracoes.constEnd(); ++it)
        mapa->insert(it.key(), it.value());
    QString erroEscrita;
    if (!escreverCompacto(caminho, *mapa, &erroEscrita)) {
        *erro = comCaminho(caminho, erroEscrita);
        return std::nullopt;
    }
    // The returned map holds every key now in the file, including ones added by hand since
    // loadData.
    return mapa;
}

std::optional<QJsonObject> gravarAlteracao(const QString &chave, const QString &valor, QString *erro)
{
    // The value is stored as a JSON string, which is why booleans travel as "true" or "false".
    return gravarAlteracoes(QJsonObject{{chave, valor}}, erro);
}
} // namespace

bool Configuracoes::saveResolution(const QString &texto, QString *erro)
{
    try {
        QString motivo;
        // A failure is turned into an exception so that it reaches the same catch as an unset
        // asset root: one log line and one erro path for both.
        const std::optional<QJsonObject> mapa = gravarAlteracao(QStringLiteral("resolucao"), texto, &motivo);
        if (!mapa)
            throw std::runtime_error(motivo.toStdString());
        userMap = *mapa;
        logar(QStringLiteral("Resolução salva com sucesso: ") + texto);
        return true;
    } catch (const std::exception &e) {
        const QString motivo = QString::fromUtf8(e.what());
        logar(QStringLiteral("Erro ao salvar a resolução: ") + motivo);
        if (erro)
            *erro = motivo;
        return false;
    }
}

bool Configuracoes::saveJson(const QString &codigo, QString *erro)
{
    // Whatever else the file holds (window size, the chat's address) stays.
    // The map in force changes only with the file: a choice the file did not
    // take is not shown as the configured one.
    QString motivo;
    try {
        // userMap takes the whole map from the file, not only the language, so the two agree once
        // the save succeeds.
        if (const std::optional<QJsonObject> mapa = gravarAlteracao(QStringLiteral("linguagem"), codigo, &motivo)) {
            userMap = *mapa;
            return true;
        }
    } catch (const std::exception &e) {
        motivo = QString::fromUtf8(e.what());
    }
    logar(QStringLiteral("Erro ao salvar o idioma: ") + motivo);
    if (erro)
        *erro = motivo;
    return false;
}

bool Configuracoes::reconexaoAutomatica()
{
    // Only the exact text "false" turns reconnection off; a missing key, "False" or "0" leave it
    // on.
    return valor(QStringLiteral("reconexaoAutomatica")) != QLatin1String("false");
}

bool Configuracoes::salvarReconexaoAutomatica(bool ligada, QString *erro)
{
    QString motivo;
    try {
        if (const std::optional<QJsonObject> mapa = gravarAlteracao(
                QStringLiteral("reconexaoAutomatica"), ligada ? QStringLiteral("true") : QStringLiteral("false"), &motivo)) {
            userMap = *mapa;
            return true;
        }
    } catch (const std::exception &e) {
        motivo = QString::fromUtf8(e.what());
    }
    logar(QStringLiteral("Erro ao salvar a reconexao automatica: ") + motivo);
    if (erro)
        *erro = motivo;
    return false;
}

namespace {
const QString kOficinaNome = QStringLiteral("oficinaNome");
const QString kOficinaEndereco = QStringLiteral("oficinaEndereco");
const QString kOficinaDocumento = QStringLiteral("oficinaDocumento");
const QString kOficinaLogotipo = QStringLiteral("oficinaLogotipo");
const QString kUltimoTecnico = QStringLiteral("ultimoTecnico");

// Only these keys change, in the file and in the map in force: a setting
// held in memory alone (a language under test) is not written with them.
bool gravarChaves(const QJsonObject &alteracoes, const QString &oQue, QString *erro)
{
    QString motivo;
    try {
        // The empty seAusente means a missing file receives only these keys. An unreadable file is
        // still based on the map in force by baseParaAtualizar.
        if (gravarAlteracoes(alteracoes, &motivo, QJsonObject())) {
            // Only the changed keys enter userMap, unlike saveJson, which replaces the whole map.
            for (auto it = alteracoes.constBegin(); it != alteracoes.constEnd(); ++it)
                Configuracoes::userMap.insert(it.key(), it.value());
            return true;
        }
    } catch (const std::exception &e) {
        motivo = QString::fromUtf8(e.what());
    }
    logar(QStringLiteral("Erro ao salvar ") + oQue + QStringLiteral(": ") + motivo);
    if (erro)
        *erro = motivo;
    return false;
}
} // namespace

DadosOficina Configuracoes::oficina()
{
    // Read untrimmed; salvarOficina trims every field on save except the logo path.
    return {valor(kOficinaNome), valor(kOficinaEndereco), valor(kOficinaDocumento), valor(kOficinaLogotipo)};
}

bool Configuracoes::salvarOficina(const DadosOficina &o, QString *erro)
{
    return gravarChaves(QJsonObject{{kOficinaNome, o.nome.trimmed()},
                                     {kOficinaEndereco, o.endereco.trimmed()},
                                     {kOficinaDocumento, o.documento.trimmed()},
                                     {kOficinaLogotipo, o.logotipo}},
                         QStringLiteral("os dados da oficina"), erro);
}

QString Configuracoes::ultimoTecnico()
{
    return valor(kUltimoTecnico);
}

bool Configuracoes::salvarUltimoTecnico(const QString &nome, QString *erro)
{
    // Unchanged after trimming: success without touching the file. The stored value is trimmed
    // too, so " Ana " matches "Ana".
    if (nome.trimmed() == ultimoTecnico())
        return true;
    return gravarChaves(QJsonObject{{kUltimoTecnico, nome.trimmed()}}, QStringLiteral("o técnico"), erro);
}

DadosServidor Configuracoes::servidor()
{
    // Host, port, database, user and station name are trimmed. The port defaults to "5432" when
    // blank, TLS is on only for the exact text "true", and the certificate path is kept as it is.
    DadosServidor s;
    s.host = valor(QStringLiteral("servidorHost")).trimmed();
    s.porta = valor(QStringLiteral("servidorPorta")).trimmed();
    if (s.porta.isEmpty())
        s.porta = QStringLiteral("5432");
    s.banco = valor(QStringLiteral("servidorBanco")).trimmed();
    s.usuario = valor(QStringLiteral("servidorUsuario")).trimmed();
    s.tls = valor(QStringLiteral("servidorTls")) == QLatin1String("true");
    s.certificado = valor(QStringLiteral("servidorCertificado"));
    s.estacaoNome = valor(QStringLiteral("estacaoNome")).trimmed();
    return s;
}

bool Configuracoes::salvarServidor(const DadosServidor &s, QString *erro)
{
    // TLS is written as "true" or "false", the form servidor reads back; the certificate path is
    // not trimmed, matching the read.
    return gravarChaves(QJsonObject{{QStringLiteral("servidorHost"), s.host.trimmed()},
                                     {QStringLiteral("servidorPorta"), s.porta.trimmed()},
                                     {QStringLiteral("servidorBanco"), s.banco.trimmed()},
                                     {QStringLiteral("servidorUsuario"), s.usuario.trimmed()},
                                     {QStringLiteral("servidorTls"), s.tls ? QStringLiteral("true") : QStringLiteral("false")},
                                     {QStringLiteral("servidorCertificado"), s.certificado},
                                     {QStringLiteral("estacaoNome"), s.estacaoNome.trimmed()}},
                         QStringLiteral("o servidor central"), erro);
}

// The asset root and the resize callback are left as they are; only the map, the saved scale and
// the size warnings start over.
void Configuracoes::reiniciarParaTestes()
{
    userMap = QJsonObject();
    escalaSalva.reset();
    s_avisosTamanho.clear();
}
