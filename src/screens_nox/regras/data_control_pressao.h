#pragma once
// The Jumpy ARLA module test's data: the real-pressure series, the module's
// values, its fault word with the lines it shows, and the presence lines of
// the presence check. No widgets here.
#include <QList>
#include <QPair>
#include <QString>

class MapaValores;

// Key and shown text, in display order.
using LinhasTexto = QList<QPair<QString, QString>>;

class DataControlpressao {
public:
    QList<double> pressaoSeries;
    int digitalPressure = 0; // bar
    int realPressure = 0;    // bar
    double arlaTemperature = 0.0;
    bool heaterOn = false;
    double arlaLevel = 0.0; // litres
    quint16 faultWord = 0;
    // A reading of the module has come: until then the values above are the
    // screen's starting zeros, nothing the module said.
    bool lido = false;

    // Takes the module's keys present in a receiver's readings map (not the
    // presence bits: those belong to the check). Negative values count as 0.
    void aplicar(const MapaValores &leituras);

    void addpressaoRealReading(int valor);
    // Exactly one series: the real pressure, or an empty one when hidden.
    QList<QList<double>> chartData(bool showPressure) const;
    // A new word empties the fault lines (they are rebuilt from it).
    void setJumpyFalhas(quint16 palavra);
    // The lines of the faults set in the stored word, in bit order; two bits
    // that name the same fault share one line.
    const LinhasTexto &mapFalhasJumpy();
    // The lines of a fault word, built afresh (what a report copies).
    static LinhasTexto linhasFalhas(quint16 palavra);
    void clearpressaoGraphData();

private:
    LinhasTexto m_falhas;
};

// The presence check's lines: probe, pump, control unit, in that order, each
// present or not as the last message said.
class PresencaJumpy {
public:
    void aplicar(const MapaValores &leituras);
    void limpar()
    {
        m_linhas.clear();
        m_presentes.clear();
    }
    const LinhasTexto &linhas() const { return m_linhas; }
    // Per line, the part is present.
    const QList<bool> &presentes() const { return m_presentes; }

private:
    LinhasTexto m_linhas;
    QList<bool> m_presentes;
};
