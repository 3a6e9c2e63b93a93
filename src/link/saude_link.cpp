/*
 * Keeps the link counters for the whole process. The receiver bumps them through the contar
 * functions, iniciarConexao zeroes four of them and advances the connection number, and atual
 * takes a snapshot that texto formats.
 */
#include "link/saude_link.h"

#include <atomic>

namespace {
// Counted on the link's thread, read by the about box and the log: relaxed
// atomics are enough, no count depends on another.
std::atomic<quint64> quadros{0};
std::atomic<quint64> falhasChecksum{0};
std::atomic<quint64> bytesDescartados{0};
std::atomic<quint64> leiturasVazias{0};
std::atomic<quint64> conexoes{0};
} // namespace

namespace saudeLink {

void iniciarConexao()
{
    // The counts are zeroed one at a time, so a snapshot taken meanwhile may mix old and new
    // values.
    quadros = 0;
    falhasChecksum = 0;
    bytesDescartados = 0;
    leiturasVazias = 0;
    conexoes.fetch_add(1, std::memory_order_relaxed);
}

quint64 numeroConexao() { return conexoes.load(std::memory_order_relaxed); }

void contarQuadro() { quadros.fetch_add(1, std::memory_order_relaxed); }
void contarFalhaChecksum() { falhasChecksum.fetch_add(1, std::memory_order_relaxed); }
void contarDescartados(qint64 bytes)
{
    // Zero or negative counts are ignored, so no negative value wraps into the unsigned total.
    if (bytes > 0)
        bytesDescartados.fetch_add(quint64(bytes), std::memory_order_relaxed);
}
void contarLeituraVazia() { leiturasVazias.fetch_add(1, std::memory_order_relaxed); }
void contarLeiturasVazias(quint64 n) { leiturasVazias.fetch_add(n, std::memory_order_relaxed); }

SaudeLink atual()
{
    return {quadros.load(), falhasChecksum.load(), bytesDescartados.load(), leiturasVazias.load()};
}

QString texto(const SaudeLink &s)
{
    return QStringLiteral("quadros %1, checksum com falha %2, bytes descartados %3, leituras vazias %4")
        .arg(s.quadros)
        .arg(s.falhasChecksum)
        .arg(s.bytesDescartados)
        .arg(s.leiturasVazias);
}

} // namespace saudeLink
