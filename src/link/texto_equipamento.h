#pragma once
#include <QString>

// The equipment's identification as the decoders last set it ("-" or the
// decoders' initial text until known): what the bars and the about box show.
namespace textoEquipamento {
QString serial();
QString tensao();
QString codigoStatus();
QString versaoSoftware();
QString versaoHardware();
} // namespace textoEquipamento
