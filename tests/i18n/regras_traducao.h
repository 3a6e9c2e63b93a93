#pragma once
// What a text seen in one language must not be, judged against the five
// catalogues: a raw catalogue key, the text "null", or the Portuguese text of
// a key that this language words differently.
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

// One text as the technician sees it, and where.
struct SeenText {
    QString place; // "screen/state | widget path"
    QString text;
};

struct Finding {
    QString language;
    QString place;
    QString text;  // the whole text as seen
    QString match; // the part that broke the rule
    QString rule;  // "raw key", "null", "Portuguese text"
};

// A text that may equal its Portuguese wording although the catalogue words
// it differently (a proper name, a unit, a word the languages share).
struct AllowedText {
    QString language; // empty: every language
    QString text;
    const char *reason;
};

// A known finding, not yet fixed: the place it is seen in (a part of it, as
// "amonia/"), the text that breaks the rule and why it stays for now.
struct ExpectedFailure {
    QString language;
    QString placePart;
    QString match;
    const char *reason;
};

class TranslationRules {
public:
    // The catalogues of the build's asset root.
    TranslationRules(const QString &language, QList<AllowedText> allowed);

    // Every text, line and phrase of `seen` that breaks a rule.
    QList<Finding> check(const QList<SeenText> &seen) const;

    // The phrases of a text a rule is applied to: each line, and each line
    // cut at ": ", ";", " - ", " | " and columns of spaces, with a trailing
    // ":" or "..." kept and dropped.
    static QStringList phrases(const QString &text);

    const QString &language() const { return m_language; }
    int forbiddenCount() const { return int(m_portuguese.size() + m_portuguesePatterns.size()); }

private:
    void checkPhrase(const SeenText &s, const QString &phrase, QList<Finding> &out) const;

    QString m_language;
    QSet<QString> m_rawKeys;                          // keys whose text differs from the key
    QSet<QString> m_portuguese;                       // whole Portuguese phrases to avoid
    QList<QString> m_portuguesePrefixes;              // of two words or more, to avoid at a line's start
    QList<QPair<QRegularExpression, QString>> m_portuguesePatterns; // with %1.. in them
};

// The findings not covered by an expected failure, and the expected failures
// that no finding matched (to be removed from the list).
struct CheckedFindings {
    QList<Finding> unexpected;
    QList<ExpectedFailure> stale;
};
CheckedFindings applyExpectedFailures(const QList<Finding> &findings, const QList<ExpectedFailure> &expected,
                                      const QString &language);

// A key's text in a language's catalogue, as shipped in the build.
QString catalogueValue(const QString &language, const QString &key);

// The findings by text: "language "text" ["match"]: rule", then each widget
// it was seen in with its states.
QString describe(const QList<Finding> &findings);
