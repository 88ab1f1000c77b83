// The colour a value's section names, from the code to the colour the readers draw.
#include "plugins/common/ExFormatColor.h"

#include "plugins/common/tests/FormatTestSupport.h"

#include <gtest/gtest.h>

using namespace formattest;

namespace {

constexpr RGBColor kUntouched = {1, 2, 3};

bool SameColor(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

RGBColor Rgb(UInt8 red, UInt8 green, UInt8 blue)
{
    return {UInt16(red * 257), UInt16(green * 257), UInt16(blue * 257)};
}

} // namespace

// Red negatives: the colour is the negative's only sign, so it must come out of the section
// chosen for the value, however the code spells it.
TEST(ExFormatColor, TheChosenSectionsColourComesWithTheText)
{
    struct Case {
        const char* code;
        double value;
        const char* text;
        UInt8 color;
    } const cases[] = {
        {"0.00;[Red]0.00", -1234.5, "1234.50", 2},
        {"0.00;[Red]0.00", 1234.5, "1234.50", kSVFormatNoColor},
        {"0.00;[RED]0.00", -1234.5, "1234.50", 2},
        {"#,##0.00;[Red]#,##0.00", -1234.5, "1,234.50", 2},
        {"[Blue]#,##0;[Red]#,##0", 1234.5, "1,235", 4},
        {"0;[Color 10]0", -7, "7", 17},
        {"0;[COLOR10]0", -7, "7", 17},
        {"0;[Color 99]0", -7, "7", kSVFormatNoColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.value));
        std::unique_ptr<ExFormat> format = MakeFormat(c.code);
        double value = c.value;
        UInt8 color = 0;
        UInt8 dateShift = 0;
        SVFormatInfo info {};
        Handle text = format->FormatNumber(value, color, info, dateShift);
        EXPECT_EQ(HandleText(text), c.text);
        EXPECT_EQ(color, c.color);
        if (text)
            DisposeHandle(text);
    }
}

TEST(ExFormatColor, NamedColoursAreFixedAndNumberedOnesComeFromThePalette)
{
    // A palette of the workbook's own that holds only entries 8 to 10.
    const auto own = [](UInt16 index, RGBColor& color) {
        if (index > 10)
            return false;
        color = Rgb(UInt8(index), UInt8(index), UInt8(index));
        return true;
    };
    struct Case {
        UInt8 index;
        bool found;
        RGBColor color;
    } const cases[] = {
        {0, true, Rgb(0, 0, 0)},
        {2, true, Rgb(221, 8, 6)}, // [Red], whatever the palette's entry 2 or 10
        {7, true, Rgb(0, 171, 234)},
        {8, true, Rgb(8, 8, 8)},   // [Color 1]
        {10, true, Rgb(10, 10, 10)},
        {11, false, kUntouched},   // an entry the palette lacks
        {64, false, kUntouched},   // past [Color 56]
        {kSVFormatNoColor, false, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.index));
        RGBColor color = kUntouched;
        EXPECT_EQ(ExFormatColor(c.index, color, own), c.found);
        EXPECT_TRUE(SameColor(color, c.color));
    }
    RGBColor color = kUntouched;
    EXPECT_TRUE(ExFormatColor(17, color)) << "[Color 10] of the default palette";
    EXPECT_TRUE(SameColor(color, Rgb(0, 100, 17)));
    EXPECT_TRUE(ExFormatColor(63, color));
    EXPECT_TRUE(SameColor(color, Rgb(51, 51, 51)));
    color = kUntouched;
    EXPECT_FALSE(ExFormatColor(64, color));
    EXPECT_TRUE(SameColor(color, kUntouched));
}
