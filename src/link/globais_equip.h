#pragma once
#include <QString>

// Texts that describe the connected equipment, shared by every receiver
// (each decoder replaces the whole text) and shown by the menu and the bars.
// All start as "-" until the equipment's first messages say otherwise.
extern QString serialEquip;         // serial number (id 0x0000)
extern QString versaoHardwareEquip; // "a.b.c" (id 0x0000)
extern QString versaoSoftwareEquip; // "a.b.c"; "-" means not known yet (id 0x0000)
extern QString codigoStatusEquip;   // "0x" and hexadecimal (id 0x0EC0)
extern QString tensaoEquip;         // supply voltage in volts, decimal text (id 0x0EC0)

// Back to "-" (tests, and a tool decoding a fresh capture).
void reiniciarGlobaisEquip();
