#include "reports/grafico_pdf.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr double kFonte = 7.5;     // axis labels and legend, points
constexpr double kLegenda = 14;    // legend row
constexpr double kEixoY = 30;      // label column at each side
constexpr double kTituloY = 11;    // rotated axis title at each side
constexpr double kEixoX = 24;      // sample labels and the axis title below
constexpr double kLinha = 1.4;     // line width, points

QRectF dispositivo(const QRectF &r, double k)
{
    return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}

// Even splits of the axis, labels at least 25 points apart; among the splits
// that fit, one that gives whole numbers on both sides is preferred.
QList<double> marcas(double maximo, double maximoDireito, double altura)
{
    if (!(maximo > 0))
        return {0.0};
    auto inteiro = [](double v) { return std::abs(v - std::round(v)) < 1e-9; };
    int n = 2;
    bool achou = false;
    for (int d : {10, 8, 6, 5, 4, 2}) {
        if (altura / d < 25)
            continue;
        if (!achou) {
            n = d;
            achou = true;
        }
        if (inteiro(maximo / d) && inteiro(maximoDireito / d)) {
            n = d;
            break;
        }
    }
    QList<double> m;
    for (int i = 0; i <= n; ++i)
        m.append(maximo * i / n);
    return m;
}

QString textoMarca(double v)
{
    return QString::number(qint64(std::trunc(v + 1e-9)));
}

} // namespace

GeometriaGraficoPdf geometriaGraficoPdf(const GraficoRelatorio &g, const QRectF &area)
{
    GeometriaGraficoPdf geo;
    geo.legenda = QRectF(area.left(), area.top(), area.width(), kLegenda);
    geo.plot = QRectF(area.left() + kTituloY + kEixoY, area.top() + kLegenda + 4,
                      area.width() - 2 * (kTituloY + kEixoY), area.height() - kLegenda - 4 - kEixoX);
    geo.marcasY = marcas(g.maximoEsquerdo, g.maximoDireito, geo.plot.height());
    for (int x = 0; x <= int(g.maximoX); x += 10)
        geo.marcasX.append(x);
    const double maxX = g.maximoX > 0 ? g.maximoX : 100;
    const double maxY = g.maximoEsquerdo;
    for (const SerieGraficoRelatorio &s : g.series) {
        QPolygonF linha;
        const double fator = s.eixoDireito && g.maximoDireito != 0 ? g.maximoEsquerdo / g.maximoDireito : 1.0;
        // The newest samples when a series holds more than the axis shows.
        const qsizetype cabem = qsizetype(maxX) + 1;
        const qsizetype inicio = std::max<qsizetype>(0, s.valores.size() - cabem);
        for (qsizetype i = inicio; i < s.valores.size(); ++i) {
            double y = s.valores[i] * fator;
            if (!(y >= 0.0)) // NaN and below the axis alike
                y = 0.0;
            else if (y > maxY)
                y = maxY;
            const double fy = maxY > 0 ? y / maxY : 0.0;
            linha << QPointF(geo.plot.left() + double(i - inicio) / maxX * geo.plot.width(),
                             geo.plot.bottom() - fy * geo.plot.height());
        }
        geo.linhas.append(linha);
    }
    return geo;
}

void desenharGraficoPdf(QPainter &p, double k, const QRectF &area, const GraficoRelatorio &g, const QFont &base,
                        const QString &tituloX)
{
    const GeometriaGraficoPdf geo = geometriaGraficoPdf(g, area);
    QFont f = base;
    f.setPointSizeF(kFonte);
    QFont fNegrito = f;
    fNegrito.setBold(true);
    const QFontMetricsF fm(f, p.device());
    const double alturaTexto = fm.height() / k;
    const QColor cinza(200, 200, 200);
    const QColor corEsquerda = !g.tituloEsquerdo.isEmpty() && !g.series.isEmpty() ? g.series[0].cor : QColor(Qt::black);
    const QColor corDireita = !g.tituloDireito.isEmpty() && g.series.size() > 1 ? g.series[1].cor : QColor(Qt::black);

    p.save();
    p.setFont(f);
    // White under the plot, so the watermark does not cross the lines.
    p.fillRect(dispositivo(geo.plot, k), Qt::white);

    // Grid and value labels on both sides.
    for (double v : geo.marcasY) {
        const double y = geo.plot.bottom() - (g.maximoEsquerdo > 0 ? v / g.maximoEsquerdo : 0) * geo.plot.height();
        p.setPen(QPen(cinza, 0.5 * k));
        p.drawLine(QPointF(geo.plot.left() * k, y * k), QPointF(geo.plot.right() * k, y * k));
        p.setPen(corEsquerda);
        p.drawText(dispositivo(QRectF(geo.plot.left() - kEixoY, y - alturaTexto / 2, kEixoY - 3, alturaTexto), k),
                   Qt::AlignRight | Qt::AlignVCenter, textoMarca(v));
        const double direito = g.maximoEsquerdo > 0 ? v / g.maximoEsquerdo * g.maximoDireito : 0;
        p.setPen(corDireita);
        p.drawText(dispositivo(QRectF(geo.plot.right() + 3, y - alturaTexto / 2, kEixoY - 3, alturaTexto), k),
                   Qt::AlignLeft | Qt::AlignVCenter, textoMarca(direito));
    }
    for (double x : geo.marcasX) {
        const double px = geo.plot.left() + x / (g.maximoX > 0 ? g.maximoX : 100) * geo.plot.width();
        p.setPen(QPen(Qt::black, 0.5 * k));
        p.drawLine(QPointF(px * k, geo.plot.bottom() * k), QPointF(px * k, (geo.plot.bottom() + 2) * k));
        p.drawText(dispositivo(QRectF(px - 15, geo.plot.bottom() + 2, 30, alturaTexto), k), Qt::AlignCenter,
                   textoMarca(x));
    }
    p.setPen(Qt::black);
    p.drawText(dispositivo(QRectF(geo.plot.left(), geo.plot.bottom() + 2 + alturaTexto, geo.plot.width(), alturaTexto), k),
               Qt::AlignCenter, tituloX);

    // Axis titles, upright along each side.
    auto tituloVertical = [&](const QString &t, double xCentro, const QColor &cor) {
        if (t.isEmpty())
            return;
        p.save();
        p.translate(xCentro * k, geo.plot.center().y() * k);
        p.rotate(-90);
        p.setPen(cor);
        // A low chart (a long table above it) takes a smaller type rather
        // than cutting the title's ends off.
        QFont f = fNegrito;
        const double largura = QFontMetricsF(f, p.device()).horizontalAdvance(t) / k;
        if (largura > geo.plot.height() && geo.plot.height() > 0)
            f.setPointSizeF(std::max(4.0, f.pointSizeF() * geo.plot.height() / largura));
        p.setFont(f);
        p.drawText(dispositivo(QRectF(-geo.plot.height() / 2, -kTituloY / 2, geo.plot.height(), kTituloY), k),
                   Qt::AlignCenter, t);
        p.restore();
    };
    tituloVertical(g.tituloEsquerdo, area.left() + kTituloY / 2, corEsquerda);
    tituloVertical(g.tituloDireito, area.right() - kTituloY / 2, corDireita);

    // The frame under the lines, so a line along an edge (a reading of 0)
    // stays visible.
    p.setPen(QPen(Qt::black, 0.75 * k));
    p.setBrush(Qt::NoBrush);
    p.drawRect(dispositivo(geo.plot, k));

    // The lines, clipped to the plot.
    p.save();
    p.setClipRect(dispositivo(geo.plot.adjusted(-kLinha, -kLinha, kLinha, kLinha), k));
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < geo.linhas.size(); ++i) {
        if (geo.linhas[i].size() < 2)
            continue;
        QPolygonF emDispositivo;
        for (const QPointF &pt : geo.linhas[i])
            emDispositivo << pt * k;
        p.setPen(QPen(g.series[i].cor, kLinha * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(emDispositivo);
    }
    p.restore();

    // Legend: a short stroke in the line's colour, then its name.
    double x = geo.plot.left();
    for (const SerieGraficoRelatorio &s : g.series) {
        if (s.valores.isEmpty() || s.nome.isEmpty())
            continue;
        const double y = geo.legenda.center().y();
        p.setPen(QPen(s.cor, 2.5 * k, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(x * k, y * k), QPointF((x + 14) * k, y * k));
        p.setPen(Qt::black);
        const double larg = fm.horizontalAdvance(s.nome) / k + 2;
        p.drawText(dispositivo(QRectF(x + 18, geo.legenda.top(), larg, geo.legenda.height()), k),
                   Qt::AlignLeft | Qt::AlignVCenter, s.nome);
        x += 18 + larg + 14;
    }
    p.restore();
}
