/*
 * Turns a screen's raw series into what the live line chart draws. Each series, up to four,
 * becomes a line of points (k, value). Series 1 can first be rescaled into the left axis' unit,
 * and every value is then held inside 0..left maximum. Runs of values that fall off that range are
 * gathered separately from the unscaled values, so the chart can mark them and name their
 * extremes. The axis label texts come from tick positions, with the right axis converting a
 * left-axis position back to its own unit. The free functions pick those tick positions from the
 * pixels available.
 */
#include "screens_nox/chart/b_line_chart_dados.h"

#include "comum/tema.h"

#include <algorithm>
#include <cmath>

bool LinhaBLineChart::temMarcador(double x)
{
    // Exact comparison, so whole multiples such as 10.0 or -5.0 get a dot and 7.5 does not.
    return std::fmod(x, 5.0) == 0.0;
}

BLineChartDados::BLineChartDados(bool escalarSegundaSerie, QList<QList<double>> series, int maximoEsquerdo,
                                 int maximoDireito, QString tituloEsquerdo, double largura, double altura,
                                 QString tituloDireito)
    : m_escalar(escalarSegundaSerie), m_series(std::move(series)), m_maxEsquerdo(maximoEsquerdo),
      m_maxDireito(maximoDireito), m_tituloEsquerdo(std::move(tituloEsquerdo)), m_largura(largura),
      m_altura(altura), m_tituloDireito(std::move(tituloDireito))
{
}

QColor BLineChartDados::corDaSerie(int indice)
{
    // Wraps any index, negative ones included, into 0..3: -1 gives -1 + 4 = 3, and 5 gives 1.
    return QColor::fromRgba(cores::serie[((indice % 4) + 4) % 4]);
}

double BLineChartDados::fatorDaSerie(int indice) const
{
    // Only series 1 is rescaled, and only when scaling is on; a zero right maximum keeps factor 1
    // instead of dividing by zero. Left 3600 and right 25 give 144, so 12.5 is drawn at 1800.
    if (m_escalar && indice == 1 && m_maxDireito != 0)
        return double(m_maxEsquerdo) / double(m_maxDireito);
    return 1.0;
}

QList<LinhaBLineChart> BLineChartDados::_separacaodasListas() const
{
    QList<LinhaBLineChart> linhas;
    // Series beyond maximoSeries are dropped, not drawn.
    const int n = int(std::min<qsizetype>(m_series.size(), maximoSeries));
    linhas.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double fator = fatorDaSerie(i);
        // Unscaled series go straight through, without building a copy.
        if (fator == 1.0) {
            linhas.append(_lines(m_series[i], corDaSerie(i), i));
            continue;
        }
        QList<double> escalados;
        escalados.reserve(m_series[i].size());
        for (double v : m_series[i])
            escalados.append(v * fator);
        linhas.append(_lines(escalados, corDaSerie(i), i));
    }
    // The runs come from the unscaled values, because foraDaEscala applies the factor itself and
    // keeps extremes in the series' own unit.
    for (int i = 0; i < n; ++i)
        linhas[i].foraDaEscala = foraDaEscala(i);
    return linhas;
}

LinhaBLineChart BLineChartDados::_lines(const QList<double> &valores, const QColor &cor, int indice) const
{
    LinhaBLineChart linha;
    linha.indice = indice;
    linha.cor = cor;
    linha.pontos = _createPoints(valores);
    return linha;
}

QList<QPointF> BLineChartDados::_createPoints(const QList<double> &valores) const
{
    QList<QPointF> pontos;
    pontos.reserve(valores.size());
    const double topo = m_maxEsquerdo;
    for (qsizetype k = 0; k < valores.size(); ++k) {
        double y = valores[k];
        // NaN would poison the path; treat it like a value below the axis.
        if (!(y >= 0.0))
            y = 0.0;
        else if (y > topo)
            y = topo;
        // x is the sample index, so a series of 101 values spans 0..100, the x range the geometry
        // maps to the plot's width.
        pontos.append(QPointF(double(k), y));
    }
    return pontos;
}

QList<ForaDaEscala> BLineChartDados::foraDaEscala(int indice) const
{
    QList<ForaDaEscala> runs;
    if (indice < 0 || indice >= m_series.size())
        return runs;
    const double fator = fatorDaSerie(indice);
    const double topo = m_maxEsquerdo;
    const QList<double> &valores = m_series[indice];
    for (int k = 0; k < valores.size(); ++k) {
        const double v = valores[k];
        // The test uses the scaled value, but the run stores v, which is unscaled.
        const double y = v * fator;
        if (!(y > topo) && !(y < 0.0))
            continue; // on the scale (NaN is drawn at 0 and is no value to name)
        const bool acima = y > topo;
        // A run grows only over adjacent points on the same side. With top 100, the values 120,
        // 130, -2, 140 give runs (0..1, 130, above), (2..2, -2, below) and (3..3, 140, above). A
        // NaN fails both tests, so it is skipped and breaks the run it interrupts.
        if (!runs.isEmpty() && runs.last().fim == k - 1 && runs.last().acima == acima) {
            ForaDaEscala &r = runs.last();
            r.fim = k;
            r.extremo = acima ? std::max(r.extremo, v) : std::min(r.extremo, v);
        } else {
            runs.append(ForaDaEscala{k, k, v, acima});
        }
    }
    return runs;
}

QString BLineChartDados::textoForaDaEscala(const ForaDaEscala &f)
{
    return (f.acima ? QStringLiteral("▲ ") : QStringLiteral("▼ ")) + textoDoRotulo(f.extremo);
}

QString BLineChartDados::textoDoRotulo(double valor)
{
    // Rounded to two decimals first, so 12.4999999 (a division's error)
    // reads 12.5 and a whole number shows no point.
    QString t = QString::number(std::round(valor * 100.0) / 100.0, 'f', 2);
    // 12.50 becomes "12.5", and 12.00 becomes "12." and then "12".
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    // A small negative value such as -0.001 rounds to "-0", which is shown as "0".
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

std::optional<RotuloBLineChart> BLineChartDados::leftTitleWidgets(double valor) const
{
    // Labels take series 0's colour only when the axis has a title; otherwise they are black.
    const QColor cor = m_tituloEsquerdo.isEmpty() ? QColor(Qt::black) : corDaSerie(0);
    return RotuloBLineChart{textoDoRotulo(valor), cor};
}

std::optional<RotuloBLineChart> BLineChartDados::rightTitleWidgets(double valor) const
{
    if (m_maxEsquerdo == 0)
        return std::nullopt;
    // Maps a left-axis position into the right unit: 1800 on a 3600 axis with right maximum 25
    // reads 12.5. A zero left maximum gives no label.
    const double lido = valor / double(m_maxEsquerdo) * double(m_maxDireito);
    const QColor cor = m_tituloDireito.isEmpty() ? QColor(Qt::black) : corDaSerie(1);
    return RotuloBLineChart{textoDoRotulo(lido), cor};
}

std::optional<RotuloBLineChart> BLineChartDados::topTitleWidgets(double valor) const
{
    // Only whole x positions are labelled; 12.5 gets none.
    if (valor != std::floor(valor))
        return std::nullopt;
    return RotuloBLineChart{QString::number(qint64(valor)), QColor(Qt::black)};
}

QList<double> posicoesDosRotulos(double maximo, double pixels, double minimoPixels,
                                 std::initializer_list<int> divisoes)
{
    // A zero, negative or NaN range or width gives the single position 0.
    if (!(maximo > 0.0) || !(pixels > 0.0))
        return {0.0};
    int n = 1;
    // The first count that fits wins, so callers list the counts largest first; if none fits, n
    // stays 1. With 300 px, a 45 px minimum and {20, 10, 5}: 15 and 30 px are too tight, 60 px
    // fits, so the positions are 0, 20 … 100.
    for (int d : divisoes) {
        if (pixels / d >= minimoPixels) {
            n = d;
            break;
        }
    }
    QList<double> posicoes;
    const double passo = maximo / n;
    for (int i = 0; i <= n; ++i)
        posicoes.append(passo * i);
    return posicoes;
}

namespace {

// At most two decimals: the step times 100 is (nearly) a whole number.
bool duasCasas(double passo)
{
    const double c = passo * 100.0;
    // The tolerance is relative, for large steps. 3600/8 = 450 gives 45000, a whole number; 25/8 =
    // 3.125 gives 312.5, which is not.
    return std::abs(c - std::round(c)) < 1e-6 * std::max(1.0, std::abs(c));
}

} // namespace

QList<double> posicoesEixoY(double maximo, double pixels, double maximoDireito)
{
    if (!(maximo > 0.0) || !(pixels > 0.0))
        return {0.0};
    constexpr double minimoPixels = 40.0;
    int escolhida = 0;
    // Each count must give 40 px per division. With 200 px, 10, 8 and 6 are too tight, and 4
    // passes when 3600/4 and 25/4 both have two decimals.
    for (int d : {10, 8, 6, 4, 2}) {
        if (pixels / d < minimoPixels)
            continue;
        if (duasCasas(maximo / d) && (!(maximoDireito > 0.0) || duasCasas(maximoDireito / d))) {
            escolhida = d;
            break;
        }
    }
    // No count keeps both axes to two decimals, so spacing alone decides, with 1 as the last
    // resort.
    if (escolhida == 0)
        return posicoesDosRotulos(maximo, pixels, minimoPixels, {10, 8, 6, 4, 2, 1});
    QList<double> posicoes;
    for (int i = 0; i <= escolhida; ++i)
        posicoes.append(maximo / escolhida * i);
    return posicoes;
}

QList<double> posicoesEixoX(double pixels)
{
    // The x axis always spans 0..xMaximo and needs 45 px between labels.
    return posicoesDosRotulos(BLineChartDados::xMaximo, pixels, 45.0, {20, 10, 5, 4, 2, 1});
}
