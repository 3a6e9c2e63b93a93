#pragma once
// How the link writes bytes into its log lines.
#include <QByteArrayView>
#include <QString>

namespace textoBytes {
// "[90, 165, 0]"
QString listaDecimal(QByteArrayView bytes);
// "5a a5 00" (two digits, lower case)
QString hexDoisDigitos(QByteArrayView bytes);
// "5a a5 0" (no leading zeros, lower case)
QString hexSemZeros(QByteArrayView bytes);
// "5A A5 00" (two digits, upper case)
QString hexMaiusculo(QByteArrayView bytes);
} // namespace textoBytes
