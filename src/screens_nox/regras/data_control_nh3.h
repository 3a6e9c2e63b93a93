#pragma once
// The ammonia sensor test's data: the NH3 and NO2 series, the last values and
// the heater and supply-voltage bits, and the verdict drawn from them.
#include <QList>

class MapaValores;

class DataControlNH3 {
public:
    QList<double> no2Series;
    QList<double> nh3Series;
    double lastNH3 = 0.0;
    double lastNO2 = 0.0;
    int heaterStatus = 0;  // 1: the heater is good
    int voltageStatus = 0; // 1: the supply voltage is good

    // Takes the ammonia message's keys present in a receiver's readings map.
    // The map keeps the last values, so every call appends a point to both
    // series (one per received chunk); absent keys change nothing.
    void aplicar(const MapaValores &leituras);

    void addNH3Reading(double valor);
    void addNO2Reading(double valor);
    // Exactly two series: NH3 (or empty when hidden), then NO2 (or empty), so
    // hiding one never moves the other into its colour.
    QList<QList<double>> chartData(bool showNH3, bool showNO2) const;
    // Both series back to the single value 0.0; last values and bits stay.
    void limpar();

    // A sound sensor reads exactly 0 ppm of both gases with both bits good.
    bool isSensorApproved() const;
    bool aquecedorOk() const { return heaterStatus == 1; }
    bool tensaoOk() const { return voltageStatus == 1; }
};
