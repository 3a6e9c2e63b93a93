#include "screens_nox/chart/b_line_chart_camada.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// A chunk moves a streaming window by one sample; a few more are caught up by
// shifting too (a hidden chart shown again redraws everything).
constexpr int maiorDeslocamento = 3;

// Past this share of the columns, drawing everything costs about the same.
constexpr double parteParaTudo = 0.6;

// Points per box of the region where a line's pixels lie: a few boxes per
// line (each one more costs a region union at every chunk).
constexpr qsizetype pontosPorCaixa = 20;

constexpr double infinito = std::numeric_limits<double>::infinity();

bool mesmoConjunto(const QList<LinhaBLineChart> &a, const QList<LinhaBLineChart> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].indice != b[i].indice || a[i].cor != b[i].cor || a[i].largura != b[i].largura)
            return false;
    return true;
}

// Points of `novos` that differ from `antigos` moved `s` samples to the left
// (point k was point k + s), or that are new; removed points count too.
int pontosMudados(const QList<QPointF> &antigos, const QList<QPointF> &novos, int s)
{
    const qsizetype restantes = std::max<qsizetype>(0, antigos.size() - s);
    int mudados = int(std::max<qsizetype>(0, restantes - novos.size()));
    for (qsizetype k = 0; k < novos.size(); ++k)
        if (k >= restantes || novos[k].y() != antigos[k + s].y() || novos[k].x() != antigos[k + s].x() - s)
            ++mudados;
    return mudados;
}

struct Faixa {
    double de, ate;
};

} // namespace

double CamadaLinhas::alcance() const
{
    // Half the pen, the antialiased edge and a bevel join's corner stay
    // within this distance of a point.
    double largura = 0;
    for (const LinhaBLineChart &l : m_linhas)
        largura = std::max(largura, l.largura);
    return largura * m_geo.dpr / 2 + 2;
}

QPointF CamadaLinhas::naTela(const QPointF &ponto) const
{
    return {m_geo.retangulo.left() + xNaCamada(ponto.x()), m_geo.retangulo.top() + yNaCamada(ponto.y())};
}

void CamadaLinhas::atualizar(const QList<LinhaBLineChart> &linhas, const GeometriaLinhas &g)
{
    if (!m_valida || g != m_geo || !mesmoConjunto(m_linhas, linhas)) {
        if (g != m_geo)
            m_fase = 0;
        m_geo = g;
        m_linhas = linhas;
        desenharTudo();
        return;
    }

    // How far the lines moved: the shift that leaves the fewest points to draw.
    int s = 0;
    int menor = INT_MAX;
    for (int d = 0; d <= maiorDeslocamento; ++d) {
        int mudados = 0;
        for (qsizetype i = 0; i < linhas.size(); ++i)
            mudados += pontosMudados(m_linhas[i].pontos, linhas[i].pontos, d);
        if (mudados < menor) {
            menor = mudados;
            s = d;
        }
    }
    if (menor == 0 && s == 0) {
        m_linhas = linhas;
        return;
    }

    const int largura = m_imagem.width();
    const int pixels = int(std::floor(m_fase + s * m_geo.passo));
    const double faseNova = m_fase + s * m_geo.passo - pixels;
    const double r = alcance();
    auto x = [&](double k) { return m_geo.esquerda + faseNova + k * m_geo.passo; };

    // The columns each changed point reaches: its two segments and joins;
    // the first point's start and the last point's end run to the edge.
    QList<Faixa> faixas;
    if (s > 0)
        faixas.append({-infinito, x(0) + r});
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QList<QPointF> &antigos = m_linhas[i].pontos;
        const QList<QPointF> &novos = linhas[i].pontos;
        const qsizetype restantes = std::max<qsizetype>(0, antigos.size() - s);
        if (novos.size() < restantes)
            faixas.append({novos.isEmpty() ? -infinito : x(novos.last().x()) - r, infinito});
        for (qsizetype k = 0; k < novos.size(); ++k) {
            if (k < restantes && novos[k].y() == antigos[k + s].y() && novos[k].x() == antigos[k + s].x() - s)
                continue;
            const double de = k == 0 ? -infinito : x(novos[k - 1].x()) - r;
            const double ate = k + 1 >= novos.size() ? infinito : x(novos[k + 1].x()) + r;
            faixas.append({de, ate});
        }
    }
    std::sort(faixas.begin(), faixas.end(), [](const Faixa &a, const Faixa &b) { return a.de < b.de; });
    QList<QPair<int, int>> colunas;
    int total = 0;
    for (const Faixa &f : faixas) {
        const int de = int(std::clamp(std::floor(f.de), 0.0, double(largura)));
        const int ate = int(std::clamp(std::ceil(f.ate), 0.0, double(largura)));
        if (ate <= de)
            continue;
        if (!colunas.isEmpty() && de <= colunas.last().second) {
            total += std::max(0, ate - colunas.last().second);
            colunas.last().second = std::max(colunas.last().second, ate);
        } else {
            colunas.append({de, ate});
            total += ate - de;
        }
    }

    const QList<LinhaBLineChart> antigas = std::exchange(m_linhas, linhas);
    m_colunasDesenhadas = 0;
    m_fase = faseNova;
    if (total > parteParaTudo * largura) {
        desenharTudo();
        return;
    }
    const QList<QPair<int, int>> tinta = linhasComTinta(antigas);
    if (pixels > 0)
        deslocar(pixels, tinta);
    // Only rows where the old lines were hold anything to clear.
    QPainter p(&m_imagem);
    for (const auto &[de, ate] : std::as_const(colunas)) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setClipping(false);
        for (const auto &[topo, baixo] : tinta)
            p.fillRect(QRect(de, topo, ate - de, baixo - topo), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        desenharColunas(p, de, ate);
    }
    m_colunasDesenhadas = total;
}

void CamadaLinhas::redesenharTudo()
{
    if (m_valida)
        desenharTudo();
}

void CamadaLinhas::desenharTudo()
{
    const QSize tamanho = m_geo.retangulo.size().expandedTo({1, 1});
    if (m_imagem.size() != tamanho)
        m_imagem = QImage(tamanho, QImage::Format_ARGB32_Premultiplied);
    m_imagem.fill(Qt::transparent);
    m_valida = true;
    QPainter p(&m_imagem);
    for (int de = 0; de < m_imagem.width(); de += colunasPorTrecho)
        desenharColunas(p, de, std::min(m_imagem.width(), de + colunasPorTrecho));
    m_colunasDesenhadas = m_imagem.width();
}

void CamadaLinhas::desenharColunas(QPainter &p, int de, int ate)
{
    // Lines: straight segments, no fill; flat ends and bevelled joins, so a
    // line's pixels stay within alcance() of its points.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(QRect(de, 0, ate - de, m_imagem.height()));
    p.setBrush(Qt::NoBrush);
    const double r = alcance();
    QPolygonF trecho;
    for (const LinhaBLineChart &l : std::as_const(m_linhas)) {
        const QList<QPointF> &pts = l.pontos;
        const qsizetype n = pts.size();
        if (n < 2)
            continue;
        // The polyline runs from the last point more than alcance() left of
        // the columns to the first point more than alcance() right of them:
        // its ends lie outside, so inside it draws what the whole line would.
        qsizetype primeiro = 0;
        while (primeiro + 1 < n && xNaCamada(pts[primeiro + 1].x()) < de - r)
            ++primeiro;
        qsizetype ultimo = primeiro;
        while (ultimo + 1 < n && xNaCamada(pts[ultimo].x()) <= ate + r)
            ++ultimo;
        if (ultimo == primeiro)
            continue;
        trecho.resize(ultimo - primeiro + 1);
        for (qsizetype k = primeiro; k <= ultimo; ++k)
            trecho[k - primeiro] = QPointF(xNaCamada(pts[k].x()), yNaCamada(pts[k].y()));
        QPen pen(l.cor, l.largura * m_geo.dpr);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::BevelJoin);
        p.setPen(pen);
        p.drawPolyline(trecho);
    }
}

QList<QPair<int, int>> CamadaLinhas::linhasComTinta(const QList<LinhaBLineChart> &linhas) const
{
    // Rows farther than alcance() from every point of a line hold nothing.
    const double r = alcance() + 1;
    QList<QPair<int, int>> faixas;
    for (const LinhaBLineChart &l : linhas) {
        if (l.pontos.isEmpty())
            continue;
        double topo = infinito, baixo = -infinito;
        for (const QPointF &pt : l.pontos) {
            topo = std::min(topo, yNaCamada(pt.y()));
            baixo = std::max(baixo, yNaCamada(pt.y()));
        }
        faixas.append({std::max(0, int(std::floor(topo - r))), std::min(m_imagem.height(), int(std::ceil(baixo + r)))});
    }
    std::sort(faixas.begin(), faixas.end());
    QList<QPair<int, int>> juntas;
    for (const auto &f : std::as_const(faixas)) {
        if (!juntas.isEmpty() && f.first <= juntas.last().second)
            juntas.last().second = std::max(juntas.last().second, f.second);
        else
            juntas.append(f);
    }
    return juntas;
}

void CamadaLinhas::deslocar(int pixels, const QList<QPair<int, int>> &linhasDaImagem)
{
    const int largura = m_imagem.width();
    const qsizetype bytes = qsizetype(std::max(0, largura - pixels)) * 4;
    const qsizetype limpar = qsizetype(std::min(pixels, largura)) * 4;
    for (const auto &[de, ate] : linhasDaImagem) {
        for (int y = de; y < ate; ++y) {
            uchar *linha = m_imagem.scanLine(y);
            if (bytes > 0)
                std::memmove(linha, linha + pixels * 4, bytes);
            std::memset(linha + bytes, 0, limpar);
        }
    }
}

QRegion CamadaLinhas::regiaoDaTinta() const
{
    QRegion r;
    if (!m_valida)
        return r;
    const double margem = alcance() + 1;
    const QRect &ret = m_geo.retangulo;
    for (const LinhaBLineChart &l : m_linhas) {
        const QList<QPointF> &pts = l.pontos;
        for (qsizetype i = 0; i < pts.size(); i += pontosPorCaixa) {
            const qsizetype fim = std::min(i + pontosPorCaixa, pts.size() - 1);
            double topo = infinito, baixo = -infinito;
            for (qsizetype k = i; k <= fim; ++k) {
                const double y = yNaCamada(pts[k].y());
                topo = std::min(topo, y);
                baixo = std::max(baixo, y);
            }
            const QRectF caixa(QPointF(xNaCamada(pts[i].x()) - margem, topo - margem),
                               QPointF(xNaCamada(pts[fim].x()) + margem, baixo + margem));
            r += caixa.translated(ret.topLeft()).toAlignedRect() & ret;
            if (fim == pts.size() - 1)
                break;
        }
    }
    return r;
}
