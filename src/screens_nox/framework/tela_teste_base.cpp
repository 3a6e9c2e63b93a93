#include "screens_nox/framework/tela_teste_base.h"

#include "comum/all_texts.h"
#include "comum/log.h"
#include "comum/tema.h"
#include "link/ad_serial_com.h"
#include "link/sessao_link.h"
#include "link/requisicao_protocolo.h"
#include "link/texto_bytes.h"
#include "link/verificacao_msg.h"
#include "barras/class_appbar.h"
#include "barras/custom_bottom_app_bar.h"
#include "barras/estado_conexao.h"
#include "reports/form_relatorio.h"
#include "screens_nox/framework/anexos_tela.h"
#include "screens_nox/framework/registro_tela.h"
#include "ui/faixa_aviso.h"
#include "ui/veu_desatualizado.h"
#include "ui/custom_alert_dialog.h"

#include <QTimer>
#include <algorithm>
#include <QVBoxLayout>

TelaTesteBase::TelaTesteBase(SessaoLink &sessao, const OpcoesTelaTeste &opcoes, QWidget *parent)
    : QWidget(parent), m_sessao(sessao), m_link(sessao.link()), m_opcoes(opcoes)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("TelaTesteBase { background: white; }"));
    // First build: the screen's own receiver, kept while the screen lives.
    m_receptor = std::make_unique<VerificacaoMSG>();
    m_registro = std::make_unique<RegistroTela>(*this, m_opcoes.leiturasRegistradas);

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    m_appbar = new ClassAppbar(m_opcoes.tela, m_opcoes.chaveTitulo, [this] { acaoSair(); }, true,
                               m_opcoes.mostrarProcedimento);
    coluna->addWidget(m_appbar);
    m_faixaLink = new FaixaAviso;
    coluna->addWidget(m_faixaLink);
    m_conteudo = new QWidget;
    m_conteudo->setObjectName(QStringLiteral("conteudo"));
    coluna->addWidget(m_conteudo, 1);
    CustomBottomAppBar::Provedores p;
    p.acaoConectar = [this] { _conectBt(); };
    p.textoBotao = [this] { return _buttonConect(); };
    p.corTextoBotao = [this] { return _corTextConect(); };
    p.textoStatus = [this] { return _textStatus(); };
    p.corStatus = [this] { return _corStatusConect(); };
    p.dadosAoVivo = [this] { return !m_desatualizado; };
    m_barraStatus = new CustomBottomAppBar(std::move(p), tr_(QStringLiteral("impossiveldesconexao")));
    coluna->addWidget(m_barraStatus);
    m_veuDesatualizado = new VeuDesatualizado(m_conteudo);

    instalarCallbacks();

    // The status follows the link within a frame: the link tells when its
    // state may have changed, and the screen redraws on the next turn of the
    // event loop (never inside the link's own operation) if it really did.
    // The link announces every change (a search, a port opened or closed, a
    // lost link), so nothing polls: polling every frame cost more CPU than
    // the readings.
    m_observadorLink = m_link.observarEstado([this] {
        if (!m_link.isConected())
            m_linkCaiu = true;
        if (!m_verificacaoPendente) {
            m_verificacaoPendente = true;
            QTimer::singleShot(0, this, [this] {
                m_verificacaoPendente = false;
                verificarEstadoDoLink();
            });
        }
    });
    // The first look, once the screen is built (it draws the status once),
    // and the opening, once every constructor is done.
    QTimer::singleShot(0, this, &TelaTesteBase::verificarEstadoDoLink);
    QTimer::singleShot(0, this, &TelaTesteBase::iniciar);
}

TelaTesteBase::~TelaTesteBase() = default;

void TelaTesteBase::iniciar()
{
    if (m_iniciada || !mostrada())
        return;
    m_iniciada = true;
    // Opened without a link: its first connection is a return too.
    m_linkCaiu = !m_link.isConected();
    aoIniciar();
}

void TelaTesteBase::verificarEstadoDoLink()
{
    if (!mostrada())
        return;
    // Readings already shown stop looking live once the link is gone.
    if (m_recebeuDados && !m_link.isConected())
        _definirDesatualizado(true);
    const EstadoLink estado = m_sessao.estado();
    const bool conectado = estado == EstadoLink::conectado;
    // A reading whose form is open is finished (its log is sealed).
    if (!conectado && m_iniciada && !m_form && leituraEmAndamento())
        _interromperLeitura();
    if (estado != m_estadoVisto) {
        m_estadoVisto = estado;
        atualizar();
    }
    if (!conectado) {
        m_linkCaiu = true;
    } else if (m_linkCaiu && m_iniciada) {
        m_linkCaiu = false;
        aoReconectar();
    }
}

void TelaTesteBase::aoReconectar()
{
    enviarComandoAbertura();
    m_link.periodicTimerEvent();
}

QString TelaTesteBase::_textStatus() const
{
    return estadoConexao::textoStatus(m_sessao.estado());
}

QColor TelaTesteBase::_corStatusConect() const
{
    return estadoConexao::corStatus(m_sessao.estado(), m_opcoes.buscandoEmVermelho);
}

QColor TelaTesteBase::_corTextConect() const
{
    return estadoConexao::corTextoBotao(m_sessao.estado());
}

QString TelaTesteBase::_buttonConect() const
{
    return estadoConexao::textoBotao(m_sessao.estado());
}

void TelaTesteBase::_conectaDesconectaMenu()
{
    m_sessao.conectaDesconecta();
}

void TelaTesteBase::_conectBt()
{
    if (m_opcoes.conectarSoSemContagem && m_timer && m_timer->rodando)
        return;
    _conectaDesconectaMenu();
    _retomarColeta();
    atualizar();
}

void TelaTesteBase::instalarCallbacks()
{
    // Every redraw takes the link's callbacks, and nothing is built while
    // the link still holds this screen's. The link may keep them after the
    // screen is gone: the guarded pointer tells, and a late chunk is dropped
    // (with its line, where the screen names one).
    if (!mostrada() || m_sessao.comCallbacksDe(this, m_opcoes.instalarCallbackConexao))
        return;
    QPointer<TelaTesteBase> eu(this);
    const QString linhaNaoMostrada = m_opcoes.linhaNaoMostrada;
    auto dado = [eu, linhaNaoMostrada](const QByteArray &bytes) {
        if (eu)
            eu->_callbackdado(bytes);
        else if (!linhaNaoMostrada.isEmpty())
            ombrelux::logar(linhaNaoMostrada);
    };
    SessaoLink::CallbackConexao conexao;
    if (m_opcoes.instalarCallbackConexao)
        conexao = [eu](bool conectado) {
            if (eu)
                eu->callbackbool(conectado);
        };
    m_sessao.entregar(this, std::move(dado), std::move(conexao));
}

void TelaTesteBase::_callbackdado(const QByteArray &bytes)
{
    m_recebeuDados = true;
    if (m_desatualizado)
        _definirDesatualizado(false);
    if (m_opcoes.logarMesmoFechada)
        _logarChunk(bytes);
    if (!mostrada()) {
        if (!m_opcoes.linhaNaoMostrada.isEmpty())
            ombrelux::logar(m_opcoes.linhaNaoMostrada);
        return;
    }
    _aoReceberDado(bytes);
    m_registro->registrar(m_receptor->leituras);
}

void TelaTesteBase::_aoReceberDado(const QByteArray &bytes)
{
    using ChunkLongo = OpcoesTelaTeste::ChunkLongo;
    m_redesenhoAdiado = false;
    const bool longo = bytes.size() > m_opcoes.maiorChunkLido;
    if (!longo || m_opcoes.chunkLongo != ChunkLongo::descartado) {
        if (!m_opcoes.logarMesmoFechada)
            _logarChunk(bytes);
        m_receptor->separandoMsg(bytes);
        if (!longo || m_opcoes.chunkLongo == ChunkLongo::lido)
            _typeData();
    }
    if (!m_link.isConected()) {
        if (!m_form && leituraEmAndamento())
            _interromperLeitura();
        _aoChunkSemLink();
    }
    if (!m_redesenhoAdiado)
        atualizar();
    m_redesenhoAdiado = false;
}

void TelaTesteBase::_logarChunk(const QByteArray &bytes)
{
    if (m_opcoes.prefixoLog.isEmpty())
        return;
    ombrelux::logar(m_opcoes.logarBytes ? m_opcoes.prefixoLog + textoBytes::listaDecimal(bytes) : m_opcoes.prefixoLog);
}

void TelaTesteBase::callbackbool(bool conectado)
{
    if (!mostrada())
        return;
    ombrelux::logar(QStringLiteral("conectado? ") + (conectado ? QStringLiteral("true") : QStringLiteral("false")));
    // A link lost by itself is the banner's (no dialog over what the
    // technician is doing); during a reading the interruption's message
    // says it all.
    if (!conectado && (m_opcoes.alertaEmTodaDesconexao || m_link.desconexaoPeloLink()) && !m_sessao.linkPerdido()
        && !leituraEmAndamento())
        mostrarAlertaConexao();
    atualizar();
}

void TelaTesteBase::_definirDesatualizado(bool desatualizado)
{
    if (desatualizado == m_desatualizado)
        return;
    m_desatualizado = desatualizado;
    m_veuDesatualizado->definirAtivo(desatualizado);
    m_barraStatus->atualizar();
}

bool TelaTesteBase::leituraEmAndamento() const
{
    return m_timer && m_timer->rodando;
}

void TelaTesteBase::_interromperLeitura()
{
    if (m_timer && m_timer->rodando)
        m_timer->pararTimer();
    ombrelux::logar(QStringLiteral("leitura interrompida: conexao perdida"));
    aoInterromperLeitura();
    // A drop, or the technician's own disconnect: the reading is void either way.
    const QString motivo = m_sessao.linkPerdido() ? QStringLiteral("leiturainterrompida")
                                                  : QStringLiteral("leiturainterrompidadesconexao");
    CustomAlertDialog::show(this, false, CustomAlertDialog::iconeErro(), tr_(motivo),
                            tr_(QStringLiteral("tituloleiturainterrompida")));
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
    instalarCallbacks();
    m_appbar->atualizar();
    m_faixaLink->definir(estadoConexao::textoFaixa(m_sessao));
    m_barraStatus->atualizar();
    redesenhar();
}

void TelaTesteBase::pintarConteudo(const QString &nome, const QColor &fundo)
{
    m_conteudo->setObjectName(nome);
    m_conteudo->setAttribute(Qt::WA_StyledBackground);
    m_conteudo->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(nome, fundo.name()));
}

QByteArray TelaTesteBase::enviarComando(quint8 a, quint8 b, quint8 c)
{
    if (!m_link.isConected())
        return {};
    const QByteArray quadro = RequisicaoProtocolo::quadro({a, b, c});
    m_link.sendRequest(quadro);
    return quadro;
}

QByteArray TelaTesteBase::enviarComandoRegistrando(quint8 a, quint8 b, quint8 c)
{
    const QByteArray quadro = enviarComando(a, b, c);
    if (!quadro.isEmpty())
        ombrelux::logar(QStringLiteral("mensagem enviada: ") + textoBytes::listaDecimal(quadro));
    return quadro;
}

void TelaTesteBase::_requestMSGVoltar()
{
    m_link.sendRequest(RequisicaoProtocolo::quadro({0xFF, 0xFF, 0xFF}));
}

void TelaTesteBase::alternarTeste(bool &ativo, const ComandoTela &comando)
{
    ativo = !ativo;
    if (ativo)
        enviarComandoRegistrando(comando[0], comando[1], comando[2]);
    else
        _requestMSGVoltar();
    atualizar();
}

QByteArray TelaTesteBase::enviarComandoAbertura()
{
    if (!m_opcoes.comandoAbertura)
        return {};
    const ComandoTela &c = *m_opcoes.comandoAbertura;
    return m_opcoes.registrarComandoAbertura ? enviarComandoRegistrando(c[0], c[1], c[2])
                                             : enviarComando(c[0], c[1], c[2]);
}

Timers *TelaTesteBase::criarTimer(int duracao)
{
    if (m_timer)
        return m_timer;
    m_restante = duracao;
    m_decorrido = 0;
    m_timer = new Timers([this](int s) { m_restante = s; },
                         [this](int s) {
                             if (!mostrada())
                                 return;
                             m_decorrido = s;
                             aoAvancarContagem();
                         },
                         duracao, this);
    return m_timer;
}

void TelaTesteBase::zerarContagem()
{
    if (!m_timer)
        return;
    m_timer->finalizado = false;
    m_restante = m_timer->duracao;
    m_decorrido = 0;
}

QString TelaTesteBase::textoMinutosSegundos(int segundos)
{
    const int s = segundos % 60;
    return QStringLiteral("0") + QString::number(segundos / 60) + QStringLiteral(":")
        + (s < 10 ? QStringLiteral("0") : QString()) + QString::number(s);
}

QString TelaTesteBase::textoContagem() const
{
    if (!m_timer || !m_timer->rodando || m_restante <= 0)
        return {};
    return textoMinutosSegundos(m_restante);
}

FormRelatorio *TelaTesteBase::abrirRelatorio(std::shared_ptr<const IReportTable> avaliacao)
{
    auto *form = new FormRelatorio(std::move(avaliacao), tr_(m_opcoes.chaveTitulo));
    AnexosRelatorio &anexos = form->dados().anexos;
    anexos.grafico = graficoRelatorio();
    // One reading, one sealed log: a form closed without its report and
    // opened again names the log sealed the first time (not a second one
    // holding only what came since), until a report has been written.
    if (!m_seloPendente)
        m_seloPendente = SeloLeitura{m_registro->ultimaLeitura(), m_registro->selar()};
    anexos.fimLeitura = m_seloPendente->fimLeitura;
    anexos.registro = m_seloPendente->registro;
    connect(form, &FormRelatorio::relatorioGerado, this, [this] { m_seloPendente.reset(); });
    m_form = form;
    form->formRelatorio(this);
    emit relatorioAberto(form);
    return form;
}

void TelaTesteBase::_relatorioGerado(std::shared_ptr<const IReportTable> avaliacao)
{
    ombrelux::logar(QStringLiteral("Gerou"));
    abrirRelatorio(std::move(avaliacao));
}

std::optional<GraficoRelatorio> TelaTesteBase::graficoRelatorio() const
{
    return anexos_tela::graficoDaTela(*this, nomesSeriesGrafico());
}

RegistroLeituras *TelaTesteBase::registroLeituras() const
{
    return m_registro->atual();
}

void TelaTesteBase::mostrarDicaStatus()
{
    m_barraStatus->mostrarDica();
}

void TelaTesteBase::aoSerFechada()
{
    m_fechada = true;
    m_observadorLink.reset();
    // The run ends with the screen: what the log still keeps goes to disk.
    m_registro->fechar();
}

void TelaTesteBase::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    _verificarTamanho();
}

void TelaTesteBase::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _verificarTamanho();
}

void TelaTesteBase::_verificarTamanho()
{
    // The screen fills the window, so a window that changes size resizes it;
    // a resize to the size already applied (or a show) changes nothing.
    const QSize janela = window()->size();
    if (janela == m_tamanhoAplicado)
        return;
    m_tamanhoAplicado = janela;
    m_appbar->definirAlturaJanela(janela.height());
    m_faixaLink->definirTamanhoFonte(std::clamp(janela.height() / 45, 13, 18));
    m_barraStatus->definirAlturaJanela(janela.height());
    aoMudarTamanho(janela);
}
