#include "plugins/common/tests/FormatTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace formattest;

namespace {

class ExFormatNumber : public ::testing::Test {
protected:
    void SetUp() override { ExFormat::ResetLocalSettings(); }
    void TearDown() override { ExFormat::ResetLocalSettings(); }
};

struct NumberCase {
    const char* code;
    double value;
    const char* expected;
    UInt32 flags; // expected flag set, 0 = not checked
};

TEST_F(ExFormatNumber, RendersNumberSections)
{
    const NumberCase cases[] = {
        {"0.00", -1.5, "-1.50", kSVFormatFixed},
        {"0.00;(0.00)", -2, "(2.00)", kSVFormatFixed | kSVFormatParentheses},
        {"0.00;(0.00)", 2, "2.00", kSVFormatFixed},
        {"#,##0", 1234567, "1,234,567", kSVFormatInteger | kSVFormatThousands},
        {"#,##0", -1234567, "-1,234,567", 0},
        {"0,000", 5, "0,005", 0},
        {"#,##0.00", 1234.5, "1,234.50", kSVFormatFixed | kSVFormatThousands},
        {"0.0,", 12345, "12.3", kSVFormatFixed},
        {"#,##0,,", 123456789, "123", 0},
        {"0%", 0.125, "13%", kSVFormatInteger | kSVFormatPercent},
        {"0.00%", 0.12345, "12.35%", 0},
        {"0.00", 0.125, "0.13", 0},
        {"0.00", -0.125, "-0.13", 0},
        {"0.00E+00", 12345, "1.23E+04", kSVFormatScientific},
        {"0.00E+00", 0.00012, "1.20E-04", kSVFormatScientific},
        {"0.00E-00", 12345, "1.23E04", 0},
        {"0.00E-00", 0.00012, "1.20E-04", 0},
        // The exponent goes in steps of the integer places, as the spreadsheet program shows it
        // (the CSV it wrote beside corpus/xmlss 2011__number_format.xls.xml has 12.3E+3 for
        // "##0.0E+0"; gnumeric's ssconvert shows every case here alike).
        {"##0.0E+0", 12345.6789, "12.3E+3", kSVFormatScientific},
        {"##0.0E+0", 12345, "12.3E+3", 0},
        {"##0.0E+0", 123456, "123.5E+3", 0},
        {"##0.0E+0", 1234, "1.2E+3", 0},
        {"##0.0E+0", 0.012345, "12.3E-3", 0},
        {"##0.0E+0", 0.5, "500.0E-3", 0},
        {"##0.0E+0", 1e-7, "100.0E-9", 0},
        {"##0.0E+0", -12345.6789, "-12.3E+3", 0},
        {"##0.0E+0", 1, "1.0E+0", 0},
        {"##0.0E+0", 0, "0.0E+0", 0},
        {"##0.0E+0", 99.96, "100.0E+0", 0}, // rounding carries inside the step
        {"##0.0E+0", 999.96, "1.0E+3", 0},  // and into the next one
        {"##0.00E+00", 12345.6789, "12.35E+03", 0},
        {"#0.0E+0", 12345.6789, "1.2E+4", 0},
        {"#0.0E+0", 123.45, "1.2E+2", 0},
        {"000.0E+0", 12345.6789, "012.3E+3", 0},
        {"000.0E+0", 123456, "123.5E+3", 0},
        {"0.00E+00", -12345, "-1.23E+04", 0},
        {".00", 0.5, ".50", kSVFormatFixed},
        {".00", -0.5, "-.50", 0},
        {".00", 1.5, "1.50", 0}, // integer digits show without integer places
        {".00", -12345, "-12345.00", 0},
        {"\"$\".00", 12, "$12.00", 0},
        {".0%", 1.5, "150.0%", 0},
        {"?", 0, " ", 0},
        {"0;-0;\"zero\"", 0, "zero", kSVFormatLiteral},
        {"0;-0;\"zero\"", -3, "-3", 0},
        {"0.00;", -1, "", 0},
        {"@", 3.5, "3.5", kSVFormatTextPlaceholder | kSVFormatLiteral},
        {"\"Total \"0", 42, "Total 42", kSVFormatInteger | kSVFormatLiteral},
        {"0\" kg\"", 7, "7 kg", 0},
        {"$#,##0_);($#,##0)", 1234, "$1,234", kSVFormatInteger | kSVFormatThousands | kSVFormatCurrency},
        {"$#,##0_);($#,##0)", -1234, "($1,234)", 0},
        {"[$\xE2\x82\xAC-2] #,##0.00", 5, "\xE2\x82\xAC 5.00", 0},
        {"#,##0.00 \xE2\x82\xAC", 5, "5.00 \xE2\x82\xAC", 0},
        {"000-00-0000", 123456789, "123-45-6789", 0},
        {"\"Total: \"General", 12, "Total: 12", kSVFormatGeneral | kSVFormatLiteral},
        {"GENERAL", -1.2, "-1.2", kSVFormatGeneral}, // in capitals, as LibreOffice writes it
        {"general", 12, "12", kSVFormatGeneral},
        // A ';' in quotes or after '\\' separates no sections.
        {"0.00\" a;b\"", -5, "-5.00 a;b", kSVFormatFixed | kSVFormatLiteral},
        {"\"x;y\"0", -5, "-x;y5", kSVFormatInteger | kSVFormatLiteral},
        {"#,##0\" pcs; net\"", -5, "-5 pcs; net", 0},
        {"0\\;0\" h\";(0)", -5, "(5)", 0},
        // A skip is room of a space between the number and text after it, none at the text's ends.
        {"0_)\"x\"", 64, "64 x", kSVFormatInteger | kSVFormatLiteral},
        {"0_)_)\" kg\"_)", 64, "64   kg", 0},
        {"#,##0.00_)[$\xEF\xB7\xBC-429]_ ", 1234.567, "1,234.57 \xEF\xB7\xBC", 0},
        {"0.0_)%", 0.5, "50.0 %", 0},
        {"0.0_)_)", 0.5, "0.5", 0},
        // Among an exponent's placeholders it is room before them, as among a fraction's parts.
        {"0.00E+0_)0", 12345, "1.23E+ 04", kSVFormatScientific},
        {"0.00E+0_)_)0\"x\"", 0.00012345, "1.23E-  04x", 0},
        {"0.00E+_)00", 12345, "1.23E+ 04", 0},
        {"0_)0.0_)0E+00", 12345, "0 1.2 3E+04", 0},
        // and so between text and the number after it.
        {"\"x\"_)0", 64, "x 64", 0},
        {"\"x\"_(0", -64, "-x 64", 0},
        {"\"x\"_(_(0\"y\"", 64, "x  64y", 0},
        {"\"$\"_(#,##0.00", 1234.5, "$ 1,234.50", 0},
        {"_(0", -64, "-64", 0},
        {"_(\"$\"* #,##0_)", -1234, "-$1,234", 0},
        {"\"x\"_(0;\"y\"_(0", -64, "y 64", 0},
        {"\"x\"_(.00", 0.5, "x .50", 0},
        {"[Red]_(\"x\"_(0", 64, "x 64", 0},
        {"0_)0\"x\"", 645, "64 5x", 0},
        // A fill stands beside nothing: the comma after it still groups.
        {"#*-,##0", 52099678, "52,099,678", kSVFormatInteger | kSVFormatThousands | kSVFormatLiteral},
        {"[<0]\"neg;\"0;0", -5, "neg;5", 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " with " + std::to_string(c.value));
        const Rendered r = Render(c.code, c.value);
        EXPECT_EQ(r.text, c.expected);
        if (c.flags) {
            EXPECT_EQ(r.info.flags, c.flags);
        }
    }
}

// General's text is the cell's whatever its column: every digit General shows (the cell pane
// shortens only what it draws).
TEST_F(ExFormatNumber, GeneralShowsEveryDigitItHas)
{
    struct Case { double value; const char* expected; } const cases[] = {
        {1234.5678, "1234.5678"},
        {12345678901, "12345678901"},
        {123456789012.0, "123456789012"},
        {201408, "201408"},
        {1.0 / 3, "0.333333333333333"},
        {-1.0 / 3, "-0.333333333333333"},
        {0.000001, "0.000001"},
        {1e-11, "1E-11"},
        {0.1, "0.1"},
        {0, "0"},
        {-42, "-42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Render("", c.value).text, c.expected);
        EXPECT_EQ(Render("General", c.value).text, c.expected);
    }
}

TEST_F(ExFormatNumber, ChoosesTheSectionBySign)
{
    struct Case { const char* code; double value; const char* expected; UInt8 color; } const cases[] = {
        {"[Green]0;[Red]-0;[Blue]\"zero\";@", 5, "5", 3},
        {"[Green]0;[Red]-0;[Blue]\"zero\";@", -5, "-5", 2},
        {"[Green]0;[Red]-0;[Blue]\"zero\";@", 0, "zero", 4},
        {"0;0", -5, "5", kSVFormatNoColor},
        {"0", -5, "-5", kSVFormatNoColor},
        {"[Red]\"none\"", 1, "none", 2},
        {"[Red]\"none\";0", 1, "none", 2},
        {"0;0;0;@;x", 1, "1", kSVFormatNoColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " with " + std::to_string(c.value));
        const Rendered r = Render(c.code, c.value);
        EXPECT_EQ(r.text, c.expected);
        EXPECT_EQ(r.color, c.color);
    }
}

// A first section with a condition makes the sections chosen by conditions: the first whose
// condition holds, the second without one for the negative numbers when a third takes the rest
// (else for all the rest), General where none applies. A section writes the minus sign itself
// only where it takes negative numbers alone; elsewhere the number keeps its sign.
TEST_F(ExFormatNumber, ConditionsChooseTheSectionAndWhoWritesTheSign)
{
    struct Case { const char* code; double value; const char* expected; UInt8 color; } const cases[] = {
        {"[>100]0.00;[<-100]0.0", 500, "500.00", kSVFormatNoColor},
        {"[>100]0.00;[<-100]0.0", -500, "500.0", kSVFormatNoColor},
        {"[>100]0.00;[<-100]0.0", 5, "5", kSVFormatNoColor}, // no condition holds
        {"[>100]0.00", -500, "-500", kSVFormatNoColor},
        {"[<0]\\(0\\);0", -5, "(5)", kSVFormatNoColor},
        {"[<=0]\\(0\\);0", -5, "(5)", kSVFormatNoColor},
        {"[=-1]0;0", -1, "1", kSVFormatNoColor},
        {"[<-5]\\(0\\);0", -10, "(10)", kSVFormatNoColor},
        {"[<-5]\\(0\\);0", -3, "-3", kSVFormatNoColor}, // the second takes positive numbers too
        {"[>=0]0.00;\\(0.00\\)", -5, "(5.00)", kSVFormatNoColor},
        {"[=0]\"-\";0.00", -5, "-5.00", kSVFormatNoColor},
        {"[=0]\"-\";0.00", 0, "-", kSVFormatNoColor},
        {"[>5]0;0;\"z\"", -3, "3", kSVFormatNoColor},
        {"[>5]0;0;\"z\"", 3, "z", kSVFormatNoColor},
        {"[>5]0;0;\"z\"", 0, "z", kSVFormatNoColor},
        {"[>=0]0;[<-5]0;0", -3, "3", kSVFormatNoColor}, // the third takes -5 to 0 alone
        {"[Red][<=100]0;[Blue][>100]0", 150, "150", 4},
        {"[Red][<=100]0;[Blue][>100]0", -50, "-50", 2},
        {"[>=1E3]0,\"K\";0", 2000, "2K", kSVFormatNoColor},
        {"[>1000.5]\"a\";\"b\"", 1000.5, "b", kSVFormatNoColor},
        {"[<>0]0.0;\"nil\"", 0, "nil", kSVFormatNoColor},
        {"[>100]0.00;@", 5, "5", kSVFormatNoColor}, // the text section takes no number
        {"[>100]0.00", std::numeric_limits<double>::quiet_NaN(), "#NUM!", kSVFormatNoColor},
        // Conditions elsewhere, and brackets that are no conditions, leave the choice by sign.
        {"0;[<-5]0;\"z\"", -3, "3", kSVFormatNoColor},
        {"0;0;[>5]0", 0, "0", kSVFormatNoColor},
        {"[>abc]0;0", -5, "5", kSVFormatNoColor},
        {"[>]0;0", -5, "5", kSVFormatNoColor},
        {"[>1e999]0;0", -5, "5", kSVFormatNoColor},
        {"\"[>5]\"0;0", 5, "[>5]5", kSVFormatNoColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " with " + std::to_string(c.value));
        const Rendered r = Render(c.code, c.value, 0);
        EXPECT_EQ(r.text, c.expected);
        EXPECT_EQ(r.color, c.color);
    }
}

// Among fewer than four sections the last is the text section when it holds '@': numbers take the
// sections before it, and a text takes it.
TEST_F(ExFormatNumber, TheLastSectionHoldingTextIsTheTextSection)
{
    struct Case { const char* code; double value; const char* expected; } const cases[] = {
        {"0.00;@", -5.25, "-5.25"},
        {"0.00;@", 0, "0.00"},
        {"0;-0;@", 0, "0"},
        {"0;-0;@", -3, "-3"}, // the second section's own minus
        {"@", -3.5, "-3.5"},
        {"0;0;0;@", -5, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " with " + std::to_string(c.value));
        EXPECT_EQ(Render(c.code, c.value).text, c.expected);
    }
    struct TextCase { const char* code; const char* expected; UInt8 changed; } const texts[] = {
        {"\"x\"@", "xabc", 1},
        {"0;\"t\"@", "tabc", 1},
        {"0;0;[Blue]\"t\"@", "tabc", 1},
        {"0;\"t\"", "abc", 0}, // no '@': no text section
        {"@;0", "abc", 0},
    };
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.code);
        const RenderedText r = RenderText(c.code);
        EXPECT_EQ(r.text, c.expected);
        EXPECT_EQ(r.changed, c.changed);
    }
}

TEST_F(ExFormatNumber, NegativeNumbersKeepTheirSignInFrontOfPadding)
{
    // The minus stands before the first digit placeholder that writes, not
    // between padding zeros and the digits.
    EXPECT_EQ(Render("0000", -5).text, "-0005");
    EXPECT_EQ(Render("00.00", -1.5).text, "-01.50");
    EXPECT_EQ(Render("???", -5).text, "-  5");
}

TEST_F(ExFormatNumber, FractionSections)
{
    const NumberCase cases[] = {
        {"# ?/?", 0.5, " 1/2", kSVFormatFraction},
        {"# ?/?", 1.5, "1 1/2", 0},
        {"# ?/?", -1.5, "-1 1/2", 0},
        {"# ?/?", 3, "3 ", 0},
        {"# ?/?", 0, "0 ", 0},
        // A '+' joining the whole number to the fraction is room where either shows nothing.
        {"#+?/?", 12.25, "12+1/4", 0},
        {"#+?/?", 3, "3 ", 0},
        {"#+?/?", 0, "0 ", 0},
        {"#+?/?", -0.5, "- 1/2", 0},
        {"#\"and\"?/?", 3, "3   ", 0},
        // A fill joins no parts: where it separates the whole number from the fraction it is room, and
        // among a numerator's placeholders it ends none of them.
        {"#*-?/?", 12.25, "12 1/4", 0},
        {"#*-?/?", 1.5, "1 1/2", 0},
        {"#*-?/?", -2.75, "-2 3/4", 0},
        {"#*-?/?", 0.5, " 1/2", 0},
        {"#*-?/?", 3, "3 ", 0},
        {"#* ?/?", 12.25, "12 1/4", 0},
        {"#*- ?/?", 12.25, "12 1/4", 0},
        {"# ?*x?/?\?", 12345, "12345 ", 0},
        {"# ?*x?/?\?", 12.3, "12  3/10", 0},
        {"# ?/?*=?", 12.3, "12 3/10", 0},
        // A '0' of the denominator past its digits pads it so that it reads as its value.
        {"# ?/?0", 12.25, "12 1/4", 0},
        {"# ?/?0", 1.5, "1 1/2", 0},
        {"# ?/00", 12.25, "12 1/04", 0},
        {"# ?/#0", 12.25, "12 1/4", 0},
        {"# ?\?/?0", 12.25, "12  1/4", 0},
        {"# ?/0?", 12.25, "12 1/04", 0},
        {"# ?/00", 12.3, "12 3/10", 0},
        {"?/000", 0.25, "1/004", 0},
        // Only a fixed denominator, after the bar, is a run of digits written whole: elsewhere a digit
        // is itself, and a '0' after it the numerator's place.
        {"# ?/10", 12.3, "12 3/10", 0},
        {"80/", 52099678, "852099678/", 0},
        {"8-80/", 1e20, "8-8100000000000000000000/", 0},
        // The whole number follows the number rule: its 0 beside a fraction only under a '0', its
        // commas grouping it.
        {"0 ?/?", 0.5, "0 1/2", 0},
        {"0 ?/?", -0.5, "-0 1/2", 0},
        {"0+?/?", 0.5, "0+1/2", 0},
        {"00 ?/?", 0.5, "00 1/2", 0},
        {"00 ?/?", 5.5, "05 1/2", 0},
        {"? ?/?", 0.5, "  1/2", 0},
        {"#,##0 ?/?", 12345, "12,345 ", 0},
        {"#,##0 ?/?", 1234567.25, "1,234,567 1/4", 0},
        {"#,##0 ?/?", 0.5, "0 1/2", 0},
        {"0,000 ?/?", 5.5, "0,005 1/2", 0},
        {"?,??? ?/?", 5.5, "    5 1/2", 0},
        {"# #,#/?", 1234.25, "1234 1/4", 0},
        // A skip before text after the fraction is room, and after text before it.
        {"# ?/?_)\"x\"", 12.25, "12 1/4 x", 0},
        {"\"x\"_(# ?/?", 12.25, "x 12 1/4", 0},
        {"\"x\"_(?/?", -0.25, "-x 1/4", 0},
        // Skips among a numerator's or a denominator's placeholders are room before it: they end
        // no run and split no digits. Among the whole number's they are as in a number.
        {"# ?_)?/?\?", 12345, "12345 ", 0},
        {"# ?_)?/?\?", 12.37, "12  27/73", 0},
        {"# ?_)?/?\?", 12.3, "12   3/10", 0},
        {"# ?_)?/50", 12.37, "12  18/50", 0},
        {"?_)?_)?/?", 0.5, "    1/2", 0},
        {"# ?/?_)?", 12.37, "12 27/ 73", 0},
        {"# ?/?_)?", 12.25, "12 1/ 4", 0},
        {"# ?/?_)?", 12, "12 ", 0},
        {"# ?/0_)0", 12.25, "12 1/ 04", 0},
        {"# ?/?_)?_)?", 12.123, "12 100/  813", 0},
        {"# ?/?_)?\"x\"", 12.25, "12 1/ 4x", 0},
        {"#_)# ?/?", 12345.25, "1234 5 1/4", 0},
        {"0_)0 ?/?", 2.5, "0 2 1/2", 0},
        {"# #_)?/?", 12.37, "12  3/8", 0},
        {"# ?\?/?\?", 3.14159265, "3 14/99", 0}, // the closest fraction, not the convergent 1/7
        {"# ?\?\?/?\?\?", 3.14159265, "3  16/113", 0},
        {"?/?", 3, "3/1", 0},
        {"?/?", 0, "0/1", 0},
        {"?\?/?\?", 0.33, "32/97", 0},
        // Without a whole number the numerator takes it, past 32 bits too: the closest fraction of
        // the value (Python's Fraction.limit_denominator), never the whole number rounded over 1.
        {"?/?", 12345678901.5, "24691357803/2", 0},
        {"?/?", -12345678901.5, "-24691357803/2", 0},
        {"?/?", 1234567890.12345, "9876543121/8", 0},
        {"?/?\?", 4294967295.5, "8589934591/2", 0},
        {"?/?", 5000000000.333333, "15000000001/3", 0},
        {"?/000", 999999999999.5, "1999999999999/002", 0},
        {"?\?/?\?", -98765.43210987655, "-8000000/81", 0},
        {"?/?", 4503599627370495.5, "4503599627370500/1", 0}, // 15 digits of a double of no fraction
        {"# ?/4", 1.7, "1 3/4", kSVFormatFraction | kSVFormatFixedDenominator},
        {"?/4", 0.99, "4/4", 0},
        {"# ?/10", 0.35, " 4/10", 0},
        {"# ?/100", 2.5, "2 50/100", 0},
        // A fixed denominator's numerator rounds the exact product, 1.4999999999999991 here, as the
        // spreadsheet program shows it (its CSV beside corpus/xmlss
        // 2011__apachepoi_54686_fraction_formats.xls.xml); a whole one is carried.
        {"# ?/10", 1.15, "1 1/10", 0},
        {"# ?/10", 1.96, "2 ", 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " with " + std::to_string(c.value));
        const Rendered r = Render(c.code, c.value);
        EXPECT_EQ(r.text, c.expected);
        if (c.flags) {
            EXPECT_EQ(r.info.flags, c.flags);
        }
    }
}

TEST_F(ExFormatNumber, ValuesBeyondEveryRangeHaveADefinedDisplay)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Dates past 9999 and, in the 1900 system, before day 0: '#' fills the cell.
    const std::string kFilled(255, '#');
    struct Case { const char* code; double value; std::string expected; } const cases[] = {
        {"0.00", nan, "#NUM!"},
        {"", nan, "#NUM!"},
        {"General", inf, "#NUM!"},
        {"0", -inf, "#NUM!"},
        {"# ?/?", nan, "#NUM!"},
        {"yyyy-mm-dd", inf, "#NUM!"},
        {"yyyy-mm-dd", 1e300, kFilled},
        {"[h]:mm", -1e300, kFilled},
        {"0%", 1e308, "#NUM!"}, // overflows when scaled
        // Integers beyond 64 bits print all their digits, 0 past the fifteenth.
        {"0", 1e20, "100000000000000000000"},
        {"0", -1e20, "-100000000000000000000"},
        {"#,##0", 1e20, "100,000,000,000,000,000,000"},
        {"0", 9223372036854775807.0 * 4, "36893488147419100000"},
        {"# ?/?", 1e20, "100000000000000000000 "},
        {"?/?", 1e20, "100000000000000000000/1"},
        {"?/?", 1e-300, "0/1"},
        // Any 32-bit denominator: the closest fraction (Python's Fraction.limit_denominator).
        {"# ?/??????????????", 0.1234567891234, " 385590047/3123279406"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " with " + std::to_string(c.value));
        EXPECT_EQ(Render(c.code, c.value).text, c.expected);
    }
}

// A number hundreds of digits wide shows every digit (its 15 and zeros after them), never cut to
// a number of another magnitude.
TEST_F(ExFormatNumber, HugeNumbersShowEveryDigit)
{
    const auto zeros = [](size_t count) { return std::string(count, '0'); };
    const auto groups = [](size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text += ",000";
        return text;
    };
    struct Case { const char* code; double value; std::string expected; } const cases[] = {
        {"#,##0.00", 1e300, "1" + groups(100) + ".00"},
        {"0.00", -1e308, "-1" + zeros(308) + ".00"},
        {"#,##0 ?/?", -1e300, "-1" + groups(100) + " "},
        {"0.0%", 1e251, "1" + zeros(253) + ".0%"},
        {"\"USD \"#,##0.00", 1e189, "USD 1" + groups(63) + ".00"},
        // The largest double's 15 digits pass it: still its digits, under a fraction too.
        {"0", 1.7976931348623157e308, "179769313486232" + zeros(294)},
        {"?/?", 1.7976931348623157e308, "179769313486232" + zeros(294) + "/1"},
        {"# ?/?", -1.7976931348623157e308, "-179769313486232" + zeros(294) + " "},
        {"?/000", 1.7976931348623151e308, "179769313486232" + zeros(294) + "/001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " with " + std::to_string(c.value));
        EXPECT_EQ(Render(c.code, c.value).text, c.expected);
    }
}

// A text past the output's capacity, of a code far longer than any the spreadsheet program takes,
// fills the cell with '#' rather than show a part of the number.
TEST_F(ExFormatNumber, TextsPastTheCapacityFillTheCell)
{
    const std::string kFilled(kExFilledCellLength, '#');
    const size_t full = ExFormatText::kCapacity;
    std::string grouped = "1"; // 1e300 with separators: 401 characters
    for (int i = 0; i < 100; ++i)
        grouped += ",000";
    const size_t room = full - grouped.size() - 3; // for literals before 1e300 under '#,##0.00'
    struct Case { std::string code; double value; std::string expected; } const cases[] = {
        {std::string(room, '-') + "#,##0.00", 1e300, std::string(room, '-') + grouped + ".00"},
        {std::string(room + 1, '-') + "#,##0.00", 1e300, kFilled},
        {"0" + std::string(full, '-'), 5, kFilled},
        {"# ?/?" + std::string(full, '-'), 5.5, kFilled},
        {"#" + std::string(full + 1, ' ') + "?/?", 12.5, kFilled}, // what joins the fraction
        {"yyyy" + std::string(full, '-'), 45000, kFilled},
        {std::string(full + 1, '-') + "G", 1.5, kFilled},
        {std::string(full + 1, '-') + "General", 1.5, kFilled},
        {"\"" + std::string(full - 1, 'x') + "\"General\\y", 1.5, kFilled},
        {"General" + std::string(full - 3, '-'), 1.5, "1.5" + std::string(full - 3, '-')},
        {"General" + std::string(full - 2, '-'), 1.5, kFilled},
        {std::string(full + 1, '-') + "@", 1.5, "1.5"}, // '@' in a number section: general text alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.substr(0, 12) + "... " + std::to_string(c.code.size()));
        EXPECT_EQ(Render(c.code, c.value).text, c.expected);
    }
}

TEST_F(ExFormatNumber, DamagedCodesStayInBounds)
{
    // Codes come from files: unterminated tokens, tokens at the very end and
    // codes longer than 16-bit positions can step over.
    const std::string codes[] = {
        std::string(40000, '_'), std::string(40000, '0'), std::string(32767, '\\'), "\"abc", "[Red", "[$", "[$x",
        "0\\", "0_", "0.", "0E", "0E+", "?/", "# ?/", "0/0", "[h", "[h]", "yyyy\"", "mm:ss.", "AM/P", "a",
        "G", "Genera", "0;", ";;;;;;", "0.0E+0E+0", "#,##0,,,,,,,,,,,,,,,,", "0." + std::string(300, '0'),
        "0." + std::string(300, '0') + "E+0", "# ?/" + std::string(20, '?'), "?/999999999999",
        // Runs past the counts' 255, fills among them, skips after the number before text.
        std::string(300, '0') + "*- ?/?", "#" + std::string(600, '*') + "?/?", std::string(300, '#') + "*-?/?",
        "# ?/" + std::string(300, '0'), "#,##0 ?/" + std::string(300, '?'), "0" + std::string(30000, '_') + "$",
        "# ?/?" + std::string(30000, '_') + "$", "0*",
    };
    const double values[] = {0, 1, -1, 0.5, 1234.5678, -1e300, 1e300, 1e-300};
    for (const std::string& code : codes) {
        auto format = MakeFormat(code);
        for (double value : values) {
            const Rendered r = Render(*format, value, 1);
            EXPECT_LE(r.text.size(), ExFormatText::kCapacity * 3u) << code.substr(0, 20) << " " << value;
        }
        Handle text = NewHandle(2);
        UInt8 color = 0;
        UInt8 changed = 0;
        SVFormatInfo info;
        format->FormatText(reinterpret_cast<UniChar**>(text), color, changed, info);
        DisposeHandle(text);
    }
}

// A text section's literals fill the output at most: only the marks that fit count, each of them
// the text.
TEST_F(ExFormatNumber, TextSectionsWithMoreMarksThanTheOutputHolds)
{
    const auto Repeated = [](const std::string& text, size_t times) {
        std::string out;
        for (size_t i = 0; i < times; ++i)
            out += text;
        return out;
    };
    const size_t full = ExFormatText::kCapacity;
    struct Case { std::string code; std::string expected; std::string text = "abc"; } const cases[] = {
        {"0;0;0;" + std::string(full + 1, '@'), Repeated("abc", full)},
        {"0;0;0;" + std::string(full + 300, '@'), Repeated("abc", full)},
        // The text so repeated stops at the longest text a cell holds.
        {"0;0;0;" + std::string(256, '@'), Repeated(std::string(200, 'y'), 256).substr(0, 32767),
            std::string(200, 'y')},
        {"0;0;0;\"" + std::string(full, 'x') + "\"@", std::string(full, 'x')},
        {"0;0;0;@" + std::string(full + 300, '('), "abc" + std::string(full - 1, '(')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.substr(0, 12) + "... " + std::to_string(c.code.size()));
        const RenderedText r = RenderText(c.code, c.text);
        EXPECT_EQ(r.text, c.expected);
        EXPECT_EQ(r.changed, 1);
    }
}

TEST_F(ExFormatNumber, LocalSeparatorsApply)
{
    ExFormat::decimalPt = ',';
    ExFormat::thousSep = '.';
    EXPECT_EQ(Render("#,##0.00", 1234.5).text, "1.234,50");
    EXPECT_EQ(Render("", 1.5).text, "1,5");
}

TEST_F(ExFormatNumber, BuiltInCodesComeFromTheID)
{
    struct Case { UInt16 id; double value; const char* expected; } const cases[] = {
        {0, 1.5, "1.5"},
        {1, 1.5, "2"},
        {2, 1.5, "1.50"},
        {3, 1234.5, "1,235"},
        {5, -1234, "($1,234)"},
        {9, 0.5, "50%"},
        {11, 1234, "1.23E+03"},
        {12, 1.25, "1 1/4"},
        {14, 36526, "1/1/00"},
        {15, 36526, "1-Jan-00"},
        {18, 36526.75, "6:00 PM"},
        {22, 36526.75, "1/1/00 18:00"},
        {46, 1.5, "36:00:00"},
        {49, 3.5, "3.5"},
        {41, 0, "-"}, // a fill without room shows nothing
        {41, -1234, "(1,234)"},
        {44, 1234.5, "$1,234.50"},
        {26, 2.5, "2.5"},
        {30, 36526.75, "1/1/00"}, // East Asian IDs: the short date, 32 to 35 the time
        {33, 36526.75, "18:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ExFormat format;
        format.SetIndex(c.id);
        EXPECT_EQ(Render(format, c.value, 1).text, c.expected);
    }
    ExFormat unknown;
    unknown.SetIndex(164);
    EXPECT_EQ(Render(unknown, 1).text, "<null>");
}

TEST_F(ExFormatNumber, FormatTextAppliesTheFourthSection)
{
    struct Case { const char* code; const char* expected; UInt8 changed; UInt8 color; } const cases[] = {
        {"0;0;0;\"<\"@\">\"", "<abc>", 1, kSVFormatNoColor},
        {"0;0;0;[Red]\"<\"@\">\"", "<abc>", 1, 2},
        {"0;0;0;\"fixed\"", "fixed", 1, kSVFormatNoColor},
        {"0;0;0;0.00", "abc", 0, kSVFormatNoColor},
        {"0.00", "abc", 0, kSVFormatNoColor},
        {"0;0;0;", "", 1, kSVFormatNoColor},
        {"0;0;0;@", "abc", 0, kSVFormatNoColor},
        {"_(@_)", "abc", 0, kSVFormatNoColor},
        {"0;0;0;@ \"kg\"", "abc kg", 1, kSVFormatNoColor},
        // General beside other characters drops its colour; a fill, which shows nothing, is none.
        {"0;0;0;*-[Red]General", "abc", 0, 2},
        {"0;0;0;* [Red]General", "abc", 0, 2},
        {"0;0;0;[Red]General*-", "abc", 0, 2},
        {"0;0;0;*-[Red]G", "abc", 0, 2},
        {"0;0;0;*-[Red]@", "abc", 0, 2},
        {"0;0;0;\"x\"[Red]General", "xabc", 1, kSVFormatNoColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const RenderedText r = RenderText(c.code);
        EXPECT_EQ(r.text, c.expected);
        EXPECT_EQ(r.changed, c.changed);
        EXPECT_EQ(r.color, c.color);
    }
    // A null text only yields the colour and the classification.
    auto format = MakeFormat("0;0;0;[Blue]@");
    UInt8 color = 0;
    UInt8 changed = 0;
    SVFormatInfo info;
    format->FormatText(nullptr, color, changed, info);
    EXPECT_EQ(color, 4);
    EXPECT_TRUE(info.flags & kSVFormatTextPlaceholder);
}

} // namespace
