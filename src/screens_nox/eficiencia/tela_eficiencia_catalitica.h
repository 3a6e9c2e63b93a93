#pragma once
// The catalytic efficiency test: the user names the vehicle, the equipment
// streams NOx before and after the SCR catalyst, the engine load, the engine
// and exhaust temperatures and the injectors; the screen shows them beside the
// catalyst diagram or the live chart, says which test condition is not met
// yet, and, once the user has started the reading, the verdict. The same
// button then opens the report form.
//
// The rules live in plain classes (DataControlNOxEficienciaC,
// LeiturasEficiencia, AvaliarDadosEficCat); this class holds the screen's
// state, builds its panels, runs the vehicle choice and pushes the rules'
// results into its panels (redesenhar).
#include "link/veiculos.h"
#include "screens_nox/framework/tela_veredito_ao_vivo.h"
#include "screens_nox/regras/avaliar_dados_efic_cat.h"
#include "screens_nox/regras/data_control_nox_eficiencia.h"
#include "screens_nox/regras/leituras_eficiencia.h"
#include "screens_nox/eficiencia/tamanhos_eficiencia.h"

#include <QPointer>
#include <memory>
#include <optional>

class AvisoCarregando;
class ContainerDeLeituraNOx;
class ContainerDeTemps;
class ContainerDiagrama;
class ContainerEficienciaEcarga;
class PainelVisualizacao;
class SeletorDialogEnum;

class TelaEficienciaCatalitica : public TelaVereditoAoVivo {
    Q_OBJECT
public:
    static constexpr int eixoCarga = 100;       // %
    static constexpr int carregandoMs = 200;

    TelaEficienciaCatalitica(SessaoLink &sessao, QWidget *parent = nullptr);
    ~TelaEficienciaCatalitica() override;

    static OpcoesTelaTeste opcoesEficiencia();
    // Where the diagram reads its picture (tests point it elsewhere).
    void definirCaminhoAnimacao(const QString &caminho) { m_caminhoAnimacao = caminho; }

    // Providers, evaluated at every redraw.
    QString status() const;
    QList<QList<double>> _todaslinhas() const;
    QStringList nomesSeriesGrafico() const override;

    // User actions.
    void controleDoEixoY(); // the chart's axis step, as a double tap
    void _diagramaEgrafico();
    // Reception stopped, series and last values cleared, redraw.
    void _pararRecebimentoEApagarDados() { acaoSair(); }

    // State, read by tests and the harness.
    DataControlNOxEficienciaC &dados() { return m_dados; }
    const LeiturasEficiencia &leituras() const { return m_leituras; }
    std::shared_ptr<const AvaliarDadosEficCat> avaliacao() const { return m_avaliacao; }
    int noxAxisMax() const;
    bool showNOxDepois() const;
    bool showCarga() const;
    bool showNOxAntes() const;
    const QString &vehicleName() const { return m_vehicleName; }
    bool vehicleChosen() const { return m_vehicleChosen; }
    bool showChart() const { return m_showChart; }

    SeletorDialogEnum *seletor() const;
    AvisoCarregando *avisoCarregando() const;
    ContainerDeLeituraNOx *containerNOx() const { return m_nox; }
    ContainerEficienciaEcarga *containerEficiencia() const { return m_eficiencia; }
    ContainerDeTemps *containerTemps() const { return m_temps; }
    PainelVisualizacao *painelVisualizacao() const { return m_visualizacao; }
    ContainerDiagrama *diagrama() const;
    QWidget *colunaDados() const { return m_coluna; }

signals:
    // The vehicle choice has ended and the diagram is built.
    void veiculoDefinido();

protected:
    void aoIniciar() override;
    void aoMudarTamanho(const QSize &janela) override;
    void _typeData() override;
    void redesenhar() override;
    void _limparDadosParaGraficos() override;
    bool _aprovado() const override { return m_dados.isSensorApproved(); }
    void _gerarRelatorio() override;

private:
    void _montar();
    void _mostrarDialog();
    void _aoEscolher(std::optional<VeiculoEnum> veiculo);
    void _enviarPedidoVeiculo();

    DataControlNOxEficienciaC m_dados;
    LeiturasEficiencia m_leituras;
    std::shared_ptr<const AvaliarDadosEficCat> m_avaliacao;
    QString m_vehicleName = QStringLiteral("Universal");
    bool m_vehicleChosen = false;
    bool m_showChart = false;
    std::optional<VeiculoEnum> m_veiculo;
    QString m_caminhoAnimacao;
    TamanhosEficiencia m_tamanhos{};

    QPointer<SeletorDialogEnum> m_seletor;
    QPointer<AvisoCarregando> m_carregando;
    QWidget *m_coluna = nullptr;
    ContainerDeLeituraNOx *m_nox = nullptr;
    ContainerEficienciaEcarga *m_eficiencia = nullptr;
    ContainerDeTemps *m_temps = nullptr;
    PainelVisualizacao *m_visualizacao = nullptr;
};
