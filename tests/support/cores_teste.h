#pragma once
// The colours that carry meaning, written out here rather than taken from the
// program's own constants, so a test notices when the program's change.
#include <QColor>

namespace cor {
inline const QColor aprovado = QColor::fromRgba(0xFF188E00);  // verdict approved
inline const QColor reprovado = QColor::fromRgba(0xFF9C2317); // verdict rejected
inline const QColor naoJulgado = QColor::fromRgba(0xFFA09D96); // not yet judged
inline const QColor bom = QColor::fromRgba(0xFF148245);       // value or status good
inline const QColor ruim = QColor::fromRgba(0xFF9C2317);      // value or status bad
inline const QColor geral = QColor::fromRgba(0xFF0E5C31);     // the general colour
inline const QColor geralSubtom = QColor::fromRgba(0xFF148245); // its lighter tone
// Status bar: connected (and searching) green, otherwise red.
inline const QColor conectado = QColor::fromRgba(0xFF148245);
inline const QColor desconectado = QColor::fromRgba(0xFF9C2317);
// Chart series by position.
inline const QColor serie[4] = {QColor::fromRgba(0xFFFF0000), QColor::fromRgba(0xFF1C71E0),
                                QColor::fromRgba(0xFF08B016), QColor::fromRgba(0xFFFF006A)};
} // namespace cor
