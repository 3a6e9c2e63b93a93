#include "link/sessao_link.h"

#include "link/globais_equip.h"

namespace {
// The callbacks as the session installs them, named with their owner (null:
// the menu), so the session can tell whether the link still holds them:
// anyone may install a callback of their own into the link meanwhile.
struct EntregaDado {
    bool *menuRecebendo;
    SessaoLink::CallbackDado dado;
    QPointer<QObject> dono;
    bool doMenu;

    void operator()(const QByteArray &bytes) const
    {
        *menuRecebendo = doMenu;
        if (dado)
            dado(bytes);
    }
};

struct EntregaConexao {
    SessaoLink *sessao;
    SessaoLink::CallbackConexao conexao;
    QPointer<QObject> dono;

    void operator()(bool conectado) const
    {
        // The session first: a loss is known (and the banner's state set)
        // before anyone hears of it.
        sessao->aoMudarEstado();
        if (conexao)
            conexao(conectado);
    }
};
} // namespace

SessaoLink::SessaoLink(std::shared_ptr<FabricaPortas> fabrica)
{
    reiniciarGlobaisEquip();
    m_link = std::make_unique<ADSerialCom>(CallbackDado{}, CallbackConexao{}, std::move(fabrica));
    m_link->definirCallbackConexao(EntregaConexao{this, {}, nullptr});
    m_observador = m_link->observarEstado([this] { aoMudarEstado(); });
    m_reconexao.setInterval(intervaloReconexaoMs);
    QObject::connect(&m_reconexao, &QTimer::timeout, &m_contexto, [this] { _tentarReconectar(); });
}

SessaoLink::SessaoLink(CallbackDado dadoMenu, CallbackConexao conexaoMenu, std::shared_ptr<FabricaPortas> fabrica)
    : SessaoLink(std::move(fabrica))
{
    definirCallbacksMenu(std::move(dadoMenu), std::move(conexaoMenu));
}

SessaoLink::~SessaoLink() = default;

void SessaoLink::definirCallbacksMenu(CallbackDado dado, CallbackConexao conexao)
{
    m_dadoMenu = std::move(dado);
    m_conexaoMenu = std::move(conexao);
    devolverAoMenu();
}

void SessaoLink::devolverAoMenu()
{
    m_dono = nullptr;
    // The session owns the link, so the flag outlives every delivery.
    m_link->definirCallbackDado(EntregaDado{&m_menuRecebendo, m_dadoMenu, nullptr, true});
    m_link->definirCallbackConexao(EntregaConexao{this, m_conexaoMenu, nullptr});
}

bool SessaoLink::_comDadoDe(const QObject *tela) const
{
    const auto *d = m_link->callbackDado.target<EntregaDado>();
    return d && !d->doMenu && d->dono == tela;
}

bool SessaoLink::_comConexaoDe(const QObject *tela) const
{
    const auto *c = m_link->callbackConexao.target<EntregaConexao>();
    return c && c->dono == tela;
}

bool SessaoLink::comCallbacksDe(const QObject *tela, bool comConexao) const
{
    return m_dono == tela && _comDadoDe(tela) && (!comConexao || _comConexaoDe(tela));
}

void SessaoLink::entregar(QObject *tela, CallbackDado dado, CallbackConexao conexao)
{
    m_dono = tela;
    // A callback the link still holds for this screen stays as it is.
    if (!_comDadoDe(tela))
        m_link->definirCallbackDado(EntregaDado{&m_menuRecebendo, std::move(dado), tela, false});
    if (conexao && !_comConexaoDe(tela)) // without one the menu's (or the one in place) stays
        m_link->definirCallbackConexao(EntregaConexao{this, std::move(conexao), tela});
}

void SessaoLink::conectaDesconecta()
{
    if (acaoConectarSubstituta) {
        acaoConectarSubstituta();
        return;
    }
    const bool desconectar = m_link->isConected();
    if (desconectar) {
        // Off by the technician's choice: nothing comes back by itself.
        m_reconexao.stop();
        m_perdido = false;
        m_link->tryToDisconect();
    } else {
        m_link->searchEquip();
        m_link->periodicTimerEvent();
    }
    if (aoAlternar)
        aoAlternar(desconectar);
}

EstadoLink SessaoLink::estado() const
{
    if (m_link->isConected())
        return EstadoLink::conectado;
    return m_link->buscandoEquip() ? EstadoLink::buscando : EstadoLink::desconectado;
}

void SessaoLink::definirReconexaoAutomatica(bool ligada)
{
    m_reconexaoAutomatica = ligada;
    if (!ligada)
        m_reconexao.stop();
    else if (m_perdido)
        m_reconexao.start();
}

void SessaoLink::aoMudarEstado()
{
    if (m_link->perdas() != m_perdasVistas) {
        m_perdasVistas = m_link->perdas();
        m_perdido = true;
        m_portaPerdida = m_link->nomePorta();
        if (m_reconexaoAutomatica)
            m_reconexao.start();
    }
    if (m_perdido && m_link->isConected()) {
        // Back (by our probe, or the technician's search): reading again.
        m_perdido = false;
        m_reconexao.stop();
        m_link->periodicTimerEvent();
    }
}

void SessaoLink::_tentarReconectar()
{
    if (!m_perdido || m_link->isConected() || m_link->buscandoEquip())
        return;
    m_link->sondarPorta(m_portaPerdida);
}

IdentidadeEquip SessaoLink::identidade() const
{
    return {serialEquip, versaoHardwareEquip, versaoSoftwareEquip, codigoStatusEquip, tensaoEquip};
}
