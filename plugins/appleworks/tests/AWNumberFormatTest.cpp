// AppleWorks number formats: built-in patterns chosen by index, decimals and
// flags, rendered values, dates, times, and the system's date order.
#include "plugins/appleworks/AWNumberFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Render(UInt16 index, UInt8 decimals, bool thousands, bool parentheses, double value)
{
    AWNumberFormat format(index, decimals, thousands, parentheses);
    UInt8 color;
    SVFormatInfo info;
    ExFormatText out;
    if (!format.FormatNumber(value, color, info, out))
        return "<none>";
    std::string text;
    for (UInt16 i = 0; i < out.Length(); ++i)
        text += char(out.Chars()[i]);
    return text;
}

// Gives the pattern a format builds from its index and flags without rendering a value, so a wrong
// pattern and a wrong rendering fail in different tests.
std::string PatternOf(UInt16 index, UInt8 decimals, bool thousands, bool parentheses)
{
    AWNumberFormat format(index, decimals, thousands, parentheses);
    UInt32 bytes = 0;
    const UniChar* units = format.Pattern(bytes);
    std::string text;
    // The length comes back in bytes and a UniChar takes two, so 8 bytes are 4 characters. A plain
    // General reports 0 bytes, and the loop then never reads the pointer.
    for (UInt32 i = 0; i < bytes / 2; ++i)
        text += char(units[i]);
    return text;
}

// Reads a Pascal string: byte 0 holds the length and the text starts at byte 1, with no reliance
// on a terminating zero.
std::string Str(const unsigned char* pascal)
{
    return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
}

} // namespace

// Parentheses add a second section for negatives, so "0.00" becomes "0.00;(0.00)". The date row
// passes 5 decimals and both flags to show that its pattern ignores them.
TEST(AWNumberFormat, PatternsFromIndexDecimalsAndFlags)
{
    struct Case {
        UInt16 index;
        UInt8 decimals;
        bool thousands, parentheses;
        const char* pattern;
    } const cases[] = {
        {0, 2, false, false, ""},
        {0, 2, true, false, "General"},
        {0, 2, true, true, "General;(General)"},
        {1, 2, true, false, "$#,##0.00"},
        {4, 2, false, true, "0.00;(0.00)"},
        {4, 0, false, false, "0"},
        {1, 3, false, true, "$0.000;($0.000)"},
        {2, 1, true, false, "#,##0.0%"},
        {3, 4, false, false, "0.0000e+#0"},
        {4, 3, true, true, "#,##0.000;(#,##0.000)"},
        {6, 5, true, true, "mmm d, yyyy"},
        {17, 2, false, false, "h\\:mm\\:ss"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PatternOf(c.index, c.decimals, c.thousands, c.parentheses), c.pattern) << c.index;
}

// Dates count days from 1 January 1904, so 0 is 1/1/04 and 35855 is March 2, 2002; the fraction is
// the time of day, 0.75 being 18:00. The sign is taken before rounding: -0.4 without decimals
// still shows as (0), while a true zero gets no parentheses.
TEST(AWNumberFormat, RendersValues)
{
    struct Case {
        UInt16 index;
        UInt8 decimals;
        bool thousands, parentheses;
        double value;
        const char* text;
    } const cases[] = {
        {4, 2, false, false, 3.14159, "3.14"},
        // Integer patterns round, halves away from zero, from the decimal typed.
        {4, 0, false, false, 435.84, "436"},
        {4, 0, false, false, 2.7, "3"},
        {4, 0, false, false, -2.7, "-3"},
        {4, 0, false, false, 2.5, "3"},
        {4, 0, false, false, -2.5, "-3"},
        {4, 0, false, false, 2.4999, "2"},
        {1, 0, false, false, 2.99, "$3"},
        {1, 0, true, false, 1234.5, "$1,235"},
        {2, 0, false, false, 0.256, "26%"},
        {2, 0, false, false, 0.29, "29%"},    // not the 28.999999999999996 the product holds
        {2, 0, false, false, 0.125, "13%"},
        {4, 0, false, true, -0.4, "(0)"},
        {4, 0, false, false, 2.9999999999999996, "3"},
        {4, 2, false, false, 1.005, "1.01"},  // a tie of the decimal typed rounds up
        {1, 2, true, false, 1234.5, "$1,234.50"},
        {2, 2, false, false, 0.256, "25.60%"},
        {3, 2, false, false, 12345, "1.23e+4"},
        {4, 2, false, true, -2, "(2.00)"},
        {4, 2, false, true, 0, "0.00"},
        {0, 2, false, false, 1234.5678, "1234.5678"}, // General keeps its digits; the cell pane fits them
        {0, 2, true, false, 1234567, "1,234,567"},
        {5, 2, false, false, 0, "1/1/04"},
        {5, 2, false, false, -1, "12/31/03"}, // AppleWorks's days before its day 0 are dates
        {14, 2, false, false, 36525.5, "12:00 PM"},
        {16, 2, false, false, 0.75, "18:00"},
        {7, 2, false, false, 35855, "March 2, 2002"},
        {6, 2, false, false, 35855, "Mar 2, 2002"},
        {9, 2, false, false, 35856, "Sunday, March 3, 2002"},
        {34, 2, false, false, 1, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.index << " value " << c.value);
        EXPECT_EQ(Render(c.index, c.decimals, c.thousands, c.parentheses, c.value), c.text);
    }
}

TEST(AWNumberFormat, ReportsFlagsOfTheFormat)
{
    AWNumberFormat format(4, 2, true, true);
    UInt8 color;
    SVFormatInfo info;
    ExFormatText out;
    // An ASSERT, because color and info start without values and the checks below read what this
    // call fills in.
    ASSERT_TRUE(format.FormatNumber(1234.5, color, info, out));
    EXPECT_TRUE(info.flags & kSVFormatThousands);
    EXPECT_TRUE(info.flags & kSVFormatParentheses);
    EXPECT_TRUE(info.flags & kSVFormatFixed);
    EXPECT_EQ(info.decimals, 2);
    AWNumberFormat time(14, 2, false, false);
    ASSERT_TRUE(time.FormatNumber(0.5, color, info, out));
    // The mask drops other flags, then the comparison requires all three bits; a plain truth test
    // would pass with just one.
    EXPECT_EQ(info.flags & (kSVFormatTime | kSVFormatAmPm | kSVFormatFraction),
        kSVFormatTime | kSVFormatAmPm | kSVFormatFraction);
}

// These calls change patterns shared by the whole process, so the test must end with the reset.
// Its checks are EXPECTs, which let it get there after a mismatch.
TEST(AWNumberFormat, SystemDateOrderRewritesTheShortDate)
{
    AWNumberFormat::ChangeBuiltInDateFormat(1, 0xE0);
    EXPECT_EQ(Str(AWNumberFormat::BuiltInPattern(5)), "dd\\/mm\\/yyyy");
    // The second call replaces the first one's result: without 0x80 and 0x40 the month falls to m
    // and the year to yy, while dd stays.
    AWNumberFormat::ChangeBuiltInDateFormat(1, 0x20);
    EXPECT_EQ(Str(AWNumberFormat::BuiltInPattern(5)), "dd\\/m\\/yy");
    AWNumberFormat::AddLeadZeroToInternalTime();
    EXPECT_EQ(Str(AWNumberFormat::BuiltInPattern(16)), "hh\\:mm");
    // A format constructed after the change picks it up: 0.25 of a day is 6 hours, now with its
    // leading zero.
    EXPECT_EQ(Render(16, 2, false, false, 0.25), "06:00");
    AWNumberFormat::ResetBuiltInPatterns();
    EXPECT_EQ(Str(AWNumberFormat::BuiltInPattern(5)), "m\\/d\\/yy");
}
