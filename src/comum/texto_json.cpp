/*
 * Turns any JSON value into the text the program expects in its place. Whole numbers are shown
 * without a point, and other numbers are shown as their shortest decimal text.
 */
#include "comum/texto_json.h"

#include "comum/texto_decimal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace ombrelux {

QString textoDeJson(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Whole values below 1e15 in size fit qint64 exactly and print as integers (5.0 -> "5");
        // larger or fractional ones go through textoDecimal.
        if (std::floor(d) == d && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return textoDecimal(d);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    default: return QStringLiteral("null");
    }
}

} // namespace ombrelux
