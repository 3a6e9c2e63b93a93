#pragma once
// The live line chart: paints what BLineChartDados computes. A screen keeps one
// BLineChart and hands it new data at every redraw (definir); the widget keeps
// what it needs for the 150 ms transition from the previous points, and keeps
// its picture drawn between frames: the frame, grid, labels and names in a
// pixmap made once per size and scale, the lines in a layer where a streaming
// window's new sample is drawn and the rest shifted, not drawn again.
#include "screens_nox/chart/b_line_chart_camada.h"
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
    // Data that only moved on by new samples (the series grew, or the window
    // scrolled) is drawn at once: the step is the motion. A chart not shown
    // keeps the data and draws it when shown.
    void definir(const BLineChartDados &dados);
    const BLineChartDados &dados() const { return m_dados; }

    // The lines as drawn at this moment (mid-transition they lie between the
    // previous and the new points).
    QList<LinhaBLineChart> linhasMostradas() const;
    bool emTransicao() const { return m_animacao.isActive(); }

    // The plot area inside the axis bands, for a widget of the given size.
    static QRectF areaDoGrafico(const QSizeF &tamanho, bool janelaBaixa);

    // The lines as kept drawn, and drawing them all again at the same place
    // (what a new size or scale does): the picture must not change.
    const CamadaLinhas &camadaLinhas() const { return m_camada; }
    void redesenharLinhas();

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
    void hideEvent(QHideEvent *) override;

private:
    void avancarTransicao();
    // Brings the line layer to what is shown now and repaints where it changed.
    void mostrarAtual();
    GeometriaLinhas geometriaLinhas() const;
    QRect paraLogico(const QRect &dispositivo) const;
    QRegion regiaoDasMarcas(const QList<MarcaForaDaEscala> &marcas) const;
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
    QColor m_fundo = Qt::white;
    // What the background pixmap was drawn for.
    struct ChaveFundo {
        QSize tamanho;
        qreal dpr = 0;
        int maximoEsquerdo = 0, maximoDireito = 0;
        QString tituloEsquerdo, tituloDireito, tituloInferior;
        bool baixa = false;
        bool operator==(const ChaveFundo &) const = default;
    };
    QPixmap m_fundoPronto;
    ChaveFundo m_chaveFundo;
    QString m_textoTempo;
    CamadaLinhas m_camada;
    QRegion m_regiaoMarcas; // where the off-scale marks were last drawn (widget pixels)
    QElapsedTimer m_relogio;
    QTimer m_animacao;
};
