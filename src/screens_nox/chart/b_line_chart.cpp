#include "screens_nox/chart/b_line_chart.h"
#include "screens_nox/chart/b_line_chart_geometria.h"

#include "comum/all_texts.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <limits>
#include <optional>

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

// A full series: only it drops its oldest value when a new one comes.
constexpr qsizetype cheia = qsizetype(BLineChartDados::xMaximo) + 1;

// How many samples `para` moved on from `de` when it only grew by new samples
// at its end or, full, scrolled (its oldest sample dropped, the others
// unchanged): 0 or 1, the same for every line; none when any value changed in
// place, a series was shown or hidden, or nothing changed.
std::optional<int> passoDeFluxo(const QList<LinhaBLineChart> &de, const QList<LinhaBLineChart> &para)
{
    if (de.size() != para.size())
        return std::nullopt;
    for (qsizetype i = 0; i < de.size(); ++i)
        if (de[i].indice != para[i].indice || de[i].cor != para[i].cor
            || de[i].pontos.isEmpty() != para[i].pontos.isEmpty())
            return std::nullopt;
    for (int s : {0, 1}) {
        bool encaixa = true;
        bool novos = false;
        for (qsizetype i = 0; i < de.size() && encaixa; ++i) {
            const QList<QPointF> &a = de[i].pontos;
            const QList<QPointF> &b = para[i].pontos;
            if (a.isEmpty())
                continue;
            const qsizetype comuns = a.size() - s;
            encaixa = comuns >= 1 && b.size() >= comuns && (s == 0 || a.size() == cheia);
            for (qsizetype k = 0; encaixa && k < comuns; ++k)
                encaixa = b[k].y() == a[k + s].y();
            novos = novos || b.size() > comuns;
        }
        if (encaixa && novos)
            return s;
    }
    return std::nullopt;
}

// The transition's start moved on with its target: the oldest samples
// dropped, the new ones where they are.
void moverInicio(QList<LinhaBLineChart> &inicio, const QList<LinhaBLineChart> &alvo, int passo)
{
    for (qsizetype i = 0; i < inicio.size() && i < alvo.size(); ++i) {
        QList<QPointF> &pts = inicio[i].pontos;
        if (pts.isEmpty())
            continue;
        pts.remove(0, std::min<qsizetype>(passo, pts.size()));
        for (qsizetype k = 0; k < pts.size(); ++k)
            pts[k].setX(double(k));
        const QList<QPointF> &novos = alvo[i].pontos;
        for (qsizetype k = pts.size(); k < novos.size(); ++k)
            pts.append(novos[k]);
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
    // 40 frames a second while a transition runs: a 150 ms transition gets
    // six steps. Transitions run only for changes in place (a new axis, a
    // series switched); the timer stops when nothing moves.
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
    // The axis name is looked up at every redraw: a new language redraws it.
    const QString textoTempo = textoEixoX();
    const bool fundoMudou = tamanhoMudou || eixosMudaram || textoTempo != m_textoTempo;
    m_textoTempo = textoTempo;
    m_dados = dados;
    // A change of axes, size or language repaints the whole chart (labels and
    // names included); otherwise only where the lines changed is repainted.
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
    if (!isVisible()) {
        // Nobody sees a transition: the data is drawn when the chart shows.
        m_alvo = std::move(novo);
        m_atual = m_alvo;
        m_animacao.stop();
        return;
    }
    // A streaming step (new samples at the end, the window scrolled by one)
    // is drawn as it comes: at 10 to 20 chunks a second the step is the
    // motion, and morphing every value towards its neighbour's would show
    // values no reading had. A transition under way moves on with it.
    if (const std::optional<int> passo = passoDeFluxo(m_alvo, novo)) {
        m_alvo = std::move(novo);
        if (m_animacao.isActive()) {
            moverInicio(m_inicio, m_alvo, *passo);
            avancarTransicao();
        } else {
            m_atual = m_alvo;
            mostrarAtual();
        }
        return;
    }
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
        mostrarAtual();
        return;
    }
    m_relogio.start();
    if (!m_animacao.isActive())
        m_animacao.start();
    avancarTransicao();
}

void BLineChart::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // A transition nobody sees ends where it was going.
    if (m_animacao.isActive()) {
        m_animacao.stop();
        m_atual = m_alvo;
    }
}

void BLineChart::redesenharLinhas()
{
    m_camada.redesenharTudo();
    update();
}

GeometriaLinhas BLineChart::geometriaLinhas() const
{
    const qreal dpr = devicePixelRatioF();
    const QRectF area = areaDoGrafico(size(), janelaBaixa());
    // Lines, dots and joins stay within 3 px of the plot.
    const QRectF limite = area.adjusted(-3, -3, 3, 3);
    const QRect ret(QPoint(int(std::floor(limite.left() * dpr)), int(std::floor(limite.top() * dpr))),
                    QPoint(int(std::ceil(limite.right() * dpr)) - 1, int(std::ceil(limite.bottom() * dpr)) - 1));
    const auto em256 = [](double v) { return std::round(v * 256.0) / 256.0; };
    GeometriaLinhas g;
    g.retangulo = ret;
    g.esquerda = em256(area.left() * dpr - ret.left());
    g.passo = std::max(1.0 / 256.0, em256(area.width() * dpr / BLineChartDados::xMaximo));
    g.base = area.bottom() * dpr - ret.top();
    g.escalaY = area.height() * dpr / std::max(1, m_dados.maximoEsquerdo());
    g.dpr = dpr;
    return g;
}

QRect BLineChart::paraLogico(const QRect &r) const
{
    const qreal dpr = devicePixelRatioF();
    if (dpr == 1.0)
        return r;
    return QRectF(r.left() / dpr, r.top() / dpr, r.width() / dpr, r.height() / dpr).toAlignedRect();
}

QRegion BLineChart::regiaoDasMarcas(const QList<MarcaForaDaEscala> &marcas) const
{
    QRegion r;
    for (const MarcaForaDaEscala &m : marcas) {
        r += m.triangulo.boundingRect().adjusted(-2, -2, 2, 2).toAlignedRect();
        if (!m.texto.isEmpty())
            r += m.caixaTexto.adjusted(-2, -2, 2, 2).toAlignedRect();
    }
    return r;
}

void BLineChart::mostrarAtual()
{
    if (!isVisible())
        return;
    // Where the lines were and where they are now: a streaming line is a few
    // boxes along it, and repainting (and sending to the screen) the whole
    // plot for each chunk cost more than drawing the lines.
    QRegion dispositivo = m_camada.regiaoDaTinta();
    m_camada.atualizar(m_atual, geometriaLinhas());
    dispositivo += m_camada.regiaoDaTinta();
    QRegion r;
    for (const QRect &q : dispositivo)
        r += paraLogico(q);
    const QRegion marcas = regiaoDasMarcas(_marcas(m_atual));
    r += m_regiaoMarcas;
    r += marcas;
    m_regiaoMarcas = marcas;
    update(r);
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
    const QList<LinhaBLineChart> &desenhadas = m_camada.linhas();
    if (m_camada.valida() && mesmasLinhas(desenhadas, m_atual))
        return;
    if (t < 1.0 && m_camada.valida() && desenhadas.size() == m_atual.size()
        && maiorDeslocamentoPx(desenhadas, m_atual) < meioPixel)
        return;
    mostrarAtual();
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
    const ChaveFundo chave{size(),
                           dpr,
                           m_dados.maximoEsquerdo(),
                           m_dados.maximoDireito(),
                           m_dados.tituloEsquerdo(),
                           m_dados.tituloDireito(),
                           m_textoTempo,
                           baixa};
    if (!(chave == m_chaveFundo) || m_fundoPronto.isNull()) {
        m_fundoPronto = QPixmap(size() * dpr);
        m_fundoPronto.setDevicePixelRatio(dpr);
        QPainter pf(&m_fundoPronto);
        _pintarFundo(pf, baixa);
        m_chaveFundo = chave;
    }
    // The lines as kept drawn (drawn here when the chart was hidden, resized
    // or rescaled since).
    m_camada.atualizar(m_atual, geometriaLinhas());
    const QImage &camada = m_camada.imagem();
    const QRect retCamada = m_camada.geometria().retangulo;
    const QRectF alvoCamada(QPointF(retCamada.topLeft()) / dpr, QSizeF(camada.size()) / dpr);
    for (const QRect &r : e->region()) {
        p.drawPixmap(r, m_fundoPronto, QRectF(r.topLeft() * dpr, r.size() * dpr));
        const QRectF parte = QRectF(r) & alvoCamada;
        if (!parte.isEmpty())
            p.drawImage(parte, camada,
                        QRectF((parte.topLeft() - alvoCamada.topLeft()) * dpr, parte.size() * dpr));
    }

    const QRectF area = areaDoGrafico(size(), baixa);
    // Dots every 5 samples: black, of radius 0.5 (one pixel each), on top.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1.0));
    QPolygonF marcadores;
    for (const LinhaBLineChart &l : std::as_const(m_atual))
        for (const QPointF &pt : l.pontos)
            if (LinhaBLineChart::temMarcador(pt.x()))
                marcadores.append(m_camada.naTela(pt) / dpr);
    p.drawPoints(marcadores);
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
