#pragma once
#include <QJsonObject>
#include <QString>

namespace ombrelux {

// The Portuguese catalogue as the program was built with it, compiled into
// the program: the last word on a key's text when the files on disk are
// missing or damaged, so no screen or report ever shows "null", a key or raw
// JSON for a text the program ships. Empty only if the build lost it.
const QJsonObject &textosEmbutidos();

// The built-in text of a key, when there is one.
bool textoEmbutido(const QString &chave, QString *texto);

} // namespace ombrelux
