#pragma once
// The live line chart: paints what BLineChartDados computes. A screen keeps one
// BLineChart and hands it new data at every redraw (definir); the widget keeps
// only what it needs for the 150 ms transition from the previous points.
#include "screens_nox/chart/b_line_chart_dados.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QRegion>
#include <QTimer>
#include <QWidget>

class QPainter;

class BLineChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int duracaoTransicaoMs = 150;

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
