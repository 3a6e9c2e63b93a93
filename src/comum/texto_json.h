#pragma once
#include <QJsonValue>
#include <QString>

namespace ombrelux {

// The text form of a JSON value where the program expects text (configuration
// values, catalogue texts, published versions): strings as they are, whole
// numbers without a point (5 -> "5"), other numbers as their decimal text,
// true/false/null, arrays and objects as compact JSON.
QString textoDeJson(const QJsonValue &valor);

} // namespace ombrelux
