/*
 * Keeps a list of points sorted by time and paints it as a line chart on white. definir sorts the
 * points and builds the screen-reader name with the same date and value formats the painting uses,
 * then schedules a repaint. paintEvent maps time to x and value to y inside a margin box, then
 * draws the axes, the line, the coloured dots with their values, and the first and last dates.
 */
#include "ui/grafico_evolucao.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

GraficoEvolucao::GraficoEvolucao(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("graficoEvolucao"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setFocusPolicy(Qt::TabFocus); // a screen reader reaches its values with Tab
}

QString GraficoEvolucao::textoValor(double v)
{
    // Two decimals, then trailing zeros and a bare point are chopped: 3.50 gives 3.5 and 120.00
    // gives 120. A small negative such as -0.001 ends as -0 and is written 0.
    QString t = QString::number(v, 'f', 2);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

QString GraficoEvolucao::_formatoData() const
{
    // Tests of one day are told apart by their time.
    const bool mesmoDia = m_pontos.size() > 1 && m_pontos.first().quando.date() == m_pontos.last().quando.date();
    return mesmoDia ? QStringLiteral("yyyy-MM-dd HH:mm") : QStringLiteral("yyyy-MM-dd");
}

void GraficoEvolucao::definir(const QString &titulo, const QList<Ponto> &pontos, const QString &semDados)
{
    m_titulo = titulo;
    m_semDados = semDados;
    m_pontos = pontos;
    // stable_sort keeps points with equal times in the order given, so the line and the spoken
    // list agree.
    std::stable_sort(m_pontos.begin(), m_pontos.end(),
                     [](const Ponto &a, const Ponto &b) { return a.quando < b.quando; });
    QStringList valores;
    for (const Ponto &p : std::as_const(m_pontos))
        valores << p.quando.toString(_formatoData()) + QLatin1Char(' ') + textoValor(p.valor);
    setAccessibleName(m_pontos.isEmpty() ? m_titulo + QStringLiteral(": ") + m_semDados
                                         : m_titulo + QStringLiteral(": ") + valores.join(QStringLiteral("; ")));
    update();
}

void GraficoEvolucao::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QFontMetrics fm(font());
    const int alturaTexto = fm.height();
    p.setPen(QColor(0x33, 0x33, 0x33));
    p.drawText(QRect(8, 2, width() - 16, alturaTexto), Qt::AlignLeft | Qt::AlignVCenter, m_titulo);
    // Leaves 40 px at each side for the value labels, plus room for the title above and the dates
    // below: at 520×170 with 16 px text the box is 440 by 90, starting 40 px down.
    const QRectF area(40, 8 + 2 * alturaTexto, width() - 80, height() - 16 - 4 * alturaTexto);
    if (m_pontos.isEmpty() || area.width() < 10 || area.height() < 10) {
        p.drawText(rect(), Qt::AlignCenter, m_semDados);
        return;
    }
    double minimo = m_pontos.first().valor, maximo = minimo;
    for (const Ponto &pt : std::as_const(m_pontos)) {
        minimo = std::min(minimo, pt.valor);
        maximo = std::max(maximo, pt.valor);
    }
    // Widening the range by 1 each way also keeps posicao from dividing by zero.
    if (maximo - minimo < 1e-9) {
        // One level: a flat line in the middle.
        minimo -= 1;
        maximo += 1;
    }
    const qint64 t0 = m_pontos.first().quando.toMSecsSinceEpoch();
    const qint64 t1 = m_pontos.last().quando.toMSecsSinceEpoch();
    const int n = int(m_pontos.size());
    const auto posicao = [&](int i) {
        const Ponto &pt = m_pontos.at(i);
        // x comes from time when the times differ. When every point shares one instant, the points
        // are spread evenly by index, and a lone point sits in the middle.
        double fx = 0.5;
        if (t1 > t0)
            fx = double(pt.quando.toMSecsSinceEpoch() - t0) / double(t1 - t0);
        else if (n > 1)
            fx = double(i) / (n - 1);
        const double fy = (pt.valor - minimo) / (maximo - minimo);
        return QPointF(area.left() + fx * area.width(), area.bottom() - fy * area.height());
    };

    // Axis and base line.
    p.setPen(QPen(QColor(0xCC, 0xCC, 0xCC), 1));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.topLeft(), area.bottomLeft());

    QPainterPath linha;
    for (int i = 0; i < n; ++i)
        i == 0 ? linha.moveTo(posicao(i)) : linha.lineTo(posicao(i));
    p.setPen(QPen(QColor(0x10, 0x4D, 0x12), 2));
    p.drawPath(linha);

    for (int i = 0; i < n; ++i) {
        const QPointF c = posicao(i);
        const Ponto &pt = m_pontos.at(i);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(pt.cor.isValid() ? pt.cor : QColor(0x10, 0x4D, 0x12));
        p.drawEllipse(c, 5, 5);
        p.setPen(QColor(0x22, 0x22, 0x22));
        const QString v = textoValor(pt.valor);
        const int l = fm.horizontalAdvance(v);
        // The value text is centred over its dot but clamped to the widget's width at the edges.
        const double x = std::clamp(c.x() - l / 2.0, 0.0, double(width() - l));
        p.drawText(QPointF(x, c.y() - 9), v);
    }
    p.setPen(QColor(0x55, 0x55, 0x55));
    const QRect base(int(area.left()) - 30, int(area.bottom()) + 4, int(area.width()) + 60, alturaTexto);
    p.drawText(base, Qt::AlignLeft | Qt::AlignVCenter, m_pontos.first().quando.toString(_formatoData()));
    // With one point the last date would repeat the first, so it is drawn only from two points up.
    if (n > 1)
        p.drawText(base, Qt::AlignRight | Qt::AlignVCenter, m_pontos.last().quando.toString(_formatoData()));
}
