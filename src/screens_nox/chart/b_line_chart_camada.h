#pragma once
// The live chart's lines, kept drawn between frames. A streaming chart moves
// by one sample per chunk: the layer shifts what it holds by whole pixels and
// draws only the columns where the lines changed (the new sample's end and the
// line's start), instead of rasterizing every wide antialiased line again.
//
// Every drawing, whole or in part, is the same operation: the lines restricted
// to a range of pixel columns, each drawn as a polyline reaching a few pixels
// beyond the range and clipped to it. A stroke's pixels inside the range do not
// depend on where its path ends outside it, so the picture is the same whether
// the layer was drawn at once or step by step.
#include "screens_nox/chart/b_line_chart_dados.h"

#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRect>
#include <QRegion>

class QPainter;

// Where the lines lie on the layer, in device pixels from its top-left corner:
// sample x at esquerda + fase + x * passo, value y at base - y * escalaY.
struct GeometriaLinhas {
    QRect retangulo;     // the layer, in device pixels of the widget
    double esquerda = 0; // a multiple of 1/256 px, as passo (see below)
    // A multiple of 1/256 px, so that positions shifted by whole pixels are the
    // same numbers as positions computed afresh (and the pixels are too).
    double passo = 1;
    double base = 0;
    double escalaY = 1;
    double dpr = 1; // a line's width is given in logical pixels
    bool operator==(const GeometriaLinhas &) const = default;
};

class CamadaLinhas {
public:
    // Columns drawn per piece when the whole layer is drawn: a long wide
    // antialiased path costs far more to fill than the same path in pieces.
    static constexpr int colunasPorTrecho = 64;

    // Brings the layer to `linhas` drawn with `g`. With the same geometry and
    // lines that moved by at most a few samples, only what changed is drawn;
    // otherwise (a new size, scale or line set) everything is.
    void atualizar(const QList<LinhaBLineChart> &linhas, const GeometriaLinhas &g);
    // Draws everything again from the lines it holds, at the same place.
    void redesenharTudo();
    // What is drawn is forgotten: the next atualizar draws everything.
    void invalidar() { m_valida = false; }

    bool valida() const { return m_valida; }
    const QImage &imagem() const { return m_imagem; }
    const GeometriaLinhas &geometria() const { return m_geo; }
    const QList<LinhaBLineChart> &linhas() const { return m_linhas; }
    // The sub-pixel offset of sample 0, in [0, 1): it moves as the window
    // scrolls by a step that is not a whole number of pixels.
    double fase() const { return m_fase; }
    // Columns drawn by the last atualizar that changed the layer (a whole
    // drawing counts them all).
    int colunasDesenhadas() const { return m_colunasDesenhadas; }

    // A point of a line on the widget, in device pixels.
    QPointF naTela(const QPointF &ponto) const;
    // Where the drawn lines' pixels may lie on the widget (device pixels), as
    // a few boxes along each line.
    QRegion regiaoDaTinta() const;

private:
    double xNaCamada(double x) const { return m_geo.esquerda + m_fase + x * m_geo.passo; }
    double yNaCamada(double y) const { return m_geo.base - y * m_geo.escalaY; }
    double alcance() const;
    void desenharTudo();
    void desenharColunas(QPainter &p, int de, int ate);
    // The image's rows where `linhas` have pixels, as [first, past-last) runs.
    QList<QPair<int, int>> linhasComTinta(const QList<LinhaBLineChart> &linhas) const;
    // Moves those rows `pixels` columns to the left (what a scroll does).
    void deslocar(int pixels, const QList<QPair<int, int>> &linhasDaImagem);

    QImage m_imagem;
    GeometriaLinhas m_geo;
    QList<LinhaBLineChart> m_linhas;
    double m_fase = 0;
    bool m_valida = false;
    int m_colunasDesenhadas = 0;
};
