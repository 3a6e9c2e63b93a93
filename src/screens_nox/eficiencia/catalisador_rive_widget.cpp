/*
 * Draws a catalyst diagram from an SVG file, with live NOx and temperature values, gas colours and
 * a pulsing injector spray. The first show loads the file and records the boxes of the
 * state-machine inputs and text elements it finds; a rotating spinner is painted until then.
 * definir stores readings, and _atualizaValores writes them into those recorded inputs and texts,
 * repainting only the boxes whose content changed. Painting renders the background and each layer
 * into pixmaps cached per size (and per tint for the gas). The spray's opacity follows a
 * clock-driven phase, advanced by readings or by the pulse timer.
 */
#include "screens_nox/eficiencia/catalisador_rive_widget.h"

#include "comum/configuracoes.h"
#include "comum/log.h"
#include "comum/tema.h"

#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Id of the background element, rendered once per widget size.
const QString arte = QStringLiteral("arte");
// Ids of the text boxes. Those starting with "tit" are titles, painted lighter and not bold.
const QStringList nomesTexto{QStringLiteral("NOxAntes"),    QStringLiteral("tempAntes"),
                             QStringLiteral("NOxDepois"),   QStringLiteral("tempDepois"),
                             QStringLiteral("titNOxAntes"), QStringLiteral("titTempAntes"),
                             QStringLiteral("titNOxDepois"), QStringLiteral("titTempDepois")};
// Each state machine and its inputs, as the file names them.
struct Maquina {
    QString nome;
    QStringList entradas;
};
// A machine's inputs are registered only when both the machine and the input exist in the file.
// Inputs named "valorTemp…" become numeric; the others become boolean.
const QList<Maquina> maquinas{{QStringLiteral("StateMachine1"), {QStringLiteral("valorTemp1")}},
                              {QStringLiteral("StateMachine2"), {QStringLiteral("valorTemp2")}},
                              {QStringLiteral("StateMachine3"),
                               {QStringLiteral("ComInjetor"), QStringLiteral("ComAnimacao")}}};

// 6 phases of 120 ms give a 720 ms spray cycle.
constexpr int periodoPulsoMs = 120;
constexpr int fasesPulso = 6;
// While readings come (10 to 20 a second) the spray moves with them, in the
// same repaint; the pulse's own timer fires only once they stop this long.
constexpr int pulsoSemLeituraMs = 150;

// One decimal: 231.46 shows as "231.5".
QString umaCasa(double v)
{
    return QString::number(v, 'f', 1);
}

} // namespace

QColor CatalisadorRiveWidget::corDaTemperatura(double t)
{
    // Below 230 is blue, 230 to 450 inclusive is orange, and above 450 is red: 450.0 is orange and
    // 450.1 is red.
    if (t < 230.0)
        return QColor::fromRgba(cores::serie[1]); // blue: not yet hot enough for the test
    if (t <= 450.0)
        return QColor(0xFF, 0x98, 0x00);          // orange: working range
    return QColor(0xFF, 0x15, 0x00);              // red: very hot
}

QString CatalisadorRiveWidget::caminhoPadrao()
{
    return Configuracoes::mainAddr() + QStringLiteral("/assets/demo_catalisador.svg");
}

CatalisadorRiveWidget::CatalisadorRiveWidget(const QString &caminho, QWidget *parent)
    : QWidget(parent), m_caminho(caminho)
{
    setObjectName(QStringLiteral("catalisador"));
    setAccessibleName(QStringLiteral("SCR"));
    setMinimumSize(0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The picture sits on the panel's white and covers it, so what changes
    // repaints this view alone, never the panels under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_pulso.setInterval(periodoPulsoMs);
    m_relogioPulso.start();
    connect(&m_pulso, &QTimer::timeout, this, [this] {
        // _atualizaValores restarts this timer with the longer quiet delay, so the first tick
        // after readings stop puts it back on the 120 ms period.
        m_pulso.setInterval(periodoPulsoMs);
        _avancarPulso();
    });
    // 12 degrees every 33 ms is about one turn a second; each tick repaints only the spinner's
    // square.
    m_giro.setInterval(33);
    connect(&m_giro, &QTimer::timeout, this, [this] {
        m_angulo = (m_angulo + 12) % 360;
        update(_areaGirador());
    });
}

CatalisadorRiveWidget::~CatalisadorRiveWidget() = default;

void CatalisadorRiveWidget::definir(const Valores &v)
{
    // Values given before the file loads are kept; _loadRiveFile applies them once loading
    // succeeds.
    m_valores = v;
    if (carregado())
        _atualizaValores();
}

std::optional<QString> CatalisadorRiveWidget::texto(const QString &nome) const
{
    // nullopt means the file has no such element, which is different from a known element whose
    // text is still empty.
    if (!m_textos.contains(nome))
        return std::nullopt;
    return m_textos.value(nome);
}

std::optional<double> CatalisadorRiveWidget::entradaNumerica(const QString &nome) const
{
    if (!m_numericas.contains(nome))
        return std::nullopt;
    return m_numericas.value(nome);
}

std::optional<bool> CatalisadorRiveWidget::entradaBooleana(const QString &nome) const
{
    if (!m_booleanas.contains(nome))
        return std::nullopt;
    return m_booleanas.value(nome);
}

std::optional<QColor> CatalisadorRiveWidget::corDoGas(const QString &nome) const
{
    if (!m_numericas.contains(nome))
        return std::nullopt;
    // Only valorTemp1 checks the "before" reading; any other numeric name checks the "after"
    // reading.
    const bool presente =
        nome == QLatin1String("valorTemp1") ? m_valores.tempAntesPresente : m_valores.tempDepoisPresente;
    // A missing reading gets its own colour, rather than the colour of the numeric value left
    // stored.
    return presente ? corDaTemperatura(m_numericas.value(nome)) : QColor::fromRgba(corGasSemLeitura);
}

void CatalisadorRiveWidget::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Loading is tried only on the first show. A failed load is not retried on later shows.
    if (!m_tentouCarregar) {
        m_tentouCarregar = true;
        _loadRiveFile();
    }
    if (!carregado())
        m_giro.start();
    _atualizarPulso();
}

void CatalisadorRiveWidget::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // Both timers stop while hidden; showEvent restarts the spinner if needed and re-evaluates the
    // pulse.
    m_giro.stop();
    m_pulso.stop();
}

void CatalisadorRiveWidget::_loadRiveFile()
{
    QFile arquivo(m_caminho);
    // On failure the error is logged and nothing is recorded.
    if (!arquivo.open(QIODevice::ReadOnly)) {
        ombrelux::logar(QStringLiteral("falha ao carregar a animação do catalisador: ") + m_caminho + QStringLiteral(": ")
                        + arquivo.errorString());
        return;
    }
    auto r = std::make_unique<QSvgRenderer>(arquivo.readAll());
    if (!r->isValid()) {
        ombrelux::logar(QStringLiteral("falha ao carregar a animação do catalisador: ") + m_caminho
                        + QStringLiteral(": arquivo inválido"));
        return;
    }
    // Only inputs found here get map entries, and every later write, repaint and paint checks
    // those maps, so elements absent from the file are ignored throughout.
    for (const Maquina &m : maquinas) {
        if (!r->elementExists(m.nome))
            continue;
        for (const QString &entrada : m.entradas) {
            if (!r->elementExists(entrada))
                continue;
            m_caixasElemento.insert(entrada, r->boundsOnElement(entrada));
            if (entrada.startsWith(QLatin1String("valorTemp")))
                m_numericas.insert(entrada, 0.0);
            else
                m_booleanas.insert(entrada, false);
        }
    }
    for (const QString &nome : nomesTexto)
        if (r->elementExists(nome)) {
            m_caixasTexto.insert(nome, r->boundsOnElement(nome));
            m_textos.insert(nome, QString());
        }
    // The renderer is kept only after the whole scan has succeeded.
    m_renderer = std::move(r);
    // The spinner stops, the stored values are applied, and the whole widget is repainted.
    m_giro.stop();
    _atualizaValores();
    update(); // the picture in place of the spinner
}

void CatalisadorRiveWidget::_atualizaValores()
{
    const auto numerica = [this](const QString &nome, double v) {
        if (m_numericas.contains(nome))
            m_numericas[nome] = v;
    };
    const auto booleana = [this](const QString &nome, bool v) {
        if (m_booleanas.contains(nome))
            m_booleanas[nome] = v;
    };
    const auto texto = [this](const QString &nome, const QString &v) {
        if (m_textos.contains(nome))
            m_textos[nome] = v;
    };
    // Snapshots taken before the update, to compare against afterwards. Gas colours are compared
    // rather than temperatures, because the colour depends on presence as well as value.
    const QHash<QString, QString> textosAntes = m_textos;
    const QHash<QString, bool> booleanasAntes = m_booleanas;
    QHash<QString, QColor> gasAntes;
    for (auto it = m_numericas.cbegin(); it != m_numericas.cend(); ++it)
        gasAntes.insert(it.key(), *corDoGas(it.key()));
    const QString semLeitura = QStringLiteral("-");
    numerica(QStringLiteral("valorTemp1"), m_valores.tempAntes);
    numerica(QStringLiteral("valorTemp2"), m_valores.tempDepois);
    // A missing reading shows "-".
    texto(QStringLiteral("NOxAntes"), m_valores.noxAntesPresente ? umaCasa(m_valores.noxAntes) : semLeitura);
    texto(QStringLiteral("tempAntes"), m_valores.tempAntesPresente ? umaCasa(m_valores.tempAntes) : semLeitura);
    texto(QStringLiteral("NOxDepois"), m_valores.noxDepoisPresente ? umaCasa(m_valores.noxDepois) : semLeitura);
    texto(QStringLiteral("tempDepois"), m_valores.tempDepoisPresente ? umaCasa(m_valores.tempDepois) : semLeitura);
    texto(QStringLiteral("titNOxAntes"), m_valores.titNOxAntes);
    texto(QStringLiteral("titNOxDepois"), m_valores.titNOxDepois);
    texto(QStringLiteral("titTempAntes"), m_valores.titTempAntes);
    texto(QStringLiteral("titTempDepois"), m_valores.titTempDepois);
    booleana(QStringLiteral("ComAnimacao"), m_valores.injetor1Ligado);
    booleana(QStringLiteral("ComInjetor"), m_valores.injetor1Presente);
    _atualizarPulso();
    // While readings arrive every 50 to 100 ms, each one advances the phase itself and pushes the
    // timer back to 150 ms. The timer therefore fires only after a pause in the readings.
    if (m_pulso.isActive()) {
        _avancarPulso();
        m_pulso.start(pulsoSemLeituraMs);
    }
    // Only what changed is repainted: a value's box, a gas whose colour
    // changed, the injector and its spray.
    for (auto it = m_textos.cbegin(); it != m_textos.cend(); ++it)
        if (textosAntes.value(it.key()) != it.value())
            update(_areaDe(m_caixasTexto.value(it.key())));
    for (auto it = m_numericas.cbegin(); it != m_numericas.cend(); ++it)
        if (gasAntes.value(it.key()) != *corDoGas(it.key()))
            update(_areaDe(m_caixasElemento.value(it.key())));
    // Any change to a flag repaints both the injector and spray boxes.
    if (booleanasAntes != m_booleanas)
        for (const QString &nome : {QStringLiteral("ComInjetor"), QStringLiteral("ComAnimacao")})
            update(_areaDe(m_caixasElemento.value(nome)));
}

QRect CatalisadorRiveWidget::_areaDe(const QRectF &doc) const
{
    // Widened by 2 px on each side and cut to the widget. When nothing is loaded, the mapped box
    // is empty.
    return _paraWidget(doc).toAlignedRect().adjusted(-2, -2, 2, 2) & rect();
}

void CatalisadorRiveWidget::_avancarPulso()
{
    // The phase follows the clock, so the spray keeps its rhythm whatever the
    // rate of the readings that repaint it.
    const int fase = int(m_relogioPulso.elapsed() / periodoPulsoMs) % fasesPulso;
    // Only a change of phase repaints the spray.
    if (fase == m_fase)
        return;
    m_fase = fase;
    update(_areaDe(m_caixasElemento.value(QStringLiteral("ComAnimacao"))));
}

void CatalisadorRiveWidget::_atualizarPulso()
{
    // The spray pulses only while the widget is visible, the file is loaded, both flags are set
    // and the spray box exists.
    const bool pulsar = isVisible() && carregado() && m_booleanas.value(QStringLiteral("ComInjetor"))
        && m_booleanas.value(QStringLiteral("ComAnimacao")) && m_caixasElemento.contains(QStringLiteral("ComAnimacao"));
    if (pulsar && !m_pulso.isActive())
        m_pulso.start(periodoPulsoMs);
    else if (!pulsar && m_pulso.isActive())
        m_pulso.stop();
}

void CatalisadorRiveWidget::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    update();
}

QRectF CatalisadorRiveWidget::_paraWidget(const QRectF &doc) const
{
    if (!m_renderer)
        return {};
    const QRectF vista = m_renderer->viewBoxF();
    if (vista.isEmpty() || width() <= 0 || height() <= 0)
        return {};
    // Fits the view box while keeping its aspect ratio, centred. A 400×300 widget and a 200×100
    // view box give scale 2 and origin (0, 50), so the document point (10, 10) lands at (20, 70).
    const double escala = std::min(width() / vista.width(), height() / vista.height());
    const QPointF origem((width() - vista.width() * escala) / 2.0, (height() - vista.height() * escala) / 2.0);
    return QRectF(origem + (doc.topLeft() - vista.topLeft()) * escala, doc.size() * escala);
}

QPixmap CatalisadorRiveWidget::_renderizar(const QString &id, const QColor &tinta) const
{
    const QRectF alvo = _paraWidget(m_renderer->boundsOnElement(id));
    // At least 1×1, so the pixmap is never null.
    const QSize tamanho = alvo.size().toSize().expandedTo({1, 1});
    const qreal dpr = devicePixelRatioF();
    // Sized in device pixels for sharp output; SourceIn then keeps the element's alpha and
    // replaces its colours with the tint.
    QPixmap pm(tamanho * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    m_renderer->render(&p, id, QRectF(QPointF(0, 0), alvo.size()));
    if (tinta.isValid()) {
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRectF(QPointF(0, 0), alvo.size()), tinta);
    }
    return pm;
}

void CatalisadorRiveWidget::_prepararArte()
{
    // The background is re-rendered only when the size changes. The layer cache is cleared at the
    // same time, because those pixmaps depend on the size.
    if (m_tamanhoArte == size() && !m_arte.isNull())
        return;
    m_tamanhoArte = size();
    m_camadas.clear();
    m_arte = m_renderer->elementExists(arte) ? _renderizar(arte) : QPixmap();
    ++m_renderizacoes;
}

void CatalisadorRiveWidget::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    // Rectangle by rectangle: each fill then takes the painter's quick path
    // for a plain rectangle, and only what lies in it is drawn.
    for (const QRect &r : e->region()) {
        p.setClipRect(r);
        p.fillRect(r, Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        if (!carregado())
            _pintarGirador(p);
        else if (width() > 0 && height() > 0)
            _pintarCena(p, r);
    }
}

void CatalisadorRiveWidget::_pintarCena(QPainter &p, const QRect &area)
{
    _prepararArte();
    // A picture at its place, only its part inside the area.
    const auto desenhar = [&](const QPointF &onde, const QPixmap &pm) {
        // Copies only the pixmap's part inside the area, converting the offset and size into the
        // pixmap's device pixels.
        const QRect alvo = QRect(onde.toPoint(), pm.deviceIndependentSize().toSize()) & area;
        if (alvo.isEmpty())
            return;
        const qreal dpr = pm.devicePixelRatio();
        const QPoint de = alvo.topLeft() - onde.toPoint();
        p.drawPixmap(alvo, pm, QRect(QPoint(qRound(de.x() * dpr), qRound(de.y() * dpr)), alvo.size() * dpr));
    };
    if (!m_arte.isNull())
        desenhar(_paraWidget(m_renderer->boundsOnElement(arte)).topLeft(), m_arte);

    // Each layer is rendered once per size (and per colour for the gas).
    const auto camada = [&](const QString &id, const QColor &tinta = QColor()) {
        // The tint's name is part of the key, so each gas colour gets its own cached pixmap.
        const QString chave = tinta.isValid() ? id + tinta.name() : id;
        auto it = m_camadas.find(chave);
        if (it == m_camadas.end())
            it = m_camadas.insert(chave, _renderizar(id, tinta));
        return *it;
    };
    for (const QString &gas : {QStringLiteral("valorTemp1"), QStringLiteral("valorTemp2")})
        if (m_numericas.contains(gas) && _paraWidget(m_caixasElemento.value(gas)).intersects(area))
            desenhar(_paraWidget(m_caixasElemento.value(gas)).topLeft(), camada(gas, *corDoGas(gas)));
    // Without the injector, neither the injector nor its spray is drawn.
    if (m_booleanas.value(QStringLiteral("ComInjetor")) && m_caixasElemento.contains(QStringLiteral("ComInjetor"))) {
        const QRectF jato = _paraWidget(m_caixasElemento.value(QStringLiteral("ComAnimacao")));
        if (m_booleanas.value(QStringLiteral("ComAnimacao")) && m_caixasElemento.contains(QStringLiteral("ComAnimacao"))
            && jato.intersects(area)) {
            // The spray pulses: strong, fading, strong again.
            p.setOpacity(0.35 + 0.65 * std::abs(fasesPulso / 2 - m_fase) / double(fasesPulso / 2));
            desenhar(jato.topLeft(), camada(QStringLiteral("ComAnimacao")));
            p.setOpacity(1.0);
        }
        const QRectF injetor = _paraWidget(m_caixasElemento.value(QStringLiteral("ComInjetor")));
        if (injetor.intersects(area))
            desenhar(injetor.topLeft(), camada(QStringLiteral("ComInjetor")));
    }
    _pintarTextos(p, area);
}

void CatalisadorRiveWidget::_pintarTextos(QPainter &p, const QRect &area)
{
    for (auto it = m_caixasTexto.cbegin(); it != m_caixasTexto.cend(); ++it) {
        const QString &t = m_textos.value(it.key());
        // Empty texts, such as titles the values never set, draw nothing.
        if (t.isEmpty())
            continue;
        const QRectF caixa = _paraWidget(it.value());
        if (!caixa.intersects(area))
            continue;
        const bool titulo = it.key().startsWith(QLatin1String("tit"));
        // Values are bold and titles are not.
        p.setFont(_fonteNaCaixa(it.key(), t, caixa, !titulo));
        p.setPen(titulo ? QColor(0x45, 0x5A, 0x64) : QColor(0x26, 0x32, 0x38));
        p.drawText(caixa, Qt::AlignCenter, t);
    }
}

QFont CatalisadorRiveWidget::_fonteNaCaixa(const QString &nome, const QString &texto, const QRectF &caixa,
                                           bool negrito)
{
    // Measured again only when the text, the box or the widget's font changes.
    FonteMedida &m = m_fontesTexto[nome];
    // One cached entry per element name, refreshed whenever any of the three inputs differs.
    if (m.texto == texto && m.caixa == caixa.size() && m.base == font())
        return m.fonte;
    QFont f = font();
    f.setBold(negrito);
    // As large as the box allows, smaller when the text is wide.
    int px = std::max(6, int(caixa.height() * 0.8));
    f.setPixelSize(px);
    while (px > 6 && QFontMetricsF(f).horizontalAdvance(texto) > caixa.width())
        f.setPixelSize(--px);
    m = {texto, caixa.size(), font(), f};
    return f;
}

QRect CatalisadorRiveWidget::_areaGirador() const
{
    const int lado = 40;
    // The same 40 px centred square the spinner is drawn in, plus a 2 px margin.
    return QRectF((width() - lado) / 2.0, (height() - lado) / 2.0, lado, lado).toAlignedRect().adjusted(-2, -2, 2, 2);
}

void CatalisadorRiveWidget::_pintarGirador(QPainter &p) const
{
    const int lado = 40;
    // Inset 4 px inside the square. Qt angles are in sixteenths of a degree, and the 270-degree
    // sweep leaves the spinner's gap.
    const QRectF r((width() - lado) / 2.0 + 4, (height() - lado) / 2.0 + 4, lado - 8, lado - 8);
    p.setPen(QPen(QColor::fromRgba(globlalParametros::corGeral()), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(r, -m_angulo * 16, 270 * 16);
}
