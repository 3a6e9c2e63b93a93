#pragma once
// The reading's chart on a report page: vector lines in the screen's colours,
// the left axis (and the right one, with its own scale) and the sample axis,
// a legend with the units. Geometry is kept apart from painting so the
// placing of every point is checked without reading a PDF.
#include "reports/anexos_relatorio.h"

#include <QFont>
#include <QPolygonF>
#include <QRectF>

class QPainter;

struct GeometriaGraficoPdf {
    QRectF plot;                 // the area the lines live in, in points
    QList<QPolygonF> linhas;     // one per series, in points; empty for an empty series
    QList<double> marcasY;       // left-axis values that get a label and a grid line
    QList<double> marcasX;       // sample positions that get a label
    QRectF legenda;              // the legend's row above the plot
};

// Where everything goes inside `area` (points). A value is drawn in the unit
// of the left axis (a right-axis line scaled by left/right maximum) and held
// within 0..left maximum, as on the screen; sample k sits at k of maximoX.
GeometriaGraficoPdf geometriaGraficoPdf(const GraficoRelatorio &g, const QRectF &area);

// Paints the chart. `k` is the painter's device units per point; `base` the
// page's font; `tituloX` the sample axis' title.
void desenharGraficoPdf(QPainter &p, double k, const QRectF &area, const GraficoRelatorio &g, const QFont &base,
                        const QString &tituloX);
