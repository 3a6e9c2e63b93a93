#pragma once
// The standard alert lives beside the bars (the about box uses it too).
#include "shell/barras/custom_alert_dialog.h"
