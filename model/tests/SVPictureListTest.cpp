// Pictures of a document and their placement on a sheet.
#include "model/SVPictureGeoList.h"

#include "framework/core/LException.h"
#include "model/SVColumnIterator.h"
#include "model/SVRowIterator.h"
#include "model/SVSheet.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace {

// The flags stay zero, without kSVAnchorAbsolute, so the anchor is read as cells and offsets
// within them.
SVObjectAnchor Cells(SVAnchorCells inCells)
{
    SVObjectAnchor anchor {};
    anchor.place.cells = inCells;
    return anchor;
}

// The edges are given as left, top, right and bottom, in pixels of the sheet.
SVObjectAnchor Pixels(SVAnchorPixels inPixels)
{
    SVObjectAnchor anchor {};
    anchor.flags = kSVAnchorAbsolute;
    anchor.place.pixels = inPixels;
    return anchor;
}

class PictureListTest : public testing::Test {
protected:
    // Adds a picture of the kind with an anchor to the sheet; the sheet takes the handles.
    void Add(UInt16 inKind, const SVObjectAnchor& inAnchor, bool inPreview = false, SInt16 inObjectKind = 1)
    {
        SVAnchorRecord anchor {inAnchor, inObjectKind};
        // The preview's handle is made in each case. It goes to the sheet only when a preview is
        // wanted and is disposed below otherwise.
        SVFPreviewData preview {reinterpret_cast<PicHandle>(NewHandle(10)), {0, 0, 5, 5}};
        SVFPictureData record {};
        record.kind = inKind;
        if (inKind == kSVPictureQuickDraw)
            record.data.picture = reinterpret_cast<PicHandle>(NewHandle(10));
        else if (inKind == kSVPictureResource)
            record.data.resourceID = 128;
        else
            record.data.data = NewHandle(10);
        // The record points at locals of this method, so the pointers are good only until
        // AddPictureData returns.
        record.anchor = &anchor;
        record.preview = inPreview ? &preview : nullptr;
        if (!inPreview)
            DisposeHandle(reinterpret_cast<Handle>(preview.picture));
        mSheet.AddPictureData(record);
    }
    // Compares one placement of the sheet, counted from 1, field by field, so a failure names the
    // coordinate that is off.
    void ExpectPlacement(SInt32 inIndex, SVPoint32 inPosition, SVDimension16 inSize)
    {
        SVPoint32 position;
        SVDimension16 size;
        ASSERT_TRUE(mSheet.GetPictureGeoList().GetPositionAndSize(inIndex, position, size));
        EXPECT_EQ(position.h, inPosition.h);
        EXPECT_EQ(position.v, inPosition.v);
        EXPECT_EQ(size.width, inSize.width);
        EXPECT_EQ(size.height, inSize.height);
    }

    // The list is declared before the sheet because the sheet is built with its address. Members
    // are destroyed in reverse order, so the list also outlives the sheet.
    SVPictureList mPictures;
    SVSheet mSheet {SVFSheetData {}, &mPictures};
};

TEST_F(PictureListTest, PlacementsFromAnchors)
{
    struct Case {
        const char* what;
        SVObjectAnchor anchor;
        SVPoint32 position;
        SVDimension16 size;
    };
    // Column offsets count in 1024ths and row offsets in 256ths. In the first case the left edge
    // is 65 + 65 * 512 / 1024 = 97 and the right edge 130, and with both edge pixels counted the
    // width is 34. A last cell before the first gives 20 by 20. Absolute anchors use the plain
    // difference, 110 - 10 = 100, which becomes 0 when reversed and stops at 0x7FFF.
    const Case cases[] = {
        {"half a column to the next", Cells({2, 512, 1, 0, 3, 0, 1, 128}), {97, 0}, {34, 8}},
        {"last cell before the first", Cells({3, 0, 2, 0, 2, 0, 1, 0}), {130, 14}, {20, 20}},
        {"absolute", Pixels({10, 20, 110, 70}), {10, 20}, {100, 50}},
        {"absolute, reversed", Pixels({110, 70, 10, 20}), {110, 70}, {0, 0}},
        {"absolute, wider than a size holds", Pixels({INT32_MIN, 0, INT32_MAX, 1}), {INT32_MIN, 0}, {0x7FFF, 1}},
    };
    SInt32 index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Add(kSVPictureQuickDraw, c.anchor);
        ExpectPlacement(++index, c.position, c.size);
    }
    EXPECT_EQ(mPictures.GetCount(), 5u);
}

TEST_F(PictureListTest, ColumnsAndRowsOfTheSheetDecideThePlace)
{
    SVFColumnData column {};
    column.column = 1;
    column.width = 100;
    mSheet.AddColumn(column);
    SVFRowData row {};
    row.row = 1;
    row.height = 40;
    mSheet.AddRow(row);
    // Column 1 and row 1 put the top left at 100, 40. The far edges are full offsets into default
    // lines, 100 + 65 and 40 + 14, so the size with both edge pixels is 66 by 15.
    Add(kSVPictureQuickDraw, Cells({2, 0, 2, 0, 2, 1024, 2, 256}));
    ExpectPlacement(1, {100, 40}, {66, 15});
}

TEST_F(PictureListTest, PicturesFollowTheirCellsAsLinesHideShowAndResize)
{
    // Columns 65 wide, rows 14 high. A photo from C2 to D5, one inside column B and one from a
    // file's cell anchor, half into C (a quarter into C at the start).
    Add(kSVPictureQuickDraw, Pixels({140, 20, 240, 60}));
    Add(kSVPictureQuickDraw, Pixels({70, 30, 120, 40}));
    Add(kSVPictureQuickDraw, Cells({3, 512, 2, 128, 3, 1024, 2, 256}));
    mSheet.EndAcquisition();
    const SVPictureGeoList& placements = mSheet.GetPictureGeoList();
    ExpectPlacement(3, {162, 21}, {34, 8});
    struct Step {
        const char* what;
        std::function<void()> change;
        SVPoint32 photo;
        SVDimension16 photoSize;
        bool insideBHidden;
        SVPoint32 insideB;
        SVDimension16 insideBSize;
        SInt32 fromFileLeft;
    };
    auto select = [&](SVCellArea inArea) { mSheet.SetSelection(inArea, false); };
    // The steps build on each other, so their order matters: row 3 keeps its new height in the
    // last one. Each expected place follows from all changes up to that step.
    const Step steps[] = {
        {"column B hidden: what lies right of it moves left, what lies in it hides",
            [&] {
                // Column B covers 65 to 130. Without it the photo goes from 140 to 75 and the
                // third picture from 162 to 97, while the picture inside B is only flagged hidden
                // and keeps its numbers.
                select({{1, 2}, {0xFFFF, 2}});
                mSheet.HideSelectedColumns();
            },
            {75, 20}, {100, 40}, true, {70, 30}, {50, 10}, 97},
        {"shown again: back where they were", [&] { mSheet.ShowHiddenColumns(); }, {140, 20}, {100, 40}, false,
            {70, 30}, {50, 10}, 162},
        {"row 3 twice as high: what spans it grows, what lies in it moves and grows",
            [&] {
                // The selection is first moved off column B to a cell away from row 3. Row 3 then
                // covers 28 to 56: the photo's bottom goes from 60 to 74, and the inner picture's
                // edges, 2 and 12 pixels into the row, become 4 and 24, which gives top 32 and
                // height 20.
                select({{9, 9}, {9, 9}});
                mSheet.ResizeRow(SVRowGeometryInfo{28, 42, 3, 0}, 28);
            },
            {140, 20}, {100, 54}, false, {70, 32}, {50, 20}, 162},
        {"rows 2 to 5 hidden: the photo hides with them and keeps its last place",
            [&] {
                // All rows the photo touches are hidden now, so no visible line is left to place
                // it by.
                select({{2, 1}, {5, 0xFFFF}});
                mSheet.HideSelectedRows();
            },
            {140, 20}, {100, 54}, true, {70, 32}, {50, 20}, 162},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ExpectPlacement(1, step.photo, step.photoSize);
        ExpectPlacement(2, step.insideB, step.insideBSize);
        EXPECT_EQ(placements.IsHidden(2), step.insideBHidden);
        SVPoint32 position;
        ASSERT_TRUE(placements.GetPosition(3, position));
        EXPECT_EQ(position.h, step.fromFileLeft);
    }
    EXPECT_TRUE(placements.IsHidden(1));
    EXPECT_TRUE(placements.IsHidden(3));
    // The pictures' extent leaves out the hidden ones: only row 1 counts.
    EXPECT_EQ(mSheet.GetTotalHeight(), 14u);
    mSheet.ShowHiddenRows();
    EXPECT_FALSE(placements.IsHidden(1));
    ExpectPlacement(1, {140, 20}, {100, 54});
    // A picture the user moves follows the cells under its new place.
    mSheet.GetPictureGeoList().SetPosition(1, {10, 20});
    // Column A covers 0 to 65 and the photo 10 to 110. Hiding A moves its left edge to 0 and its
    // right edge to 45, so the width shrinks to 45 while the top and the height stay.
    select({{1, 1}, {0xFFFF, 1}});
    mSheet.HideSelectedColumns();
    ExpectPlacement(1, {0, 20}, {45, 54});
}

TEST_F(PictureListTest, PicturesFollowRowsFittedToTheirContents)
{
    // Rows 14 high: a photo over rows 3 and 4, one within row 1; row 1 grows to 30 and row 3 to 20.
    Add(kSVPictureQuickDraw, Cells({1, 0, 3, 0, 2, 0, 5, 0}));
    Add(kSVPictureQuickDraw, Cells({1, 0, 1, 128, 1, 512, 1, 256}));
    // Adding cells gives rows 1 to 3 their records, which the fitting below addresses by index.
    for (UInt16 row = 1; row <= 3; ++row) {
        SVFCellData cell {};
        cell.location = {row, 1};
        mSheet.AddCell(cell);
    }
    mSheet.EndAcquisition();
    // Sizes count both edges' pixels.
    ExpectPlacement(1, {0, 28}, {66, 29});
    ExpectPlacement(2, {0, 7}, {33, 8});
    // Row 1 grows by 16 and row 3 by 6. The photo's top, at the start of row 3, goes from 28 to
    // 44, and its bottom, one pixel into row 5, from 57 to 79, which makes it 35 high. The second
    // picture starts halfway down row 1, so its top goes from 7 to 15.
    mSheet.FitRowHeights({{1, 30}, {3, 20}, {4, 99}}); // record 4 is not there: passed over
    EXPECT_EQ(mSheet.GetRowList()[1].height, 30);
    EXPECT_EQ(mSheet.GetRowList()[2].height, 14);
    EXPECT_EQ(mSheet.GetRowList()[3].height, 20);
    ExpectPlacement(1, {0, 44}, {66, 35});
    ExpectPlacement(2, {0, 15}, {33, 16});
    EXPECT_EQ(mSheet.GetTotalHeight(), 79u); // the photo's bottom edge, below the last row with cells
}

TEST_F(PictureListTest, ValidityAndRemovalOfUnsupportedPictures)
{
    Add(kSVPictureQuickDraw, Pixels({0, 0, 1, 1}));
    Add(kSVPictureChart, Pixels({0, 0, 1, 1}));
    Add(kSVPictureDrawing, Pixels({0, 0, 1, 1}), /*inPreview=*/true);
    Add(kSVPictureDrawing, Pixels({0, 0, 1, 1}));
    // A drawing counts as valid only with a preview, and a chart without one does not. Index 0 is
    // refused because pictures count from 1.
    EXPECT_TRUE(mPictures.IsPictureValid(1));
    EXPECT_FALSE(mPictures.IsPictureValid(2));
    EXPECT_TRUE(mPictures.IsPictureValid(3));
    EXPECT_FALSE(mPictures.IsPictureValid(4));
    EXPECT_FALSE(mPictures.IsPictureValid(0));
    EXPECT_TRUE(mPictures.HasUnsupportedPicture());
    mSheet.RemoveUnsupportedPictures();
    SVPictureGeoList& placements = mSheet.GetPictureGeoList();
    // Removal takes the placements off the sheet but leaves the document's list at 4 pictures. The
    // second placement is now the drawing with the preview, which was the third.
    ASSERT_EQ(placements.GetCount(), 2u);
    SVPictureData entry;
    placements.GetPicture(2, kSVPictureZoom100, entry);
    EXPECT_EQ(entry.kind, kSVPictureDrawing);
    EXPECT_EQ(mPictures.GetCount(), 4u);
}

TEST_F(PictureListTest, PictureLookups)
{
    Add(kSVPictureQuickDraw, Pixels({0, 0, 1, 1}), false, 9);
    Add(kSVPictureDrawing, Pixels({0, 0, 1, 1}));
    SVPictureData entry;
    // A failed lookup still fills the entry, with kSVObjectKindNone, whether the index is 0 or
    // past the end.
    EXPECT_EQ(mSheet.GetPictureGeoList().GetPicture(0, kSVPictureZoom100, entry), nullptr);
    EXPECT_EQ(entry.objectKind, kSVObjectKindNone);
    EXPECT_EQ(mPictures.GetPicture(3, kSVPictureZoom100, entry), nullptr);
    EXPECT_EQ(entry.objectKind, kSVObjectKindNone);
    EXPECT_NE(mPictures.GetPicture(1, kSVPictureZoom100, entry), nullptr);
    EXPECT_EQ(entry.objectKind, 9);
    EXPECT_EQ(entry.ownership, kSVOwnsPicture);
    // Drawing data has no rendering of the host's own.
    EXPECT_EQ(mPictures.GetPicture(2, 5000, entry), nullptr);
    EXPECT_EQ(entry.ownership, kSVOwnsSource | kSVOwnsPicture);

    SVPictureGeoList& placements = mSheet.GetPictureGeoList();
    placements.SetPosition(1, {5, 6});
    // There is no placement 7, so this call has to change nothing and must not create one.
    placements.SetPosition(7, {8, 9});
    SVPoint32 position;
    ASSERT_TRUE(placements.GetPosition(1, position));
    EXPECT_EQ(position.h, 5);
    EXPECT_FALSE(placements.GetPosition(7, position));
}

TEST(PictureGeoList, RefusedPicturesAreNotKeptNorLeaked)
{
    // A sheet has somewhere to keep its pictures, or it is not made.
    try {
        // ADD_FAILURE is reached only if the constructor does not throw, so a missing exception
        // fails the test too.
        SVSheet orphan {SVFSheetData {}, nullptr};
        ADD_FAILURE() << "a sheet was made without a picture list";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_NilPointer);
    }
    // Placements without a list free what they were handed.
    SVFPictureData record {};
    record.kind = kSVPictureQuickDraw;
    record.data.picture = reinterpret_cast<PicHandle>(NewHandle(10));
    SVPictureGeoList unlisted;
    unlisted.AddPictureData(nullptr, record);
    EXPECT_EQ(unlisted.GetCount(), 0u);

    SVPictureList pictures;
    SVSheet sheet {SVFSheetData {}, &pictures};
    SVFPreviewData preview {reinterpret_cast<PicHandle>(NewHandle(8)), {0, 0, 8, 8}};
    record.kind = 9;
    record.preview = &preview;
    try {
        // The refusal has to come before the picture is counted: after the exception the list
        // still holds none.
        pictures.AddPictureData(&sheet, record);
        ADD_FAILURE() << "an unknown kind was kept";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), paramErr);
    }
    EXPECT_EQ(pictures.GetCount(), 0u);

    SVPictureGeoList placements;
    EXPECT_THROW(placements.SetPictureList(nullptr), LException);
    SVPoint32 position;
    SVDimension16 size;
    // These placements belong to no sheet, so there are no columns or rows to measure. The result
    // is a fixed place instead, left 10 and height 20, where default lines would give 0 and 15.
    placements.CalculatePositionAndSize(Cells({1, 0, 1, 0, 2, 0, 2, 0}), position, size);
    EXPECT_EQ(position.h, 10);
    EXPECT_EQ(size.height, 20);
}

// Where a line's share offset / unit lies, walked from line 1 for each edge: placing by cells
// as it always was, for the sums kept while placing to match.
template <class Iterator, class List>
SInt64 WalkedEdge(const List& inLines, UInt16 inLine, UInt16 inOffset, SInt64 inUnit)
{
    Iterator walk(&inLines, inLine);
    // The sum needs 64 bits: a single row may be 0x7FFFFFFF high, and the lines after it push the
    // total past 32 bits.
    SInt64 before = 0;
    SInt32 extent = 0;
    while (walk.Step() && walk.CurrentExtent(extent)) {
        // Multiplying before dividing keeps the fraction, which is then cut off: 65 * 512 / 1024
        // is 32. An offset beyond the unit reaches past the line's end and is not limited here.
        if (walk.GetCurrentNumber() == inLine)
            return before + SInt64(extent) * inOffset / inUnit;
        before += extent;
    }
    return 0; // line 0 has no place
}

void ExpectWalkedPlace(SVSheet& ioSheet, const SVAnchorCells& inCells)
{
    SCOPED_TRACE(testing::Message() << "columns " << inCells.firstColumn << "+" << inCells.firstColumnOffset << " to "
                                    << inCells.lastColumn << "+" << inCells.lastColumnOffset << ", rows "
                                    << inCells.firstRow << "+" << inCells.firstRowOffset << " to " << inCells.lastRow
                                    << "+" << inCells.lastRowOffset);
    const SVColumnList& columns = ioSheet.GetColumnList();
    const SVRowList& rows = ioSheet.GetRowList();
    const SInt64 left = WalkedEdge<SVColumnIterator>(columns, inCells.firstColumn, inCells.firstColumnOffset, 1024);
    const SInt64 right = WalkedEdge<SVColumnIterator>(columns, inCells.lastColumn, inCells.lastColumnOffset, 1024);
    const SInt64 top = WalkedEdge<SVRowIterator>(rows, inCells.firstRow, inCells.firstRowOffset, 256);
    const SInt64 bottom = WalkedEdge<SVRowIterator>(rows, inCells.lastRow, inCells.lastRowOffset, 256);
    // Both edge pixels count, so 97 to 130 is 34 wide. A far edge before the near one gives 20,
    // and no size goes beyond 0x7FFF.
    const SInt64 width = right < left ? 20 : std::min<SInt64>(right - left + 1, 0x7FFF);
    const SInt64 height = bottom < top ? 20 : std::min<SInt64>(bottom - top + 1, 0x7FFF);
    SVObjectAnchor anchor = Cells(inCells);
    ioSheet.ConvertObjectAnchor(anchor);
    // Read by value: the anchor's fields are packed.
    const SVAnchorPixels pixels = anchor.place.pixels;
    const std::array<SInt64, 4> placed = {pixels.left, pixels.top, pixels.right, pixels.bottom};
    auto clamp = [](SInt64 inValue) { return std::clamp<SInt64>(inValue, INT32_MIN, INT32_MAX); };
    // The near edge is limited before the size is added, and the sum is limited again. A top of
    // 3e9 thus becomes INT32_MAX, and the bottom stays there too instead of wrapping.
    const std::array<SInt64, 4> walked = {clamp(left), clamp(top), clamp(clamp(left) + width),
        clamp(clamp(top) + height)};
    EXPECT_EQ(placed, walked);
}

// Placing by cells gives what a walk from the first line gives, whatever the rows and columns
// hold and however they change between placements: while the importer adds them, and after,
// as the user hides and resizes them.
TEST(PicturePlacement, MatchesAWalkFromTheFirstLine)
{
    // Each entry gives the first column with its offset and the first row with its offset, then
    // the same for the last column and row.
    std::vector<SVAnchorCells> anchors = {
        {2, 512, 1, 0, 3, 0, 1, 128},
        {3, 0, 2, 0, 2, 0, 1, 0},           // last cell before the first
        {0, 100, 0, 100, 0, 100, 0, 100},   // line 0
        {1, 0, 60000, 0, 1, 1024, 60000, 256},
        {256, 1023, 65535, 255, 256, 1024, 65535, 256}, // the last row there is
        {300, 0, 10, 0, 0xFFFF, 0, 12, 0},  // columns past the sheet's last
        {5, 4096, 5, 1024, 6, 65535, 6, 65535}, // offsets past the line
        {1, 0, 1, 0, 256, 0, 65535, 0},     // too big for a size
        {4, 0, 40, 0, 4, 0, 3, 0},
        {2, 0, 2, 0, 2, 0, 2, 0},
    };
    // A fixed seed gives the same anchors on every run, so a failure can be repeated. The unsigned
    // product wraps by definition, and the shift drops the low bits, which vary least in such a
    // generator.
    UInt32 seed = 77;
    auto next = [&](UInt32 inBound) {
        seed = seed * 1103515245u + 12345u;
        return UInt16((seed >> 8) % inBound);
    };
    for (int i = 0; i < 60; ++i) {
        // The ranges go past what is valid on purpose: columns 0 to 259, offsets above 1024 and
        // 256. Odd rounds take rows from nearly the whole range and even ones from the first 300.
        // The cast of the last row can wrap, as 65534 + 39 becomes 37, which puts the last row
        // before the first.
        const UInt16 firstColumn = next(260), firstRow = next(i % 2 ? 65535 : 300);
        anchors.push_back({firstColumn, next(1100), firstRow, next(300), UInt16(firstColumn + next(4)), next(1100),
            UInt16(firstRow + next(40)), next(300)});
    }
    auto row = [](UInt16 inRow, UInt32 inHeight, UInt16 inFlags = 0) {
        SVFRowData data {};
        data.row = inRow;
        data.height = inHeight;
        data.flags = inFlags;
        return data;
    };
    auto column = [](UInt16 inColumn, UInt32 inWidth, UInt16 inFlags = 0) {
        SVFColumnData data {};
        data.column = inColumn;
        data.width = inWidth;
        data.flags = inFlags;
        return data;
    };
    struct Case {
        const char* what;
        SVFSheetData defaults;
        std::function<void(SVSheet&)> lines;      // before any picture
        std::function<void(SVSheet&)> importing;  // after half the pictures, before the rest
        std::function<void(SVSheet&)> afterwards; // once the import is done
    };
    auto selectAndHideRows = [](SVSheet& sheet, SVCellArea area) {
        sheet.SetSelection(area, false);
        sheet.HideSelectedRows();
    };
    const Case cases[] = {
        {"default lines", {}, [](SVSheet&) {},
            [&](SVSheet& sheet) { sheet.AddRow(row(20, 100)); },
            [&](SVSheet& sheet) { selectAndHideRows(sheet, {{10, 1}, {0xFFFF, 0xFFFF}}); }},
        {"the sheet's own default height and width", {{}, 100, 20, 15, 0, nullptr, {}},
            [&](SVSheet& sheet) { sheet.AddColumn(column(256, 7)); },
            [&](SVSheet& sheet) {
                // Column 1 comes before the columns already measured, so the start of each later
                // one changes and sums kept from the first placements must not be used again.
                sheet.AddColumn(column(1, 300));
                sheet.AddRow(row(65535, 3));
            },
            [](SVSheet& sheet) { sheet.ResizeRow(SVRowGeometryInfo {0, 0, 2, 0}, 50); }},
        {"custom heights and widths, hidden in the file",
            {},
            [&](SVSheet& sheet) {
                // The heights run from 0 to 49, so row 50 is stored with height 0. Rows whose
                // number is a multiple of 3, such as 15, are hidden.
                for (UInt16 r = 1; r < 2000; r += 7)
                    sheet.AddRow(row(r, r % 50, r % 3 ? 0 : kSVHiddenNow | kSVHiddenInFile));
                // This row lies just before row 60000, which one of the anchors uses, so that
                // anchor's edges come out beyond 32 bits.
                sheet.AddRow(row(59999, 0x7FFFFFFF));
                sheet.AddRow(row(3, 33)); // a second record for a row: the later counts
                for (UInt16 c = 2; c <= 256; c += 5)
                    sheet.AddColumn(column(c, c, c % 2 ? kSVHiddenNow : 0));
            },
            [&](SVSheet& sheet) {
                // Row 1 already has a record of height 1. The new one has to take its place in the
                // sums, which shifts the rows below by 499.
                sheet.AddRow(row(1, 500));
                sheet.AddColumn(column(3, 0));
            },
            [](SVSheet& sheet) {
                // Showing the rows and hiding columns 4 to 40 changes both directions at once,
                // after sums exist for both.
                sheet.ShowHiddenRows();
                sheet.SetSelection({{1, 4}, {0xFFFF, 40}}, false);
                sheet.HideSelectedColumns();
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVPictureList pictures;
        SVSheet sheet {c.defaults, &pictures};
        c.lines(sheet);
        // Half of the anchors are placed first so that sums are already kept when the importing
        // step changes lines under them. The full set is then placed after that step, after
        // EndAcquisition and after the last changes.
        const size_t half = anchors.size() / 2;
        for (size_t i = 0; i < half; ++i)
            ExpectWalkedPlace(sheet, anchors[i]);
        c.importing(sheet);
        for (const SVAnchorCells& cells : anchors)
            ExpectWalkedPlace(sheet, cells);
        sheet.EndAcquisition();
        for (const SVAnchorCells& cells : anchors)
            ExpectWalkedPlace(sheet, cells);
        c.afterwards(sheet);
        for (const SVAnchorCells& cells : anchors)
            ExpectWalkedPlace(sheet, cells);
    }
}

} // namespace
