#pragma once
// The live line chart: paints what BLineChartDados computes. A screen keeps one
// BLineChart and hands it new data at every redraw (definir); the widget keeps
// only what it needs for the 150 ms transition from the previous points.
#include "screens_nox/chart/b_line_chart_dados.h"

#include <QElapsedTimer>
#include <QFont>
#include <QPixmap>
#include <QPolygonF>
#include <QRegion>
#include <QTimer>
#include <QWidget>

class QPainter;

// An axis name fitted to its slot: the font it is drawn with and its one or
// two lines (the name split at a space), never cut while a size fits.
struct AjusteTitulo {
    QFont fonte;
    QStringList linhas;
    QString texto() const { return linhas.join(QLatin1Char(' ')); }
};

// Where the chart marks a run of values off its scale: a triangle in the
// series' colour on the edge the run is drawn flat on and, for each line's
// newest run, a label naming the run's value ("▲ 748").
struct MarcaForaDaEscala {
    int indiceSerie = 0;
    ForaDaEscala run;
    QColor cor;
    QPolygonF triangulo;
    QString texto;     // empty for the older runs of a line
    QRectF caixaTexto;
};

class BLineChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int duracaoTransicaoMs = 150;
    // Axis names shrink down to this size before they are split or cut.
    static constexpr int menorFonteTitulo = 7;
    // The colour of the off-scale labels' text (on white: readable whatever
    // the series' colour, which the label's border carries).
    static constexpr QRgb corTextoForaDaEscala = 0xFF263238;

    // The name fitted to a slot `comprimento` long and `espessura` thick.
    static AjusteTitulo ajustarTitulo(const QString &texto, const QFont &base, double comprimento,
                                      double espessura);

    explicit BLineChart(QWidget *parent = nullptr);

    // New data for the chart (the screen's redraw). Starts a linear transition
    // from what is shown now to the new points; identical data changes nothing.
    void definir(const BLineChartDados &dados);
    const BLineChartDados &dados() const { return m_dados; }

    // The lines as drawn at this moment (mid-transition they lie between the
    // previous and the new points).
    QList<LinhaBLineChart> linhasMostradas() const;
    bool emTransicao() const { return m_animacao.isActive(); }

    // The plot area inside the axis bands, for a widget of the given size.
    static QRectF areaDoGrafico(const QSizeF &tamanho, bool janelaBaixa);

    // What the chart draws at its current size: the value axes' label texts
    // (bottom to top), the three axis names as fitted, the off-scale marks.
    QStringList rotulosEsquerdos() const;
    QStringList rotulosDireitos() const;
    // The labels' font (12 pt bold, smaller when the widest would reach the
    // axis' name) and the width they have.
    QFont fonteRotulosEsquerdos() const;
    QFont fonteRotulosDireitos() const;
    double larguraRotulosEsquerdos() const;
    double larguraRotulosDireitos() const;
    AjusteTitulo tituloEsquerdo() const;
    AjusteTitulo tituloDireito() const;
    AjusteTitulo tituloInferior() const;
    QList<MarcaForaDaEscala> marcasForaDaEscala() const;
    // The bottom axis' name: what it counts (one sample per data chunk).
    static QString textoEixoX();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void avancarTransicao();
    void atualizarAreaDasLinhas();
    // Where the lines lie on the widget, as a few boxes.
    QRegion regiaoDasLinhas(const QList<LinhaBLineChart> &linhas) const;
    void _pintarFundo(QPainter &p, bool baixa) const;
    void _pintarForaDaEscala(QPainter &p, const QList<MarcaForaDaEscala> &marcas) const;
    QList<MarcaForaDaEscala> _marcas(const QList<LinhaBLineChart> &linhas) const;
    QList<double> _posicoesY() const;
    double maiorDeslocamentoPx(const QList<LinhaBLineChart> &de, const QList<LinhaBLineChart> &para) const;
    bool janelaBaixa() const;

    BLineChartDados m_dados;
    QList<LinhaBLineChart> m_alvo;    // the points of m_dados
    QList<LinhaBLineChart> m_inicio;  // what was shown when the transition began
    QList<LinhaBLineChart> m_atual;   // what is shown now
    QList<LinhaBLineChart> m_ultimoPedido; // what the last repaint request showed
    QColor m_fundo = Qt::white;
    QPixmap m_fundoPronto;
    QString m_chaveFundo;
    QString m_textoTempo;
    QRegion m_regiaoDesenhada; // where the last paint drew lines
    QElapsedTimer m_relogio;
    QTimer m_animacao;
};
