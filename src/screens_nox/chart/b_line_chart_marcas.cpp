// What the live line chart draws around its lines: the axis names fitted to
// their slots, the value axes' label texts and the marks of values off the
// scale.
#include "screens_nox/chart/b_line_chart.h"
#include "screens_nox/chart/b_line_chart_geometria.h"

#include "comum/all_texts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <limits>

using namespace bLineChartGeometria;

namespace {

// The off-scale triangle: its height and half its base, in pixels.
constexpr double alturaTriangulo = 10, meiaBase = 6;

QFont fonteMarca()
{
    return fonte(10, QFont::Bold);
}

AjusteTitulo umaLinha(const QFont &f, const QString &texto)
{
    return {f, {texto}};
}

} // namespace

QString BLineChart::textoEixoX()
{
    // Each point is one chunk of readings as it arrived, not a fixed time.
    return tr_(QStringLiteral("tempoamostras"));
}

AjusteTitulo BLineChart::ajustarTitulo(const QString &texto, const QFont &base, double comprimento,
                                       double espessura)
{
    QFont f = base;
    const int maior = std::max(menorFonteTitulo, base.pointSize());
    // On one line, as large as fits, down to a size still read at a glance.
    for (int pt = maior; pt >= menorFonteTitulo + 1; --pt) {
        f.setPointSize(pt);
        if (QFontMetricsF(f).horizontalAdvance(texto) <= comprimento)
            return umaLinha(f, texto);
    }
    // Then on two lines, where the slot is thick enough for them: split at
    // the space that makes the longer line shortest.
    for (int pt = maior; pt >= menorFonteTitulo; --pt) {
        f.setPointSize(pt);
        const QFontMetricsF fm(f);
        if (2 * fm.height() > espessura + 1)
            continue;
        QStringList melhor;
        double menor = std::numeric_limits<double>::infinity();
        for (qsizetype i = texto.indexOf(QLatin1Char(' ')); i >= 0; i = texto.indexOf(QLatin1Char(' '), i + 1)) {
            const QString a = texto.left(i).trimmed();
            const QString b = texto.mid(i + 1).trimmed();
            if (a.isEmpty() || b.isEmpty())
                continue;
            const double w = std::max(fm.horizontalAdvance(a), fm.horizontalAdvance(b));
            if (w < menor) {
                menor = w;
                melhor = {a, b};
            }
        }
        if (!melhor.isEmpty() && menor <= comprimento)
            return {f, melhor};
    }
    f.setPointSize(menorFonteTitulo);
    if (QFontMetricsF(f).horizontalAdvance(texto) <= comprimento)
        return umaLinha(f, texto);
    // A slot too small for any size: cut, and say so with the ellipsis.
    return umaLinha(f, QFontMetricsF(f).elidedText(texto, Qt::ElideRight, comprimento));
}

AjusteTitulo BLineChart::tituloEsquerdo() const
{
    const QRectF area = areaDoGrafico(size(), janelaBaixa());
    return ajustarTitulo(m_dados.tituloEsquerdo(), fonte(12, QFont::Bold), comprimentoTituloVertical(size(), area),
                         nomeEsquerdo);
}

AjusteTitulo BLineChart::tituloDireito() const
{
    const QRectF area = areaDoGrafico(size(), janelaBaixa());
    return ajustarTitulo(m_dados.tituloDireito(), fonte(12, QFont::Bold), comprimentoTituloVertical(size(), area),
                         nomeDireito + 4);
}

AjusteTitulo BLineChart::tituloInferior() const
{
    const bool baixa = janelaBaixa();
    const QRectF area = areaDoGrafico(size(), baixa);
    return ajustarTitulo(textoEixoX(), fonte(baixa ? 10 : 14, QFont::DemiBold), area.width(),
                         baixa ? nomeInferiorBaixo : nomeInferior);
}

QList<double> BLineChart::_posicoesY() const
{
    const QRectF area = areaDoGrafico(size(), janelaBaixa());
    return posicoesEixoY(std::max(1, m_dados.maximoEsquerdo()), area.height(), m_dados.maximoDireito());
}

QStringList BLineChart::rotulosEsquerdos() const
{
    QStringList r;
    for (double v : _posicoesY())
        if (auto t = m_dados.leftTitleWidgets(v))
            r << t->texto;
    return r;
}

QStringList BLineChart::rotulosDireitos() const
{
    QStringList r;
    for (double v : _posicoesY())
        if (auto t = m_dados.rightTitleWidgets(v))
            r << t->texto;
    return r;
}

namespace {

QFont fonteQueCabe(const QStringList &textos, double largura)
{
    QFont f = fonte(12, QFont::Bold);
    for (int pt = 12; pt > 8; --pt) {
        f.setPointSize(pt);
        const QFontMetricsF fm(f);
        if (std::all_of(textos.begin(), textos.end(), [&](const QString &t) { return fm.horizontalAdvance(t) <= largura; }))
            break;
    }
    return f;
}

} // namespace

double BLineChart::larguraRotulosEsquerdos() const
{
    return bLineChartGeometria::larguraRotulosEsquerdos(!m_dados.tituloEsquerdo().isEmpty());
}

double BLineChart::larguraRotulosDireitos() const
{
    return bLineChartGeometria::larguraRotulosDireitos(!m_dados.tituloDireito().isEmpty());
}

QFont BLineChart::fonteRotulosEsquerdos() const
{
    return fonteQueCabe(rotulosEsquerdos(), larguraRotulosEsquerdos());
}

QFont BLineChart::fonteRotulosDireitos() const
{
    return fonteQueCabe(rotulosDireitos(), larguraRotulosDireitos());
}

QList<MarcaForaDaEscala> BLineChart::marcasForaDaEscala() const
{
    return _marcas(m_atual);
}

QList<MarcaForaDaEscala> BLineChart::_marcas(const QList<LinhaBLineChart> &linhas) const
{
    QList<MarcaForaDaEscala> marcas;
    // Asked for at every chunk: most of the time nothing is off the scale.
    if (std::all_of(linhas.begin(), linhas.end(), [](const LinhaBLineChart &l) { return l.foraDaEscala.isEmpty(); }))
        return marcas;
    const QRectF area = areaDoGrafico(size(), janelaBaixa());
    const QFontMetricsF fm(fonteMarca());
    QList<QRectF> ocupadas;
    for (const LinhaBLineChart &l : linhas) {
        if (l.pontos.isEmpty())
            continue;
        for (qsizetype i = 0; i < l.foraDaEscala.size(); ++i) {
            const ForaDaEscala &f = l.foraDaEscala[i];
            MarcaForaDaEscala m;
            m.indiceSerie = l.indice;
            m.run = f;
            m.cor = l.cor;
            const double meio = (f.inicio + f.fim) / 2.0 / BLineChartDados::xMaximo * area.width() + area.left();
            const double x = std::clamp(meio, area.left() + meiaBase, std::max(area.left(), area.right() - meiaBase));
            // Pointing out of the plot, from the edge the run lies on.
            const double borda = f.acima ? area.top() + 1 : area.bottom() - 1;
            const double base = f.acima ? borda + alturaTriangulo : borda - alturaTriangulo;
            m.triangulo << QPointF(x, borda) << QPointF(x - meiaBase, base) << QPointF(x + meiaBase, base);
            // Only a line's newest run is named, so a noisy reading at the
            // edge gives one label, about the value now.
            if (i == l.foraDaEscala.size() - 1) {
                m.texto = BLineChartDados::textoForaDaEscala(f);
                const double w = fm.horizontalAdvance(m.texto) + 8;
                const double h = fm.height() + 2;
                const double esquerda = std::clamp(x - w / 2, area.left() + 2, std::max(area.left() + 2, area.right() - w - 2));
                QRectF caixa(esquerda, f.acima ? base + 2 : base - 2 - h, w, h);
                // Two lines off the scale together: their labels stack.
                for (int tentativa = 0; tentativa < 4; ++tentativa) {
                    const bool livre = std::none_of(ocupadas.begin(), ocupadas.end(),
                                                    [&](const QRectF &o) { return o.intersects(caixa); });
                    if (livre)
                        break;
                    caixa.translate(0, f.acima ? h + 2 : -(h + 2));
                }
                ocupadas << caixa;
                m.caixaTexto = caixa;
            }
            marcas << m;
        }
    }
    return marcas;
}

void BLineChart::_pintarForaDaEscala(QPainter &p, const QList<MarcaForaDaEscala> &marcas) const
{
    if (marcas.isEmpty())
        return;
    const QColor texto = QColor::fromRgba(corTextoForaDaEscala);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setFont(fonteMarca());
    for (const MarcaForaDaEscala &m : marcas) {
        p.setPen(QPen(texto, 1.0));
        p.setBrush(m.cor);
        p.drawPolygon(m.triangulo);
        if (m.texto.isEmpty())
            continue;
        p.setPen(QPen(m.cor, 1.5));
        p.setBrush(QColor(255, 255, 255, 240));
        p.drawRoundedRect(m.caixaTexto, 3, 3);
        p.setPen(texto);
        p.drawText(m.caixaTexto, Qt::AlignCenter, m.texto);
    }
    p.restore();
}
