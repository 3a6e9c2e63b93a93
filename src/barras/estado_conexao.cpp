/*
 * Maps the link state and session to the status bars' texts and colours. Each function is a lookup
 * with no state of its own.
 */
#include "barras/estado_conexao.h"

#include "comum/all_texts.h"
#include "comum/tema.h"

namespace estadoConexao {

QString textoStatus(EstadoLink estado)
{
    switch (estado) {
    case EstadoLink::conectado: return tr_(QStringLiteral("conecxaoIniciada"));
    case EstadoLink::buscando: return tr_(QStringLiteral("conectando")) + QStringLiteral("...");
    case EstadoLink::desconectado: break;
    }
    // desconectado breaks out of the switch and lands here, as does any value outside the enum.
    return tr_(QStringLiteral("conecxaoNaoIniciada"));
}

QColor corStatus(EstadoLink estado, bool buscandoEmVermelho)
{
    // For example, buscando gives red when buscandoEmVermelho is true and green when it is false;
    // desconectado always gives red.
    const bool verdeAgora =
        estado == EstadoLink::conectado || (estado == EstadoLink::buscando && !buscandoEmVermelho);
    return QColor::fromRgba(verdeAgora ? verde : vermelho);
}

QString textoBotao(EstadoLink estado)
{
    return tr_(estado == EstadoLink::conectado ? QStringLiteral("desconectar") : QStringLiteral("conectar"));
}

QColor corTextoBotao(EstadoLink estado)
{
    return estado == EstadoLink::conectado ? QColor::fromRgba(vermelho)
                                           : QColor::fromRgba(globlalParametros::corGeralsubtom());
}

QString textoFaixa(const SessaoLink &sessao)
{
    // Empty while the link is not lost. Otherwise the text says whether reconnection is automatic.
    if (!sessao.linkPerdido())
        return {};
    return tr_(sessao.reconexaoAutomatica() ? QStringLiteral("linkperdidoreconectando")
                                            : QStringLiteral("linkperdidomanual"));
}

} // namespace estadoConexao
