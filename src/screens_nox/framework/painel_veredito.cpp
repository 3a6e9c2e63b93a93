/*
 * FaixaVeredito paints itself as a rounded rectangle in its colour, and it repaints only when that
 * colour changes. PainelVeredito stacks this band over the button and relays the button's clicks
 * as botaoPressionado. The band holds the text with a hidden clock icon and time, centred between
 * two stretches. definir updates the band's colour, text, time and accessible name and the
 * button's text, and it skips the name and button text when they are unchanged. aplicarTamanhos
 * applies the screen's sizes, and mostrarDica creates the hint bubble once, over the enclosing
 * TelaTesteBase.
 */
#include "screens_nox/framework/painel_veredito.h"

#include "comum/tema.h"
#include "screens_nox/framework/tela_teste_base.h"
#include "ui/atualizacao_barata.h"
#include "ui/balao_dica.h"
#include "ui/icones.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString rgba(const QColor &c)
{
    // Builds a style sheet colour from integer channels: opaque white gives
    // "rgba(255,255,255,255)".
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}
} // namespace

// The band starts in the colour for a verdict not yet given.
FaixaVeredito::FaixaVeredito(QWidget *parent) : QWidget(parent), m_cor(QColor::fromRgba(cores::naoJulgado)) {}

void FaixaVeredito::definirCor(const QColor &cor)
{
    // An unchanged colour skips the repaint.
    if (cor == m_cor)
        return;
    m_cor = cor;
    update();
}

void FaixaVeredito::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_cor);
    p.drawRoundedRect(QRectF(rect()), 10, 10);
}

PainelVeredito::PainelVeredito(QWidget *parent) : QWidget(parent)
{
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);

    m_faixa = new FaixaVeredito;
    m_faixa->setObjectName(QStringLiteral("faixaVeredito"));
    // The starting minimum is replaced by the button's height plus 4 in aplicarTamanhos.
    m_faixa->setMinimumHeight(40);
    auto *linha = new QHBoxLayout(m_faixa);
    linha->setContentsMargins(8, 4, 8, 4);
    m_texto = new QLabel;
    m_texto->setObjectName(QStringLiteral("textoVeredito"));
    m_texto->setAlignment(Qt::AlignCenter);
    m_texto->setWordWrap(true);
    m_icone = new QLabel;
    m_icone->setPixmap(icones::pixmap(icones::Tipo::relogio, 20, Qt::white));
    m_tempo = new QLabel;
    m_tempo->setObjectName(QStringLiteral("tempoVeredito"));
    // Each second repaints the time only.
    LarguraReservada::reservar(m_tempo);
    for (QLabel *l : {m_texto, m_tempo})
        definirCorTexto(l, Qt::white);
    linha->addStretch(1);
    linha->addWidget(m_texto);
    linha->addWidget(m_icone);
    linha->addWidget(m_tempo);
    linha->addStretch(1);
    m_icone->hide();
    m_tempo->hide();
    col->addWidget(m_faixa);

    m_botao = new QPushButton;
    m_botao->setObjectName(QStringLiteral("botaoIniciar"));
    m_botao->setCursor(Qt::PointingHandCursor);
    m_botao->setFocusPolicy(Qt::StrongFocus);
    // m_corBotao starts as an invalid QColor, so this first call never takes the early return and
    // always sets the style sheet.
    definirCorBotao(QColor::fromRgba(globlalParametros::corGeralsubtom()));
    col->addWidget(m_botao, 0, Qt::AlignHCenter);
    connect(m_botao, &QPushButton::clicked, this, &PainelVeredito::botaoPressionado);
}

void PainelVeredito::definir(const QString &texto, const QColor &cor, const QString &tempo,
                             const QString &textoBotao)
{
    m_faixa->definirCor(cor);
    definirTexto(m_texto, texto);
    definirTempoComIcone(m_icone, m_tempo, tempo);
    // The band reads as one sentence: "Aguarde 01:29".
    const QString nome = !tempo.isEmpty() ? texto + QLatin1Char(' ') + tempo : texto;
    if (m_faixa->accessibleName() != nome)
        m_faixa->setAccessibleName(nome);
    if (m_botao->text() != textoBotao)
        m_botao->setText(textoBotao);
}

void PainelVeredito::definirCorBotao(const QColor &cor)
{
    if (cor == m_corBotao)
        return;
    m_corBotao = cor;
    // The colour passes through only the style sheet. A pressed button shows the theme's main
    // colour, and keyboard focus adds a white border.
    m_botao->setStyleSheet(QStringLiteral("#botaoIniciar { background: %1; color: white; border-radius: 8px;"
                                          " padding: 4px 10px; font-weight: bold; }"
                                          "#botaoIniciar:pressed { background: %2; }"
                                          "#botaoIniciar:focus { border: 2px solid white; }")
                               .arg(rgba(cor), rgba(QColor::fromRgba(globlalParametros::corGeral()))));
}

void PainelVeredito::aplicarTamanhos(const Tamanhos &t)
{
    definirFonte(m_texto, t.fonteFaixa, true);
    definirFonte(m_tempo, t.fonteFaixa, true);
    // The fonts are set on every call, but the clock pixmap is rebuilt only when the band's size
    // changes, at 6 larger than that size.
    if (m_fonteFaixa != t.fonteFaixa) {
        m_fonteFaixa = t.fonteFaixa;
        m_icone->setPixmap(icones::pixmap(icones::Tipo::relogio, t.fonteFaixa + 6, Qt::white));
    }
    // The band is at least 4 taller than the button: a button 36 high gives a band of 40, the
    // constructor's starting minimum.
    m_faixa->setMinimumHeight(t.alturaBotao + 4);
    definirFonte(m_botao, t.fonteBotao, true);
    m_botao->setFixedSize(t.larguraBotao, t.alturaBotao);
}

bool PainelVeredito::dicaVisivel() const
{
    // m_dica is a QPointer, so it is null if no bubble has been made yet or if its screen has
    // deleted it.
    return m_dica && m_dica->isVisible();
}

void PainelVeredito::mostrarDica(const QString &texto)
{
    if (!m_dica) {
        // Over the screen holding the panel (the bubble is wider than the
        // column); a panel outside a screen keeps it inside itself.
        QWidget *camada = this;
        // Walks up the parents to the nearest TelaTesteBase. Without one, the bubble stays inside
        // the panel.
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            if (qobject_cast<TelaTesteBase *>(w)) {
                camada = w;
                break;
            }
        }
        // The bubble is made once per panel. If its parent deletes it, the QPointer becomes null
        // and the next call makes a new bubble.
        m_dica = new BalaoDica(m_botao, camada);
    }
    m_dica->mostrar(texto);
}
