// The one reading of a code's characters: each token's kind, its extent and what it carries.
#include "plugins/common/ExFormatTokens.h"

#include "plugins/common/tests/FormatTestSupport.h"

#include <gtest/gtest.h>

using namespace formattest;

namespace {

const char* KindName(ExFormatTokenKind kind)
{
    using Kind = ExFormatTokenKind;
    switch (kind) {
    case Kind::literal: return "literal";
    case Kind::quoted: return "quoted";
    case Kind::escaped: return "escaped";
    case Kind::fill: return "fill";
    case Kind::skip: return "skip";
    case Kind::elapsed: return "elapsed";
    case Kind::color: return "color";
    case Kind::condition: return "condition";
    case Kind::locale: return "locale";
    case Kind::bracket: return "bracket";
    case Kind::dateTime: return "date";
    case Kind::amPm: return "ampm";
    case Kind::amPmLetter: return "ap";
    case Kind::general: return "general";
    case Kind::textMark: return "text";
    case Kind::placeholder: return "digit";
    case Kind::point: return "point";
    case Kind::comma: return "comma";
    case Kind::exponent: return "exponent";
    case Kind::slash: return "slash";
    case Kind::percent: return "percent";
    case Kind::semicolon: return "semicolon";
    }
    return "?";
}

// Each token as kind(its characters), and for runs of letters and elapsed fields the letter read
// and the count: "date(HH)h2".
std::string Describe(const std::string& code)
{
    const std::u16string wide = FromUTF8(code);
    const auto* units = reinterpret_cast<const UniChar*>(wide.data());
    ExFormatTokens tokens(units, SInt16(wide.size()));
    std::string out;
    for (ExFormatToken t; tokens.Next(t);) {
        if (!out.empty())
            out += ' ';
        out += std::string(KindName(t.kind)) + "(" + ToUTF8(units + t.start, size_t(t.end - t.start)) + ")";
        if (t.Is(ExFormatTokenKind::dateTime) || t.Is(ExFormatTokenKind::elapsed))
            out += ToUTF8(&t.c, 1) + std::to_string(t.count);
        if (t.Is(ExFormatTokenKind::color))
            out += std::to_string(t.color);
        if ((t.Is(ExFormatTokenKind::quoted) || t.Is(ExFormatTokenKind::bracket)) && !t.closed)
            out += "open";
    }
    return out;
}

TEST(ExFormatTokens, ReadsEachCharacterOnce)
{
    struct Case {
        const char* code;
        const char* tokens;
    } const cases[] = {
        // Letters of dates, times and General in either case; AM/PM and A/P whole.
        {"HH:MM", "date(HH)h2 literal(:) date(MM)m2"},
        {"yyyy-Mm-dD", "date(yyyy)y4 literal(-) date(Mm)m2 literal(-) date(dD)d2"},
        {"h:mm AM/PM", "date(h)h1 literal(:) date(mm)m2 literal( ) ampm(AM/PM)"},
        {"h a/p Am/pM", "date(h)h1 literal( ) ap(a/p) literal( ) ampm(Am/pM)"},
        {"GENERAL;general", "general(GENERAL) semicolon(;) general(general)"},
        {"G g", "literal(G) literal( ) date(g)g1"},
        // What follows '\', '_' and '*' is never code, nor anything in quotes or brackets.
        {"\\0,", "escaped(\\0) comma(,)"},
        {"0_)0", "digit(0) skip(_)) digit(0)"},
        {"hh:mm*s", "date(hh)h2 literal(:) date(mm)m2 fill(*s)"},
        {"*;@", "fill(*;) text(@)"},
        {"#,##0,\" K (000)\"", "digit(#) comma(,) digit(#) digit(#) digit(0) comma(,) quoted(\" K (000)\")"},
        {"\"ab", "quoted(\"ab)open"},
        {"\\", "escaped(\\)"},
        // Brackets: elapsed fields in either case, colours, conditions, locales, the rest.
        {"[H]:[mm]:[SS]", "elapsed([H])h1 literal(:) elapsed([mm])m2 literal(:) elapsed([SS])s2"},
        {"[hm]", "bracket([hm])"},
        {"[RED][Color 10]", "color([RED])2 color([Color 10])17"},
        {"[<=100]0", "condition([<=100]) digit(0)"},
        {"[$\\]-409]0", "locale([$\\]-409]) digit(0)"},
        {"[Red", "bracket([Red)open"},
        // The exponent with its sign; an 'e' that is none is the year of an era.
        {"0.0E+00", "digit(0) point(.) digit(0) exponent(E+) digit(0) digit(0)"},
        {"0e-0 E0", "digit(0) exponent(e-) digit(0) literal( ) exponent(E) digit(0)"},
        {"ee E", "date(ee)e2 literal( ) literal(E)"},
        {"# ?/16 %", "digit(#) literal( ) digit(?) slash(/) literal(1) literal(6) literal( ) percent(%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Describe(c.code), c.tokens);
    }
}

TEST(ExFormatTokens, ASectionEndsAtItsSemicolonToken)
{
    const std::u16string code = u"0\\;0;\"a;b\";@";
    ExFormatTokens tokens(reinterpret_cast<const UniChar*>(code.data()), SInt16(code.size()));
    std::vector<size_t> counts;
    for (int section = 0; section < 3; ++section) {
        size_t count = 0;
        for (ExFormatToken t; tokens.NextInSection(t);)
            ++count;
        counts.push_back(count);
    }
    EXPECT_EQ(counts, (std::vector<size_t> {3, 1, 1}));
    ExFormatToken t;
    EXPECT_FALSE(tokens.Next(t));
}

} // namespace
