#pragma once
#include <QString>

class QWidget;
class DialogoMoldura;

// What the technician sees when the system could not open something for
// them (no viewer, no file manager, no browser): an alert naming the file,
// folder or address, selectable, so it can be opened by hand.
namespace avisoAbertura {

enum class Alvo { arquivo, pasta, endereco };

// The alert's message: the reason's text, a line break and the path (in the
// system's separators) or the address. A file that is no longer there says so.
QString mensagem(Alvo alvo, const QString &caminhoOuEndereco);

// Opens the alert over the context's window and returns at once.
DialogoMoldura *mostrar(QWidget *contexto, Alvo alvo, const QString &caminhoOuEndereco);

} // namespace avisoAbertura
