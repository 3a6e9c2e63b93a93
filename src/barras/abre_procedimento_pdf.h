#pragma once
#include "barras/tela.h"

#include <QString>
#include <optional>

// The procedure document of each test screen, opened with the system's
// default application.
class AbreProcedimentoPDF {
public:
    // Relative path under the asset root; none for screens without a document.
    static std::optional<QString> documento(Tela tela);
    // The document's full path (asset root, "/", the relative path).
    static std::optional<QString> caminho(Tela tela);
    // Throws std::runtime_error("PDF não mapeado para essa tela.") for a
    // screen without a document; false, and logged, when the document is
    // missing or the system could not open it.
    static bool abrirArquivo(Tela tela);
};
