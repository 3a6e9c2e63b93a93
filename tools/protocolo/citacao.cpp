#include "citacao.h"

namespace {

constexpr qsizetype limiteCitacao = 80;

// Printable, and neither a line break in disguise nor the mark of a byte
// that was not valid text.
bool mostravel(char32_t c)
{
    if (c == 0xFFFD || c == 0x2028 || c == 0x2029)
        return false;
    return QChar::isPrint(c);
}

} // namespace

QString citar(const QString &texto)
{
    QString r;
    qsizetype caracteres = 0;
    for (qsizetype i = 0; i < texto.size(); ++i, ++caracteres) {
        const QChar u = texto.at(i);
        char32_t c = u.unicode();
        if (u.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(u, texto.at(++i));
        else if (u.isSurrogate())
            c = 0xFFFD; // half of a pair is no character
        if (caracteres >= limiteCitacao)
            continue;
        if (mostravel(c))
            r += QString::fromUcs4(&c, 1);
        else
            r += QLatin1Char('?');
    }
    if (caracteres > limiteCitacao)
        r += QStringLiteral("... (%1 caracteres)").arg(caracteres);
    return r;
}
