// ADSerialCom's reading: by the port's descriptor when it has one (asleep
// until bytes come, the empty periods measured by the clock), else by
// looking every period. Either way the same rules: 51 empty periods in a row
// or a read error lose the link, periods spent handling a chunk do not
// count, and a stop request is looked at one period after it is made.
#include "link/ad_serial_com.h"

#include "comum/log.h"
#include "link/requisicao_protocolo.h"
#include "link/saude_link.h"
#include "link/texto_bytes.h"

#include <QSocketNotifier>
#include <algorithm>
#include <utility>

using ombrelux::logar;

namespace {
QString textoErro(const std::exception &e) { return QString::fromUtf8(e.what()); }

// The bytes end inside a frame: what follows their last header pair is not a
// whole frame yet (too short for one, or its checksum does not add up).
bool terminaDentroDeQuadro(const QByteArray &bytes)
{
    const qsizetype i = bytes.lastIndexOf(QByteArrayView("\x5A\xA5", 2));
    if (i < 0)
        return false;
    const QByteArrayView quadro = QByteArrayView(bytes).sliced(i);
    return quadro.size() < 7 || !RequisicaoProtocolo::isMsgOk(quadro);
}
} // namespace

void ADSerialCom::definirPeriodoLeitura(int ms)
{
    _periodoMs = std::max(1, ms);
    _timer.setInterval(_periodoMs);
}

void ADSerialCom::definirModoLeitura(ModoLeitura modo)
{
    _modoLeitura = modo;
    _programarLeitura();
}

int ADSerialCom::leiturasVazias() const
{
    if (!lendoAoChegar() || _ocupado || _pararLeitura || !_portaAberta())
        return _leiturasVazias;
    const qint64 periodos = (_agoraMs() - _referenciaMs) / _periodoMs;
    return int(std::min<qint64>(_leiturasVazias + periodos, limiteLeiturasVazias + 1));
}

qintptr ADSerialCom::_descritorAtual() const
{
    if (_modoLeitura != ModoLeitura::aoChegar || !_portaAberta())
        return -1;
    return _porta->descritorLeitura();
}

// ---- Starting and stopping ---------------------------------------------

void ADSerialCom::periodicTimerEvent()
{
    if (_timerAtivo) {
        logar(QStringLiteral("ja ta no timer entao retornou"));
        return;
    }
    _timerAtivo = true;
    _pararLeitura = false;
    _programarLeitura();
}

void ADSerialCom::pararRecebimentoMSG()
{
    _pararLeitura = !_pararLeitura;
    if (!lendoAoChegar())
        return; // the next tick looks
    if (_pararLeitura)
        _pedirChecagem();
    _atualizarVigia();
    _armarPrazo();
}

void ADSerialCom::_programarLeitura()
{
    if (!_timerAtivo) {
        _atualizarVigia();
        return;
    }
    const bool aberta = _portaAberta();
    const bool aoChegar = _descritorAtual() >= 0;
    if (aoChegar != _aoChegar) {
        if (aoChegar)
            _referenciaMs = _agoraMs(); // measured from now on
        else
            _guardarPeriodosVazios();
        _aoChegar = aoChegar;
        _mudo = false;
    }
    if (aberta && !aoChegar) {
        _prazo.stop();
        _checagemMs = -1;
        if (!_timer.isActive())
            _timer.start();
    } else {
        _timer.stop();
        // The next period finds the port closed and stops, or hands over
        // what was read before a stop.
        if (!aberta || (!_pendente.isEmpty() && _restoAteMs < 0))
            _pedirChecagem();
        _armarPrazo();
    }
    _atualizarVigia();
}

void ADSerialCom::_encerrarLeitura()
{
    if (_aoChegar)
        _guardarPeriodosVazios();
    _timer.stop();
    _prazo.stop();
    _checagemMs = -1;
    _mudo = false;
    _aoChegar = false;
    _timerAtivo = false;
    _restoAteMs = -1; // what was read waits for the next start
    if (!_portaAberta())
        _pendente.clear();
    _atualizarVigia();
}

// ---- The descriptor ----------------------------------------------------

void ADSerialCom::_atualizarVigia()
{
    const bool lendo = _timerAtivo && _aoChegar;
    const qintptr descritor = (_sondaNoVigia || lendo) ? _descritorAtual() : -1;
    if (descritor < 0) {
        _soltarVigia();
        return;
    }
    if (_vigia && _vigia->socket() != descritor)
        _soltarVigia();
    if (!_vigia) {
        _vigia = new QSocketNotifier(descritor, QSocketNotifier::Read, &_contexto);
        QObject::connect(_vigia, &QSocketNotifier::activated, &_contexto, [this] { _aoVigia(); });
    }
    // Quiet while a stop is pending or the descriptor signalled with nothing
    // to read: it stays readable meanwhile, and a notifier left on would wake
    // the link again at once. While a chunk is handled it stays on (the chunk
    // took what was waiting); only bytes that come meanwhile turn it off, see
    // _aoVigia. Turning it off and on costs the event loop a wake-up each.
    _vigia->setEnabled(_sondaNoVigia || (!_pararLeitura && !_mudo && _restoAteMs < 0));
}

void ADSerialCom::_esquecerPorta()
{
    _soltarVigia();
    _pendente.clear();
    _restoAteMs = -1;
}

void ADSerialCom::_soltarVigia()
{
    if (!_vigia)
        return;
    // Off at once (its descriptor may be closed next); deleted later, as it
    // may be the one whose signal is running.
    _vigia->setEnabled(false);
    _vigia->deleteLater();
    _vigia = nullptr;
}

void ADSerialCom::_aoVigia()
{
    if (_sondaNoVigia) {
        _verificarSonda(true);
        return;
    }
    if (!lendoAoChegar() || _ocupado || _pararLeitura || _mudo || _restoAteMs >= 0 || !_portaAberta()) {
        // Not now: quiet until the chunk in hand has been handled (which
        // turns it on again) or the next period's look.
        if (_vigia)
            _vigia->setEnabled(false);
        if (!_ocupado)
            _pedirChecagem();
        _armarPrazo();
        return;
    }
    _lerAoChegar(true);
}

// ---- Periods measured by the clock ---------------------------------------

void ADSerialCom::_contarPeriodosVazios()
{
    const qint64 periodos = (_agoraMs() - _referenciaMs) / _periodoMs;
    if (periodos <= 0)
        return;
    _referenciaMs += periodos * _periodoMs;
    _leiturasVazias = int(std::min<qint64>(qint64(_leiturasVazias) + periodos, 1 << 30));
    saudeLink::contarLeiturasVazias(quint64(periodos));
}

void ADSerialCom::_guardarPeriodosVazios()
{
    // What the clock measured so far stays counted, but only the look at the
    // 51st period loses a link: leaving this way of reading never does.
    const int antes = _leiturasVazias;
    _contarPeriodosVazios();
    if (antes <= limiteLeiturasVazias)
        _leiturasVazias = std::min(_leiturasVazias, limiteLeiturasVazias);
}

void ADSerialCom::_pedirChecagem()
{
    if (_checagemMs < 0)
        _checagemMs = _agoraMs() + _periodoMs;
}

void ADSerialCom::_armarPrazo()
{
    if (!_timerAtivo || (_portaAberta() && !_aoChegar)) {
        _prazo.stop();
        return;
    }
    qint64 quando = _checagemMs;
    if (_restoAteMs >= 0)
        quando = quando < 0 ? _restoAteMs : std::min(quando, _restoAteMs);
    if (_aoChegar && !_ocupado) {
        const qint64 perda =
            _referenciaMs + qint64(std::max(0, limiteLeiturasVazias + 1 - _leiturasVazias)) * _periodoMs;
        quando = quando < 0 ? perda : std::min(quando, perda);
    }
    if (quando < 0) {
        _prazo.stop();
        return;
    }
    _prazo.start(int(std::clamp<qint64>(quando - _agoraMs(), 0, 1 << 30)));
}

// A period's look: what a tick of the period does, when one is due.
void ADSerialCom::_aoPrazo()
{
    _checagemMs = -1;
    // A descriptor that signalled with nothing is looked at here, once a
    // period, rather than woken on and found empty again at once.
    const bool estavaMudo = std::exchange(_mudo, false);
    if (!_portaAberta() || _pararLeitura) {
        _encerrarLeitura();
        return;
    }
    if (!_aoChegar) { // the port there is now is read by looking
        _programarLeitura();
        return;
    }
    if (_ocupado) { // neither read nor count
        _atualizarVigia();
        _armarPrazo();
        return;
    }
    _lerAoChegar(estavaMudo);
}

void ADSerialCom::_lerAoChegar(bool sinalizado)
{
    QByteArray lido;
    try {
        lido = _lerChunk(maximoLeitura - int(_pendente.size()));
    } catch (const std::exception &e) {
        _pendente.clear();
        _restoAteMs = -1;
        _perderPorErro(e);
        return;
    }
    // The periods up to now found nothing. Bytes there now (even after a
    // long stall of the event thread) keep the link: they were waiting.
    _contarPeriodosVazios();
    if (!lido.isEmpty() || !_pendente.isEmpty()) {
        _referenciaMs = _agoraMs();
        _pendente += lido;
        if (_restoAteMs < 0 && !lido.isEmpty() && _pendente.size() < maximoLeitura
            && terminaDentroDeQuadro(_pendente)) {
            // The rest of the frame is on its way: handed over whole, or
            // as it is once the wait is over.
            _restoAteMs = _agoraMs() + _esperaRestoMs;
        } else {
            _restoAteMs = -1;
            _entregarChunk(std::exchange(_pendente, {}));
        }
        _atualizarVigia();
        _armarPrazo();
        return;
    }
    if (_leiturasVazias > limiteLeiturasVazias) {
        _leiturasVazias = limiteLeiturasVazias + 1; // the 51st
        _perderLink();
        return;
    }
    if (sinalizado) {
        // Signalled with nothing waiting: a line whose far end has gone does
        // so without end. Quiet until the next period's look.
        _mudo = true;
        _pedirChecagem();
    }
    _atualizarVigia();
    _armarPrazo();
}

// ---- Reading every period -----------------------------------------------

QByteArray ADSerialCom::_lerChunk(int maximo)
{
    if (_modoLeitura == ModoLeitura::bloqueante)
        return _porta->leituraBloqueante(maximo, timeoutLeituraMs);
    // Only what has already arrived: never waits on the port.
    const int esperando = _porta->bytesEsperando();
    if (esperando <= 0 || maximo <= 0)
        return {};
    return _porta->leituraNaoBloqueante(std::min(esperando, maximo));
}

void ADSerialCom::_tick()
{
    if (!_portaAberta() || _pararLeitura) {
        _encerrarLeitura();
        return;
    }
    if (_ocupado)
        return; // the previous chunk is still being handled: neither read nor count
    if (!_pendente.isEmpty()) { // read on arrival before this port was looked at by period
        _entregarChunk(std::exchange(_pendente, {}));
        return;
    }

    QByteArray chunk;
    try {
        chunk = _lerChunk();
    } catch (const std::exception &e) {
        _perderPorErro(e);
        return;
    }
    if (!chunk.isEmpty()) {
        _entregarChunk(chunk);
        return;
    }
    saudeLink::contarLeituraVazia();
    if (++_leiturasVazias > limiteLeiturasVazias)
        _perderLink();
}

// ---- Chunks and losses ----------------------------------------------------

void ADSerialCom::_entregarChunk(const QByteArray &chunk)
{
    _leiturasVazias = 0;
    logar(QStringLiteral("tela serial: ") + textoBytes::listaDecimal(chunk));
    logar(QStringLiteral("Raw data: ") + textoBytes::hexDoisDigitos(chunk));
    _ocupado = true;
    QTimer::singleShot(0, &_contexto, [this, chunk] {
        try {
            entregarDado(chunk);
        } catch (const std::exception &e) {
            logar(QStringLiteral("Erro ao tratar dados recebidos: ") + textoErro(e));
        } catch (...) {
            logar(QStringLiteral("Erro ao tratar dados recebidos"));
        }
        _ocupado = false;
        if (lendoAoChegar()) {
            // Counting starts again once the chunk has been handled.
            _referenciaMs = _agoraMs();
            _atualizarVigia();
            _armarPrazo();
        }
    });
}

void ADSerialCom::_perderPorErro(const std::exception &e)
{
    logar(QStringLiteral("Erro ao ler dados da porta: ") + textoErro(e));
    pararRecebimentoMSG();
    tryToDisconect();
    logar(QStringLiteral("deu ruim"));
    _desconexaoPeloLink = true;
    ++_perdas;
    avisarConexao(false);
}

void ADSerialCom::_perderLink()
{
    pararRecebimentoMSG();
    tryToDisconect();
    logar(QStringLiteral("desconexao pelo numero de interacoes"));
    _desconexaoPeloLink = true;
    ++_perdas;
    avisarConexao(false);
}
