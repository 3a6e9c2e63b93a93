#pragma once
// The report button of a screen that judges nothing and records its
// readings (the Jumpy module, the temperature sensors, the OBD reading):
// "gerarrelatorio", a keyboard button named by its text for screen readers.
// It acts once the screen has readings to record; until then it is greyed
// and its hint says it waits for the equipment's readings, so no report is
// ever written of the screen's starting zeros.
#include "ui/foco_teclado.h"

#include <QPushButton>

BotaoTeclado<QPushButton> *novoBotaoRelatorio();

// Enables the button when there are readings, with the hint while there are
// none. Screens call it on every redraw: it touches the button only on a
// change.
void definirBotaoRelatorio(QPushButton *botao, bool comLeituras);
