#pragma once
// The temperature gauge's geometry and texts, apart from the painting so they
// are tested as plain functions: a 270-degree arc open at the bottom, from
// 135 degrees clockwise to 45 (screen angles: 0 at three o'clock, growing
// clockwise), scale 0 to 300 with labels every 50, sizes in fractions of the
// width W the gauge's column gives it.
#include <QList>
#include <QPointF>
#include <QString>

namespace geometriaGauge {

constexpr double inicioGraus = 135.0;
constexpr double varreduraGraus = 270.0;
constexpr double minimo = 0.0;
constexpr double maximo = 300.0;
constexpr double passoRotulos = 50.0;
constexpr double fracaoRaio = 0.95; // of half the available size

// The screen angle of a value; values beyond the scale sit at its ends.
double anguloDoValor(double valor);
// The point at that screen angle on a circle.
QPointF pontoNoArco(const QPointF &centro, double raio, double graus);

// Label values (0, 50 ... 300) and the minor ticks between them (25 ... 275).
QList<double> valoresRotulos();
QList<double> valoresTicksMenores();

// Width over height: 0.9 for windows at least 600 high, else 1.1.
double razaoLarguraAltura(int alturaJanela);

struct Medidas {
    double espessuraEixo;   // 2.5 % of W
    double tickMenor;       // 2 % of W
    double tickMaior;       // 7 px
    double larguraBarra;    // 2 % of W
    double diametroMarcador; // 3.5 % of W
    double fonteCentro;     // 11 % of W, pixels
    double fonteNota;       // the centre's size / 1.5
    double fonteRotulos;
};
Medidas medidas(double largura);

// Colours of the texts that say what the gauge cannot show as a reading, on
// the gauge's white: dark grey for an absent sensor or a reading still to
// come (6.2:1), the bad red for a value off the scale (7.9:1).
constexpr unsigned corTextoAusente = 0xFF616161;
constexpr unsigned corForaDaEscala = 0xFF9C2317;

// A temperature beyond either end of the scale (the bar then stops there).
bool foraDaEscala(double temperatura);
// No reading has arrived yet (the temperature is NaN until then).
bool semLeitura(double temperatura);

// The centre text: the temperature as decimal text and the unit; "-" for an
// absent sensor or before its first reading (never a 0.0 that was not read).
QString textoCentro(double temperatura, bool sensorOn = true);
// The note at the bottom of the arc: "sensor OFF" for an absent sensor, the
// catalogue's "no reading" before the first one, "> 300°C" (or "< 0°C")
// beside a value the needle cannot reach.
QString textoNota(bool sensorOn, double temperatura = 0.0);

} // namespace geometriaGauge
