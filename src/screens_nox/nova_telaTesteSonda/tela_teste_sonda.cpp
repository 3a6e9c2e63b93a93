/*
 * Runs the NOx probe bench test screen on top of TelaTesteBase. The constructor builds the panels,
 * registers a countdown whose callbacks store the remaining and elapsed seconds, asks for bench
 * mode, starts reception and schedules the probe search dialog. Incoming chunks pass from
 * _aoReceberDado through the receiver into _typeData, which updates m_dados, the probe state and
 * the search dialog's text before the redraw. redesenhar pulls every shown text and colour from
 * the provider methods. The start button moves a reading through start, cancel and report, and
 * closing the search dialog leads, after a delay, to the waiting dialog.
 */
#include "screens_nox/nova_telaTesteSonda/tela_teste_sonda.h"

#include "comum/all_texts.h"
#include "comum/log.h"
#include "comum/tema.h"
#include "comum/texto_decimal.h"
#include "link/ad_serial_com.h"
#include "link/texto_bytes.h"
#include "link/verificacao_msg.h"
#include "reports/form_relatorio.h"
#include "screens_nox/chart/b_line_chart.h"
#include "ui/atualizacao_barata.h"
#include "ui/chave_alternancia.h"
#include "screens_nox/nova_telaTesteSonda/container_de_leitura.h"
#include "screens_nox/nova_telaTesteSonda/container_de_status.h"
#include "screens_nox/nova_telaTesteSonda/container_do_timer.h"
#include "screens_nox/nova_telaTesteSonda/container_grafico_sonda.h"
#include "screens_nox/nova_telaTesteSonda/dialogos_sonda.h"
#include "screens_nox/nova_telaTesteSonda/tamanhos_sonda.h"
#include "ui/dialogo_moldura.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The progress bar counts in hundredths of a second so its 1 s animation is smooth.
constexpr int passosPorSegundo = 100;
// Length of each progress bar animation towards a new target.
constexpr int duracaoAnimacaoProgressoMs = 1000;

QColor cor(quint32 argb)
{
    return QColor::fromRgba(argb);
}

} // namespace

// Built before the base class exists, so it uses only constants.
OpcoesTelaTeste TelaTesteSonda::opcoesSonda()
{
    OpcoesTelaTeste o;
    o.tela = Tela::bancada;
    o.chaveTitulo = QStringLiteral("titulobancada");
    o.mostrarProcedimento = true;
    o.instalarCallbackConexao = true;
    o.alertaEmTodaDesconexao = false; // only when the link dropped by itself
    o.linhaNaoMostrada = QStringLiteral("ta retornando no callback tela sonda");
    o.atrasoColetaMs = atrasoColetaMs;
    o.redesenharAoSair = false;
    return o;
}

TelaTesteSonda::TelaTesteSonda(ADSerialCom &link, AcaoConectar conectaDesconecta, QWidget *parent)
    : TelaTesteBase(link, std::move(conectaDesconecta), opcoesSonda(), parent)
{
    // Panels and countdown first: the bench request's answer is delivered to
    // the data callback before the request returns.
    _montar();
    // Both callbacks only store the seconds, in m_restante and m_decorrido; redesenhar shows them.
    criarTimer(duracaoLeitura, [this](int s) { _timerUpdateRegress(s); },
               [this](int s) { _timerUpdateProgress(s); });

    // Probe search: ask for bench mode now and again when reception starts
    // 3 s later (the equipment may still be busy with the menu's stop).
    if (link.isConected())
        _enviarModoBancada();
    // Reception starts even without a link, but the search dialog opens only on a live one.
    _iniciarColetaDados();
    if (link.isConected())
        _mostrarDialog();
    atualizar();
}

TelaTesteSonda::~TelaTesteSonda() = default;

// --- layout -----------------------------------------------------------------

void TelaTesteSonda::_montar()
{
    // All panels go into the base class's content area, which is painted in the theme colour
    // behind them.
    QWidget *area = conteudo();
    area->setObjectName(QStringLiteral("conteudoSonda"));
    // A plain QWidget paints a stylesheet background only with this attribute.
    area->setAttribute(Qt::WA_StyledBackground);
    area->setStyleSheet(
        QStringLiteral("#conteudoSonda { background: %1; }").arg(cor(globlalParametros::corGeral()).name()));

    auto *principal = new QVBoxLayout(area);
    principal->setContentsMargins(8, 8, 8, 6);
    principal->setSpacing(6);

    auto *topo = new QHBoxLayout;
    topo->setSpacing(8);
    m_coluna = new QWidget;
    m_coluna->setObjectName(QStringLiteral("colunaDados"));
    auto *col = new QVBoxLayout(m_coluna);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    m_leitura = new ContainerDeLeitura;
    m_status = new ContainerDeStatus;
    m_timerPainel = new ContainerDoTimer;
    col->addWidget(m_leitura);
    col->addWidget(m_status);
    // The stretch pushes the timer panel to the bottom of the column.
    col->addStretch(1);
    col->addWidget(m_timerPainel);
    topo->addWidget(m_coluna);

    m_grafico = new ContainerGraficoSonda;
    topo->addWidget(m_grafico, 1);
    principal->addLayout(topo, 1);

    auto *inferior = new QHBoxLayout;
    inferior->setSpacing(12);
    m_txtTempo = new QLabel(QStringLiteral(" "));
    m_txtTempo->setObjectName(QStringLiteral("textoLeituraTempo"));
    definirCorTexto(m_txtTempo, Qt::white);
    m_progresso = new QProgressBar;
    m_progresso->setObjectName(QStringLiteral("progressoLeitura"));
    // The range is duracaoLeitura seconds times 100 steps, matching the hundredths that redesenhar
    // targets.
    m_progresso->setRange(0, duracaoLeitura * passosPorSegundo);
    m_progresso->setValue(0);
    m_progresso->setTextVisible(false);
    m_progresso->setFixedHeight(12);
    m_progresso->setStyleSheet(QStringLiteral(
        "#progressoLeitura { background: #E6E6E6; border: none; border-radius: 6px; }"
        "#progressoLeitura::chunk { border-radius: 6px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 #148245, stop:1 #0E5C31); }"));
    // Steps the animation that redesenhar starts.
    connect(&m_passoProgresso, &QTimer::timeout, this, &TelaTesteSonda::_avancarProgresso);

    const QColor desligada = cor(cores::naoJulgado);
    m_chaveNOx = new ChaveAlternancia(QStringLiteral(" NOx"), cor(cores::serie[0]), desligada);
    m_chaveO2 = new ChaveAlternancia(QStringLiteral(" O2"), cor(cores::serie[1]), desligada);
    for (auto *c : {m_chaveNOx, m_chaveO2})
        definirCorTexto(c, Qt::white);
    // Each switch only stores its flag and redraws; _todaslinhas reads the flags.
    connect(m_chaveNOx, &QAbstractButton::toggled, this, [this](bool ligada) {
        m_showNOx = ligada;
        atualizar();
    });
    connect(m_chaveO2, &QAbstractButton::toggled, this, [this](bool ligada) {
        m_showO2 = ligada;
        atualizar();
    });

    inferior->addWidget(m_txtTempo);
    inferior->addWidget(m_progresso, 1);
    inferior->addWidget(m_chaveNOx);
    inferior->addWidget(m_chaveO2);
    principal->addLayout(inferior);

    connect(m_timerPainel->botao(), &QPushButton::clicked, this, [this] { _funcaoBTiniciar(); });
    connect(m_grafico, &ContainerGraficoSonda::duploToque, this, [this] { controleDoEixoY(); });
    connect(m_grafico, &ContainerGraficoSonda::infoPressionado, this, [this] { _mostrarInfoSonda(); });
}

void TelaTesteSonda::_aplicarTamanhos()
{
    // Sizes follow the top-level window, or this screen when there is none.
    const QWidget *janela = window();
    const int h = janela ? janela->height() : height();
    const int w = janela ? janela->width() : width();
    // redesenhar calls this every time, so an unchanged window size returns here without touching
    // any font.
    if (h == m_alturaAplicada && w == m_larguraAplicada)
        return;
    m_alturaAplicada = h;
    m_larguraAplicada = w;
    const TamanhosSonda t = tamanhosSonda(h);
    m_coluna->setFixedWidth(t.larguraColuna);
    m_leitura->aplicarTamanhos(t);
    m_status->aplicarTamanhos(t);
    m_timerPainel->aplicarTamanhos(t, w);
    definirFonte(m_txtTempo, t.fonteLinhaInferior, true);
    definirFonte(m_chaveNOx, t.fonteLinhaInferior, true);
    definirFonte(m_chaveO2, t.fonteLinhaInferior, true);
    // The layout re-reads the switches' size hints after their font changes.
    m_chaveNOx->updateGeometry();
    m_chaveO2->updateGeometry();
}

void TelaTesteSonda::resizeEvent(QResizeEvent *e)
{
    TelaTesteBase::resizeEvent(e);
    _aplicarTamanhos();
}

// --- providers --------------------------------------------------------------

QString TelaTesteSonda::_txtLeituraTempo() const
{
    // This check comes first, so a finished reading keeps its end text after the countdown stops
    // running.
    if (m_restante == 0)
        return tr_(QStringLiteral("leiturafinalizada"));
    if (timer()->rodando)
        return tr_(QStringLiteral("emleitura"));
    return QStringLiteral(" ");
}

QString TelaTesteSonda::_buttonIniciarTexto() const
{
    // Running gives cancel. Idle with the full duration left gives start. Idle after a reading
    // gives the report caption.
    if (timer()->rodando)
        return tr_(QStringLiteral("cancelar"));
    return tr_(m_restante == duracaoLeitura ? QStringLiteral("iniciar") : QStringLiteral("gerarrelatorio"));
}

QString TelaTesteSonda::_txtDaLeitura() const
{
    if (timer()->rodando)
        return tr_(QStringLiteral("aguarde"));
    // m_restante still at duracaoLeitura means no reading has run since the last reset.
    if (m_restante == duracaoLeitura)
        return tr_(QStringLiteral("semleitura"));
    return tr_(m_dados.isSensorApproved() ? QStringLiteral("aprovado") : QStringLiteral("reprovado"));
}

QColor TelaTesteSonda::_resultadoLeitura() const
{
    // Only a countdown marked finalizado gets a verdict colour; every other state shows the
    // unjudged colour.
    if (timer()->finalizado)
        return cor(m_dados.isSensorApproved() ? cores::aprovado : cores::reprovado);
    return cor(cores::naoJulgado);
}

QString TelaTesteSonda::textoContagem() const
{
    // Empty when idle, so the timer panel shows only the text.
    if (!timer()->rodando || m_restante <= 0)
        return {};
    // Example: 75 s left gives minutos 1 and segundos 15, so "01:15"; 9 s left gives "00:09".
    const int minutos = m_restante / 60;
    const int segundos = m_restante % 60;
    return QStringLiteral("0") + QString::number(minutos) + QStringLiteral(":")
        + (segundos < 10 ? QStringLiteral("0") : QString()) + QString::number(segundos);
}

QList<QList<double>> TelaTesteSonda::_todaslinhas() const
{
    // Without an O2 sensor the O2 series is never drawn, whatever the switch says.
    return m_dados.chartData(m_showNOx, m_showO2 && !m_dados.semSensorO2);
}

QColor TelaTesteSonda::_corEstadoSonda() const
{
    // The state is matched against the translated keys, so it works in the current language. A new
    // or used probe shows black, no errors shows the good colour, and anything else the bad one.
    if (m_estadoSonda == tr_(QStringLiteral("newProbe")) || m_estadoSonda == tr_(QStringLiteral("usedProbe")))
        return Qt::black;
    if (m_estadoSonda == tr_(QStringLiteral("no_errors")))
        return cor(cores::bom);
    return cor(cores::ruim);
}

void TelaTesteSonda::redesenhar()
{
    _aplicarTamanhos();

    const int nox = m_dados.getNOxValue();
    const QColor verde = cor(cores::aprovado);
    const QColor vermelho = cor(cores::reprovado);
    // Without an O2 sensor the O2 counts as good and its value shows a dash.
    const bool o2Bom = m_dados.semSensorO2 || DataControlNOx::o2DentroDaFaixa(m_dados.lastO2);
    // The NOx colour is judged on lastNOx against noxLimite, while the number shown comes from
    // getNOxValue.
    m_leitura->definir(QString::number(nox), m_dados.lastNOx >= DataControlNOx::noxLimite ? vermelho : verde,
                       m_dados.semSensorO2 ? QStringLiteral("-   ") : ombrelux::textoDecimal(m_dados.lastO2),
                       o2Bom ? verde : vermelho);
    m_status->definir({m_dados.noxStatusOk, m_dados.o2StatusOk, m_dados.aquecedorOk, m_dados.tensaoOk},
                      m_estadoSondaVisto, m_estadoSonda, _corEstadoSonda());
    m_timerPainel->definir(_txtDaLeitura(), _resultadoLeitura(), textoContagem(), _buttonIniciarTexto());

    m_grafico->grafico()->definir(BLineChartDados(true, _todaslinhas(), m_noxAxisMax, eixoO2,
                                                  QStringLiteral("NOx (ppm)"), BLineChartDados::ilimitado,
                                                  BLineChartDados::ilimitado, QStringLiteral("O2 (%)")));
    m_grafico->atualizarTextos();

    definirTexto(m_txtTempo, _txtLeituraTempo());
    // The target is in hundredths, e.g. 30 s elapsed gives 3000.
    const int alvo = m_decorrido * passosPorSegundo;
    // Only a new target restarts the animation, so redraws within the same second leave a running
    // one alone.
    if (m_progressoAlvo != alvo) {
        m_progressoInicio = m_progresso->value();
        m_progressoAlvo = alvo;
        m_relogioProgresso.start();
        // One step per pixel the bar gains, not one per frame: a second of the
        // reading is about ten pixels, and a frame-rate animation woke the
        // program sixty times a second for them.
        const double pixels = std::abs(alvo - m_progressoInicio) * double(std::max(1, m_progresso->width()))
            / std::max(1, m_progresso->maximum());
        // Example: a move from 2900 to 3000 on a 540-pixel bar with maximum 9000 is 6 pixels, so
        // the interval is 1000 / 6 ≈ 166 ms. The clamp keeps it between 16 ms and 1000 ms.
        const int intervalo = std::clamp(int(duracaoAnimacaoProgressoMs / std::max(1.0, pixels)), 16,
                                         duracaoAnimacaoProgressoMs);
        m_passoProgresso.start(intervalo);
        // The first step runs at once instead of after the first interval.
        _avancarProgresso();
    }
}

void TelaTesteSonda::_avancarProgresso()
{
    // Linear over the animation's length, from the value shown to the target.
    const double t = std::min(1.0, double(m_relogioProgresso.elapsed()) / duracaoAnimacaoProgressoMs);
    // Example: start 2900, target 3000 and 500 ms elapsed give t 0.5 and a value of 2950.
    m_progresso->setValue(int(std::lround(m_progressoInicio + (m_progressoAlvo - m_progressoInicio) * t)));
    if (t >= 1.0)
        m_passoProgresso.stop();
}

// --- link -------------------------------------------------------------------

void TelaTesteSonda::_enviarModoBancada()
{
    // The bench mode request, sent from the constructor and from _aoIniciarColeta, both times only
    // on a live link.
    enviarComando(0x00, 0x00, 0x01);
}

void TelaTesteSonda::_aoIniciarColeta()
{
    if (link().isConected())
        _enviarModoBancada();
    atualizar();
}

void TelaTesteSonda::_retomarColeta()
{
    // Reception resumes on the port the search opens; a disconnect needs none.
    if (!link().isConected())
        _iniciarColetaDados();
}

void TelaTesteSonda::_conectBt()
{
    // No connecting or disconnecting in the middle of a reading.
    if (timer()->rodando)
        return;
    TelaTesteBase::_conectBt();
}

void TelaTesteSonda::_aoChegarDado(const QByteArray &bytes)
{
    // Logs every raw chunk as a list of decimal bytes.
    ombrelux::logar(QStringLiteral("tela sonda: ") + textoBytes::listaDecimal(bytes));
}

void TelaTesteSonda::_aoReceberDado(const QByteArray &bytes)
{
    // _typeData ends with the redraw, so a redraw before feeding would only
    // show the same values twice.
    _alimentarReceptor(bytes);
    _typeData();
    // A chunk arriving while the link reports itself lost ends the reading.
    // Only a running countdown is stopped: stopping an idle one would put a
    // finished reading's display back to 90 s and lose its verdict.
    if (!link().isConected() && timer()->rodando) {
        timer()->pararTimer();
        atualizar();
    }
}

void TelaTesteSonda::_typeData()
{
    // The receiver's whole reading map goes into m_dados. The probe state and the equipment status
    // are taken only when their keys are present.
    const MapaValores &l = receptor().leituras;
    m_dados.aplicar(l);
    if (const ValorLeitura *v = l.find(QStringLiteral("statusnoxbancada"))) {
        m_estadoSonda = v->texto();
        m_estadoSondaVisto = true;
    }
    if (const ValorLeitura *v = l.find(QStringLiteral("statusequip"))) {
        _statusEquip(v->texto());
        // If the dialog update threw, this chunk skips its redraw.
        if (!_atualizarTextoDialogOk())
            return; // the next chunk redraws
    }
    atualizar();
}

// --- reading ----------------------------------------------------------------

void TelaTesteSonda::_timerUpdateRegress(int segundos)
{
    m_restante = segundos;
}

void TelaTesteSonda::_timerUpdateProgress(int segundos)
{
    // The elapsed seconds are kept only while the screen is shown, so the bar does not move for a
    // hidden screen.
    if (mostrada())
        m_decorrido = segundos;
}

void TelaTesteSonda::_iniciarTimer()
{
    timer()->iniciarTimer();
    link().periodicTimerEvent();
}

void TelaTesteSonda::_pararTemporizador()
{
    if (timer()->rodando) {
        timer()->pararTimer();
        atualizar();
    }
}

void TelaTesteSonda::_funcaoBTiniciar()
{
    // The pointer is re-read after _pararTemporizador, so rodando and finalizado reflect the stop.
    Timers *t = timer();
    // Without a link only a finished reading may go on, to its report; any other press shows the
    // connect hint.
    if (!link().isConected() && !t->finalizado) {
        m_timerPainel->mostrarDica(tr_(QStringLiteral("conectese")));
        return;
    }
    // Traced: a press while running stops the countdown, and with m_readingStarted set and nothing
    // finished the flag is cleared, which cancels. An idle first press starts a reading. A press
    // after a finished reading skips both branches and produces the report.
    _pararTemporizador();
    if (!t->rodando && !m_readingStarted) {
        m_readingStarted = true;
        _iniciarTimer();
    } else if (!t->rodando && m_readingStarted && !t->finalizado) {
        m_readingStarted = false;
    }
    if (t->finalizado) {
        _gerarRelatorio();
        _resetarContadoresEApagarDados();
        m_readingStarted = false;
    }
    atualizar();
}

void TelaTesteSonda::controleDoEixoY()
{
    // Cycles 3600, 1000, 200, 20 and back to 3600; any other value stays as it is.
    switch (m_noxAxisMax) {
    case 3600: m_noxAxisMax = 1000; break;
    case 1000: m_noxAxisMax = 200; break;
    case 200: m_noxAxisMax = 20; break;
    case 20: m_noxAxisMax = 3600; break;
    default: break;
    }
    atualizar();
}

void TelaTesteSonda::_gerarRelatorio()
{
    // A snapshot for the report, taken before the reset that follows clears the series.
    m_avaliacao = std::make_shared<const AvaliacaoDados>(AvaliacaoDados::de(m_dados));
    ombrelux::logar(QStringLiteral("Gerou"));
    auto *form = new FormRelatorio(m_avaliacao, tr_(QStringLiteral("titulobancada")));
    m_form = form;
    form->formRelatorio(this);
    emit relatorioAberto(form);
}

void TelaTesteSonda::_resetarContadoresEApagarDados()
{
    // Clearing finalizado makes the next press start a new reading instead of another report.
    timer()->finalizado = false;
    m_restante = duracaoLeitura;
    m_decorrido = 0;
    _limparDadosParaGraficos();
}

void TelaTesteSonda::_limparDadosParaGraficos()
{
    m_dados.limparNOx();
    m_dados.limparO2();
}

void TelaTesteSonda::_pararTimersEApagarDados()
{
    // Countdown stopped, reception stopped, series cleared; no redraw.
    TelaTesteBase::acaoSair();
}

// --- probe search -----------------------------------------------------------

void TelaTesteSonda::_mostrarDialog()
{
    ombrelux::logar(QStringLiteral("entrou no dialog inicial sonda"));
    // A second call while the dialog is open only redraws.
    if (m_initialDialogOpen) {
        atualizar();
        return;
    }
    m_initialDialogOpen = true;
    // Opened once the screen has been drawn.
    QTimer::singleShot(0, this, [this] {
        if (!mostrada() || !m_initialDialogOpen)
            return;
        auto *d = new DialogoBuscaSonda(this);
        m_dialogoBusca = d;
        // Kept as a callback so _typeData refreshes the text only while the dialog exists; it is
        // cleared when the dialog closes.
        m_atualizarDialogInicial = [this] {
            if (m_dialogoBusca)
                m_dialogoBusca->atualizarTexto(m_statusEquip);
        };
        connect(d, &DialogoBuscaSonda::fechado, this, [this] {
            m_atualizarDialogInicial = nullptr;
            m_initialDialogOpen = false;
            // The waiting dialog follows atrasoEsperaMs after the close, and only if the screen is
            // still shown.
            QTimer::singleShot(atrasoEsperaMs, this, [this] {
                if (mostrada())
                    _mostrarDialogEspera();
            });
        });
        d->abrir();
        // Fills in the last known status at once instead of waiting for the next chunk.
        m_atualizarDialogInicial();
    });
    // A hard limit: the search closes after fechamentoBuscaMs, whatever the status says.
    QTimer::singleShot(fechamentoBuscaMs, this, [this] {
        if (mostrada())
            _removerDialog();
    });
}

void TelaTesteSonda::_removerDialog()
{
    // Closes the search dialog itself, never whatever else is on top.
    if (m_initialDialogOpen && m_dialogoBusca)
        m_dialogoBusca->fechar();
}

void TelaTesteSonda::_mostrarDialogEspera()
{
    // While m_dialogoEspera is set, further calls open nothing.
    if (m_dialogoEspera)
        return;
    QDialog *d = criarDialogoEspera(this);
    m_dialogoEspera = d;
    // open() shows it window-modal and returns at once.
    d->open();
}

void TelaTesteSonda::_statusEquip(const QString &valor)
{
    // The three search statuses keep the dialog open; the first other status schedules its closing
    // after atrasoFechamentoMs.
    const bool busca = valor == tr_(QStringLiteral("configrede")) || valor == tr_(QStringLiteral("searchsnd"))
        || valor == tr_(QStringLiteral("sondanaoencontrada"));
    if (!m_closingStatusSeen && !busca) {
        ombrelux::logar(QStringLiteral("Status de fechamento atingido: ") + valor);
        // The flag lets only the first closing status start a timer. It is reset when the timer
        // finds the screen hidden, so a later status can try again.
        m_closingStatusSeen = true;
        QTimer::singleShot(atrasoFechamentoMs, this, [this] {
            if (mostrada())
                _removerDialog();
            else
                m_closingStatusSeen = false;
        });
    }
    m_statusEquip = valor;
}

bool TelaTesteSonda::_atualizarTextoDialogOk()
{
    // An exception from the dialog callback is logged and reported as false instead of leaving
    // _typeData.
    try {
        if (m_atualizarDialogInicial)
            m_atualizarDialogInicial();
    } catch (const std::exception &e) {
        ombrelux::logar(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TelaTesteSonda::_mostrarInfoSonda()
{
    CustomAlertDialog::Icone icone;
    icone.tipo = icones::Tipo::info;
    icone.cor = cor(globlalParametros::corGeral());
    // The last equipment status and the usage text go into an alert with an info icon in the theme
    // colour.
    m_dialogoInfo = CustomAlertDialog::show(this, false, icone, m_statusEquip, tr_(QStringLiteral("usosonda")));
}
