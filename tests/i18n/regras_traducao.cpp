/*
 * Builds, for one language, the sets a seen text is checked against, from the Portuguese catalogue
 * and that language's own. It then splits each seen text into phrases and tests every phrase
 * against those sets. The constructor reads both catalogues once. The phrases this language's own
 * texts produce, together with the allowed texts, form a legitimate set. That set removes any raw
 * key, exact Portuguese line, placeholder pattern or line-start prefix the language would itself
 * produce. check runs phrases over every seen text, lets checkPhrase record findings and keeps one
 * per place, match and rule. applyExpectedFailures and describe then sort and format those
 * findings.
 */
#include "regras_traducao.h"

#include "comum/all_texts.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

QString normalised(QString s)
{
    s.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
    return s.simplified();
}

// The catalogue of a language as texts (a number's text for a number; null,
// lists and objects left out: they show the Portuguese text by design).
QHash<QString, QString> catalogue(const QString &language)
{
    QHash<QString, QString> r;
    QFile f(AllTexts::caminhoCatalogo(language));
    // A missing or unreadable file gives an empty catalogue rather than an error. Bad JSON gives a
    // null document whose object() is empty, so it also yields no keys.
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // A number or boolean is stored as its variant text, so 1.5 becomes "1.5" and true becomes
        // "true".
        if (it->isString())
            r.insert(it.key(), it->toString());
        else if (it->isDouble() || it->isBool())
            r.insert(it.key(), it->toVariant().toString());
    }
    return r;
}

// Splits at any run of CR, LF, line separator or paragraph separator and keeps each line
// normalised, dropping blank ones: "A\r\n\r\nB " gives ["A", "B"].
QStringList lines(const QString &text)
{
    QStringList r;
    for (const QString &l : text.split(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+")))) {
        const QString n = normalised(l);
        if (!n.isEmpty())
            r << n;
    }
    return r;
}

// Counts Unicode letters only. The constructor asks for 2, so a catalogue line such as "%1" or "-"
// is never made a forbidden Portuguese line.
bool hasLetters(const QString &s, int atLeast)
{
    int n = 0;
    for (const QChar c : s)
        n += c.isLetter() ? 1 : 0;
    return n >= atLeast;
}

// A catalogue line with %1, %2.. as a whole-phrase pattern.
QRegularExpression pattern(const QString &line)
{
    QString re;
    // Splitting at each %N and joining the escaped pieces with a lazy ".+?" makes "Olá %1, ok"
    // match "Olá Ana, ok" as a whole phrase. It does not match "Olá , ok", because .+? needs at
    // least one character.
    const QStringList pieces = line.split(QRegularExpression(QStringLiteral("%\\d")));
    for (int i = 0; i < pieces.size(); ++i)
        re += (i ? QStringLiteral(".+?") : QString()) + QRegularExpression::escape(pieces[i]);
    return QRegularExpression(QRegularExpression::anchoredPattern(re));
}

// A % followed by one digit marks a catalogue line as a pattern rather than a fixed phrase.
const QRegularExpression kPlaceholder(QStringLiteral("%\\d"));

} // namespace

QStringList TranslationRules::phrases(const QString &text)
{
    QStringList r;
    // Keeps the normalised piece and, for each of ":", "..." and "…" it ends with, also the piece
    // without that ending, trimmed. "Status:" gives both "Status:" and "Status"; a lone ":" is
    // kept only whole, since the size check stops it becoming empty.
    const auto add = [&r](QString p) {
        p = normalised(p);
        if (p.isEmpty())
            return;
        r << p;
        for (const QString &end : {QStringLiteral(":"), QStringLiteral("..."), QStringLiteral("\u2026")})
            if (p.endsWith(end) && p.size() > end.size())
                r << p.chopped(end.size()).trimmed();
    };
    // The raw line is split into columns before normalised() collapses its spaces, so the gaps of
    // aligned labels and of pdftotext -layout output still separate columns.
    static const QRegularExpression columns(QStringLiteral("\\s{2,}|\\t"));
    // Cuts absorb the whitespace around them. "A: B; C - D" gives "A", "B", "C" and "D", while a
    // hyphen inside a word, as in "x-y", is not a cut.
    static const QRegularExpression cuts(QStringLiteral("\\s*(?::\\s|;|\\s[-\u2013|]\\s)\\s*"));
    for (const QString &raw : text.split(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+")))) {
        add(raw);
        for (const QString &column : raw.split(columns)) {
            add(column);
            const QString c = normalised(column);
            for (const QString &part : c.split(cuts))
                add(part);
            // "Reprovado por: ..." gives "Reprovado por:".
            for (int i = c.indexOf(QLatin1String(": ")); i > 0; i = c.indexOf(QLatin1String(": "), i + 1))
                add(c.left(i + 1));
        }
    }
    // First occurrences are kept, so the whole line stays ahead of its parts.
    r.removeDuplicates();
    return r;
}

TranslationRules::TranslationRules(const QString &language, QList<AllowedText> allowed) : m_language(language)
{
    // For "ptbr" both lookups read the same file, so own and portuguese hold the same values.
    const QHash<QString, QString> portuguese = catalogue(QStringLiteral("ptbr"));
    const QHash<QString, QString> own = catalogue(language);

    // Whatever this language itself says, whole or in part, is never a fault
    // (a value that is its own key aside: that is the fault looked for).
    QSet<QString> legit, words;
    // With Unicode properties, \W splits at anything that is not a letter, digit or underscore, so
    // accented letters stay inside their words.
    static const QRegularExpression nonWord(QStringLiteral("\\W+"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = own.begin(); it != own.end(); ++it) {
        // A value equal to its own key adds neither phrases nor words. Such a key can therefore
        // still become a raw key below.
        if (normalised(it.value()) == it.key().trimmed())
            continue;
        for (const QString &p : phrases(it.value()))
            legit.insert(p);
        for (const QString &w : it.value().split(nonWord, Qt::SkipEmptyParts))
            words.insert(w);
    }
    // An allowed text with an empty language applies to every language. Joining legit keeps it out
    // of the raw keys and the Portuguese lines alike.
    for (const AllowedText &a : allowed)
        if (a.language.isEmpty() || a.language == language)
            legit.insert(normalised(a.text));
    // True when some legitimate phrase starts with prefix and either ends there or continues with
    // a non-alphanumeric character. With "Valor lido:" legitimate, "Valor lido" counts, but "Valor
    // l" does not, because "i" follows it.
    const auto startsLegit = [&legit](const QString &prefix) {
        for (const QString &l : legit)
            if (l.startsWith(prefix) && (l.size() == prefix.size() || !l.at(prefix.size()).isLetterOrNumber()))
                return true;
        return false;
    };

    // A key shown as it is, where a catalogue gives it another text ("ppm"
    // is its own text everywhere). A key that is also a word of this
    // language's own texts ("aquecedor" in "Status do aquecedor") cannot be
    // told from a line a long text wrapped into, so it is left out.
    QSet<QString> keys(portuguese.keyBegin(), portuguese.keyEnd());
    // Keys come from both catalogues, so a key that only one of them holds is still checked.
    keys.unite(QSet<QString>(own.keyBegin(), own.keyEnd()));
    for (const QString &k : keys) {
        const QString key = k.trimmed();
        // A key missing from either catalogue reads as empty there, so it is never ownText.
        const bool ownText = normalised(portuguese.value(k)) == key && normalised(own.value(k)) == key;
        if (key.size() >= 2 && !ownText && !legit.contains(key) && !words.contains(key))
            m_rawKeys.insert(key);
    }
    // For Portuguese itself the remaining sets stay empty, so only the raw-key and null rules
    // apply and forbiddenCount() is 0. That is why the walk checks the count only for other
    // languages.
    if (language == QLatin1String("ptbr"))
        return;
    for (auto it = portuguese.begin(); it != portuguese.end(); ++it) {
        // A key missing from this language's catalogue compares as an empty value, so its
        // Portuguese lines become forbidden unless this language produces them itself.
        if (normalised(own.value(it.key())) == normalised(it.value()))
            continue;
        for (const QString &line : lines(it.value())) {
            if (!hasLetters(line, 2) || legit.contains(line))
                continue;
            // A placeholder line becomes a pattern only when no legitimate phrase fits it, so the
            // pattern can never flag this language's own texts. Such lines never enter
            // m_portuguese.
            if (line.contains(kPlaceholder)) {
                const QRegularExpression re = pattern(line);
                bool ownMatch = false;
                for (const QString &l : legit)
                    ownMatch = ownMatch || re.match(l).hasMatch();
                if (!ownMatch)
                    m_portuguesePatterns.append({re, line});
                continue;
            }
            m_portuguese.insert(line);
            // A line of two or more words and at least eight characters is also kept as a prefix,
            // to catch it with more text after it on the same line, as in "<line> app: 1.1.9". It
            // is skipped when it already starts a legitimate phrase at a word boundary.
            if (line.count(QLatin1Char(' ')) >= 1 && line.size() >= 8 && !startsLegit(line))
                m_portuguesePrefixes.append(line);
        }
    }
}

// A raw key does not end the search, but the first Portuguese match ends it: exact first, then
// pattern, then prefix. One phrase therefore gives at most one Portuguese finding.
void TranslationRules::checkPhrase(const SeenText &s, const QString &phrase, QList<Finding> &out) const
{
    const auto found = [&](const QString &match, const char *rule) {
        out.append({m_language, s.place, s.text, match, QString::fromLatin1(rule)});
    };
    // check records "null" once per text through a word-bounded match, so a phrase that is exactly
    // "null" adds nothing here.
    if (phrase == QLatin1String("null"))
        return; // told once for the whole text
    if (m_rawKeys.contains(phrase))
        found(phrase, "raw key");
    if (m_portuguese.contains(phrase)) {
        found(phrase, "Portuguese text");
        return;
    }
    for (const auto &[re, line] : m_portuguesePatterns)
        if (re.match(phrase).hasMatch()) {
            // The catalogue line, not the phrase, is reported as the match. Texts with different
            // names at one place therefore merge into one finding in check.
            found(line, "Portuguese text");
            return;
        }
    // A prefix counts only when the phrase is longer and the next character is neither a letter
    // nor a digit. "X Y" flags "X Y: 3" but not "X Yz".
    for (const QString &prefix : m_portuguesePrefixes)
        if (phrase.size() > prefix.size() && phrase.startsWith(prefix)
            && !phrase.at(prefix.size()).isLetterOrNumber()) {
            found(prefix, "Portuguese text");
            return;
        }
}

QList<Finding> TranslationRules::check(const QList<SeenText> &seen) const
{
    // Matches null as a whole word: "Status: null" matches, "nullo" does not.
    static const QRegularExpression null(QStringLiteral("\\bnull\\b"));
    QList<Finding> all;
    for (const SeenText &s : seen) {
        if (null.match(s.text).hasMatch())
            all.append({m_language, s.place, s.text, QStringLiteral("null"), QStringLiteral("null")});
        for (const QString &p : phrases(s.text))
            checkPhrase(s, p, all);
    }
    // One finding per place, match and rule.
    QList<Finding> r;
    QSet<QString> told;
    for (const Finding &f : all) {
        // QChar(1) separates the parts so that different place, match and rule values cannot join
        // into the same id. For each id the first finding is kept, together with its whole text.
        const QString id = f.place + QChar(1) + f.match + QChar(1) + f.rule;
        if (!told.contains(id)) {
            told.insert(id);
            r.append(f);
        }
    }
    return r;
}

// A finding is covered when the entry's language is empty or equal, the place contains placePart
// and the match is equal. One finding may mark several entries as used, and one entry may cover
// many findings. Entries for another language are never reported as stale, because this run cannot
// see them.
CheckedFindings applyExpectedFailures(const QList<Finding> &findings, const QList<ExpectedFailure> &expected,
                                      const QString &language)
{
    CheckedFindings r;
    QList<bool> used(expected.size(), false);
    for (const Finding &f : findings) {
        bool known = false;
        for (int i = 0; i < expected.size(); ++i) {
            const ExpectedFailure &e = expected[i];
            if ((e.language.isEmpty() || e.language == f.language) && f.place.contains(e.placePart)
                && f.match == e.match) {
                used[i] = true;
                known = true;
            }
        }
        if (!known)
            r.unexpected.append(f);
    }
    for (int i = 0; i < expected.size(); ++i)
        if (!used[i] && (expected[i].language.isEmpty() || expected[i].language == language))
            r.stale.append(expected[i]);
    return r;
}

// Reads and parses the file again on each call. An unknown key or an unreadable file gives an
// empty string.
QString catalogueValue(const QString &language, const QString &key)
{
    return catalogue(language).value(key);
}

QString describe(const QList<Finding> &findings)
{
    // One entry per text, its places by widget, each with the states it was
    // seen in.
    QStringList order;
    QHash<QString, QStringList> widgets;              // entry -> widget paths, in order
    QHash<QString, QHash<QString, QStringList>> states; // entry -> widget -> states
    for (const Finding &f : findings) {
        // An entry joins the language, the text with newlines shown as " / ", the match when it
        // differs from the text, and the rule. order keeps each entry's first appearance.
        QString entry = f.language + QStringLiteral(" \"") + QString(f.text).replace(QLatin1Char('\n'), QStringLiteral(" / "))
                        + QLatin1Char('"');
        if (f.match != f.text)
            entry += QStringLiteral(" [\"") + f.match + QStringLiteral("\"]");
        entry += QStringLiteral(": ") + f.rule;
        // The place splits at its first " | ": "menu/about | Dlg > QLabel" gives state
        // "menu/about" and widget "Dlg > QLabel". A widget is listed once per entry, with its
        // states in finding order.
        const QString state = f.place.section(QStringLiteral(" | "), 0, 0);
        const QString widget = f.place.section(QStringLiteral(" | "), 1);
        if (!widgets.contains(entry))
            order << entry;
        if (!widgets[entry].contains(widget))
            widgets[entry] << widget;
        states[entry][widget] << state;
    }
    QString r;
    for (const QString &entry : order) {
        r += entry + QLatin1Char('\n');
        for (const QString &w : widgets[entry])
            r += QStringLiteral("    ") + w + QStringLiteral(" in ") + states[entry][w].join(QStringLiteral(", "))
                 + QLatin1Char('\n');
    }
    return r;
}
