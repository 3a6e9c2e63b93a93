#pragma once
// The action buttons in a row under a test screen's panels (dosing, valve,
// pump, system, check): keyboard buttons with a white border and a white
// focus mark, filled with the theme's colour or a grey.
#include "ui/foco_teclado.h"

#include <QPushButton>

BotaoTeclado<QPushButton> *novoBotaoAcao(const QString &nome);

// The fill (ARGB), the type size and the horizontal padding. Redraws run with
// every chunk: the style sheet is replaced only when it changes.
void corBotaoAcao(QPushButton *b, quint32 argb, int fonte, int recuo);
