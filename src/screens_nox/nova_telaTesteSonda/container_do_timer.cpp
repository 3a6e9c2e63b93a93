/*
 * Draws the verdict band and the start button. FaixaVeredito fills a rounded rectangle in its
 * current colour. ContainerDoTimer lays text, a clock icon and a time over that band, with the
 * button beneath it. definir updates the band on each redraw, touching only what changed;
 * aplicarTamanhos resizes everything from TamanhosSonda; and mostrarDica shows a floating hint
 * above the button, which a single-shot timer hides.
 */
#include "screens_nox/nova_telaTesteSonda/container_do_timer.h"

#include "comum/tema.h"
#include "ui/atualizacao_barata.h"
#include "screens_nox/nova_telaTesteSonda/icones_sonda.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// The band starts in the unjudged grey until the first definir.
FaixaVeredito::FaixaVeredito(QWidget *parent) : QWidget(parent), m_cor(QColor::fromRgba(cores::naoJulgado)) {}

void FaixaVeredito::definirCor(const QColor &cor)
{
    // Repaints only on a real colour change, since definir runs on every redraw.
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
    // With no pen, only the fill shows, with antialiased 10-pixel corners.
    p.drawRoundedRect(QRectF(rect()), 10, 10);
}

ContainerDoTimer::ContainerDoTimer(QWidget *parent) : QWidget(parent)
{
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);

    m_faixa = new FaixaVeredito;
    m_faixa->setMinimumHeight(40);
    // The layout sits on the band itself, so the labels are drawn inside the painted rectangle.
    auto *linha = new QHBoxLayout(m_faixa);
    linha->setContentsMargins(8, 4, 8, 4);
    m_texto = new QLabel;
    m_texto->setAlignment(Qt::AlignCenter);
    m_texto->setWordWrap(true);
    m_icone = new QLabel;
    m_icone->setPixmap(icones_sonda::relogio(20, Qt::white));
    m_tempo = new QLabel;
    for (QLabel *l : {m_texto, m_tempo})
        definirCorTexto(l, Qt::white);
    linha->addStretch(1);
    linha->addWidget(m_texto);
    linha->addWidget(m_icone);
    linha->addWidget(m_tempo);
    linha->addStretch(1);
    // The icon and time stay hidden until definir receives a non-empty time.
    m_icone->hide();
    m_tempo->hide();
    col->addWidget(m_faixa);

    m_botao = new QPushButton;
    m_botao->setObjectName(QStringLiteral("botaoIniciar"));
    m_botao->setCursor(Qt::PointingHandCursor);
    m_botao->setStyleSheet(QStringLiteral("#botaoIniciar { background: #%1; color: white; border-radius: 8px;"
                                          " padding: 4px 10px; font-weight: bold; }"
                                          "#botaoIniciar:pressed { background: #%2; }")
                               .arg(globlalParametros::corGeralsubtom() & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                               .arg(globlalParametros::corGeral() & 0xFFFFFF, 6, 16, QLatin1Char('0')));
    col->addWidget(m_botao, 0, Qt::AlignHCenter);

    m_timerDica.setSingleShot(true);
    connect(&m_timerDica, &QTimer::timeout, this, [this] {
        // m_dica stays null until the first mostrarDica call.
        if (m_dica)
            m_dica->hide();
    });
}

void ContainerDoTimer::definir(const QString &texto, const QColor &cor, const QString &tempo,
                               const QString &textoBotao)
{
    m_faixa->definirCor(cor);
    definirTexto(m_texto, texto);
    const bool comTempo = !tempo.isEmpty();
    // An empty time leaves the last time text in the now-hidden label.
    if (comTempo)
        definirTexto(m_tempo, tempo);
    // Visibility is touched only when it disagrees with comTempo: for example, a hidden time plus
    // a new time shows both icon and time.
    if (m_tempo->isHidden() == comTempo) {
        m_icone->setVisible(comTempo);
        m_tempo->setVisible(comTempo);
    }
    if (m_botao->text() != textoBotao)
        m_botao->setText(textoBotao);
}

void ContainerDoTimer::aplicarTamanhos(const TamanhosSonda &t, int larguraJanela)
{
    definirFonte(m_texto, t.fonteFaixa, true);
    definirFonte(m_tempo, t.fonteFaixa, true);
    // The pixmap is rebuilt only when the band font changes, at font size plus 6.
    if (m_fonteFaixa != t.fonteFaixa) {
        m_fonteFaixa = t.fonteFaixa;
        m_icone->setPixmap(icones_sonda::relogio(t.fonteFaixa + 6, Qt::white));
    }
    // The band is kept at least 4 pixels taller than the button.
    m_faixa->setMinimumHeight(t.alturaBotao + 4);
    definirFonte(m_botao, t.fonteBotao, true);
    m_botao->setFixedHeight(t.alturaBotao);
    // A fifth of the window wide, never wider than the data column.
    m_botao->setFixedWidth(std::min(larguraJanela / 5, t.larguraColuna - 8));
}

bool ContainerDoTimer::dicaVisivel() const
{
    return m_dica && m_dica->isVisible();
}

void ContainerDoTimer::mostrarDica(const QString &texto)
{
    QWidget *janela = window();
    if (!m_dica) {
        // Parented to the window so the hint floats above every widget there and is not clipped by
        // this container.
        m_dica = new QLabel(janela);
        m_dica->setObjectName(QStringLiteral("dicaBotao"));
        m_dica->setStyleSheet(QStringLiteral("#dicaBotao { background: rgba(60,60,60,230); color: white;"
                                             " border-radius: 6px; padding: 6px 10px; }"));
        // Clicks pass through the hint to whatever lies beneath it.
        m_dica->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_dica->setText(texto);
    m_dica->adjustSize();
    const QPoint topoBotao = m_botao->mapTo(janela, QPoint(m_botao->width() / 2, 0));
    // Centred over the button and clamped inside the window; a hint wider than the window sits at
    // x 0.
    int x = std::clamp(topoBotao.x() - m_dica->width() / 2, 0, std::max(0, janela->width() - m_dica->width()));
    // Placed 6 pixels above the button, never above the window's top edge.
    m_dica->move(x, std::max(0, topoBotao.y() - m_dica->height() - 6));
    m_dica->show();
    m_dica->raise();
    // Restarted on every call, so a repeated hint stays up for the full duration.
    m_timerDica.start(duracaoDicaMs);
}
