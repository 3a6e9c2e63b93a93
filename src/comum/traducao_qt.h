#pragma once
// The toolkit's own texts (the file chooser, standard buttons, text field
// menus) in the application's language: Qt's translation of its base module,
// qtbase_<locale>.qm, installed beside our catalogue and switched with it.
#include <QString>

namespace traducaoQt {
// The file's name without extension for a language code: "qtbase_pt_BR" for
// "ptbr", "qtbase_fr" for "fr"; empty for a code the application does not
// offer.
QString nomeArquivo(const QString &codigo);

// Installs the translation of that language in place of the one before.
// False, with the toolkit left in English, for a code the application does
// not offer, and, with a line in the log, when no file was found (Debian
// ships them in qt6-translations-l10n; a Windows installation beside the
// program, in translations/).
bool instalar(const QString &codigo);

// The code whose translation is in force; empty for none.
QString instalada();
} // namespace traducaoQt
