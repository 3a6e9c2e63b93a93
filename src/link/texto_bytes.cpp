/*
 * Turns runs of bytes into log text: a bracketed decimal list, or space-separated hex in three
 * styles that share one helper.
 */
#include "link/texto_bytes.h"

namespace textoBytes {

// Written digit by digit: the link logs every chunk it receives, and the
// general number formatting costs dozens of times more per byte.

QString listaDecimal(QByteArrayView bytes)
{
    QString r;
    // Each byte needs at most three digits and a two-character separator, plus the brackets.
    r.reserve(2 + bytes.size() * 5);
    r += QLatin1Char('[');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i)
            r += QLatin1String(", ");
        const unsigned v = quint8(bytes[i]);
        // Leading zeros are skipped: 165 gives 1, 6, 5; 7 gives only 7.
        if (v >= 100)
            r += QLatin1Char(char('0' + v / 100));
        if (v >= 10)
            r += QLatin1Char(char('0' + v / 10 % 10));
        r += QLatin1Char(char('0' + v % 10));
    }
    r += QLatin1Char(']');
    return r;
}

static QString hex(QByteArrayView bytes, bool semZeros, bool maiusculo)
{
    const char *digitos = maiusculo ? "0123456789ABCDEF" : "0123456789abcdef";
    QString r;
    // Each byte needs two digits and a space.
    r.reserve(bytes.size() * 3);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i)
            r += QLatin1Char(' ');
        const unsigned v = quint8(bytes[i]);
        // With semZeros, a byte below 16 loses its high digit: 0x0A gives a, 0x00 gives 0.
        if (!semZeros || v >= 16)
            r += QLatin1Char(digitos[v >> 4]);
        r += QLatin1Char(digitos[v & 0xF]);
    }
    return r;
}

QString hexDoisDigitos(QByteArrayView bytes) { return hex(bytes, false, false); }
QString hexSemZeros(QByteArrayView bytes) { return hex(bytes, true, false); }
QString hexMaiusculo(QByteArrayView bytes) { return hex(bytes, false, true); }

} // namespace textoBytes
