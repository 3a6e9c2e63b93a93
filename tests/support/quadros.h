/*
 * Builds a received frame for tests: bytes 0x5A 0xA5, the id as two big-endian bytes, bytes 0x0F
 * 0xD0, the payload, and a checksum byte.
 */
#pragma once
// Received frames for tests: header, id, source, destination, payload, checksum.
#include <QByteArray>
#include <QString>

inline QByteArray hexBytes(const char *texto) { return QByteArray::fromHex(QByteArray(texto).replace(' ', "")); }

inline QByteArray quadroRecebido(int id, const QByteArray &payload)
{
    QByteArray f;
    f.append(char(0x5A)).append(char(0xA5)).append(char(id >> 8)).append(char(id & 0xFF));
    f.append(char(0x0F)).append(char(0xD0)).append(payload);
    unsigned soma = 0;
    for (char c : f)
        soma += quint8(c);
    // The checksum is 255 minus the low byte of the sum of every byte before it. For example, a
    // sum of 0x134 gives 255 - 0x34 = 0xCB.
    f.append(char(255 - (soma & 0xFF)));
    return f;
}
inline QByteArray quadroRecebido(int id, const char *payloadHex) { return quadroRecebido(id, hexBytes(payloadHex)); }
