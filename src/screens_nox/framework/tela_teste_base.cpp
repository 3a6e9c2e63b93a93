#include "screens_nox/framework/tela_teste_base.h"

#include "comum/all_texts.h"
#include "comum/log.h"
#include "comum/tema.h"
#include "link/ad_serial_com.h"
#include "link/requisicao_protocolo.h"
#include "link/verificacao_msg.h"
#include "barras/class_appbar.h"
#include "barras/custom_bottom_app_bar.h"

#include <QVBoxLayout>

bool menuRecebendo = false;

namespace {
constexpr quint32 verde = 0xFF148245;
constexpr quint32 vermelho = 0xFF9C2317;

// The link's state as a screen shows it: 0 not connected, 1 searching, 2 connected.
int estadoDoLink(const ADSerialCom &link)
{
    if (link.isConected())
        return 2;
    return link.buscandoEquip() ? 1 : 0;
}
} // namespace

TelaTesteBase::TelaTesteBase(ADSerialCom &link, AcaoConectar conectaDesconecta, const OpcoesTelaTeste &opcoes,
                             QWidget *parent)
    : QWidget(parent), m_link(link), m_conectaDesconecta(std::move(conectaDesconecta)), m_opcoes(opcoes)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("TelaTesteBase { background: white; }"));
    // First build: the screen's own receiver, kept while the screen lives.
    m_receptor = std::make_unique<VerificacaoMSG>();

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    m_appbar = new ClassAppbar(m_opcoes.tela, m_opcoes.chaveTitulo, [this] { acaoSair(); }, true,
                               m_opcoes.mostrarProcedimento);
    coluna->addWidget(m_appbar);
    m_conteudo = new QWidget;
    m_conteudo->setObjectName(QStringLiteral("conteudo"));
    coluna->addWidget(m_conteudo, 1);
    CustomBottomAppBar::Provedores p;
    p.acaoConectar = [this] { _conectBt(); };
    p.textoBotao = [this] { return _buttonConect(); };
    p.corTextoBotao = [this] { return _corTextConect(); };
    p.textoStatus = [this] { return _textStatus(); };
    p.corStatus = [this] { return _corStatusConect(); };
    m_barraStatus = new CustomBottomAppBar(std::move(p), tr_(QStringLiteral("impossiveldesconexao")));
    coluna->addWidget(m_barraStatus);

    instalarCallbacks();

    // The status follows the link within a frame: the link tells when its
    // state may have changed, and the screen redraws on the next turn of the
    // event loop (never inside the link's own operation) if it really did.
    // A look every half second as well, for a change the link could not
    // announce; polling every frame instead cost more CPU than the readings.
    m_observadorLink = m_link.observarEstado([this] {
        if (!m_verificacaoPendente) {
            m_verificacaoPendente = true;
            QTimer::singleShot(0, this, [this] {
                m_verificacaoPendente = false;
                verificarEstadoDoLink();
            });
        }
    });
    m_vigiaEstado.setInterval(vigiaEstadoMs);
    connect(&m_vigiaEstado, &QTimer::timeout, this, &TelaTesteBase::verificarEstadoDoLink);
    m_vigiaEstado.start();
    // The first look, once the screen is built (it draws the status once).
    QTimer::singleShot(0, this, &TelaTesteBase::verificarEstadoDoLink);
}

TelaTesteBase::~TelaTesteBase() = default;

void TelaTesteBase::verificarEstadoDoLink()
{
    const int estado = estadoDoLink(m_link);
    if (estado != m_estadoVisto && mostrada()) {
        m_estadoVisto = estado;
        atualizar();
    }
}

QString TelaTesteBase::_textStatus() const
{
    if (m_link.buscandoEquip())
        return tr_(QStringLiteral("conectando")) + QStringLiteral("...");
    if (!m_link.isConected())
        return tr_(QStringLiteral("conecxaoNaoIniciada"));
    return tr_(QStringLiteral("conecxaoIniciada"));
}

QColor TelaTesteBase::_corStatusConect() const
{
    if (m_link.isConected())
        return QColor::fromRgba(verde);
    if (m_link.buscandoEquip() && !m_opcoes.buscandoEmVermelho)
        return QColor::fromRgba(verde);
    return QColor::fromRgba(vermelho);
}

QColor TelaTesteBase::_corTextConect() const
{
    return m_link.isConected() ? QColor::fromRgba(vermelho) : QColor::fromRgba(globlalParametros::corGeralsubtom());
}

QString TelaTesteBase::_buttonConect() const
{
    return tr_(m_link.isConected() ? QStringLiteral("desconectar") : QStringLiteral("conectar"));
}

void TelaTesteBase::_conectaDesconectaMenu()
{
    if (m_conectaDesconecta)
        m_conectaDesconecta();
}

void TelaTesteBase::_conectBtNucleo()
{
    _conectaDesconectaMenu();
    _retomarColeta();
    atualizar();
}

void TelaTesteBase::_conectBt()
{
    _conectBtNucleo();
}

void TelaTesteBase::instalarCallbacks()
{
    if (!mostrada())
        return;
    // The link may hold the callback after the screen is gone: the copy of the
    // pointer tells, and the late chunk is dropped (menuRecebendo still cleared).
    QPointer<TelaTesteBase> eu(this);
    const QString linha = m_opcoes.linhaNaoMostrada;
    m_link.definirCallbackDado([eu, linha](const QByteArray &bytes) {
        if (eu) {
            eu->_callbackdado(bytes);
            return;
        }
        menuRecebendo = false;
        if (!linha.isEmpty())
            ombrelux::logar(linha);
    });
    if (m_opcoes.instalarCallbackConexao) {
        m_link.definirCallbackConexao([eu](bool conectado) {
            if (eu)
                eu->callbackbool(conectado);
        });
    }
}

void TelaTesteBase::_callbackdado(const QByteArray &bytes)
{
    menuRecebendo = false;
    _aoChegarDado(bytes);
    if (!mostrada()) {
        if (!m_opcoes.linhaNaoMostrada.isEmpty())
            ombrelux::logar(m_opcoes.linhaNaoMostrada);
        return;
    }
    _aoReceberDado(bytes);
}

void TelaTesteBase::_aoReceberDado(const QByteArray &bytes)
{
    atualizar();
    _alimentarReceptor(bytes);
    _typeData();
}

void TelaTesteBase::_alimentarReceptor(const QByteArray &bytes)
{
    m_receptor->separandoMsg(bytes);
}

void TelaTesteBase::callbackbool(bool conectado)
{
    if (!mostrada())
        return;
    ombrelux::logar(QStringLiteral("conectado? ") + (conectado ? QStringLiteral("true") : QStringLiteral("false")));
    if (!conectado && (m_opcoes.alertaEmTodaDesconexao || desconexaoPeloLink))
        mostrarAlertaConexao();
    atualizar();
}

void TelaTesteBase::mostrarAlertaConexao()
{
    CustomAlertDialog::show(this, false, CustomAlertDialog::iconeErro(), tr_(QStringLiteral("verifiqueconexao")),
                            tr_(QStringLiteral("erroaoconectar")));
}

void TelaTesteBase::_iniciarColetaDados()
{
    if (m_opcoes.atrasoColetaMs <= 0) {
        m_link.periodicTimerEvent();
        return;
    }
    QPointer<TelaTesteBase> eu(this);
    QTimer::singleShot(m_opcoes.atrasoColetaMs, this, [eu] {
        if (!eu || !eu->mostrada())
            return;
        eu->_aoIniciarColeta();
        eu->m_link.periodicTimerEvent();
    });
}

void TelaTesteBase::acaoSair()
{
    if (m_timer)
        m_timer->pararTimer();
    m_link.pararRecebimentoMSG();
    _limparDadosParaGraficos();
    if (m_opcoes.redesenharAoSair)
        atualizar();
}

void TelaTesteBase::atualizar()
{
    if (!mostrada())
        return;
    // Every build takes the link's callbacks again.
    instalarCallbacks();
    m_appbar->atualizar();
    m_barraStatus->atualizar();
    redesenhar();
}

QByteArray TelaTesteBase::enviarComando(quint8 a, quint8 b, quint8 c)
{
    if (!m_link.isConected())
        return {};
    const QByteArray quadro = RequisicaoProtocolo::quadro({a, b, c});
    m_link.sendRequest(quadro);
    return quadro;
}

Timers *TelaTesteBase::criarTimer(int duracao, Timers::Callback regressivo, Timers::Callback progressivo)
{
    if (!m_timer)
        m_timer = new Timers(std::move(regressivo), std::move(progressivo), duracao, this);
    return m_timer;
}

void TelaTesteBase::mostrarDicaStatus()
{
    m_barraStatus->mostrarDica();
}

void TelaTesteBase::aoSerFechada()
{
    m_fechada = true;
    m_vigiaEstado.stop();
    m_observadorLink.reset();
}

void TelaTesteBase::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const int altura = window() ? window()->height() : height();
    m_appbar->definirAlturaJanela(altura);
    m_barraStatus->definirAlturaJanela(altura);
}
