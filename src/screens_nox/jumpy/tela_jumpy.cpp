/*
 * Runs the Jumpy module screen on top of TelaTesteBase. opcoesJumpy names the recorded readings
 * and the collection delay. _montar builds the fault list, test buttons and report button on the
 * left, and the chart with the value panels on the right. redesenhar repaints all of it from
 * m_dados, m_presenca and the three test flags. _typeData feeds each received reading set into
 * m_dados, and into both presence records only while the check runs. The test buttons exclude one
 * another: an active test disables the other two until it is cancelled.
 */
#include "screens_nox/jumpy/tela_jumpy.h"

#include "comum/all_texts.h"
#include "comum/tema.h"
#include "comum/texto_decimal.h"
#include "link/ad_serial_com.h"
#include "link/verificacao_msg.h"
#include "screens_nox/chart/b_line_chart.h"
#include "screens_nox/framework/anexos_tela.h"
#include "screens_nox/framework/botao_acao.h"
#include "screens_nox/framework/botao_relatorio.h"
#include "screens_nox/framework/painel_grafico.h"
#include "screens_nox/jumpy/container_falhas.h"
#include "screens_nox/jumpy/paineis_jumpy.h"
#include "ui/chave_alternancia.h"
#include "ui/foco_teclado.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

OpcoesTelaTeste TelaJumpy::opcoesJumpy()
{
    OpcoesTelaTeste o;
    o.tela = Tela::menu;
    o.leiturasRegistradas = {QStringLiteral("pressaoDigJumpy"), QStringLiteral("pressaoRealJumpy"),
                             QStringLiteral("tempAquecJumpy"), QStringLiteral("tempArlaJumpy"),
                             QStringLiteral("nivelArlaJumpy"), QStringLiteral("falhasJumpy"),
                             QStringLiteral("bitsonda"), QStringLiteral("bitbomba"), QStringLiteral("bitecu"),
                             QStringLiteral("check")};
    o.chaveTitulo = QStringLiteral("titulojumpy");
    o.linhaNaoMostrada = QStringLiteral("ta retornando no callback tela jumpy");
    o.atrasoColetaMs = atrasoColetaMs;
    o.prefixoLog = QStringLiteral("callback jumpy");
    o.logarBytes = false;
    o.chunkLongo = OpcoesTelaTeste::ChunkLongo::descartado;
    return o;
}

TelaJumpy::TelaJumpy(SessaoLink &sessao, QWidget *parent)
    : TelaTesteBase(sessao, opcoesJumpy(), parent)
{
    _montar();
    atualizar();
}

TelaJumpy::~TelaJumpy() = default;

void TelaJumpy::aoIniciar()
{
    // Nothing is sent at opening: the technician starts a test.
    _iniciarColetaDados();
}

// --- layout -----------------------------------------------------------------

void TelaJumpy::_montar()
{
    QWidget *area = conteudo();
    pintarConteudo(QStringLiteral("conteudoJumpy"), QColor::fromRgba(globlalParametros::corGeral()));
    auto *principal = new QHBoxLayout(area);
    principal->setContentsMargins(10, 10, 10, 8);
    principal->setSpacing(10);

    auto *esquerda = new QVBoxLayout;
    esquerda->setSpacing(10);
    m_falhas = new ContainerFalhas;
    esquerda->addWidget(m_falhas, 1);
    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(8);
    // The lambda captures botoes by reference and is called only inside _montar, while botoes
    // still exists.
    auto novoBotao = [&](const QString &nome) {
        auto *b = novoBotaoAcao(nome);
        botoes->addWidget(b, 1);
        return b;
    };
    m_bomba = novoBotao(QStringLiteral("bombaJumpy"));
    m_sistema = novoBotao(QStringLiteral("sistemaJumpy"));
    m_check = novoBotao(QStringLiteral("checkJumpy"));
    esquerda->addLayout(botoes);
    // The report under the tests it records, across the column.
    m_relatorio = novoBotaoRelatorio();
    m_relatorio->setMinimumHeight(38);
    m_relatorio->definirMarca(Qt::white, 2, 10);
    esquerda->addWidget(m_relatorio);
    principal->addLayout(esquerda, 2);

    auto *direita = new QVBoxLayout;
    direita->setSpacing(10);
    m_grafico = new PainelGrafico({});
    direita->addWidget(m_grafico, 1);
    auto *paineis = new QHBoxLayout;
    paineis->setSpacing(10);
    m_pressao = new PainelValoresJumpy(QStringLiteral("ContainerDePressao"),
                                       {QStringLiteral("pressaoarladigital"), QStringLiteral("pressaoarlareal")});
    m_temperatura = new PainelValoresJumpy(QStringLiteral("ContainerDeTemp"),
                                           {QStringLiteral("tempaquecedor"), QStringLiteral("temparla")});
    m_nivel = new PainelValoresJumpy(QStringLiteral("ContainerNivelElegendaChart"), {QStringLiteral("nivearla")});
    m_chave = new ChaveAlternancia(tr_(QStringLiteral("pressaoarla")), QColor::fromRgba(0xFFFF0000),
                                   QColor::fromRgba(cores::naoJulgado));
    // Checked at start so the pressure series shows from the first redraw; showPressure reads
    // series 0 of m_grafico, which is bound to this switch below.
    m_chave->setChecked(true);
    m_chave->setStyleSheet(QStringLiteral("color: white;"));
    auto *colunaNivel = new QVBoxLayout;
    colunaNivel->addWidget(m_chave, 0, Qt::AlignCenter);
    colunaNivel->addWidget(m_nivel, 1);
    paineis->addWidget(m_pressao, 1);
    paineis->addWidget(m_temperatura, 1);
    paineis->addLayout(colunaNivel, 1);
    direita->addLayout(paineis);
    principal->addLayout(direita, 3);

    connect(m_bomba, &QPushButton::clicked, this, [this] { botaoBomba(); });
    connect(m_sistema, &QPushButton::clicked, this, [this] { botaoSistema(); });
    connect(m_check, &QPushButton::clicked, this, [this] { botaoCheck(); });
    connect(m_relatorio, &QPushButton::clicked, this, [this] { botaoRelatorio(); });
    m_grafico->vincularChave(m_chave);
    // Any chart change, such as toggling the switch, triggers a full redraw.
    connect(m_grafico, &PainelGrafico::alterado, this, &TelaJumpy::atualizar);
}

void TelaJumpy::aoMudarTamanho(const QSize &janela)
{
    const int h = janela.height();
    // Height 700 gives a title font of 17 and a font of 14; height 450 gives 13 and 11, since 450
    // is not above 450.
    const int fonteTitulo = h > 750 ? 20 : h > 605 ? 17 : h > 450 ? 15 : 13;
    const int fonte = h > 750 ? 16 : h > 605 ? 14 : h > 450 ? 12 : 11;
    m_falhas->aplicarTamanhos(fonteTitulo, fonte);
    // Panel titles are one point below the font and values two above: with font 14, that is 13 and
    // 16.
    m_pressao->aplicarTamanhos(fonte - 1, fonte + 2);
    m_temperatura->aplicarTamanhos(fonte - 1, fonte + 2);
    m_nivel->aplicarTamanhos(fonte - 1, fonte + 2);
    for (QPushButton *b : {botaoBombaWidget(), botaoSistemaWidget(), botaoCheckWidget(), botaoRelatorioWidget()})
        b->setMinimumHeight(h > 605 ? 42 : 32);
    atualizar();
}

bool TelaJumpy::showPressure() const
{
    return m_grafico->serieVisivel(0);
}

QPushButton *TelaJumpy::botaoBombaWidget() const { return m_bomba; }
QPushButton *TelaJumpy::botaoSistemaWidget() const { return m_sistema; }
QPushButton *TelaJumpy::botaoCheckWidget() const { return m_check; }
QPushButton *TelaJumpy::botaoRelatorioWidget() const { return m_relatorio; }

// --- providers --------------------------------------------------------------

void TelaJumpy::redesenhar()
{
    // Fault and presence lines are re-sent on every redraw; ContainerFalhas skips the work when
    // nothing changed.
    m_falhas->definir(m_dados.mapFalhasJumpy(), m_presenca.linhas(), m_presenca.presentes());

    // With the switch off, the chart gets data without pressure; the report uses chartData(true)
    // regardless.
    m_grafico->grafico()->definir(BLineChartDados(false, m_dados.chartData(showPressure()), eixoPressao,
                                                  eixoPressao, tr_(QStringLiteral("pressaoarla")) + QStringLiteral(" (bar)"),
                                                  BLineChartDados::ilimitado, BLineChartDados::ilimitado, QString()));

    const QString bar = QStringLiteral(" bar");
    m_pressao->definir(0, QString::number(m_dados.digitalPressure) + bar);
    m_pressao->definir(1, QString::number(m_dados.realPressure) + bar);
    m_temperatura->definir(0, m_dados.heaterOn ? QStringLiteral("ON") : QStringLiteral("OFF"));
    m_temperatura->definir(1, QString::number(m_dados.arlaTemperature, 'f', 2) + QStringLiteral("°C"));
    m_nivel->definir(0, ombrelux::textoDecimal(m_dados.arlaLevel) + QStringLiteral(" L"));

    // Uses this screen's height, not the window's, against the same 605 threshold as
    // aoMudarTamanho.
    const int fonte = height() > 605 ? 15 : 12;
    struct Botao {
        BotaoTeclado<QPushButton> *botao;
        bool ativo;
        QString rotulo;
        bool habilitado;
    };
    // When no test runs, all three buttons are enabled; otherwise only the active one is, and it
    // reads "cancelar".
    const bool nenhum = !m_pumpTestActive && !m_systemTestActive && !m_checkActive;
    const Botao botoes[] = {
        {m_bomba, m_pumpTestActive, tr_(QStringLiteral("bomba")), m_pumpTestActive || nenhum},
        {m_sistema, m_systemTestActive, tr_(QStringLiteral("sistema")), m_systemTestActive || nenhum},
        {m_check, m_checkActive, QStringLiteral("Check"), m_checkActive || nenhum},
    };
    for (const Botao &b : botoes) {
        const QString texto = b.ativo ? tr_(QStringLiteral("cancelar")) : b.rotulo;
        // Text is set only on change, avoiding needless relayout on every redraw.
        if (b.botao->text() != texto)
            b.botao->setText(texto);
        b.botao->setEnabled(b.habilitado);
        corBotaoAcao(b.botao, b.habilitado, fonte, 10, cores::naoJulgado);
    }
    // The report button is enabled only once the module has sent a first reading.
    definirBotaoRelatorio(m_relatorio, m_dados.lido);
    corBotaoAcao(m_relatorio, m_dados.lido, fonte, 10, cores::naoJulgado);
}

// --- link -------------------------------------------------------------------

void TelaJumpy::_typeData()
{
    const MapaValores &l = receptor().leituras;
    m_dados.aplicar(l);
    // Presence is updated only during a check; m_presencaVerificada is never cleared here, so it
    // keeps the last check's lines.
    if (m_checkActive) {
        m_presenca.aplicar(l);
        m_presencaVerificada.aplicar(l);
    }
}

void TelaJumpy::_limparDadosParaGraficos()
{
    m_dados.clearpressaoGraphData();
    // Redraws so the cleared chart shows at once.
    atualizar();
}

// --- tests ------------------------------------------------------------------

void TelaJumpy::botaoBomba()
{
    // Ignored while another test runs; redesenhar also disables this button in that case.
    if (m_systemTestActive || m_checkActive)
        return;
    // The three test commands differ only in their last byte.
    alternarTeste(m_pumpTestActive, {0x00, 0xB0, 0x04});
}

void TelaJumpy::botaoSistema()
{
    if (m_pumpTestActive || m_checkActive)
        return;
    alternarTeste(m_systemTestActive, {0x00, 0xB0, 0x03});
}

void TelaJumpy::botaoCheck()
{
    if (m_pumpTestActive || m_systemTestActive)
        return;
    // Cancelling clears the live presence lines before the flag flips; the verified copy stays for
    // the report.
    if (m_checkActive)
        m_presenca.limpar();
    alternarTeste(m_checkActive, {0x00, 0xB0, 0x02});
}

// --- report -----------------------------------------------------------------

AvaliacaoDadosJumpy::Teste TelaJumpy::testeAtivo() const
{
    using T = AvaliacaoDadosJumpy::Teste;
    // Given the guards in the button handlers, at most one flag is true; they are checked in the
    // order pump, system, check.
    return m_pumpTestActive ? T::bomba : m_systemTestActive ? T::sistema : m_checkActive ? T::check : T::nenhum;
}

void TelaJumpy::botaoRelatorio()
{
    // Mirrors the disabled report button, covering calls that do not come from a click.
    if (!m_dados.lido)
        return;
    AvaliacaoDadosJumpy::Leitura leitura{m_dados, m_presencaVerificada, testeAtivo()};
    // Kept so that avaliacao() returns the last report's evaluation.
    m_avaliacao = relatar<AvaliacaoDadosJumpy>(leitura);
}

std::optional<GraficoRelatorio> TelaJumpy::graficoRelatorio() const
{
    // Always chartData(true), so the report has the pressure even while the switch hides it.
    const BLineChartDados dados(false, m_dados.chartData(true), eixoPressao, eixoPressao,
                                tr_(QStringLiteral("pressaoarla")) + QStringLiteral(" (bar)"),
                                BLineChartDados::ilimitado, BLineChartDados::ilimitado, QString());
    GraficoRelatorio g = anexos_tela::graficoDe(dados, {});
    // An empty graph yields nullopt, so the report carries no chart.
    if (g.vazio())
        return std::nullopt;
    return g;
}
