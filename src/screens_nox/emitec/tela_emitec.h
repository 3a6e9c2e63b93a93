#pragma once
// The Emitec dosing test: starts the unit's dosage test or air-valve test,
// shows the status bits the equipment reports, runs the 480-second dosing
// period from the first dosage report, asks for the quantity dosed, judges it
// and opens the report form.
#include "screens_nox/framework/tela_teste_base.h"
#include "screens_nox/regras/avaliacao_dados_emitec.h"
#include "screens_nox/regras/data_control_emitec.h"
#include "screens_nox/emitec/dialogo_injetado.h"

#include <QPointer>
#include <memory>

class BalaoDica;
class ContainerTesteDosagem;
class ContainerTesteValvulaDeAr;
class LinhaContagem;
class QLabel;
class QPushButton;
template <class Botao>
class BotaoTeclado;

class TelaEmitec : public TelaTesteBase {
    Q_OBJECT
public:
    static constexpr int duracaoDosagem = 480; // seconds
    static constexpr int atrasoColetaMs = 1000;

    TelaEmitec(SessaoLink &sessao, QWidget *parent = nullptr);
    ~TelaEmitec() override;

    static OpcoesTelaTeste opcoesEmitec();

    // User actions.
    void _conectBt() override;
    void botaoDosagem();
    void botaoValvula();
    void relatorioDialog();
    void showDialogInputInjetado();
    void funcaoBTGerarRelatorio();
    void _pararTimersEApagarDados() { acaoSair(); }

    // The countdown starts with the first dosage report, once until the
    // connect button clears its end or the screen opens again.
    void iniciarTimerTesteDosagem();

    // State, read by tests.
    DataControlEmitec &dados() { return m_dados; }
    bool dosageTestActive() const { return m_dosageTestActive; }
    bool valveTestActive() const { return m_valveTestActive; }
    std::shared_ptr<const AvaliacaoDadosEmitec> avaliacao() const { return m_avaliacao; }
    QColor corStatus() const;

    ContainerTesteDosagem *containerDosagem() const { return m_dosagem; }
    ContainerTesteValvulaDeAr *containerValvula() const { return m_valvula; }
    QPushButton *botaoRelatorio() const;
    QPushButton *botaoDosagemWidget() const;
    QPushButton *botaoValvulaWidget() const;
    LinhaContagem *linhaContagem() const { return m_contagem; }
    DialogoInjetado *dialogoInjetado() const { return m_dialogo; }
    BalaoDica *dica() const { return m_dica; }

protected:
    void aoIniciar() override;
    void aoMudarTamanho(const QSize &janela) override;
    void aoAvancarContagem() override;
    void _typeData() override;
    void redesenhar() override;
    // A dosing run is under way from the press that starts the dosage test
    // until its period ends, and while the period's countdown runs.
    bool leituraEmAndamento() const override;
    // A lost link ends the run: the unit's state, the test's flag and the
    // countdown go back to the start, and only the dosage button starts a
    // new run (see m_aguardaNovoInicio).
    void aoInterromperLeitura() override;
    // After an interrupted run the equipment is told to stop first: it may
    // still be dosing the run nobody watches any more.
    void aoReconectar() override;

private:
    void _montar();
    void _resetarContadoresEApagarDados();
    void _mostrarDica(const QString &chave);

    DataControlEmitec m_dados;
    std::shared_ptr<const AvaliacaoDadosEmitec> m_avaliacao;
    bool m_dosageTestActive = false;
    bool m_valveTestActive = false;
    // The dosage test was started over the link and its period has not ended.
    bool m_dosagemEmCurso = false;
    // A run was interrupted: dosage reports start no countdown until the
    // dosage button starts a test again, and the next connection stops the unit.
    bool m_aguardaNovoInicio = false;
    bool m_pararAoReconectar = false;

    ContainerTesteDosagem *m_dosagem = nullptr;
    ContainerTesteValvulaDeAr *m_valvula = nullptr;
    BotaoTeclado<QPushButton> *m_relatorio = nullptr;
    BotaoTeclado<QPushButton> *m_botaoDosagem = nullptr;
    BotaoTeclado<QPushButton> *m_botaoValvula = nullptr;
    LinhaContagem *m_contagem = nullptr;
    BalaoDica *m_dica = nullptr;
    QPointer<DialogoInjetado> m_dialogo;
    BalaoDica *m_dicaDialogo = nullptr;
};
