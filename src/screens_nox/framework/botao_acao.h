#pragma once
// The action buttons in a row under a test screen's panels (dosing, valve,
// pump, system, check): keyboard buttons with a white border and a white
// focus mark, filled with the theme's colour or a grey.
#include "ui/foco_teclado.h"

#include <QPushButton>

BotaoTeclado<QPushButton> *novoBotaoAcao(const QString &nome);

// The grey of an action that cannot be taken yet (the dosing report before
// its period has run, the quantity dialog's button while its field is empty).
inline constexpr quint32 cinzaIndisponivel = 0xFF9C9999;

// The fill (ARGB), the type size and the horizontal padding. Redraws run with
// every chunk: the style sheet is replaced only when it changes.
void corBotaoAcao(QPushButton *b, quint32 argb, int fonte, int recuo);
// The theme's colour while the button can act, else the grey given.
void corBotaoAcao(QPushButton *b, bool usavel, int fonte, int recuo, quint32 cinza = cinzaIndisponivel);
