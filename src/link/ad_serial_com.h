#pragma once
// The one serial link to the equipment.
#include "link/porta_serial.h"
#include "link/requisicao_protocolo.h"
#include "link/verificacao_msg.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

class QSocketNotifier;

// What every owner of the link sees: its two callbacks (exactly one of each
// at a time; screens take them over) and its operations.
class ISerialCom {
public:
    using CallbackDado = std::function<void(const QByteArray &)>;
    using CallbackConexao = std::function<void(bool)>;

    ISerialCom(CallbackDado dado, CallbackConexao conexao)
        : callbackDado(std::move(dado)), callbackConexao(std::move(conexao))
    {
    }
    virtual ~ISerialCom() = default;

    CallbackDado callbackDado;       // every raw chunk received
    CallbackConexao callbackConexao; // true: equipment found; false: not found or lost

    void definirCallbackDado(CallbackDado f) { callbackDado = std::move(f); }
    void definirCallbackConexao(CallbackConexao f) { callbackConexao = std::move(f); }

protected:
    // The callbacks are called through a copy: an owner replaces its callback
    // from inside it (a screen takes the link again at every redraw), and the
    // running closure must outlive that.
    void entregarDado(const QByteArray &bytes) const
    {
        if (const CallbackDado f = callbackDado)
            f(bytes);
    }
    void avisarConexao(bool conectado) const
    {
        if (const CallbackConexao f = callbackConexao)
            f(conectado);
    }

public:

    virtual bool isConected() const = 0;
    virtual void searchEquip() = 0;
    virtual void periodicTimerEvent() = 0;
    virtual void pararRecebimentoMSG() = 0;
    virtual void sendRequest(const QByteArray &frame) = 0;
    virtual bool tryToDisconect(std::function<void(bool)> aoTerminar = {}) = 0;
};

// The libserialport ports of this machine.
std::shared_ptr<FabricaPortas> fabricaPortasPadrao();

class ADSerialCom : public ISerialCom {
public:
    static constexpr int maximoLeitura = 100;        // bytes per read
    static constexpr unsigned timeoutSondaMs = 500;  // probe answer
    static constexpr unsigned timeoutEscritaSondaMs = 10;
    static constexpr unsigned timeoutLeituraMs = 50; // read period (blocking mode only)
    static constexpr unsigned timeoutRespostaMs = 100; // answer to a command
    static constexpr int periodoLeituraPadraoMs = 50;
    static constexpr int limiteLeiturasVazias = 50;  // the 51st empty read in a row loses the link
    // Reading when bytes come, a chunk that ends inside a frame waits this
    // long for the rest: a receiver drops a frame cut over two chunks, and a
    // line hands bytes over in pieces (a UART's FIFO, a USB bridge's packets).
    // 100 bytes take 8.7 ms at 115200 baud; a bridge adds up to 16 ms.
    static constexpr int esperaRestoPadraoMs = 20;

    // How the link reads while reading runs. aoChegar (the default) sleeps
    // until the port has bytes, on the descriptor the port offers
    // (PortaSerial::descritorLeitura), and measures the empty periods by the
    // clock, so a link at rest costs nothing between the equipment's
    // messages; a port without a descriptor is read as naoBloqueante.
    // naoBloqueante looks every period and takes, without waiting, what
    // arrived since; bloqueante is the 50 ms sp_blocking_read every period.
    // The last two are kept to measure against.
    //
    // The rules are the periods' whichever way it reads: the link is lost
    // when 51 periods in a row passed without a byte (periods spent handling
    // a chunk do not count), or when a read fails; a stop request is looked
    // at one period after it is made.
    enum class ModoLeitura { aoChegar, naoBloqueante, bloqueante };

    ADSerialCom(CallbackDado dado, CallbackConexao conexao,
                std::shared_ptr<FabricaPortas> fabrica = fabricaPortasPadrao());
    ~ADSerialCom() override;
    ADSerialCom(const ADSerialCom &) = delete;
    ADSerialCom &operator=(const ADSerialCom &) = delete;

    // Port open (the library reports a handle) and no search running.
    bool isConected() const override;

    // Probes the ports one per event-loop turn and reports through
    // callbackConexao. A second call while one runs does nothing.
    void searchEquip() override;
    // Probes one port; true when it answered (it then stays open).
    bool _portHaveEquip(const QString &nome);

    // Probes one port again without holding the window: opens it, sends the
    // probe and looks for the answer every 50 ms for up to timeoutSondaMs.
    // An answer connects the link and is reported as a search's is
    // (callbackConexao(true)); silence closes the port again and reports
    // nothing, so the caller simply tries later. The link counts as
    // searching meanwhile. False (nothing done) while a search or probe runs
    // or the link is connected.
    bool sondarPorta(const QString &nome);

    // Starts reading unless it runs.
    void periodicTimerEvent() override;
    // Inverts the stop request; reading stops at the next period's look that
    // finds it set.
    void pararRecebimentoMSG() override;
    // Writes a frame, reads the answer for 100 ms and hands it to callbackDado.
    void sendRequest(const QByteArray &frame) override;
    // Closes the port; false during a search or when closing failed. The
    // optional completion receives the result 50 ms later.
    bool tryToDisconect(std::function<void(bool)> aoTerminar = {}) override;

    // Observers of the link's state (isConected, buscandoEquip): called after
    // every operation that may have changed it (a search starting or ending, a
    // port opened or closed), so a status display need not poll. The observer
    // stays while the returned handle lives; dropping the handle removes it,
    // whichever of the link and the observer goes first.
    using ObservadorEstado = std::function<void()>;
    [[nodiscard]] std::shared_ptr<void> observarEstado(ObservadorEstado observador);

    // Set when the link declared itself lost (empty reads or a read error);
    // never cleared while the link lives (the whole run). The menu's and the
    // NOx screen's connection callbacks read it.
    bool desconexaoPeloLink() const { return _desconexaoPeloLink; }
    // How many times the link has declared itself lost so far.
    int perdas() const { return _perdas; }
    bool buscandoEquip() const { return _buscandoEquip; }
    bool pararLeitura() const { return _pararLeitura; }
    bool timerAtivo() const { return _timerAtivo; }
    bool ocupado() const { return _ocupado; }
    // Empty periods in a row so far (those reading by the descriptor measured
    // up to now).
    int leiturasVazias() const;
    QString nomePorta() const;
    // The receiver that decodes the probe answer.
    VerificacaoMSG &receptorSonda() { return _verificacaoSonda; }

    void definirModoLeitura(ModoLeitura modo);
    ModoLeitura modoLeitura() const { return _modoLeitura; }
    // The read period (50 ms; tests shorten it).
    void definirPeriodoLeitura(int ms);
    // How long a chunk ending inside a frame waits for the rest (tests set it).
    void definirEsperaResto(int ms) { _esperaRestoMs = ms; }
    // Reading runs on the port's descriptor (not looking every period).
    bool lendoAoChegar() const { return _timerAtivo && _aoChegar; }

private:
    void _probarProxima(int indice);
    void _terminarBusca(bool achou);
    void _tick();
    QByteArray _lerChunk(int maximo = maximoLeitura);
    void _entregarChunk(const QByteArray &chunk);
    void _perderLink();
    void _perderPorErro(const std::exception &e);
    bool _portaAberta() const;
    void _avisarEstado();

    // Reading when bytes come (ad_serial_com_leitura.cpp). One period's look
    // is due at _checagemMs and the loss at the end of the 51st empty
    // period; _prazo wakes the link at the earlier of them.
    qint64 _agoraMs() const { return _relogio.elapsed(); }
    qintptr _descritorAtual() const;
    // Picks how reading runs for the port there is now; after every change.
    void _programarLeitura();
    void _atualizarVigia();
    void _soltarVigia();
    // The port is closed or replaced: nothing watches it, nothing read from it waits.
    void _esquecerPorta();
    void _aoVigia();
    void _aoPrazo();
    void _lerAoChegar(bool sinalizado);
    void _contarPeriodosVazios();
    void _guardarPeriodosVazios();
    void _pedirChecagem();
    void _armarPrazo();
    void _encerrarLeitura();
    // Opens the named port and sends the probe frame the equipment answers
    // (11 times); throws what the port throws. Returns the frame.
    QByteArray _enviarSonda(const QString &nome);
    // The probe was answered: the link is up (read count, health clock).
    void _aceitarResposta(const QByteArray &resposta);
    void _verificarSonda(bool sinalizado);
    void _pararEsperaSonda();
    // An unanswered probe: the port closed again, the search over, nothing
    // reported.
    void _encerrarSonda();

    std::shared_ptr<FabricaPortas> _fabrica;
    int _leiturasVazias = 0;
    std::unique_ptr<PortaSerial> _porta; // none: the never-open empty-name placeholder
    bool _buscandoEquip = false;
    bool _desconexaoPeloLink = false;
    int _perdas = 0;
    QTimer _timerSonda;  // sondarPorta's look for the answer every 50 ms (ports without a descriptor)
    QTimer _prazoSonda;  // or its time-out while it waits on the descriptor
    bool _sondaNoVigia = false;
    QElapsedTimer _desdeSonda;
    bool _pararLeitura = false;
    bool _timerAtivo = false;
    bool _ocupado = false;
    RequisicaoProtocolo _requisicaoSonda;
    VerificacaoMSG _verificacaoSonda;

    ModoLeitura _modoLeitura = ModoLeitura::aoChegar;
    QStringList _nomesBusca;
    QList<std::weak_ptr<ObservadorEstado>> _observadores;
    QTimer _timer; // the period, for ports read by looking
    int _periodoMs = periodoLeituraPadraoMs;

    QElapsedTimer _relogio;
    QSocketNotifier *_vigia = nullptr; // on the open port's descriptor; a child of _contexto
    QTimer _prazo;
    bool _aoChegar = false;    // reading runs on the descriptor
    qint64 _referenciaMs = 0;  // where the empty periods not yet counted began
    qint64 _checagemMs = -1;   // a period's look is due then (-1: none)
    bool _mudo = false;        // the descriptor signalled with nothing to read: quiet until that look
    QByteArray _pendente;      // read, waiting for the rest of its last frame
    qint64 _restoAteMs = -1;   // ... until then (-1: not waiting)
    int _esperaRestoMs = esperaRestoPadraoMs;
    // Writes the link's health to the log once a minute while connected.
    QTimer _relogioSaude;
    QObject _contexto; // owns the queued tasks, so none outlives the link
};

// Sends one command if the link is connected.
class ComunicacaoEquipamento {
public:
    static void enviarMsg(const QList<int> &comando, ISerialCom &link);
};
