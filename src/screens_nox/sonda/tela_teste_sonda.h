#pragma once
// The NOx probe bench test: asks the equipment for bench mode, waits for it to
// find the probe, shows NOx, O2 and the probe's status live with the chart,
// runs a 90-second reading, judges the probe and opens the report form.
//
// The shape other test screens follow: the link's side, the countdown's
// seconds and the report form come from TelaTesteBase; the verdict panel, the
// countdown row and the chart panel are the framework's; the rules live in
// plain classes (DataControlNOx, AvaliacaoDados). This class holds the
// screen's state, builds its panels in the constructor, sends its commands in
// aoIniciar, reads the readings map (_typeData) and pushes its providers into
// its panels (redesenhar).
#include "screens_nox/framework/tela_teste_base.h"
#include "screens_nox/regras/avaliacao_dados.h"
#include "screens_nox/regras/data_control_nox.h"
#include "screens_nox/sonda/dialogos_sonda.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

class ChaveAlternancia;
class ContainerDeLeitura;
class ContainerDeStatus;
class LinhaContagem;
class PainelGrafico;
class PainelVeredito;

class TelaTesteSonda : public TelaTesteBase {
    Q_OBJECT
public:
    static constexpr int duracaoLeitura = 90;       // seconds
    static constexpr int eixoO2 = 25;               // %
    static constexpr int atrasoColetaMs = 3000;     // bench request again, then reception
    static constexpr int fechamentoBuscaMs = 12000; // the probe search dialog gives up
    static constexpr int atrasoFechamentoMs = 1000; // after a closing equipment status
    static constexpr int atrasoEsperaMs = 1000;     // search dialog closed -> waiting dialog

    TelaTesteSonda(SessaoLink &sessao, QWidget *parent = nullptr);
    ~TelaTesteSonda() override;

    static OpcoesTelaTeste opcoesSonda();

    // Providers, evaluated at every redraw.
    QString _txtLeituraTempo() const;
    QString _buttonIniciarTexto() const;
    QString _txtDaLeitura() const;
    QColor _resultadoLeitura() const;
    QList<QList<double>> _todaslinhas() const;

    // User actions.
    void controleDoEixoY(); // the chart's axis step, as a double tap
    void _funcaoBTiniciar();
    void _pararTimersEApagarDados() { acaoSair(); }

    // State, read by tests and by the panels.
    DataControlNOx &dados() { return m_dados; }
    bool readingStarted() const { return m_readingStarted; }
    int noxAxisMax() const;
    bool showNOx() const;
    bool showO2() const;
    bool initialDialogOpen() const { return m_initialDialogOpen; }
    bool closingStatusSeen() const { return m_closingStatusSeen; }
    const QString &statusEquip() const { return m_statusEquip; }
    std::shared_ptr<const AvaliacaoDados> avaliacao() const { return m_avaliacao; }

    ContainerDeLeitura *containerLeitura() const { return m_leitura; }
    ContainerDeStatus *containerStatus() const { return m_status; }
    PainelVeredito *painelVeredito() const { return m_veredito; }
    PainelGrafico *painelGrafico() const { return m_grafico; }
    LinhaContagem *linhaContagem() const { return m_linhaContagem; }
    QWidget *colunaDados() const { return m_coluna; }
    ChaveAlternancia *chaveNOx() const { return m_chaveNOx; }
    ChaveAlternancia *chaveO2() const { return m_chaveO2; }
    DialogoBuscaSonda *dialogoBusca() const { return m_dialogoBusca; }
    QDialog *dialogoEspera() const { return m_dialogoEspera; }
    QDialog *dialogoInfo() const { return m_dialogoInfo; }

protected:
    void aoIniciar() override;
    void aoMudarTamanho(const QSize &janela) override;
    void _typeData() override;
    void redesenhar() override;
    void aoInterromperLeitura() override;
    void _aoIniciarColeta() override;
    void _retomarColeta() override;
    void _limparDadosParaGraficos() override;

private:
    void _montar();
    void _iniciarTimer();
    void _pararTemporizador();
    void _resetarContadoresEApagarDados();
    void _statusEquip(const QString &valor);
    void _estadoSonda(const QString &valor);
    void _mostrarDialog();
    void _removerDialog();
    void _mostrarDialogEspera();
    // Runs the search dialog's refresh action; false when it failed (logged).
    bool _atualizarTextoDialogOk();
    void _mostrarInfoSonda();
    QColor _corEstadoSonda() const;

    DataControlNOx m_dados;
    std::shared_ptr<const AvaliacaoDados> m_avaliacao;
    bool m_readingStarted = false;
    QString m_estadoSonda = QStringLiteral("-");
    bool m_estadoSondaVisto = false;
    // What the probe's state says, by its code: a new or used probe, no
    // errors, or a fault (or a state the probe cannot tell yet).
    enum class SituacaoSonda { falha, sondaConhecida, semErros };
    SituacaoSonda m_situacaoSonda = SituacaoSonda::falha;
    QString m_statusEquip;
    bool m_initialDialogOpen = false;
    std::function<void()> m_atualizarDialogInicial;
    bool m_closingStatusSeen = false;

    QWidget *m_coluna = nullptr;
    ContainerDeLeitura *m_leitura = nullptr;
    ContainerDeStatus *m_status = nullptr;
    PainelVeredito *m_veredito = nullptr;
    PainelGrafico *m_grafico = nullptr;
    LinhaContagem *m_linhaContagem = nullptr;
    ChaveAlternancia *m_chaveNOx = nullptr;
    ChaveAlternancia *m_chaveO2 = nullptr;
    QPointer<DialogoBuscaSonda> m_dialogoBusca;
    QPointer<QDialog> m_dialogoEspera;
    QPointer<QDialog> m_dialogoInfo;
};
