#include "link/texto_bytes.h"

#include <QStringList>

namespace textoBytes {

QString listaDecimal(QByteArrayView bytes)
{
    QString r = QStringLiteral("[");
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i)
            r += QStringLiteral(", ");
        r += QString::number(quint8(bytes[i]));
    }
    return r + QLatin1Char(']');
}

static QString hex(QByteArrayView bytes, int largura, bool maiusculo)
{
    QStringList partes;
    partes.reserve(bytes.size());
    for (char c : bytes) {
        QString h = QStringLiteral("%1").arg(quint8(c), largura, 16, QLatin1Char('0'));
        partes << (maiusculo ? h.toUpper() : h);
    }
    return partes.join(QLatin1Char(' '));
}

QString hexDoisDigitos(QByteArrayView bytes) { return hex(bytes, 2, false); }
QString hexSemZeros(QByteArrayView bytes) { return hex(bytes, 0, false); }
QString hexMaiusculo(QByteArrayView bytes) { return hex(bytes, 2, true); }

} // namespace textoBytes
