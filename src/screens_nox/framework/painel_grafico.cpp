/*
 * CamadaToque is a transparent button laid over the whole chart panel. It ignores single presses,
 * and it emits duploToque on a left double click or on Enter or Space. PainelGrafico relays that
 * signal as its own duploToque and into passoEixo, which moves the left axis's top round the list
 * of steps and emits alterado. Series switches, whether made here or bound from outside, also emit
 * alterado when toggled, and serieVisivel reads them by position. The layer exists only when the
 * zoom hint does, and resizeEvent keeps it over the whole panel with the info button above it.
 */
#include "screens_nox/framework/painel_grafico.h"

#include "comum/tema.h"
#include "screens_nox/chart/b_line_chart.h"
#include "ui/atualizacao_barata.h"
#include "ui/chave_alternancia.h"
#include "ui/icones.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

CamadaToque::CamadaToque(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("camadaToque"));
    // Reached with Tab only: a click on the chart must not move the keyboard.
    setFocusPolicy(Qt::TabFocus);
}

void CamadaToque::paintEvent(QPaintEvent *)
{
    // Without keyboard focus nothing is drawn, so the layer stays invisible over the chart.
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgba(globlalParametros::corGeralsubtom()), 2, Qt::DashLine));
    // The 4 px inset keeps the 2 px dashed outline from being clipped at the edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), 8, 8);
}

void CamadaToque::mousePressEvent(QMouseEvent *e)
{
    // An ignored press never sets the button down, so a single click never clicks it; Qt passes
    // the event on to the parent panel.
    e->ignore();
}

void CamadaToque::mouseReleaseEvent(QMouseEvent *e)
{
    e->ignore();
}

void CamadaToque::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Only a left double click steps the axis.
    if (e->button() == Qt::LeftButton)
        emit duploToque();
}

void CamadaToque::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        emit duploToque();
        return;
    }
    // Other keys, Tab among them, keep the button's usual handling.
    QAbstractButton::keyPressEvent(e);
}

PainelGrafico::Opcoes PainelGrafico::zoomNOx(bool botaoInfo)
{
    // The steps are the left axis's tops in ppm, starting at 3600.
    return {.dicaZoom = QStringLiteral("Zoom NOx  2x"), .botaoInfo = botaoInfo, .degrausEixo = {3600, 1000, 200, 20}};
}

PainelGrafico::PainelGrafico(const Opcoes &opcoes, QWidget *parent) : QFrame(parent), m_degraus(opcoes.degrausEixo)
{
    const QColor geral = QColor::fromRgba(globlalParametros::corGeral());
    setObjectName(QStringLiteral("painelGrafico"));
    setStyleSheet(QStringLiteral("#painelGrafico { background: white; border: 3px solid %1; border-radius: 10px; }")
                      .arg(geral.name()));

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(8, 4, 8, 4);
    col->setSpacing(0);

    if (!opcoes.dicaZoom.isEmpty()) {
        auto *topo = new QHBoxLayout;
        // This is mid grey at alpha 128 of 255, so it reads as half transparent.
        const QColor cinzaMeio(0x9E, 0x9E, 0x9E, 128);
        auto *iconeToque = new QLabel;
        iconeToque->setPixmap(icones::pixmap(icones::Tipo::toque, 18, cinzaMeio));
        m_dicaZoom = new QLabel(opcoes.dicaZoom);
        m_dicaZoom->setObjectName(QStringLiteral("dicaZoom"));
        QPalette pal = m_dicaZoom->palette();
        pal.setColor(QPalette::WindowText, cinzaMeio);
        m_dicaZoom->setPalette(pal);
        topo->addStretch(1);
        topo->addWidget(iconeToque);
        topo->addWidget(m_dicaZoom);
        col->addLayout(topo);
    }

    m_grafico = new BLineChart;
    col->addWidget(m_grafico, 1);

    if (opcoes.botaoInfo) {
        auto *base = new QHBoxLayout;
        m_info = new QPushButton;
        m_info->setObjectName(QStringLiteral("botaoInfo"));
        m_info->setIcon(icones::icone(icones::Tipo::info, 18, geral));
        m_info->setFlat(true);
        m_info->setCursor(Qt::PointingHandCursor);
        m_info->setStyleSheet(
            QStringLiteral("#botaoInfo { color: %1; font-weight: bold; border: none; }").arg(geral.name()));
        base->addWidget(m_info);
        base->addStretch(1);
        col->addLayout(base);
        connect(m_info, &QPushButton::clicked, this, &PainelGrafico::infoPressionado);
    }

    // The layer is made only when there is a hint, so a panel without a hint has no double tap.
    if (m_dicaZoom) {
        // The layer is a child outside the layout, so its geometry comes only from resizeEvent.
        m_camada = new CamadaToque(this);
        m_camada->setAccessibleName(opcoes.dicaZoom);
        connect(m_camada, &CamadaToque::duploToque, this, &PainelGrafico::duploToque);
        // A double tap reaches the screen as the panel's duploToque and also steps the axis.
        connect(this, &PainelGrafico::duploToque, this, &PainelGrafico::passoEixo);
        // Raised over the chart and the hint, both of which were created earlier.
        m_camada->raise();
        // The info button stays clickable above the layer.
        if (m_info)
            m_info->raise();
    }
}

void PainelGrafico::passoEixo()
{
    if (m_degraus.isEmpty())
        return;
    // The index wraps round: with 4 steps, index 3 goes to 0, so 20 goes back to 3600.
    m_degrau = (m_degrau + 1) % m_degraus.size();
    emit alterado();
}

ChaveAlternancia *PainelGrafico::novaChave(const QString &rotulo)
{
    // m_chaves also counts switches bound from outside, so the colour follows the series'
    // position. The index is clamped to the last colour, so every switch past the palette's length
    // shares that last colour.
    const int serie = std::min(int(m_chaves.size()), int(std::size(cores::serie)) - 1);
    auto *chave = new ChaveAlternancia(rotulo, QColor::fromRgba(cores::serie[serie]),
                                       QColor::fromRgba(cores::naoJulgado));
    definirCorTexto(chave, Qt::white);
    vincularChave(chave);
    // Only switches made here are listed, so aplicarFonteChaves leaves the ones the screen built
    // alone.
    m_chavesFeitas.append(chave);
    return chave;
}

void PainelGrafico::aplicarFonteChaves(int pontos)
{
    for (ChaveAlternancia *c : std::as_const(m_chavesFeitas)) {
        definirFonte(c, pontos, true);
        c->updateGeometry();
    }
}

void PainelGrafico::vincularChave(QAbstractButton *chave)
{
    m_chaves.append(chave);
    connect(chave, &QAbstractButton::toggled, this, &PainelGrafico::alterado);
}

bool PainelGrafico::serieVisivel(int i) const
{
    // An index without a switch counts as drawn: i = 5 with three switches gives true, and so does
    // i = -1.
    return i < 0 || i >= m_chaves.size() || m_chaves.at(i)->isChecked();
}

void PainelGrafico::definirTextoInfo(const QString &texto)
{
    // The text is set only when it differs from the current one.
    if (m_info && m_info->text() != texto)
        m_info->setText(texto);
}

void PainelGrafico::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    if (m_camada) {
        // The layer covers the whole panel again after each resize, and the info button is raised
        // back above it.
        m_camada->setGeometry(rect());
        if (m_info)
            m_info->raise();
    }
}
