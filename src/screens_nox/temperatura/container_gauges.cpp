#include "screens_nox/temperatura/container_gauges.h"

#include "comum/tema.h"
#include "screens_nox/temperatura/geometria_gauge.h"
#include "ui/atualizacao_barata.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace g = geometriaGauge;

namespace {
const QColor cinza = QColor::fromRgba(0xFF9E9E9E);
const QColor apagado = QColor::fromRgba(0x329E9E9E);
const QColor ausente = QColor::fromRgba(g::corTextoAusente);
const QColor alerta = QColor::fromRgba(g::corForaDaEscala);

// Qt's arcs count counter-clockwise in sixteenths of a degree.
int angQt(double graus)
{
    return int(std::lround(-graus * 16));
}
} // namespace

ContainerGauges::ContainerGauges(QWidget *parent) : QWidget(parent)
{
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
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
    m_temperatura = temperatura;
    m_sensorOn = sensorOn;
    _nomear();
    update();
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

void ContainerGauges::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const g::Medidas m = g::medidas(w);
    // The arc fills a square of the smaller side, centred at the top.
    const double lado = std::min(w, double(height()));
    const double raio = g::fracaoRaio * lado / 2 - m.espessuraEixo / 2;
    const QPointF centro(w / 2, lado / 2);
    const QRectF caixa(centro.x() - raio, centro.y() - raio, 2 * raio, 2 * raio);

    // Axis line.
    QPen eixo(m_sensorOn ? cinza : apagado, m.espessuraEixo, Qt::SolidLine, Qt::RoundCap);
    p.setPen(eixo);
    p.drawArc(caixa, angQt(g::inicioGraus), angQt(g::varreduraGraus));

    // Ticks and labels, inside the arc.
    const double dentro = raio - m.espessuraEixo / 2 - 1;
    p.setPen(QPen(m_sensorOn ? cinza : apagado, 1.0));
    for (double v : g::valoresTicksMenores())
        p.drawLine(g::pontoNoArco(centro, dentro, g::anguloDoValor(v)),
                   g::pontoNoArco(centro, dentro - m.tickMenor, g::anguloDoValor(v)));
    QFont fonteRotulo = font();
    fonteRotulo.setPixelSize(int(m.fonteRotulos));
    p.setFont(fonteRotulo);
    const QColor corRotulo = m_sensorOn ? QColor(Qt::black) : apagado;
    for (double v : g::valoresRotulos()) {
        const double a = g::anguloDoValor(v);
        p.setPen(QPen(m_sensorOn ? cinza : apagado, 1.5));
        p.drawLine(g::pontoNoArco(centro, dentro, a), g::pontoNoArco(centro, dentro - m.tickMaior, a));
        const QPointF c = g::pontoNoArco(centro, dentro - m.tickMaior - m.fonteRotulos * 1.1, a);
        const QRectF r(c.x() - m.fonteRotulos * 1.5, c.y() - m.fonteRotulos * 0.7, m.fonteRotulos * 3,
                       m.fonteRotulos * 1.4);
        p.setPen(corRotulo);
        p.drawText(r, Qt::AlignCenter, QString::number(int(v)));
    }

    // The range bar from 0 and the marker at the temperature (not animated);
    // neither before the first reading nor for an absent sensor.
    const bool comValor = m_sensorOn && !g::semLeitura(m_temperatura);
    const double fim = g::anguloDoValor(m_temperatura);
    if (comValor && fim > g::inicioGraus) {
        p.setPen(QPen(corMarcador(), m.larguraBarra, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(caixa, angQt(g::inicioGraus), angQt(fim - g::inicioGraus));
    }
    if (comValor) {
        p.setPen(foraDaEscala() ? QPen(Qt::white, 1.5) : QPen(Qt::NoPen));
        p.setBrush(corMarcador());
        const double r = diametroMarcador() / 2;
        p.drawEllipse(g::pontoNoArco(centro, raio, fim), r, r);
    }

    // Centre text and the note at the bottom of the arc.
    QFont fonte = font();
    fonte.setBold(true);
    fonte.setPixelSize(std::max(1, int(m.fonteCentro)));
    p.setFont(fonte);
    p.setPen(corCentro());
    p.drawText(QRectF(0, centro.y() - m.fonteCentro, w, 2 * m.fonteCentro), Qt::AlignCenter, textoCentro());
    const QString nota = textoNota();
    if (!nota.isEmpty()) {
        fonte.setPixelSize(std::max(1, int(m.fonteNota)));
        p.setFont(fonte);
        p.setPen(corNota());
        const double base = centro.y() + raio * std::sin(g::inicioGraus * M_PI / 180.0);
        p.drawText(QRectF(0, base - m.fonteNota, w, 2 * m.fonteNota), Qt::AlignCenter, nota);
    }
}
