#pragma once
// The countdown lives beside the bars (the restart dialog uses it too).
#include "shell/barras/timers.h"
