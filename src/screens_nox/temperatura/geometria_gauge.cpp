/*
 * Works out the gauge's angles, arc points, tick and label values, sizes and texts from the scale
 * constants, as plain functions that keep no state. A NaN or off-scale value is clamped to an end
 * of the arc for drawing, while the texts tell those cases apart.
 */
#include "screens_nox/temperatura/geometria_gauge.h"

#include "comum/all_texts.h"
#include "comum/texto_decimal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace geometriaGauge {

double anguloDoValor(double valor)
{
    // NaN is sent to the start of the arc, so a missing reading draws an empty bar. Example: 150
    // gives 135 + 270 × 150 / 300 = 270, the top of the arc.
    const double v = std::isnan(valor) ? minimo : std::clamp(valor, minimo, maximo);
    return inicioGraus + varreduraGraus * (v - minimo) / (maximo - minimo);
}

QPointF pontoNoArco(const QPointF &centro, double raio, double graus)
{
    // Adding the sine to y makes angles grow clockwise, because screen y grows downward.
    const double rad = graus * std::numbers::pi / 180.0;
    return {centro.x() + raio * std::cos(rad), centro.y() + raio * std::sin(rad)};
}

QList<double> valoresRotulos()
{
    QList<double> r;
    // The step of 50 is exact in floating point, so 300 is reached and all seven labels appear.
    for (double v = minimo; v <= maximo; v += passoRotulos)
        r << v;
    return r;
}

QList<double> valoresTicksMenores()
{
    QList<double> r;
    for (double v = minimo + passoRotulos / 2; v < maximo; v += passoRotulos)
        r << v;
    return r;
}

double razaoLarguraAltura(int alturaJanela)
{
    return alturaJanela >= 600 ? 0.9 : 1.1;
}

Medidas medidas(double w)
{
    // Example: at W = 400 the centre font is 44 px and the note about 29.3 px. The labels stay at
    // 8 px for widths under about 145.
    const double centro = 0.11 * w;
    return {.espessuraEixo = 0.025 * w,
            .tickMenor = 0.02 * w,
            .tickMaior = 7.0,
            .larguraBarra = 0.02 * w,
            .diametroMarcador = 0.035 * w,
            .fonteCentro = centro,
            .fonteNota = centro / 1.5,
            .fonteRotulos = std::max(8.0, 0.055 * w)};
}

bool foraDaEscala(double temperatura)
{
    // NaN fails both comparisons, so a missing reading never counts as off the scale.
    return temperatura > maximo || temperatura < minimo;
}

bool semLeitura(double temperatura)
{
    return std::isnan(temperatura);
}

QString textoCentro(double temperatura, bool sensorOn)
{
    if (!sensorOn || semLeitura(temperatura))
        return QStringLiteral("-");
    return ombrelux::textoDecimal(temperatura) + QStringLiteral("°C");
}

QString textoNota(bool sensorOn, double temperatura)
{
    // The sensor state is checked first, so an absent sensor says "sensor OFF" even when its
    // reading is NaN.
    if (!sensorOn)
        return QStringLiteral("sensor OFF");
    if (semLeitura(temperatura))
        return tr_(QStringLiteral("semleitura"));
    if (temperatura > maximo)
        return QStringLiteral("> ") + QString::number(int(maximo)) + QStringLiteral("°C");
    if (temperatura < minimo)
        return QStringLiteral("< ") + QString::number(int(minimo)) + QStringLiteral("°C");
    // A reading inside the scale has no note.
    return {};
}

} // namespace geometriaGauge
