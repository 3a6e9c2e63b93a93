/*
 * Assembles the visualisation panel: the vehicle name on top, a stack holding the chart and the
 * diagram with a vertical toggle button beside it, and a footer with the condition text and three
 * switches for the chart's series. Until definirDiagrama hands over the diagram, a blank widget
 * holds its page; mostrarGrafico chooses which page shows. The footer turns from a row into a
 * column when the panel is narrow or the condition text does not fit beside the switches, checked
 * on each resize and each new condition text. BotaoVertical and TextoAjustavel are the hand-drawn
 * button and the shrinking text it uses.
 */
#include "screens_nox/eficiencia/painel_visualizacao.h"

#include "comum/all_texts.h"
#include "comum/tema.h"
#include "screens_nox/eficiencia/container_diagrama.h"
#include "screens_nox/framework/painel_grafico.h"
#include "ui/atualizacao_barata.h"
#include "ui/chave_alternancia.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

QColor tema()
{
    // Read on every call, so each paint uses the current theme colour.
    return QColor::fromRgba(globlalParametros::corGeral());
}

} // namespace

BotaoVertical::BotaoVertical(QWidget *parent) : BotaoTeclado<QPushButton>(parent)
{
    setCursor(Qt::PointingHandCursor);
    definirMarca(tema());
}

QSize BotaoVertical::sizeHint() const
{
    const QFontMetrics fm(font());
    // Width and height are swapped because the text runs vertically: with text 60 px wide and a
    // font 16 px high the hint is 30 wide and 88 tall.
    return {fm.height() + 14, fm.horizontalAdvance(text()) + 28};
}

void BotaoVertical::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(tema(), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    // Read from bottom to top, as a tab at the right edge.
    p.translate(0, height());
    // After moving the origin to the bottom-left corner and turning by -90°, x runs upwards, so
    // the text rectangle is height() long and width() across.
    p.rotate(-90);
    p.setPen(tema());
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
    // The focus mark is drawn in the button's own unturned coordinates.
    p.resetTransform();
    if (focoTeclado::marcaVisivel(this))
        focoTeclado::desenharMarca(this, tema(), 3, 5);
}

TextoAjustavel::TextoAjustavel(QWidget *parent) : QLabel(parent)
{
    QFont f = font();
    f.setBold(true);
    f.setPointSize(maximo);
    setFont(f);
    // With the width ignored, the label takes the width the layout gives it and the font shrinks
    // to that width instead of the text widening the row.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

int TextoAjustavel::pontosNaLargura() const
{
    QFont f = font();
    // Sizes are tried from maximo downwards and the first whose text fits is taken; if none above
    // minimo fits, minimo is returned.
    for (int pt = maximo; pt > minimo; --pt) {
        f.setPointSize(pt);
        if (QFontMetrics(f).horizontalAdvance(text()) <= width())
            return pt;
    }
    return minimo;
}

void TextoAjustavel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont f = font();
    f.setPointSize(pontosNaLargura());
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    // At minimo, text still wider than the label is cut at the right with an ellipsis.
    const QString t = QFontMetrics(f).elidedText(text(), Qt::ElideRight, width());
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, t);
}

PainelVisualizacao::PainelVisualizacao(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("painelVisualizacao"));
    setStyleSheet(QStringLiteral("#painelVisualizacao { background: white; border-radius: 10px; }"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(8, 4, 4, 4);
    col->setSpacing(2);

    m_veiculo = new QLabel;
    m_veiculo->setObjectName(QStringLiteral("nomeVeiculo"));
    m_veiculo->setAlignment(Qt::AlignCenter);
    m_veiculo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    col->addWidget(m_veiculo);

    auto *area = new QHBoxLayout;
    area->setSpacing(4);
    m_pilha = new QStackedLayout;
    m_pilha->setStackingMode(QStackedLayout::StackOne);
    m_grafico = new PainelGrafico(PainelGrafico::zoomNOx());
    // The placeholder keeps the diagram's page in the stack before any diagram is given.
    m_espacoDiagrama = new QWidget;
    m_pilha->addWidget(m_espacoDiagrama);
    m_pilha->addWidget(m_grafico);
    area->addLayout(m_pilha, 1);
    m_alternar = new BotaoVertical;
    m_alternar->setObjectName(QStringLiteral("botaoDiagramaGrafico"));
    area->addWidget(m_alternar, 0, Qt::AlignVCenter);
    col->addLayout(area, 1);

    // A plain QBoxLayout so _ajustarRodape can switch its direction.
    m_rodape = new QBoxLayout(QBoxLayout::LeftToRight);
    m_rodape->setSpacing(4);
    m_status = new TextoAjustavel;
    m_status->setObjectName(QStringLiteral("statusCondicao"));
    m_rodape->addWidget(m_status, 1);
    auto *chaves = new QHBoxLayout;
    chaves->setSpacing(10);
    // The stretch ahead of the switches keeps them at the right end of their row.
    chaves->addStretch(1);
    m_rodape->addLayout(chaves);
    const auto chave = [&](const QString &rotulo, QRgb cor) {
        // Each switch starts on, grey being its off colour.
        auto *c = new ChaveAlternancia(rotulo, QColor::fromRgba(cor), QColor(0xBD, 0xBD, 0xBD));
        c->setChecked(true);
        chaves->addWidget(c);
        return c;
    };
    m_chaveAntes = chave(tr_(QStringLiteral("noxantes")), 0xFF08B016);
    m_chaveDepois = chave(tr_(QStringLiteral("noxdepois")), 0xFFFF1500);
    m_chaveCarga = chave(tr_(QStringLiteral("carga")) + QStringLiteral(" (%)"), 0xFF1C71E0);
    // Bound in the chart's order of series.
    for (ChaveAlternancia *c : {m_chaveDepois, m_chaveCarga, m_chaveAntes})
        m_grafico->vincularChave(c);
    col->addLayout(m_rodape);
    // With no diagram yet, this shows the placeholder page.
    mostrarGrafico(false);
}

void PainelVisualizacao::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    _ajustarRodape();
}

bool PainelVisualizacao::statusEmLinhaPropria() const
{
    return m_rodape->direction() == QBoxLayout::TopToBottom;
}

bool PainelVisualizacao::statusCabeAoLadoDasChaves() const
{
    // What is left beside the switches, at the text's smallest size.
    const QMargins m = layout()->contentsMargins();
    // Item 1 of the footer is the switches' layout, added after the condition text.
    const int chaves = m_rodape->itemAt(1)->sizeHint().width();
    const int livre = width() - m.left() - m.right() - chaves - m_rodape->spacing();
    QFont f = m_status->font();
    f.setPointSize(TextoAjustavel::minimo);
    // Measured at the smallest size: if even that does not fit, the text goes to a line of its
    // own.
    return QFontMetrics(f).horizontalAdvance(m_status->text()) <= livre;
}

void PainelVisualizacao::_ajustarRodape()
{
    // A narrow panel, or a condition text too long to sit beside the
    // switches, puts the text on a line of its own above them, so it is read
    // whole (it names the conditions without a reading).
    const bool aoLado = width() >= 900 && statusCabeAoLadoDasChaves();
    const auto direcao = aoLado ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // The direction is set only when it changes.
    if (m_rodape->direction() != direcao)
        m_rodape->setDirection(direcao);
}

void PainelVisualizacao::definirDiagrama(ContainerDiagrama *diagrama)
{
    // Only the first diagram is taken; later calls do nothing.
    if (m_diagrama)
        return;
    m_diagrama = diagrama;
    // The page shown before is kept: if the chart was showing it stays, otherwise the new diagram
    // replaces the placeholder.
    const bool grafico = m_pilha->currentWidget() == m_grafico;
    m_pilha->addWidget(diagrama);
    mostrarGrafico(grafico);
}

void PainelVisualizacao::mostrarGrafico(bool grafico)
{
    QWidget *alvo = grafico ? static_cast<QWidget *>(m_grafico)
                            : (m_diagrama ? static_cast<QWidget *>(m_diagrama) : m_espacoDiagrama);
    if (m_pilha->currentWidget() != alvo)
        m_pilha->setCurrentWidget(alvo);
}

void PainelVisualizacao::definirTextos(const QString &veiculo, const QString &status, const QString &rotuloBotao)
{
    definirTexto(m_veiculo, veiculo);
    // The footer is checked again only when the condition text changes.
    if (m_status->text() != status) {
        m_status->setText(status);
        m_status->setAccessibleName(status);
        _ajustarRodape();
    }
    if (m_alternar->text() != rotuloBotao) {
        m_alternar->setText(rotuloBotao);
        m_alternar->setAccessibleName(rotuloBotao);
        // The button's size hint depends on its text, so the layout is asked to measure it again.
        m_alternar->updateGeometry();
    }
}

void PainelVisualizacao::aplicarTamanhos(int fonteVeiculo, int fonteChaves)
{
    definirFonte(m_veiculo, fonteVeiculo, true);
    // The toggle button uses the switches' font size.
    definirFonte(m_alternar, fonteChaves, true);
    for (QWidget *c : {static_cast<QWidget *>(m_chaveAntes), static_cast<QWidget *>(m_chaveDepois),
                       static_cast<QWidget *>(m_chaveCarga)})
        definirFonte(c, fonteChaves, true);
}
