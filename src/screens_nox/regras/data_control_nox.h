#pragma once
// The NOx probe bench test's data: the two chart series, the last readings and
// the four status bits, and the verdict drawn from them. No widgets here.
#include <QList>

class MapaValores;

class DataControlNOx {
public:
    // The decoder's invalid reading (-1) and anything above the probe's range
    // show as 0.
    static constexpr double noxMinimo = 0.0;
    static constexpr double noxMaximo = 6400.0;
    // What the equipment sends for O2 when the probe has no O2 sensor.
    static constexpr double o2SemSensor = 6553.5;
    static constexpr double noxLimite = 40.0; // approved below this, ppm
    static constexpr double o2Minimo = 19.0;  // approved range, %, inclusive
    static constexpr double o2Maximo = 21.0;

    QList<double> o2Series;
    QList<double> noxSeries;
    double lastNOx = 0.0;
    double lastO2 = 0.0;
    bool semSensorO2 = true;
    bool noxStatusOk = false;
    bool o2StatusOk = false;
    bool tensaoOk = false;
    bool aquecedorOk = false;

    // Takes the keys of the bench message that are present in a receiver's
    // readings map: NOx (anything outside 0..6400, the decoder's -1 included,
    // enters as 0), O2 after the probe (6553.5 means the probe has no O2
    // sensor) and the four status bits (1 is good). Absent keys change nothing.
    void aplicar(const MapaValores &leituras);

    void addNOxReading(int valor);
    void addO2Reading(double valor);
    // The last NOx as shown: out-of-range readings become 0 (and stay 0).
    int getNOxValue();
    bool isSensorApproved() const;
    static bool o2DentroDaFaixa(double o2);
    // Exactly two series: NOx (or empty when hidden), then O2 (or empty).
    QList<QList<double>> chartData(bool showNOx, bool showO2) const;
    void limparNOx();
    void limparO2();
};
