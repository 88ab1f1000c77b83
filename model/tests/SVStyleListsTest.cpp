/*
 * Checks how a sheet pools its looks: cell styles, text styles and style runs are each added to a
 * list that returns the index of an equal entry if there is one. Index 0 or a missing index stands
 * for the default. Colours are replaced by indexes into one palette of the sheet, which is why the
 * Add and Get calls that deal with full colours also take the sheet. The tests add records,
 * compare the indexes, and read the entries back in stored and in expanded form.
 */
#include "model/SVSheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

class StyleListsTest : public ::testing::Test {
protected:
    SVPictureList mPictures;
    SVSheet mSheet{SVFSheetData{}, &mPictures};

    // The line bytes hold two borders each, the left one in the high four bits and the right one
    // in the low four. The right colour is set although there is no right line, which the next
    // test relies on.
    static SVFCellStyle BorderStyle()
    {
        SVFCellStyle style{};
        style.alignment = 0x18;
        style.leftRightLines = 0x10; // thin left border, no right
        style.leftBorder = {0xFFFF, 0, 0};
        style.rightBorder = {0, 0xFFFF, 0};
        return style;
    }
};

TEST_F(StyleListsTest, CellStylesIgnoreColoursOfMissingBorders)
{
    SVCellStyleList& styles = mSheet.GetCellStyleList();
    SVFCellStyle a = BorderStyle();
    SVFCellStyle b = BorderStyle();
    b.rightBorder = {0x1234, 0x1234, 0x1234};
    EXPECT_EQ(styles.AddCellStyle(&mSheet, a), 1);
    EXPECT_EQ(styles.AddCellStyle(&mSheet, b), 1);
    // Only the red of the left border was entered. A colour without a line must neither use up a
    // palette slot nor make two equal-looking styles differ.
    EXPECT_EQ(mSheet.GetColorPalette().GetCount(), 1u);
}

TEST_F(StyleListsTest, CellStyleRoundTrip)
{
    SVCellStyleList& styles = mSheet.GetCellStyleList();
    SVFCellStyle in{};
    in.alignment = 0x9A;
    in.rotation = 45;
    in.textControl = 0x38;
    in.fillFlags = 0x40 | kSVStyleHasPattern;
    // Both halves of this byte and of the next are nonzero, so all four borders exist and their
    // colours are kept. Every colour part has its own number from 1 to 21, so that mixed-up fields
    // would be noticed.
    in.leftRightLines = 0x21;
    in.topBottomLines = 0x36;
    in.leftBorder = {1, 2, 3};
    in.rightBorder = {4, 5, 6};
    in.topBorder = {7, 8, 9};
    in.bottomBorder = {10, 11, 12};
    in.diagonal = 0xF2; // bits 4-5 are not kept
    in.diagonalColor = {13, 14, 15};
    in.fillPattern = Pattern{{1, 2, 3, 4, 5, 6, 7, 8}};
    in.patternFore = {16, 17, 18};
    in.patternBack = {19, 20, 21};
    const ArrayIndexT index = styles.AddCellStyle(&mSheet, in);

    SVFCellStyle out{};
    // Bits that the stored style doesn't hold must be left as the caller had them. Storing 0xF2
    // keeps 0xC2, and with the 0x30 already present here the result is 0xF2 again; the 0x1F in the
    // fill flags survives in the same way.
    out.diagonal = 0x30;
    out.fillFlags = 0x1F;
    styles.GetSVFCellStyle(&mSheet, index, out);
    EXPECT_EQ(out.alignment, 0x9A);
    EXPECT_EQ(out.rotation, 45);
    EXPECT_EQ(out.textControl, 0x38);
    EXPECT_EQ(out.fillFlags, 0x40 | kSVStyleHasPattern | 0x1F);
    EXPECT_EQ(out.diagonal, 0xF2);
    // Four colours of three 16-bit parts take 24 bytes, and the border colours lie next to each
    // other in the record.
    EXPECT_EQ(std::memcmp(&out.leftBorder, &in.leftBorder, 24), 0); // all four borders
    EXPECT_EQ(out.diagonalColor.blue, 15);
    EXPECT_EQ(std::memcmp(out.fillPattern.pat, in.fillPattern.pat, 8), 0);
    EXPECT_EQ(out.patternFore.red, 16);
    EXPECT_EQ(out.patternBack.blue, 21);
}

TEST_F(StyleListsTest, PatternFillBit)
{
    SVCellStyleList& styles = mSheet.GetCellStyleList();
    SVFCellStyle unused{};
    unused.fillPattern = Pattern{{1, 1, 1, 1, 1, 1, 1, 1}};
    unused.patternFore = {9, 9, 9};
    SVCellStyle stored;
    styles.GetCellStyle(styles.AddCellStyle(&mSheet, unused), stored);
    EXPECT_EQ(stored.pattern, 0);
    EXPECT_EQ(stored.patternFore, 0);
    SVFCellStyle out{};
    // Unlike the low fill flags, this bit belongs to the stored style, so it has to be cleared
    // when the style has no pattern, even if the caller had set it.
    out.fillFlags = kSVStyleHasPattern;
    styles.GetSVFCellStyle(&mSheet, 1, out);
    EXPECT_EQ(out.fillFlags & kSVStyleHasPattern, 0);

    SVFCellStyle white{};
    white.fillFlags = kSVStyleHasPattern; // an all-zero pattern is still a fill
    white.patternFore = {0, 0, 0};
    white.patternBack = {0xFFFF, 0xFFFF, 0xFFFF};
    SVFCellStyle back{};
    styles.GetSVFCellStyle(&mSheet, styles.AddCellStyle(&mSheet, white), back);
    EXPECT_EQ(back.fillFlags & kSVStyleHasPattern, kSVStyleHasPattern);
    EXPECT_EQ(back.patternBack.green, 0xFFFF);
}

TEST_F(StyleListsTest, DefaultCellStyleForMissingIndexes)
{
    // The list is empty, so 1 is as much out of range as 0 and -3. The record is filled with 0xEE
    // beforehand to show that the default overwrites it, padding included.
    for (ArrayIndexT index : {0, 1, -3}) {
        SVCellStyle style;
        std::memset(&style, 0xEE, sizeof style);
        mSheet.GetCellStyleList().GetCellStyle(index, style);
        EXPECT_EQ(style.alignment, 0x11);
        EXPECT_EQ(style.leftColor, 0);
        EXPECT_EQ(style.padding, 0);
    }
}

TEST_F(StyleListsTest, ManyColoursNeverWrapOrVanish)
{
    // A workbook with 300 border colours: styles past the 255th colour keep a border colour.
    SVCellStyleList& styles = mSheet.GetCellStyleList();
    for (UInt16 i = 0; i < 300; ++i) {
        SVFCellStyle style = BorderStyle();
        style.leftBorder = {UInt16(i * 200), UInt16(i * 200), 0};
        SVCellStyle stored;
        styles.GetCellStyle(styles.AddCellStyle(&mSheet, style), stored);
        // Colour index 0 means no colour, so a border that got it would lose its colour. Cell
        // styles hold the index in one byte, which leaves 1 to 255 for real colours.
        ASSERT_NE(stored.leftColor, 0) << i;
        RGBColor color;
        ASSERT_TRUE(mSheet.GetColorPalette().GetCellColorByIndex(stored.leftColor, color));
        // Colour i gets index i + 1, so i = 254 takes the last slot with a red of 50800. From i =
        // 255, with 51000, the values only move further up, so that slot stays the nearest.
        if (i >= 255)
            EXPECT_EQ(stored.leftColor, 255) << "the nearest of the first 255 is the last one";
        else
            EXPECT_EQ(color.red, UInt16(i * 200));
    }
}

TEST_F(StyleListsTest, CellColoursKeepTheirOwnSlotsWhateverTheFontsUse)
{
    // 300 font colours first: they must not take the slots the cell styles' one-byte indexes need.
    for (UInt16 i = 0; i < 300; ++i) {
        SVFTextStyle font{};
        // The green part keeps these colours apart from the two cell colours below, so nothing is
        // shared and the final count is exactly 300 + 2.
        font.color = {UInt16(i * 100), 0x1234, 0};
        mSheet.GetTextStyleList().AddTextStyle(&mSheet, font);
    }
    SVFCellStyle red{};
    red.fillFlags = kSVStyleHasPattern;
    red.fillPattern = Pattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    red.patternFore = {0xFFFF, 0, 0};
    red.patternBack = {0x8000, 0x8000, 0x8000};
    SVCellStyleList& styles = mSheet.GetCellStyleList();
    const ArrayIndexT index = styles.AddCellStyle(&mSheet, red);
    SVFCellStyle out{};
    styles.GetSVFCellStyle(&mSheet, index, out);
    EXPECT_EQ(out.patternFore.red, 0xFFFF);
    EXPECT_EQ(out.patternFore.green, 0);
    EXPECT_EQ(out.patternFore.blue, 0);
    EXPECT_EQ(out.patternBack.red, 0x8000);
    // The font colours are all still there, the cell colours after them.
    EXPECT_EQ(mSheet.GetColorPalette().GetCount(), 302u);
}

TEST_F(StyleListsTest, TextStyles)
{
    SVTextStyleList& styles = mSheet.GetTextStyleList();
    SVTextStyle style;
    styles.GetTextStyle(0, style);
    EXPECT_EQ(style.font, 3); // Geneva
    EXPECT_EQ(style.size, 90);

    SVFTextStyle in{};
    in.font = 21;
    in.size = 120;
    // The face is stored shifted up by one bit to make room for the symbol flag in the lowest.
    // 0x80000001 becomes 2, its top bit falling off, and the flag makes it 3; reading it back
    // gives face 1 and flag 1.
    in.face = 0x80000001; // the top bit does not survive
    in.color = {0xFFFF, 0, 0};
    in.flags = kSVTextSymbolFont;
    const ArrayIndexT index = styles.AddTextStyle(&mSheet, in);
    styles.GetTextStyle(index, style);
    EXPECT_EQ(style.face, 0x00000003u);
    EXPECT_EQ(style.colorIndex, 1);

    SVFTextStyle out;
    styles.GetSVFTextStyle(&mSheet, index, out);
    EXPECT_EQ(out.face, 1u);
    EXPECT_EQ(out.flags, 1);
    EXPECT_EQ(out.color.red, 0xFFFF);
    styles.GetSVFTextStyle(&mSheet, 0, out);
    EXPECT_EQ(out.color.red, 0); // index 0: black
    EXPECT_EQ(out.flags, 0);

    // The render cache never takes part in a match.
    int cache = 0;
    style.atsuStyle = &cache;
    style.cacheZoom = 100;
    // Writes the cache fields into the stored entry itself. Adding the same style again must still
    // find it, or each drawn style would be duplicated by the next equal one.
    styles.AssignTextStyle(index, style);
    EXPECT_EQ(styles.AddTextStyle(&mSheet, in), index);
}

TEST_F(StyleListsTest, StyleRuns)
{
    SVStyleRuns& runs = mSheet.GetStyleRunsList();
    unsigned long count = 0;
    const SVFormatRun* runList = runs.GetStyleRuns(0, count);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(runList[0].start, 0u);
    EXPECT_EQ(runList[0].textStyleIndex, 0);

    SVFFormatRun in[2] = {};
    in[0].style = {3, 90, 1, {0, 0, 0}, 0};
    in[1].start = 4;
    in[1].style = {3, 90, 2, {0, 0, 0}, 0};
    const ArrayIndexT first = runs.AddStyleRuns(&mSheet, in, 2);
    // A copy at another address, so that a match can only come from comparing contents.
    SVFFormatRun again[2];
    std::memcpy(again, in, sizeof in);
    EXPECT_EQ(runs.AddStyleRuns(&mSheet, again, 2), first); // equal styles: the same list
    EXPECT_EQ(runs.AddStyleRuns(&mSheet, in, 0), 0);
    // Lists that differ from the last one only in a colour, or in their length, are other lists.
    again[1].style.color = {0xFFFF, 0, 0};
    const ArrayIndexT red = runs.AddStyleRuns(&mSheet, again, 2);
    EXPECT_NE(red, first);
    // This list is the beginning of the red one, so comparing just the runs that both have would
    // wrongly match; the number of runs has to count too.
    const ArrayIndexT shorter = runs.AddStyleRuns(&mSheet, again, 1);
    EXPECT_NE(shorter, first);
    EXPECT_NE(shorter, red);
    // By now two other lists have been added since this one, so the search must reach beyond the
    // latest entry. The two calls after it then find the red list, first as an older entry and
    // then as the one just used.
    EXPECT_EQ(runs.AddStyleRuns(&mSheet, in, 2), first);
    EXPECT_EQ(runs.AddStyleRuns(&mSheet, again, 2), red);
    EXPECT_EQ(runs.AddStyleRuns(&mSheet, again, 2), red);
    std::vector<SVFFormatRun> redRuns;
    runs.GetSVFFormatRuns(&mSheet, red, redRuns);
    ASSERT_EQ(redRuns.size(), 2u);
    EXPECT_EQ(redRuns[1].style.color.red, 0xFFFF);
    EXPECT_EQ(redRuns[0].style.color.red, 0);

    std::vector<SVFFormatRun> out;
    runs.GetSVFFormatRuns(&mSheet, first, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].start, 4u);
    EXPECT_EQ(out[1].style.face, 2u);
    EXPECT_EQ(out[0].style.size, 90);
}

} // namespace
