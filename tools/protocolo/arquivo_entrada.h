#pragma once
// The files the tool is given to read. Only a regular file of at most a set
// size is read: a FIFO would hold the tool until a writer came, a device such
// as /dev/zero never ends, and a file larger than any the workstation writes
// would only cost memory and time. Nothing is opened before its type is
// known, and a file that grows past the limit while it is read is refused too.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

class ArquivoEntrada {
public:
    // False, with motivo() saying why in words, when the path is not a
    // regular file of at most `limite` bytes or cannot be opened.
    bool abrir(const QString &caminho, qint64 limite);
    QString motivo() const { return m_motivo; }

    // The whole file; nothing (see motivo()) when a read fails or the file
    // grew past the limit.
    std::optional<QByteArray> lerTudo();
    // SHA-256 of the file in lower-case hexadecimal, read in blocks so the
    // file is never held whole; empty (see motivo()) as for lerTudo.
    QString sha256();

private:
    // Reads the next block into `bloco`; false at the end, after a failure
    // or past the limit (motivo() then set).
    bool _proximoBloco(QByteArray &bloco);

    QFile m_arquivo;
    qint64 m_limite = 0;
    qint64 m_lidos = 0;
    QString m_motivo;
};
