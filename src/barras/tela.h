#pragma once

// Which screen a top bar belongs to; selects the procedure document.
enum class Tela { menu, bancada, eficiencia, amonia, particulado, emitec, sensortemp };
