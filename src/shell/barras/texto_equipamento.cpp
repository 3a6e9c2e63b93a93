#include "shell/barras/texto_equipamento.h"

// Placeholder until the link's globals are available.
namespace textoEquipamento {
QString serial() { return QStringLiteral("-"); }
QString tensao() { return QStringLiteral("-"); }
QString codigoStatus() { return QStringLiteral("-"); }
QString versaoSoftware() { return QStringLiteral("-"); }
QString versaoHardware() { return QStringLiteral("-"); }
} // namespace textoEquipamento
