// Compiled sections: which shapes get a plan, that a plan writes what the
// general renderers write, and the whole engine against values worked out
// apart from this code.
#include "plugins/common/tests/FormatTestSupport.h"

#include "plugins/common/ExFormatPlan.h"
#include "plugins/common/ExFormatRender.h"
#include "plugins/common/ExNumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace formattest;

namespace {

// The separators and the 1904 flag that these tests write are static state of ExFormat, shared by
// every test in the process. Resetting on both sides keeps German separators or a 1904 date system
// from leaking into the next test, and TearDown still runs when an ASSERT leaves the test body
// early.
class ExFormatPlanTest : public ::testing::Test {
protected:
    void SetUp() override { ExFormat::ResetLocalSettings(); }
    void TearDown() override { ExFormat::ResetLocalSettings(); }
};

// Keeps the code's characters beside what was derived from them, because the general renderers are
// handed the characters again together with info when their output is compared with the plan's.
struct Compiled {
    std::u16string code;
    SVFormatInfo info;
    ExFormatPlan plan;
};

// The first section of code, classified and compiled.
Compiled Compile(const std::string& code)
{
    // The steps depend on each other: chars points into c.code, so the code is stored first and
    // not changed afterwards, and CheckFormat fills the info that Compile then reads. The length
    // goes in as SInt16, so a test code must stay below 32768 UTF-16 units.
    Compiled c;
    c.code = FromUTF8(code);
    const auto* chars = reinterpret_cast<const UniChar*>(c.code.data());
    ExFormat::CheckFormat(chars, SInt16(c.code.size()), &c.info);
    c.plan.Compile(chars, SInt16(c.code.size()), c.info);
    return c;
}

std::string Text(const ExFormatText& out)
{
    return ToUTF8(out.Chars(), out.Length());
}

// What the general renderers write for a number section.
std::string GeneralNumber(const Compiled& c, double value)
{
    ExNumberText text;
    // The rounding happens here, before the layout: a section flagged fixed is rounded to
    // info.decimals places, any other to a whole number. FormatFloatPoint then gets both the
    // original value and the rounded digits.
    if (c.info.flags & kSVFormatFixed)
        text.SetShown(value, ExNumberText::Notation::fixedWithPoint, c.info.decimals);
    else
        text.SetWhole(value);
    ExFormatText out;
    ExFormatRender::FormatFloatPoint(value, text, reinterpret_cast<const UniChar*>(c.code.data()),
        SInt16(c.code.size()), c.info, out);
    return Text(out);
}

std::vector<double> NumberValues()
{
    // Hand-picked edges: both zeros, ties such as 0.125 and decimals whose binary value lies just
    // beside a tie (2.675, 1.005), carries into a new digit (999.995), the smallest positive
    // double (5e-324), and sizes near 2^52 and 2^53, where a double runs out of fraction bits.
    std::vector<double> values = {0, -0.0, 0.5, -0.5, 1, 9, 10, 99, 100, 999, 1000, 9999, 10000, 123456, 1234567,
        0.125, 2.675, 1.005, 0.005, 0.0049999, 999.995, 999999.995, -0.001, 1e-9, 5e-324, 4503599627370495.5,
        3.999999e15, 4e15, 9007199254740993.0, 1e20, -1e20, 1e300, 0.155, -22.575, 0.004999999999999999,
        2.4999999999999996, 0.49999999999999994, 99999999999999.95, 999999999999999.4, 1.5e15 + 0.5, 0.1, 0.01,
        0.05, 0.0001, 1.1, 12.3, 12.30001};
    // A constant seed gives the same sequence on every run, so a failing value can be reproduced.
    std::mt19937_64 random(11);
    for (int i = 0; i < 400; ++i) {
        // Exponents run from -4 to 11. The remainder is made an int before 4 is subtracted, since
        // random() is unsigned and a remainder of 0 would otherwise wrap to a huge exponent.
        const double magnitude = std::pow(10.0, int(random() % 16) - 4);
        // The factor runs from -1 (remainder 0) to 0.999999 (remainder 1999999), so both signs
        // occur. The line after it adds amounts in hundredths, from 0 to 999999.99.
        values.push_back((double(random() % 2000000) / 1000000 - 1) * magnitude);
        values.push_back(double(random() % 100000000) / 100);
    }
    return values;
}

TEST_F(ExFormatPlanTest, CommonShapesHavePlans)
{
    using Kind = ExFormatPlan::Kind;
    // Pins which path a code takes, not what it writes. Adding a shape to the plans means moving
    // its row out of the none group here and adding the code to the comparison tests below.
    const struct {
        const char* code;
        Kind kind;
    } cases[] = {
        {"General", Kind::general},
        {"[Red]General", Kind::general},
        {"General_)", Kind::general},
        {"0", Kind::integer},
        {"#,##0", Kind::integer},
        {"0.00", Kind::fixed},
        {"#,##0.00_);(#,##0.00)", Kind::fixed},
        {"\"$\"#,##0.00", Kind::fixed},
        {"0.0%", Kind::fixed},
        {"[Red]0.00", Kind::fixed},
        {"0,000", Kind::integer},
        {"0.0#", Kind::fixed},
        {"#.##", Kind::fixed},
        {"yyyy-mm-dd", Kind::dateTime},
        {"dddd, mmmm d, yyyy", Kind::dateTime},
        {"d-mmm-yy", Kind::dateTime},
        {"[$-409]mmmm d, yyyy", Kind::dateTime},
        {"h:mm", Kind::dateTime},
        {"m/d/yy h:mm AM/PM", Kind::dateTime},
        {"[h]:mm:ss", Kind::dateTime},
        {"yyyy AM/PM", Kind::dateTime},
        // Left to the general renderers.
        {"", Kind::none},
        {"\"Total: \"General", Kind::none},
        {"@", Kind::none},
        {"0.00E+00", Kind::none},
        {"# ?/?", Kind::none},
        {"??0.00", Kind::none},
        {".00", Kind::none},                // no integer place
        {"000-00-0000", Kind::none},        // digits after a literal
        {"0.00\" \"0", Kind::none},
        {"0.#0", Kind::none},               // an optional decimal before a fixed one
        {"mm:ss.0", Kind::none},            // fractions of a second
        {"hh:mm:ss.000", Kind::none},
        {"\"none\"", Kind::none},
    };
    // The checks are EXPECT, so one wrong row does not hide the others, and the trace names the
    // code that failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Compile(c.code).plan.GetKind(), c.kind);
    }
}

TEST_F(ExFormatPlanTest, NumberPlansWriteWhatTheGeneralRenderersWrite)
{
    // Every code here must get a plan, as the ASSERT on its kind demands. The \x escapes are UTF-8
    // bytes. A hex escape takes in all hex digits that follow it, so the character after the last
    // byte must not be one; in the euro code it is '-'.
    const char* const codes[] = {"0", "#", "#,##0", "#,##0.00", "0.00", "0.000000000000000", "0,000", "00000",
        "#,###", "##,##0", "0,0", "#,##0,", "#0.0#", "0.", "\"$\"#,##0.00", "$#,##0_);($#,##0)",
        "[$\xE2\x82\xAC-2] #,##0.00", "#,##0.00 \xE2\x82\xAC", "0.0%", "\\+0", "0\" kg\"", "_(* #,##0_)",
        "[Red]-0.00", "(0)", "0.00_);[Red](0.00)", "#.##", "0.0##", "#,##0.0#", "#.00", "#,###.##", "0.##%",
        "#,##0.###############",
        "00,000", "0,0000", "#,0000", "0,0,000", "000000,0", "* #,##0", "0*-", "#,##0_);[Red](#,##0)",
        "0_)\"x\"", "#,##0.00_)_)\" kg\"_)", "0.0_)%", "0_) ", "_(0_)\"x\"", "\"x\"_(0", "\"$\"_(_(#,##0.00_)",
        "_(\"$\"* #,##0_)", "\"\"_(0", "[Red]\"x\"_(0\"\"_)"};
    const std::vector<double> values = NumberValues();
    // The settings a German system gives: the separator is the point.
    for (const bool german : {false, true}) {
        // The separators are set before each code is compiled and stay in force while both sides
        // write. The codes themselves are the same in both passes, with ',' and '.' as their own
        // characters.
        ExFormat::thousSep = german ? '.' : ',';
        ExFormat::decimalPt = german ? ',' : '.';
        for (const char* code : codes) {
            const Compiled c = Compile(code);
            ASSERT_NE(c.plan.GetKind(), ExFormatPlan::Kind::none) << code;
            for (const double value : values) {
                ExFormatText out;
                // Having a plan does not oblige it to take each value: PutNumber may decline one
                // by returning false. It must then have written nothing, so that out can still be
                // filled another way.
                if (c.plan.PutNumber(value, out))
                    ASSERT_EQ(Text(out), GeneralNumber(c, value)) << code << " with " << value;
                else
                    ASSERT_EQ(out.Length(), 0) << code << " with " << value;
            }
        }
    }
    // Separators the general renderer would count as digits: no plan.
    ExFormat::thousSep = '1';
    // decimalPt is still ',' from the German pass, and only the thousands separator has changed.
    // The refusal is checked on PutNumber rather than on the plan's kind.
    ExFormatText out;
    EXPECT_FALSE(Compile("#,##0").plan.PutNumber(12345, out));
    EXPECT_EQ(out.Length(), 0);
}

TEST_F(ExFormatPlanTest, DateAndTimePlansWriteWhatTheGeneralRenderersWrite)
{
    const char* const codes[] = {"yyyy-mm-dd", "yy-m-d", "d/m/yyyy", "dd.mm.yy", "mmmm d, yyyy", "ddd dddd",
        "mmmmm mmm", "yyyy\\-mm\\-dd", "yyyy\"\xE5\xB9\xB4\"m\"\xE6\x9C\x88\"", "[$-409]d-mmm-yy", "yyyy\\/mm\\:dd",
        "m,d y yyy dddddd mmmmmm", "d_)m", "h:mm", "hh:mm:ss", "h:mm:ss AM/PM", "h:mm a/p", "hh AM/PM",
        "[h]:mm:ss", "mm:ss", "m/d/yy h:mm", "d/m/yyyy hh:mm:ss", "yyyy AM/PM", "h AM", "s ss sss", "[h]",
        "yyyy*-mm", "*-hh:mm", "_(h:mm_)", "\"at\"_(_(h_)mm_)\"h\"", "h_)\"\"", "\"\"_)h", "yyyy_)[$-409]mm_)AM/PM"};
    // Clusters around the places where the conversion changes: serial 60, the 29 February 1900
    // that the calendar lacks; 1462, where the 1904 system begins; fractions that do or do not
    // round up to midnight; 2958465, the last day of 9999; then negative, far too large and
    // non-finite serials.
    std::vector<double> serials = {0, 0.5, 1, 31, 32, 59, 59.999999, 60, 60.99999999, 61, 1461, 1462, 1463,
        36526, 36526.999994, 36526.999995, 2958465, 2958465.99999999, 2958466, 11000000, 11000001, -1, -0.5,
        -1.2, -60, -693593, -11000000, NAN, INFINITY};
    std::mt19937_64 random(5);
    for (int i = 0; i < 300; ++i)
        serials.push_back(double(random() % 3000000) + double(random() % 86400) / 86400);
    // Each pass switches two settings at once, the date system and the date separator, so '/' in a
    // code is tried with both separators without a further loop.
    for (const bool system1904 : {false, true}) {
        ExFormat::s1904DateSystem = system1904;
        ExFormat::dateSep = system1904 ? '.' : '/';
        for (const char* code : codes) {
            const Compiled c = Compile(code);
            ASSERT_EQ(c.plan.GetKind(), ExFormatPlan::Kind::dateTime) << code;
            for (const double serial : serials) {
                for (const UInt8 shiftIn : {UInt8(0), UInt8(1)}) {
                    SCOPED_TRACE(std::string(code) + " with " + std::to_string(serial));
                    // NumToDate gets copies made afresh for each round, so whatever it does to
                    // them cannot reach the next one. Both writers get the untouched serial, but
                    // PutDate gets shift as it stands after the conversion, while FormatDate gets
                    // shiftIn.
                    double working = serial;
                    UInt8 shift = shiftIn;
                    LongDateRec date;
                    const bool shown = ExFormat::NumToDate(&working, date, shift, 0);
                    ExFormatText planned;
                    ASSERT_EQ(c.plan.PutDate(serial, shift != 0, planned), shown);
                    // Where NumToDate finds no date to show, date holds nothing to compare, so the
                    // test only requires that the plan refused as well and wrote nothing.
                    if (!shown) {
                        EXPECT_EQ(planned.Length(), 0);
                        continue;
                    }
                    // FormatDate works on a copy because it can add flags to the info it is given.
                    // c.info stays as classified, and the last assertion checks that DateFlags
                    // supplies just what the general renderer would have added.
                    SVFormatInfo info = c.info;
                    ExFormatText general;
                    ExFormatRender::FormatDate(serial, shiftIn, date, reinterpret_cast<const UniChar*>(c.code.data()),
                        SInt16(c.code.size()), info, general);
                    ASSERT_EQ(Text(planned), Text(general));
                    ASSERT_EQ(c.info.flags | c.plan.DateFlags(), info.flags);
                }
            }
        }
    }
}

// Digits from Python's decimal module (the exact binary value rounded half
// up to 15 significant digits, then to the places, grouped by three), dates
// from its datetime module (the 1900 count one day ahead of the calendar up
// to its 29 February, serial 60).
TEST_F(ExFormatPlanTest, MatchesValuesWorkedOutApart)
{
    // Some rows by hand: 99950000000 is 9.995E+10, whose mantissa rounds to 10.00 and carries to
    // 1.00E+11. 45657.6875 has 0.6875 * 24 = 16.5 hours, hence 16:30. The two date systems lie
    // 1462 days apart, so 36526 and 35064 are both 2000-01-01. Weekdays follow the serial, so
    // before serial 60 they stand one day behind the real calendar: 1900-01-01 shows Sunday,
    // though it was a Monday.
    const struct {
        const char* code;
        double value;
        UInt8 system1904;
        const char* shown;
    } cases[] = {
        {"#,##0.00", 0.125, 0, "0.13"},
        {"#,##0.00", -0.125, 0, "-0.13"},
        {"#,##0.00", 2.675, 0, "2.68"}, // 2.67499999999999982..., typed 2.675
        {"#,##0.00", 1.005, 0, "1.01"},
        {"#,##0.00", 1234567.895, 0, "1,234,567.90"}, // 1234567.89500000001...
        {"#,##0.00", 999999.995, 0, "1,000,000.00"},  // 999999.99499999999...
        {"#,##0.00", -0.001, 0, "-0.00"},
        {"#,##0.00", 12345678901234.5, 0, "12,345,678,901,234.50"},
        {"0.000", 1.0005, 0, "1.001"},
        {"0.000", 2.0625, 0, "2.063"},
        {"0.0", 0.05, 0, "0.1"},
        {"0.0", 0.35, 0, "0.4"},
        {"0", 2.5, 0, "3"},
        {"0", -2.5, 0, "-3"},
        {"0", 0.49999999999999994, 0, "1"}, // 0.500000000000000 to 15 digits
        {"#,##0", 123456789012345.0, 0, "123,456,789,012,345"},
        {"#,##0", -1234.5, 0, "-1,235"},
        {"0%", 0.125, 0, "13%"},
        {"0.00%", 0.0012345, 0, "0.12%"},
        {"0.00;(0.00)", -2.5, 0, "(2.50)"},
        {"0.00E+00", 11250, 0, "1.13E+04"},
        {"0.00E+00", -98765.4321, 0, "-9.88E+04"},
        {"0.00E+00", 99950000000.0, 0, "1.00E+11"},
        {"", 0, 0, "0"},
        {"", -0.0, 0, "0"},
        {"", 999999999, 0, "999999999"},
        {"", -123456789, 0, "-123456789"},
        {"", 1e9, 0, "1000000000"}, // all ten digits fit the ten characters
        {"yyyy-mm-dd dddd", 1, 0, "1900-01-01 Sunday"},
        {"yyyy-mm-dd dddd", 59, 0, "1900-02-28 Tuesday"},
        {"yyyy-mm-dd dddd", 60, 0, "1900-02-29 Wednesday"},
        {"yyyy-mm-dd dddd", 61, 0, "1900-03-01 Thursday"},
        {"yyyy-mm-dd dddd", 1461, 0, "1903-12-31 Thursday"},
        {"yyyy-mm-dd dddd", 1462, 0, "1904-01-01 Friday"},
        {"yyyy-mm-dd dddd", 36526, 0, "2000-01-01 Saturday"},
        {"yyyy-mm-dd dddd", 36526.5, 0, "2000-01-01 Saturday"},
        {"yyyy-mm-dd dddd", 36526.999994, 0, "2000-01-01 Saturday"}, // 23:59:59.48
        {"yyyy-mm-dd dddd", 36526.999995, 0, "2000-01-02 Sunday"},   // 23:59:59.57 rounds to midnight
        {"yyyy-mm-dd dddd", 45657, 0, "2024-12-31 Tuesday"},
        {"yyyy-mm-dd dddd", 2958465, 0, "9999-12-31 Friday"},
        {"yyyy-mm-dd dddd", 0, 1, "1904-01-01 Friday"},
        {"yyyy-mm-dd dddd", 1, 1, "1904-01-02 Saturday"},
        {"yyyy-mm-dd dddd", -1, 1, "-1904-01-02 Saturday"}, // the date of its magnitude
        {"yyyy-mm-dd dddd", 35064, 1, "2000-01-01 Saturday"},
        {"yyyy-mm-dd dddd", 2957003, 1, "9999-12-31 Friday"},
        {"d-mmm-yy", 45292, 0, "1-Jan-24"},
        {"h:mm:ss", 0.5, 0, "12:00:00"},
        {"h:mm AM/PM", 0.75, 0, "6:00 PM"},
        {"h:mm a/p", 0, 0, "12:00 a"},
        {"hh:mm:ss", 36526.999994, 0, "23:59:59"}, // 86399.48 seconds
        {"yyyy-mm-dd hh:mm", 36526.999995, 0, "2000-01-02 00:00"},
        {"[h]:mm", 1.5, 0, "36:00"},
        {"m/d/yy h:mm", 45657.6875, 0, "12/31/24 16:30"},
        {"mmmmm", 45292, 0, "J"},
        {"yyyy-mm-dd", NAN, 0, "#NUM!"},
    };
    for (const auto& c : cases) {
        // std::to_string prints six decimals, so 0.49999999999999994 appears in the trace as
        // 0.500000.
        SCOPED_TRACE(std::string(c.code) + " with " + std::to_string(c.value));
        // Set for every row, so the rows do not depend on their order.
        ExFormat::s1904DateSystem = c.system1904;
        EXPECT_EQ(Render(c.code, c.value, 1).text, c.shown);
    }
}

TEST_F(ExFormatPlanTest, GeneralAloneKeepsItsColourUnlessOtherCharactersStand)
{
    // color is what the rendering returns, classifiedColor what the section's info holds. They
    // differ only in the skip row, where the info has no colour but the text still comes out red.
    // In the last row -0.25 falls to the second section, which shows it without a sign.
    const struct {
        const char* code;
        double value;
        const char* shown;
        UInt8 color;
        UInt8 classifiedColor;
    } cases[] = {
        {"[Red]General", 1234.5, "1234.5", 2, 2},
        {"[Red]General_)", -5, "-5", 2, kSVFormatNoColor}, // a skip is another character
        {"[Blue]General", 1e20, "1E+20", 4, 4},
        {"General;[Red]General", -0.25, "0.25", 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const Rendered r = Render(c.code, c.value, 1);
        EXPECT_EQ(r.text, c.shown);
        EXPECT_EQ(r.color, c.color);
        EXPECT_EQ(r.info.colorIndex, c.classifiedColor);
        EXPECT_TRUE(r.info.flags & kSVFormatGeneral);
    }
}

TEST(ExFormatRenderDigits, CountsAndWritesDigits)
{
    // The rows step over changes in digit count, over 2^32, and end at the largest UInt64. That
    // one needs 20 digits and 6 commas, 26 characters, which fits the buffer of 32.
    const struct {
        UInt64 value;
        int digits;
        const char* grouped;
    } cases[] = {
        {0, 1, "0"},
        {9, 1, "9"},
        {10, 2, "10"},
        {999, 3, "999"},
        {1000, 4, "1,000"},
        {4294967295u, 10, "4,294,967,295"},
        {4294967296u, 10, "4,294,967,296"},
        {9999999999999999u, 16, "9,999,999,999,999,999"},
        {18446744073709551615u, 20, "18,446,744,073,709,551,615"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grouped);
        EXPECT_EQ(ExFormatRender::CountDigits(c.value), c.digits);
        UniChar buffer[32];
        // Digits are written backwards: the function is given the position one past the end and
        // returns the first character written, so the length is the end minus the returned
        // pointer.
        const UniChar* start = ExFormatRender::PutDigitsBefore(c.value, ',', buffer + 32);
        EXPECT_EQ(ToUTF8(start, size_t(buffer + 32 - start)), c.grouped);
    }
    // The last digits, zero-padded, leave the rest.
    UInt64 value = 12345;
    UniChar buffer[8];
    // value is changed in place as its digits are used up. Seven places take all five digits of
    // 12345 and pad two zeros in front, which leaves 0.
    const UniChar* start = ExFormatRender::PutDecimalsBefore(value, 7, buffer + 8);
    EXPECT_EQ(ToUTF8(start, size_t(buffer + 8 - start)), "0012345");
    EXPECT_EQ(value, 0u);
}

// What is inserted goes before what stood there; what passes the capacity is dropped, the end first,
// and the text says it overflowed.
TEST(ExFormatTextTest, InsertsWithinTheCapacity)
{
    const UInt16 full = ExFormatText::kCapacity;
    struct Case {
        UInt16 length; // of "abc..." before
        UInt16 at;
        UInt16 count;
        UInt16 lengthAfter;
        const char* start; // the text from at - 1 (from at where at is 0) on, as far as given
        bool overflowed;
    };
    // The letter before the last place, and the space inserted at it.
    const std::string beforeLast = std::string(1, char('a' + (full - 2) % 26)) + " ";
    // Text position i holds the letter 'a' + i % 26. With full - 1 letters and 3 spaces inserted,
    // the length would be full + 2, so the last two letters go. beforeLast must outlive this
    // table, which keeps only its c_str() pointer.
    const Case cases[] = {
        {3, 1, 2, 5, "a  bc", false},
        {3, 0, 1, 4, " abc", false},
        {3, 3, 2, 5, "c  ", false},
        {3, 4, 2, 3, "", false}, // past the end: nothing
        {UInt16(full - 3), 1, 3, full, "a   bc", false},
        {UInt16(full - 1), 1, 3, full, "a   bc", true},
        {full, UInt16(full - 1), 1, full, beforeLast.c_str(), true}, // the last letter dropped
        {2, 1, UInt16(full + 5), full, "a   ", true}, // the 'b' and the spaces past the end dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " " + std::to_string(c.at) + " " + std::to_string(c.count));
        // A new text for each row, because the overflow mark would otherwise stay set from an
        // earlier one.
        ExFormatText out;
        for (UInt16 i = 0; i < c.length; ++i)
            out.Put(UniChar('a' + i % 26));
        out.Insert(c.at, ' ', c.count);
        EXPECT_EQ(out.Length(), c.lengthAfter);
        EXPECT_EQ(out.Overflowed(), c.overflowed);
        // Starts one character before the insertion so that the kept neighbour is checked too. The
        // test for 0 avoids an unsigned wrap.
        const size_t from = c.at > 0 ? c.at - 1 : 0;
        const std::string start = c.start;
        // Must be an ASSERT, since the loop below reads up to this position. In the row that
        // inserts past the end, from is 3 and start is empty, which just meets the length of 3.
        ASSERT_LE(from + start.size(), out.Length());
        std::string got;
        for (size_t i = 0; i < start.size(); ++i)
            got += char(out.Chars()[from + i]);
        EXPECT_EQ(got, start);
    }
}

// A character put past the capacity is dropped and overflows the text, until it is cleared.
TEST(ExFormatTextTest, PuttingPastTheCapacityOverflows)
{
    ExFormatText out;
    for (UInt16 i = 0; i < ExFormatText::kCapacity; ++i)
        out.Put('x');
    // A text filled exactly to the capacity has lost nothing and is not overflowed; only the first
    // dropped character sets the mark.
    EXPECT_FALSE(out.Overflowed());
    out.Put('y');
    EXPECT_TRUE(out.Overflowed());
    EXPECT_EQ(out.Length(), ExFormatText::kCapacity);
    EXPECT_EQ(out.Chars()[ExFormatText::kCapacity - 1], 'x');
    // whole is empty and has dropped nothing itself, so its mark can only come from out. This lets
    // a text assembled from parts report that a part was cut short.
    ExFormatText whole;
    whole.TakeOverflow(out);
    EXPECT_TRUE(whole.Overflowed());
    out.Clear();
    EXPECT_FALSE(out.Overflowed());
}

TEST(ExFormatTextTest, ExtendsOnlyWhenEverythingFits)
{
    ExFormatText out;
    out.PutASCII("ab");
    // Extend lengthens the text at once and returns where the new characters belong, leaving the
    // caller to fill them in. Here 2 + (kCapacity - 2) reaches the capacity exactly, the largest
    // request that succeeds.
    UniChar* at = out.Extend(ExFormatText::kCapacity - 2);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at, out.Chars() + 2);
    EXPECT_EQ(out.Length(), ExFormatText::kCapacity);
    out.Clear();
    out.PutASCII("ab");
    // One character more than fits. Unlike Put and Insert, which keep what fits and mark the
    // overflow, Extend refuses the whole request and changes neither the length nor the mark.
    EXPECT_EQ(out.Extend(ExFormatText::kCapacity - 1), nullptr);
    EXPECT_EQ(out.Length(), 2); // nothing reserved
    EXPECT_FALSE(out.Overflowed()); // the caller writes the text otherwise
}

} // namespace
