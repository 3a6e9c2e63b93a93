/*
 * Picks a test's key reading from a record's printed rows. A per-test rule gives fixed names, a
 * name prefix, or catalogue keys whose texts are gathered from every language catalogue. The first
 * row whose item (trimmed, trailing colons removed) matches wins. Its printed value is then split
 * into number and unit by numeroDe. Tests without a rule fall back to the first row whose value
 * starts with a number. Catalogue files are cached per path in a static.
 */
#include "reports/historico_leitura_chave.h"

#include "comum/all_texts.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace leituraChave {

namespace {

// How each test names its key row: fixed texts (the probe's "NOx", the
// ammonia's "NH3"), a fixed start ("PM (uA) " and the word for "read"),
// or catalogue keys.
struct Regra {
    QStringList fixos;
    QString inicio;
    QStringList chaves;
};

const QHash<QString, Regra> &regras()
{
    // tituloobd has an empty rule, so it matches no row and daLinhas gives nothing for it.
    static const QHash<QString, Regra> r{
        {QStringLiteral("titulobancada"), {{QStringLiteral("NOx")}, {}, {}}},
        {QStringLiteral("primeiraexecucao"), {{QStringLiteral("NOx")}, {}, {}}},
        {QStringLiteral("tituloamonia"), {{QStringLiteral("NH3")}, {}, {}}},
        {QStringLiteral("tituloparticulado"), {{}, QStringLiteral("PM (uA)"), {}}},
        {QStringLiteral("tituloefic"), {{}, {}, {QStringLiteral("eficienciacat")}}},
        {QStringLiteral("tituloemitec"), {{}, {}, {QStringLiteral("valordosado")}}},
        {QStringLiteral("titulojumpy"), {{}, {}, {QStringLiteral("nivearla")}}},
        {QStringLiteral("titulosensortemp"), {{}, {}, {QStringLiteral("exau")}}},
        {QStringLiteral("tituloobd"), {{}, {}, {}}},
    };
    return r;
}

// "NOx::" becomes "NOx". Trimming both before and after lets a colon behind spaces be removed as
// well.
QString semDoisPontos(QString t)
{
    t = t.trimmed();
    while (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

// A key's text in every language the workstation prints in; each
// catalogue file read once.
QStringList textosEmTodasAsLinguas(const QString &chave)
{
    // A file that fails to open or parse is cached as an empty object and never read again.
    static QHash<QString, QJsonObject> catalogos; // by the file's path
    // The text in the language in force comes first, and it is kept even when no catalogue path
    // can be found.
    QStringList textos{AllTexts::texto(chave)};
    for (const char *lingua : {"ptbr", "en", "es", "it", "fr"}) {
        QString caminho;
        try {
            caminho = AllTexts::caminhoCatalogo(QString::fromLatin1(lingua));
        } catch (const std::exception &) {
            continue; // no asset root: the language in force still counts
        }
        auto c = catalogos.constFind(caminho);
        if (c == catalogos.cend()) {
            QFile f(caminho);
            c = catalogos.insert(caminho, f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object()
                                                                       : QJsonObject());
        }
        if (c->value(chave).isString())
            textos << c->value(chave).toString();
    }
    for (QString &t : textos)
        t = semDoisPontos(t);
    // Duplicates are removed after stripping, so a text shared by several languages is compared
    // once.
    textos.removeDuplicates();
    return textos;
}

bool casa(const QString &item, const QString &modelo)
{
    // "Exau %1" names the first sensor's row ("Exau 1").
    const QString m = modelo.contains(QStringLiteral("%1")) ? QString(modelo).replace(QStringLiteral("%1"), QStringLiteral("1"))
                                                             : modelo;
    // The whole item has to match, ignoring case. A longer item that only starts with the text
    // does not match.
    return item.compare(m, Qt::CaseInsensitive) == 0;
}

LeituraChave leitura(const historico::LinhaHistorico &l)
{
    LeituraChave k;
    k.item = semDoisPontos(l.item);
    k.lido = l.lido.trimmed();
    k.valor = numeroDe(k.lido, &k.unidade);
    return k;
}

} // namespace

std::optional<double> numeroDe(const QString &lido, QString *unidade)
{
    // An optional sign, then digits with an optional decimal part after "." or ",", and the rest
    // is the unit. "-" and ".5" do not match.
    static const QRegularExpression numero(QStringLiteral("^\\s*([-+]?\\d+(?:[.,]\\d+)?)\\s*(.*)$"));
    const QRegularExpressionMatch m = numero.match(lido);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    // "31,5" becomes "31.5" before conversion, so 31.5 is read.
    const double v = m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // The unit is written only when a number was found, and it is left untouched otherwise.
    if (unidade)
        *unidade = m.captured(2).trimmed();
    return v;
}

std::optional<LeituraChave> daLinhas(const QString &teste, const QList<historico::LinhaHistorico> &linhas)
{
    const auto r = regras().constFind(teste);
    if (r == regras().cend()) {
        // Without a rule, the first row that has a number wins, whatever its name.
        for (const historico::LinhaHistorico &l : linhas)
            if (numeroDe(l.lido))
                return leitura(l);
        return std::nullopt;
    }
    QStringList modelos = r->fixos;
    for (const QString &chave : r->chaves)
        modelos << textosEmTodasAsLinguas(chave);
    // Rows are tried in order, and within a row the prefix is checked before the names. The first
    // row to match is the one taken.
    for (const historico::LinhaHistorico &l : linhas) {
        const QString item = semDoisPontos(l.item);
        if (!r->inicio.isEmpty() && item.startsWith(r->inicio, Qt::CaseInsensitive))
            return leitura(l);
        for (const QString &m : std::as_const(modelos))
            if (casa(item, m))
                return leitura(l);
    }
    return std::nullopt;
}

} // namespace leituraChave
