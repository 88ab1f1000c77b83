/*
 * Checks styled text on its way through the scrap: copied and pasted by the engine itself, laid
 * out as 'TEXT' and 'styl' by hand, damaged, or at odds with its 'utxt'. The pasting tests fill
 * the current scrap, paste into an engine made without a port and compare its runs as one string
 * made by Runs. The last test calls the encoder and decoder directly and looks at the bytes. The
 * current scrap is shared state, so the fixture clears it after each test.
 */
#include "toolbox/ui/textedit/StyledScrap.h"

#include "toolbox/BigEndian.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/ui/textedit/TextEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace grix::textedit {
namespace {

constexpr Rect kFrame = {0, 0, 200, 400};

TextAttributes Look(short font, SInt16 points, Style face, RGBColor color)
{
    TextAttributes look;
    look.font = font;
    // Fixed has 16 bits of fraction, so 18 points is stored as 0x120000.
    look.size = Fixed(SInt32(points) << 16);
    look.face = face;
    look.color = color;
    return look;
}

const TextAttributes kRed = Look(3, 18, bold, {0xFFFF, 0, 0});
// Prints as 4/9/6/0: italic (2) and underline (4) make 6, and Runs shows only the red of a colour,
// so the blue is not compared.
const TextAttributes kBlue = Look(4, 9, italic | underline, {0, 0, 0xFFFF});
const TextAttributes kPlain = Look(1, 12, normal, {0, 0, 0});

// The runs of a text as "font/points/face/red:text" pieces (ASCII shown, others as '#').
std::string Runs(const StyledText& text)
{
    std::string out;
    UInt32 position = 0;
    for (const StyledText::Span& span : text.spans) {
        const TextAttributes& a = span.attributes;
        // Colour parts have 16 bits and the high byte is shown: 0xFFFF prints as 255, 0x8000 as
        // 128.
        out += (out.empty() ? "" : "|") + std::to_string(a.font) + '/' + std::to_string(a.size >> 16) + '/'
            + std::to_string(a.face) + '/' + std::to_string(a.color.red >> 8) + ':';
        // Counts UTF-16 units, not characters, so a surrogate pair prints as two '#'.
        for (UInt32 i = 0; i < span.length; ++i) {
            const UniChar c = text.text[position + i];
            out += c < 0x80 ? char(c) : '#';
        }
        position += span.length;
    }
    return out;
}

std::string Runs(const TextEngine& engine)
{
    return Runs(engine.Storage().Extract(0, engine.Length()));
}

// A 'styl' record: runs of (byte start, font, size, face, colour's red).
struct RunSpec {
    UInt32 start;
    SInt16 font, size;
    Style face;
    UInt16 red;
};
// The count is passed apart from the runs, so that a test can write one that disagrees with the
// data. Each run takes 20 bytes after the 2 of the count; bytes not set here stay 0.
std::vector<UInt8> Styl(SInt16 count, const std::vector<RunSpec>& runs)
{
    std::vector<UInt8> bytes(2 + runs.size() * 20, 0);
    PutBigU16(bytes.data(), UInt16(count));
    for (size_t i = 0; i < runs.size(); ++i) {
        UInt8* p = bytes.data() + 2 + i * 20;
        PutBigU32(p, runs[i].start);
        PutBigU16(p + 8, UInt16(runs[i].font));
        p[10] = runs[i].face;
        PutBigU16(p + 12, UInt16(runs[i].size));
        PutBigU16(p + 14, runs[i].red);
    }
    return bytes;
}

// Without unicode no 'utxt' is put, which leaves the Mac Roman text and its style alone on the
// scrap. It returns void because ASSERT_EQ leaves the function with a plain return.
void PutFlavors(const std::string& roman, const std::vector<UInt8>& style, const std::u16string* unicode = nullptr)
{
    // Emptied first, so that no flavor of an earlier case is left; the reference is fetched after
    // that, for the new scrap.
    ClearCurrentScrap();
    ScrapRef scrap = nullptr;
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    if (unicode) {
        ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeUnicode, kScrapFlavorMaskNone, Size(unicode->size() * 2),
                                 unicode->data()),
                  noErr);
    }
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, Size(roman.size()), roman.data()),
              noErr);
    ASSERT_EQ(PutScrapFlavor(scrap, kScrapFlavorTypeTextStyle, kScrapFlavorMaskNone, Size(style.size()),
                             style.data()),
              noErr);
}

class StyledScrapTest : public ::testing::Test {
protected:
    void SetUp() override { SetScrapClipboardHook(nullptr); }
    void TearDown() override { ClearCurrentScrap(); }
};

TEST_F(StyledScrapTest, CopyThenPasteKeepsEveryRun)
{
    // Fonts, sizes, faces and colours; characters Mac Roman has in two bytes' worth of
    // UTF-16 (none), lacks (Hebrew, an emoji's surrogate pair) and has ('é').
    TextEngine source(nullptr, kFrame);
    StyledText styled;
    styled.text = {'a', 'b', 0x00E9, 0x05D0, 0xD83D, 0xDE00, 'c', '\r', 'd'};
    // The lengths add up to the 9 units above, and the surrogate pair has a run to itself.
    styled.spans = {{2, kPlain}, {2, kRed}, {2, kBlue}, {3, kRed}};
    source.SetText(0, 0, {});
    source.SetSelection(0, 0);
    {
        // Put the styled text in as a paste from a scrap written by the engine itself.
        ASSERT_EQ(WriteStyledScrap(styled), noErr);
        ASSERT_EQ(source.Paste(), noErr);
    }
    EXPECT_EQ(Runs(source), "1/12/0/0:ab|3/18/1/255:##|4/9/6/0:##|3/18/1/255:c\rd");

    // Starts inside the first run and ends inside the last, so both must be clipped: 7 units, from
    // 'b' to the return.
    source.SetSelection(1, 8);
    ASSERT_EQ(source.Copy(), noErr);
    TextEngine target(nullptr, kFrame);
    target.SetText(0, 0, {'[', ']'});
    target.SetSelection(1, 1);
    ASSERT_EQ(target.Paste(), noErr);
    // The brackets have the default look, which equals kPlain, so '[' and 'b' merge into one run,
    // while ']' follows a red run and stands alone.
    EXPECT_EQ(Runs(target), "1/12/0/0:[b|3/18/1/255:##|4/9/6/0:##|3/18/1/255:c\r|1/12/0/0:]");
    // The caret ends up behind the paste: 1 + 7 units.
    EXPECT_EQ(target.SelectionStart(), 8u);
    // The characters Mac Roman lacks come back from 'utxt', not as '?'.
    const StyledText pasted = target.Storage().Extract(1, 8);
    EXPECT_EQ(pasted.text, (std::vector<UniChar>{'b', 0x00E9, 0x05D0, 0xD83D, 0xDE00, 'c', '\r'}));

    // Undo takes the whole styled paste back.
    target.Undo();
    EXPECT_EQ(Runs(target), "1/12/0/0:[]");
}

TEST_F(StyledScrapTest, MacRomanTextWithStylePastesInItsRuns)
{
    // Another program's 'TEXT' and 'styl' alone: byte offsets become UTF-16 offsets.
    const std::string roman = "caf\x8E bold\rX";
    // Byte 3 is the 0x8E and byte 10 the X, the last of 11. Each byte becomes one UTF-16 unit
    // here, so the offsets stay the same.
    PutFlavors(roman, Styl(3, {{0, 3, 18, bold, 0xFFFF}, {3, 4, 9, italic, 0}, {10, 5, 0, normal, 0x8000}}));
    TextEngine target(nullptr, kFrame);
    target.SetDefaultAttributes(kPlain);
    ASSERT_EQ(target.Paste(), noErr);
    // A run of size 0 takes the size at the caret.
    EXPECT_EQ(Runs(target), "3/18/1/255:caf|4/9/2/0:# bold\r|5/12/0/128:X");
    EXPECT_EQ(target.Storage().At(3), 0x00E9);
    EXPECT_EQ(target.Length(), 11u);
}

TEST_F(StyledScrapTest, DamagedStylePastesAsPlainText)
{
    const std::string roman = "Hello";
    std::vector<UInt8> shortByOneByte = Styl(2, {{0, 3, 18, bold, 0}, {2, 4, 9, 0, 0}});
    // Two runs need 2 + 2 * 20 = 42 bytes; this leaves 41.
    shortByOneByte.pop_back();
    // Several of these records begin with a good run, yet none of its look may come through: a
    // record is taken whole or not at all. A count of 3, for example, needs 62 bytes where only 42
    // are given, and a run at 6 lies beyond the 5 bytes of "Hello".
    const struct {
        const char* what;
        std::vector<UInt8> style;
    } cases[] = {
        {"empty", {}},
        {"one byte", {0}},
        {"count of none", Styl(0, {})},
        {"negative count", Styl(-1, {{0, 3, 18, bold, 0}})},
        {"count past the data", Styl(3, {{0, 3, 18, bold, 0}, {2, 4, 9, 0, 0}})},
        {"last run cut short", shortByOneByte},
        {"run after the text", Styl(2, {{0, 3, 18, bold, 0}, {6, 4, 9, 0, 0}})},
        {"huge offset", Styl(2, {{0, 3, 18, bold, 0}, {0xFFFFFFF0, 4, 9, 0, 0}})},
        {"runs out of order", Styl(3, {{0, 3, 18, bold, 0}, {3, 4, 9, 0, 0}, {1, 5, 9, 0, 0}})},
        {"first run not at 0", Styl(1, {{1, 3, 18, bold, 0}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutFlavors(roman, c.style);
        TextEngine target(nullptr, kFrame);
        // This look differs from every run in the records, at least in its face, so the expected
        // string can come only from the default attributes.
        target.SetDefaultAttributes(kBlue);
        ASSERT_EQ(target.Paste(), noErr);
        EXPECT_EQ(Runs(target), "4/9/6/0:Hello");
    }
}

TEST_F(StyledScrapTest, UnicodeThatDoesNotMatchTheStyledTextIsKeptPlain)
{
    // A 'utxt' of its own wins over runs counted in another text.
    const std::u16string unicode = u"Other";
    // "Other" is as long as "Hello", so comparing lengths would not be enough to tell them apart.
    PutFlavors("Hello", Styl(2, {{0, 3, 18, bold, 0}, {2, 4, 9, 0, 0}}), &unicode);
    TextEngine target(nullptr, kFrame);
    target.SetDefaultAttributes(kPlain);
    ASSERT_EQ(target.Paste(), noErr);
    EXPECT_EQ(Runs(target), "1/12/0/0:Other");

    // The same text with its Mac Roman form takes the runs.
    const std::u16string same = u"Hello";
    PutFlavors("Hello", Styl(2, {{0, 3, 18, bold, 0}, {2, 4, 9, 0, 0}}), &same);
    // The selection makes the second paste replace "Other" instead of adding to it.
    target.SelectAll();
    ASSERT_EQ(target.Paste(), noErr);
    EXPECT_EQ(Runs(target), "3/18/1/0:He|4/9/0/0:llo");
}

TEST_F(StyledScrapTest, EncodesRunsAtByteOffsetsOfTheMacRomanText)
{
    StyledText styled;
    styled.text = {0xD83D, 0xDE00, 'x', 0x00E9, 'y'};
    styled.spans = {{3, kRed}, {2, kBlue}};
    const MacStyledText mac = EncodeMacStyled(styled);
    // The surrogate pair becomes a single '?', so 5 units give 4 bytes.
    EXPECT_EQ(mac.roman, "?x\x8Ey");
    ASSERT_EQ(mac.style.size(), 2u + 2 * 20);
    EXPECT_EQ(GetBigU16(mac.style.data()), 2);
    EXPECT_EQ(GetBigU32(mac.style.data() + 2), 0u);
    // The second record starts at 2 + 20 = 22. Its run begins at unit 3 but at byte 2, as the pair
    // before it shrank to one byte.
    EXPECT_EQ(GetBigU32(mac.style.data() + 22), 2u); // after '?' and 'x'
    EXPECT_EQ(GetBigU16(mac.style.data() + 22 + 8), 4);
    EXPECT_EQ(mac.style[22 + 10], italic | underline);
    EXPECT_EQ(GetBigU16(mac.style.data() + 22 + 12), 9);
    EXPECT_EQ(GetBigU16(mac.style.data() + 22 + 18), 0xFFFF);

    StyledText back;
    const std::vector<UniChar> units = styled.text;
    // With the original units at hand, the decoder has to count the pair as one byte again, so
    // that byte 2 leads back to unit 3 and the runs match the source.
    ASSERT_TRUE(DecodeMacStyled(mac.roman, mac.style, &units, kPlain, back));
    EXPECT_EQ(Runs(back), Runs(styled));
}

} // namespace
} // namespace grix::textedit
