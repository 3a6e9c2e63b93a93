#include "screens_nox/particulado/tela_particulado.h"

#include "comum/all_texts.h"
#include "comum/tema.h"
#include "link/ad_serial_com.h"
#include "link/verificacao_msg.h"
#include "screens_nox/chart/b_line_chart.h"
#include "screens_nox/framework/linha_contagem.h"
#include "screens_nox/framework/painel_grafico.h"
#include "screens_nox/framework/painel_veredito.h"
#include "screens_nox/framework/veredito_leitura.h"
#include "screens_nox/particulado/container_de_infos_string.h"
#include "ui/barra_progresso_animada.h"
#include "ui/chave_alternancia.h"

#include <QGridLayout>

#include <QHBoxLayout>
#include <QVBoxLayout>

OpcoesTelaTeste TelaParticulado::opcoesParticulado()
{
    OpcoesTelaTeste o;
    o.tela = Tela::particulado;
    o.leiturasRegistradas = {QStringLiteral("ppmParticulado"), QStringLiteral("pwmParticulado"),
                             QStringLiteral("tempParticulado"), QStringLiteral("fase"), QStringLiteral("regenerando"),
                             QStringLiteral("falhasParticulado"), QStringLiteral("anulappmparticulado"),
                             QStringLiteral("anulapwmparticulado"), QStringLiteral("anulatempparticulado"),
                             QStringLiteral("anulafasesparticulado")};
    o.chaveTitulo = QStringLiteral("tituloparticulado");
    o.mostrarProcedimento = true;
    o.linhaNaoMostrada = QStringLiteral("ta retornando no callback tela particulado");
    o.comandoAbertura = ComandoTela{0x00, 0x05, 0x02};
    o.prefixoLog = QStringLiteral("tela particulado: ");
    return o;
}

TelaParticulado::TelaParticulado(SessaoLink &sessao, QWidget *parent)
    : TelaVereditoAoVivo(sessao, opcoesParticulado(), parent),
      m_fases([this] { atualizar(); })
{
    _montar();
    atualizar();
}

TelaParticulado::~TelaParticulado() = default;

void TelaParticulado::aoIniciar()
{
    // Without a link nothing starts: the connect button starts reception later.
    if (!link().isConected())
        return;
    enviarComandoAbertura();
    _iniciarColetaDados();
}

// --- layout -----------------------------------------------------------------

void TelaParticulado::_montar()
{
    m_infos = new ContainerDeInfosString;
    m_layout = LayoutSensor::montar(*this, QStringLiteral("conteudoParticulado"),
                                    {{tr_(QStringLiteral("ppmlido")), tr_(QStringLiteral("ua"))},
                                     {tr_(QStringLiteral("pwmlido")), tr_(QStringLiteral("%"))},
                                     {tr_(QStringLiteral("temp")), tr_(QStringLiteral("cgraus"))}},
                                    m_infos);
    m_linhaContagem = new LinhaContagem(FasesParticulado::duracao);
    m_linhaContagem->barra()->definirCores(cor(0xFF148245), cor(0xFF0E5C31), cor(0x47121212));
    // The switches' labels are long: beside the countdown in wide windows,
    // on a row of their own under it in narrow ones (aoMudarTamanho).
    m_chaves = new QWidget;
    auto *linhaChaves = new QHBoxLayout(m_chaves);
    linhaChaves->setContentsMargins(0, 0, 0, 0);
    linhaChaves->setSpacing(12);
    linhaChaves->addStretch(1);
    m_chavePM = m_layout.grafico->novaChave(tr_(QStringLiteral("particuladoua")));
    m_chaveTemp = m_layout.grafico->novaChave(tr_(QStringLiteral("temperaturagraus")));
    linhaChaves->addWidget(m_chavePM);
    linhaChaves->addWidget(m_chaveTemp);
    m_rodape = new QGridLayout;
    m_rodape->setContentsMargins(0, 0, 0, 0);
    m_rodape->setHorizontalSpacing(12);
    m_rodape->setVerticalSpacing(4);
    m_rodape->addWidget(m_linhaContagem, 0, 0);
    m_rodape->addWidget(m_chaves, 0, 1);
    m_layout.direita->addLayout(m_rodape);
}

void TelaParticulado::aoMudarTamanho(const QSize &janela)
{
    const TamanhosSensores t = m_layout.aplicarTamanhos(*this, janela.height());
    m_infos->aplicarTamanhos(t.fonteRotulo);
    m_linhaContagem->aplicarTamanhos(t.fonteLinhaInferior);
    m_rodape->removeWidget(m_chaves);
    if (janela.width() < larguraUmaLinha)
        m_rodape->addWidget(m_chaves, 1, 0);
    else
        m_rodape->addWidget(m_chaves, 0, 1);
}

// --- providers --------------------------------------------------------------

QColor TelaParticulado::_corBotao() const
{
    // Greyed only while a press can do nothing but explain (a report asked
    // for before the reading phase): a grey "Iniciar" would read as
    // unavailable while starting early is the way the test is run. The
    // theme's lighter tone: its darker one is the page's own background.
    const bool soExplica = readingStarted() && !m_fases.readingPhaseReached;
    return soExplica ? cor(corBotaoIndisponivel) : cor(globlalParametros::corGeralsubtom());
}

QList<QList<double>> TelaParticulado::_todaslinhas() const
{
    return m_dados.chartData(showPM(), showTemp());
}

bool TelaParticulado::showPM() const
{
    return m_layout.grafico->serieVisivel(0);
}

bool TelaParticulado::showTemp() const
{
    return m_layout.grafico->serieVisivel(1);
}

void TelaParticulado::redesenhar()
{
    m_layout.leitura->definir(0, m_dados.textoPM());
    m_layout.leitura->definir(1, m_dados.textoPWM());
    m_layout.leitura->definir(2, m_dados.textoTemp());
    m_infos->definir(m_fases.phaseText,
                     tr_(m_dados.regenerating ? QStringLiteral("regenerando") : QStringLiteral("naoregenerando")),
                     cor(m_dados.regenerating ? cores::bom : cores::ruim),
                     tr_(m_dados.faults ? QStringLiteral("comfalhas") : QStringLiteral("semfalhas")),
                     cor(m_dados.faults ? cores::ruim : cores::bom), m_dados.phasesInvalid);
    redesenharVeredito();
    painelVeredito()->definirCorBotao(_corBotao());
    m_layout.grafico->grafico()->definir(BLineChartDados(true, _todaslinhas(), eixoPM, eixoTemp, tr_(QStringLiteral("eixopm")),
                                                  larguraGrafico, alturaGrafico, tr_(QStringLiteral("eixotemp"))));
    m_linhaContagem->definir(QString(), m_fases.textoContagem(), m_fases.elapsedSeconds);
}

// --- link -------------------------------------------------------------------

void TelaParticulado::_typeData()
{
    const MapaValores &l = receptor().leituras;
    m_dados.aplicar(l);
    // Any phase reading, the five phases or not, leaves the rest of the
    // callback to run.
    if (const ValorLeitura *f = l.find(QStringLiteral("fase")))
        m_fases.fase(*f, m_dados.regenerating);
}

void TelaParticulado::_aoChunkSemLink()
{
    // Only a running countdown is stopped: stopping an idle one would put
    // the reading phase's complete bar back to 90 s on every late chunk.
    if (m_fases.contagem().rodando)
        m_fases.contagem().pararTimer();
    encerrarLeitura();
}

bool TelaParticulado::leituraEmAndamento() const
{
    // From the press on: the sensor's phases up to its reading phase, then
    // the reading itself, are what a lost link cuts short.
    return readingStarted();
}

void TelaParticulado::aoInterromperLeitura()
{
    // Back to idle, and the reading phase to be reached again: the equipment
    // that answers after the loss starts the sensor over from stand-by, so a
    // report now would judge a sensor that measures nothing.
    _esquecerFases();
    encerrarLeitura();
}

void TelaParticulado::aoReconectar()
{
    // The equipment starts the sensor over: whatever was reached before the
    // loss is void, also where the loss interrupted nothing (a report form
    // was open over the reading, or the reading had not been started). First,
    // because the opening command's answer comes back as a chunk.
    _esquecerFases();
    encerrarLeitura();
    TelaVereditoAoVivo::aoReconectar();
}

void TelaParticulado::_esquecerFases()
{
    if (m_fases.contagem().rodando)
        m_fases.contagem().pararTimer();
    m_fases.resetar();
    // Nothing timed any more: not the reading phase's complete bar either.
    m_fases.remainingSeconds = FasesParticulado::duracao;
    m_fases.elapsedSeconds = 0;
    // The phase the sensor had before the loss is not its phase now: every
    // chunk re-reads the last phase, and the command's own answer after the
    // return would bring the old reading phase back.
    receptor().leituras.remove(QStringLiteral("fase"));
}

// --- report -----------------------------------------------------------------

bool TelaParticulado::podeRelatar()
{
    // Only once the sensor has reached its reading phase.
    if (m_fases.readingPhaseReached)
        return true;
    painelVeredito()->mostrarDica(tr_(QStringLiteral("somentenafaseemleitura")));
    return false;
}

void TelaParticulado::_gerarRelatorio()
{
    m_avaliacao = relatar<AvaliacaoDadosParticulado>(m_dados);
}

void TelaParticulado::_aposRelatorio()
{
    // Reception goes on: the phase and the values shown stay the sensor's
    // own (a stopped reception would leave a stale temperature beside a
    // phase put back to stand-by); the next chunk names the phase again.
    _resetarContadoresEApagarDados();
}

QString TelaParticulado::_textoSemMedicao() const
{
    // Before its reading phase the sensor measures nothing: the band names
    // the phase it is in rather than judging a PM it does not give yet.
    if (m_fases.readingPhaseReached)
        return {};
    return m_dados.phasesInvalid ? tr_(QStringLiteral("semleitura")) : m_fases.phaseText;
}

void TelaParticulado::_resetarContadoresEApagarDados()
{
    m_dados.faults = false;
    m_dados.regenerating = false;
    m_fases.resetar();
    _limparDadosParaGraficos();
}

void TelaParticulado::_limparDadosParaGraficos()
{
    m_dados.limpar();
}

void TelaParticulado::acaoSair()
{
    // The phases' countdown first; then reception stopped, chart cleared, redraw.
    m_fases.contagem().pararTimer();
    TelaVereditoAoVivo::acaoSair();
}
