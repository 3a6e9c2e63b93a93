#include "screens_nox/obd/entrada_obd.h"

#include "comum/tema.h"
#include "ui/atualizacao_barata.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QPaintEvent>
#include <QVariantAnimation>
#include <algorithm>

EntradaObd::EntradaObd(const QString &rotulo, const QString &valor, QWidget *parent)
    : QWidget(parent), m_rotulo(rotulo), m_valor(valor)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Settled, it paints every pixel it owns (see paintEvent).
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Read as one phrase, the value with its unit: "Temperatura do ar 30.0 °C".
    setAccessibleName(nomeLeitura(rotulo, valor));
    setAccessibleDescription(valor);
    definirFonte(20);
}

void EntradaObd::definirFonte(int pontos)
{
    if (m_fonteRotulo.pointSize() == pontos && m_fonteValor.pointSize() == pontos)
        return;
    m_fonteRotulo = font();
    m_fonteRotulo.setPointSize(pontos);
    m_fonteValor = m_fonteRotulo;
    m_fonteValor.setWeight(QFont::Medium);
    m_larguraCortada = -1;
    m_larguraTextoValor = -1;
    updateGeometry();
    update();
}

QSize EntradaObd::sizeHint() const
{
    return {200, QFontMetrics(m_fonteRotulo).height() + 20};
}

void EntradaObd::definirValor(const QString &valor)
{
    if (valor == m_valor)
        return;
    m_valor = valor;
    m_larguraTextoValor = -1;
    setAccessibleName(nomeLeitura(m_rotulo, valor));
    setAccessibleDescription(valor);
    update();
}

bool EntradaObd::animando() const
{
    return m_progresso < 1.0;
}

void EntradaObd::aparecer(int atrasoMs)
{
    m_progresso = 0.0;
    if (!m_animacao) {
        m_animacao = new QVariantAnimation(this);
        m_animacao->setDuration(duracaoMs);
        m_animacao->setStartValue(0.0);
        m_animacao->setEndValue(1.0);
        m_animacao->setEasingCurve(QEasingCurve::OutCubic);
        connect(m_animacao, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_progresso = v.toReal();
            update();
        });
        connect(m_animacao, &QVariantAnimation::finished, this, [this] {
            m_progresso = 1.0;
            setAttribute(Qt::WA_OpaquePaintEvent);
            update();
        });
    }
    // Fading in, the list shows through it.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    QTimer::singleShot(atrasoMs, m_animacao, [a = m_animacao] { a->start(); });
    update();
}

void EntradaObd::paintEvent(QPaintEvent *e)
{
    if (m_progresso <= 0.0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool parada = m_progresso >= 1.0;
    const QColor tema = QColor::fromRgba(globlalParametros::corGeral());
    const QRect area = parada ? e->rect() : rect();
    const QRectF caixa = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Settled, the entry covers the list's white itself (the corners outside
    // its rounded box are that white too), and a small area away from the
    // rounded corners (what the scroll hint's arrow repaints) needs no path:
    // the outline there is straight bands of the pen's two pixels.
    const int canto = raioCanto + 2;
    const QRect cantos[4] = {QRect(0, 0, canto, canto), QRect(width() - canto, 0, canto, canto),
                             QRect(0, height() - canto, canto, canto),
                             QRect(width() - canto, height() - canto, canto, canto)};
    const bool tocaCanto = std::any_of(std::begin(cantos), std::end(cantos),
                                       [&](const QRect &c) { return c.intersects(area); });
    if (parada) {
        p.fillRect(area, Qt::white);
    } else {
        p.setOpacity(m_progresso);
        p.translate(0, (1.0 - m_progresso) * height() / 5.0);
    }
    if (!parada || tocaCanto) {
        QPainterPath contorno;
        contorno.addRoundedRect(caixa, raioCanto, raioCanto);
        if (!parada)
            p.fillPath(contorno, Qt::white);
        p.setPen(QPen(tema, 2));
        p.drawPath(contorno);
    } else {
        for (const QRect &faixa : {QRect(0, 0, width(), 2), QRect(0, height() - 2, width(), 2),
                                   QRect(0, 0, 2, height()), QRect(width() - 2, 0, 2, height())})
            p.fillRect(faixa & area, tema);
    }

    const int margem = 12;
    const QRect interno = rect().adjusted(margem, 0, -margem, 0);
    const int larguraRotulo = interno.width() * 2 / 3;
    // The label is cut once per width (the hint over the list repaints the
    // entry under it many times a second).
    if (m_larguraCortada != larguraRotulo) {
        const QFontMetrics fm(m_fonteRotulo);
        m_rotuloCortado = fm.elidedText(m_rotulo, Qt::ElideRight, larguraRotulo - 8);
        m_larguraTextoRotulo = fm.horizontalAdvance(m_rotuloCortado);
        m_larguraCortada = larguraRotulo;
    }
    if (m_larguraTextoValor < 0)
        m_larguraTextoValor = QFontMetrics(m_fonteValor).horizontalAdvance(m_valor);
    // A text is laid out only where the area reaches it.
    const auto alcanca = [&](int x, int largura) { return QRect(x - 2, 0, largura + 4, height()).intersects(area); };
    if (alcanca(interno.left(), m_larguraTextoRotulo)) {
        p.setPen(Qt::black);
        p.setFont(m_fonteRotulo);
        p.drawText(QRect(interno.left(), 0, larguraRotulo, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   m_rotuloCortado);
    }
    if (alcanca(interno.left() + larguraRotulo, m_larguraTextoValor)) {
        p.setPen(Qt::black);
        p.setFont(m_fonteValor);
        p.drawText(QRect(interno.left() + larguraRotulo, 0, interno.width() - larguraRotulo, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, m_valor);
    }
}
