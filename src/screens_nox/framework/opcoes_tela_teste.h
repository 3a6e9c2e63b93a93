#pragma once
// What differs from one test screen to another in its dealings with the link
// and the equipment, as the screen names it to the framework (TelaTesteBase).
#include "barras/tela.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The three data bytes of a request frame.
using ComandoTela = std::array<quint8, 3>;

struct OpcoesTelaTeste {
    // Top bar.
    Tela tela = Tela::menu;           // picks the procedure document (see barras/tela.h)
    QString chaveTitulo;              // catalogue key of the title
    bool mostrarProcedimento = false; // the procedure shortcut

    // Connection callback: only the NOx probe and temperature screens install
    // their own; the others leave the menu's in place.
    bool instalarCallbackConexao = false;
    // With their own callback: the temperature screen alerts on every false,
    // the NOx probe screen only when the link dropped by itself.
    bool alertaEmTodaDesconexao = false;

    // The connect button does nothing while the countdown runs (NOx probe,
    // ammonia).
    bool conectarSoSemContagem = false;

    // Temperature screen: "searching" is shown in red, not green.
    bool buscandoEmVermelho = false;

    // Logged when a chunk reaches the screen after it has been closed
    // ("ta retornando no callback tela ..."); empty: the bytes are dropped silently.
    QString linhaNaoMostrada;

    // The command that starts the screen's test on the equipment: sent by the
    // opening where the screen says, and again whenever the link comes back
    // (the equipment has forgotten the test by then). None on the screens
    // whose tests the technician starts with buttons of their own.
    std::optional<ComandoTela> comandoAbertura;
    // That command is logged as "mensagem enviada: [..]" when sent (the NOx
    // probe and temperature screens send theirs without a line).
    bool registrarComandoAbertura = true;

    // Each chunk taken in is logged: this prefix and the bytes as a decimal
    // list ("tela eficiencia: [90, 165, ..]"), or the prefix alone without
    // logarBytes ("callback jumpy"); empty: no line.
    QString prefixoLog;
    bool logarBytes = true;
    // The line is logged even for a chunk that comes after the screen closed.
    bool logarMesmoFechada = false;

    // A chunk of more than maiorChunkLido bytes (the backlog of a busy
    // moment): read like any other; only fed to the receiver, its readings
    // shown with the next short chunk; or dropped whole, frames split across
    // it included.
    enum class ChunkLongo { lido, soAlimenta, descartado };
    ChunkLongo chunkLongo = ChunkLongo::lido;
    int maiorChunkLido = 80;

    // Delay before reception starts in _iniciarColetaDados: 3000 on the NOx
    // probe screen, 1000 on Emitec, Jumpy and OBD, 0 (at once) elsewhere.
    int atrasoColetaMs = 0;

    // The readings the screen uses, as its readings log's columns (in this
    // order); empty: whatever the first chunk with readings brought.
    QStringList leiturasRegistradas;

    // The leave action ends with a redraw (not on the NOx probe, temperature
    // and OBD screens).
    bool redesenharAoSair = true;
};
