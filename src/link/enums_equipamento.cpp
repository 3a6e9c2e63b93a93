/*
 * Maps an equipment network byte back to its statusRedeEquip by comparing the byte with every
 * value's code, in order; a byte that matches none gives no value.
 */
#include "link/enums_equipamento.h"

std::optional<statusRedeEquip> redeEquipPorCodigo(int byte)
{
    for (int i = 0; i < quantidadeEnum<statusRedeEquip>(); ++i) {
        const auto valor = static_cast<statusRedeEquip>(i);
        if (codigoRedeEquip(valor) == byte)
            return valor;
    }
    return std::nullopt;
}
