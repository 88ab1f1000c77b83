// The run measurer and drawer: the Unicode layout, QuickDraw run by run, and
// symbol-font runs drawn with QuickDraw inside Unicode text.
#include "views/CTextLayout.h"

#include "model/SVGlobal.h"
#include "testing/FontFamily.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs of one text: lengths, Unicode styles and QuickDraw styles.
class Runs {
public:
    // Entry i of lengths, styles and mQD describes run i, so each call adds to all three. The
    // length counts units of the text the layout gets: bytes in the QuickDraw-only tests, UTF-16
    // units in the others. A positive shift raises the run.
    void Add(UInt32 length, short font, SInt16 points, UInt32 kind, Fixed shift = 0)
    {
        ATSUStyle style = nullptr;
        ATSUCreateStyle(&style);
        ATSUFontID id = 0;
        ATSUFONDtoFontID(font, 0, &id, nullptr);
        // Fixed is 16.16, so 12 points becomes 12 << 16, or 786432.
        Fixed size = Fixed(points) << 16;
        const ATSUAttributeTag tags[] = {kATSUFontTag, kATSUSizeTag};
        const ByteCount sizes[] = {4, 4};
        const ConstATSUAttributeValuePtr values[] = {&id, &size};
        ATSUSetAttributes(style, 2, tags, sizes, values);
        mOwned.push_back(style);
        mQD.push_back(QDTextStyle{font, RGBColor{0, 0, 0}, size, 0, kind, shift});
        lengths.AddItem(length);
        styles.AddItem(style);
    }
    // Call this once, after the last Add: the list holds pointers into mQD, which a later
    // push_back may move, and a second call would append every pointer again.
    TArray<QDTextStyle*>& QD()
    {
        for (QDTextStyle& style : mQD)
            qd.AddItem(&style);
        return qd;
    }
    // Each test declares its Runs before the layout that uses them, so the layout is destroyed
    // first, while the styles still exist.
    ~Runs()
    {
        for (ATSUStyle style : mOwned)
            ATSUDisposeStyle(style);
    }
    TArray<UInt32> lengths;
    TArray<ATSUStyle> styles;
    TArray<QDTextStyle*> qd;

private:
    std::vector<ATSUStyle> mOwned;
    std::vector<QDTextStyle> mQD;
};

struct Measured {
    double width, ascent, descent;
};

// Converts the 16.16 results to pixels. Ascent and descent start at -1, so a measured 0 shows that
// MeasureText wrote it and did not just leave the variable alone.
Measured MeasureOf(CTextLayout& layout, UInt32 start, UInt32 length)
{
    long left = -1, right = -1, ascent = -1, descent = -1;
    layout.MeasureText(start, length, &left, &right, &ascent, &descent);
    return Measured{(right - left) / 65536.0, ascent / 65536.0, descent / 65536.0};
}

// The reference width in whole pixels, straight from QuickDraw. The world only supplies a port to
// hold the font and size; nothing is drawn, so 4 by 4 is enough.
short QDWidth(short font, short size, const char* text)
{
    qdtest::StWorld world(4, 4);
    TextFont(font);
    TextSize(size);
    return TextWidth(text, 0, short(std::strlen(text)));
}

// Restores Unicode drawing after a test that turns it off.
struct StQuickDrawOnly {
    // The flag is global, so the destructor puts it back however the test ends. It sets true
    // rather than a saved value, which assumes Unicode drawing was on before.
    StQuickDrawOnly() { SVGlobal::sATSUIAvailable = false; }
    ~StQuickDrawOnly() { SVGlobal::sATSUIAvailable = true; }
};

TEST(CTextLayout, QuickDrawRunByRunAddsWidthsAndTakesTheLargerHeight)
{
    StQuickDrawOnly quickDraw;
    qdtest::StWorld world(10, 10);
    const char bytes[] = "abcdef";
    Runs runs;
    runs.Add(3, kFontHelvetica, 10, 0);
    runs.Add(3, kFontHelvetica, 20, 0);
    // Plain bytes behind a UInt16 pointer: the length 6 counts bytes, and there are no Unicode
    // styles to pass. GetCharAt(4) giving 'e' below shows the text is indexed byte by byte, not in
    // pairs.
    CTextLayout layout(reinterpret_cast<const UInt16*>(bytes), 6, runs.lengths, nullptr, &runs.QD());
    EXPECT_EQ(layout.GetCharAt(4), 'e');
    // The range starts and ends inside a run: "bc" at 10 points, then "de" at 20. The 10-point run
    // alone would need ascent 10 and descent 3, so the 19 and 5 expected below come from the
    // larger run.
    const Measured both = MeasureOf(layout, 1, 4);
    EXPECT_EQ(both.width, QDWidth(kFontHelvetica, 10, "bc") + QDWidth(kFontHelvetica, 20, "de"));
    EXPECT_EQ(both.ascent, 19);  // ceil(1854 * 20 / 2048)
    EXPECT_EQ(both.descent, 5);  // ceil(434 * 20 / 2048)
    // An empty range has no height either, even though it lies inside a run with a font.
    const Measured none = MeasureOf(layout, 2, 0);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.ascent, 0);
    EXPECT_EQ(none.descent, 0);
}

TEST(CTextLayout, UnicodeTextWithoutSymbolRunsLeavesQuickDrawAlone)
{
    const std::u16string text = u"Grix sheet";
    Runs runs;
    runs.Add(4, kFontHelvetica, 12, kQDRunUnicode);
    runs.Add(6, kFontTimes, 12, kQDRunUnicode);
    CTextLayout layout(reinterpret_cast<const UInt16*>(text.data()), UInt32(text.size()), runs.lengths, &runs.styles,
                       &runs.QD());
    // The QuickDraw styles were passed in, but with nothing except plain Unicode runs the layout
    // does not keep them.
    EXPECT_EQ(layout.GetQDStyleListItem(0), nullptr);
    EXPECT_NE(layout.GetStyleListItem(1), nullptr);
    EXPECT_EQ(long(layout.GetRunFontSize(1)), 12 << 16);
    // Advances are in units of 1/2048 of the font size: 3754 * 12 / 2048 is about 22.00 pixels.
    EXPECT_NEAR(MeasureOf(layout, 0, 4).width, (1593 + 682 + 455 + 1024) * 12 / 2048.0, 0.01); // G r i x
}

TEST(CTextLayout, SymbolRunsGoThroughQuickDrawFromTheirLowBytes)
{
    // "ab" in Symbol (alpha, beta, kept as 0xF061 0xF062 by the importer), then "cd" in Helvetica.
    const std::u16string text = u"\uF061\uF062cd";
    Runs runs;
    runs.Add(2, kFontSymbol, 12, kQDRunSymbolFont);
    runs.Add(2, kFontHelvetica, 12, kQDRunUnicode);
    CTextLayout layout(reinterpret_cast<const UInt16*>(text.data()), 4, runs.lengths, &runs.styles, &runs.QD());
    ASSERT_NE(layout.GetQDStyleListItem(0), nullptr);
    EXPECT_EQ(long(layout.GetRunFontSize(0)), 12 << 16);
    // Taken before the test's own world is opened, because QDWidth opens another one. The bytes
    // "ab" are the low bytes of 0xF061 and 0xF062.
    const short symbolWidth = QDWidth(kFontSymbol, 12, "ab"), betaWidth = QDWidth(kFontSymbol, 12, "b");
    qdtest::StWorld world(60, 20); // QuickDraw measures in the current port
    const Measured symbol = MeasureOf(layout, 0, 2);
    EXPECT_EQ(symbol.width, symbolWidth);
    // Starts in the middle of the symbol run: beta adds QuickDraw's whole-pixel width, "cd" its
    // fractional Unicode width of about 12.67.
    const Measured mixed = MeasureOf(layout, 1, 3);
    EXPECT_NEAR(mixed.width, betaWidth + (1024 + 1139) * 12 / 2048.0, 0.01);
    layout.DrawText(0, 4, 2 << 16, 15 << 16);
    int ink = 0;
    for (SInt16 h = 0; h < 60; ++h)
        for (SInt16 v = 0; v < 20; ++v)
            ink += qdtest::PixelAt(world, h, v) != 0xFFFFFF;
    // Only a rough check that the mixed text left ink; it does not tell which glyphs were drawn.
    EXPECT_GT(ink, 40);
}

// A symbol-font run's character stands for the byte it is in Windows Latin 1, the code page such text
// is typed in: Wingdings' Œ is its byte 0x8C (a circled digit), not 0x52 (its low byte, a sun).
TEST(CTextLayout, SymbolRunsDrawTheBytesTheirCharactersStandFor)
{
    const short wingdings = grixtest::FamilyNumber("Wingdings");
    ASSERT_NE(wingdings, 0);
    // The first five lie above 0xFF and need the code page, since their low bytes differ from the
    // expected ones. 0xF08C gives its low byte, and the last two already equal their byte.
    const struct {
        char16_t unit;
        UInt8 byte;
    } cases[] = {
        {u'\u0152', 0x8C}, {u'\u0178', 0x9F}, {u'\u2020', 0x86}, {u'\u201C', 0x93}, {u'\u20AC', 0x80},
        {u'\uF08C', 0x8C}, {u'\u008C', 0x8C}, {u'\u00FC', 0xFC},
    };
    // Each drawing gets a fresh world of the same size, so two pictures differ only by what was
    // drawn.
    const auto picture = [](const std::function<void()>& draw) {
        qdtest::StWorld world(30, 30);
        draw();
        std::vector<UInt32> pixels;
        for (SInt16 v = 0; v < 30; ++v)
            for (SInt16 h = 0; h < 30; ++h)
                pixels.push_back(qdtest::PixelAt(world, h, v));
        return pixels;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.unit));
        const std::u16string text(1, c.unit);
        Runs runs;
        runs.Add(1, wingdings, 16, kQDRunSymbolFont);
        CTextLayout layout(reinterpret_cast<const UInt16*>(text.data()), 1, runs.lengths, &runs.styles, &runs.QD());
        const std::vector<UInt32> drawn = picture([&] { layout.DrawText(0, 1, 4 << 16, 22 << 16); });
        const std::vector<UInt32> byte = picture([&] {
            TextFont(wingdings);
            TextSize(16);
            MoveTo(4, 22);
            DrawChar(char(c.byte));
        });
        EXPECT_EQ(drawn, byte);
        // Two blank pictures would also be equal, so at least one pixel must not be white.
        EXPECT_NE(std::count(byte.begin(), byte.end(), 0xFFFFFFu), std::ptrdiff_t(byte.size())) << "no ink";
    }
}

// A character that is none of the font's bytes (an arrow) is drawn by the Unicode layout as itself,
// from a face that has it, where the QuickDraw pen has got to between the font's symbols; not as the
// font's '?' (a writing hand). The run measures what it draws.
TEST(CTextLayout, SymbolRunsDrawACharacterThatIsNoneOfTheirBytesAsItself)
{
    const short wingdings = grixtest::FamilyNumber("Wingdings");
    ASSERT_NE(wingdings, 0);
    const std::u16string text = u"J\u2192J";
    Runs symbol;
    symbol.Add(3, wingdings, 16, kQDRunSymbolFont);
    CTextLayout layout(reinterpret_cast<const UInt16*>(text.data()), 3, symbol.lengths, &symbol.styles, &symbol.QD());
    // The arrow alone, in a run of Unicode text of the same font.
    const std::u16string arrow = u"\u2192";
    Runs unicode;
    unicode.Add(1, wingdings, 16, kQDRunUnicode);
    CTextLayout alone(reinterpret_cast<const UInt16*>(arrow.data()), 1, unicode.lengths, &unicode.styles,
                      &unicode.QD());
    const double arrowWidth = MeasureOf(alone, 0, 1).width;
    const short smiley = QDWidth(wingdings, 16, "J");
    ASSERT_GT(arrowWidth, 0);
    {
        qdtest::StWorld world(4, 4);
        // The symbols count whole pixels and the arrow its own, possibly fractional, width.
        EXPECT_EQ(MeasureOf(layout, 0, 3).width, 2 * smiley + arrowWidth);
    }

    const auto picture = [](const std::function<void()>& draw) {
        qdtest::StWorld world(80, 30);
        draw();
        return qdtest::AsciiOf(world, {{0xFFFFFF, '.'}});
    };
    const auto smileyAt = [&](short h) {
        TextFont(wingdings);
        TextSize(16);
        MoveTo(h, 22);
        DrawChar('J');
    };
    const std::vector<std::string> drawn = picture([&] { layout.DrawText(0, 3, 4 << 16, 22 << 16); });
    const std::vector<std::string> expected = picture([&] {
        smileyAt(4);
        alone.DrawText(0, 1, Fixed(4 + smiley) << 16, 22 << 16);
        // MoveTo takes whole pixels, so the pen position after the arrow is rounded: if the smiley
        // were 14 wide and the arrow 15.6, the second smiley would start at 33.6, drawn at 34.
        smileyAt(short(std::lround(4 + smiley + arrowWidth)));
    });
    EXPECT_EQ(drawn, expected);
    const std::vector<std::string> arrowDrawn = picture([&] { alone.DrawText(0, 1, 4 << 16, 22 << 16); });
    const std::vector<std::string> question = picture([&] {
        TextFont(wingdings);
        TextSize(16);
        MoveTo(4, 22);
        DrawChar('?');
    });
    // The comparison above relies on the arrow drawn alone, so this makes sure that one is not
    // itself the '?' glyph.
    EXPECT_NE(arrowDrawn, question);
}

TEST(CTextLayout, NonOutlineRunsGoRunByRunButStayUnicode)
{
    const std::u16string text = u"abcd";
    Runs runs;
    runs.Add(2, kFontHelvetica, 12, kQDRunNotOutline);
    runs.Add(2, kFontHelvetica, 12, kQDRunUnicode);
    CTextLayout layout(reinterpret_cast<const UInt16*>(text.data()), 4, runs.lengths, &runs.styles, &runs.QD());
    ASSERT_NE(layout.GetQDStyleListItem(0), nullptr); // the list stays: ranges touching run 0 go run by run
    // The sum is about 26.02. Whole-pixel QuickDraw widths could not come within 0.01 of it, so
    // this shows both runs were measured as Unicode.
    EXPECT_NEAR(MeasureOf(layout, 0, 4).width, (1139 + 1139 + 1024 + 1139) * 12 / 2048.0, 0.01);
}

TEST(CTextLayout, SuperscriptSitsItsShiftAboveTheBaseline)
{
    StQuickDrawOnly quickDraw;
    // Returns the last row with ink, or -1 for a blank world. Two blank worlds would still fail
    // the check below, as -1 is not -1 - 5.
    auto lowestInk = [](Fixed shift) {
        const char bytes[] = "x";
        Runs runs;
        runs.Add(1, kFontHelvetica, 12, 0, shift);
        CTextLayout layout(reinterpret_cast<const UInt16*>(bytes), 1, runs.lengths, nullptr, &runs.QD());
        qdtest::StWorld world(20, 30);
        layout.DrawText(0, 1, 2 << 16, 20 << 16);
        int lowest = -1;
        for (SInt16 v = 0; v < 30; ++v)
            for (SInt16 h = 0; h < 20; ++h)
                if (qdtest::PixelAt(world, h, v) != 0xFFFFFF)
                    lowest = v;
        return lowest;
    };
    // Rows count downwards, so a run raised by 5 pixels ends 5 rows earlier.
    EXPECT_EQ(lowestInk(5 << 16), lowestInk(0) - 5);
}

TEST(CTextLayout, PenOffsetRestartsAtEachLine)
{
    StQuickDrawOnly quickDraw;
    const char bytes[] = "abab";
    Runs runs;
    runs.Add(4, kFontHelvetica, 12, 0);
    CTextLayout layout(reinterpret_cast<const UInt16*>(bytes), 4, runs.lengths, nullptr, &runs.QD());
    layout.SetSoftLineBreak(2);
    // The second line's "b" is drawn after its own "a", not after the first line's text.
    qdtest::StWorld first(40, 20), unused(1, 1);
    (void)unused;
    // The world declared last is not the one to draw in, so the first is made current explicitly.
    SetGWorld(first, nullptr);
    // The horizontal position is the line's start, not the character's: "b" is passed 0 and lands
    // after the width of "a".
    layout.DrawText(1, 1, 0, 15 << 16);
    // Ends the first line, so the offset starts again from 0. Otherwise the "b" at index 3 would
    // be placed after "aba" instead of after "a", and the two worlds would differ.
    layout.EndLine();
    qdtest::StWorld second(40, 20);
    layout.DrawText(3, 1, 0, 15 << 16);
    for (SInt16 v = 0; v < 20; ++v)
        for (SInt16 h = 0; h < 40; ++h)
            EXPECT_EQ(qdtest::PixelAt(first, h, v), qdtest::PixelAt(second, h, v)) << h << "," << v;
}

} // namespace
