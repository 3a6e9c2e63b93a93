/*
 * Runs the ammonia sensor screen on the live-verdict base. aoIniciar sends the opening command and
 * then starts data collection. Each chunk is copied into m_dados, and redesenhar reads m_dados to
 * fill the two reading rows, the heater and voltage bands, the verdict and the chart. The chart's
 * NH3/NO2 switches decide which series m_dados hands to it.
 */
#include "screens_nox/amonia/tela_sensor_amonia.h"

#include "comum/all_texts.h"
#include "comum/tema.h"
#include "comum/texto_decimal.h"
#include "link/ad_serial_com.h"
#include "link/verificacao_msg.h"
#include "screens_nox/amonia/container_aquecedor_tensao.h"
#include "screens_nox/chart/b_line_chart.h"
#include "screens_nox/framework/painel_grafico.h"
#include "screens_nox/framework/painel_veredito.h"
#include "screens_nox/framework/veredito_leitura.h"
#include "ui/chave_alternancia.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

OpcoesTelaTeste TelaSensorAmonia::opcoesAmonia()
{
    OpcoesTelaTeste o;
    o.tela = Tela::amonia;
    // These four readings are the ones registered for this screen.
    o.leiturasRegistradas = {QStringLiteral("nh3Amonia"), QStringLiteral("no2Amonia"),
                             QStringLiteral("aquecedorAmonia"), QStringLiteral("tensaoAmonia")};
    o.chaveTitulo = QStringLiteral("tituloamonia");
    o.mostrarProcedimento = true;
    o.comandoAbertura = ComandoTela{0x00, 0x05, 0x00};
    o.conectarSoSemContagem = true; // its countdown never runs, though
    return o;
}

TelaSensorAmonia::TelaSensorAmonia(SessaoLink &sessao, QWidget *parent)
    : TelaVereditoAoVivo(sessao, opcoesAmonia(), parent)
{
    // The layout is built before the timer and the first update, because redesenhar writes into
    // m_layout and m_bandas, and m_bandas starts as null.
    _montar();
    criarTimer(duracaoContagem);
    atualizar();
}

TelaSensorAmonia::~TelaSensorAmonia() = default;

void TelaSensorAmonia::aoIniciar()
{
    // The opening command goes out before collection starts.
    enviarComandoAbertura();
    _iniciarColetaDados();
}

// --- layout -----------------------------------------------------------------

void TelaSensorAmonia::_montar()
{
    m_bandas = new ContainerAquecedoreTensao;
    m_layout = LayoutSensor::montar(*this, QStringLiteral("conteudoAmonia"),
                                    {{tr_(QStringLiteral("nh3lido")), tr_(QStringLiteral("ppm"))},
                                     {tr_(QStringLiteral("no2lido")), tr_(QStringLiteral("ppm"))}},
                                    m_bandas);
    auto *chaves = new QHBoxLayout;
    chaves->setSpacing(12);
    chaves->addStretch(1);
    m_chaveNH3 = m_layout.grafico->novaChave(QStringLiteral(" NH3"));
    m_chaveNO2 = m_layout.grafico->novaChave(QStringLiteral(" NO2"));
    chaves->addWidget(m_chaveNH3);
    chaves->addWidget(m_chaveNO2);
    m_layout.direita->addLayout(chaves);
}

void TelaSensorAmonia::aoMudarTamanho(const QSize &janela)
{
    const TamanhosSensores t = m_layout.aplicarTamanhos(*this, janela.height());
    m_bandas->aplicarTamanhos(t.fonteFaixa, t.alturaBotao);
    // The chart takes the height the window leaves it (the panel's bound wins).
    m_alturaGrafico = janela.height() * 0.7;
    atualizar();
}

// --- providers --------------------------------------------------------------

QString TelaSensorAmonia::_txtDoAquecedor() const
{
    // The text key follows aquecedorOk, and the colour in _resultadoLeituraAquecedor comes from
    // the same flag.
    return tr_(m_dados.aquecedorOk() ? QStringLiteral("aquecedorok") : QStringLiteral("aquecedornaook"));
}

QColor TelaSensorAmonia::_resultadoLeituraAquecedor() const
{
    return veredito::corJulgada(m_dados.aquecedorOk());
}

QString TelaSensorAmonia::_txtDaTensao() const
{
    return tr_(m_dados.tensaoOk() ? QStringLiteral("tensaook") : QStringLiteral("tensaonaook"));
}

QColor TelaSensorAmonia::_resultadoLeituraTensao() const
{
    return veredito::corJulgada(m_dados.tensaoOk());
}

QList<QList<double>> TelaSensorAmonia::_todaslinhas() const
{
    // Which series m_dados returns depends on the chart panel's two switches.
    return m_dados.chartData(showNH3(), showNO2());
}

bool TelaSensorAmonia::showNH3() const
{
    // Series index 0 is read as NH3 and index 1 as NO2.
    return m_layout.grafico->serieVisivel(0);
}

bool TelaSensorAmonia::showNO2() const
{
    return m_layout.grafico->serieVisivel(1);
}

QColor TelaSensorAmonia::corDoValor(double valor)
{
    // This is an exact comparison: only 0.0 (or -0.0) is judged good, while 0.001 is not.
    return veredito::corJulgada(valor == 0.0);
}

void TelaSensorAmonia::redesenhar()
{
    m_layout.leitura->definir(0, ombrelux::textoDecimal(m_dados.lastNH3), corDoValor(m_dados.lastNH3));
    m_layout.leitura->definir(1, ombrelux::textoDecimal(m_dados.lastNO2), corDoValor(m_dados.lastNO2));
    m_bandas->definir(_txtDoAquecedor(), _resultadoLeituraAquecedor(), _txtDaTensao(), _resultadoLeituraTensao());
    redesenharVeredito();
    // Until the first resize m_alturaGrafico stays 0, so the chart height is unbounded. Both value
    // axes use eixo, and the chart width is always unbounded.
    const double altura = m_alturaGrafico > 0 ? m_alturaGrafico : BLineChartDados::ilimitado;
    m_layout.grafico->grafico()->definir(BLineChartDados(false, _todaslinhas(), eixo, eixo, QStringLiteral("NH3 (ppm)"),
                                                  BLineChartDados::ilimitado, altura, QStringLiteral("NO2 (ppm)")));
}

// --- link -------------------------------------------------------------------

void TelaSensorAmonia::_typeData()
{
    // The latest readings from the receiver replace the data in m_dados.
    m_dados.aplicar(receptor().leituras);
}

void TelaSensorAmonia::_aoChunkSemLink()
{
    // The countdown never runs here: stopping it only puts its seconds back
    // to the full length.
    timer()->pararTimer();
}


// --- report -----------------------------------------------------------------

void TelaSensorAmonia::_gerarRelatorio()
{
    // The evaluation is kept as a shared read-only object, which tests read through avaliacao().
    m_avaliacao = relatar<AvaliacaoDadosAmonia>(m_dados);
}

void TelaSensorAmonia::_limparDadosParaGraficos()
{
    // Emptying m_dados empties the chart and the readings on the next redraw.
    m_dados.limpar();
}
