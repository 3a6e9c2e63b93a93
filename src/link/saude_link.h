#pragma once
// How healthy the current connection is: frames received whole, frames whose
// checksum failed, bytes thrown away while looking for the next frame, and
// reads that found nothing. One set of counts for the process, zeroed at every
// new connection; the about box shows them and the log gets them once a
// minute while connected.
#include <QString>
#include <QtGlobal>

struct SaudeLink {
    quint64 quadros = 0;
    quint64 falhasChecksum = 0;
    quint64 bytesDescartados = 0;
    quint64 leiturasVazias = 0;
};

namespace saudeLink {
void iniciarConexao();
// Which connection this is: 0 before the first, one more at every new one.
// What a receiver gathers per connection starts again when it changes.
quint64 numeroConexao();
void contarQuadro();
void contarFalhaChecksum();
void contarDescartados(qint64 bytes);
void contarLeituraVazia();
// Several empty periods at once (measured by the clock).
void contarLeiturasVazias(quint64 n);
SaudeLink atual();
// "quadros 1200, checksum com falha 0, bytes descartados 0, leituras vazias 37"
QString texto(const SaudeLink &s);
} // namespace saudeLink
