/*
 * ArquivoEntrada first checks and opens a path with abrir, then lerTudo or sha256 consumes the
 * file through _proximoBloco. _proximoBloco counts every byte read against the same limit.
 * m_motivo empty means no failure, and both readers use it to tell the end of the file from a
 * failure. A second read continues from where the first one stopped.
 */
#include "arquivo_entrada.h"

#include <QCryptographicHash>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// 64 KiB per read call, so sha256 never holds more than one block.
constexpr qint64 tamanhoBloco = 64 * 1024;

QString textoGrandeDemais(qint64 tamanho, qint64 limite)
{
    return QStringLiteral("tem %1 bytes, mais que o limite de %2 bytes").arg(tamanho).arg(limite);
}

#ifdef Q_OS_UNIX
QString textoTipo(mode_t modo)
{
    if (S_ISDIR(modo))
        return QStringLiteral("é uma pasta, não um arquivo");
    if (S_ISFIFO(modo) || S_ISSOCK(modo))
        return QStringLiteral("é um pipe ou soquete, não um arquivo comum");
    return QStringLiteral("é um dispositivo, não um arquivo comum");
}
#endif

} // namespace

bool ArquivoEntrada::abrir(const QString &caminho, qint64 limite)
{
    // Counters and reason are reset so a failed or earlier use leaves nothing behind.
    m_limite = limite;
    m_lidos = 0;
    m_motivo.clear();
#ifdef Q_OS_UNIX
    // The type first, by the path: a device is never opened (opening a serial
    // port alone can reset what is on it). Then the type again, of what was
    // opened, in case the path changed in between; the open never waits.
    const QByteArray nome = QFile::encodeName(caminho);
    struct stat st {};
    if (::stat(nome.constData(), &st) != 0) {
        m_motivo = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        m_motivo = textoTipo(st.st_mode);
        return false;
    }
    // O_NONBLOCK keeps open from waiting if the path became a FIFO after stat; O_NOCTTY keeps a
    // terminal from becoming the controlling terminal.
    const int fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        m_motivo = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        m_motivo = textoTipo(st.st_mode);
        return false;
    }
    // AutoCloseHandle hands the descriptor to QFile, which closes it from then on; only when the
    // hand-over fails is it closed here.
    if (!m_arquivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        m_motivo = m_arquivo.errorString();
        return false;
    }
#else
    const QFileInfo info(caminho);
    // A path that does not exist passes this check and fails at open with QFile's own message.
    if (info.exists() && !info.isFile()) {
        m_motivo = info.isDir() ? QStringLiteral("é uma pasta, não um arquivo")
                                : QStringLiteral("não é um arquivo comum");
        return false;
    }
    m_arquivo.setFileName(caminho);
    if (!m_arquivo.open(QIODevice::ReadOnly)) {
        m_motivo = m_arquivo.errorString();
        return false;
    }
#endif
    // This checks only the size at open; growth during reading is caught by _proximoBloco.
    if (m_arquivo.size() > limite) {
        m_motivo = textoGrandeDemais(m_arquivo.size(), limite);
        m_arquivo.close();
        return false;
    }
    return true;
}

bool ArquivoEntrada::_proximoBloco(QByteArray &bloco)
{
    // The buffer is sized for a full block and then shrunk to what was read, so the last block is
    // usually shorter.
    bloco.resize(tamanhoBloco);
    const qint64 n = m_arquivo.read(bloco.data(), tamanhoBloco);
    if (n < 0) {
        m_motivo = m_arquivo.errorString();
        return false;
    }
    bloco.resize(n);
    // End of file returns false without setting m_motivo, which callers read as success.
    if (n == 0)
        return false;
    m_lidos += n;
    // The running total, not the block, is compared: with a limit of 100000 bytes, a file that
    // reaches 100001 bytes while it is read fails on the block that carries it past.
    if (m_lidos > m_limite) {
        m_motivo = QStringLiteral("passou de %1 bytes enquanto era lido").arg(m_limite);
        return false;
    }
    return true;
}

std::optional<QByteArray> ArquivoEntrada::lerTudo()
{
    QByteArray tudo;
    tudo.reserve(m_arquivo.size());
    QByteArray bloco;
    while (_proximoBloco(bloco))
        tudo += bloco;
    // The loop stops both at the end and at a failure, and only m_motivo tells them apart.
    if (!m_motivo.isEmpty())
        return std::nullopt;
    return tudo;
}

QString ArquivoEntrada::sha256()
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    QByteArray bloco;
    while (_proximoBloco(bloco))
        h.addData(bloco);
    if (!m_motivo.isEmpty())
        return {};
    return QString::fromLatin1(h.result().toHex());
}
