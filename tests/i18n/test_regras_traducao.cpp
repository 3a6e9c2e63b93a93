// The rules the language walk applies, on texts made from the catalogues
// themselves: "{pt:key}" is the key's Portuguese text, "{own:key}" the
// language's, "%1" in them becomes a name.
#include "regras_traducao.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// One table row: the test's name, the language whose rules are built, the text with its {pt:key}
// and {own:key} references, and the rule that at least one finding must carry.
struct RuleCase {
    const char *name;
    const char *language;
    const char *text;
    const char *rule; // "" when the text is fine
};
// Makes gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const RuleCase &c, std::ostream *os) { *os << c.name; }

QString expand(const QString &language, const QString &text)
{
    static const QRegularExpression ref(QStringLiteral("\\{(pt|own):([^}]+)\\}"));
    QString r = text;
    // Each pass replaces the first reference left and searches the new string again from its
    // start, until none remains. "pt" reads the ptbr catalogue and "own" reads the case's
    // language.
    for (auto m = ref.match(r); m.hasMatch(); m = ref.match(r)) {
        const QString from = m.captured(1) == QLatin1String("pt") ? QStringLiteral("ptbr") : language;
        QString value = catalogueValue(from, m.captured(2));
        // A key with no text fails here and expands to nothing, so a renamed key shows up as a
        // failure rather than as a misleading pass.
        EXPECT_FALSE(value.isEmpty()) << m.captured(2).toStdString();
        // %1 becomes "Ana", so a text with a placeholder shows a concrete name that the Portuguese
        // patterns must still recognise; %2 and higher are left as they are.
        r.replace(m.capturedStart(), m.capturedLength(), value.replace(QStringLiteral("%1"), QStringLiteral("Ana")));
    }
    return r;
}

class TranslationRulesTable : public ::testing::TestWithParam<RuleCase> {};

} // namespace

TEST_P(TranslationRulesTable, FindsWhatBreaksARuleAndNothingElse)
{
    const RuleCase &c = GetParam();
    const QString language = QString::fromLatin1(c.language);
    // Every case allows "Oficina Modelo" in every language, which the AllowedText row checks.
    const TranslationRules rules(language, {{{}, QStringLiteral("Oficina Modelo"), "typed by the walk"}});
    const QString text = expand(language, QString::fromUtf8(c.text));
    // The whole expanded text is one seen text at place "place", so all of its lines and phrases
    // go through phrases().
    const QList<Finding> found = rules.check({{QStringLiteral("place"), text}});
    // An empty rule means no finding of any kind may appear. Otherwise other findings may come
    // along, as long as one of them has the wanted rule.
    if (!*c.rule) {
        EXPECT_TRUE(found.isEmpty()) << text.toStdString() << ":\n" << describe(found).toStdString();
        return;
    }
    bool ruleFound = false;
    for (const Finding &f : found)
        ruleFound = ruleFound || f.rule == QLatin1String(c.rule);
    EXPECT_TRUE(ruleFound) << text.toStdString() << " should break \"" << c.rule << "\"; found:\n"
                           << describe(found).toStdString();
}

// The ptbr rows can only hit the raw-key and null rules, because for Portuguese the constructor
// builds no Portuguese sets.
INSTANTIATE_TEST_SUITE_P(
    Cases, TranslationRulesTable,
    ::testing::Values(
        RuleCase{"OwnText", "en", "{own:conectar}", ""},
        RuleCase{"PortugueseWholeText", "en", "{pt:conectar}", "Portuguese text"},
        RuleCase{"PortugueseSharedWithTheLanguage", "es", "{pt:conectar}", ""},
        RuleCase{"PortugueseSameInBothCatalogues", "it", "{pt:sonda}", ""},
        RuleCase{"PortugueseBeforeAColon", "en", "{pt:reprovadopor}{own:noxelevado}", "Portuguese text"},
        RuleCase{"PortugueseAfterAColon", "en", "{own:reprovadopor}{pt:noxelevado}", "Portuguese text"},
        RuleCase{"OwnTextsJoined", "en", "{own:reprovadopor}{own:noxelevado}; {own:o2baixo}", ""},
        RuleCase{"PortugueseWithAName", "en", "{pt:confiraparaavancar}", "Portuguese text"},
        RuleCase{"OwnWithAName", "fr", "{own:confiraparaavancar}", ""},
        RuleCase{"PortugueseAtTheStartOfALine", "en", "{pt:avisosobre} app: 1.1.9", "Portuguese text"},
        RuleCase{"PortugueseWithDots", "it", "{pt:conectando}...", "Portuguese text"},
        RuleCase{"PortugueseInAColumn", "fr", "{own:parametros}      {pt:valorlido}      {own:valoresperado}",
                 "Portuguese text"},
        RuleCase{"PortugueseOnItsOwnLine", "en", "{own:aprovado}\n{pt:reprovado}", "Portuguese text"},
        RuleCase{"PortugueseInsideALongerWord", "en", "{pt:sonda}s", ""},
        RuleCase{"AllowedText", "en", "Oficina Modelo", ""},
        RuleCase{"RawKey", "en", "telatestedesonda", "raw key"},
        RuleCase{"RawKeyAfterALabel", "fr", "{own:status}gerarrelatorio", "raw key"},
        RuleCase{"RawKeyInPortuguese", "ptbr", "conecxaoIniciada", "raw key"},
        // A word a long Portuguese text wrapped onto its own line.
        RuleCase{"KeyThatIsAWordOfTheLanguage", "ptbr", "aquecedor", ""},
        RuleCase{"KeyThatIsNoWordOfTheLanguage", "en", "aquecedor", "raw key"},
        RuleCase{"Null", "en", "null", "null"},
        RuleCase{"NullAfterALabel", "it", "{own:status}null", "null"},
        RuleCase{"NullInPortuguese", "ptbr", "{own:reprovadopor}null", "null"},
        RuleCase{"NullInsideAWord", "it", "nullo", ""}),
    [](const auto &info) { return std::string(info.param.name); });
