#include "link/globais_equip.h"

// A dash until the equipment identifies itself; the menu reads "-" in
// versaoSoftwareEquip as "version not known yet".
QString serialEquip = QStringLiteral("-");
QString versaoHardwareEquip = QStringLiteral("-");
QString versaoSoftwareEquip = QStringLiteral("-");
QString codigoStatusEquip = QStringLiteral("-");
QString tensaoEquip = QStringLiteral("-");

void reiniciarGlobaisEquip()
{
    serialEquip = versaoHardwareEquip = versaoSoftwareEquip = codigoStatusEquip = tensaoEquip =
        QStringLiteral("-");
}
