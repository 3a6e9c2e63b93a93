#pragma once
#include <QByteArray>
#include <QString>

namespace ombrelux {

// Reading a small file that must be an ordinary file on disk. Opening a FIFO
// (or a device) for reading waits for a writer that may never come, so
// whatever is not a regular file is refused without waiting: a settings path
// somebody turned into a pipe cannot hold the program before its window.
struct LeituraArquivo {
    enum class Estado { lido, ausente, naoRegular, grandeDemais, erro };
    Estado estado = Estado::erro;
    QByteArray conteudo; // whole file, when lido
    QString motivo;      // why it was not read, for the log (empty when lido or ausente)

    bool lido() const { return estado == Estado::lido; }
};

// Reads the whole file when it is a regular file of at most `limite` bytes.
LeituraArquivo lerArquivoRegular(const QString &caminho, qint64 limite = 1024 * 1024);

} // namespace ombrelux
