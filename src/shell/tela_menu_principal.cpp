/*
 * Builds the home menu, owns the run's SessaoLink and keeps the status area in step with the link
 * and the equipment texts. Link data reaches callback and callbackbool while the menu holds the
 * link. abrirTela pushes a test screen, and _aoVoltarDaTela takes the link back when it closes and
 * sends a stop frame. Redraws go through _atualizarEstado and are filtered by the last link state
 * and equipment texts drawn. A one-shot precise timer refreshes the clock only at minute turns and
 * only while the menu is shown. The window's close button leads to onWindowClose, whose
 * confirmation sends the end frame and exits.
 */
#include "shell/tela_menu_principal.h"

#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "comum/log.h"
#include "comum/tema.h"
#include "link/ad_serial_com.h"
#include "link/sessao_link.h"
#include "link/globais_equip.h"
#include "link/requisicao_protocolo.h"
#include "link/verificacao_msg.h"
#include "screens_nox/framework/tela_teste_base.h"
#include "shell/janela_principal.h"
#include "shell/telas_registradas.h"
#include "barras/class_appbar.h"
#include "barras/class_restart.h"
#include "ui/custom_alert_dialog.h"
#include "barras/custom_bottom_app_bar.h"
#include "barras/estado_conexao.h"
#include "ui/dialogo_moldura.h"
#include "ui/faixa_aviso.h"
#include "ui/icones.h"
#include "barras/pilha_telas.h"
#include "barras/verificacao_versao.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

// Static, so tests can clear it before any menu exists; it is read one turn after the first show,
// not at construction.
bool Telamenuprincipal::verificarVersaoAoAbrir = true;

namespace {
constexpr quint32 vermelho = estadoConexao::vermelho;
constexpr quint32 verdeEscuro = 0xFF104D12;

QString textoBool(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// Names for the log line; the empty return covers only values outside the enum.
QString nomeEstado(Telamenuprincipal::EstadoApp e)
{
    switch (e) {
    case Telamenuprincipal::EstadoApp::resumed: return QStringLiteral("AppLifecycleState.resumed");
    case Telamenuprincipal::EstadoApp::inactive: return QStringLiteral("AppLifecycleState.inactive");
    case Telamenuprincipal::EstadoApp::hidden: return QStringLiteral("AppLifecycleState.hidden");
    case Telamenuprincipal::EstadoApp::paused: return QStringLiteral("AppLifecycleState.paused");
    case Telamenuprincipal::EstadoApp::detached: return QStringLiteral("AppLifecycleState.detached");
    }
    return {};
}
} // namespace

Telamenuprincipal::Telamenuprincipal(std::shared_ptr<FabricaPortas> fabrica, QWidget *parent)
    : QWidget(parent), m_corMenu(QColor::fromRgba(globlalParametros::corGeral()))
{
    setObjectName(QStringLiteral("Telamenuprincipal"));
    m_receptor = std::make_unique<VerificacaoMSG>();
    _montarLayout();

    // Application lifecycle: background and shutdown.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        switch (s) {
        case Qt::ApplicationSuspended: didChangeAppLifecycleState(EstadoApp::paused); break;
        case Qt::ApplicationHidden: didChangeAppLifecycleState(EstadoApp::hidden); break;
        case Qt::ApplicationInactive: didChangeAppLifecycleState(EstadoApp::inactive); break;
        case Qt::ApplicationActive: didChangeAppLifecycleState(EstadoApp::resumed); break;
        }
    });
    // Quitting counts as detached, which sends the end frame unless _confirmarFechamento already
    // did.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { didChangeAppLifecycleState(EstadoApp::detached); });
    // If the menu has no parent yet, window() is the menu itself and the cast in _init fails, so
    // prevent-close waits for the first show, where _init runs again.
    _init();
    // Sets the texts' language and then calls _init again, so the status is redrawn in that
    // language.
    _initializeLanguage();
    _inicializandoSerialCom(std::move(fabrica));

    // The status follows the link within an event-loop turn: the link tells
    // when its state may have changed and the menu looks on the next turn
    // (never inside the link's own operation). Nothing polls, so the menu at
    // rest costs no CPU.
    m_observadorLink = link().observarEstado([this] {
        // Many notices within one turn collapse into a single deferred check.
        if (m_verificacaoPendente)
            return;
        m_verificacaoPendente = true;
        // The flag is cleared before the check, so a notice raised during the check schedules a
        // fresh one instead of being lost.
        QTimer::singleShot(0, this, [this] {
            m_verificacaoPendente = false;
            _verificarEstadoDoLink();
        });
    });
    // The status bar shows the time to the minute: one wake-up per minute,
    // and none while a test screen covers the menu.
    m_relogio = new QTimer(this);
    m_relogio->setObjectName(QStringLiteral("relogio"));
    m_relogio->setSingleShot(true);
    m_relogio->setTimerType(Qt::PreciseTimer); // a coarse one may wake before the minute turns
    // Re-armed from the current time on each wake-up rather than repeating 60 s, so the clock does
    // not drift off the minute.
    connect(m_relogio, &QTimer::timeout, this, [this] {
        _atualizarRelogio();
        _armarRelogio();
    });
    _atualizarEstado();
}

Telamenuprincipal::~Telamenuprincipal()
{
    // The window outlives the menu here; clearing the hook stops the close button calling into it.
    // The hook set in showEvent also checks a QPointer.
    if (auto *janela = qobject_cast<JanelaPrincipal *>(window()))
        janela->aoPedirFechamento = nullptr;
}

void Telamenuprincipal::_init()
{
    // Turned on every time it runs; while on, the window sends its close button to
    // aoPedirFechamento.
    if (auto *janela = qobject_cast<JanelaPrincipal *>(window()))
        janela->setImpedirFechamento(true);
    _atualizarEstado();
}

void Telamenuprincipal::_initializeLanguage()
{
    AllTexts::setLanguage(Configuracoes::getLingua());
    _init();
}

void Telamenuprincipal::_inicializandoSerialCom(std::shared_ptr<FabricaPortas> fabrica)
{
    m_sessao = std::make_unique<SessaoLink>(std::move(fabrica));
    // Data and connection-state callbacks for while the menu holds the link; _instalarCallbacks
    // calls devolverAoMenu after a test screen closes.
    m_sessao->definirCallbacksMenu([this](const QByteArray &b) { callback(b); }, [this](bool c) { callbackbool(c); });
    // Every connect button: a disconnect marks the end of that connection's
    // data in the log.
    m_sessao->definirReconexaoAutomatica(Configuracoes::reconexaoAutomatica());
    // True means the toggle disconnected; the status is redrawn either way.
    m_sessao->aoAlternar = [this](bool desconectou) {
        if (desconectou)
            _fecharLogDados();
        _atualizarEstado();
    };
    ombrelux::logar(QStringLiteral("Configuração ADSerialCom inicializada."));
}

void Telamenuprincipal::_verificarEstadoDoLink()
{
    // While m_estadoVisto is empty the comparison is always unequal, so the first notice always
    // redraws.
    if (m_sessao->estado() != m_estadoVisto)
        _atualizarEstado();
}

void Telamenuprincipal::_atualizarRelogio()
{
    const QDateTime agora = QDateTime::currentDateTime();
    // Both lines are formatted from the same instant, so they never show different minutes.
    m_linhaApp->setText(CustomBottomAppBar::textoLinhaApp(agora));
    m_linhaEquip->setText(CustomBottomAppBar::textoLinhaEquip(agora));
}

void Telamenuprincipal::_armarRelogio()
{
    const QTime agora = QTime::currentTime();
    // Milliseconds left in this minute: at 12:00:42.300 it is 60000 - 42300 = 17700, and the timer
    // fires at 17720 ms.
    const int restante = 60000 - (agora.second() * 1000 + agora.msec());
    // A few milliseconds past the turn, so the new minute is the one read.
    m_relogio->start(restante + 20);
}

void Telamenuprincipal::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // No wake-ups while hidden, for example under a test screen; showEvent redraws and re-arms on
    // return.
    m_relogio->stop();
}

void Telamenuprincipal::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The clock may be minutes old after a test screen, so it is redrawn before re-arming.
    _atualizarRelogio();
    _armarRelogio();
    // The rest runs only on the first show.
    if (!m_primeiraExibicao)
        return;
    m_primeiraExibicao = false;
    // Now in its window: take over the close button.
    if (auto *janela = qobject_cast<JanelaPrincipal *>(window())) {
        QPointer<Telamenuprincipal> eu(this);
        // The hook holds a QPointer, so a close after the menu is gone does nothing.
        janela->aoPedirFechamento = [eu] {
            if (eu)
                eu->onWindowClose();
        };
    }
    // Now window() is the JanelaPrincipal, so this call actually turns prevent-close on.
    _init();
    QPointer<Telamenuprincipal> eu(this);
    // Deferred one turn so the show completes first; the static flag is read at that moment.
    QTimer::singleShot(0, this, [eu] {
        if (eu && verificarVersaoAoAbrir)
            VerificacaoVersao::verificarVersaoSoftwareApp(eu);
    });
}

void Telamenuprincipal::_instalarCallbacks()
{
    m_sessao->devolverAoMenu();
}

// ---------------------------------------------------------------- link callbacks

void Telamenuprincipal::callback(const QByteArray &bytes)
{
    link().periodicTimerEvent();
    ombrelux::logar(QStringLiteral("callback menu"));
    m_receptor->separandoMsg(bytes);
    // The equipment version is checked as soon as it is no longer the placeholder "-", until
    // versaoEquipVerificada is set.
    if (!VerificacaoVersao::versaoEquipVerificada && versaoSoftwareEquip != QLatin1String("-"))
        VerificacaoVersao::verificarVersaoSoftware(this, versaoSoftwareEquip);
    _atualizarAoReceber();
}

void Telamenuprincipal::_atualizarAoReceber()
{
    // What the status shows: the link state, lost and reconnecting packed into 0 to 3 (lost 1,
    // reconnecting 2, both 3), and the equipment texts.
    const QStringList visto{QString::number(int(m_sessao->estado())),
                            QString::number(int(m_sessao->linkPerdido()) + 2 * int(m_sessao->reconectando())),
                            serialEquip,
                            tensaoEquip,
                            codigoStatusEquip,
                            versaoHardwareEquip,
                            versaoSoftwareEquip};
    // An identical list means the repeated status changed nothing on screen, so the redraw is
    // skipped.
    if (visto == m_equipVisto)
        return;
    m_equipVisto = visto;
    _atualizarEstado();
}

void Telamenuprincipal::callbackbool(bool conectado)
{
    // Logs the link's own view next to the argument logged in funcaotesteCallbackbool.
    ombrelux::logar(QStringLiteral("calback menu: ") + textoBool(link().isConected()));
    funcaotesteCallbackbool(conectado);
    _atualizarEstado();
}

void Telamenuprincipal::funcaotesteCallbackbool(bool conectado)
{
    ombrelux::logar(QStringLiteral("conectado menu (callbackbool)? ") + textoBool(conectado));
    // Only a disconnect the link itself reports ends the log marker here; a disconnect from the
    // connect button is handled in aoAlternar.
    if (!conectado && m_sessao->desconexaoPeloLink()) {
        _fecharLogDados();
        // A link lost by itself is the banner's: no dialog over whatever
        // the technician is doing (the form of a report, say).
        if (!m_sessao->linkPerdido())
            _mostrarErroConexao();
    }
}

// Each test screen keeps its own readings log and closes it itself; the
// menu only marks the end of a connection's data in the log.
void Telamenuprincipal::_fecharLogDados()
{
    // Log lines only; LogCsv is not touched here.
    ombrelux::logar(QStringLiteral("🔴 Finalizando log..."));
    ombrelux::logar(QStringLiteral("🟡 Log finalizado e salvo."));
}

void Telamenuprincipal::_mostrarErroConexao()
{
    auto *d = new DialogoMoldura(window(), QColor::fromRgba(verdeEscuro));
    d->setObjectName(QStringLiteral("erroConexao"));
    d->setMinimumWidth(360);
    auto *coluna = new QVBoxLayout(d);
    coluna->setSpacing(14);
    auto *titulo = new QHBoxLayout;
    auto *icone = new QLabel;
    icone->setPixmap(icones::pixmap(icones::Tipo::erro, 35, QColor::fromRgba(vermelho)));
    auto *texto = new QLabel(tr_(QStringLiteral("erroaoconectar")));
    texto->setObjectName(QStringLiteral("titulo"));
    texto->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px;"));
    titulo->addStretch(1);
    titulo->addWidget(icone);
    titulo->addStretch(1);
    titulo->addWidget(texto);
    titulo->addStretch(1);
    coluna->addLayout(titulo);
    auto *conteudo = new QLabel(tr_(QStringLiteral("verifiqueconexao")));
    conteudo->setObjectName(QStringLiteral("mensagem"));
    conteudo->setWordWrap(true);
    conteudo->setAlignment(Qt::AlignCenter);
    conteudo->setStyleSheet(QStringLiteral("font-size: 15px;"));
    coluna->addWidget(conteudo);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("ok"));
    ok->setFlat(true);
    ok->setCursor(Qt::PointingHandCursor);
    ok->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px; padding: 6px 14px; color: %1;")
                          .arg(m_corMenu.name()));
    // OK closes the dialog and redraws, since the link may have changed while it was up.
    connect(ok, &QPushButton::clicked, d, [this, d] {
        d->accept();
        _atualizarEstado();
    });
    coluna->addWidget(ok, 0, Qt::AlignRight);
    // A QPointer, so dialogoErroConexao reads null if the dialog is deleted.
    m_dialogoErro = d;
    // open() returns at once and makes the dialog window-modal, so the event loop and the link
    // keep running under it.
    d->open();
}

// ---------------------------------------------------------------- connect

void Telamenuprincipal::_conectaDesconecta()
{
    m_sessao->conectaDesconecta();
}

QString Telamenuprincipal::_textStatus() const
{
    return estadoConexao::textoStatus(m_sessao->estado());
}

QColor Telamenuprincipal::_corStatus() const
{
    return estadoConexao::corStatus(m_sessao->estado());
}

QString Telamenuprincipal::_buttonConect() const
{
    return estadoConexao::textoBotao(m_sessao->estado());
}

QColor Telamenuprincipal::_corTextConect() const
{
    return estadoConexao::corTextoBotao(m_sessao->estado());
}

ADSerialCom &Telamenuprincipal::link() const
{
    return m_sessao->link();
}

int Telamenuprincipal::heightCarousel() const
{
    // The strip counts only when shown: a 1080-pixel window with a 40-pixel strip leaves 1080 -
    // 290 - 40 = 750 for the carousel.
    const int faixa = m_faixaLink && !m_faixaLink->isHidden() ? m_faixaLink->sizeHint().height() : 0;
    return window()->height() - 290 - faixa;
}

// ---------------------------------------------------------------- navigation

void Telamenuprincipal::_navegarPadrao(int indiceCartao)
{
    const QList<CartaoMenu> &cartoes = cartoesMenu();
    // An index outside the cards does nothing.
    if (indiceCartao < 0 || indiceCartao >= cartoes.size())
        return;
    const CartaoMenu &cartao = cartoes[indiceCartao];
    PilhaTelas *pilha = PilhaTelas::de(this);
    // A card without a factory, or a menu outside any PilhaTelas, shows the unavailable alert
    // instead; a fixed title is shown as it is, other titles are translated.
    if (!cartao.fabrica || !pilha) {
        CustomAlertDialog::show(this, false, {icones::Tipo::info, 35, QColor::fromRgba(0xFAB4B4B4)},
                                tr_(QStringLiteral("testeindisponivel")),
                                cartao.tituloFixo ? cartao.chaveTitulo : tr_(cartao.chaveTitulo));
        return;
    }
    // The factory gets the session, so the screen runs on the menu's own link.
    abrirTela(cartao.fabrica(*m_sessao));
}

void Telamenuprincipal::abrirTela(TelaTesteBase *tela)
{
    PilhaTelas *pilha = PilhaTelas::de(this);
    // Nothing is pushed if either is missing.
    if (!tela || !pilha)
        return;
    // The control that opened the screen (a card pressed with Enter) gets the
    // focus back when the screen closes, so a keyboard user carries on there.
    QWidget *foco = QApplication::focusWidget();
    // Only focus inside the menu is remembered, through a QPointer, so a deleted control is never
    // refocused.
    m_focoAoAbrir = foco && isAncestorOf(foco) ? foco : nullptr;
    QPointer<Telamenuprincipal> eu(this);
    pilha->empilhar(tela, [eu] {
        if (eu)
            eu->_aoVoltarDaTela();
    });
}

void Telamenuprincipal::_aoVoltarDaTela()
{
    ombrelux::logar(QStringLiteral(".then da tela menu"));
    // A control hidden in the meantime is left without focus.
    if (m_focoAoAbrir && m_focoAoAbrir->isVisible())
        m_focoAoAbrir->setFocus(Qt::OtherFocusReason);
    m_focoAoAbrir = nullptr;
    QPointer<Telamenuprincipal> eu(this);
    // After the next frame: the menu's callbacks again.
    QTimer::singleShot(0, this, [eu] {
        if (!eu)
            return;
        eu->_instalarCallbacks();
        ombrelux::logar(QStringLiteral("Callback do menu : dado reinstalado"));
        ombrelux::logar(QStringLiteral("Callback do menu : conexao reinstalada"));
    });
    // At 200 ms the stop frame is queued, the status is redrawn, and the callbacks are installed
    // once more if the menu is still not receiving.
    QTimer::singleShot(200, this, [eu] {
        if (!eu)
            return;
        const QByteArray parar = RequisicaoProtocolo::quadro({0xFF, 0xFF, 0xFF});
        // Sent after the next frame; its answer reaches the menu's callback,
        // which restarts the read timer the screen had stopped.
        QTimer::singleShot(0, eu, [eu, parar] {
            if (eu)
                eu->link().sendRequest(parar);
        });
        eu->_atualizarEstado();
        // If the first install did not take, menuRecebendo is false and the callbacks are
        // installed again.
        if (!eu->m_sessao->menuRecebendo()) {
            eu->_instalarCallbacks();
            ombrelux::logar(QStringLiteral("entrou na condicao"));
        }
    });
}

// ---------------------------------------------------------------- lifecycle and close

void Telamenuprincipal::didChangeAppLifecycleState(EstadoApp estado)
{
    ombrelux::logar(QStringLiteral("Estad do app: ") + nomeEstado(estado));
    // One frame for both branches; the other states send nothing.
    const QByteArray fim = RequisicaoProtocolo::quadro({0x00, 0xC0, 0xC0});
    if (estado == EstadoApp::paused) {
        ombrelux::logar(QStringLiteral("App foi para background] "));
        // Going to the background ends the equipment's session and then drops the link.
        link().sendRequest(fim);
        link().tryToDisconect();
    } else if (estado == EstadoApp::detached) {
        // The confirmed close has already told the equipment.
        if (!m_encerrando)
            link().sendRequest(fim);
        ombrelux::logar(QStringLiteral("App está sendo encerrado "));
    }
}

QDialog *Telamenuprincipal::onWindowClose()
{
    auto *janela = qobject_cast<JanelaPrincipal *>(window());
    // With prevent-close off there is nothing to confirm and no dialog is made; outside a
    // JanelaPrincipal the confirmation is still shown.
    if (janela && !janela->impedirFechamento())
        return nullptr;
    auto *d = new DialogoMoldura(window(), QColor::fromRgba(verdeEscuro));
    d->setObjectName(QStringLiteral("dialogoFechar"));
    d->setMinimumWidth(380);
    auto *coluna = new QVBoxLayout(d);
    coluna->setSpacing(18);
    auto *titulo = new QLabel(tr_(QStringLiteral("fecharjanela")));
    titulo->setObjectName(QStringLiteral("titulo"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setWordWrap(true);
    titulo->setStyleSheet(QStringLiteral("font-size: 20px;"));
    coluna->addWidget(titulo);
    auto *botoes = new QHBoxLayout;
    auto *nao = new QPushButton(tr_(QStringLiteral("nao")));
    nao->setObjectName(QStringLiteral("nao"));
    auto *sim = new QPushButton(tr_(QStringLiteral("sim")));
    sim->setObjectName(QStringLiteral("sim"));
    // The no button is red and the yes button takes the menu colour; both share one style.
    for (auto [b, cor] : {std::pair{nao, QColor::fromRgba(vermelho)}, std::pair{sim, m_corMenu}}) {
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; padding: 6px 14px; color: %1;")
                             .arg(cor.name()));
    }
    botoes->addStretch(1);
    botoes->addWidget(nao);
    botoes->addSpacing(105);
    botoes->addWidget(sim);
    botoes->addStretch(1);
    coluna->addLayout(botoes);
    // No only rejects: the window stays open and prevent-close stays on.
    connect(nao, &QPushButton::clicked, d, &QDialog::reject);
    connect(sim, &QPushButton::clicked, this, [this, d] {
        d->accept();
        _confirmarFechamento();
    });
    d->open();
    return d;
}

void Telamenuprincipal::_confirmarFechamento()
{
    // Set first, so the detached state raised while quitting does not send the end frame a second
    // time.
    m_encerrando = true;
    ComunicacaoEquipamento::enviarMsg({0x00, 0xC0, 0xC0}, link());
    // The display scale is put back before the process ends.
    classRestart::restaurarEscala();
    if (auto *janela = qobject_cast<JanelaPrincipal *>(window())) {
        // Prevent-close is lifted and the window hidden before the exit, so the close is not
        // intercepted again.
        janela->setImpedirFechamento(false);
        janela->hide();
    }
    classRestart::encerrarProcesso(0);
}
