#pragma once
// The particulate sensor test: asks the equipment to drive the sensor, follows
// its phases (stand-by, pre-heating 1 and 2, reading, regeneration) with a
// 90 s countdown per phase, shows PM, PWM and temperature live with the chart,
// and lets the user generate the report once the sensor has reached its
// reading phase.
#include "screens_nox/framework/layout_sensor.h"
#include "screens_nox/framework/tela_veredito_ao_vivo.h"
#include "screens_nox/regras/avaliacao_dados_particulado.h"
#include "screens_nox/regras/data_control_particulado.h"
#include "screens_nox/regras/fases_particulado.h"

#include <memory>

class ChaveAlternancia;
class QGridLayout;
class ContainerDeInfosString;
class LinhaContagem;
class PainelGrafico;

class TelaParticulado : public TelaVereditoAoVivo {
    Q_OBJECT
public:
    static constexpr int eixoPM = 10;    // uA
    static constexpr int eixoTemp = 600; // degrees C, rescaled onto the PM axis
    static constexpr double larguraGrafico = 1050; // requested; the panel's bounds win
    static constexpr double alturaGrafico = 1530;
    // The report button while the report is not yet possible.
    static constexpr quint32 corBotaoIndisponivel = 0x649E9E9E;
    // Narrower windows put the series switches under the countdown.
    static constexpr int larguraUmaLinha = 1100;

    TelaParticulado(SessaoLink &sessao, QWidget *parent = nullptr);
    ~TelaParticulado() override;

    static OpcoesTelaTeste opcoesParticulado();

    // Providers, evaluated at every redraw.
    QColor _corBotao() const;
    QList<QList<double>> _todaslinhas() const;

    // User actions.
    void _pararTimersEApagarDados() { acaoSair(); }
    void acaoSair() override;

    // State, read by tests.
    DataControlparticulado &dados() { return m_dados; }
    FasesParticulado &fases() { return m_fases; }
    Timers &contagem() { return m_fases.contagem(); }
    bool readingPhaseReached() const { return m_fases.readingPhaseReached; }
    const QString &phaseText() const { return m_fases.phaseText; }
    bool showPM() const;
    bool showTemp() const;
    std::shared_ptr<const AvaliacaoDadosParticulado> avaliacao() const { return m_avaliacao; }

    ContainerLinhasLeitura *containerLeitura() const { return m_layout.leitura; }
    ContainerDeInfosString *containerInfos() const { return m_infos; }
    PainelGrafico *painelGrafico() const { return m_layout.grafico; }
    LinhaContagem *linhaContagem() const { return m_linhaContagem; }
    ChaveAlternancia *chavePM() const { return m_chavePM; }
    ChaveAlternancia *chaveTemp() const { return m_chaveTemp; }

protected:
    void aoIniciar() override;
    void aoMudarTamanho(const QSize &janela) override;
    void _typeData() override;
    void redesenhar() override;
    void _aoChunkSemLink() override;
    bool leituraEmAndamento() const override;
    void aoInterromperLeitura() override;
    void aoReconectar() override;
    void _limparDadosParaGraficos() override;
    bool _aprovado() const override { return m_dados.isSensorApproved(); }
    bool podeRelatar() override;
    void _gerarRelatorio() override;
    void _aposRelatorio() override;
    QString _textoSemMedicao() const override;

private:
    void _montar();
    void _resetarContadoresEApagarDados();
    // The sensor's phases as if nothing had been seen (after a lost link).
    void _esquecerFases();

    DataControlparticulado m_dados;
    FasesParticulado m_fases;
    std::shared_ptr<const AvaliacaoDadosParticulado> m_avaliacao;

    LayoutSensor m_layout;
    ContainerDeInfosString *m_infos = nullptr;
    LinhaContagem *m_linhaContagem = nullptr;
    ChaveAlternancia *m_chavePM = nullptr;
    ChaveAlternancia *m_chaveTemp = nullptr;
    QWidget *m_chaves = nullptr;
    QGridLayout *m_rodape = nullptr;
};
