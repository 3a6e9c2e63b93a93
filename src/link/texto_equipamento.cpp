/*
 * Read-only accessors that return copies of the equipment identification globals, with no
 * formatting or default of their own.
 */
#include "link/texto_equipamento.h"

#include "link/globais_equip.h"

namespace textoEquipamento {
QString serial() { return serialEquip; }
QString tensao() { return tensaoEquip; }
QString codigoStatus() { return codigoStatusEquip; }
QString versaoSoftware() { return versaoSoftwareEquip; }
QString versaoHardware() { return versaoHardwareEquip; }
} // namespace textoEquipamento
