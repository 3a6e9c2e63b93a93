/*
 * Builds the temperature test screen: a white, bordered panel with one column per sensor (its
 * title over its gauge) and the report button below them. _typeData copies each sensor from the
 * receiver's map into m_leituras. redesenhar then passes each sensor's temperature and state to
 * its gauge, colours its title, and enables the report button once any sensor has been heard.
 * aoMudarTamanho sets the title fonts, the gauge ratio and the button size from the window height,
 * and then repaints.
 */
#include "screens_nox/temperatura/tela_sensor_temp.h"

#include "comum/all_texts.h"
#include "comum/tema.h"
#include "link/ad_serial_com.h"
#include "link/verificacao_msg.h"
#include "screens_nox/framework/botao_acao.h"
#include "screens_nox/framework/botao_relatorio.h"
#include "screens_nox/framework/tamanhos_sensores.h"
#include "screens_nox/temperatura/container_gauges.h"
#include "screens_nox/temperatura/geometria_gauge.h"
#include "ui/atualizacao_barata.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

OpcoesTelaTeste TelaSensorTemp::opcoesTemp()
{
    OpcoesTelaTeste o;
    o.tela = Tela::sensortemp;
    o.leiturasRegistradas = {QStringLiteral("sensortemp1"), QStringLiteral("sensortemp2"),
                             QStringLiteral("sensortemp3"), QStringLiteral("sensortemp4")};
    o.chaveTitulo = QStringLiteral("titulosensortemp");
    o.mostrarProcedimento = false;
    o.instalarCallbackConexao = true;
    o.alertaEmTodaDesconexao = true;
    o.buscandoEmVermelho = true;
    o.linhaNaoMostrada = QStringLiteral("ta retornando no callback tela temp");
    o.redesenharAoSair = false;
    // The opening command that aoIniciar sends through the base.
    o.comandoAbertura = ComandoTela{0x00, 0x05, 0x01};
    o.registrarComandoAbertura = false;
    // Every chunk feeds the reassembly (a frame split across a long chunk is
    // not lost); the map is read only after short ones.
    o.chunkLongo = OpcoesTelaTeste::ChunkLongo::soAlimenta;
    return o;
}

TelaSensorTemp::TelaSensorTemp(SessaoLink &sessao, QWidget *parent)
    : TelaTesteBase(sessao, opcoesTemp(), parent)
{
    // _montar runs first, so the gauges, titles and button that redesenhar dereferences exist
    // before atualizar.
    _montar();
    atualizar();
}

TelaSensorTemp::~TelaSensorTemp() = default;

void TelaSensorTemp::aoIniciar()
{
    link().periodicTimerEvent();
    enviarComandoAbertura(); // only when connected
}

QString TelaSensorTemp::textoTitulo(int i)
{
    // The title has two lines: the translated measure, then the exhaust label numbered from 1. So
    // sensor 0 reads "1".
    return tr_(QStringLiteral("temperaturagraus")) + QStringLiteral("\r\n") + tr_(QStringLiteral("exau")).arg(i + 1);
}

QColor TelaSensorTemp::corTitulo(int i) const
{
    if (sensorOn(i))
        return Qt::black;
    // Both off colours are the same grey, so the fourth sensor looks like the others.
    return QColor::fromRgba(i == 3 ? corTituloDesligado4 : corTituloDesligado);
}

void TelaSensorTemp::_montar()
{
    auto *externo = new QVBoxLayout(conteudo());
    externo->setContentsMargins(10, 10, 10, 10);
    m_painel = new QFrame;
    m_painel->setObjectName(QStringLiteral("painelGauges"));
    // The ID selector styles only the panel itself. Child widgets inherit neither the white
    // background nor the border.
    m_painel->setStyleSheet(QStringLiteral("#painelGauges { background: white; border: 1px solid %1; }")
                                .arg(QColor::fromRgba(globlalParametros::corGeral()).name()));
    auto *vertical = new QVBoxLayout(m_painel);
    vertical->setContentsMargins(8, 12, 8, 8);
    vertical->setSpacing(8);
    auto *colunas = new QHBoxLayout;
    colunas->setSpacing(8);
    vertical->addLayout(colunas, 1);
    for (int i = 0; i < LeiturasTemperatura::sensores; ++i) {
        auto *col = new QVBoxLayout;
        col->setSpacing(6);
        col->addStretch(1); // the titles and gauges sit in the middle of the panel
        m_titulos[i] = new QLabel(textoTitulo(i));
        m_titulos[i]->setAlignment(Qt::AlignCenter);
        m_titulos[i]->setObjectName(QStringLiteral("tituloSensor%1").arg(i + 1));
        m_gauges[i] = new ContainerGauges;
        m_gauges[i]->setObjectName(QStringLiteral("gauge%1").arg(i + 1));
        // The gauge takes its title's text as the name a screen reader hears first.
        m_gauges[i]->definirRotulo(m_titulos[i]->text());
        col->addWidget(m_titulos[i]);
        col->addWidget(m_gauges[i]);
        col->addStretch(1);
        // Stretch factor 1 for every column splits the panel's width evenly between the sensors.
        colunas->addLayout(col, 1);
    }
    // The report under the gauges, where the panel has room at every size.
    m_relatorio = novoBotaoRelatorio();
    m_relatorio->definirMarca(Qt::white, 2, 10);
    vertical->addWidget(m_relatorio, 0, Qt::AlignHCenter);
    externo->addWidget(m_painel, 1);
    connect(m_relatorio, &QPushButton::clicked, this, [this] { botaoRelatorio(); });
}

QPushButton *TelaSensorTemp::botaoRelatorioWidget() const
{
    return m_relatorio;
}

void TelaSensorTemp::botaoRelatorio()
{
    // No report until some sensor has been heard. The last evaluation is then replaced by the new
    // one.
    if (!m_leituras.algumOuvido())
        return;
    m_avaliacao = relatar<AvaliacaoDadosTemperatura>(m_leituras);
}

void TelaSensorTemp::aoMudarTamanho(const QSize &janela)
{
    const TamanhosSensores t = tamanhosSensores(janela.height());
    // The ratio changes at 600 and the button at 605. So a window 603 high gets gauges at 0.9 but
    // the small 180 × 34 button with a 13 px font.
    const double razao = geometriaGauge::razaoLarguraAltura(janela.height());
    for (int i = 0; i < LeiturasTemperatura::sensores; ++i) {
        definirFonte(m_titulos[i], t.fonteTitulo, true);
        m_gauges[i]->definirRazao(razao);
    }
    const bool alta = janela.height() > 605;
    m_relatorio->setMinimumSize(alta ? 220 : 180, alta ? 42 : 34);
    m_fonteRelatorio = alta ? 16 : 13;
    // Repaints at once, so the new fonts, ratio and colours show without waiting for the next
    // reading.
    redesenhar();
}

void TelaSensorTemp::redesenhar()
{
    for (int i = 0; i < LeiturasTemperatura::sensores; ++i) {
        definirCorTexto(m_titulos[i], corTitulo(i));
        // A gauge that is not read yet receives NaN and shows "-".
        m_gauges[i]->definir(temperature(i), sensorOn(i));
    }
    const bool comLeituras = m_leituras.algumOuvido();
    definirBotaoRelatorio(m_relatorio, comLeituras);
    corBotaoAcao(m_relatorio, comLeituras, m_fonteRelatorio, 16);
}

void TelaSensorTemp::_typeData()
{
    const MapaValores &l = receptor().leituras;
    // Each sensor takes its own entry from the same map.
    for (int i = 0; i < LeiturasTemperatura::sensores; ++i)
        m_leituras.aplicarSensor(i, l);
}
