#pragma once
// A finished reading ends with its saved report, not with the opening of the
// report form. While the form is open the screen keeps its verdict and its
// chart; once the form has written the PDF the screen goes back to idle for
// the next part; a form closed without a report (its cross, Escape) leaves
// the reading as it was, so the technician opens the form again instead of
// repeating a 90 s reading.
#include <functional>

class FormRelatorio;
class TelaTesteBase;

namespace relatorioDaLeitura {

// Runs `encerrar` (the screen's return to idle), then the screen's redraw,
// once `form` has written its report; nothing when the form closes without
// one. Nothing either once the screen has left the window.
void encerrarAoSalvar(TelaTesteBase &tela, FormRelatorio *form, std::function<void()> encerrar);

} // namespace relatorioDaLeitura
