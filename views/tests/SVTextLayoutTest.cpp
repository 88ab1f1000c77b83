// Line breaking, heights and alignment of the cell text layout, first with a
// measurer whose every character is 10 pixels wide, then with real fonts.
#include "views/SVTextLayout.h"

#include "framework/core/LException.h"
#include "model/SVGlobal.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Widths travel as 16.16 fixed-point numbers held in a long, so 10 pixels is 10 << 16 = 655360.
// Pixels() below turns such values back into pixels.
constexpr SInt32 kUnit = 10 << 16;

// Every character 10 wide, ascent 8, descent 2, size 10; records what it is asked to draw.
class FakeMeasurer : public SVTextRunMeasurer {
public:
    // x and y are kept exactly as DrawText receives them, in 16.16, so expectations on them are
    // written as 58 << 16 and not as 58.
    struct Drawn {
        UInt32 start, length;
        long x, y;
    };

    // The measurer copies the text but borrows drawn, which must outlive the layout that owns the
    // measurer. With a null drawn, draw calls are accepted and not recorded.
    explicit FakeMeasurer(std::u16string text, std::vector<Drawn>* drawn = nullptr)
        : mText(std::move(text)), mDrawn(drawn)
    {
    }
    UInt32 GetTextLen() const override { return UInt32(mText.size()); }
    // A position at or past the end gives 0 instead of an out-of-range read, so looking one
    // character ahead at the end of the text is harmless.
    UInt16 GetCharAt(UInt32 position) const override { return position < mText.size() ? mText[position] : 0; }
    UInt32 GetRunCount() const override { return 1; }
    // The single run spans the whole text. Empty text still reports one run, of length 0.
    UInt32 GetLenListItem(UInt32) const override { return UInt32(mText.size()); }
    fix GetRunFontSize(UInt32) const override { return fix(SInt16(10)); }
    void SetRotation(long) override {}
    // Kept in call order, which SoftBreaksReachTheMeasurer compares as a sequence.
    void SetSoftLineBreak(UInt32 position) override { breaks.push_back(position); }
    void EndLine() override {}
    // The start position is ignored and the width depends on the length alone, so spaces, hyphens
    // and line break characters are 10 pixels wide too. Three characters measure 30 pixels
    // wherever they stand.
    void MeasureText(UInt32, UInt32 length, long* left, long* right, long* ascent, long* descent) override
    {
        *left = 0;
        *right = long(length) * kUnit;
        *ascent = 8 << 16;
        *descent = 2 << 16;
    }
    void DrawText(UInt32 start, UInt32 length, long x, long y) override
    {
        if (mDrawn)
            mDrawn->push_back(Drawn{start, length, x, y});
    }
    std::vector<UInt32> breaks;

private:
    std::u16string mText;
    std::vector<Drawn>* mDrawn;
};

// The indent byte holds the level in its high four bits and the wrap flag in bit 3: level 2 with
// wrapping is 0x28. Levels above 15 do not fit and would be cut off by the cast.
SVCellStyle Style(bool wrap, UInt8 indentLevel = 0, UInt8 rotation = 0)
{
    SVCellStyle style{};
    style.indent = UInt8((indentLevel << 4) | (wrap ? 0x08 : 0));
    style.rotation = rotation;
    return style;
}

// The text of each line.
std::vector<std::u16string> Lines(const SVTextLayout& layout, const std::u16string& text)
{
    // A line does not give its text directly, so it is rebuilt by adding up the space and word
    // characters of its fragments and cutting that many from the text, starting where the previous
    // line ended. A miscounted fragment therefore shifts the later lines as well and shows up in
    // the comparison.
    std::vector<std::u16string> lines;
    size_t position = 0;
    for (const SVTextLineMeasure& line : layout.GetLines()) {
        size_t count = 0;
        for (const SVTextFragParams& fragment : line.fragments)
            count += fragment.white.count + fragment.word.count;
        lines.push_back(text.substr(position, count));
        position += count;
    }
    return lines;
}

double Pixels(fix value)
{
    // The conversion to long yields the raw 16.16 bits, not the whole part, hence the division:
    // 2359296 becomes 36.0.
    return double(long(value)) / 65536.0;
}

// The expected lines keep their trailing spaces and break characters, because a line's fragments
// count them.
TEST(SVTextLayout, BreaksLines)
{
    struct Case {
        const char* what;
        std::u16string text;
        bool wrap;
        double width;
        std::vector<std::u16string> lines;
    };
    // At 10 pixels a character the widths can be checked by hand. At 35, three characters fit and
    // a fourth would need 40. At 55, "ab-cd-" needs 60, so the break falls back to the first
    // hyphen, and "cd-ef" then fits with 50. At 70, "aaa bbb" fits exactly and the three spaces
    // after it run past the edge without starting a new line.
    const Case cases[] = {
        {"no wrap keeps one line", u"aaa bbb ccc ddd", false, 20, {u"aaa bbb ccc ddd"}},
        {"a word that does not fit moves down", u"aaa bbb", true, 50, {u"aaa ", u"bbb"}},
        {"a word wider than the width is cut", u"abcdefgh", true, 35, {u"abc", u"def", u"gh"}},
        {"width 0: one character a line", u"abc", true, 0, {u"a", u"b", u"c"}},
        {"after the last hyphen that fits", u"ab-cd-ef", true, 55, {u"ab-", u"cd-ef"}},
        {"no hyphen fits after a space: the word moves", u"x ab-cdef", true, 30, {u"x ", u"ab-", u"cde", u"f"}},
        {"spaces after a soft break stay on the line", u"aaa bbb   ccc", true, 70, {u"aaa bbb   ", u"ccc"}},
        {"LF", u"a\nb", false, 100, {u"a\n", u"b"}},
        {"CR LF gives an empty line", u"a\r\nb", false, 100, {u"a\r", u"\n", u"b"}},
        {"VT ends a line", u"aa\vbb", false, 100, {u"aa\v", u"bb"}},
        {"empty text", u"", true, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The layout takes the style by pointer, so the style is declared first and outlives it.
        const SVCellStyle style = Style(c.wrap);
        SVTextLayout layout(&style, std::make_unique<FakeMeasurer>(c.text), fix(c.width), 1.0, false, kSVAlignLeft);
        EXPECT_EQ(Lines(layout, c.text), c.lines);
    }
}

// Two words with their space need 70 pixels and the width is 50, so justified text gets one word a
// line. The same style aligned left keeps one line of 110 pixels, which shows that the alignment
// alone turns wrapping on.
TEST(SVTextLayout, JustifiedTextWrapsWithoutTheWrapBit)
{
    const SVCellStyle style = Style(false);
    const std::u16string text = u"aaa bbb ccc";
    SVTextLayout justified(&style, std::make_unique<FakeMeasurer>(text), fix(50.0), 1.0, false, kSVAlignJustify);
    EXPECT_EQ(Lines(justified, text), (std::vector<std::u16string>{u"aaa ", u"bbb ", u"ccc"}));
    SVTextLayout left(&style, std::make_unique<FakeMeasurer>(text), fix(50.0), 1.0, false, kSVAlignLeft);
    EXPECT_EQ(Lines(left, text), (std::vector<std::u16string>{text}));
}

TEST(SVTextLayout, LineFlagsAndHeights)
{
    const SVCellStyle style = Style(false);
    const std::u16string text = u"a\r\nb";
    SVTextLayout layout(&style, std::make_unique<FakeMeasurer>(text), fix(100.0), 1.0, false, kSVAlignLeft);
    const auto& lines = layout.GetLines();
    ASSERT_EQ(lines.size(), 3u);
    // The comparison is for equality, so no other flag may be set on the line. The last line ends
    // with the text and not with a break character, so its flags are 0.
    EXPECT_EQ(lines[0].flags, kSVLineHardBreak);
    EXPECT_EQ(lines[2].flags, 0u);
    // The empty line is 1.2 x its font size high.
    EXPECT_EQ(Pixels(lines[1].ascent), 12.0);
    // An empty line carries its whole height in the ascent: 1.2 x 10 = 12, with nothing below the
    // baseline.
    EXPECT_EQ(Pixels(lines[1].descent), 0.0);
    EXPECT_EQ(Pixels(lines[0].ascent + lines[0].descent), 10.0);
    // The two lines with text are 8 + 2 = 10 high and the empty one 12, so 10 + 12 + 10 = 32.
    EXPECT_EQ(Pixels(layout.ComputeLayoutHeight()), 32.0);

    const SVCellStyle wrapping = Style(true);
    SVTextLayout empty(&wrapping, std::make_unique<FakeMeasurer>(u""), fix(100.0), 1.0, false, kSVAlignLeft);
    EXPECT_EQ(long(empty.ComputeLayoutHeight()), 0);
}

TEST(SVTextLayout, SoftBreaksReachTheMeasurer)
{
    const SVCellStyle style = Style(true);
    auto measurer = std::make_unique<FakeMeasurer>(u"aaa bbb   ccc");
    // Taken before the move, since measurer is null afterwards. The layout owns the object, so the
    // pointer may be used only while the layout lives.
    FakeMeasurer* fake = measurer.get();
    SVTextLayout layout(&style, std::move(measurer), fix(70.0), 1.0, false, kSVAlignLeft);
    // 10 is where the second line starts, after the three spaces that stay on the first. 13 is the
    // end of the text, so the end of the last line is reported too.
    EXPECT_EQ(fake->breaks, (std::vector<UInt32>{10, 13}));
    // The moved word leaves its space with no width at the line's end.
    const SVCellStyle narrow = Style(true);
    SVTextLayout moved(&narrow, std::make_unique<FakeMeasurer>(u"aaa bbb"), fix(50.0), 1.0, false, kSVAlignLeft);
    ASSERT_EQ(moved.GetLines().size(), 2u);
    const SVTextFragParams& last = moved.GetLines()[0].fragments.back();
    // The space is still counted although it has no width; Lines() needs that count to find where
    // the next line starts.
    EXPECT_EQ(last.white.count, 1u);
    EXPECT_EQ(long(last.white.width), 0);
}

TEST(SVTextLayout, AlignsLines)
{
    struct Case {
        const char* what;
        UInt8 alignment;
        UInt8 indentLevel;
        double zoom;
        double width;
        double offset; // of the first line
    };
    // "abc" is 30 pixels wide, so in 100 pixels centring leaves (100 - 30) / 2 = 35 and right
    // alignment 70. In a width of 20, right alignment goes negative, 20 - 30 = -10, and the text
    // sticks out on the left. The indent of two levels at zoom 1.5 is 2 x 12 x 1.5 = 36, which is
    // taken off before centring and leaves 17.
    const Case cases[] = {
        {"left", kSVAlignLeft, 0, 1.0, 100, 0},
        {"unknown code is left", 4, 0, 1.0, 100, 0},
        {"centre", kSVAlignCenter, 0, 1.0, 100, 35},
        {"centre across cells", kSVAlignCenterAcross, 0, 1.0, 100, 35},
        {"right", kSVAlignRight, 0, 1.0, 100, 70},
        {"right, wider than the cell", kSVAlignRight, 0, 1.0, 20, -10},
        {"indent counts for centring", kSVAlignCenter, 2, 1.5, 100, (100 - 36 - 30) / 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SVCellStyle style = Style(false, c.indentLevel);
        SVTextLayout layout(&style, std::make_unique<FakeMeasurer>(u"abc"), fix(c.width), c.zoom, false, c.alignment);
        ASSERT_EQ(layout.GetLines().size(), 1u);
        EXPECT_DOUBLE_EQ(Pixels(layout.GetLines()[0].alignOffset), c.offset);
        EXPECT_DOUBLE_EQ(Pixels(layout.GetIndent()), c.indentLevel * 12 * c.zoom);
        // The first fragment's white width carries the alignment offset and the indent together,
        // even though the text has no leading space. In the indented case that is 17 + 36 = 53.
        EXPECT_DOUBLE_EQ(Pixels(layout.GetLines()[0].fragments[0].white.width), c.offset + c.indentLevel * 12 * c.zoom);
    }
}

TEST(SVTextLayout, JustifiesAllButTheLastAndHardBrokenLines)
{
    struct Case {
        const char* what;
        std::u16string text;
        std::vector<bool> stretched;
    };
    // In the first case "aa bb cc" takes 80 pixels and "dd" would end at 110, so the line breaks
    // there and has 20 pixels to spread. In the second case the lines end at their break
    // characters, well short of 100, so their width depends on the kind of break.
    const Case cases[] = {
        {"wrapped lines stretch, the last does not", u"aa bb cc dd ee", {true, false}},
        {"VT stretches, LF does not", u"aa bb\vcc dd\ne f", {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SVCellStyle style = Style(true);
        std::vector<FakeMeasurer::Drawn> drawn;
        SVTextLayout layout(&style, std::make_unique<FakeMeasurer>(c.text, &drawn), fix(100.0), 1.0, false,
                            kSVAlignJustify);
        const auto& lines = layout.GetLines();
        ASSERT_EQ(lines.size(), c.stretched.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            fix white = fix(SInt32(0)), word = fix(SInt32(0));
            for (const SVTextFragParams& fragment : lines[i].fragments) {
                white += fragment.white.width;
                word += fragment.word.width;
            }
            // The limit sits just under the width of 100 to leave room for rounding when the spare
            // pixels are shared out. Unstretched lines here stay far below it. The cast turns the
            // vector<bool> proxy into a plain bool for the comparison.
            EXPECT_EQ(Pixels(white + word) > 99.5, bool(c.stretched[i])) << "line " << i;
        }
        // Drawn words sit where the stretched spaces put them: the first line's last word ends at the right edge.
        layout.DrawLayout(FixPoint{fix(SInt16(0)), fix(SInt16(0))});
        ASSERT_FALSE(drawn.empty());
        EXPECT_GT(drawn[1].x, 0); // not where its unstretched space would put it
    }
}

TEST(SVTextLayout, DrawsLinesDownwardOrLeftwardWhenVertical)
{
    for (bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        const SVCellStyle style = Style(false, 0, vertical ? 180 : 0);
        std::vector<FakeMeasurer::Drawn> drawn;
        SVTextLayout layout(&style, std::make_unique<FakeMeasurer>(u"ab\ncd", &drawn), fix(100.0), 1.0, false,
                            kSVAlignLeft);
        const fix height = layout.DrawLayout(FixPoint{fix(SInt16(200)), fix(SInt16(50))});
        // The returned extent is the sum of the line heights, 2 x 10, in both directions.
        EXPECT_EQ(Pixels(height), 20.0);
        // The break character is drawn by a call of its own, which is why the second line's text
        // is at index 2.
        ASSERT_EQ(drawn.size(), 3u); // "ab", "\n", "cd"
        if (!vertical) {
            // The origin is x 200, y 50. The first baseline is at 50 + 8 = 58, and the next is one
            // line height of 10 lower.
            EXPECT_EQ(drawn[0].y, 58 << 16); // top + ascent
            EXPECT_EQ(drawn[2].y, 68 << 16);
            EXPECT_EQ(drawn[2].x, 200 << 16);
        } else {
            // When vertical, the lines advance along x from the right: 200 - 8 = 192, then 10 less
            // for the second line, while y stays at the origin's 50.
            EXPECT_EQ(drawn[0].x, 192 << 16); // right - ascent
            EXPECT_EQ(drawn[2].x, 182 << 16);
            EXPECT_EQ(drawn[2].y, 50 << 16);
        }
    }
}

// The same with fonts: Helvetica 12 through the Unicode layout.
class RealText {
public:
    // Builds one run covering the whole text, described twice: as an ATSUI style for the Unicode
    // layout and as a QuickDraw style. The length and both styles are added at the same index of
    // their arrays and must stay in step.
    explicit RealText(const std::u16string& text, short font = kFontHelvetica, Fixed size = 12 << 16) : mText(text)
    {
        ATSUCreateStyle(&mStyle);
        ATSUFontID id = 0;
        ATSUFONDtoFontID(font, 0, &id, nullptr);
        const ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag};
        const ByteCount sizes[] = {4, 4};
        const ConstATSUAttributeValuePtr values[] = {&id, &size};
        ATSUSetAttributes(mStyle, 2, tags, sizes, values);
        mRuns.AddItem(UInt32(text.size()));
        mStyles.AddItem(mStyle);
        mQDStyle = QDTextStyle{font, RGBColor{0, 0, 0}, size, 0, kQDRunUnicode, 0};
        // The array stores the address of this object's own member, and the destructor disposes
        // mStyle, so a RealText must not be copied or moved.
        mQDStyles.AddItem(&mQDStyle);
    }
    ~RealText() { ATSUDisposeStyle(mStyle); }
    // The layout is handed pointers to members of this object, so the RealText has to stay alive
    // as long as the returned layout is in use.
    std::unique_ptr<SVTextLayout> Layout(const SVCellStyle& style, double width, UInt8 alignment)
    {
        return std::make_unique<SVTextLayout>(&style, reinterpret_cast<const UInt16*>(mText.data()),
                                              UInt32(mText.size()), mRuns, &mStyles, &mQDStyles, fix(width), 1.0,
                                              false, alignment);
    }

private:
    std::u16string mText;
    ATSUStyle mStyle = nullptr;
    TArray<UInt32> mRuns;
    TArray<ATSUStyle> mStyles;
    QDTextStyle mQDStyle;
    TArray<QDTextStyle*> mQDStyles;
};

TEST(SVTextLayout, RealFontsBreakAndDraw)
{
    const std::u16string text = u"Hello wide world";
    RealText real(text);
    const SVCellStyle wrap = Style(true);
    struct Case {
        double width;
        std::vector<std::u16string> lines;
    };
    // Liberation Sans 12: "Hello" 27.35, space 3.33, "wide" 24.68, "world" 28.68 pixels.
    const Case cases[] = {{200, {u"Hello wide world"}},
                          {60, {u"Hello wide ", u"world"}},
                          {40, {u"Hello ", u"wide ", u"world"}},
                          {20, {u"Hel", u"lo ", u"wid", u"e ", u"wor", u"ld"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto layout = real.Layout(wrap, c.width, kSVAlignLeft);
        EXPECT_EQ(Lines(*layout, text), c.lines);
    }
    // Lines are as high as the font: ascent 1854 and descent 434 of 2048 units at 12 points.
    auto layout = real.Layout(wrap, 60, kSVAlignRight);
    // Two lines of 13.41 pixels give about 26.81; the tolerance covers rounding to 16.16.
    EXPECT_NEAR(Pixels(layout->ComputeLayoutHeight()), 2 * (1854 + 434) * 12 / 2048.0, 0.01);
    // Large enough for the whole drawing: the layout spans x 10 to 70 and y 2 to about 29.
    qdtest::StWorld world(80, 40);
    layout->DrawLayout(FixPoint{fix(SInt16(10)), fix(SInt16(2))});
    // Right-aligned in [10, 70): ink ends near the right edge, none left of the shorter second line's start.
    int rightmost = -1;
    // Any pixel that is not pure white counts as ink, including the grey edges of smoothed glyphs.
    // If nothing was drawn, rightmost stays -1 and the first check below fails.
    for (SInt16 h = 0; h < 80; ++h)
        for (SInt16 v = 0; v < 40; ++v)
            if (qdtest::PixelAt(world, h, v) != 0xFFFFFF)
                rightmost = std::max<int>(rightmost, h);
    // The right edge is 10 + 60 = 70. The few pixels of slack allow for the blank space beside the
    // last glyph and for smoothing.
    EXPECT_GE(rightmost, 66);
    EXPECT_LT(rightmost, 71);
}

TEST(SVTextLayout, EngineErrorsLeaveNoLayout)
{
    const SVCellStyle style = Style(true);
    // A size the text engine refuses: no layout is made and the error comes out.
    class Failing : public FakeMeasurer {
    public:
        Failing() : FakeMeasurer(u"abc") {}
        // The layout asks for the font size while it is being constructed, so the exception leaves
        // the constructor and no object exists afterwards.
        fix GetRunFontSize(UInt32) const override { Throw_(-8797); }
    };
    // Written as try and catch because the error code is compared as well as the type. Reaching
    // FAIL means that the constructor returned normally.
    try {
        SVTextLayout layout(&style, std::make_unique<Failing>(), fix(100.0), 1.0, false, kSVAlignLeft);
        FAIL() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), -8797);
    }
}

} // namespace
