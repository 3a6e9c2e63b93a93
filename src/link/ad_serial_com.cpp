#include "link/ad_serial_com.h"

#include "comum/log.h"
#include "link/porta_libserialport.h"
#include "link/saude_link.h"
#include "link/texto_bytes.h"

#include <algorithm>

using ombrelux::logar;

std::shared_ptr<FabricaPortas> fabricaPortasPadrao() { return std::make_shared<FabricaLibSerialPort>(); }

namespace {
QString textoErro(const std::exception &e) { return QString::fromUtf8(e.what()); }
} // namespace

ADSerialCom::ADSerialCom(CallbackDado dado, CallbackConexao conexao, std::shared_ptr<FabricaPortas> fabrica)
    : ISerialCom(std::move(dado), std::move(conexao)), _fabrica(std::move(fabrica))
{
    _timer.setInterval(periodoLeituraPadraoMs);
    QObject::connect(&_timer, &QTimer::timeout, &_contexto, [this] { _tick(); });
    _relogioSaude.setInterval(60 * 1000);
    QObject::connect(&_relogioSaude, &QTimer::timeout, &_contexto, [this] {
        if (!isConected()) {
            _relogioSaude.stop();
            return;
        }
        logar(QStringLiteral("saúde do link: ") + saudeLink::texto(saudeLink::atual()));
    });
    _timerSonda.setInterval(50);
    QObject::connect(&_timerSonda, &QTimer::timeout, &_contexto, [this] { _verificarSonda(false); });
    // Single deadlines, never early: a coarse timer may fire before its time.
    _prazoSonda.setSingleShot(true);
    _prazoSonda.setTimerType(Qt::PreciseTimer);
    QObject::connect(&_prazoSonda, &QTimer::timeout, &_contexto, [this] { _verificarSonda(false); });
    _prazo.setSingleShot(true);
    _prazo.setTimerType(Qt::PreciseTimer);
    QObject::connect(&_prazo, &QTimer::timeout, &_contexto, [this] { _aoPrazo(); });
    _relogio.start();
}

ADSerialCom::~ADSerialCom()
{
    _timer.stop();
    _prazo.stop();
    _relogioSaude.stop();
    _timerSonda.stop();
    _prazoSonda.stop();
}

bool ADSerialCom::_portaAberta() const { return _porta && _porta->handle() > 0; }

bool ADSerialCom::isConected() const { return _portaAberta() && !_buscandoEquip; }

QString ADSerialCom::nomePorta() const { return _porta ? _porta->nome() : QString(); }


std::shared_ptr<void> ADSerialCom::observarEstado(ObservadorEstado observador)
{
    auto alca = std::make_shared<ObservadorEstado>(std::move(observador));
    _observadores.append(alca);
    return alca;
}

void ADSerialCom::_avisarEstado()
{
    // Reading follows the port first: the observers may start or stop it.
    _programarLeitura();
    _observadores.removeIf([](const auto &o) { return o.expired(); });
    // A copy: an observer may add observers or drop handles while it runs.
    const auto observadores = _observadores;
    for (const auto &o : observadores) {
        if (const auto observador = o.lock(); observador && *observador)
            (*observador)();
    }
}

// ---- Port search -------------------------------------------------------

void ADSerialCom::searchEquip()
{
    if (_buscandoEquip)
        return;
    _buscandoEquip = true;
    _avisarEstado();
    _nomesBusca.clear();
    try {
        _nomesBusca = _fabrica->listarNomes();
    } catch (const std::exception &e) {
        logar(textoErro(e));
    }
    // One port per event-loop turn: a probe blocks for up to ~610 ms and the
    // window must repaint between probes.
    QTimer::singleShot(0, &_contexto, [this] { _probarProxima(0); });
}

void ADSerialCom::_probarProxima(int indice)
{
    if (indice >= _nomesBusca.size()) {
        _terminarBusca(false);
        return;
    }
    if (_portHaveEquip(_nomesBusca.at(indice))) {
        _terminarBusca(true);
        return;
    }
    QTimer::singleShot(0, &_contexto, [this, indice] { _probarProxima(indice + 1); });
}

void ADSerialCom::_terminarBusca(bool achou)
{
    // The search still counts as running during the callback, so isConected
    // reads false inside it; the observers hear of the end afterwards.
    struct Aviso {
        ADSerialCom &link;
        ~Aviso() { link._avisarEstado(); }
    } aviso{*this};
    struct Fim {
        bool &flag;
        ~Fim() { flag = false; }
    } fim{_buscandoEquip};
    avisarConexao(achou);
}

bool ADSerialCom::_portHaveEquip(const QString &nome)
{
    bool aceito = false;
    try {
        const QByteArray frame = _enviarSonda(nome);
        const QByteArray resposta = _porta->leituraBloqueante(maximoLeitura, timeoutSondaMs);
        logar(textoBytes::listaDecimal(frame));

        if (!resposta.isEmpty()) {
            _aceitarResposta(resposta);
            aceito = true;
        } else {
            _esquecerPorta();
            _porta->fechar();
        }
        logar(QStringLiteral("esse é meu print mesmo") + _porta->ultimoErro());
    } catch (const std::exception &e) {
        logar(textoErro(e));
        logar(QStringLiteral("saiu do trycatch erro"));
    }
    _avisarEstado();
    return aceito;
}

QByteArray ADSerialCom::_enviarSonda(const QString &nome)
{
    // The previous port object goes (the production port closes itself if
    // it was still open, so no handle is left behind); nothing may watch its
    // descriptor once it is closed.
    _esquecerPorta();
    _porta = _fabrica->portaPorNome(nome);
    _porta->abrir();
    _porta->configurar(ConfiguracaoPorta{});
    _requisicaoSonda.definirEatualizarDados({0x00, 0x00, 0x00});
    const QByteArray frame = _requisicaoSonda.msgEnvioCompleta();
    for (int i = 0; i < 11; ++i)
        _porta->escritaBloqueante(frame, timeoutEscritaSondaMs);
    return frame;
}

void ADSerialCom::_aceitarResposta(const QByteArray &resposta)
{
    _verificacaoSonda.separandoMsg(resposta);
    // A new link starts with a clean count: after a loss by empty reads the
    // old count (51) would end it on its first empty read.
    _leiturasVazias = 0;
    _referenciaMs = _agoraMs();
    _pendente.clear();
    _restoAteMs = -1;
    saudeLink::iniciarConexao();
    _relogioSaude.start();
}

bool ADSerialCom::sondarPorta(const QString &nome)
{
    if (_buscandoEquip || _portaAberta())
        return false;
    _buscandoEquip = true;
    _avisarEstado();
    try {
        // The search's own writes (each waits 10 ms at most); only the
        // answer is looked for without waiting.
        _enviarSonda(nome);
    } catch (const std::exception &e) {
        // The port is not there (unplugged) or will not open: try later.
        logar(QStringLiteral("Reconexao: ") + textoErro(e));
        _encerrarSonda();
        return true;
    }
    _desdeSonda.start();
    if (_descritorAtual() >= 0) {
        // Asleep until the answer comes or its time is up.
        _sondaNoVigia = true;
        _atualizarVigia();
        _prazoSonda.start(int(timeoutSondaMs));
    } else {
        _timerSonda.start();
    }
    return true;
}

void ADSerialCom::_verificarSonda(bool sinalizado)
{
    const qint64 restante = qint64(timeoutSondaMs) - _desdeSonda.elapsed();
    if (sinalizado) {
        // Something came: read it a moment later, whole (the identification
        // is one frame, and a line may hand it over in pieces).
        _sondaNoVigia = false;
        _atualizarVigia();
        _prazoSonda.start(int(std::clamp<qint64>(restante, 0, _esperaRestoMs)));
        return;
    }
    QByteArray resposta;
    try {
        if (_porta->bytesEsperando() > 0)
            resposta = _porta->leituraNaoBloqueante(maximoLeitura);
    } catch (const std::exception &e) {
        logar(QStringLiteral("Reconexao: ") + textoErro(e));
    }
    if (!resposta.isEmpty()) {
        _pararEsperaSonda();
        logar(QStringLiteral("Reconexao: o equipamento respondeu em ") + _porta->nome());
        _aceitarResposta(resposta);
        _terminarBusca(true);
        return;
    }
    const qint64 falta = qint64(timeoutSondaMs) - _desdeSonda.elapsed();
    if (falta <= 0) {
        _encerrarSonda();
        return;
    }
    if (_sondaNoVigia) { // woken before its time
        _prazoSonda.start(int(falta));
        return;
    }
    // Signalled, and nothing to read after all (a line whose far end has
    // gone keeps doing so): look every 50 ms for the rest of the time.
    if (!_timerSonda.isActive())
        _timerSonda.start();
}

void ADSerialCom::_pararEsperaSonda()
{
    _timerSonda.stop();
    _prazoSonda.stop();
    _sondaNoVigia = false;
    _atualizarVigia();
}

void ADSerialCom::_encerrarSonda()
{
    _pararEsperaSonda();
    try {
        _esquecerPorta();
        if (_portaAberta())
            _porta->fechar();
    } catch (const std::exception &e) {
        logar(QStringLiteral("Reconexao: ") + textoErro(e));
    }
    _buscandoEquip = false;
    _avisarEstado();
}

// ---- Commands and closing ---------------------------------------------

void ADSerialCom::sendRequest(const QByteArray &frame)
{
    if (!_portaAberta()) {
        logar(QStringLiteral("Porta nao aberta"));
        return;
    }
    try {
        _porta->escritaNaoBloqueante(frame);
        logar(QStringLiteral("Msg enviada: ") + textoBytes::hexSemZeros(frame));
        const QByteArray resposta = _porta->leituraBloqueante(maximoLeitura, timeoutRespostaMs);
        logar(QStringLiteral("Resposta recebida: ") + textoBytes::hexSemZeros(resposta));
        // Delivered directly, even when empty, whatever `ocupado` says.
        entregarDado(resposta);
    } catch (const std::exception &e) {
        logar(QStringLiteral("Erro ao enviar requisição: ") + textoErro(e));
    }
}

bool ADSerialCom::tryToDisconect(std::function<void(bool)> aoTerminar)
{
    bool resultado = true;
    int esperaMs = 0;
    if (_buscandoEquip) {
        resultado = false;
    } else if (_portaAberta()) {
        _relogioSaude.stop();
        try {
            _esquecerPorta();
            _porta->fechar();
            esperaMs = 50; // lets the port settle before anyone reopens it
        } catch (const std::exception &e) {
            logar(QStringLiteral("Erro ao desconectar: ") + textoErro(e));
            resultado = false;
        }
    }
    _avisarEstado();
    if (aoTerminar)
        QTimer::singleShot(esperaMs, &_contexto, [aoTerminar, resultado] { aoTerminar(resultado); });
    return resultado;
}

void ComunicacaoEquipamento::enviarMsg(const QList<int> &comando, ISerialCom &link)
{
    if (!link.isConected())
        return;
    const QByteArray frame = RequisicaoProtocolo::quadro(comando);
    link.sendRequest(frame);
    logar(QStringLiteral("mensagem enviada: ") + textoBytes::listaDecimal(frame));
}
