#include "screens_nox/temperatura/container_gauges.h"

#include "comum/tema.h"
#include "screens_nox/temperatura/geometria_gauge.h"
#include "ui/atualizacao_barata.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace g = geometriaGauge;

namespace {
const QColor cinza = QColor::fromRgba(0xFF9E9E9E);
const QColor apagado = QColor::fromRgba(0x329E9E9E);
const QColor ausente = QColor::fromRgba(g::corTextoAusente);
const QColor alerta = QColor::fromRgba(g::corForaDaEscala);
// Qt's raster painter splits a fill of 96 rows or more across threads.
constexpr int linhasPorFaixa = 64;

// Qt's arcs count counter-clockwise in sixteenths of a degree.
int angQt(double graus)
{
    return int(std::lround(-graus * 16));
}

// Where the arc lies in a widget of this size: it fills a square of the
// smaller side, centred at the top.
struct Arco {
    double w;
    g::Medidas m;
    double raio;
    QPointF centro;
    QRectF caixa;
};

Arco arcoDe(const QSize &s)
{
    Arco a;
    a.w = s.width();
    a.m = g::medidas(a.w);
    const double lado = std::min(a.w, double(s.height()));
    a.raio = g::fracaoRaio * lado / 2 - a.m.espessuraEixo / 2;
    a.centro = QPointF(a.w / 2, lado / 2);
    a.caixa = QRectF(a.centro.x() - a.raio, a.centro.y() - a.raio, 2 * a.raio, 2 * a.raio);
    return a;
}

QRectF retanguloCentro(const Arco &a)
{
    return QRectF(0, a.centro.y() - a.m.fonteCentro, a.w, 2 * a.m.fonteCentro);
}

QRectF retanguloNota(const Arco &a)
{
    const double base = a.centro.y() + a.raio * std::sin(g::inicioGraus * M_PI / 180.0);
    return QRectF(0, base - a.m.fonteNota, a.w, 2 * a.m.fonteNota);
}

// The part of the arc between two angles, with room for the bar's width and
// the marker (twice as large off the scale, with its white outline).
QRectF retanguloDoTrecho(const Arco &a, double de, double ate)
{
    // Points along the arc every few degrees, and its two ends.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    const auto incluir = [&](double ang) {
        const QPointF q = g::pontoNoArco(a.centro, a.raio, ang);
        x0 = std::min(x0, q.x());
        y0 = std::min(y0, q.y());
        x1 = std::max(x1, q.x());
        y1 = std::max(y1, q.y());
    };
    for (double ang = de; ang < ate; ang += 3.0)
        incluir(ang);
    incluir(ate);
    const double folga = std::max(a.m.diametroMarcador + 1.5, a.m.larguraBarra / 2) + 2;
    return QRectF(QPointF(x0 - folga, y0 - folga), QPointF(x1 + folga, y1 + folga));
}

// What the moving parts show for a temperature: the bar's end (when there is
// a bar), whether it is off the scale, the texts.
struct Ponteiro {
    bool comValor;
    double fim;
    bool fora;
    bool comNota;
};

Ponteiro ponteiroDe(double temperatura, bool ligado)
{
    return {ligado && !g::semLeitura(temperatura), g::anguloDoValor(temperatura),
            ligado && g::foraDaEscala(temperatura), !g::textoNota(ligado, temperatura).isEmpty()};
}

} // namespace

ContainerGauges::ContainerGauges(QWidget *parent) : QWidget(parent)
{
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
    // The still parts are drawn over the panel's white, so the gauge covers
    // every pixel it owns.
    setAttribute(Qt::WA_OpaquePaintEvent);
    _nomear();
}

void ContainerGauges::definirRotulo(const QString &rotulo)
{
    if (rotulo == m_rotulo)
        return;
    m_rotulo = rotulo;
    _nomear();
}

void ContainerGauges::_nomear()
{
    // The centre text carries its unit ("25.7°C"); the note says what is
    // wrong, when anything is.
    setAccessibleName(nomeLeitura(m_rotulo, textoCentro(), textoNota()));
}

void ContainerGauges::definir(double temperatura, bool sensorOn)
{
    const bool mesma = temperatura == m_temperatura || (std::isnan(temperatura) && std::isnan(m_temperatura));
    if (mesma && sensorOn == m_sensorOn)
        return;
    const QRegion area = areaDaMudanca(temperatura, sensorOn);
    m_temperatura = temperatura;
    m_sensorOn = sensorOn;
    _nomear();
    // Rectangle by rectangle: each is then painted on its own, small enough
    // for the painter to fill it on this thread.
    for (const QRect &r : area)
        update(r);
}

QRegion ContainerGauges::areaDaMudanca(double temperatura, bool sensorOn) const
{
    // A sensor that comes or goes changes the whole scale's colour.
    if (sensorOn != m_sensorOn)
        return rect();
    const Arco a = arcoDe(size());
    const Ponteiro antes = ponteiroDe(m_temperatura, m_sensorOn);
    const Ponteiro depois = ponteiroDe(temperatura, sensorOn);
    QRectF r = retanguloCentro(a);
    if (antes.comNota || depois.comNota)
        r |= retanguloNota(a);
    QRegion area(r.toAlignedRect());
    if (antes.comValor || depois.comValor) {
        double de = std::min(antes.fim, depois.fim);
        double ate = std::max(antes.fim, depois.fim);
        // The bar appears, goes or changes colour as a whole.
        if (antes.comValor != depois.comValor || antes.fora != depois.fora) {
            de = g::inicioGraus;
            ate = std::max(antes.comValor ? antes.fim : de, depois.comValor ? depois.fim : de);
        }
        area += retanguloDoTrecho(a, de, ate).toAlignedRect();
    }
    return area & rect();
}

void ContainerGauges::definirRazao(double razao)
{
    if (razao == m_razao)
        return;
    m_razao = razao;
    updateGeometry();
}

QString ContainerGauges::textoCentro() const
{
    return g::textoCentro(m_temperatura, m_sensorOn);
}

QString ContainerGauges::textoNota() const
{
    return g::textoNota(m_sensorOn, m_temperatura);
}

bool ContainerGauges::foraDaEscala() const
{
    return m_sensorOn && g::foraDaEscala(m_temperatura);
}

QColor ContainerGauges::corCentro() const
{
    if (!m_sensorOn || g::semLeitura(m_temperatura))
        return ausente;
    return foraDaEscala() ? alerta : QColor(Qt::black);
}

QColor ContainerGauges::corNota() const
{
    return foraDaEscala() ? alerta : ausente;
}

QColor ContainerGauges::corMarcador() const
{
    if (!m_sensorOn)
        return apagado;
    return foraDaEscala() ? alerta : QColor::fromRgba(globlalParametros::corGeralsubtom());
}

double ContainerGauges::diametroMarcador() const
{
    // The end cap of a value off the scale is twice the usual marker.
    const double d = g::medidas(width()).diametroMarcador;
    return foraDaEscala() ? 2 * d : d;
}

int ContainerGauges::heightForWidth(int largura) const
{
    return int(std::lround(largura / m_razao));
}

QSize ContainerGauges::sizeHint() const
{
    return {270, heightForWidth(270)};
}

QSize ContainerGauges::minimumSizeHint() const
{
    return {120, heightForWidth(120)};
}

void ContainerGauges::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _esquecerDesenhos();
}

void ContainerGauges::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::LanguageChange) {
        _esquecerDesenhos();
        update();
    }
}

void ContainerGauges::_esquecerDesenhos()
{
    m_face = QPixmap();
    m_barra = QPixmap();
}

void ContainerGauges::_prepararFace()
{
    const qreal dpr = devicePixelRatioF();
    if (!m_face.isNull() && m_faceLigada == m_sensorOn && m_face.devicePixelRatio() == dpr
        && m_face.size() == size() * dpr)
        return;
    m_face = QPixmap(size() * dpr);
    m_face.setDevicePixelRatio(dpr);
    m_face.fill(Qt::white);
    m_faceLigada = m_sensorOn;
    ++m_desenhosFace;

    QPainter p(&m_face);
    p.setRenderHint(QPainter::Antialiasing);
    const Arco a = arcoDe(size());
    const g::Medidas &m = a.m;
    // Axis line.
    QPen eixo(m_sensorOn ? cinza : apagado, m.espessuraEixo, Qt::SolidLine, Qt::RoundCap);
    p.setPen(eixo);
    p.drawArc(a.caixa, angQt(g::inicioGraus), angQt(g::varreduraGraus));

    // Ticks and labels, inside the arc.
    const double dentro = a.raio - m.espessuraEixo / 2 - 1;
    p.setPen(QPen(m_sensorOn ? cinza : apagado, 1.0));
    for (double v : g::valoresTicksMenores())
        p.drawLine(g::pontoNoArco(a.centro, dentro, g::anguloDoValor(v)),
                   g::pontoNoArco(a.centro, dentro - m.tickMenor, g::anguloDoValor(v)));
    QFont fonteRotulo = font();
    fonteRotulo.setPixelSize(int(m.fonteRotulos));
    p.setFont(fonteRotulo);
    const QColor corRotulo = m_sensorOn ? QColor(Qt::black) : apagado;
    for (double v : g::valoresRotulos()) {
        const double ang = g::anguloDoValor(v);
        p.setPen(QPen(m_sensorOn ? cinza : apagado, 1.5));
        p.drawLine(g::pontoNoArco(a.centro, dentro, ang), g::pontoNoArco(a.centro, dentro - m.tickMaior, ang));
        const QPointF c = g::pontoNoArco(a.centro, dentro - m.tickMaior - m.fonteRotulos * 1.1, ang);
        const QRectF r(c.x() - m.fonteRotulos * 1.5, c.y() - m.fonteRotulos * 0.7, m.fonteRotulos * 3,
                       m.fonteRotulos * 1.4);
        p.setPen(corRotulo);
        p.drawText(r, Qt::AlignCenter, QString::number(int(v)));
    }
}

void ContainerGauges::_prepararBarra(const QColor &cor)
{
    const qreal dpr = devicePixelRatioF();
    if (!m_barra.isNull() && m_corBarra == cor.rgba() && m_barra.devicePixelRatio() == dpr
        && m_barra.size() == size() * dpr)
        return;
    m_barra = QPixmap(size() * dpr);
    m_barra.setDevicePixelRatio(dpr);
    m_barra.fill(Qt::transparent);
    m_corBarra = cor.rgba();
    QPainter p(&m_barra);
    p.setRenderHint(QPainter::Antialiasing);
    const Arco a = arcoDe(size());
    p.setPen(QPen(cor, a.m.larguraBarra, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(a.caixa, angQt(g::inicioGraus), angQt(g::varreduraGraus));
}

void ContainerGauges::paintEvent(QPaintEvent *e)
{
    _prepararFace();
    QPainter p(this);
    const QRect exposto = e->rect();
    const qreal dpr = m_face.devicePixelRatio();
    // Copies of the still pictures, rectangle by rectangle and in bands of
    // few rows: the painter hands a copy of many rows through a clip to
    // other threads and waits for them, which costs more than the copy.
    QList<QRect> faixas;
    for (const QRect &r : e->region())
        for (int y = r.top(); y <= r.bottom(); y += linhasPorFaixa)
            faixas << (r & QRect(r.left(), y, r.width(), linhasPorFaixa));
    const auto copiar = [&](const QPixmap &pm, const QRect &t) {
        p.drawPixmap(QRectF(t), pm, QRectF(t.x() * dpr, t.y() * dpr, t.width() * dpr, t.height() * dpr));
    };
    for (const QRect &f : faixas)
        copiar(m_face, f);
    p.setRenderHint(QPainter::Antialiasing);
    const Arco a = arcoDe(size());
    const g::Medidas &m = a.m;

    // The range bar from 0 and the marker at the temperature (not animated);
    // neither before the first reading nor for an absent sensor. The bar is
    // the whole bar drawn once, cut at the value under the marker.
    const Ponteiro agora = ponteiroDe(m_temperatura, m_sensorOn);
    const QRect trechoBarra = retanguloDoTrecho(a, g::inicioGraus, agora.fim).toAlignedRect();
    if (agora.comValor && agora.fim > g::inicioGraus && trechoBarra.intersects(exposto)) {
        _prepararBarra(corMarcador());
        // The bar is cut at the value along the radius under the marker: a
        // wedge from the centre, from a little before the scale's start (so
        // the bar's rounded start is whole) to the value, its straight sides
        // far enough out to hold the bar. Only its part over the exposed
        // rectangles is handed to the painter, so the cut costs no more than
        // the pixels repainted, and a small fill stays on this thread.
        const double de = g::inicioGraus - 8.0;
        const double longe = (a.raio + m.larguraBarra + 4) / std::cos(M_PI / 8);
        QPolygonF cunha{a.centro};
        for (double ang = de; ang < agora.fim; ang += 45.0)
            cunha << g::pontoNoArco(a.centro, longe, ang);
        cunha << g::pontoNoArco(a.centro, longe, agora.fim) << a.centro;
        // The cut lies under the marker: a plain (not smoothed) clip will do,
        // one span a row, in bands half as tall.
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        for (const QRect &f : faixas)
            for (int y = f.top(); y <= f.bottom(); y += linhasPorFaixa / 2) {
                const QRect t = f & trechoBarra & QRect(f.left(), y, f.width(), linhasPorFaixa / 2);
                if (t.isEmpty())
                    continue;
                QPainterPath corte;
                corte.addPolygon(cunha.intersected(QPolygonF(QRectF(t))));
                p.setClipPath(corte);
                copiar(m_barra, t);
            }
        p.restore();
    }
    if (agora.comValor) {
        p.setPen(foraDaEscala() ? QPen(Qt::white, 1.5) : QPen(Qt::NoPen));
        p.setBrush(corMarcador());
        const double r = diametroMarcador() / 2;
        p.drawEllipse(g::pontoNoArco(a.centro, a.raio, agora.fim), r, r);
    }

    // Centre text and the note at the bottom of the arc.
    QFont fonte = font();
    fonte.setBold(true);
    const QRectF centro = retanguloCentro(a);
    if (centro.intersects(exposto)) {
        fonte.setPixelSize(std::max(1, int(m.fonteCentro)));
        p.setFont(fonte);
        p.setPen(corCentro());
        // The temperature comes back among a few values: laid out once.
        m_textosCentro.desenhar(p, centro, Qt::AlignCenter, textoCentro());
    }
    const QString nota = textoNota();
    const QRectF caixaNota = retanguloNota(a);
    if (!nota.isEmpty() && caixaNota.intersects(exposto)) {
        fonte.setPixelSize(std::max(1, int(m.fonteNota)));
        p.setFont(fonte);
        p.setPen(corNota());
        p.drawText(caixaNota, Qt::AlignCenter, nota);
    }
}
