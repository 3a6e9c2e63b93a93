/*
 * Builds and keeps the OBD parameter list: an opaque white content widget inside a scroll area,
 * with a scroll hint floating over the frame. definir matches the incoming list against the
 * entries already shown by parameter type, so existing widgets are reused and only new ones
 * animate in. It then reorders the layout to match. Whenever the scroll bar's value or range
 * changes, and after resize and show events once layout has run, the hint's visibility is worked
 * out again. A tap on the hint runs an eased animation of the scroll bar's value.
 */
#include "screens_nox/obd/container_de_falhas_eobd.h"

#include "screens_nox/obd/dica_rolagem.h"
#include "screens_nox/obd/entrada_obd.h"
#include "ui/atualizacao_barata.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

ContainerDeFalhasEobd::ContainerDeFalhasEobd(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ContainerDeFalhasEobd"));
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    auto *conteudo = new QWidget;
    conteudo->setObjectName(QStringLiteral("listaObd"));
    // The list covers its white itself (an opaque fill, where a style sheet's
    // background would not count as one): the scroll hint's arrow, moving
    // over it, repaints the list there and not every panel under it.
    cobrirFundo(conteudo, Qt::white);
    m_lista = new QVBoxLayout(conteudo);
    m_lista->setContentsMargins(6, 6, 10, 6);
    m_lista->setSpacing(8);
    // The stretch stays last: entries are inserted at indices before it, so they pack at the top
    // and the spare height collects below them.
    m_lista->addStretch(1);
    m_area = new QScrollArea;
    m_area->setObjectName(QStringLiteral("areaObd"));
    m_area->setFrameShape(QFrame::NoFrame);
    // The content takes the viewport's width, so entries span it and only the list's height makes
    // the view scroll.
    m_area->setWidgetResizable(true);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_area->setWidget(conteudo);
    m_area->setStyleSheet(QStringLiteral(
        "QScrollArea#areaObd { background: white; }"
        "QScrollBar:vertical { width: 5px; background: transparent; margin: 0; }"
        "QScrollBar::handle:vertical { background: #90909090; border-radius: 2px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    coluna->addWidget(m_area);

    // The hint is a child of the frame, not of the scrolled content, so it stays in place while
    // the list moves under it.
    m_dica = new DicaRolagem(this);
    connect(m_dica, &QAbstractButton::clicked, this, &ContainerDeFalhasEobd::rolarMais);
    m_rolagem = new QVariantAnimation(this);
    m_rolagem->setDuration(rolagemDicaMs);
    m_rolagem->setEasingCurve(QEasingCurve::OutCubic);
    // Each step sets the scroll bar directly, which fires valueChanged and so judges the hint
    // again.
    connect(m_rolagem, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { m_area->verticalScrollBar()->setValue(v.toInt()); });

    QScrollBar *barra = m_area->verticalScrollBar();
    connect(barra, &QScrollBar::valueChanged, this, &ContainerDeFalhasEobd::_atualizarDica);
    connect(barra, &QScrollBar::rangeChanged, this, &ContainerDeFalhasEobd::_atualizarDica);
}

QList<EntradaObd *> ContainerDeFalhasEobd::entradas() const
{
    QList<EntradaObd *> r;
    for (const auto &e : m_entradas)
        r << e.second;
    return r;
}

void ContainerDeFalhasEobd::definir(const QList<ValoresObd::Entrada> &valores, const ValoresObd &rotulos)
{
    // Same parameters in the same order (the usual case): texts only.
    bool mesmaOrdem = valores.size() == m_entradas.size();
    for (qsizetype i = 0; mesmaOrdem && i < valores.size(); ++i)
        mesmaOrdem = valores[i].first == m_entradas[i].first;
    if (mesmaOrdem) {
        for (qsizetype i = 0; i < valores.size(); ++i)
            m_entradas[i].second->definirValor(valores[i].second);
        return;
    }

    // A type already shown keeps its widget, and with it its finished appearance, and only gets
    // the new text. Shown [A,B] with [B,C] arriving reuses B, creates C with delay 0, and deletes
    // A.
    QHash<OBDType, EntradaObd *> existentes;
    for (const auto &e : m_entradas)
        existentes.insert(e.first, e.second);
    QList<QPair<OBDType, EntradaObd *>> novas;
    // Counts only new entries, so reused ones do not delay them: three new entries start at 0, 100
    // and 200 ms.
    int novasAgora = 0;
    for (const auto &[tipo, texto] : valores) {
        // take removes the match, so what is left after the loop is the entries whose types did
        // not arrive; a type repeated in valores finds nothing the second time and gets a new
        // widget.
        EntradaObd *e = existentes.take(tipo);
        if (e) {
            e->definirValor(texto);
        } else {
            // A new entry takes the font size last given to aplicarTamanhos.
            e = new EntradaObd(rotulos.rotulo(tipo), texto);
            e->definirFonte(m_fonte);
            // Entries that join together follow one another.
            e->aparecer(novasAgora++ * atrasoPorEntradaMs);
        }
        novas.append({tipo, e});
    }
    for (EntradaObd *velha : existentes)
        delete velha;
    m_entradas = novas;
    // Each entry is placed at its index in turn, so the layout follows m_entradas' order with the
    // stretch after them.
    for (qsizetype i = 0; i < m_entradas.size(); ++i)
        m_lista->insertWidget(int(i), m_entradas[i].second);
}

void ContainerDeFalhasEobd::aplicarTamanhos(int fonte)
{
    // Kept for entries that definir creates later.
    m_fonte = fonte;
    for (const auto &e : m_entradas)
        e.second->definirFonte(fonte);
}

void ContainerDeFalhasEobd::rolarMais()
{
    QScrollBar *barra = m_area->verticalScrollBar();
    m_rolagem->stop();
    m_rolagem->setStartValue(barra->value());
    // Stopped first, so a second tap starts from the current position. The end is clamped: at
    // value 350 with maximum 400 it ends at 400, not 450.
    m_rolagem->setEndValue(std::min(barra->maximum(), barra->value() + distanciaDica));
    m_rolagem->start();
}

void ContainerDeFalhasEobd::_atualizarDica()
{
    const QScrollBar *barra = m_area->verticalScrollBar();
    // Shown only while the frame is visible, the list scrolls at all, and at least distanciaDica
    // px remain below. With maximum 400 and value 320 only 80 remain, so it hides.
    m_dica->definirVisivel(isVisible() && barra->maximum() > 0 && barra->maximum() - barra->value() >= distanciaDica);
}

void ContainerDeFalhasEobd::_posicionarDica()
{
    // Centred across the frame, 6 px above its bottom edge.
    m_dica->move((width() - m_dica->width()) / 2, height() - m_dica->height() - 6);
}

void ContainerDeFalhasEobd::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    _posicionarDica();
    // After the frame that lays the list out.
    QTimer::singleShot(0, this, &ContainerDeFalhasEobd::_atualizarDica);
}

void ContainerDeFalhasEobd::showEvent(QShowEvent *e)
{
    QFrame::showEvent(e);
    // Deferred like in resizeEvent, so the scroll range is up to date when the hint is judged.
    QTimer::singleShot(0, this, &ContainerDeFalhasEobd::_atualizarDica);
}
