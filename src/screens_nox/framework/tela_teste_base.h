#pragma once
#include "barras/tela_empilhavel.h"
#include "comum/timers.h"
#include "reports/form_relatorio.h"
#include "screens_nox/framework/opcoes_tela_teste.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class ADSerialCom;
class SessaoLink;
enum class EstadoLink;
class VerificacaoMSG;
class ClassAppbar;
class CustomBottomAppBar;
class VeuDesatualizado;
class FaixaAviso;
class RegistroLeituras;
class RegistroTela;

// Base of every test screen: the top bar, a content area and the status bar;
// taking over the link's callbacks; the connection status, colours and button
// label; the connect action; the data and connection callbacks, each chunk
// taken in (log line, long-chunk rule, receiver, _typeData, one redraw);
// starting reception, and the opening command again when the link comes
// back; the countdown's seconds; opening the report form; the leave action.
// A screen names what differs in its options (OpcoesTelaTeste), adds its
// readings (_typeData), rules and layout (in conteudo()), and overrides the
// hooks below only where it differs.
//
// Lifetime: created by the main menu and pushed over it. Construction builds
// the panels only; the opening (commands, reception, dialogs: aoIniciar) runs
// once on the event loop's next turn, when every constructor is done, because
// a command's answer reaches the data callback, and so the panels, before the
// command returns. Whoever creates a screen needs nothing more; a test that
// wants the opening at a given point calls iniciar() itself. The back button
// runs the leave action, then the screen leaves the stack (mostrada() turns
// false) and is deleted on a later turn of the event loop.
class TelaTesteBase : public QWidget, public TelaEmpilhavel {
    Q_OBJECT
public:
    TelaTesteBase(SessaoLink &sessao, const OpcoesTelaTeste &opcoes, QWidget *parent = nullptr);
    ~TelaTesteBase() override;

    // Status members, evaluated at every redraw.
    QString _textStatus() const;
    QColor _corStatusConect() const;
    QColor _corTextConect() const;
    QString _buttonConect() const;

    // The status bar's button: the session's connect action, then reception again
    // (_retomarColeta), then a redraw; nothing while the countdown runs
    // where the options say so.
    virtual void _conectBt();
    // The data callback the session installs into the link: drops the bytes
    // once the screen is closed, else _aoReceberDado, then the readings log.
    void _callbackdado(const QByteArray &bytes);
    // The connection callback (installed only with instalarCallbackConexao).
    virtual void callbackbool(bool conectado);
    // Starts the link's read timer, after atrasoColetaMs when set (then runs
    // _aoIniciarColeta first).
    virtual void _iniciarColetaDados();
    // What the back button runs before the screen is closed: stop the
    // countdown, stop reception, clear the chart data, redraw (per options).
    virtual void acaoSair();

    // The screen's opening, once (later calls and a closed screen: nothing).
    // Runs by itself on the turn after construction.
    void iniciar();
    bool iniciada() const { return m_iniciada; }

    // Redraws: takes the link's callbacks if another owner holds them,
    // refreshes both bars, then the screen's own widgets (redesenhar).
    void atualizar();
    // False once the screen has left the window (a late chunk is dropped).
    bool mostrada() const { return !m_fechada; }

    ADSerialCom &link() const { return m_link; }
    SessaoLink &sessao() const { return m_sessao; }
    VerificacaoMSG &receptor() const { return *m_receptor; }

    // The countdown (screens with one, see criarTimer) and what it last
    // reported: seconds left and elapsed.
    Timers *timer() const { return m_timer; }
    int restante() const { return m_restante; }
    int decorrido() const { return m_decorrido; }
    // "01:30" while the countdown runs with seconds left, else empty.
    QString textoContagem() const;
    static QString textoMinutosSegundos(int segundos);

    // Builds the evaluation of the data controller's values as they are now,
    // logs "Gerou" and opens the report form with it (abrirRelatorio);
    // returns it for the screen to keep.
    template <class Avaliacao, class Dados>
    std::shared_ptr<const Avaliacao> relatar(Dados &dados)
    {
        auto avaliacao = std::make_shared<const Avaliacao>(Avaliacao::de(dados));
        _relatorioGerado(avaliacao);
        return avaliacao;
    }
    // Opens the report form over the screen with the evaluation and the
    // screen's title (chaveTitulo), and returns at once; relatorioAberto follows.
    // The form carries the screen's chart and its readings log: the log is
    // sealed (closed, its digest taken) and a later reading starts a new run.
    // Until a report is written, a form opened again names the same sealed
    // log (the reading it reports is the same).
    FormRelatorio *abrirRelatorio(std::shared_ptr<const IReportTable> avaliacao);
    // The last form opened, while it is open.
    FormRelatorio *formRelatorio() const { return m_form; }

    const OpcoesTelaTeste &opcoes() const { return m_opcoes; }
    ClassAppbar *appbar() const { return m_appbar; }
    CustomBottomAppBar *barraStatus() const { return m_barraStatus; }
    // The area between the bars; a screen sets its layout on it.
    QWidget *conteudo() const { return m_conteudo; }
    // Names the content area and fills it with the screen's background,
    // whatever style the window sets.
    void pintarConteudo(const QString &nome, const QColor &fundo);

    // Shows the status bar's hint bubble ("impossiveldesconexao").
    void mostrarDicaStatus();

    // The banner under the top bar while the link is lost by itself:
    // reconnecting, or waiting for the connect button; hidden otherwise.
    FaixaAviso *faixaLink() const { return m_faixaLink; }

    // True from a loss of the link, once readings had come, until the next
    // data arrives: the readings and the equipment's serial and voltage are
    // then greyed, as the last ones seen rather than live ones.
    bool dadosDesatualizados() const { return m_desatualizado; }

    // The readings log of this run (created with the first readings; null
    // before, or when logging is off): every chunk's readings, with its time.
    RegistroLeituras *registroLeituras() const;

    void aoSerFechada() override;

signals:
    // The report form has just been opened over the screen.
    void relatorioAberto(FormRelatorio *form);

protected:
    // The screen's opening (initState): its commands, reception and dialogs.
    virtual void aoIniciar() {}
    // The link is connected again after having been lost or closed while the
    // screen is shown (or the screen opened without it): the equipment knows
    // nothing of this screen's test any more. Default: the opening command
    // again (where the screen has one), then reception again.
    virtual void aoReconectar();
    // Panel and font sizes: on the first show and whenever the window's size
    // changes, never on a plain redraw.
    virtual void aoMudarTamanho(const QSize &janela) { Q_UNUSED(janela); }
    // After each report of the countdown's elapsed seconds (already kept).
    virtual void aoAvancarContagem() {}

    // Reads the receiver's readings map and updates the screen's data; the
    // chunk's redraw follows.
    virtual void _typeData() = 0;
    // Pushes the screen's providers into its widgets (part of atualizar()).
    virtual void redesenhar() {}
    // A chunk while shown: the log line, the receiver fed, _typeData (as the
    // long-chunk rule says), _aoChunkSemLink when the link is lost, then one
    // redraw.
    virtual void _aoReceberDado(const QByteArray &bytes);
    // A chunk has come while the link reports itself lost: the screens that
    // end a reading then do it here (before the chunk's redraw).
    virtual void _aoChunkSemLink() {}
    // A timed reading is under way: what a lost link cuts short. Default:
    // the screen's countdown runs.
    virtual bool leituraEmAndamento() const;
    // The link was lost during a reading. The framework has stopped the
    // countdown and told the technician the reading must be repeated; the
    // screen goes back to idle here, so nothing judges or reports the part
    // on a reading with a gap in it. Default: nothing more.
    virtual void aoInterromperLeitura() {}
    // The chunk being handled ends without its redraw; the next one redraws.
    void adiarRedesenho() { m_redesenhoAdiado = true; }
    // After the start delay and before the read timer starts (the NOx probe
    // screen sends its command here). Default: redraw.
    virtual void _aoIniciarColeta() { atualizar(); }
    // Step 2 of the connect action. Default: _iniciarColetaDados.
    virtual void _retomarColeta() { _iniciarColetaDados(); }
    // Clears the chart series (screens with a chart).
    virtual void _limparDadosParaGraficos() {}
    // The chart the report draws under its table: by default the screen's
    // live chart as last drawn, its lines named by nomesSeriesGrafico; none
    // for a screen without a chart or with nothing drawn.
    virtual std::optional<GraficoRelatorio> graficoRelatorio() const;
    // The legend of the report's chart, by line position; empty names take
    // the axis titles (first line the left one, second the right one).
    virtual QStringList nomesSeriesGrafico() const { return {}; }

    // Step 1 of the connect action: the session's connect/disconnect.
    void _conectaDesconectaMenu();
    // Builds a request frame from the three command bytes and sends it with
    // sendRequest; returns the frame sent (empty when not connected).
    QByteArray enviarComando(quint8 a, quint8 b, quint8 c);
    // The same, and a frame sent is logged as "mensagem enviada: [..]".
    QByteArray enviarComandoRegistrando(quint8 a, quint8 b, quint8 c);
    // The stop command FF FF FF, handed to the link whatever its state (it
    // writes nothing on a closed port).
    void _requestMSGVoltar();
    // A module test's start / cancel button (Emitec, Jumpy): flips the test's
    // flag, then starts the test with its command (logged) or stops it, and
    // redraws.
    void alternarTeste(bool &ativo, const ComandoTela &comando);
    // The opening command (comandoAbertura), logged as the options say;
    // nothing without one or without a link.
    QByteArray enviarComandoAbertura();
    // Names the opening command once the screen knows it (the efficiency
    // screen's vehicle request): from then on it goes again on every return.
    void definirComandoAbertura(const ComandoTela &comando) { m_opcoes.comandoAbertura = comando; }
    // Creates the screen's countdown (once, at the first build); its reports
    // are kept as restante() and decorrido().
    Timers *criarTimer(int duracao);
    // Back to the full length: finished mark cleared, restante() the whole
    // duration, decorrido() 0.
    void zerarContagem();
    // Hands the link to the screen: its data callback (and connection
    // callback where set).
    void instalarCallbacks();
    // The connection lost / not found alert.
    void mostrarAlertaConexao();

    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _verificarTamanho();
    // Stops the reading under way on a lost link (see aoInterromperLeitura).
    void _interromperLeitura();
    void _relatorioGerado(std::shared_ptr<const IReportTable> avaliacao);
    void _logarChunk(const QByteArray &bytes);
    bool m_redesenhoAdiado = false;

    SessaoLink &m_sessao;
    ADSerialCom &m_link;
    OpcoesTelaTeste m_opcoes;
    std::unique_ptr<VerificacaoMSG> m_receptor;
    Timers *m_timer = nullptr;
    int m_restante = 0;
    int m_decorrido = 0;
    QPointer<FormRelatorio> m_form;
    struct SeloLeitura {
        QDateTime fimLeitura;
        RegistroDoRelatorio registro;
    };
    std::optional<SeloLeitura> m_seloPendente;
    QSize m_tamanhoAplicado;
    ClassAppbar *m_appbar = nullptr;
    FaixaAviso *m_faixaLink = nullptr;
    CustomBottomAppBar *m_barraStatus = nullptr;
    QWidget *m_conteudo = nullptr;
    // Redraws when the link's state changed since the last look; runs
    // aoReconectar when it is connected again.
    void verificarEstadoDoLink();

    std::shared_ptr<void> m_observadorLink; // the link's notice while it lives
    bool m_verificacaoPendente = false;
    std::optional<EstadoLink> m_estadoVisto;
    // Seen not connected since the last connection (noted in the notice
    // itself: a loss and a new connection may both come before the next look).
    bool m_linkCaiu = false;
    bool m_iniciada = false;
    bool m_fechada = false;
    void _definirDesatualizado(bool desatualizado);
    VeuDesatualizado *m_veuDesatualizado = nullptr;
    std::unique_ptr<RegistroTela> m_registro;
    bool m_recebeuDados = false;
    bool m_desatualizado = false;
};
