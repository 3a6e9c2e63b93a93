#pragma once
// A realistic mixed stream from the equipment: status, NOx bench readings,
// catalyst efficiency, particulate, temperatures, OBD pages and the vehicle
// diagnostic messages, as checked frames back to back.
#include "quadros.h"

#include <QByteArray>
#include <QList>

namespace fluxoMisto {

// The same received frames the link's tests use.
inline QByteArray quadro(int id, const QByteArray &payload) { return quadroRecebido(id, payload); }

inline QList<QByteArray> quadros()
{
    auto h = [](const char *t) { return QByteArray::fromHex(t); };
    return {
        quadro(0x0EC0, h("04E20000000000" "05")),
        quadro(0x000F, h("0000001000C805" "00")),
        quadro(0x0001, h("000000200000D105")),
        quadro(0x0002, h("0064003250012C0258032007")),
        quadro(0x0003, h("01F48000C808")),
        quadro(0x0008, h("09C409C40A280A28")),
        quadro(0x0007, h("0BD0012C03202710")),
        quadro(0x0007, h("0BD5322807D0000C0064")),
        quadro(0x0007, h("0B01015064" "07D020034000" "46C84B")),
        quadro(0x05EE, h("FF6405DC0019012A")),
        quadro(0x00EE, h("006400320BB80BB80FA00FA00005AA")),
        quadro(0x0006, h("012C012D2800190050000305")),
    };
}

// At least `bytes` of the stream, cut there.
inline QByteArray gerar(qsizetype bytes)
{
    const QList<QByteArray> q = quadros();
    QByteArray r;
    r.reserve(bytes + 64);
    for (int i = 0; r.size() < bytes; ++i)
        r += q[i % q.size()];
    r.truncate(bytes);
    return r;
}

} // namespace fluxoMisto
