// General against texts worked out apart from this code (tools/gen-general-texts.py, with
// exact decimal arithmetic): magnitudes from 1e-12 to 1e16, both signs, whole and
// fractional, in no column and in 1 to 20 characters; and in no column 1 to 17 significant
// digits from 1E-20 to 1E+20. Where a text is given it is the one; where none fits ("#")
// General gives the value's shortest text, longer than the characters.
#include "foundation/SVDecimalText.h"

#include "foundation/tests/GeneralTexts.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

using generaltexts::GeneralCase;
using generaltexts::kGeneralCases;

std::string General(double value, int available)
{
    SVDecimalText::Buffer out;
    return std::string(out, SVDecimalText::General(value, available, out));
}

TEST(SVDecimalText, GeneralFitsEveryWidthWithTheMostDigitsRoundedOnce)
{
    for (const GeneralCase& c : kGeneralCases) {
        SVDecimalText::Buffer stored;
        EXPECT_EQ(std::string(stored, SVDecimalText::General(c.value, stored)), c.stored) << c.value;
        for (int width = 1; width <= 20; ++width) {
            SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(width) + " characters");
            const std::string expected = c.texts[width - 1];
            const std::string text = General(c.value, width);
            if (expected == "#") {
                EXPECT_EQ(text, c.shortest);
                EXPECT_GT(text.size(), size_t(width));
            } else {
                EXPECT_EQ(text, expected);
            }
        }
    }
}

// In no column General writes every one of the 15 significant digits, so that its text reads back
// as the double nearest them, at every magnitude.
TEST(SVDecimalText, GeneralInNoColumnHasEveryDigit)
{
    for (const generaltexts::StoredCase& c : generaltexts::kStoredCases) {
        SVDecimalText::Buffer out;
        const std::string text(out, SVDecimalText::General(c.value, out));
        EXPECT_EQ(text, c.stored) << c.value;
        double parsed = 0;
        std::from_chars(text.data(), text.data() + text.size(), parsed);
        EXPECT_EQ(parsed, SVDecimalText::ShownValue(c.value)) << text;
    }
}

// General in a few characters, as the cell pane shortens it: rounded once to what fits, the sign
// taking a character (texts worked out with Python's decimal module).
TEST(SVDecimalText, GeneralInFewCharacters)
{
    struct Case { double value; int available; const char* out; } const cases[] = {
        {0.125, 4, "0.13"},
        {123456789, 9, "123456789"},
        {-123456789, 9, "-1.23E+08"},
        {2.6, 1, "3"},
        {98765432.1, 18, "98765432.1"},
        {98765432.1, 10, "98765432.1"},
        {98765432.1, 9, "98765432"},
        {98765432.1, 5, "1E+08"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(General(c.value, c.available), c.out);
    }
}

// Columns wider than any text, none at all, and values no General text can round.
TEST(SVDecimalText, GeneralOfExtremes)
{
    struct Stored { double value; const char* out; } const stored[] = {
        {1.0 / 3, "0.333333333333333"},
        {-2.0 / 3, "-0.666666666666667"},
        {5e-324, "4.94065645841247E-324"},
        {-1.7976931348623157e308, "-1.79769313486232E+308"},
        {999999999999999.9, "1E+15"},
        {-0.0, "0"},
        {INFINITY, "inf"},
    };
    for (const Stored& c : stored) {
        SCOPED_TRACE(c.out);
        SVDecimalText::Buffer out;
        EXPECT_EQ(std::string(out, SVDecimalText::General(c.value, out)), c.out);
    }

    struct Case { double value; int available; const char* out; } const cases[] = {
        {1.0 / 3, 65535, "0.333333333"},
        {-1.0 / 3, 65535, "-0.333333333"},
        {12345678901.0, 65535, "12345678901"},
        {5e-324, 65535, "4.940656458E-324"},
        {5e-324, 0, "5E-324"},
        {-1.7976931348623157e308, 1, "-2E+308"},
        {9.6e99, 5, "1E+100"},
        {0.0, 0, "0"},
        {-0.0, 65535, "0"},
        {INFINITY, 3, "inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(General(c.value, c.available), c.out);
    }
}

// The value as formats read it is the double nearest its 15-digit decimal; past the largest double,
// which the 15 digits of the numbers nearest it pass (1.79769313486232E+308), that double, never 0.
TEST(SVDecimalText, ShownValueOfExtremes)
{
    const double largest = std::numeric_limits<double>::max();
    struct Case { double value; double shown; } const cases[] = {
        {largest, largest},
        {-largest, -largest},
        {1.7976931348623151e308, largest},
        {1.797693134862315e308, 1.79769313486231e308}, // its 15 digits stay below
        {2.642857142857143, 2.64285714285714},
        {5e-324, 5e-324},
        {-0.0, -0.0},
        {INFINITY, INFINITY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SVDecimalText::ShownValue(c.value), c.shown);
    }
    EXPECT_TRUE(std::isnan(SVDecimalText::ShownValue(NAN)));
}

} // namespace
