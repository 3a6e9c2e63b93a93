#pragma once

// What a top bar is told about its screen. Its one use is to pick the
// procedure document the bar's procedure button opens (AbreProcedimentoPDF::documento in
// abre_procedimento_pdf.h): the NOx probe, efficiency, particulate and
// ammonia screens have one each; the others show no procedure button and
// pass the value nearest to them (the Jumpy module screen `menu`, the OBD
// screen `emitec`). The name and its values are the ones the whole system
// uses for it, so they stay.
enum class Tela { menu, bancada, eficiencia, amonia, particulado, emitec, sensortemp };
