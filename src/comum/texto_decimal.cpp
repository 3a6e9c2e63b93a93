/*
 * Turns a double into text. textoDecimal takes the shortest round-trip digits and exponent from
 * std::to_chars in scientific form, then lays them out in plain or exponent notation, with fixed
 * spellings for NaN, the infinities and signed zero. textoComDecimais rounds to a fixed count of
 * decimals through QString::number.
 */
#include "comum/texto_decimal.h"

#include <charconv>
#include <cmath>
#include <string>

namespace ombrelux {

QString textoDecimal(double valor)
{
    if (std::isnan(valor))
        return QStringLiteral("NaN");
    if (std::isinf(valor))
        return valor > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (valor == 0.0)
        return std::signbit(valor) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // Shortest round-trip digits and exponent, then laid out by hand.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific);
    std::string sci(buf, r.ptr);
    const auto posE = sci.find('e');
    std::string mantissa = sci.substr(0, posE);
    const int expoente = std::stoi(sci.substr(posE + 1));
    const bool negativo = mantissa[0] == '-';
    if (negativo)
        mantissa.erase(0, 1);
    std::string digitos;
    for (char c : mantissa)
        if (c != '.')
            digitos.push_back(c);

    std::string saida;
    // Example: 1234.5 gives digits "12345" and exponent 3; with 5 digits the point goes after the
    // first four, giving "1234.5". 1000 gives "1" and exponent 3, padded with three zeros to
    // "1000.0".
    if (expoente >= -6 && expoente < 21) {
        const int n = int(digitos.size());
        if (expoente >= 0) {
            if (expoente + 1 >= n) {
                saida = digitos + std::string(size_t(expoente + 1 - n), '0') + ".0";
            } else {
                saida = digitos.substr(0, size_t(expoente + 1)) + "." + digitos.substr(size_t(expoente + 1));
            }
        } else {
            // Example: 0.005 gives digits "5" and exponent -3, so two zeros follow the point,
            // giving "0.005".
            saida = "0." + std::string(size_t(-expoente - 1), '0') + digitos;
        }
    } else {
        std::string m = digitos.substr(0, 1) + "." + (digitos.size() > 1 ? digitos.substr(1) : "0");
        saida = m + "e" + (expoente < 0 ? "-" : "+") + std::to_string(std::abs(expoente));
    }
    if (negativo)
        saida.insert(saida.begin(), '-');
    return QString::fromStdString(saida);
}

QString textoComDecimais(double valor, int casas)
{
    return QString::number(valor, 'f', casas);
}

} // namespace ombrelux
