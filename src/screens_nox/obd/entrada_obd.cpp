#include "screens_nox/obd/entrada_obd.h"

#include "comum/tema.h"
#include "ui/atualizacao_barata.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>

EntradaObd::EntradaObd(const QString &rotulo, const QString &valor, QWidget *parent)
    : QWidget(parent), m_rotulo(rotulo), m_valor(valor)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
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
            update();
        });
    }
    QTimer::singleShot(atrasoMs, m_animacao, [a = m_animacao] { a->start(); });
    update();
}

void EntradaObd::paintEvent(QPaintEvent *)
{
    if (m_progresso <= 0.0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_progresso);
    p.translate(0, (1.0 - m_progresso) * height() / 5.0);

    const QRectF caixa = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath contorno;
    contorno.addRoundedRect(caixa, 10, 10);
    p.fillPath(contorno, Qt::white);
    p.setPen(QPen(QColor::fromRgba(globlalParametros::corGeral()), 2));
    p.drawPath(contorno);

    const int margem = 12;
    const QRect interno = rect().adjusted(margem, 0, -margem, 0);
    const int larguraRotulo = interno.width() * 2 / 3;
    p.setPen(Qt::black);
    p.setFont(m_fonteRotulo);
    const QString rotulo = QFontMetrics(m_fonteRotulo).elidedText(m_rotulo, Qt::ElideRight, larguraRotulo - 8);
    p.drawText(QRect(interno.left(), 0, larguraRotulo, height()), Qt::AlignLeft | Qt::AlignVCenter, rotulo);
    p.setFont(m_fonteValor);
    p.drawText(QRect(interno.left() + larguraRotulo, 0, interno.width() - larguraRotulo, height()),
               Qt::AlignLeft | Qt::AlignVCenter, m_valor);
}
