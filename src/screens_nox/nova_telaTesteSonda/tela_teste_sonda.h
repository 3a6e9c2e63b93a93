#pragma once
// The NOx probe bench test: asks the equipment for bench mode, waits for it to
// find the probe, shows NOx, O2 and the probe's status live with the chart,
// runs a 90-second reading, judges the probe and opens the report form.
//
// The shape other test screens follow: the link's side comes from
// TelaTesteBase; the rules live in plain classes (DataControlNOx,
// AvaliacaoDados); this class holds the screen's state, reads the readings
// map (_typeData) and pushes its providers into its panels (redesenhar).
#include "screens_nox/framework/tela_teste_base.h"
#include "screens_nox/regras/avaliacao_dados.h"
#include "screens_nox/regras/data_control_nox.h"
#include "screens_nox/nova_telaTesteSonda/dialogos_sonda.h"
#include "reports/form_relatorio.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <QPointer>
#include <functional>
#include <memory>

class ChaveAlternancia;
class ContainerDeLeitura;
class ContainerDeStatus;
class ContainerDoTimer;
class ContainerGraficoSonda;
class QLabel;
class QProgressBar;

class TelaTesteSonda : public TelaTesteBase {
    Q_OBJECT
public:
    static constexpr int duracaoLeitura = 90;       // seconds
    static constexpr int eixoNOxInicial = 3600;     // ppm
    static constexpr int eixoO2 = 25;               // %
    static constexpr int atrasoColetaMs = 3000;     // bench request again, then reception
    static constexpr int fechamentoBuscaMs = 12000; // the probe search dialog gives up
    static constexpr int atrasoFechamentoMs = 1000; // after a closing equipment status
    static constexpr int atrasoEsperaMs = 1000;     // search dialog closed -> waiting dialog

    TelaTesteSonda(ADSerialCom &link, AcaoConectar conectaDesconecta, QWidget *parent = nullptr);
    ~TelaTesteSonda() override;

    static OpcoesTelaTeste opcoesSonda();

    // Providers, evaluated at every redraw.
    QString _txtLeituraTempo() const;
    QString _buttonIniciarTexto() const;
    QString _txtDaLeitura() const;
    QColor _resultadoLeitura() const;
    // "01:30" while the countdown runs with seconds left, else empty.
    QString textoContagem() const;
    QList<QList<double>> _todaslinhas() const;

    // User actions.
    void controleDoEixoY();
    void _funcaoBTiniciar();
    void _conectBt() override;
    void _pararTimersEApagarDados();
    void acaoSair() override { _pararTimersEApagarDados(); }

    // State, read by tests and by the panels.
    DataControlNOx &dados() { return m_dados; }
    int restante() const { return m_restante; }
    int decorrido() const { return m_decorrido; }
    bool readingStarted() const { return m_readingStarted; }
    int noxAxisMax() const { return m_noxAxisMax; }
    bool showNOx() const { return m_showNOx; }
    bool showO2() const { return m_showO2; }
    bool initialDialogOpen() const { return m_initialDialogOpen; }
    bool closingStatusSeen() const { return m_closingStatusSeen; }
    const QString &statusEquip() const { return m_statusEquip; }
    std::shared_ptr<const AvaliacaoDados> avaliacao() const { return m_avaliacao; }

    ContainerDeLeitura *containerLeitura() const { return m_leitura; }
    ContainerDeStatus *containerStatus() const { return m_status; }
    ContainerDoTimer *containerTimer() const { return m_timerPainel; }
    ContainerGraficoSonda *containerGrafico() const { return m_grafico; }
    QWidget *colunaDados() const { return m_coluna; }
    QLabel *textoLeituraTempo() const { return m_txtTempo; }
    QProgressBar *barraProgresso() const { return m_progresso; }
    ChaveAlternancia *chaveNOx() const { return m_chaveNOx; }
    ChaveAlternancia *chaveO2() const { return m_chaveO2; }
    DialogoBuscaSonda *dialogoBusca() const { return m_dialogoBusca; }
    QDialog *dialogoEspera() const { return m_dialogoEspera; }
    FormRelatorio *formRelatorio() const { return m_form; }
    QDialog *dialogoInfo() const { return m_dialogoInfo; }

signals:
    // The report form has just been opened over the screen.
    void relatorioAberto(FormRelatorio *form);

protected:
    void _typeData() override;
    void redesenhar() override;
    void _aoChegarDado(const QByteArray &bytes) override;
    void _aoReceberDado(const QByteArray &bytes) override;
    void _aoIniciarColeta() override;
    void _retomarColeta() override;
    void _limparDadosParaGraficos() override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _montar();
    void _aplicarTamanhos();
    void _enviarModoBancada();
    void _avancarProgresso();
    void _timerUpdateRegress(int segundos);
    void _timerUpdateProgress(int segundos);
    void _iniciarTimer();
    void _pararTemporizador();
    void _gerarRelatorio();
    void _resetarContadoresEApagarDados();
    void _statusEquip(const QString &valor);
    void _mostrarDialog();
    void _removerDialog();
    void _mostrarDialogEspera();
    // Runs the search dialog's refresh action; false when it failed (logged).
    bool _atualizarTextoDialogOk();
    void _mostrarInfoSonda();
    QColor _corEstadoSonda() const;

    DataControlNOx m_dados;
    std::shared_ptr<const AvaliacaoDados> m_avaliacao;
    int m_decorrido = 0;
    int m_restante = duracaoLeitura;
    bool m_showNOx = true;
    bool m_showO2 = true;
    bool m_readingStarted = false;
    int m_noxAxisMax = eixoNOxInicial;
    QString m_estadoSonda = QStringLiteral("-");
    bool m_estadoSondaVisto = false;
    QString m_statusEquip;
    bool m_initialDialogOpen = false;
    std::function<void()> m_atualizarDialogInicial;
    bool m_closingStatusSeen = false;

    QWidget *m_coluna = nullptr;
    ContainerDeLeitura *m_leitura = nullptr;
    ContainerDeStatus *m_status = nullptr;
    ContainerDoTimer *m_timerPainel = nullptr;
    ContainerGraficoSonda *m_grafico = nullptr;
    QLabel *m_txtTempo = nullptr;
    QProgressBar *m_progresso = nullptr;
    // The progress bar's 1 s animation towards elapsed seconds.
    QTimer m_passoProgresso;
    QElapsedTimer m_relogioProgresso;
    int m_progressoInicio = 0;
    int m_progressoAlvo = 0;
    ChaveAlternancia *m_chaveNOx = nullptr;
    ChaveAlternancia *m_chaveO2 = nullptr;
    QPointer<DialogoBuscaSonda> m_dialogoBusca;
    QPointer<QDialog> m_dialogoEspera;
    QPointer<FormRelatorio> m_form;
    QPointer<QDialog> m_dialogoInfo;
    int m_alturaAplicada = -1;
    int m_larguraAplicada = -1;
};
