#include "plugins/common/ExNumberText.h"
#include "plugins/common/tests/FormatTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>

using namespace formattest;

namespace {

std::string Text(const ExNumberText& text)
{
    return ToUTF8(text.Chars(), text.Length());
}

ExNumberText Make(const std::string& s)
{
    ExNumberText text;
    text.Clear();
    for (char c : s)
        text.Put(UniChar(UInt8(c)));
    return text;
}

TEST(ExNumberText, CutsTrailingZeros)
{
    struct Case { const char* in; const char* out; } const cases[] = {
        {"1.2300", "1.23"}, {"1.000", "1"}, {"1.20E+05", "1.2E+05"}, {"1.0E+05", "1E+05"}, {"100", "100"},
        {"-0.50", "-0.5"}, {"0.000", "0"},
    };
    for (const Case& c : cases) {
        ExNumberText text = Make(c.in);
        text.CutTrailingZeros();
        EXPECT_EQ(Text(text), c.out) << c.in;
    }
}

TEST(ExNumberText, AddsThousandsSeparators)
{
    struct Case { const char* in; SInt16 digits; SInt16 sign; const char* out; } const cases[] = {
        {"1234567.00", 7, 0, "1,234,567.00"}, {"-1234", 4, 1, "-1,234"}, {"123", 3, 0, "123"},
        {"+1000", 4, 1, "+1,000"},
    };
    for (const Case& c : cases) {
        ExNumberText text = Make(c.in);
        text.AddThousands(c.digits, c.sign, ',');
        EXPECT_EQ(Text(text), c.out) << c.in;
    }
    // A text at the buffer's capacity stays within it.
    ExNumberText full = Make(std::string(ExNumberText::kCapacity, '9'));
    full.AddThousands(SInt16(ExNumberText::kCapacity), 0, ',');
    EXPECT_EQ(full.Length(), ExNumberText::kCapacity);
}

TEST(ExNumberText, PreFormatsScientificTexts)
{
    struct Case { const char* in; UInt8 integerDigits; const char* out; } const cases[] = {
        // The exponent becomes a multiple of the integer digits, 1 to that many before the point.
        {"1.23E+05", 1, "1.23E+5"}, {"1.235E+04", 3, "12.35E+3"}, {"1.2E+00", 2, "1.2E+0"},
        {"1.2E+01", 2, "12.E+0"}, {"-1.2E+01", 0, "-.12E+2"}, {"1.2E-04", 2, "1.2E-4"}, {"1.2E-05", 2, "12.E-6"},
        {"1.0E+02", 3, "100.E+0"}, {"5", 1, "5"},
    };
    for (const Case& c : cases) {
        ExNumberText text = Make(c.in);
        SVFormatInfo info = {kSVFormatScientific, c.integerDigits, 255, 0, 0, 0, 0};
        text.PreFormatScientific(info);
        EXPECT_EQ(Text(text), c.out) << c.in;
    }
}

TEST(ExNumberText, FixedConversionRoundsTheExactValue)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    for (int i = 0; i < 20000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, int(random() % 14) - 4);
        const int precision = int(random() % 8);
        char expected[400];
        auto [end, ec] = std::to_chars(expected, expected + sizeof expected, value, std::chars_format::fixed, precision);
        ASSERT_EQ(ec, std::errc());
        ExNumberText text;
        text.SetFloat(value, ExNumberText::Notation::fixed, precision);
        ASSERT_EQ(Text(text), std::string(expected, end)) << value << " " << precision;
    }
    // Exact halves go away from zero.
    struct Case { double value; int precision; const char* out; } const cases[] = {
        {0.125, 2, "0.13"}, {-0.125, 2, "-0.13"}, {2.5, 0, "3"}, {1.005, 2, "1.00"}, {1e300, 0, nullptr},
    };
    for (const Case& c : cases) {
        ExNumberText text;
        text.SetFloat(c.value, ExNumberText::Notation::fixed, c.precision);
        if (c.out)
            EXPECT_EQ(Text(text), c.out) << c.value;
        else
            EXPECT_EQ(text.Length(), 301u);
    }
}

// A number format shows the decimal that was typed: the value rounded to 15 significant digits,
// then to the places asked, halves away from zero; places past the fifteenth digit show 0. Texts
// worked out with Python's decimal module (Context(prec=15, rounding=ROUND_HALF_UP).plus of the
// exact value, then quantize with ROUND_HALF_UP).
TEST(ExNumberText, ShownConversionsRoundTheFifteenDigitDecimal)
{
    using N = ExNumberText::Notation;
    struct Case { double value; N notation; int precision; const char* out; } const cases[] = {
        {1.005, N::fixed, 2, "1.01"},
        {-1.005, N::fixed, 2, "-1.01"},
        {0.155, N::fixed, 2, "0.16"},
        {2.675, N::fixedWithPoint, 2, "2.68"},
        {0.125, N::fixed, 2, "0.13"},
        {0.5, N::fixedWithPoint, 0, "1."},
        {-2.5, N::fixed, 0, "-3"},
        {2.4999999999999996, N::fixed, 0, "3"},
        {0.004999999999999999, N::fixed, 2, "0.01"},
        {0.0049999, N::fixed, 2, "0.00"},
        {999999.995, N::fixed, 2, "1000000.00"},
        {11342283.423312399536371, N::fixed, 15, "11342283.423312400000000"},
        {12345678901234567.0, N::fixed, 0, "12345678901234600"},
        {100000000000000.5, N::fixed, 0, "100000000000001"},
        {1e20, N::fixed, 2, "100000000000000000000.00"},
        {1e-20, N::fixed, 3, "0.000"},
        {0.0, N::fixed, 3, "0.000"},
        {123.456, N::fixed, 20, "123.45600000000000000000"},
        {5e-324, N::fixed, 2, "0.00"},
        {12355, N::scientific, 2, "1.24E+04"},
        {12345, N::scientificWithPoint, 0, "1.E+04"},
        {-9.995, N::scientific, 2, "-1.00E+01"},
        {0.00012345, N::scientific, 2, "1.23E-04"},
        {1.0 / 3, N::scientific, 19, "3.3333333333333300000E-01"},
        {0.0, N::scientific, 2, "0.00E+00"},
        {5e-324, N::scientific, 3, "4.941E-324"},
        {1.7976931348623157e308, N::scientific, 15, "1.797693134862320E+308"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        ExNumberText text;
        text.SetShown(c.value, c.notation, c.precision);
        EXPECT_EQ(Text(text), c.out);
    }
    ExNumberText huge;
    huge.SetShown(1.7976931348623157e308, N::fixed, 400);
    EXPECT_EQ(Text(huge), "179769313486232" + std::string(294, '0') + "." + std::string(400, '0'));
}

// The digits a compiled section writes (ShownScaledDigits, a fast path beside the decimal one)
// are those of the shown text, on both sides of the fast path's band: random values, and values
// typed with a 5 in the last place shown, whose binary values lie just beside the tie.
TEST(ExNumberText, ShownScaledDigitsAreTheShownTextsDigits)
{
    std::mt19937_64 random(3);
    std::vector<std::pair<double, int>> cases;
    for (int i = 0; i < 20000; ++i) {
        const int precision = int(random() % 16);
        cases.emplace_back(double(random() % 100000000) * std::pow(10.0, int(random() % 20) - 10 - precision),
            precision);
        const std::string typed = std::to_string(random() % 1000000) + "." + std::string(size_t(precision), '4') + "5";
        cases.emplace_back((random() % 2 ? -1 : 1) * std::strtod(typed.c_str(), nullptr), precision);
    }
    for (const auto& [value, precision] : cases) {
        UInt64 digits = 0;
        if (!SVDecimalText::ShownScaledDigits(value, precision, digits))
            continue;
        ExNumberText text;
        text.SetShown(std::fabs(value), ExNumberText::Notation::fixed, precision);
        std::string shown = Text(text);
        shown.erase(std::remove(shown.begin(), shown.end(), '.'), shown.end());
        ASSERT_EQ(digits, std::stoull(shown)) << value << " at " << precision;
    }
}

TEST(ExNumberText, Notations)
{
    struct Case { double value; ExNumberText::Notation notation; int precision; const char* out; } const cases[] = {
        {12345, ExNumberText::Notation::scientific, 2, "1.23E+04"},
        {12345, ExNumberText::Notation::scientificWithPoint, 0, "1.E+04"},
        {0.5, ExNumberText::Notation::fixedWithPoint, 0, "1."},
        {3.5, ExNumberText::Notation::general, 10, "3.5"},
        {1234567890123.0, ExNumberText::Notation::general, 10, "1.23456789E+12"},
        {42, ExNumberText::Notation::general, 0, "4E+01"},
    };
    for (const Case& c : cases) {
        ExNumberText text;
        text.SetFloat(c.value, c.notation, c.precision);
        EXPECT_EQ(Text(text), c.out) << c.value;
    }
}

// General texts whose digits were worked out apart from this code (exact decimal expansions
// rounded half away from zero to 15 significant digits, Python's decimal): sums that are not what
// they look like, subnormals, repeating fractions, whole numbers with all their digits, -0.
// (General in fewer characters, as the cell pane shortens it, is SVDecimalText's test.)
TEST(ExNumberText, GeneralMatchesDigitsWorkedOutApart)
{
    struct Case { double value; const char* out; } const cases[] = {
        {0.1 + 0.2, "0.3"},
        {1e15 + 0.3, "1E+15"},
        {5e-324, "4.94065645841247E-324"},
        {2.2250738585072014e-308, "2.2250738585072E-308"},
        {1.0 / 3, "0.333333333333333"},
        {-1.0 / 3, "-0.333333333333333"},
        {-1e-5, "-0.00001"},
        {1234.5678, "1234.5678"},
        {7, "7"},
        {-0.0, "0"},
        {123456789, "123456789"},
        {-123456789, "-123456789"},
        {999999999, "999999999"},
        {1e9, "1000000000"},
        {4294967296, "4294967296"},
        {-98765432109, "-98765432109"},
        {9007199254740993.0, "9.00719925474099E+15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        ExNumberText text;
        text.SetGeneral(c.value);
        EXPECT_EQ(Text(text), c.out);
    }
}

// General shows at most 15 significant digits, as a double holds no more: the binary value's
// noise past them never shows (98765432.1 is stored as 98765432.09999999403...). Texts worked
// out with Python's decimal module: the exact value rounded half up to the decimals General
// allows, trailing zeros cut.
TEST(ExNumberText, GeneralShowsAtMostFifteenSignificantDigits)
{
    struct Case { double value; const char* out; } const cases[] = {
        {98765432.1, "98765432.1"},
        {31415926.5358, "31415926.5358"},
        {76736622.72, "76736622.72"},
        {-76736622.72, "-76736622.72"},
        {1234567.891234567, "1234567.89123457"},
        {99999999999.99, "99999999999.99"},
        {12345678901.5, "12345678901.5"},
        {123456.7890123456, "123456.789012346"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        ExNumberText text;
        text.SetGeneral(c.value);
        EXPECT_EQ(Text(text), c.out);
    }
}

} // namespace
