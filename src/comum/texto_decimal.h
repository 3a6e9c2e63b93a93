#pragma once
#include <QString>

namespace ombrelux {

// The shortest decimal text that reads back to the same double, always with a
// point and a digit after it: 0 -> "0.0", 12 -> "12.0", 20.9 -> "20.9".
// Plain notation for 1e-6 <= |v| < 1e21, otherwise "1.0e+21" style.
QString textoDecimal(double valor);

// The value rounded to exactly n decimals ("12.30" for 12.3 with n = 2).
QString textoComDecimais(double valor, int casas);

} // namespace ombrelux
