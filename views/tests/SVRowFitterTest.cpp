// Rows whose height the file leaves open take the height their contents need: a line as tall as
// its tallest font's spacing, wrapped lines in the cell's width, plus the margins; rows of plain
// cells, fixed rows and cells that do not show their own text keep their heights.
//
// Liberation Sans (Helvetica here) spaces its lines (ascender 1854 + descender 434 + gap 67) / 2048
// of its size: 11.5 at 10 pt, 13.8 at 12, 14.95 at 13, 23.0 at 20. A "W" is 1933 / 2048 wide.
#include "model/SVSheet.h"
#include "views/SVRowFitter.h"
#include "views/tests/TestSheet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SInt32 HeightOf(const SVSheet& inSheet, UInt16 inRow)
{
    SInt32 index = 0;
    const SVRowList& rows = inSheet.GetRowList();
    return rows.FindRowIndex(inRow, index, false) ? rows.ExtentOf(index) : rows.GetDefaultRowData().height;
}

SVFCellStyle Wrapping()
{
    SVFCellStyle style = PlainStyle();
    style.textControl = kSVWrapText;
    return style;
}

TEST(SVRowFitter, RowsTakeTheHeightTheirContentsNeed)
{
    // 65-pixel columns (61 inside the margins), 14-pixel rows.
    TestSheet made(0, 0, kSVSheetRowHeightsNotFixed);
    const SVFCellStyle wrap = Wrapping();
    SVFCellStyle vertical = PlainStyle();
    vertical.rotation = 180;
    const SVFCellStyle wrappedNumber = wrap;
    struct Case {
        const char* what;
        SInt32 height;
    };
    const Case cases[] = {
        {"plain 10 pt", 14},
        {"20 pt, marks and tails: 23.0 + 1.5", 24},
        {"12 pt: 13.8 rounds to the row's 14", 14},
        {"13 pt: 14.95 needs more: 14.95 + 1.5", 16},
        {"wrapped, a word a line: 3 x 11.5 + 1.5", 36},
        // The spreadsheet programs show such a text on one line: texts of plain looks are not read.
        {"a line break in a plain text that does not wrap", 14},
        {"a 10 pt line and a 20 pt line: 11.5 + 23.0 + 1.5", 36},
        {"a wrapped number keeps one line", 14},
        {"vertical, as long as its text: 5 x 9.44 + 1.5", 49},
        {"so many lines that the tallest row holds them", SVRowFitter::kMostRowHeight},
        {"wrapped across a merged area two columns wide: 5 x 9.44 twice a line, 2 x 11.5 + 1.5", 24},
        {"20 pt in a merged area over two rows", 14},
        {"(the area's second row)", 14},
        {"20 pt in a hidden column", 14},
        {"20 pt in a row the file fixes", 14},
        {"20 pt in a row the file fixes taller", 40},
    };
    made.Text(1, 1, u"plain");
    made.Text(2, 1, u"\u00C4 \u00C9 \u00D6 \u00C5 gjpqy", nullptr, 0, {0, 0, 0}, 200);
    made.Text(3, 1, u"twelve", nullptr, 0, {0, 0, 0}, 120);
    made.Text(4, 1, u"thirteen", nullptr, 0, {0, 0, 0}, 130);
    made.Text(5, 1, u"WWWWW WWWWW WWWWW", &wrap);
    made.Text(6, 1, u"one\ntwo");
    made.Runs(7, 1, u"small\nBIG", {{0, 100}, {6, 200}});
    made.Value(8, 1, u"1234567890123456789", kSVValueNumber, &wrappedNumber);
    made.Text(9, 1, u"WWWWW", &vertical);
    made.Text(10, 1, std::u16string(40, u'W') + std::u16string(400, u'\n'), &wrap);
    made.Text(11, 1, u"WWWWW WWWWW WWWWW WWWWW", &wrap);
    made.Merge(11, 1, 11, 2);
    made.Text(12, 1, u"tall", nullptr, 0, {0, 0, 0}, 200);
    made.Merge(12, 1, 13, 1);
    made.Column(3, 0, kSVHiddenNow);
    made.Text(14, 3, u"hidden", nullptr, 0, {0, 0, 0}, 200);
    made.Row(15, 14);
    made.Text(15, 1, u"fixed", nullptr, 0, {0, 0, 0}, 200);
    made.Row(16, 40);
    made.Text(16, 1, u"fixed", nullptr, 0, {0, 0, 0}, 200);
    SVSheet& sheet = made.Done();

    SVRowFitter::FitRows(sheet);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(HeightOf(sheet, UInt16(i + 1)), cases[i].height) << "row " << i + 1;
    }
    // Rows past the last one with content stay as they were.
    EXPECT_EQ(HeightOf(sheet, 17), 14);
}

TEST(SVRowFitter, RowsTheFileLeavesOpenAreMarkedByTheImporter)
{
    // A sheet of a plug-in that says nothing of its rows: every row is as the file has it.
    TestSheet fixedSheet;
    fixedSheet.Text(1, 1, u"tall", nullptr, 0, {0, 0, 0}, 200);
    SVSheet& fixed = fixedSheet.Done();
    SVRowFitter::FitRows(fixed);
    EXPECT_EQ(HeightOf(fixed, 1), 14);

    // A row record the importer marks is fitted even where its sheet's other rows are not.
    TestSheet markedSheet;
    markedSheet.Row(1, 14, kSVRowHeightNotFixed);
    markedSheet.Text(1, 1, u"tall", nullptr, 0, {0, 0, 0}, 200);
    markedSheet.Text(2, 1, u"tall", nullptr, 0, {0, 0, 0}, 200);
    SVSheet& marked = markedSheet.Done();
    SVRowFitter::FitRows(marked);
    EXPECT_EQ(HeightOf(marked, 1), 24);
    EXPECT_EQ(HeightOf(marked, 2), 14);
}

TEST(SVRowFitter, AlikeCellsAreMeasuredOnceAndLayoutsHaveABudget)
{
    // Three 17-character wrapped texts, each three lines (36); a budget of 40 characters lays out
    // the first text and the second, a third distinct one counts as one line; alike cells cost nothing.
    TestSheet made(0, 0, kSVSheetRowHeightsNotFixed);
    const SVFCellStyle wrap = Wrapping();
    made.Text(1, 1, u"WWWWW WWWWW WWWWW", &wrap);
    made.Text(2, 1, u"WWWWW WWWWW WWWWW", &wrap);
    made.Text(2, 2, u"WWWWW WWWWW WWWWW", &wrap);
    made.Text(3, 1, u"WWWWW WWWWW WWWWX", &wrap);
    made.Text(4, 1, u"WWWWW WWWWW WWWWY", &wrap);
    made.Text(5, 1, u"WWWWW WWWWW WWWWW", &wrap);
    SVSheet& sheet = made.Done();
    SVRowFitter::FitRows(sheet, 40);
    const SInt32 expected[] = {36, 36, 36, 14, 36};
    for (UInt16 row = 1; row <= 5; ++row)
        EXPECT_EQ(HeightOf(sheet, row), expected[row - 1]) << "row " << row;
}

TEST(SVRowFitter, AWrapInheritedFromTheRowOrColumnCounts)
{
    TestSheet made(0, 0, kSVSheetRowHeightsNotFixed);
    const SVFCellStyle wrap = Wrapping();
    made.Row(1, 14, kSVRowHeightNotFixed, &wrap);
    made.Column(2, 65, 0, &wrap);
    made.Text(1, 1, u"WWWWW WWWWW");
    made.Text(2, 2, u"WWWWW WWWWW");
    made.Text(3, 3, u"WWWWW WWWWW");
    SVSheet& sheet = made.Done();
    SVRowFitter::FitRows(sheet);
    EXPECT_EQ(HeightOf(sheet, 1), 24); // 2 x 11.5 + 1.5
    EXPECT_EQ(HeightOf(sheet, 2), 24);
    EXPECT_EQ(HeightOf(sheet, 3), 14); // neither its row nor its column wraps
}

} // namespace
