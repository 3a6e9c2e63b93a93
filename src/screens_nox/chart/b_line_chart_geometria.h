#pragma once
// The live line chart's layout, shared by its painting and its marks: the
// axis bands and name slots around the plot, and data to pixels.
#include "screens_nox/chart/b_line_chart_dados.h"

#include <QFont>
#include <QPolygonF>
#include <QRectF>
#include <algorithm>

namespace bLineChartGeometria {

// Axis bands and name slots, in pixels.
constexpr double bandaEsquerda = 45, nomeEsquerdo = 30;
constexpr double bandaDireita = 48, nomeDireito = 20;
constexpr double bandaInferior = 20, nomeInferior = 28, nomeInferiorBaixo = 18;
// Room above the plot so the top labels are not cut.
constexpr double margemSuperior = 10;

// How wide a value axis' labels may be: from 6 px off the left axis (8 px
// off the right one) to the glyphs of the axis' name, drawn across the
// middle of its slot; without a name, to the edge.
constexpr double larguraRotulosEsquerdos(bool comTitulo)
{
    return bandaEsquerda - 6 + (comTitulo ? nomeEsquerdo * 0.2 : nomeEsquerdo);
}
constexpr double larguraRotulosDireitos(bool comTitulo)
{
    return bandaDireita - 8 + (comTitulo ? nomeDireito * 0.05 : nomeDireito - 2);
}

// The line's points in widget pixels.
inline QPolygonF linhaNaTela(const LinhaBLineChart &l, const QRectF &area, double yMax)
{
    QPolygonF r;
    r.reserve(l.pontos.size());
    for (const QPointF &pt : l.pontos)
        r.append(QPointF(area.left() + pt.x() / BLineChartDados::xMaximo * area.width(),
                         area.bottom() - pt.y() / yMax * area.height()));
    return r;
}

inline QFont fonte(int pontos, int peso)
{
    QFont f;
    f.setPointSize(pontos);
    f.setWeight(QFont::Weight(peso));
    return f;
}

// A side axis' name is centred on the plot and may run the whole height of
// the chart on either side of that centre.
inline double comprimentoTituloVertical(const QSizeF &tamanho, const QRectF &area)
{
    const double c = area.center().y();
    return std::max(1.0, 2 * std::min(c, tamanho.height() - c) - 4);
}

} // namespace bLineChartGeometria
