/*
 * Draws the start menu: each Btinicio card paints its picture and title band at a base size and is
 * scaled when shown smaller, and Carrossel lays the cards out in a loop around a continuous
 * position that a 300 ms animation moves toward an integer target. The target m_alvo decides the
 * centre card, its Tab focus and the index reported when a turn settles; the drawn position
 * m_posicao trails it during animation or drag. IndicatorCarousel's arrows and dots call the
 * carousel's turn methods, and definirCentro marks the active dot and refreshes the arrows'
 * descriptions. Cards must be added through adicionar so they get the current geometry and the
 * drag filter.
 */
#include "shell/carrossel_menu.h"

#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "comum/tema.h"
#include "ui/icones.h"
#include "ui/foco_teclado.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <cmath>

namespace {
// Read on each call, so the cards and dots follow the current value.
QColor corGeral() { return QColor::fromRgba(globlalParametros::corGeral()); }

// The menu redraws on every chunk received: touch only what changed.
void nomear(QAbstractButton *b, const QString &nome, const QString &descricao = {})
{
    if (b->accessibleName() != nome)
        b->setAccessibleName(nome);
    if (b->accessibleDescription() != descricao)
        b->setAccessibleDescription(descricao);
}
} // namespace

// ---------------------------------------------------------------- Btinicio

Btinicio::Btinicio(const QString &titulo, const QString &imagem, QWidget *parent)
    : QAbstractButton(parent), m_titulo(titulo)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus); // the carousel hands the Tab focus to the centre card
    setText(titulo); // the accessible name
    // Only the header now: the picture is decoded for its box once the card
    // knows its size.
    m_caminhoImagem = Configuracoes::mainAddr() + QLatin1Char('/') + imagem;
    // QImageReader::size reads only the header; an unreadable file gives an invalid size, which
    // leaves tamanhoDecodificado returning it unchanged and carregarImagem returning early.
    m_tamanhoOriginal = QImageReader(m_caminhoImagem).size();
}

QSizeF Btinicio::caixaImagem() const
{
    const double faixa = alturaFaixaTitulo(m_alturaJanela);
    // Example: window 720 and carousel 430 give a 290x380 card and a 40 px band, so the box is
    // min(340, 340) = 340 high, 290x340 in all; it never drops below 10.
    const double altura = std::min<double>(m_alturaCarrossel - 90, m_base.height() - faixa);
    return QSizeF(m_base.width(), std::max(altura, 10.0));
}

QSize Btinicio::tamanhoDecodificado(const QSize &original, const QSizeF &caixa, qreal escalaTela)
{
    // With no known size or an empty box, nothing can be computed, and the original size is
    // returned.
    if (original.isEmpty() || caixa.isEmpty())
        return original;
    // Cover: the box filled, what overflows cut. The centre card is drawn at
    // the base size, the largest it gets.
    const QSizeF s = QSizeF(original).scaled(caixa * escalaTela, Qt::KeepAspectRatioByExpanding);
    // Rounding up keeps the decoded picture from falling a pixel short of the box it covers.
    const QSize inteiro(int(std::ceil(s.width())), int(std::ceil(s.height())));
    // Example: a 1000x800 picture for a 290x340 box at scale 1 covers at 0.425, giving 425x340,
    // smaller on both sides, so that is decoded; if either side would reach the original, the full
    // size is kept, so pictures are never enlarged.
    if (inteiro.width() >= original.width() || inteiro.height() >= original.height())
        return original;
    return inteiro;
}

void Btinicio::carregarImagem()
{
    const QSize alvo = tamanhoDecodificado(m_tamanhoOriginal, caixaImagem(), devicePixelRatioF());
    // A pixmap already at the target size is kept, so repeated geometry calls with unchanged sizes
    // do not read the file again.
    if (alvo.isEmpty() || (!m_imagem.isNull() && m_imagem.size() == alvo))
        return;
    QImageReader leitor(m_caminhoImagem);
    // The scaled size is set only when it is smaller, so the reader decodes at full size
    // otherwise.
    if (alvo != m_tamanhoOriginal)
        leitor.setScaledSize(alvo);
    const QImage imagem = leitor.read();
    // A failed read leaves a null pixmap, and desenhar tries loading again on the next paint.
    m_imagem = imagem.isNull() ? QPixmap() : QPixmap::fromImage(imagem);
}

QSize Btinicio::tamanhoCartao(int h, int c)
{
    // Width comes from three window-height bands (up to 450 gives 210, up to 800 gives 290, above
    // gives 400); height is the carousel height less 20 or 50, at least 60.
    const int largura = h <= 450 ? 210 : (h <= 800 ? 290 : 400);
    const int altura = h <= 450 ? c - 20 : c - 50;
    return QSize(largura, std::max(altura, 60));
}

void Btinicio::definirGeometriaBase(int alturaJanela, int alturaCarrossel)
{
    m_alturaJanela = alturaJanela;
    m_alturaCarrossel = alturaCarrossel;
    m_base = tamanhoCartao(alturaJanela, alturaCarrossel);
    // The image box depends on both heights, so the picture is decoded again for the new box.
    carregarImagem();
    update();
}

void Btinicio::definirTitulo(const QString &titulo)
{
    // The menu sets the titles on every redraw; repaint only for a new text.
    if (titulo == m_titulo)
        return;
    m_titulo = titulo;
    setText(titulo);
    update();
}

void Btinicio::keyPressEvent(QKeyEvent *e)
{
    if (!focoTeclado::acionarComEnter(this, e))
        QAbstractButton::keyPressEvent(e);
}

void Btinicio::paintEvent(QPaintEvent *)
{
    // With the keyboard focus the card draws a little inside its box, and the
    // focus mark goes round it with a gap.
    const bool marca = focoTeclado::marcaVisivel(this);
    // The 6 px inset on each side makes room for the focus mark drawn around the card.
    const int recuo = marca ? 6 : 0;
    {
        // The painter is scoped so it has ended before desenharMarca paints on the same widget,
        // which allows only one active painter at a time.
        QPainter p(this);
        desenhar(p, QRectF(rect()).adjusted(recuo, recuo, -recuo, -recuo));
    }
    if (marca)
        focoTeclado::desenharMarca(this, corGeral(), 0, 12);
}

void Btinicio::desenhar(QPainter &p, const QRectF &caixa)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn at the base size and scaled: the neighbours are the same card, smaller.
    p.translate(caixa.topLeft());
    const double escala = caixa.width() / m_base.width();
    // The two axes scale separately, so any box, whether shrunk by posicionar or inset for the
    // focus mark, maps onto the base-size drawing.
    p.scale(escala, caixa.height() / m_base.height());
    const QRectF total(0, 0, m_base.width(), m_base.height());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(0xFFF3F3F3));
    p.drawRoundedRect(total, 8, 8);

    const double faixa = alturaFaixaTitulo(m_alturaJanela);
    const QRectF caixaImagem(QPointF(0, 0), this->caixaImagem());
    if (m_imagem.isNull())
        carregarImagem();
    QPainterPath topo;
    // Extending the rounded rect 8 px downward and clipping it back to the box rounds only the top
    // corners; the border stroke below reuses this path.
    topo.addRoundedRect(caixaImagem.adjusted(0, 0, 0, 8), 8, 8);
    QPainterPath corte;
    corte.addRect(caixaImagem);
    topo = topo.intersected(corte);
    p.save();
    p.setClipPath(topo);
    p.fillRect(caixaImagem, Qt::white);
    if (!m_imagem.isNull()) {
        // Cover: fill the box, cut what overflows.
        const QSizeF s = QSizeF(m_tamanhoOriginal).scaled(caixaImagem.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF alvo(caixaImagem.center().x() - s.width() / 2, caixaImagem.center().y() - s.height() / 2,
                          s.width(), s.height());
        p.drawPixmap(alvo, m_imagem, QRectF(m_imagem.rect()));
    }
    p.restore();
    // Drawn after restore, so the clip no longer cuts off the outer half of the 4 px border.
    p.setPen(QPen(corGeral(), 4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(topo);

    // Title band: rounded bottom corners in the general colour.
    const QRectF caixaTitulo(0, caixaImagem.bottom(), total.width(), faixa);
    QPainterPath banda;
    // The mirror of the top path: extended 8 px upward, then clipped, so only the bottom corners
    // are round.
    banda.addRoundedRect(caixaTitulo.adjusted(0, -8, 0, 0), 8, 8);
    QPainterPath corteBanda;
    corteBanda.addRect(caixaTitulo);
    p.setPen(Qt::NoPen);
    p.setBrush(corGeral());
    p.drawPath(banda.intersected(corteBanda));

    QFont f = font();
    f.setBold(true);
    int tamanho = 22;
    const double larguraUtil = caixaTitulo.width() - 16;
    // Tries pixel sizes from 22 down to 13; if none fits, the loop ends at 12 and the title is
    // elided below.
    for (; tamanho > 12; --tamanho) {
        f.setPixelSize(tamanho);
        if (QFontMetricsF(f).horizontalAdvance(m_titulo) <= larguraUtil)
            break;
    }
    f.setPixelSize(tamanho);
    p.setFont(f);
    p.setPen(Qt::white);
    const QString texto = QFontMetricsF(f).elidedText(m_titulo, Qt::ElideRight, larguraUtil);
    p.drawText(caixaTitulo, Qt::AlignCenter, texto);
}

// ---------------------------------------------------------------- Carrossel

Carrossel::Carrossel(QWidget *parent) : QWidget(parent)
{
    // Every turn lasts 300 ms with a cubic ease in and out.
    m_animacao.setDuration(300);
    m_animacao.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_animacao, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        // Each animation frame moves the drawn position and lays the cards out again.
        m_posicao = v.toDouble();
        posicionar();
    });
    connect(&m_animacao, &QVariantAnimation::finished, this, [this] {
        // Snaps exactly to the target before reporting the centre, so the last frame's rounding
        // leaves no fraction.
        m_posicao = m_alvo;
        posicionar();
        emit centroMudou(indiceCentral());
    });
}

void Carrossel::adicionar(Btinicio *cartao)
{
    cartao->setParent(this);
    // The carousel filters the card's events to turn presses and moves into drags and taps.
    cartao->installEventFilter(this);
    m_cartoes.append(cartao);
    // A tap (see eventFilter), Enter, Space or an assistive technology's press.
    connect(cartao, &QAbstractButton::clicked, this, [this, cartao] { emit cartaoPressionado(int(m_cartoes.indexOf(cartao))); });
    // A new card takes the carousel's current heights, not the defaults it was built with.
    cartao->definirGeometriaBase(m_alturaJanela, m_alturaCarrossel);
    posicionar();
    atualizarFoco();
}

void Carrossel::atualizarFoco()
{
    Btinicio *centro = cartao(indiceCentral());
    if (!centro)
        return;
    for (Btinicio *c : m_cartoes) {
        // Focus moves to the centre only when another card held it, so turning never pulls focus
        // from outside the carousel.
        if (c != centro && c->hasFocus()) {
            centro->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    for (Btinicio *c : m_cartoes)
        c->setFocusPolicy(c == centro ? Qt::TabFocus : Qt::NoFocus);
}

bool Carrossel::teclaDeGiro(QKeyEvent *e)
{
    // Any modifier other than keypad makes the key not a turn, so combinations such as Shift+Left
    // pass on.
    if (e->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))
        return false;
    if (e->key() == Qt::Key_Left)
        anterior();
    else if (e->key() == Qt::Key_Right)
        proximo();
    else
        return false;
    e->accept();
    return true;
}

void Carrossel::keyPressEvent(QKeyEvent *e)
{
    if (!teclaDeGiro(e))
        QWidget::keyPressEvent(e);
}

int Carrossel::indiceCentral() const
{
    const int n = quantidade();
    if (n == 0)
        return 0;
    // Example with 8 cards: a target of -1 gives -1 % 8 = -1, corrected to 7, the last card.
    const int i = int(std::lround(m_alvo)) % n;
    return i < 0 ? i + n : i;
}

void Carrossel::definirGeometria(int alturaJanela, int alturaCarrossel)
{
    m_alturaJanela = alturaJanela;
    m_alturaCarrossel = alturaCarrossel;
    for (Btinicio *c : m_cartoes)
        c->definirGeometriaBase(alturaJanela, alturaCarrossel);
    posicionar();
}

double Carrossel::passo() const
{
    const int largura = Btinicio::tamanhoCartao(m_alturaJanela, m_alturaCarrossel).width();
    // Example: a 290 px card gives a step of 290 * 0.92 + 24 = 290.8 px between card centres.
    return largura * 0.92 + 24;
}

void Carrossel::animarPara(int indice)
{
    const int n = quantidade();
    if (n == 0)
        return;
    // The shortest way round the loop.
    double d = std::fmod(indice - m_alvo, double(n));
    if (d > n / 2.0)
        d -= n;
    if (d < -n / 2.0)
        d += n;
    animarParaPosicao(std::round(m_alvo + d));
}

void Carrossel::animarParaPosicao(double alvo)
{
    m_alvo = alvo;
    // Stopping and restarting from the current drawn position lets a new turn take over smoothly
    // from one in progress.
    m_animacao.stop();
    m_animacao.setStartValue(m_posicao);
    m_animacao.setEndValue(alvo);
    m_animacao.start();
    // Focus moves at the start of the turn, because the centre is derived from the target, not the
    // drawn position.
    atualizarFoco();
}

void Carrossel::posicionar()
{
    const int n = quantidade();
    if (n == 0)
        return;
    const double meio = width() / 2.0;
    const double p = passo();
    QList<QPair<double, Btinicio *>> ordem;
    for (int i = 0; i < n; ++i) {
        double d = std::fmod(i - m_posicao, double(n));
        // Using >= here and < below gives each card exactly one offset; with an even count, the
        // card directly opposite is placed on the left.
        if (d >= n / 2.0)
            d -= n;
        if (d < -n / 2.0)
            d += n;
        Btinicio *c = m_cartoes[i];
        const double distancia = std::min(std::fabs(d), 1.0);
        // Distance is capped at 1, so the centre card is at full size and every other card at
        // 0.82; a 290x380 card becomes 237x311.
        const double escala = 1.0 - 0.18 * distancia; // the centre card is enlarged
        const QSize base = c->tamanhoBase();
        const QSize s(int(base.width() * escala), int(base.height() * escala));
        const double x = meio + d * p - s.width() / 2.0;
        c->setGeometry(int(x), (height() - s.height()) / 2, s.width(), s.height());
        // A card entirely outside the carousel's width is hidden.
        c->setVisible(x + s.width() > 0 && x < width());
        ordem.append({std::fabs(d), c});
    }
    // Sorted farthest first, then raised in that order, so the centre card is raised last and sits
    // on top.
    std::sort(ordem.begin(), ordem.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &par : ordem)
        par.second->raise();
}

void Carrossel::resizeEvent(QResizeEvent *)
{
    posicionar();
}

void Carrossel::hideEvent(QHideEvent *)
{
    // Frames nobody sees: the turn ends where it was going.
    if (animando())
        m_animacao.setCurrentTime(m_animacao.duration());
}

void Carrossel::wheelEvent(QWheelEvent *e)
{
    const QPoint d = e->angleDelta();
    // The larger of the two axes decides; a negative delta turns forward, a positive one back,
    // zero does nothing.
    const int valor = std::abs(d.x()) > std::abs(d.y()) ? d.x() : d.y();
    if (valor < 0)
        proximo();
    else if (valor > 0)
        anterior();
    e->accept();
}

bool Carrossel::eventFilter(QObject *o, QEvent *e)
{
    auto *cartao = qobject_cast<Btinicio *>(o);
    // Only cards are handled here; events for other objects go to the default filter.
    if (!cartao)
        return QWidget::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::KeyPress:
        // Before the button's own arrow keys, which would only move the focus.
        return teclaDeGiro(static_cast<QKeyEvent *>(e));
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(e);
        // Other mouse buttons go on to the card untouched.
        if (me->button() != Qt::LeftButton)
            return false;
        m_pressionado = true;
        m_arrastando = false;
        m_xInicio = me->globalPosition().x();
        m_posicaoInicio = m_posicao;
        // The press is consumed, so the button never sees it; a tap becomes a click on release
        // instead.
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_pressionado)
            return false;
        auto *me = static_cast<QMouseEvent *>(e);
        const double dx = me->globalPosition().x() - m_xInicio;
        // The drag begins only past 8 px, and it stops any running turn so the drag owns the
        // position.
        if (!m_arrastando && std::fabs(dx) > 8) {
            m_arrastando = true;
            m_animacao.stop();
        }
        if (m_arrastando) {
            // Dragging right by one step moves the position back by one, bringing the left-hand
            // card to the centre.
            m_posicao = m_posicaoInicio - dx / passo();
            posicionar();
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressionado)
            return false;
        m_pressionado = false;
        if (m_arrastando) {
            m_arrastando = false;
            // A released drag settles on the nearest whole position.
            animarParaPosicao(std::round(m_posicao));
        } else {
            // With no drag, click emits clicked, which the connection in adicionar turns into
            // cartaoPressionado.
            cartao->click();
        }
        return true;
    }
    default:
        return false;
    }
}

// ---------------------------------------------------------------- IndicatorCarousel

namespace {
// A dot, named by its card's title: a press moves the carousel there. Darker
// while its card is in the centre.
class Ponto : public QAbstractButton {
public:
    explicit Ponto(QColor cor) : m_cor(cor)
    {
        // A 20x28 button with the 12 px dot in the middle.
        setFixedSize(12 + 8, 12 + 16); // 4 px of horizontal and 8 of vertical margin
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
    void definirAtivo(bool ativo)
    {
        if (ativo == m_ativo)
            return;
        m_ativo = ativo;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor c = m_cor;
        // Active dots are 0.9 opaque, the others 0.4.
        c.setAlphaF(m_ativo ? 0.9 : 0.4);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QRectF(4, 8, 12, 12));
        if (focoTeclado::marcaVisivel(this)) {
            p.setPen(QPen(m_cor, 2));
            p.setBrush(Qt::NoBrush);
            // The focus ring is an 18 px circle 3 px outside the dot.
            p.drawEllipse(QRectF(1, 5, 18, 18));
        }
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (!focoTeclado::acionarComEnter(this, e))
            QAbstractButton::keyPressEvent(e);
    }

private:
    QColor m_cor;
    bool m_ativo = false;
};
} // namespace

IndicatorCarousel::IndicatorCarousel(Carrossel *carrossel, int quantidade, const QColor &cor, QWidget *parent)
    : QWidget(parent), m_carrossel(carrossel), m_cor(cor)
{
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    linha->addStretch(1);
    // The lambda captures by reference and is only called inside the constructor, while those
    // locals exist.
    auto seta = [&](icones::Tipo tipo, std::function<void()> acao) {
        auto *b = new BotaoTeclado<QToolButton>;
        b->setIcon(icones::icone(tipo, 24, cor));
        b->setIconSize(QSize(24, 24));
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->definirMarca(cor, 0, 6);
        connect(b, &QToolButton::clicked, this, std::move(acao));
        return b;
    };
    m_anterior = seta(icones::Tipo::setaEsquerda, [this] { m_carrossel->anterior(); });
    m_anterior->setObjectName(QStringLiteral("anterior"));
    linha->addWidget(m_anterior);
    for (int i = 0; i < quantidade; ++i) {
        auto *pt = new Ponto(cor);
        pt->setObjectName(QStringLiteral("ponto%1").arg(i));
        // A dot turns the carousel along the shortest way to its card.
        connect(pt, &QAbstractButton::clicked, this, [this, i] { m_carrossel->animarPara(i); });
        m_pontos.append(pt);
        linha->addWidget(pt);
    }
    m_proxima = seta(icones::Tipo::setaDireita, [this] { m_carrossel->proximo(); });
    m_proxima->setObjectName(QStringLiteral("proxima"));
    linha->addWidget(m_proxima);
    linha->addStretch(1);
    // Left and Right turn the carousel before the buttons move the focus with them.
    for (QWidget *w : controlesEmOrdem())
        w->installEventFilter(this);
    definirCentro(0);
    atualizarTextos();
}

QList<QWidget *> IndicatorCarousel::controlesEmOrdem() const
{
    QList<QWidget *> r{m_anterior};
    for (QAbstractButton *p : m_pontos)
        r << p;
    r << m_proxima;
    return r;
}

bool IndicatorCarousel::eventFilter(QObject *o, QEvent *e)
{
    // Only key presses on this widget's descendants are handled; a key other than Left or Right
    // returns false and goes on to the control.
    if (e->type() == QEvent::KeyPress && o->isWidgetType() && isAncestorOf(static_cast<QWidget *>(o)))
        return m_carrossel->teclaDeGiro(static_cast<QKeyEvent *>(e));
    return QWidget::eventFilter(o, e);
}

void IndicatorCarousel::definirCentro(int indice)
{
    // The stored centre is what the arrows' descriptions are computed from.
    m_centro = indice;
    for (int i = 0; i < m_pontos.size(); ++i)
        static_cast<Ponto *>(m_pontos[i])->definirAtivo(i == indice);
    atualizarTextos();
}

void IndicatorCarousel::atualizarTextos()
{
    const QString dica = tr_(QStringLiteral("maistestes"));
    const int n = m_carrossel->quantidade();
    auto tituloDe = [&](int i) {
        // The double modulo wraps negatives: with 8 cards, centre 0 minus 1 becomes 7; an empty
        // carousel gives an empty title.
        const Btinicio *c = n > 0 ? m_carrossel->cartao(((i % n) + n) % n) : nullptr;
        return c ? c->titulo() : QString();
    };
    for (QAbstractButton *seta : {m_anterior, m_proxima}) {
        if (seta->toolTip() != dica)
            seta->setToolTip(dica);
    }
    // The arrows show no text: named by their hint, described by where they lead.
    nomear(m_anterior, dica, tituloDe(m_centro - 1));
    nomear(m_proxima, dica, tituloDe(m_centro + 1));
    for (int i = 0; i < m_pontos.size(); ++i)
        m_pontos[i]->setText(tituloDe(i));
}
