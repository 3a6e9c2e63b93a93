#include "comum/registro_leituras.h"

#include "comum/all_texts.h"
#include "comum/evidencia_registro.h"
#include "comum/log.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
QString &pastaDefinida()
{
    static QString p;
    return p;
}
} // namespace

QString RegistroLeituras::pastaPadrao()
{
    if (!pastaDefinida().isEmpty())
        return pastaDefinida();
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\TalvoranRel\\Dados");
#else
    return QDir::homePath() + QStringLiteral("/TalvoranRel/Dados");
#endif
}

void RegistroLeituras::definirPastaPadrao(const QString &pasta)
{
    pastaDefinida() = pasta;
}

bool RegistroLeituras::ligado()
{
    static const bool l = !qEnvironmentVariableIsSet("OMBRELUX_SEM_REGISTRO");
    return l;
}

RegistroLeituras::RegistroLeituras(const QString &pasta, const QString &nome, const QDateTime &inicio,
                                   QObject *parent)
    : QObject(parent),
      m_caminho(QDir(pasta).filePath(nome + QLatin1Char('_') + inicio.toString(QStringLiteral("yyyyMMdd_HHmmss"))
                                     + QStringLiteral(".csv")))
{
    m_relogio.setInterval(periodoGravacaoMs);
    connect(&m_relogio, &QTimer::timeout, this, [this] { gravar(); });
}

RegistroLeituras::~RegistroLeituras()
{
    fechar();
}

QString RegistroLeituras::campoCsv(const QString &texto)
{
    if (!texto.contains(QLatin1Char(',')) && !texto.contains(QLatin1Char('"')) && !texto.contains(QLatin1Char('\n'))
        && !texto.contains(QLatin1Char('\r')))
        return texto;
    QString t = texto;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

void RegistroLeituras::definirColunas(const QStringList &colunas)
{
    if (!m_colunas.isEmpty() || m_parado)
        return;
    m_colunas = colunas;
    QStringList campos{QStringLiteral("momento")};
    for (const QString &c : colunas)
        campos << campoCsv(c);
    m_pendente += campos.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

void RegistroLeituras::acrescentar(const QDateTime &momento, const QStringList &valores)
{
    if (m_parado || m_colunas.isEmpty())
        return;
    QStringList campos{momento.toOffsetFromUtc(momento.offsetFromUtc()).toString(Qt::ISODateWithMs)};
    for (int i = 0; i < m_colunas.size(); ++i)
        campos << campoCsv(valores.value(i));
    m_pendente += campos.join(QLatin1Char(',')).toUtf8() + "\r\n";
    if (!m_relogio.isActive())
        m_relogio.start();
}

bool RegistroLeituras::gravar()
{
    if (m_parado)
        return false;
    // Writing on into a file deleted from its folder would lose every row
    // without a word; checked at every write and when the log is sealed.
    if (m_arquivo.isOpen() && !_arquivoNoLugar()) {
        m_perdido = true;
        _parar(tr_(QStringLiteral("registroapagado")), true);
        return false;
    }
    if (m_pendente.isEmpty())
        return true;
    if (m_gravados + m_pendente.size() > m_limite) {
        _parar(QStringLiteral("limite de %1 bytes do registro de leituras atingido").arg(m_limite), false);
        return false;
    }
    if (!m_arquivo.isOpen() && !_abrir())
        return false;
    // Every byte must reach the disk. A disk that fills takes part of a
    // write and refuses the rest: what it took is counted, and writing the
    // rest again brings the system's own reason ("No space left on device")
    // where the short write alone tells nothing.
    qint64 feito = 0;
    while (feito < m_pendente.size()) {
        const qint64 n = m_arquivo.write(m_pendente.constData() + feito, m_pendente.size() - feito);
        if (n <= 0)
            break;
        feito += n;
    }
    m_gravados += feito;
    if (feito != m_pendente.size()) {
        const QString erro = m_arquivo.error() == QFileDevice::NoError ? QString() : m_arquivo.errorString();
        _parar(erro.isEmpty() ? QStringLiteral("escrita incompleta") : erro, true);
        return false;
    }
    m_pendente.clear();
    return true;
}

bool RegistroLeituras::_abrir()
{
    QDir().mkpath(QFileInfo(m_caminho).absolutePath());
    // A run never writes into another run's file (two runs started in the
    // same second, a report's log sealed and a new run begun): a taken name
    // gets a "_2", "_3" ... ending.
    const QString base = m_caminho.chopped(4);
    for (int n = 2;; ++n) {
        m_arquivo.setFileName(m_caminho);
        // Unbuffered: rows are kept here until written, and a write must
        // reach the disk (or fail) at once, not in a later flush.
        if (m_arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        // An empty file holds no run (every run starts with its header): it
        // is used as it is.
        const QFileInfo existente(m_caminho);
        if (existente.exists() && existente.size() == 0
            && m_arquivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return true;
        if (!existente.exists() || n > 999) {
            _parar(m_arquivo.errorString(), true);
            return false;
        }
        m_caminho = base + QLatin1Char('_') + QString::number(n) + QStringLiteral(".csv");
    }
}

bool RegistroLeituras::_arquivoNoLugar() const
{
#ifdef Q_OS_UNIX
    // The path must still name the very file open here, not a new one made
    // under the same name.
    struct stat aberto {};
    struct stat noCaminho {};
    if (::fstat(m_arquivo.handle(), &aberto) != 0)
        return true; // nothing to compare with: the write itself will tell
    return ::stat(QFile::encodeName(m_caminho).constData(), &noCaminho) == 0 && aberto.st_dev == noCaminho.st_dev
        && aberto.st_ino == noCaminho.st_ino;
#else
    // An open file cannot be deleted here; its folder's removal is refused.
    return QFileInfo::exists(m_caminho);
#endif
}

void RegistroLeituras::fechar()
{
    m_relogio.stop();
    gravar();
    if (m_arquivo.isOpen())
        m_arquivo.close();
}

QString RegistroLeituras::sha256() const
{
    // Of the file as it stands on disk, which is what anyone checking it
    // will read.
    return ombrelux::evidencia::sha256DoArquivo(m_caminho);
}

void RegistroLeituras::_parar(const QString &motivo, bool falha)
{
    m_parado = true;
    m_motivo = motivo;
    m_pendente.clear();
    m_relogio.stop();
    if (m_arquivo.isOpen()) {
        m_arquivo.close();
        // A file the disk refused from its first byte holds nothing: it is
        // not left behind as if it were a run's log.
        if (m_gravados == 0 && QFileInfo(m_caminho).isFile() && QFileInfo(m_caminho).size() == 0)
            QFile::remove(m_caminho);
    }
    ombrelux::logar(QStringLiteral("Registro de leituras parado (") + m_caminho + QStringLiteral("): ") + motivo);
    if (falha && aoFalhar)
        aoFalhar(motivo);
}
