#pragma once
// The catalytic efficiency test's data: the three chart series, the last NOx,
// load and temperature readings, and the efficiency and the live verdict drawn
// from them. No widgets here.
#include <QList>

class DataControlNOxEficienciaC {
public:
    // Limits of the test, inclusive where a value "reaches" them.
    static constexpr int cargaMinima = 35;             // %
    static constexpr double tempMotorMinima = 70.0;    // °C
    static constexpr double tempEscapeMinima = 230.0;  // °C, each exhaust
    static constexpr double eficienciaMinima = 50.0;   // %
    static constexpr double eficienciaMaxima = 100.0;  // %
    // What the equipment sends for a reading it does not have.
    static constexpr int naoDisponivel16 = 65535;

    QList<double> noxAntesSeries;
    QList<double> cargaSeries;
    QList<double> noxDepoisSeries;
    int noxDepois = 0;
    int noxAntes = 0;
    int carga = 0;
    double tempMotor = 0.0;
    double tempEscape1 = 0.0;
    double tempEscape2 = 0.0;

    // Copies of the screen's presence flags, refreshed before anything reads them.
    bool cargaPresente = false;
    bool tempEscape1Presente = false;
    bool tempEscape2Presente = false;
    bool tempMotorPresente = false;

    void addNOxAntesReading(int valor);
    void addNOxDepoisReading(int valor);
    void addCargaReading(int valor);

    // (before - after) / before x 100 of the current NOx values; 0 when that
    // is not a finite number, is negative, or either NOx is "not available".
    // The value is kept up to date with every NOx reading, so the verdict,
    // the condition text and the diagram never see one left from older values.
    double getEficCatValue() const { return m_eficiencia; }
    static double calcularEficiencia(int noxAntes, int noxDepois);
    static bool eficienciaNaFaixa(double eficiencia);

    bool isSensorApproved() const;
    // Exactly three series: NOx after, load, NOx before (each empty when hidden).
    QList<QList<double>> chartData(bool showNOxDepois, bool showNOxAntes, bool showCarga) const;

    void clearNOxDepoisGraphData();
    void clearNoxAntesChartData();
    void clearCargaChartData();
    // NOx after, NOx before and load back to 0 (temperatures stay; the
    // efficiency follows the NOx values, so it reads 0 until new ones arrive).
    void zerarValores();

private:
    void _calcular();
    double m_eficiencia = 0.0;
};
