/*
 * Runs the NOx probe bench test screen. The constructor builds the data column, chart and
 * countdown row, and aoIniciar asks for bench mode, starts reception and, when linked, opens the
 * probe search dialog. Each chunk of readings passes through _typeData into DataControlNOx and the
 * probe and equipment status, and redesenhar pushes the providers' texts and colours into the
 * panels. The start button moves a reading from idle to running to finished, and a finished one is
 * judged and kept until its report is saved. The search dialog closes after 12 s, or 1 s after the
 * first status that is not a search; its closing opens the waiting dialog 1 s later.
 */
#include "screens_nox/sonda/tela_teste_sonda.h"

#include "comum/all_texts.h"
#include "comum/log.h"
#include "comum/tema.h"
#include "comum/texto_decimal.h"
#include "link/ad_serial_com.h"
#include "link/verificacao_msg.h"
#include "screens_nox/chart/b_line_chart.h"
#include "screens_nox/framework/linha_contagem.h"
#include "screens_nox/framework/painel_grafico.h"
#include "screens_nox/framework/painel_veredito.h"
#include "screens_nox/framework/relatorio_da_leitura.h"
#include "screens_nox/framework/veredito_leitura.h"
#include "screens_nox/sonda/container_de_leitura.h"
#include "screens_nox/sonda/container_de_status.h"
#include "screens_nox/sonda/tamanhos_sonda.h"
#include "ui/chave_alternancia.h"
#include "ui/custom_alert_dialog.h"
#include "ui/dialogo_moldura.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The code a reading's text stands for. The decoder writes the receiver's own
// text of each code, so the receiver's table gives the code back, whatever
// the catalogue says now.
template <class Codigo>
std::optional<Codigo> codigoDoTexto(const QMap<Codigo, QString> &textos, const QString &texto)
{
    // A linear scan over the map, in ascending key order, so if two codes share a text the smaller
    // code is returned.
    for (auto it = textos.cbegin(); it != textos.cend(); ++it)
        if (it.value() == texto)
            return it.key();
    // An unknown text, or an empty table, gives nullopt, and nullopt compares unequal to every
    // code in the callers below.
    return std::nullopt;
}

} // namespace

OpcoesTelaTeste TelaTesteSonda::opcoesSonda()
{
    OpcoesTelaTeste o;
    o.tela = Tela::bancada;
    // Only these readings are given to the base class here; "statusequip" is still looked up in
    // _typeData.
    o.leiturasRegistradas = {QStringLiteral("nox"), QStringLiteral("o2Depois"), QStringLiteral("noxStatus"),
                             QStringLiteral("o2Status"), QStringLiteral("aquecedor"), QStringLiteral("tensao"),
                             QStringLiteral("statusnoxbancada")};
    o.chaveTitulo = QStringLiteral("titulobancada");
    o.mostrarProcedimento = true;
    o.instalarCallbackConexao = true;
    o.alertaEmTodaDesconexao = false; // only when the link dropped by itself
    o.linhaNaoMostrada = QStringLiteral("ta retornando no callback tela sonda");
    o.atrasoColetaMs = atrasoColetaMs;
    o.conectarSoSemContagem = true; // not in the middle of a reading
    o.redesenharAoSair = false; // countdown stopped, reception stopped, series cleared
    o.comandoAbertura = ComandoTela{0x00, 0x00, 0x01}; // bench mode
    o.registrarComandoAbertura = false;
    o.prefixoLog = QStringLiteral("tela sonda: ");
    o.logarMesmoFechada = true;
    return o;
}

TelaTesteSonda::TelaTesteSonda(SessaoLink &sessao, QWidget *parent)
    : TelaTesteBase(sessao, opcoesSonda(), parent)
{
    // _montar runs first so every panel pointer is set before the first atualizar and redraw.
    _montar();
    criarTimer(duracaoLeitura);
    atualizar();
}

TelaTesteSonda::~TelaTesteSonda() = default;

void TelaTesteSonda::aoIniciar()
{
    // Probe search: ask for bench mode now and again when reception starts
    // 3 s later (the equipment may still be busy with the menu's stop).
    enviarComandoAbertura();
    _iniciarColetaDados();
    // The search dialog opens only with a live link; otherwise reception starts with no dialog.
    if (link().isConected())
        _mostrarDialog();
    atualizar();
}

// --- layout -----------------------------------------------------------------

void TelaTesteSonda::_montar()
{
    QWidget *area = conteudo();
    pintarConteudo(QStringLiteral("conteudoSonda"), QColor::fromRgba(globlalParametros::corGeral()));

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
    m_veredito = new PainelVeredito;
    col->addWidget(m_leitura);
    col->addWidget(m_status);
    // The stretch pushes the verdict panel to the bottom of the column, under the reading and
    // status boxes.
    col->addStretch(1);
    col->addWidget(m_veredito);
    topo->addWidget(m_coluna);

    m_grafico = new PainelGrafico(PainelGrafico::zoomNOx(true));
    // Stretch 1 gives the chart all the width left over beside the fixed-width data column.
    topo->addWidget(m_grafico, 1);
    principal->addLayout(topo, 1);

    m_linhaContagem = new LinhaContagem(duracaoLeitura);
    m_chaveNOx = m_linhaContagem->adicionarChave(QStringLiteral(" NOx"), cor(cores::serie[0]));
    m_chaveO2 = m_linhaContagem->adicionarChave(QStringLiteral(" O2"), cor(cores::serie[1]));
    // The switches are bound in the same order as the series, so series 0 is NOx and series 1 is
    // O2, as showNOx and showO2 read them.
    m_grafico->vincularChave(m_chaveNOx);
    m_grafico->vincularChave(m_chaveO2);
    principal->addWidget(m_linhaContagem);

    connect(m_veredito, &PainelVeredito::botaoPressionado, this, [this] { _funcaoBTiniciar(); });
    connect(m_grafico, &PainelGrafico::alterado, this, &TelaTesteSonda::atualizar);
    connect(m_grafico, &PainelGrafico::infoPressionado, this, [this] { _mostrarInfoSonda(); });
}

void TelaTesteSonda::aoMudarTamanho(const QSize &janela)
{
    // For example, height 620 gives a 290 px column and fonts 24/14/15. At width 1000 the button
    // is min(200, 282) = 200 px; at width 1600 it is capped at 282.
    const TamanhosSonda t = tamanhosSonda(janela.height());
    m_coluna->setFixedWidth(t.larguraColuna);
    m_leitura->aplicarTamanhos(t);
    m_status->aplicarTamanhos(t);
    // The button: a fifth of the window wide, never wider than the data column.
    m_veredito->aplicarTamanhos({.fonteFaixa = t.fonteFaixa,
                                 .alturaBotao = t.alturaBotao,
                                 .fonteBotao = t.fonteBotao,
                                 .larguraBotao = std::min(janela.width() / 5, t.larguraColuna - 8)});
    m_linhaContagem->aplicarTamanhos(t.fonteLinhaInferior);
}

// --- providers --------------------------------------------------------------

QString TelaTesteSonda::_txtLeituraTempo() const
{
    // The finished case is checked before the running one, so a countdown at zero always reads as
    // finished.
    if (restante() == 0)
        return tr_(QStringLiteral("leiturafinalizada"));
    if (timer()->rodando)
        return tr_(QStringLiteral("emleitura"));
    return QStringLiteral(" ");
}

QString TelaTesteSonda::_buttonIniciarTexto() const
{
    if (timer()->rodando)
        return tr_(QStringLiteral("cancelar"));
    // Idle with the full duration left means nothing has been counted yet; any other idle count
    // offers the report.
    return tr_(restante() == duracaoLeitura ? QStringLiteral("iniciar") : QStringLiteral("gerarrelatorio"));
}

QString TelaTesteSonda::_txtDaLeitura() const
{
    if (timer()->rodando)
        return tr_(QStringLiteral("aguarde"));
    if (restante() == duracaoLeitura)
        return tr_(QStringLiteral("semleitura"));
    // The verdict text appears once the countdown has stopped with some time counted.
    return textosAvaliacao::veredito(m_dados.isSensorApproved());
}

QColor TelaTesteSonda::_resultadoLeitura() const
{
    // The colour is judged only for a finished countdown; a partial stopped reading keeps the
    // neutral colour.
    if (timer()->finalizado)
        return veredito::corJulgada(m_dados.isSensorApproved());
    return cor(cores::naoJulgado);
}

QList<QList<double>> TelaTesteSonda::_todaslinhas() const
{
    // Without an O2 sensor the O2 series is never drawn, whatever the switch says.
    return m_dados.chartData(showNOx(), showO2() && !m_dados.semSensorO2);
}

QColor TelaTesteSonda::_corEstadoSonda() const
{
    // A new or used probe is drawn black. A no-errors code is drawn good, and any other state,
    // including one never received, is drawn bad.
    switch (m_situacaoSonda) {
    case SituacaoSonda::sondaConhecida: return Qt::black;
    case SituacaoSonda::semErros: return cor(cores::bom);
    default: return cor(cores::ruim);
    }
}

void TelaTesteSonda::redesenhar()
{
    const int nox = m_dados.getNOxValue();
    const QColor verde = cor(cores::aprovado);
    const QColor vermelho = cor(cores::reprovado);
    // With no O2 sensor, O2 always counts as in range and its value is shown as a dash.
    const bool o2Bom = m_dados.semSensorO2 || DataControlNOx::o2DentroDaFaixa(m_dados.lastO2);
    // The number shown comes from getNOxValue, but its colour judges lastNOx: red at or above
    // noxLimite, green below it.
    m_leitura->definir(QString::number(nox), m_dados.lastNOx >= DataControlNOx::noxLimite ? vermelho : verde,
                       m_dados.semSensorO2 ? QStringLiteral("-   ") : ombrelux::textoDecimal(m_dados.lastO2),
                       o2Bom ? verde : vermelho);
    // The four status flags are passed in this order: NOx, O2, heater, voltage.
    m_status->definir({m_dados.noxStatusOk, m_dados.o2StatusOk, m_dados.aquecedorOk, m_dados.tensaoOk},
                      m_estadoSondaVisto, m_estadoSonda, _corEstadoSonda());
    m_veredito->definir(_txtDaLeitura(), _resultadoLeitura(), textoContagem(), _buttonIniciarTexto());

    // The NOx axis follows the chart's zoom step; the O2 axis is fixed at eixoO2 (25 %).
    m_grafico->grafico()->definir(BLineChartDados(true, _todaslinhas(), noxAxisMax(), eixoO2,
                                                  QStringLiteral("NOx (ppm)"), BLineChartDados::ilimitado,
                                                  BLineChartDados::ilimitado, QStringLiteral("O2 (%)")));
    m_grafico->definirTextoInfo(QStringLiteral("Info ") + tr_(QStringLiteral("sonda")));
    // The countdown is in the verdict band here, not in the row.
    m_linhaContagem->definir(_txtLeituraTempo(), QString(), decorrido());
}

// --- link -------------------------------------------------------------------

void TelaTesteSonda::_aoIniciarColeta()
{
    // Bench mode is requested a second time when reception begins, in case the first request
    // arrived while the equipment was busy.
    enviarComandoAbertura();
    atualizar();
}

void TelaTesteSonda::_retomarColeta()
{
    // Reception resumes on the port the search opens; a disconnect needs none.
    if (!link().isConected())
        _iniciarColetaDados();
}

void TelaTesteSonda::aoInterromperLeitura()
{
    // Back to idle: the framework stopped the countdown; the next press
    // starts a new reading. A finished reading is never touched here (its
    // countdown no longer runs), so its verdict stays.
    m_readingStarted = false;
}

void TelaTesteSonda::_typeData()
{
    // The whole map goes into DataControlNOx first; the probe and equipment texts are then handled
    // on their own.
    const MapaValores &l = receptor().leituras;
    m_dados.aplicar(l);
    if (const ValorLeitura *v = l.find(QStringLiteral("statusnoxbancada")))
        _estadoSonda(v->texto());
    if (const ValorLeitura *v = l.find(QStringLiteral("statusequip"))) {
        _statusEquip(v->texto());
        // The dialog's text is refreshed right after the new status is stored. If the refresh
        // threw, the redraw is put off.
        if (!_atualizarTextoDialogOk())
            adiarRedesenho(); // the next chunk redraws
    }
}

// --- reading ----------------------------------------------------------------

void TelaTesteSonda::_iniciarTimer()
{
    timer()->iniciarTimer();
    link().periodicTimerEvent();
}

void TelaTesteSonda::_pararTemporizador()
{
    // This does nothing when idle, so calling it on every press is harmless.
    if (timer()->rodando) {
        timer()->pararTimer();
        atualizar();
    }
}

void TelaTesteSonda::_funcaoBTiniciar()
{
    Timers *t = timer();
    // A disconnected link blocks starting or cancelling, but a finished reading can still open its
    // report offline.
    if (!link().isConected() && !t->finalizado) {
        m_veredito->mostrarDica(tr_(QStringLiteral("conectese")));
        return;
    }
    // Pressing while running stops the countdown first. The branch below then sees it idle and
    // started but not finished, so that press counts as a cancel.
    _pararTemporizador();
    // Idle and not started: the press starts a new reading.
    if (!t->rodando && !m_readingStarted) {
        m_readingStarted = true;
        _iniciarTimer();
    } else if (!t->rodando && m_readingStarted && !t->finalizado) {
        m_readingStarted = false;
    }
    if (t->finalizado) {
        // The finished reading stays (verdict, chart) until the form has
        // saved its report: a form closed without one is opened again.
        m_avaliacao = relatar<AvaliacaoDados>(m_dados);
        // The reset runs only when the form has saved its report, so the verdict and chart stay
        // until then.
        relatorioDaLeitura::encerrarAoSalvar(*this, formRelatorio(), [this] {
            _resetarContadoresEApagarDados();
            m_readingStarted = false;
        });
    }
    atualizar();
}

void TelaTesteSonda::controleDoEixoY()
{
    m_grafico->passoEixo();
}

int TelaTesteSonda::noxAxisMax() const
{
    return m_grafico->maximoEixo();
}

bool TelaTesteSonda::showNOx() const
{
    return m_grafico->serieVisivel(0);
}

bool TelaTesteSonda::showO2() const
{
    return m_grafico->serieVisivel(1);
}

void TelaTesteSonda::_resetarContadoresEApagarDados()
{
    // The count is zeroed first, then both series are emptied, leaving the button showing
    // "iniciar" again.
    zerarContagem();
    _limparDadosParaGraficos();
}

void TelaTesteSonda::_limparDadosParaGraficos()
{
    m_dados.limparNOx();
    m_dados.limparO2();
}


// --- probe search -----------------------------------------------------------

void TelaTesteSonda::_mostrarDialog()
{
    ombrelux::logar(QStringLiteral("entrou no dialog inicial sonda"));
    // A second call while the dialog is pending or open only refreshes the screen; it never opens
    // a second dialog.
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
        // The action reads m_statusEquip when it runs, so each refresh shows the latest equipment
        // status.
        m_atualizarDialogInicial = [this] {
            if (m_dialogoBusca)
                m_dialogoBusca->atualizarTexto(m_statusEquip);
        };
        // Closing clears the refresh action and the flag, then opens the waiting dialog after
        // atrasoEsperaMs if the screen is still shown.
        connect(d, &DialogoBuscaSonda::fechado, this, [this] {
            m_atualizarDialogInicial = nullptr;
            m_initialDialogOpen = false;
            QTimer::singleShot(atrasoEsperaMs, this, [this] {
                if (mostrada())
                    _mostrarDialogEspera();
            });
        });
        d->abrir();
        // Shows the status already received, without waiting for the next chunk.
        m_atualizarDialogInicial();
    });
    // The 12 s limit is counted from this call, not from when the dialog actually opens.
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
    // Only one waiting dialog at a time, for as long as the QPointer still holds it.
    if (m_dialogoEspera)
        return;
    QDialog *d = criarDialogoEspera(this);
    m_dialogoEspera = d;
    d->open();
}

void TelaTesteSonda::_estadoSonda(const QString &valor)
{
    m_estadoSonda = valor;
    m_estadoSondaVisto = true;
    const auto sprinter = codigoDoTexto(receptor().textosStatusSprinter(), valor);
    // Sprinter codes are checked before fault codes, so a known probe wins over a no-errors text.
    if (sprinter == StatusSprinter::newProbe || sprinter == StatusSprinter::usedProbe)
        m_situacaoSonda = SituacaoSonda::sondaConhecida;
    else if (codigoDoTexto(receptor().textosFalhasNox(), valor) == NOXFAULTS::no_errors)
        m_situacaoSonda = SituacaoSonda::semErros;
    else
        m_situacaoSonda = SituacaoSonda::falha;
}

void TelaTesteSonda::_statusEquip(const QString &valor)
{
    // A network being configured or searched, or none found (a text of no
    // network: "sondanaoencontrada"), keeps the search going.
    const auto rede = codigoDoTexto(receptor().textosRedeEquip(), valor);
    // For example, an unknown text gives nullopt, so the search goes on. configrede and searchsnd
    // also keep it going. Any other network code ends the search.
    const bool busca = !rede || rede == statusRedeEquip::configrede || rede == statusRedeEquip::searchsnd;
    // Only the first ending status schedules the close; later ones only update the text.
    if (!m_closingStatusSeen && !busca) {
        ombrelux::logar(QStringLiteral("Status de fechamento atingido: ") + valor);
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
    // An empty action does nothing and counts as success. A std::exception from the refresh is
    // logged and reported as false.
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
    // The info dialog shows the last equipment status next to the usage text.
    m_dialogoInfo = CustomAlertDialog::show(this, false, icone, m_statusEquip, tr_(QStringLiteral("usosonda")));
}
