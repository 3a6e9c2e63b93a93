#pragma once
// The ammonia sensor test: asks the equipment to power the NH3 sensor, shows
// NH3, NO2 and the heater and supply-voltage bits live with the chart, and,
// once the user has started the reading, the verdict of the current values;
// a second press of the same button opens the report form.
#include "screens_nox/framework/layout_sensor.h"
#include "screens_nox/framework/tela_veredito_ao_vivo.h"
#include "screens_nox/regras/avaliacao_dados_amonia.h"
#include "screens_nox/regras/data_control_nh3.h"

#include <memory>

class ChaveAlternancia;
class ContainerAquecedoreTensao;
class PainelGrafico;

class TelaSensorAmonia : public TelaVereditoAoVivo {
    Q_OBJECT
public:
    static constexpr int duracaoContagem = 90; // created, never started on this screen
    static constexpr int eixo = 100;           // ppm, both axes

    TelaSensorAmonia(SessaoLink &sessao, QWidget *parent = nullptr);
    ~TelaSensorAmonia() override;

    static OpcoesTelaTeste opcoesAmonia();

    // Providers, evaluated at every redraw.
    QString _txtDoAquecedor() const;
    QColor _resultadoLeituraAquecedor() const;
    QString _txtDaTensao() const;
    QColor _resultadoLeituraTensao() const;
    QList<QList<double>> _todaslinhas() const;
    // A reading's colour: green at exactly 0, else red.
    static QColor corDoValor(double valor);

    // User actions.
    void _pararRecebimentoEApagarDados() { acaoSair(); }

    // State, read by tests.
    DataControlNH3 &dados() { return m_dados; }
    bool showNH3() const;
    bool showNO2() const;
    std::shared_ptr<const AvaliacaoDadosAmonia> avaliacao() const { return m_avaliacao; }

    ContainerLinhasLeitura *containerLeitura() const { return m_layout.leitura; }
    ContainerAquecedoreTensao *containerAquecedorTensao() const { return m_bandas; }
    PainelGrafico *painelGrafico() const { return m_layout.grafico; }
    ChaveAlternancia *chaveNH3() const { return m_chaveNH3; }
    ChaveAlternancia *chaveNO2() const { return m_chaveNO2; }

protected:
    void aoIniciar() override;
    void aoMudarTamanho(const QSize &janela) override;
    void _typeData() override;
    void redesenhar() override;
    void _aoChunkSemLink() override;
    void _limparDadosParaGraficos() override;
    bool _aprovado() const override { return m_dados.isSensorApproved(); }
    void _gerarRelatorio() override;

private:
    void _montar();

    DataControlNH3 m_dados;
    std::shared_ptr<const AvaliacaoDadosAmonia> m_avaliacao;
    double m_alturaGrafico = 0;

    LayoutSensor m_layout;
    ContainerAquecedoreTensao *m_bandas = nullptr;
    ChaveAlternancia *m_chaveNH3 = nullptr;
    ChaveAlternancia *m_chaveNO2 = nullptr;
};
