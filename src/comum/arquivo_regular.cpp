#include "comum/arquivo_regular.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ombrelux {

namespace {
LeituraArquivo falha(LeituraArquivo::Estado estado, const QString &motivo)
{
    LeituraArquivo r;
    r.estado = estado;
    r.motivo = motivo;
    return r;
}

QString textoNaoRegular() { return QStringLiteral("não é um arquivo comum"); }
} // namespace

LeituraArquivo lerArquivoRegular(const QString &caminho, qint64 limite)
{
    QFile f;
#ifdef Q_OS_UNIX
    // Non-blocking open, then the type of what was opened: checking the path
    // first and opening after would leave a moment for a swap.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT)
            return falha(LeituraArquivo::Estado::ausente, QString());
        return falha(LeituraArquivo::Estado::erro, QString::fromLocal8Bit(std::strerror(e)));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return falha(LeituraArquivo::Estado::naoRegular, textoNaoRegular());
    }
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return falha(LeituraArquivo::Estado::erro, f.errorString());
    }
#else
    const QFileInfo info(caminho);
    if (!info.exists())
        return falha(LeituraArquivo::Estado::ausente, QString());
    if (!info.isFile())
        return falha(LeituraArquivo::Estado::naoRegular, textoNaoRegular());
    f.setFileName(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return falha(LeituraArquivo::Estado::erro, f.errorString());
#endif
    if (f.size() > limite)
        return falha(LeituraArquivo::Estado::grandeDemais,
                     QStringLiteral("maior que %1 bytes").arg(limite));
    // Read in blocks into a buffer the size the file has, never one of the
    // limit's size: a buffer of several megabytes, even freed at once, makes
    // the C allocator keep every later large buffer on its heap and hold that
    // memory for the rest of the run. One byte past the limit tells a file
    // that grew while being read.
    QByteArray dados;
    dados.reserve(qsizetype(qMin(f.size(), limite) + 1));
    char bloco[64 * 1024];
    while (dados.size() <= limite) {
        const qint64 n = f.read(bloco, qMin<qint64>(qint64(sizeof bloco), limite + 1 - dados.size()));
        if (n < 0)
            return falha(LeituraArquivo::Estado::erro, f.errorString());
        if (n == 0)
            break;
        dados.append(bloco, qsizetype(n));
    }
    if (dados.size() > limite)
        return falha(LeituraArquivo::Estado::grandeDemais, QStringLiteral("maior que %1 bytes").arg(limite));
    LeituraArquivo r;
    r.estado = LeituraArquivo::Estado::lido;
    r.conteudo = std::move(dados);
    return r;
}

} // namespace ombrelux
