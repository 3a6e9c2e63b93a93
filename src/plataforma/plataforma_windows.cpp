// Windows services used directly.
#include "plataforma/plataforma.h"

#ifdef Q_OS_WIN
#include <windows.h>

namespace plataforma {

QSize tamanhoTelaPrimaria()
{
    // Unlike the other systems' version, this one has no environment override and no
    // device-pixel-ratio scaling.
    return QSize(GetSystemMetrics(0), GetSystemMetrics(1));
}

void caixaErro(const QString &texto, const QString &titulo)
{
    MessageBoxW(nullptr, reinterpret_cast<LPCWSTR>(texto.utf16()),
                reinterpret_cast<LPCWSTR>(titulo.utf16()), 16);
}

void manterTelaAcesa(bool ligado)
{
    // ES_CONTINUOUS alone clears the display and system requirements set by an earlier true call.
    SetThreadExecutionState(ligado ? (ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED)
                                   : ES_CONTINUOUS);
}

} // namespace plataforma
#endif
