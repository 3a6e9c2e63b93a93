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
    // One byte past the limit tells a file that grew while being read.
    QByteArray dados = f.read(limite + 1);
    if (f.error() != QFileDevice::NoError)
        return falha(LeituraArquivo::Estado::erro, f.errorString());
    if (dados.size() > limite)
        return falha(LeituraArquivo::Estado::grandeDemais, QStringLiteral("maior que %1 bytes").arg(limite));
    LeituraArquivo r;
    r.estado = LeituraArquivo::Estado::lido;
    r.conteudo = std::move(dados);
    return r;
}

} // namespace ombrelux
