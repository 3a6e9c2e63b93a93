/*
 * Keeps short per-user texts in an INI-format QSettings file and builds the report counter on top
 * of it. Each operation opens the file afresh. Reads first check that the file is readable and
 * that the settings opened without error. Writes first create the owner-only folder, then sync,
 * then narrow the file's permissions. The default path is shared process-wide behind a mutex. The
 * counter helpers read through readSafe and validate with contadorValido; when the stored value is
 * not a counter, they fall back to the numbers carried in the saved PDF reports.
 */
#include "reports/armazenamento_seguro.h"

#include "comum/arquivo_regular.h"
#include "comum/evidencia_registro.h"
#include "comum/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <limits>
#include <QSettings>
#include <QStandardPaths>

using ombrelux::logar;

namespace {
// Function-local statics are built on their first call, so the lock and the override path exist
// before any caller can reach them.
QMutex &travaCaminho()
{
    static QMutex m;
    return m;
}
QString &caminhoDefinido()
{
    static QString c;
    return c;
}

// Only the two error statuses have a text; any other status gives an empty string.
QString descricao(QSettings::Status s)
{
    switch (s) {
    case QSettings::AccessError: return QStringLiteral("acesso negado ao arquivo do armazenamento");
    case QSettings::FormatError: return QStringLiteral("arquivo do armazenamento com formato inválido");
    default: return QString();
    }
}

// Only the owner may read the file; its folder is closed to others too, so
// nothing is exposed in the moment before the permissions are set.
void protegerArquivo(const QString &caminho)
{
    QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// mkpath creates every missing parent. On failure it throws before any settings file is opened.
// The execute bit is what lets the owner enter the folder.
void prepararPasta(const QString &caminho)
{
    const QString pasta = QFileInfo(caminho).absolutePath();
    if (!QDir().mkpath(pasta))
        throw ErroArmazenamento(("não foi possível criar a pasta " + pasta).toStdString());
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void verificar(const QSettings &s)
{
    if (s.status() != QSettings::NoError)
        throw ErroArmazenamento(descricao(s.status()).toStdString());
}

// QSettings reads an unreadable file as an empty one; the store says so.
void verificarLeitura(const QString &caminho)
{
    QFileInfo info(caminho);
    if (info.exists() && !info.isReadable())
        throw ErroArmazenamento(descricao(QSettings::AccessError).toStdString());
}
// The number after the highest printed on the reports already saved, as
// their metadata carries it. A report written before its number was kept
// there counts as one more number, so a gap may appear but a number is
// never printed twice.
qint64 seguinteDosSalvos(const QString &pasta)
{
    // Example: saved reports numbered 3 and 7 plus two without a number give max(7, 2) + 1 = 8;
    // three unnumbered reports alone give 4. A number that is not a valid counter, such as "0",
    // adds to neither count.
    qint64 maior = 0;
    qint64 semNumero = 0;
    // Name filters ignore case: "*.pdf" also lists ".PDF".
    const QFileInfoList pdfs = QDir(pasta).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::NoSort);
    for (const QFileInfo &info : pdfs) {
        const ombrelux::LeituraArquivo lido =
            ombrelux::lerArquivoRegular(info.absoluteFilePath(), ombrelux::evidencia::maiorRelatorio);
        // A file that cannot be read counts the same as one without a number.
        if (!lido.lido()) {
            ++semNumero;
            continue;
        }
        const std::optional<QString> numero = ombrelux::evidencia::numeroDoPdf(lido.conteudo);
        if (!numero)
            ++semNumero;
        else if (const auto n = SecureStorageHelper::contadorValido(*numero))
            maior = qMax(maior, *n);
    }
    return qMax(maior, semNumero) + 1;
}

} // namespace

ArmazenamentoSeguro::ArmazenamentoSeguro(const QString &caminhoArquivo) : m_caminho(caminhoArquivo) {}

ArmazenamentoSeguro ArmazenamentoSeguro::padrao()
{
    return ArmazenamentoSeguro(caminhoPadrao());
}

void ArmazenamentoSeguro::definirCaminhoPadrao(const QString &caminhoArquivo)
{
    QMutexLocker l(&travaCaminho());
    caminhoDefinido() = caminhoArquivo;
}

// The override is copied out while the lock is held; an empty override falls through to the
// per-user configuration folder.
QString ArmazenamentoSeguro::caminhoPadrao()
{
    {
        QMutexLocker l(&travaCaminho());
        if (!caminhoDefinido().isEmpty())
            return caminhoDefinido();
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Talvoran/ombrelux/armazenamento.ini");
}

std::optional<QString> ArmazenamentoSeguro::ler(const QString &chave) const
{
    // Checked before opening, so an unreadable file is reported instead of reading as absent.
    verificarLeitura(m_caminho);
    QSettings s(m_caminho, QSettings::IniFormat);
    verificar(s);
    const QVariant v = s.value(chave);
    // A missing key gives an invalid QVariant, hence absent; any stored value comes back as text.
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

void ArmazenamentoSeguro::escrever(const QString &chave, const QString &valor) const
{
    verificarLeitura(m_caminho);
    // The folder is prepared before QSettings opens the file, so that sync has somewhere to write.
    prepararPasta(m_caminho);
    {
        QSettings s(m_caminho, QSettings::IniFormat);
        verificar(s);
        s.setValue(chave, valor);
        // Write errors only show in the status after sync, hence the second check.
        s.sync();
        verificar(s);
    }
    // The settings object is closed by the end of the block above, so no later write by it follows
    // the permission change.
    protegerArquivo(m_caminho);
}

void ArmazenamentoSeguro::apagar(const QString &chave) const
{
    // A missing file has nothing to remove; returning here creates neither the file nor its
    // folder.
    if (!QFileInfo::exists(m_caminho))
        return;
    QSettings s(m_caminho, QSettings::IniFormat);
    s.remove(chave);
    s.sync();
    verificar(s);
    protegerArquivo(m_caminho);
}

void ArmazenamentoSeguro::verificarGravacao() const
{
    const QString sonda = QStringLiteral("sondagem de gravacao");
    // Goes through escrever for the same checks; if that throws, the probe key is never removed
    // because apagar is not reached.
    escrever(sonda, QStringLiteral("1"));
    apagar(sonda);
}

std::optional<QString> SecureStorageHelper::readSafe(const ArmazenamentoSeguro &store, const QString &chave)
{
    try {
        return store.ler(chave);
    } catch (const ErroArmazenamento &e) {
        logar(QStringLiteral("⚠️ Erro ao ler '") + chave + QStringLiteral("': ") + QString::fromUtf8(e.what()));
        try {
            // Removing the unreadable key keeps it from failing every later read.
            store.apagar(chave);
        } catch (const std::exception &) {
            // The store is failing as a whole; the value is treated as absent anyway.
        }
        return std::nullopt;
    } catch (const std::exception &e) {
        logar(QStringLiteral("⚠️ Erro inesperado ao ler '") + chave + QStringLiteral("': ")
              + QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

std::optional<qint64> SecureStorageHelper::contadorValido(const QString &texto)
{
    // Example: " 42 " gives 42; "+5", "-1" and "4a" fail the digit loop, which is needed because
    // toLongLong alone accepts a sign. "0" fails n < 1, and a value past 64 bits makes ok false.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok, 10);
    // The largest value cannot be advanced without turning negative.
    if (!ok || n < 1 || n == std::numeric_limits<qlonglong>::max())
        return std::nullopt;
    return n;
}

std::optional<qint64> SecureStorageHelper::numeroParaImprimir(const ArmazenamentoSeguro &store,
                                                              const QString &pastaRelatorios)
{
    const std::optional<QString> guardado = readSafe(store);
    // An absent or empty value means a fresh store: nothing is printed yet.
    if (!guardado || guardado->isEmpty())
        return std::nullopt;
    if (const auto n = contadorValido(*guardado))
        return n;
    // The folder is scanned on every such call; only the warning is limited, once per distinct bad
    // value for the life of the process, and it shows at most 40 characters.
    const qint64 seguinte = seguinteDosSalvos(pastaRelatorios);
    static QMutex trava;
    static QSet<QString> avisados;
    QMutexLocker l(&trava);
    if (!avisados.contains(*guardado)) {
        avisados.insert(*guardado);
        logar(QStringLiteral("⚠️ Contador de relatórios inválido ('") + guardado->left(40)
              + QStringLiteral("'): a contagem segue a partir de ") + QString::number(seguinte));
    }
    return seguinte;
}

void SecureStorageHelper::addNewItem(const ArmazenamentoSeguro &store, std::optional<qint64> impresso)
{
    // Example: printed 5 gives 6; if the stored counter already reads 9, it stays 9; a report that
    // printed none gives 1. If readSafe fails, novo is written unchanged.
    qint64 novo = impresso ? *impresso + 1 : 1;
    if (const std::optional<QString> atual = readSafe(store))
        if (const auto n = contadorValido(*atual); n && *n > novo)
            novo = *n;
    store.escrever(ChavesArmazenamento::numeroRelatorio, QString::number(novo));
}
