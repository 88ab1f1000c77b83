// What a written number shows in AppleWorks beside what the workbook showed:
// the importer's rendering, differences in spaces alone not counted, and the
// dollar format taken where it shows a currency the flags did not tell.
#include "plugins/appleworks/AWShownText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Narrow(std::u16string_view text)
{
    return std::string(text.begin(), text.end());
}

} // namespace

TEST(AWShownText, ComparesWhatAppleWorksShowsWithTheWorkbooksText)
{
    // The number as ResolveNumber gives it: format, decimals, thousands, parentheses (days from 1904).
    const struct {
        const char* what;
        AWNumber number;
        std::u16string workbook;
        bool shows;
        const char* appleWorks; // after the choice
    } cases[] = {
        {"the same digits", {3.14159, false, 4, 2}, u"3.14", true, "3.14"},
        {"padding of _) and a fill", {1234.5, false, 4, 2, true}, u"  1,234.50 ", true, "1,234.50"},
        {"a ZIP code's leading zero", {1333, false, 4, 0}, u"01333", false, "1333"},
        {"a negative under a format without a minus", {-1.5, false, 4, 2}, u"1.50", false, "-1.50"},
        {"the exponent's form", {12345, false, 3, 2}, u"1.23E+04", false, "1.23e+4"},
        {"the 1900 system's day 0", {-1461, false, 5, 2}, u"1/0/00", false, "12/31/99"},
        {"a date AppleWorks shows alike", {37747, false, 5, 2}, u"5/7/07", true, "5/7/07"},
        {"a 24-hour time", {0.75, false, 14, 2}, u"18:00", false, "6:00 PM"},
        {"a percentage", {0.256, false, 2, 2}, u"25.60%", true, "25.60%"},
        {"General", {0.5, false, 0, 2}, u"0.5", true, "0.5"},
        // A currency sign the flags did not tell ("[$$-409]#,##0.00", "\"$\"0"): the dollar format.
        {"a dollar in a locale bracket", {169, false, 4, 2, true}, u"$169.00", true, "$169.00"},
        {"a negative dollar", {-1234.5, false, 4, 2, true}, u"-$1,234.50", true, "-$1,234.50"},
        {"a quoted dollar", {169, false, 4, 0}, u"$169", true, "$169"},
        // Parentheses of negatives the flags did not tell ("\\(#,##0\\)"), with the dollar sign or without.
        {"escaped parentheses", {-198278, false, 4, 0, true}, u" (198,278)", true, "(198,278)"},
        {"parentheses of a percentage", {-0.5, false, 2, 0}, u"(50%)", true, "(50%)"},
        {"a dollar in parentheses", {-5, false, 4, 2}, u"($5.00)", true, "($5.00)"},
        {"a positive in parentheses keeps its format", {5, false, 4, 0}, u"(5)", false, "5"},
        {"another currency keeps its format", {169, false, 4, 2}, u"\u20AC169.00", false, "169.00"},
        {"a dollar of other digits keeps its format", {169, false, 4, 2}, u"$169", false, "169.00"},
        {"a date is no currency", {-1461, false, 5, 2}, u"$12/31/99", false, "12/31/99"},
    };
    AWShownText shown;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AWNumber number = c.number;
        EXPECT_EQ(shown.Shows(number, c.workbook), c.shows);
        EXPECT_EQ(Narrow(shown.Render(number)), c.appleWorks);
        EXPECT_EQ(number.value, c.number.value) << "the value stays";
    }
}

TEST(AWShownText, TextsThatDifferInSpacesAloneAreTheSame)
{
    const struct {
        std::u16string a, b;
        bool same;
    } cases[] = {
        {u"", u"", true},
        {u" ", u"", true},
        {u"1 234", u"1234", true},
        {u"1\u00A0234\u202F", u"1234", true},
        {u"foo ", u"foo", true},
        {u"foo", u"foo kg", false},
        {u"12:00", u"12:00 PM", false},
        {u"ab", u"abc", false},
        {u"", u"0", false},
        {u"a", u"A", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AWShownText::SameButSpaces(c.a, c.b), c.same) << Narrow(c.a) << " | " << Narrow(c.b);
        EXPECT_EQ(AWShownText::SameButSpaces(c.b, c.a), c.same) << "either way";
    }
}

// A text goes into AppleWorks as its own: it shows as the workbook did but for the room its format's
// skips and fills made, never a literal its format added, a space too.
TEST(AWShownText, ATextShowsAsItIsButForItsFormatsPadding)
{
    const struct {
        const char16_t* own;
        const char16_t* workbook;
        const char16_t* code;
        bool same;
    } cases[] = {
        {u"foo", u"foo", u"@", true},
        {u"foo", u" foo ", u"_(@_)", true},
        {u"foo", u" foo ", u"_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)", true}, // an accounting format
        {u"foo", u" foo", u"* @", true},
        {u"foo", u"foo ", u"[Red][<-25]General;[Blue][>25]General;[Green]General;[Yellow]General\\ ", false},
        {u"foo", u"foo ", u"@\" \"", false},
        {u"foo", u"foo kg", u"@\" kg\"", false},
        {u"foo", u"ID-foo", u"\"ID-\"@", false},
        {u"foo", u"foo ", u"", false}, // no code to tell whose the space is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.code));
        EXPECT_EQ(AWShownText::ShowsTextAsItIs(c.own, c.workbook, c.code), c.same);
    }
}
