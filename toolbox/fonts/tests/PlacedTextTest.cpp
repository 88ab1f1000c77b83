// Unicode text placed character by character: where each character lands, the same text through
// a picture at another scale, characters from fallback faces, and damaged picture comments.
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/PlacedText.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

QDPlacedText Text(const std::u16string& characters, Fixed size, double h, double v, std::vector<double> advances = {})
{
    QDPlacedText text;
    text.family = "Helvetica";
    text.size = size;
    text.h = Fixed(h * 65536);
    text.v = Fixed(v * 65536);
    text.text.assign(characters.begin(), characters.end());
    for (double advance : advances)
        text.advances.push_back(Fixed(advance * 65536));
    return text;
}

// The left edges of the pieces of ink along the row band [top, bottom), left to right.
std::vector<SInt16> PieceStarts(CGrafPtr port, SInt16 width, SInt16 top, SInt16 bottom)
{
    std::vector<SInt16> starts;
    bool inked = false;
    for (SInt16 h = 0; h < width; ++h) {
        bool column = false;
        for (SInt16 v = top; v < bottom && !column; ++v)
            column = qdtest::PixelAt(port, h, v) != 0xFFFFFF;
        if (column && !inked)
            starts.push_back(h);
        inked = column;
    }
    return starts;
}

TEST(PlacedText, EachCharacterDrawsWhereItsAdvancesPutIt)
{
    qdtest::StWorld world(100, 40);
    DrawPlacedText(Text(u"lll", 20 << 16, 10, 30, {30, 30, 30}));
    const std::vector<SInt16> starts = PieceStarts(world, 100, 0, 40);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[1] - starts[0], 30, 1);
    EXPECT_NEAR(starts[2] - starts[1], 30, 1);
    // Without advances the font's own: an l is far narrower than 30.
    qdtest::StWorld natural(100, 40);
    DrawPlacedText(Text(u"lll", 20 << 16, 10, 30));
    const std::vector<SInt16> close = PieceStarts(natural, 100, 0, 40);
    ASSERT_EQ(close.size(), 3u);
    EXPECT_LT(close[2] - close[0], 20);
}

// Recorded into a picture, the text draws again at the picture's scale: its places, advances and
// size doubled with a picture drawn twice as large, and again after the picture is redrawn into
// another picture.
TEST(PlacedText, PicturesDrawItAtTheirScale)
{
    qdtest::StWorld recording(1, 1);
    const Rect frame{0, 0, 40, 100};
    PicHandle picture = OpenPicture(&frame);
    ASSERT_NE(picture, nullptr);
    DrawPlacedText(Text(u"lll", 20 << 16, 10, 30, {30, 30, 30}));
    ClosePicture();
    const Rect twice{0, 0, 80, 200};
    PicHandle again = OpenPicture(&twice);
    DrawPicture(picture, &twice);
    ClosePicture();
    for (PicHandle shown : {picture, again}) {
        qdtest::StWorld world(200, 80);
        DrawPicture(shown, &twice);
        EXPECT_EQ(QDError(), noErr);
        const std::vector<SInt16> starts = PieceStarts(world, 200, 0, 80);
        ASSERT_EQ(starts.size(), 3u);
        EXPECT_NEAR(starts[0], 2 * 10 + 3, 3);
        EXPECT_NEAR(starts[1] - starts[0], 60, 1);
        const Rect ink = qdtest::InkBox(world);
        EXPECT_NEAR(ink.bottom - ink.top, 29, 3); // an l of 40 points is about 29 pixels tall
    }
    KillPicture(picture);
    KillPicture(again);
}

TEST(PlacedText, CharactersTheFamilyLacksComeFromFallbackFaces)
{
    qdtest::StWorld world(60, 40);
    DrawPlacedText(Text(u"\u5B57\u0416", 20 << 16, 5, 30, {25, 25}));
    EXPECT_EQ(PieceStarts(world, 60, 0, 40).size(), 2u);
}

// Comments cut anywhere, or of another program that uses the same kind, are passed over.
TEST(PlacedText, DamagedCommentsAreNotRead)
{
    const std::vector<UInt8> good = QDEncodePlacedText(Text(u"ab", 12 << 16, 1, 2, {5, 5}));
    QDPlacedText out;
    ASSERT_TRUE(QDDecodePlacedText(good.data(), good.size(), out));
    EXPECT_EQ(out.text.size(), 2u);
    EXPECT_EQ(out.advances.size(), 2u);
    EXPECT_EQ(out.family, "Helvetica");
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(QDDecodePlacedText(good.data(), cut, out)) << cut;
    std::vector<UInt8> other = good;
    other[0] = 'X';
    EXPECT_FALSE(QDDecodePlacedText(other.data(), other.size(), out));
    QDPlacedText longText = Text(std::u16string(5000, u'a'), 12 << 16, 0, 0);
    const std::vector<UInt8> capped = QDEncodePlacedText(longText);
    ASSERT_TRUE(QDDecodePlacedText(capped.data(), capped.size(), out));
    EXPECT_EQ(out.text.size(), kQDMostPlacedCharacters);
}

} // namespace
