#pragma once
// The run's one link to the equipment and who is listening to it.
#include "link/ad_serial_com.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

// The link as every status display shows it.
enum class EstadoLink { desconectado, buscando, conectado };

// What the equipment said about itself (its first messages); "-" until known.
struct IdentidadeEquip {
    QString serial;
    QString versaoHardware;
    QString versaoSoftware;
    QString codigoStatus;
    QString tensao;
};

// Owns the serial link for the whole run: connects and disconnects it, hands
// its data and connection callbacks to the test screen in front and back to
// the main menu, and tells the link's state and the equipment's identity.
// The menu and every screen share one session; nothing else holds the link's
// callbacks.
//
// Hand-over: the menu's callbacks are the resting ones; a screen takes the
// link over with entregar() (its connection callback is optional: without
// one the menu's stays) and the menu takes it back with devolverAoMenu().
// menuRecebendo() says whose data callback ran last, so the menu can tell on
// its return whether a screen had taken the data over.
class SessaoLink {
public:
    using CallbackDado = ISerialCom::CallbackDado;
    using CallbackConexao = ISerialCom::CallbackConexao;

    // A new session knows nothing of the equipment yet: its identity starts
    // as "-".
    explicit SessaoLink(std::shared_ptr<FabricaPortas> fabrica = fabricaPortasPadrao());
    // The same, with the menu's callbacks installed at once.
    SessaoLink(CallbackDado dadoMenu, CallbackConexao conexaoMenu,
               std::shared_ptr<FabricaPortas> fabrica = fabricaPortasPadrao());
    ~SessaoLink();
    SessaoLink(const SessaoLink &) = delete;
    SessaoLink &operator=(const SessaoLink &) = delete;

    ADSerialCom &link() { return *m_link; }
    const ADSerialCom &link() const { return *m_link; }

    // The menu's callbacks, installed at once and again by devolverAoMenu.
    void definirCallbacksMenu(CallbackDado dado, CallbackConexao conexao);
    void devolverAoMenu();
    // A screen takes the link over: its data callback (and its connection
    // callback when given). What the link still holds for it stays.
    void entregar(QObject *tela, CallbackDado dado, CallbackConexao conexao = {});
    // The link still holds this screen's callbacks (its connection one too,
    // when asked): a screen asks on every redraw before building new ones.
    bool comCallbacksDe(const QObject *tela, bool comConexao) const;
    // The screen holding the link, or null (the menu, or a closed screen).
    QObject *dono() const { return m_dono; }
    bool menuRecebendo() const { return m_menuRecebendo; }

    // The connect button everywhere: a search when not connected (reading
    // starts with it), else the port closed. aoAlternar is told afterwards
    // whether it was a disconnect.
    void conectaDesconecta();
    std::function<void(bool desconectou)> aoAlternar;
    // Harnesses and tests that drive the buttons without a real search put
    // what the buttons do here instead.
    std::function<void()> acaoConectarSubstituta;

    EstadoLink estado() const;

    // Coming back by itself. When the link declares itself lost (empty reads
    // or a read error), the session probes the port it had every
    // intervaloReconexaoMs, without holding the window, until the equipment
    // answers again; the link is then connected and reading as after the
    // connect button, and every holder of the link hears it as usual. Off:
    // the technician reconnects with the button. A search the technician
    // starts meanwhile runs instead of the next probe (one that finds nothing
    // leaves the reconnection going); only a disconnect ends it.
    static constexpr int intervaloReconexaoMs = 2000;
    void definirReconexaoAutomatica(bool ligada);
    bool reconexaoAutomatica() const { return m_reconexaoAutomatica; }
    // Lost by itself and not connected again yet: what the banners show.
    bool linkPerdido() const { return m_perdido; }
    bool reconectando() const { return m_perdido && m_reconexaoAutomatica; }
    // Set when the link declared itself lost (see ADSerialCom).
    bool desconexaoPeloLink() const { return m_link->desconexaoPeloLink(); }
    IdentidadeEquip identidade() const;

    // Looks at the link after anything that may have changed it (its state
    // notice, every connection callback).
    void aoMudarEstado();

private:
    void _tentarReconectar();
    bool _comDadoDe(const QObject *tela) const;
    bool _comConexaoDe(const QObject *tela) const;

    std::unique_ptr<ADSerialCom> m_link;
    QObject m_contexto; // owns the reconnection timer's connection
    QTimer m_reconexao;
    std::shared_ptr<void> m_observador;
    bool m_reconexaoAutomatica = true;
    bool m_perdido = false;
    int m_perdasVistas = 0;
    QString m_portaPerdida;
    CallbackDado m_dadoMenu;
    CallbackConexao m_conexaoMenu;
    QPointer<QObject> m_dono;
    bool m_menuRecebendo = false;
};
