#pragma once
// The vehicle request of the catalytic efficiency test: the three data bytes
// the equipment takes for the chosen vehicle, and the name the screen shows.
#include "link/veiculos.h"

#include <QString>
#include <array>
#include <optional>

namespace pedidoVeiculo {
// 00 0E and the vehicle's code; without a choice, D0 01 DA.
std::array<quint8, 3> dados(std::optional<VeiculoEnum> veiculo);
// The vehicle's display name; "Universal" without a choice.
QString nome(std::optional<VeiculoEnum> veiculo);
} // namespace pedidoVeiculo
