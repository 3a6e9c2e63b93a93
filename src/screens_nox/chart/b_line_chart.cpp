#include "screens_nox/chart/b_line_chart.h"
#include "screens_nox/chart/b_line_chart_geometria.h"

#include "comum/all_texts.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <limits>

using namespace bLineChartGeometria;

namespace {

const QColor corBorda = QColor::fromRgba(0x839C9C9C);
const QColor corGrade = QColor::fromRgba(0x4D9E9E9E);

// Mid-transition points: point k moves from where it was to where it goes;
// a point that did not exist before appears at its place.
LinhaBLineChart interpolar(const LinhaBLineChart &de, const LinhaBLineChart &para, double t)
{
    LinhaBLineChart r = para;
    const qsizetype comuns = std::min(de.pontos.size(), para.pontos.size());
    for (qsizetype k = 0; k < comuns; ++k) {
        const double y0 = de.pontos[k].y();
        r.pontos[k].setY(y0 + (para.pontos[k].y() - y0) * t);
    }
    return r;
}

bool mesmasLinhas(const QList<LinhaBLineChart> &a, const QList<LinhaBLineChart> &b)
{
    if (a.size() != b.size())
        return false;
    // A value that moves off the scale keeps its clipped point: its mark
    // (the value it names) still changes.
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].cor != b[i].cor || a[i].pontos != b[i].pontos || a[i].foraDaEscala != b[i].foraDaEscala)
            return false;
    return true;
}

// A transition step that moves no point this far is not painted.
constexpr double meioPixel = 0.5;

// Segments per piece of a drawn line (and per box of its repaint region).
constexpr qsizetype segmentosPorTrecho = 5;


// Draws a wide antialiased polyline as short overlapping pieces. Qt fills a
// wide stroke with a rasterizer whose cost grows with the square of the cells
// on a scan line, so one polyline across the whole plot (a steady reading is a
// nearly flat line a thousand pixels long) costs milliseconds a frame; pieces
// of a few segments cost a tenth of that. Each piece repeats the previous
// piece's last segment, so every join is drawn as in one polyline; the pieces
// have flat ends, and the two ends of the line are lengthened by half the
// width, which is what the pen's square cap does.
void desenharLinhaEmTrechos(QPainter &p, QPolygonF linha, QPen pen)
{
    if (linha.size() < 3 || pen.capStyle() == Qt::RoundCap) {
        p.setPen(pen);
        p.drawPolyline(linha);
        return;
    }
    if (pen.capStyle() == Qt::SquareCap) {
        const double meia = pen.widthF() / 2;
        auto alongar = [meia](QPointF &ponta, const QPointF &vizinho) {
            const QPointF d = ponta - vizinho;
            const double comprimento = std::hypot(d.x(), d.y());
            if (comprimento > 0)
                ponta += d / comprimento * meia;
        };
        alongar(linha.first(), linha[1]);
        alongar(linha.last(), linha[linha.size() - 2]);
    }
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    for (qsizetype i = 0; i + 1 < linha.size(); i += segmentosPorTrecho) {
        const qsizetype inicio = i == 0 ? 0 : i - 1;
        const qsizetype fim = std::min(i + segmentosPorTrecho, linha.size() - 1);
        p.drawPolyline(linha.constData() + inicio, int(fim - inicio + 1));
    }
}

} // namespace

BLineChart::BLineChart(QWidget *parent) : QWidget(parent)
{
    // The chart paints its whole area itself, so a redraw never repaints the
    // panel behind it (a styled, rounded frame). No tooltips, no touch lines.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // 40 frames a second: a 150 ms transition gets six steps, and the chart
    // (whose antialiased lines are most of a frame's cost) repaints at most
    // that often while data keeps arriving every 50 ms.
    m_animacao.setInterval(25);
    connect(&m_animacao, &QTimer::timeout, this, &BLineChart::avancarTransicao);
}

void BLineChart::definir(const BLineChartDados &dados)
{
    const bool tamanhoMudou = dados.largura() != m_dados.largura() || dados.altura() != m_dados.altura();
    const bool eixosMudaram = dados.maximoEsquerdo() != m_dados.maximoEsquerdo()
        || dados.maximoDireito() != m_dados.maximoDireito()
        || dados.tituloEsquerdo() != m_dados.tituloEsquerdo()
        || dados.tituloDireito() != m_dados.tituloDireito();
    // The axis name is looked up at every paint: a new language redraws it.
    const QString textoTempo = textoEixoX();
    const bool fundoMudou = tamanhoMudou || eixosMudaram || textoTempo != m_textoTempo;
    m_textoTempo = textoTempo;
    m_dados = dados;
    // A change of axes, size or language repaints the whole chart (labels and
    // names included); otherwise only the lines' area is repainted.
    if (fundoMudou)
        update();
    if (tamanhoMudou) {
        // Requested sizes are upper bounds: the enclosing panel's bounds win.
        const int w = std::isfinite(dados.largura()) ? int(dados.largura()) : QWIDGETSIZE_MAX;
        const int h = std::isfinite(dados.altura()) ? int(dados.altura()) : QWIDGETSIZE_MAX;
        setMaximumSize(std::max(w, 0), std::max(h, 0));
        updateGeometry();
    }
    QList<LinhaBLineChart> novo = m_dados._separacaodasListas();
    if (mesmasLinhas(novo, m_alvo))
        return;
    m_inicio = m_atual;
    m_alvo = std::move(novo);
    // Old points above a lowered axis start from its top, as they were clipped.
    const double topo = m_dados.maximoEsquerdo();
    for (auto &l : m_inicio)
        for (auto &p : l.pontos)
            p.setY(std::clamp(p.y(), 0.0, std::max(topo, 0.0)));
    if (mesmasLinhas(m_inicio, m_alvo) || m_inicio.isEmpty() || maiorDeslocamentoPx(m_inicio, m_alvo) < 1.0) {
        m_atual = m_alvo;
        m_animacao.stop();
    } else {
        m_relogio.start();
        if (!m_animacao.isActive())
            m_animacao.start();
        avancarTransicao();
        return;
    }
    atualizarAreaDasLinhas();
}

void BLineChart::atualizarAreaDasLinhas()
{
    // Only where the lines were and where they are now: a steady reading is
    // a few thin strips of the plot, and repainting (and sending to the
    // screen) the whole plot 40 times a second cost more than drawing lines.
    const QRegion agora = regiaoDasLinhas(m_atual);
    update(m_regiaoDesenhada.united(agora));
    m_ultimoPedido = m_atual;
}

QRegion BLineChart::regiaoDasLinhas(const QList<LinhaBLineChart> &linhas) const
{
    const QRectF area = areaDoGrafico(size(), janelaBaixa());
    const QRect limite = area.adjusted(-3, -3, 3, 3).toAlignedRect();
    const double yMax = std::max(1, m_dados.maximoEsquerdo());
    QRegion r;
    for (const LinhaBLineChart &l : linhas) {
        const QPolygonF pts = linhaNaTela(l, area, yMax);
        // Joins, square caps and antialiasing stay within a width of the
        // points; the dots lie on them.
        const double margem = l.largura + 2;
        for (qsizetype i = 0; i < pts.size(); i += segmentosPorTrecho) {
            const qsizetype fim = std::min(i + segmentosPorTrecho, pts.size() - 1);
            QRectF caixa = QPolygonF(pts.mid(i, fim - i + 1)).boundingRect();
            r += caixa.adjusted(-margem, -margem, margem, margem).toAlignedRect() & limite;
        }
    }
    // The border is drawn over the lines' ends.
    return r;
}

double BLineChart::maiorDeslocamentoPx(const QList<LinhaBLineChart> &de, const QList<LinhaBLineChart> &para) const
{
    // A steady reading moves its points by less than a pixel: nothing to
    // animate, and the chart then repaints once per chunk, not every frame.
    const double pxPorUnidade =
        areaDoGrafico(size(), janelaBaixa()).height() / std::max(1, m_dados.maximoEsquerdo());
    double maior = 0;
    for (qsizetype i = 0; i < std::min(de.size(), para.size()); ++i) {
        const auto &a = de[i].pontos;
        const auto &b = para[i].pontos;
        if (a.size() != b.size())
            return std::numeric_limits<double>::infinity();
        for (qsizetype k = 0; k < a.size(); ++k)
            maior = std::max(maior, std::abs(a[k].y() - b[k].y()) * pxPorUnidade);
    }
    return maior;
}

QList<LinhaBLineChart> BLineChart::linhasMostradas() const
{
    return m_atual;
}

void BLineChart::avancarTransicao()
{
    const double t = std::min(1.0, double(m_relogio.elapsed()) / duracaoTransicaoMs);
    if (t >= 1.0) {
        m_atual = m_alvo;
        m_animacao.stop();
    } else {
        m_atual.clear();
        m_atual.reserve(m_alvo.size());
        for (qsizetype i = 0; i < m_alvo.size(); ++i) {
            if (i < m_inicio.size() && m_inicio[i].indice == m_alvo[i].indice)
                m_atual.append(interpolar(m_inicio[i], m_alvo[i], t));
            else
                m_atual.append(m_alvo[i]);
        }
    }
    // A step is painted only when it shows something new: the first step of
    // a transition shows what is already shown, and while a steady reading
    // drifts by a pixel or two, most 25 ms steps move nothing by half a
    // pixel. The last step is always painted, so the lines end exactly on
    // the data.
    if (mesmasLinhas(m_ultimoPedido, m_atual))
        return;
    if (t < 1.0 && m_ultimoPedido.size() == m_atual.size()
        && maiorDeslocamentoPx(m_ultimoPedido, m_atual) < meioPixel)
        return;
    atualizarAreaDasLinhas();
}

bool BLineChart::janelaBaixa() const
{
    return window() && window()->height() < 450;
}

QRectF BLineChart::areaDoGrafico(const QSizeF &tamanho, bool baixa)
{
    const double esquerda = nomeEsquerdo + bandaEsquerda;
    const double direita = bandaDireita + nomeDireito;
    const double inferior = bandaInferior + (baixa ? nomeInferiorBaixo : nomeInferior);
    return QRectF(esquerda, margemSuperior, std::max(1.0, tamanho.width() - esquerda - direita),
                  std::max(1.0, tamanho.height() - margemSuperior - inferior));
}

QSize BLineChart::sizeHint() const
{
    const int w = std::isfinite(m_dados.largura()) ? int(m_dados.largura()) : 600;
    const int h = std::isfinite(m_dados.altura()) ? int(m_dados.altura()) : 400;
    return {w, h};
}

QSize BLineChart::minimumSizeHint() const
{
    return {200, 150};
}

void BLineChart::_pintarFundo(QPainter &p, bool baixa) const
{
    p.fillRect(rect(), m_fundo);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    const QRectF area = areaDoGrafico(size(), baixa);
    const double yMax = std::max(1, m_dados.maximoEsquerdo());
    auto px = [&](double x) { return area.left() + x / BLineChartDados::xMaximo * area.width(); };
    auto py = [&](double y) { return area.bottom() - y / yMax * area.height(); };

    const QList<double> posY = _posicoesY();
    const QList<double> posX = posicoesEixoX(area.width());

    // Grid: thin dashed lines, crisp without antialiasing (and much cheaper).
    QPen grade(corGrade, 1.0, Qt::DashLine);
    p.setPen(grade);
    for (double v : posY)
        p.drawLine(QPointF(area.left(), py(v)), QPointF(area.right(), py(v)));
    for (double v : posX)
        p.drawLine(QPointF(px(v), area.top()), QPointF(px(v), area.bottom()));

    // Labels, 12 pt bold; a value axis whose widest label would reach its
    // name steps its labels down to fit beside it.
    const QFont fRotulo = fonte(12, QFont::Bold);
    const QFont fEsquerda = fonteRotulosEsquerdos();
    const QFont fDireita = fonteRotulosDireitos();
    const double alturaTexto = QFontMetricsF(fRotulo).height();
    for (double v : posY) {
        if (auto r = m_dados.leftTitleWidgets(v)) {
            p.setFont(fEsquerda);
            p.setPen(r->cor);
            // 6 px clear of the axis.
            QRectF caixa(0, py(v) - alturaTexto / 2, nomeEsquerdo + bandaEsquerda - 6, alturaTexto);
            p.drawText(caixa, Qt::AlignRight | Qt::AlignVCenter, r->texto);
        }
        if (auto r = m_dados.rightTitleWidgets(v)) {
            p.setFont(fDireita);
            p.setPen(r->cor);
            QRectF caixa(area.right() + 8, py(v) - alturaTexto / 2, bandaDireita - 8 + nomeDireito, alturaTexto);
            p.drawText(caixa, Qt::AlignLeft | Qt::AlignVCenter, r->texto);
        }
    }
    p.setFont(fRotulo);
    for (double v : posX) {
        if (auto r = m_dados.topTitleWidgets(v)) {
            p.setPen(r->cor);
            QRectF caixa(px(v) - 30, area.bottom() + 1, 60, bandaInferior);
            p.drawText(caixa, Qt::AlignHCenter | Qt::AlignTop, r->texto);
        }
    }

    // Axis names, each fitted to its slot (smaller, or on two lines).
    const auto desenharTitulo = [&p](const AjusteTitulo &a, const QRectF &caixa) {
        p.setFont(a.fonte);
        p.drawText(caixa, Qt::AlignCenter, a.linhas.join(QLatin1Char('\n')));
    };
    if (!m_dados.tituloEsquerdo().isEmpty()) {
        const AjusteTitulo a = tituloEsquerdo();
        const double comprimento = comprimentoTituloVertical(size(), area);
        p.save();
        p.setPen(BLineChartDados::corDaSerie(0));
        p.translate(nomeEsquerdo / 2, area.center().y());
        p.rotate(-90);
        desenharTitulo(a, QRectF(-comprimento / 2, -nomeEsquerdo / 2, comprimento, nomeEsquerdo));
        p.restore();
    }
    if (!m_dados.tituloDireito().isEmpty()) {
        const AjusteTitulo a = tituloDireito();
        const double comprimento = comprimentoTituloVertical(size(), area);
        p.save();
        p.setPen(BLineChartDados::corDaSerie(1));
        p.translate(width() - nomeDireito / 2, area.center().y());
        p.rotate(90);
        desenharTitulo(a, QRectF(-comprimento / 2, -nomeDireito / 2 - 4, comprimento, nomeDireito + 4));
        p.restore();
    }
    {
        p.setPen(Qt::black);
        const double slot = baixa ? nomeInferiorBaixo : nomeInferior;
        desenharTitulo(tituloInferior(), QRectF(area.left(), area.bottom() + bandaInferior, area.width(), slot));
    }
}

void BLineChart::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    const bool baixa = janelaBaixa();
    // Background, grid, labels and axis names change only with the size, the
    // axes and the language: drawn once into a pixmap, not on every frame.
    const qreal dpr = devicePixelRatioF();
    const QString chave = QStringLiteral("%1x%2@%3|%4|%5|%6|%7|%8|%9")
                              .arg(width())
                              .arg(height())
                              .arg(dpr)
                              .arg(m_dados.maximoEsquerdo())
                              .arg(m_dados.maximoDireito())
                              .arg(m_dados.tituloEsquerdo(), m_dados.tituloDireito())
                              .arg(baixa)
                              .arg(textoEixoX());
    if (chave != m_chaveFundo) {
        m_fundoPronto = QPixmap(size() * dpr);
        m_fundoPronto.setDevicePixelRatio(dpr);
        QPainter pf(&m_fundoPronto);
        _pintarFundo(pf, baixa);
        m_chaveFundo = chave;
    }
    p.drawPixmap(0, 0, m_fundoPronto);

    const QRectF area = areaDoGrafico(size(), baixa);
    const double yMax = std::max(1, m_dados.maximoEsquerdo());
    m_regiaoDesenhada = regiaoDasLinhas(m_atual);

    // Lines: straight segments, width 4, no fill; dots every 5 samples.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.save();
    p.setClipRect(area.adjusted(-3, -3, 3, 3));
    for (const LinhaBLineChart &l : m_atual) {
        if (l.pontos.isEmpty())
            continue;
        const QPolygonF linha = linhaNaTela(l, area, yMax);
        QPolygonF marcadores;
        for (qsizetype k = 0; k < l.pontos.size(); ++k)
            if (LinhaBLineChart::temMarcador(l.pontos[k].x()))
                marcadores.append(linha[k]);
        QPen pen(l.cor, l.largura);
        pen.setJoinStyle(Qt::BevelJoin);
        p.setBrush(Qt::NoBrush);
        desenharLinhaEmTrechos(p, linha, pen);
        // Black dots of radius 0.5: one pixel each.
        p.setPen(QPen(Qt::black, 1.0));
        p.drawPoints(marcadores);
    }
    p.restore();
    _pintarForaDaEscala(p, _marcas(m_atual));

    p.setRenderHint(QPainter::Antialiasing, false);
    // Border: left, bottom and right; the top edge is left open (and not
    // stroked at all when only strips inside the plot are repainted).
    const QRect longeDaBorda = QRectF(area.left() + 4, 0, area.width() - 8, area.bottom() - 4).toAlignedRect();
    if (e->region().subtracted(longeDaBorda).isEmpty())
        return;
    QPen borda(corBorda, 2.5);
    borda.setCapStyle(Qt::FlatCap);
    p.setPen(borda);
    p.setBrush(Qt::NoBrush);
    p.drawLine(area.topLeft(), area.bottomLeft());
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomRight(), area.topRight());
}
