/*
 * Writes ValorLeitura values as JSON text. valor dispatches on the type; mapa and the list case
 * recurse back into valor, and texto quotes every string and key.
 */
#include "json_leituras.h"

#include "comum/texto_decimal.h"

namespace jsonLeituras {

QString texto(const QString &t)
{
    QString r;
    r.reserve(t.size() + 2);
    r += QLatin1Char('"');
    for (QChar c : t) {
        switch (c.unicode()) {
        case '"': r += QStringLiteral("\\\""); break;
        case '\\': r += QStringLiteral("\\\\"); break;
        case '\n': r += QStringLiteral("\\n"); break;
        case '\r': r += QStringLiteral("\\r"); break;
        case '\t': r += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                r += c;
        }
    }
    r += QLatin1Char('"');
    return r;
}

QString mapa(const MapaValores &m)
{
    QString r = QStringLiteral("{");
    bool primeiro = true;
    // Keys come out in the map's iteration order, with a comma before every entry but the first.
    for (const auto &[chave, v] : m) {
        if (!primeiro)
            r += QLatin1Char(',');
        primeiro = false;
        r += texto(chave) + QLatin1Char(':') + valor(v);
    }
    return r + QLatin1Char('}');
}

QString valor(const ValorLeitura &v)
{
    using T = ValorLeitura::Tipo;
    switch (v.tipo()) {
    case T::nenhum:
        return QStringLiteral("null");
    case T::inteiro:
        return QString::number(v.inteiro());
    case T::real:
        return ombrelux::textoDecimal(v.real());
    case T::booleano:
        return v.booleano() ? QStringLiteral("true") : QStringLiteral("false");
    case T::texto:
        return texto(v.texto());
    case T::enumeracao:
        // An enumeration is written as the string of its value's texto().
        return texto(v.valorEnum()->texto());
    case T::mapa:
        return mapa(v.mapa());
    case T::lista: {
        QString r = QStringLiteral("[");
        bool primeiro = true;
        for (const auto &item : v.lista()) {
            if (!primeiro)
                r += QLatin1Char(',');
            primeiro = false;
            r += valor(item);
        }
        return r + QLatin1Char(']');
    }
    }
    // Reached only for a tipo value the switch does not list, which is written as null.
    return QStringLiteral("null");
}

} // namespace jsonLeituras
