/*
 * Loads the built-in catalogue from the Qt resource once, on first use, and looks texts up in it
 * by key.
 */
#include "comum/textos_embutidos.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>

namespace ombrelux {

const QJsonObject &textosEmbutidos()
{
    // A resource that cannot be opened or does not parse leaves the catalogue empty, so every
    // lookup returns false.
    static const QJsonObject textos = [] {
        QFile f(QStringLiteral(":/ombrelux/textosptbr.json"));
        if (!f.open(QIODevice::ReadOnly))
            return QJsonObject();
        return QJsonDocument::fromJson(f.readAll()).object();
    }();
    return textos;
}

bool textoEmbutido(const QString &chave, QString *texto)
{
    const QJsonObject &t = textosEmbutidos();
    const auto it = t.constFind(chave);
    // A key holding a non-string value counts as absent.
    if (it == t.constEnd() || !it.value().isString())
        return false;
    if (texto)
        *texto = it.value().toString();
    return true;
}

} // namespace ombrelux
