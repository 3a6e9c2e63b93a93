#include "reports/armazenamento_seguro.h"

#include "comum/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>

using ombrelux::logar;

namespace {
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
    verificarLeitura(m_caminho);
    QSettings s(m_caminho, QSettings::IniFormat);
    verificar(s);
    const QVariant v = s.value(chave);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

void ArmazenamentoSeguro::escrever(const QString &chave, const QString &valor) const
{
    verificarLeitura(m_caminho);
    prepararPasta(m_caminho);
    {
        QSettings s(m_caminho, QSettings::IniFormat);
        verificar(s);
        s.setValue(chave, valor);
        s.sync();
        verificar(s);
    }
    protegerArquivo(m_caminho);
}

void ArmazenamentoSeguro::apagar(const QString &chave) const
{
    if (!QFileInfo::exists(m_caminho))
        return;
    QSettings s(m_caminho, QSettings::IniFormat);
    s.remove(chave);
    s.sync();
    verificar(s);
    protegerArquivo(m_caminho);
}

std::optional<QString> SecureStorageHelper::readSafe(const ArmazenamentoSeguro &store, const QString &chave)
{
    try {
        return store.ler(chave);
    } catch (const ErroArmazenamento &e) {
        logar(QStringLiteral("⚠️ Erro ao ler '") + chave + QStringLiteral("': ") + QString::fromUtf8(e.what()));
        try {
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

void SecureStorageHelper::addNewItem(const ArmazenamentoSeguro &store)
{
    const std::optional<QString> atual = readSafe(store);
    if (atual && !atual->isEmpty()) {
        bool ok = false;
        const qlonglong n = atual->trimmed().toLongLong(&ok, 10);
        if (!ok)
            throw ErroArmazenamento(("contador de relatórios inválido: " + *atual).toStdString());
        store.escrever(ChavesArmazenamento::numeroRelatorio, QString::number(n + 1));
    } else {
        store.escrever(ChavesArmazenamento::numeroRelatorio, QStringLiteral("1"));
    }
}
