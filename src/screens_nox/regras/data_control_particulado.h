#pragma once
// The particulate sensor test's data: the PM and temperature series, the last
// values, the regeneration and fault bits, and the equipment's "not available"
// marks, with the texts the readings panel shows for them.
#include <QList>
#include <QString>

class MapaValores;

class DataControlparticulado {
public:
    QList<double> pmSeries;
    QList<double> tempSeries;
    double lastPM = 0.0;    // uA
    int pwm = 0;            // %
    double lastTemp = 0.0;  // degrees C
    bool regenerating = false;
    bool faults = false;

    // The equipment marked the value as not available (all ones on the wire).
    // Until its first message nothing is known, so all start marked.
    bool ppmInvalid = true;
    bool pwmInvalid = true;
    bool tempInvalid = true;
    bool phasesInvalid = true;

    // Takes the particulate message's keys present in a receiver's readings
    // map, marks first, in the order the message lists them; the phase ("fase")
    // is the phase machine's. A marked value is still stored and charted like
    // any other: only the panel shows "-" for it, and a PM stored as not
    // available (655.35) can never pass as the 0.0 an earlier message left.
    void aplicar(const MapaValores &leituras);

    void addpartReading(double valor);
    void addTempReading(double valor);
    // Exactly two series: PM (or empty when hidden), then temperature (or empty).
    QList<QList<double>> chartData(bool showPM, bool showTemp) const;
    // Both series back to the single value 0.0; the last values stay.
    void limpar();

    bool isSensorApproved() const;
    bool aprovacaofalha() const { return !faults; }

    // The readings panel's values: "-" while marked not available.
    QString textoPM() const;
    QString textoPWM() const;
    QString textoTemp() const; // whole degrees
};
