// The Unicode layout: fractional widths, style runs, fallback faces for
// Japanese and Arabic, right-to-left drawing, quarter-turn rotation.
#include "toolbox/fonts/ATSUnicode.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/MissingGlyphBox.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A style in a family's plain face at a size in points.
class Styled {
public:
    Styled(short family, Fixed size, RGBColor color = RGBColor{0, 0, 0})
    {
        ATSUCreateStyle(&mStyle);
        ATSUFontID font = 0;
        EXPECT_EQ(ATSUFONDtoFontID(family, 0, &font, nullptr), noErr);
        const ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag, kATSUColorTag};
        const ByteCount sizes[] = {sizeof font, sizeof size, sizeof color};
        const ConstATSUAttributeValuePtr values[] = {&font, &size, &color};
        EXPECT_EQ(ATSUSetAttributes(mStyle, 3, tags, sizes, values), noErr);
    }
    ~Styled() { ATSUDisposeStyle(mStyle); }
    operator ATSUStyle() const { return mStyle; }

private:
    ATSUStyle mStyle = nullptr;
};

// A layout over a text with one run per style.
class Layout {
public:
    Layout(std::u16string text, std::vector<ATSUStyle> styles, std::vector<UniCharCount> lengths = {})
        : mText(std::move(text))
    {
        if (lengths.empty())
            lengths.push_back(UniCharCount(mText.size()));
        EXPECT_EQ(ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<const UniChar*>(mText.data()), 0,
                                                  UniCharCount(mText.size()), UniCharCount(mText.size()),
                                                  ItemCount(styles.size()), lengths.data(), styles.data(), &mLayout),
                  noErr);
    }
    ~Layout() { ATSUDisposeTextLayout(mLayout); }
    operator ATSUTextLayout() const { return mLayout; }
    ATSTrapezoid Bounds(UniCharArrayOffset start, UniCharCount length) const
    {
        ATSTrapezoid box{};
        ItemCount count = 0;
        EXPECT_EQ(ATSUGetGlyphBounds(mLayout, 0, 0, start, length, kATSUseDeviceOrigins, 1, &box, &count), noErr);
        EXPECT_EQ(count, 1u);
        return box;
    }
    Fixed Width(UniCharArrayOffset start, UniCharCount length) const
    {
        const ATSTrapezoid box = Bounds(start, length);
        return box.upperRight.x - box.upperLeft.x;
    }

private:
    std::u16string mText;
    ATSUTextLayout mLayout = nullptr;
};

// The left and right columns that hold ink, -1 when none.
std::pair<int, int> InkColumns(CGrafPtr port, const Rect& area)
{
    int left = -1, right = -1;
    for (SInt16 h = area.left; h < area.right; ++h)
        for (SInt16 v = area.top; v < area.bottom; ++v)
            if (qdtest::PixelAt(port, h, v) != 0xFFFFFF) {
                if (left < 0)
                    left = h;
                right = h;
                break;
            }
    return {left, right};
}

TEST(ATSUnicode, MeasuresFractionalAdvances)
{
    Styled helvetica(kFontHelvetica, 12 << 16);
    Layout layout(u"Hello", {helvetica});
    // Liberation Sans: H 1479 + e 1139 + l 455 + l 455 + o 1139 = 4667 units of 2048 at 12 pt.
    EXPECT_NEAR(layout.Width(0, 5) / 65536.0, 4667 * 12 / 2048.0, 0.001);
    const ATSTrapezoid box = layout.Bounds(1, 2);
    EXPECT_NEAR(box.upperLeft.x / 65536.0, 1479 * 12 / 2048.0, 0.001); // from the line's start
    EXPECT_NEAR(-box.upperLeft.y / 65536.0, 1854 * 12 / 2048.0, 0.001); // ascent
    EXPECT_NEAR(box.lowerLeft.y / 65536.0, 434 * 12 / 2048.0, 0.001);   // descent
    EXPECT_EQ(layout.Width(2, 0), 0);

    // A soft line break starts a line: positions count from it.
    ASSERT_EQ(ATSUSetSoftLineBreak(layout, 3), noErr);
    EXPECT_EQ(layout.Bounds(3, 2).upperLeft.x, 0);
    EXPECT_EQ(ATSUSetSoftLineBreak(layout, 9), kATSUInvalidTextRangeErr);
    ATSTrapezoid box2;
    EXPECT_EQ(ATSUGetGlyphBounds(layout, 0, 0, 4, 5, kATSUseDeviceOrigins, 1, &box2, nullptr),
              kATSUInvalidTextRangeErr);
}

TEST(ATSUnicode, LineMetricsAreTheFontsAtTheStyleSize)
{
    // Liberation Sans and Serif (hhea, units of 2048): ascender, descender, line gap.
    struct Case {
        short family;
        Fixed size;
        SInt32 ascent, descent, leading;
    };
    const Case cases[] = {
        {kFontHelvetica, 20 << 16, 1854, 434, 67},
        {kFontTimes, 14 << 16, 1825, 443, 87},
        {kFontTimes, 0x00108000, 1825, 443, 87}, // 16.5 pt
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Styled style(c.family, c.size);
        const ATSUAttributeTag tags[] = {kATSUAscentTag, kATSUDescentTag, kATSULeadingTag};
        const SInt32 units[] = {c.ascent, c.descent, c.leading};
        for (int i = 0; i < 3; ++i) {
            ATSUTextMeasurement metric = 0;
            ByteCount size = 0;
            // Not set: the font's value, as a default is given.
            EXPECT_EQ(ATSUGetAttribute(style, tags[i], sizeof metric, &metric, &size), kATSUNotSetErr);
            EXPECT_EQ(size, sizeof metric);
            EXPECT_EQ(metric, Fixed(SInt64(units[i]) * c.size / 2048));
        }
    }
    Styled helvetica(kFontHelvetica, 12 << 16);
    ATSUTextMeasurement metric = 0;
    EXPECT_EQ(ATSUGetAttribute(helvetica, kATSUAscentTag, 2, &metric, nullptr), kATSUInvalidAttributeSizeErr);
    // Read only.
    const ATSUAttributeTag tag = kATSUAscentTag;
    const ByteCount size = sizeof metric;
    const ConstATSUAttributeValuePtr value = &metric;
    EXPECT_EQ(ATSUSetAttributes(helvetica, 1, &tag, &size, &value), kATSUInvalidAttributeTagErr);
}

TEST(ATSUnicode, StyleRunsTakeTheirOwnFontsAndAttributes)
{
    Styled small(kFontHelvetica, 10 << 16);
    Styled large(kFontTimes, 20 << 16);
    Layout layout(u"abcdef", {small, large}, {3, 3});
    Layout alone(u"def", {large});
    EXPECT_EQ(layout.Width(3, 3), alone.Width(0, 3));
    EXPECT_GT(-layout.Bounds(2, 2).upperLeft.y, -layout.Bounds(0, 2).upperLeft.y); // the larger ascent

    Fixed size = 0;
    ByteCount actual = 0;
    EXPECT_EQ(ATSUGetAttribute(large, kATSUSizeTag, sizeof size, &size, &actual), noErr);
    EXPECT_EQ(size, 20 << 16);
    Boolean flag = true;
    EXPECT_EQ(ATSUGetAttribute(large, kATSUQDBoldfaceTag, 1, &flag, nullptr), kATSUNotSetErr);
    EXPECT_EQ(flag, 0);
    const ATSUAttributeTag bad[] = {9999};
    const ByteCount badSize[] = {4};
    const ConstATSUAttributeValuePtr badValue[] = {&size};
    EXPECT_EQ(ATSUSetAttributes(large, 1, bad, badSize, badValue), kATSUInvalidAttributeTagErr);
}

TEST(ATSUnicode, JapaneseAndArabicComeFromFallbackFaces)
{
    Styled helvetica(kFontHelvetica, 16 << 16);
    struct Case {
        const char* what;
        std::u16string text;
    };
    const Case cases[] = {{"Japanese", u"日本語の表"}, {"Arabic", u"مرحبا بالعالم"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout layout(c.text, {helvetica});
        ATSUStyle changed = nullptr;
        UniCharArrayOffset offset = 99;
        UniCharCount length = 0;
        EXPECT_EQ(ATSUMatchFontsToText(layout, kATSUFromTextBeginning, kATSUToTextEnd, &changed, &offset, &length),
                  kATSUFontsMatched);
        EXPECT_EQ(offset, 0u);
        EXPECT_EQ(changed, ATSUStyle(helvetica));
        ASSERT_EQ(ATSUSetTransientFontMatching(layout, true), noErr);
        EXPECT_GT(layout.Width(0, UniCharCount(c.text.size())), 16 << 16);
        qdtest::StWorld world(220, 30);
        EXPECT_EQ(ATSUDrawText(layout, 0, UniCharCount(c.text.size()), 4 << 16, 20 << 16), noErr);
        const auto [left, right] = InkColumns(world, Rect{0, 0, 30, 220});
        EXPECT_GE(left, 3);
        EXPECT_GT(right - left, 30);
    }
    // Latin text needs no other face.
    Layout latin(u"Grix", {helvetica});
    EXPECT_EQ(ATSUMatchFontsToText(latin, kATSUFromTextBeginning, kATSUToTextEnd, nullptr, nullptr, nullptr), noErr);
}

// A character no installed face has is drawn as a box in its own room (the missing glyph's
// advance), whether laid out directly, shaped or written as a surrogate pair; an invisible one
// takes no room and leaves no ink.
TEST(ATSUnicode, CharactersNoFaceHasAreDrawnAsBoxes)
{
    Styled helvetica(kFontHelvetica, 16 << 16);
    struct Case {
        const char* what;
        std::u16string missing;
    };
    const Case cases[] = {{"unassigned Greek", u"\u0378"},
                          {"noncharacter that is shaped", u"\uFDD0"},
                          {"noncharacter beyond the first plane", u"\U0010FFFE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string text = u"a" + c.missing + u"b";
        const UniCharCount units = UniCharCount(c.missing.size());
        Layout layout(text, {helvetica});
        EXPECT_EQ(ATSUMatchFontsToText(layout, kATSUFromTextBeginning, kATSUToTextEnd, nullptr, nullptr, nullptr),
                  kATSUFontsNotMatched);
        ASSERT_EQ(ATSUSetTransientFontMatching(layout, true), noErr);
        const ATSTrapezoid box = layout.Bounds(1, units);
        const int left = 4 + box.upperLeft.x / 65536, right = 4 + box.upperRight.x / 65536;
        EXPECT_GE(right - left, 6); // the room of the missing glyph
        qdtest::StWorld world(80, 30);
        EXPECT_EQ(ATSUDrawText(layout, 1, units, 4 << 16, 20 << 16), noErr);
        const auto [inkLeft, inkRight] = InkColumns(world, Rect{0, 0, 30, 80});
        EXPECT_GE(inkLeft, left);
        EXPECT_LE(inkRight, right);
        EXPECT_GE(inkRight - inkLeft, (right - left) / 2); // across the room, not a dot
        // A frame: ink at its sides, paper inside.
        int inkRows = 0;
        for (SInt16 v = 0; v < 30; ++v)
            inkRows += qdtest::PixelAt(world, SInt16(inkLeft), v) != 0xFFFFFF;
        EXPECT_GE(inkRows, 8);
        EXPECT_EQ(qdtest::PixelAt(world, SInt16((inkLeft + inkRight) / 2), 20 - 5), 0xFFFFFFu);
        // The letters after it keep their places.
        Layout alone(u"ab", {helvetica});
        EXPECT_EQ(layout.Width(0, UniCharCount(text.size())) - layout.Width(1, units), alone.Width(0, 2));
    }
    // Hangul and Han take an em, as their faces would give them; other boxes at least half an em.
    EXPECT_EQ(grix::fonts::MissingGlyphAdvance(0xD55C, 5 << 16, 16 << 16), 16 << 16);
    EXPECT_EQ(grix::fonts::MissingGlyphAdvance(0x20000, 5 << 16, 16 << 16), 16 << 16);
    EXPECT_EQ(grix::fonts::MissingGlyphAdvance(0x0378, 5 << 16, 16 << 16), 8 << 16);
    EXPECT_EQ(grix::fonts::MissingGlyphAdvance(0x0378, 10 << 16, 16 << 16), 10 << 16);
    // An invisible formatting character no face has: no room, no ink.
    Layout invisible(u"\U000E0001", {helvetica});
    ASSERT_EQ(ATSUSetTransientFontMatching(invisible, true), noErr);
    EXPECT_EQ(invisible.Width(0, 2), 0);
    qdtest::StWorld world(40, 30);
    ATSUDrawText(invisible, 0, 2, 4 << 16, 20 << 16);
    EXPECT_EQ(InkColumns(world, Rect{0, 0, 30, 40}).first, -1);
}

TEST(ATSUnicode, ArabicIsShapedAndRunsRightToLeft)
{
    Styled helvetica(kFontHelvetica, 16 << 16);
    const std::u16string word = u"سلام";
    Layout layout(word, {helvetica});
    ATSUSetTransientFontMatching(layout, true);
    // Joined letters are narrower than the same letters standing alone.
    Fixed alone = 0;
    for (char16_t letter : word) {
        Layout single(std::u16string(1, letter), {helvetica});
        ATSUSetTransientFontMatching(single, true);
        alone += single.Width(0, 1);
    }
    EXPECT_LT(layout.Width(0, 4), alone);
    // The first letter in reading order is drawn at the right end of the word.
    qdtest::StWorld whole(80, 30);
    ATSUDrawText(layout, 0, 4, 4 << 16, 20 << 16);
    const auto [wordLeft, wordRight] = InkColumns(whole, Rect{0, 0, 30, 80});
    qdtest::StWorld first(80, 30);
    ATSUDrawText(layout, 0, 1, 4 << 16, 20 << 16);
    const auto [letterLeft, letterRight] = InkColumns(first, Rect{0, 0, 30, 80});
    ASSERT_GE(letterLeft, 0);
    EXPECT_GT(letterLeft, (wordLeft + wordRight) / 2);
    EXPECT_LE(letterRight, wordRight);
}

TEST(ATSUnicode, QuarterTurnRunsDown)
{
    Styled helvetica(kFontHelvetica, 12 << 16);
    Layout layout(u"Grix", {helvetica});
    Fixed angle = Fixed(0xFFA60000); // -90 degrees
    const ATSUAttributeTag tags[] = {kATSULineRotationTag};
    const ByteCount sizes[] = {sizeof angle};
    ATSUAttributeValuePtr values[] = {&angle};
    ASSERT_EQ(ATSUSetLayoutControls(layout, 1, tags, sizes, values), noErr);
    qdtest::StWorld world(30, 40);
    // The baseline runs down from (10, 4); the letters' tops face right.
    ATSUDrawText(layout, 0, 4, 10 << 16, 4 << 16);
    const auto [left, right] = InkColumns(world, Rect{0, 0, 40, 30});
    EXPECT_GE(left, 8);
    EXPECT_LE(right, 10 + 12);
    int lowest = -1;
    for (SInt16 v = 0; v < 40; ++v)
        for (SInt16 h = 0; h < 30; ++h)
            if (qdtest::PixelAt(world, h, v) != 0xFFFFFF)
                lowest = v;
    EXPECT_GT(lowest, 4 + 15); // as long as the word is wide
    Fixed half = 45 << 16;
    values[0] = &half;
    EXPECT_EQ(ATSUSetLayoutControls(layout, 1, tags, sizes, values), kATSUInvalidAttributeValueErr);
}

TEST(ATSUnicode, UnderlineAndColour)
{
    Styled red(kFontHelvetica, 12 << 16, RGBColor{0xFFFF, 0, 0});
    Boolean on = true;
    UInt16 twice = 2;
    const ATSUAttributeTag tags[] = {kATSUQDUnderlineTag, kATSUStyleUnderlineCountOptionTag};
    const ByteCount sizes[] = {1, 2};
    const ConstATSUAttributeValuePtr values[] = {&on, &twice};
    ASSERT_EQ(ATSUSetAttributes(red, 2, tags, sizes, values), noErr);
    Layout layout(u"Grix", {red});
    qdtest::StWorld world(40, 24);
    ATSUDrawText(layout, 0, 4, 2 << 16, 12 << 16);
    int redRows = 0;
    for (SInt16 v = 13; v < 20; ++v)
        redRows += qdtest::PixelAt(world, 20, v) == 0xFF0000;
    EXPECT_EQ(redRows, 2); // two lines under the baseline, in the style's colour
}

} // namespace

// A layout made after others were disposed (broken into lines, turned, analysed, long) starts
// as new: one line, not turned, measured afresh.
TEST(ATSUnicode, ALayoutMadeAfterOthersStartsAsNew)
{
    Styled helvetica(kFontHelvetica, 12 << 16);
    for (int round = 0; round < 7; ++round) { // the last one short, so that it is kept
        Layout other(round % 2 ? std::u16string(2000, u'w') : u"Grix sheets", {helvetica});
        ASSERT_EQ(ATSUSetSoftLineBreak(other, 2), noErr);
        Fixed angle = Fixed(0xFFA60000);
        const ATSUAttributeTag tags[] = {kATSULineRotationTag};
        const ByteCount sizes[] = {sizeof angle};
        const ATSUAttributeValuePtr values[] = {&angle};
        ASSERT_EQ(ATSUSetLayoutControls(other, 1, tags, sizes, values), noErr);
        other.Width(0, 4);
    }
    Layout layout(u"Hello", {helvetica});
    // As MeasuresFractionalAdvances measures it, with "Hel" before position 3 on the one line.
    EXPECT_NEAR(layout.Width(0, 5) / 65536.0, 4667 * 12 / 2048.0, 0.001);
    EXPECT_NEAR(layout.Bounds(3, 2).upperLeft.x / 65536.0, (1479 + 1139 + 455) * 12 / 2048.0, 0.001);
    qdtest::StWorld world(60, 30);
    ATSUDrawText(layout, 0, 5, 2 << 16, 20 << 16);
    const auto [left, right] = InkColumns(world, Rect{0, 0, 30, 60});
    EXPECT_GE(left, 2);
    EXPECT_GE(right - left, 20); // across, not down
}
