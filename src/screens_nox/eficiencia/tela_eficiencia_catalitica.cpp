/*
 * Builds the catalytic efficiency screen and keeps it current. A fixed-width data column (NOx,
 * efficiency and load, temperatures, then the verdict panel) sits beside the view panel.
 * aoMudarTamanho picks fonts and widths from the window height. _typeData folds each reception
 * into m_leituras and m_dados, and redesenhar writes them into every panel and the chart. When the
 * screen starts, the vehicle dialog is deferred while reception starts at once. A choice shows a
 * loading notice, builds the diagram, emits veiculoDefinido and sends the vehicle request if the
 * link is up.
 */
#include "screens_nox/eficiencia/tela_eficiencia_catalitica.h"

#include "comum/all_texts.h"
#include "comum/tema.h"
#include "comum/texto_decimal.h"
#include "link/ad_serial_com.h"
#include "link/verificacao_msg.h"
#include "screens_nox/chart/b_line_chart.h"
#include "screens_nox/eficiencia/aviso_carregando.h"
#include "screens_nox/eficiencia/container_diagrama.h"
#include "screens_nox/eficiencia/paineis_leitura_eficiencia.h"
#include "screens_nox/eficiencia/painel_visualizacao.h"
#include "screens_nox/framework/painel_grafico.h"
#include "screens_nox/framework/painel_veredito.h"
#include "screens_nox/framework/veredito_leitura.h"
#include "screens_nox/regras/pedido_veiculo.h"
#include "screens_nox/veiculos/seletor_veiculo.h"
#include "ui/chave_alternancia.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using D = DataControlNOxEficienciaC;

} // namespace

OpcoesTelaTeste TelaEficienciaCatalitica::opcoesEficiencia()
{
    OpcoesTelaTeste o;
    o.tela = Tela::eficiencia;
    // The eight reading keys this screen records, handed to the base class with the other options.
    o.leiturasRegistradas = {QStringLiteral("noxAntes"), QStringLiteral("noxDepois"), QStringLiteral("carga"),
                             QStringLiteral("tempEsc1"), QStringLiteral("tempEsc2"), QStringLiteral("tempMotor"),
                             QStringLiteral("injecaoefic"), QStringLiteral("injecao2efic")};
    o.chaveTitulo = QStringLiteral("tituloefic");
    o.mostrarProcedimento = true;
    o.linhaNaoMostrada = QStringLiteral("ta retornando no callback tela eficiencia");
    o.prefixoLog = QStringLiteral("tela eficiencia: ");
    return o;
}

TelaEficienciaCatalitica::TelaEficienciaCatalitica(SessaoLink &sessao, QWidget *parent)
    : TelaVereditoAoVivo(sessao, opcoesEficiencia(), parent)
{
    // The panels must exist before the first atualizar, since redesenhar dereferences m_nox,
    // m_visualizacao and the others.
    _montar();
    atualizar();
}

TelaEficienciaCatalitica::~TelaEficienciaCatalitica() = default;

SeletorDialogEnum *TelaEficienciaCatalitica::seletor() const
{
    return m_seletor;
}

AvisoCarregando *TelaEficienciaCatalitica::avisoCarregando() const
{
    return m_carregando;
}

ContainerDiagrama *TelaEficienciaCatalitica::diagrama() const
{
    return m_visualizacao->diagrama();
}

void TelaEficienciaCatalitica::aoIniciar()
{
    // The choice opens once the screen has been drawn; reception runs from
    // now on, whatever the choice does.
    QTimer::singleShot(0, this, [this] {
        // The zero-delay timer can fire after the screen has been left, so the dialog opens only
        // while the screen is still shown.
        if (mostrada())
            _mostrarDialog();
    });
    _iniciarColetaDados();
}

// --- layout -----------------------------------------------------------------

void TelaEficienciaCatalitica::_montar()
{
    QWidget *area = conteudo();
    pintarConteudo(QStringLiteral("conteudoEficiencia"), QColor::fromRgba(globlalParametros::corGeral()));

    auto *principal = new QHBoxLayout(area);
    principal->setContentsMargins(8, 8, 8, 6);
    principal->setSpacing(8);

    m_coluna = new QWidget;
    m_coluna->setObjectName(QStringLiteral("colunaDados"));
    auto *col = new QVBoxLayout(m_coluna);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    m_nox = new ContainerDeLeituraNOx;
    m_eficiencia = new ContainerEficienciaEcarga;
    m_temps = new ContainerDeTemps;
    col->addWidget(m_nox);
    col->addWidget(m_eficiencia);
    col->addWidget(m_temps);
    col->addStretch(1);
    // After the stretch, the verdict panel sits at the bottom of the column, under the three
    // reading panels.
    col->addWidget(painelVeredito());
    // As tall as the layouts were drawn for, or what the screen has.
    m_coluna->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto *lado = new QVBoxLayout;
    lado->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 on the column and 0 after it lets the column grow up to its maximum height, with
    // the rest left empty below.
    lado->addWidget(m_coluna, 1);
    lado->addStretch(0);
    principal->addLayout(lado);

    m_visualizacao = new PainelVisualizacao;
    // Stretch 1 gives the view panel all the width the fixed column leaves.
    principal->addWidget(m_visualizacao, 1);

    // Any change on the chart panel redraws, so the series and axis follow the switches and the
    // axis step at once.
    connect(m_visualizacao->grafico(), &PainelGrafico::alterado, this, &TelaEficienciaCatalitica::atualizar);
    connect(m_visualizacao->botaoAlternar(), &QAbstractButton::clicked, this, [this] { _diagramaEgrafico(); });
}

void TelaEficienciaCatalitica::aoMudarTamanho(const QSize &janela)
{
    // Kept in a member because redesenhar reads abreviarEficiencia. For example, a height of 620
    // gives a column 290 wide and at most 515 tall, value and label fonts 17 and 12, and a verdict
    // button 282 wide.
    m_tamanhos = tamanhosEficiencia(janela.height());
    const TamanhosEficiencia &t = m_tamanhos;
    m_coluna->setFixedWidth(t.larguraColuna);
    // The column's height, within what the screen has between its bars.
    m_coluna->setMaximumHeight(t.alturaColuna);
    // Cast to the shared base so that one loop can size all three panels.
    for (PainelLinhasEficiencia *p : {static_cast<PainelLinhasEficiencia *>(m_nox),
                                      static_cast<PainelLinhasEficiencia *>(m_eficiencia),
                                      static_cast<PainelLinhasEficiencia *>(m_temps)})
        p->aplicarTamanhos(t.fonteValor, t.fonteRotulo);
    // Only the NOx and temperature panels stack their labels; the efficiency panel keeps label and
    // value side by side.
    m_nox->definirEmpilhado(t.empilharLinhas);
    m_temps->definirEmpilhado(t.empilharLinhas);
    painelVeredito()->aplicarTamanhos({.fonteFaixa = t.fonteFaixa,
                                 .alturaBotao = t.alturaBotao,
                                 .fonteBotao = t.fonteBotao,
                                 .larguraBotao = t.larguraColuna - 8});
    m_visualizacao->aplicarTamanhos(t.fonteVeiculo, t.fonteChaves);
    // Redraws so that the abbreviated or full efficiency label matches the new size.
    atualizar();
}

// --- providers --------------------------------------------------------------

QString TelaEficienciaCatalitica::status() const
{
    return m_leituras.textoStatus(m_dados);
}

QList<QList<double>> TelaEficienciaCatalitica::_todaslinhas() const
{
    // Without a load reading the load series is never drawn.
    return m_dados.chartData(showNOxDepois(), showNOxAntes(), showCarga() && m_leituras.cargaPresente);
}

QStringList TelaEficienciaCatalitica::nomesSeriesGrafico() const
{
    // In the chart's order: NOx downstream, load, NOx upstream.
    auto semDoisPontos = [](QString t) {
        // Reuses the panels' "Label:" texts: the trailing colon and spaces go, then the unit is
        // appended.
        if (t.endsWith(QLatin1Char(':')))
            t.chop(1);
        return t.trimmed();
    };
    return {semDoisPontos(tr_(QStringLiteral("noxdepois:"))) + QStringLiteral(" (ppm)"),
            tr_(QStringLiteral("carga")) + QStringLiteral(" (%)"),
            semDoisPontos(tr_(QStringLiteral("noxantes:"))) + QStringLiteral(" (ppm)")};
}

void TelaEficienciaCatalitica::redesenhar()
{
    // Presence flags go to m_dados first, as in _gerarRelatorio and _limparDadosParaGraficos, so
    // the efficiency and the verdict below see the same readings as the panels.
    m_leituras.copiarPresencas(m_dados);
    const QColor verde = cor(cores::bom);
    const QColor vermelho = cor(cores::ruim);
    const QColor preto = Qt::black;

    // The equipment's all-ones marker is no concentration: "-".
    const auto nox = [](int v) { return LeiturasEficiencia::noxValido(v) ? QString::number(v) : QStringLiteral("-"); };
    m_nox->definirLinha(0, tr_(QStringLiteral("noxantes:")), nox(m_dados.noxAntes), preto);
    m_nox->definirLinha(1, tr_(QStringLiteral("noxdepois:")), nox(m_dados.noxDepois), preto);

    // Efficiency is green only when D::eficienciaNaFaixa accepts it, and red otherwise, with two
    // decimals.
    const double efic = m_dados.getEficCatValue();
    m_eficiencia->definirLinha(
        0, tr_(m_tamanhos.abreviarEficiencia ? QStringLiteral("eficienciaabreviatura") : QStringLiteral("eficiencia")),
        ombrelux::textoComDecimais(efic, 2) + QStringLiteral(" %"), D::eficienciaNaFaixa(efic) ? verde : vermelho);
    // A value without a reading is a grey "-": neither in range (green) nor
    // out of it (red).
    const QColor semLeitura = cor(0xFF616161);
    m_eficiencia->definirLinha(1, tr_(QStringLiteral("carga:")),
                               m_leituras.cargaPresente ? QString::number(m_dados.carga) + QStringLiteral(" %")
                                                        : QStringLiteral("-"),
                               !m_leituras.cargaPresente ? semLeitura
                                                         : (m_dados.carga > D::cargaMinima - 1 ? verde : vermelho));

    // Fills one temperature row: grey "-" without a reading, green at or above its minimum, red
    // below it.
    const auto temperatura = [&](int linha, const char *chave, bool presente, double valor, double minimo) {
        m_temps->definirLinha(linha, tr_(QString::fromLatin1(chave)),
                              presente ? ombrelux::textoDecimal(valor) : QStringLiteral("-"),
                              !presente ? semLeitura : (valor >= minimo ? verde : vermelho));
    };
    temperatura(0, "tempesc1", m_leituras.tempEscape1Presente, m_dados.tempEscape1, D::tempEscapeMinima);
    temperatura(1, "tempesc2", m_leituras.tempEscape2Presente, m_dados.tempEscape2, D::tempEscapeMinima);
    temperatura(2, "tempmotor", m_leituras.tempMotorPresente, m_dados.tempMotor, D::tempMotorMinima);

    // The verdict is redrawn before the view texts, which include status().
    redesenharVeredito();

    // The button names the view it switches to: with the chart shown, it reads the diagram's
    // label.
    m_visualizacao->definirTextos(m_vehicleName, tr_(QStringLiteral("status")) + status(),
                                  tr_(m_showChart ? QStringLiteral("diagrama") : QStringLiteral("grafico")));
    m_visualizacao->mostrarGrafico(m_showChart);
    // The chart data is rebuilt on every redraw, with the NOx axis maximum from the chart panel
    // and the load axis fixed at eixoCarga (100 %).
    m_visualizacao->grafico()->grafico()->definir(BLineChartDados(
        true, _todaslinhas(), noxAxisMax(), eixoCarga, QStringLiteral("NOx (ppm)"), BLineChartDados::ilimitado,
        BLineChartDados::ilimitado, tr_(QStringLiteral("carga")) + QStringLiteral(" (%)")));
    // Null until a vehicle has been chosen and the diagram built.
    if (ContainerDiagrama *d = diagrama())
        d->definir(m_leituras.entradasDiagrama(m_dados));
}

// --- link -------------------------------------------------------------------

void TelaEficienciaCatalitica::_typeData()
{
    // Each reception's readings update both the values in m_dados and the presence flags in
    // m_leituras.
    m_leituras.aplicar(receptor().leituras, m_dados);
}

// --- vehicle ----------------------------------------------------------------

void TelaEficienciaCatalitica::_mostrarDialog()
{
    // The dialog's callback can arrive after the screen is destroyed or hidden; the QPointer and
    // mostrada() both guard it.
    QPointer<TelaEficienciaCatalitica> eu(this);
    m_seletor = SeletorDialogEnum::mostrar(this, [eu](std::optional<VeiculoEnum> veiculo) {
        if (eu && eu->mostrada())
            eu->_aoEscolher(veiculo);
    });
}

void TelaEficienciaCatalitica::_aoEscolher(std::optional<VeiculoEnum> veiculo)
{
    m_veiculo = veiculo;
    m_vehicleName = pedidoVeiculo::nome(veiculo);
    m_carregando = new AvisoCarregando(this);
    m_carregando->open();
    // Redraws so that the chosen vehicle's name appears while the notice is up.
    atualizar();
    QTimer::singleShot(carregandoMs, this, [this] {
        // m_carregando is a QPointer and is null if the notice is already gone.
        if (m_carregando)
            m_carregando->fechar();
        if (!mostrada())
            return; // left meanwhile: nothing more for the equipment
        // The diagram comes once the screen without the notice is drawn.
        QTimer::singleShot(0, this, [this] {
            if (!mostrada())
                return;
            // Set only here, once the diagram exists, so vehicleChosen() and diagrama() agree.
            m_vehicleChosen = true;
            auto *d = new ContainerDiagrama(m_caminhoAnimacao);
            m_visualizacao->definirDiagrama(d);
            atualizar();
            emit veiculoDefinido();
        });
        // Sent synchronously after the zero-delay timer is queued, so the request goes out before
        // the diagram is built.
        if (link().isConected())
            _enviarPedidoVeiculo();
    });
}

void TelaEficienciaCatalitica::_enviarPedidoVeiculo()
{
    const ComandoTela pedido = pedidoVeiculo::dados(m_veiculo);
    // Once sent, it goes again whenever the link comes back: the equipment
    // then knows nothing of the vehicle it was streaming for.
    if (!enviarComandoRegistrando(pedido[0], pedido[1], pedido[2]).isEmpty())
        definirComandoAbertura(pedido);
}

// --- actions ----------------------------------------------------------------

void TelaEficienciaCatalitica::controleDoEixoY()
{
    m_visualizacao->grafico()->passoEixo();
}

int TelaEficienciaCatalitica::noxAxisMax() const
{
    return m_visualizacao->grafico()->maximoEixo();
}

// The switches by the chart's series: NOx downstream, load, NOx upstream.
bool TelaEficienciaCatalitica::showNOxDepois() const
{
    // Series indexes follow the chart order: 0 NOx downstream, 1 load, 2 NOx upstream.
    return m_visualizacao->grafico()->serieVisivel(0);
}

bool TelaEficienciaCatalitica::showCarga() const
{
    return m_visualizacao->grafico()->serieVisivel(1);
}

bool TelaEficienciaCatalitica::showNOxAntes() const
{
    return m_visualizacao->grafico()->serieVisivel(2);
}

void TelaEficienciaCatalitica::_diagramaEgrafico()
{
    m_showChart = !m_showChart;
    // The next redraw flips the view and the button's label together.
    atualizar();
}

void TelaEficienciaCatalitica::_gerarRelatorio()
{
    // Presences are copied first so the report is evaluated with the flags of the readings
    // actually received.
    m_leituras.copiarPresencas(m_dados);
    // Each report replaces the previous evaluation, which avaliacao() then returns.
    m_avaliacao = relatar<AvaliarDadosEficCat>(m_dados);
}

void TelaEficienciaCatalitica::_limparDadosParaGraficos()
{
    m_dados.clearNOxDepoisGraphData();
    m_dados.clearNoxAntesChartData();
    m_dados.clearCargaChartData();
    m_dados.zerarValores();
    // Presences are cleared, then copied again, so m_dados also holds no reading as present.
    m_leituras.limparPresencas();
    m_leituras.copiarPresencas(m_dados);
}
