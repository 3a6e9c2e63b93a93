#pragma once
// The Jumpy ARLA tank-and-pump module test: runs one of three tests (pump,
// system, presence check), shows the module's pressure on a chart and in
// panels, its heater, temperature and level, and lists its faults and, while
// checking, which parts are present. No verdict: its report is a record of
// the readings (AvaliacaoDadosJumpy).
#include "screens_nox/framework/tela_teste_base.h"
#include "screens_nox/regras/avaliacao_dados_jumpy.h"
#include "screens_nox/regras/data_control_pressao.h"

#include <memory>

class ChaveAlternancia;
class ContainerFalhas;
class PainelGrafico;
class PainelValoresJumpy;
class QPushButton;
template <class Botao>
class BotaoTeclado;

class TelaJumpy : public TelaTesteBase {
    Q_OBJECT
public:
    static constexpr int atrasoColetaMs = 1000;
    static constexpr int eixoPressao = 10;   // bar

    TelaJumpy(SessaoLink &sessao, QWidget *parent = nullptr);
    ~TelaJumpy() override;

    static OpcoesTelaTeste opcoesJumpy();

    // User actions.
    void botaoBomba();
    void botaoSistema();
    void botaoCheck();
    // Opens the report form with the readings as they stand (nothing before
    // the module's first reading).
    void botaoRelatorio();
    void _pararRecebimentoEApagarDados() { acaoSair(); }

    // State, read by tests.
    DataControlpressao &dados() { return m_dados; }
    const PresencaJumpy &presenca() const { return m_presenca; }
    bool pumpTestActive() const { return m_pumpTestActive; }
    bool systemTestActive() const { return m_systemTestActive; }
    bool checkActive() const { return m_checkActive; }
    bool showPressure() const;
    // The last presence check's lines, kept after the check is cancelled.
    const PresencaJumpy &presencaVerificada() const { return m_presencaVerificada; }
    AvaliacaoDadosJumpy::Teste testeAtivo() const;
    // The last report's evaluation.
    std::shared_ptr<const AvaliacaoDadosJumpy> avaliacao() const { return m_avaliacao; }

    ContainerFalhas *containerFalhas() const { return m_falhas; }
    PainelGrafico *painelGrafico() const { return m_grafico; }
    PainelValoresJumpy *painelPressao() const { return m_pressao; }
    PainelValoresJumpy *painelTemperatura() const { return m_temperatura; }
    PainelValoresJumpy *painelNivel() const { return m_nivel; }
    ChaveAlternancia *chavePressao() const { return m_chave; }
    QPushButton *botaoBombaWidget() const;
    QPushButton *botaoSistemaWidget() const;
    QPushButton *botaoCheckWidget() const;
    QPushButton *botaoRelatorioWidget() const;

protected:
    void aoIniciar() override;
    void aoMudarTamanho(const QSize &janela) override;
    void _typeData() override;
    void redesenhar() override;
    void _limparDadosParaGraficos() override;
    // The pressure as collected, also while the switch hides it on screen.
    std::optional<GraficoRelatorio> graficoRelatorio() const override;

private:
    void _montar();

    DataControlpressao m_dados;
    PresencaJumpy m_presenca;
    PresencaJumpy m_presencaVerificada;
    std::shared_ptr<const AvaliacaoDadosJumpy> m_avaliacao;
    bool m_pumpTestActive = false;
    bool m_systemTestActive = false;
    bool m_checkActive = false;

    ContainerFalhas *m_falhas = nullptr;
    PainelGrafico *m_grafico = nullptr;
    PainelValoresJumpy *m_pressao = nullptr;
    PainelValoresJumpy *m_temperatura = nullptr;
    PainelValoresJumpy *m_nivel = nullptr;
    ChaveAlternancia *m_chave = nullptr;
    BotaoTeclado<QPushButton> *m_bomba = nullptr;
    BotaoTeclado<QPushButton> *m_sistema = nullptr;
    BotaoTeclado<QPushButton> *m_check = nullptr;
    BotaoTeclado<QPushButton> *m_relatorio = nullptr;
};
