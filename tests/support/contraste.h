#pragma once
// The contrast ratio of a text colour on its background, as the WCAG
// defines it: (L1 + 0.05) / (L2 + 0.05) of the two relative luminances. A
// translucent text colour is first laid over the background, as drawn.
#include <QColor>
#include <algorithm>
#include <cmath>

inline double luminanciaRelativa(const QColor &c)
{
    const auto canal = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

inline double razaoDeContraste(const QColor &texto, const QColor &fundo = Qt::white)
{
    const double a = texto.alphaF();
    const QColor visto = QColor::fromRgbF(float(texto.redF() * a + fundo.redF() * (1 - a)),
                                          float(texto.greenF() * a + fundo.greenF() * (1 - a)),
                                          float(texto.blueF() * a + fundo.blueF() * (1 - a)));
    const double l1 = luminanciaRelativa(visto);
    const double l2 = luminanciaRelativa(fundo);
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

// Readable text: at least 4.5:1.
constexpr double contrasteMinimo = 4.5;
