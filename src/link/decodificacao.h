#pragma once
// Reading wire numbers out of a payload: unsigned, most significant byte first.
#include <QtGlobal>
#include <span>

namespace decodificacao {
using Payload = std::span<const quint8>;

inline int u8(Payload p, std::size_t i) { return p[i]; }
inline int u16(Payload p, std::size_t i) { return (int(p[i]) << 8) | int(p[i + 1]); }
inline quint32 u32(Payload p, std::size_t i)
{
    return (quint32(p[i]) << 24) | (quint32(p[i + 1]) << 16) | (quint32(p[i + 2]) << 8) | quint32(p[i + 3]);
}
inline int bit(int byte, int n) { return (byte >> n) & 1; }
} // namespace decodificacao
