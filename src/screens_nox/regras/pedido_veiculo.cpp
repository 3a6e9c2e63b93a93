/*
 * Builds the three request bytes and the display name from an optional vehicle choice, with a
 * fixed universal request when none is chosen.
 */
#include "screens_nox/regras/pedido_veiculo.h"

namespace pedidoVeiculo {

std::array<quint8, 3> dados(std::optional<VeiculoEnum> veiculo)
{
    if (!veiculo)
        return {0xD0, 0x01, 0xDA};
    return {0x00, 0x0E, codigoVeiculo(*veiculo)};
}

QString nome(std::optional<VeiculoEnum> veiculo)
{
    return veiculo ? nomeExibicaoVeiculo(*veiculo) : QStringLiteral("Universal");
}

} // namespace pedidoVeiculo
