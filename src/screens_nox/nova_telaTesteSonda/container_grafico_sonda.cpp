/*
 * Builds the chart panel as a white frame bordered in the theme colour, stacking the zoom hint
 * row, the chart and the info button row. A transparent child layer is raised over the whole panel
 * so that a left double click anywhere emits duploToque. The info button is raised again above
 * that layer so it stays clickable. resizeEvent keeps the layer matched to the panel's rect and
 * re-raises the button, and atualizarTextos refreshes the translated button caption.
 */
#include "screens_nox/nova_telaTesteSonda/container_grafico_sonda.h"

#include "comum/all_texts.h"
#include "comum/tema.h"
#include "screens_nox/chart/b_line_chart.h"
#include "screens_nox/nova_telaTesteSonda/icones_sonda.h"
#include "ui/icones.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Transparent to single clicks (they reach nothing below anyway); a double
// click anywhere over the panel steps the NOx axis.
class CamadaToque : public QWidget {
public:
    // The callback is moved in; an empty one makes the double click do nothing.
    CamadaToque(QWidget *parent, std::function<void()> aoDuploToque)
        : QWidget(parent), m_aoDuploToque(std::move(aoDuploToque))
    {
        setObjectName(QStringLiteral("camadaToque"));
    }

protected:
    // Double clicks with the right or middle button are dropped here.
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && m_aoDuploToque)
            m_aoDuploToque();
    }

private:
    std::function<void()> m_aoDuploToque;
};

} // namespace

ContainerGraficoSonda::ContainerGraficoSonda(QWidget *parent) : QFrame(parent)
{
    // The theme colour is read once, so the border and the info button keep the colour the panel
    // was built with.
    const QColor geral = QColor::fromRgba(globlalParametros::corGeral());
    setObjectName(QStringLiteral("containerGrafico"));
    setStyleSheet(QStringLiteral("#containerGrafico { background: white; border: 3px solid %1; border-radius: 10px; }")
                      .arg(geral.name()));

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(8, 4, 8, 4);
    col->setSpacing(0);

    auto *topo = new QHBoxLayout;
    // Half-transparent grey (alpha 128 of 255), shared by the touch icon and the zoom hint.
    const QColor cinzaMeio(0x9E, 0x9E, 0x9E, 128);
    auto *iconeToque = new QLabel;
    iconeToque->setPixmap(icones_sonda::toque(18, cinzaMeio));
    m_dicaZoom = new QLabel(QStringLiteral("Zoom NOx  2x"));
    QPalette pal = m_dicaZoom->palette();
    pal.setColor(QPalette::WindowText, cinzaMeio);
    m_dicaZoom->setPalette(pal);
    topo->addStretch(1);
    topo->addWidget(iconeToque);
    topo->addWidget(m_dicaZoom);
    col->addLayout(topo);

    m_grafico = new BLineChart;
    // Stretch 1 gives the chart all the height the two rows leave free.
    col->addWidget(m_grafico, 1);

    auto *base = new QHBoxLayout;
    m_info = new QPushButton;
    m_info->setObjectName(QStringLiteral("botaoInfoSonda"));
    m_info->setIcon(icones::icone(icones::Tipo::info, 18, geral));
    m_info->setFlat(true);
    m_info->setCursor(Qt::PointingHandCursor);
    m_info->setStyleSheet(QStringLiteral("#botaoInfoSonda { color: %1; font-weight: bold; border: none; }")
                              .arg(geral.name()));
    base->addWidget(m_info);
    base->addStretch(1);
    col->addLayout(base);

    // The layer is a plain child outside every layout, so only resizeEvent sets its geometry. The
    // lambda forwards to the panel's own signal.
    m_camada = new CamadaToque(this, [this] { emit duploToque(); });
    m_camada->raise();
    // The info button stays clickable above the layer.
    m_info->raise();
    connect(m_info, &QPushButton::clicked, this, &ContainerGraficoSonda::infoPressionado);
    atualizarTextos();
}

// Comparing first means the repeated calls from each redraw leave an unchanged caption untouched.
void ContainerGraficoSonda::atualizarTextos()
{
    const QString texto = QStringLiteral("Info ") + tr_(QStringLiteral("sonda"));
    if (m_info->text() != texto)
        m_info->setText(texto);
}

void ContainerGraficoSonda::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    // Without this the layer would keep its initial size and miss double clicks on the rest of the
    // panel.
    m_camada->setGeometry(rect());
    // Re-raised on every resize so the button stays above the layer.
    m_info->raise();
}
