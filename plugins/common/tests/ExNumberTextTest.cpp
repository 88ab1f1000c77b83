#include "plugins/common/ExNumberText.h"
#include "plugins/common/tests/FormatTestSupport.h"

#include <gtest/gtest.h>

#include <charconv>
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
// rounded half away from zero, C printf's %.NE): sums that are not what they look like,
// subnormals, repeating fractions, whole numbers of up to eleven digits with all of them
// where they fit, -0.
TEST(ExNumberText, GeneralMatchesDigitsWorkedOutApart)
{
    constexpr int kWide = 65535; // a column of no width: as many characters as wanted
    struct Case { double value; int available; const char* out; } const cases[] = {
        {0.1 + 0.2, kWide, "0.3"},
        {1e15 + 0.3, kWide, "1E+15"},
        {5e-324, kWide, "4.940656458E-324"},
        {2.2250738585072014e-308, kWide, "2.225073859E-308"},
        {1.0 / 3, kWide, "0.333333333"},
        {-1.0 / 3, kWide, "-0.333333333"},
        {-1e-5, kWide, "-0.00001"},
        {1234.5678, kWide, "1234.5678"},
        {0.125, 4, "0.13"},
        {7, kWide, "7"},
        {-0.0, kWide, "0"},
        {123456789, kWide, "123456789"},
        {-123456789, kWide, "-123456789"},
        {999999999, kWide, "999999999"},
        {123456789, 9, "123456789"},
        {-123456789, 9, "-1.23E+08"}, // the sign takes a character
        {2.6, 1, "3"},
        {1e9, kWide, "1000000000"},
        {4294967296, kWide, "4294967296"},
        {-98765432109, kWide, "-98765432109"},
        {9007199254740993.0, kWide, "9.007199255E+15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        ExNumberText text;
        text.SetGeneral(c.value, c.available);
        EXPECT_EQ(Text(text), c.out);
    }
}

// General shows at most 15 significant digits, as a double holds no more: the binary value's
// noise past them never shows (98765432.1 is stored as 98765432.09999999403...). Texts worked
// out with Python's decimal module: the exact value rounded half up to the decimals General
// allows, trailing zeros cut.
TEST(ExNumberText, GeneralShowsAtMostFifteenSignificantDigits)
{
    constexpr int kWide = 65535;
    struct Case { double value; int available; const char* out; } const cases[] = {
        {98765432.1, kWide, "98765432.1"},
        {31415926.5358, kWide, "31415926.5358"},
        {76736622.72, kWide, "76736622.72"},
        {-76736622.72, kWide, "-76736622.72"},
        {1234567.891234567, kWide, "1234567.89123457"},
        {99999999999.99, kWide, "99999999999.99"},
        {12345678901.5, kWide, "12345678901.5"},
        {123456.7890123456, kWide, "123456.789012346"},
        {98765432.1, 18, "98765432.1"},
        {98765432.1, 10, "98765432.1"},
        {98765432.1, 9, "98765432"},
        {98765432.1, 5, "1E+08"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        ExNumberText text;
        text.SetGeneral(c.value, c.available);
        EXPECT_EQ(Text(text), c.out);
    }
}

} // namespace
