#pragma once
// What the live line chart computes from a screen's series, kept apart from the
// painting so the rules (rescaling, clipping, dots, labels) are tested without
// a display. The widget BLineChart only paints what this class gives.
#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <initializer_list>
#include <limits>
#include <optional>

// A run of consecutive points whose values lie off the value axis: drawn
// flat on its edge, so the chart marks the run and names its extreme value
// (in the series' own unit) rather than let it read as the edge's value.
struct ForaDaEscala {
    int inicio = 0;      // first point of the run
    int fim = 0;         // last point of the run
    double extremo = 0;  // the highest value of a run above, the lowest below
    bool acima = true;   // above the top (else below 0)
    bool operator==(const ForaDaEscala &) const = default;
};

// One line of the chart: the points of one series, already scaled and clipped.
// A hidden series gives a line with no points: it keeps its index and colour.
struct LinhaBLineChart {
    int indice = 0;
    QColor cor;
    QList<QPointF> pontos;
    double largura = 4.0;
    QList<ForaDaEscala> foraDaEscala; // in point order
    // Dot markers sit only on points whose x is a multiple of 5.
    static bool temMarcador(double x);
};

// The text of one axis position; absent when the position gets no label.
struct RotuloBLineChart {
    QString texto;
    QColor cor;
};

class BLineChartDados {
public:
    // Unbounded width or height: fill the enclosing panel.
    static constexpr double ilimitado = std::numeric_limits<double>::infinity();

    static constexpr double xMaximo = 100.0;
    static constexpr int maximoSeries = 4;

    BLineChartDados() = default;
    BLineChartDados(bool escalarSegundaSerie, QList<QList<double>> series, int maximoEsquerdo,
                    int maximoDireito, QString tituloEsquerdo, double largura, double altura,
                    QString tituloDireito);

    // Colour of a series by its position: red, blue, green, pink.
    static QColor corDaSerie(int indice);

    // One line per series, in series order (hidden series included, empty).
    QList<LinhaBLineChart> _separacaodasListas() const;
    // A line of the colour from values already scaled to the left axis.
    LinhaBLineChart _lines(const QList<double> &valores, const QColor &cor, int indice = 0) const;
    // Point k is (k, value), the value held inside 0..left maximum.
    QList<QPointF> _createPoints(const QList<double> &valores) const;
    // Factor that brings series i into the left axis' unit.
    double fatorDaSerie(int indice) const;

    std::optional<RotuloBLineChart> leftTitleWidgets(double valor) const;
    std::optional<RotuloBLineChart> rightTitleWidgets(double valor) const;
    std::optional<RotuloBLineChart> topTitleWidgets(double valor) const;

    // The runs of series i's values (in its own unit) that lie off the axis
    // once scaled to the left axis.
    QList<ForaDaEscala> foraDaEscala(int indice) const;
    // The text that names a run's value: "▲ 748" above, "▼ -5" below.
    static QString textoForaDaEscala(const ForaDaEscala &f);
    // A tick's value as text: whole numbers without decimals, others with
    // the decimals they need (at most two): 12, 12.5, 6.25.
    static QString textoDoRotulo(double valor);

    bool escalarSegundaSerie() const { return m_escalar; }
    const QList<QList<double>> &series() const { return m_series; }
    int maximoEsquerdo() const { return m_maxEsquerdo; }
    int maximoDireito() const { return m_maxDireito; }
    const QString &tituloEsquerdo() const { return m_tituloEsquerdo; }
    const QString &tituloDireito() const { return m_tituloDireito; }
    double largura() const { return m_largura; }
    double altura() const { return m_altura; }

private:
    bool m_escalar = false;
    QList<QList<double>> m_series;
    int m_maxEsquerdo = 100;
    int m_maxDireito = 100;
    QString m_tituloEsquerdo;
    double m_largura = ilimitado;
    double m_altura = ilimitado;
    QString m_tituloDireito;
};

// Label positions along an axis: 0, step, 2 step ... up to the maximum, with the
// range split into the largest of the given numbers of divisions that keeps
// labels at least minimoPixels apart.
QList<double> posicoesDosRotulos(double maximo, double pixels, double minimoPixels,
                                 std::initializer_list<int> divisoes);
// The value axis: even splits, so 3600 labels 1800 and the right axis its top.
// With a right axis (its maximum given), the split is the finest that keeps
// the labels of both axes at most two decimals long (3600 and 25 split in 4:
// 900 and 6.25; in 8 the right axis would read 3.125).
QList<double> posicoesEixoY(double maximo, double pixels, double maximoDireito = 0);
// The sample axis 0..100: whole-number positions only.
QList<double> posicoesEixoX(double pixels);
