/*
 * Checks what a user's actions do to a sheet: selecting cells and pictures, resizing, hiding and
 * showing rows and columns, and passing notifications on to the view. Tests usually store a few
 * records, call EndAcquisition, set a selection and then act on it. Results are read in two ways
 * that can differ on purpose: Column and Row return the stored record, whose size survives hiding,
 * while HeightOf gives the height a row is drawn with. RecordingScroller stands in for the view
 * and keeps the forwarded calls in order.
 */
#include "model/SVRowIterator.h"
#include "model/SVSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the sheet forwards to its view.
class RecordingScroller : public SVSheetScroller {
public:
    void RedrawViews() override { mCalls.push_back("redraw"); }
    void ColumnOrRowResized() override { mCalls.push_back("resized"); }
    void ShowSelectionArea() override { mCalls.push_back("show"); }
    void SelectPicture(SInt32 index) override { mCalls.push_back("select " + std::to_string(index)); }
    void UnselectAllPictures(SInt32 index) override { mCalls.push_back("unselect " + std::to_string(index)); }
    void PictureMoved(SInt32 index) override { mCalls.push_back("moved " + std::to_string(index)); }
    void CopySelectedPicture() override { mCalls.push_back("copy"); }
    void AutoScroll(Point, LView*) override { mCalls.push_back("autoscroll"); }
    void ColumnSizingFeedback(SInt32 position) override { mCalls.push_back("columnfb " + std::to_string(position)); }
    void RowSizingFeedback(SInt32 position) override { mCalls.push_back("rowfb " + std::to_string(position)); }
    void PictureDraggingFeedback(SVPoint32, SVDimension16) override { mCalls.push_back("dragfb"); }
    SVCellView* GetMainCellView() override { return nullptr; }

    // Holds the calls in the order they arrived, so a test can compare the whole sequence and not
    // just which calls were made.
    std::vector<std::string> mCalls;
};

class SheetSelectionTest : public ::testing::Test {
protected:
    SVCellArea Selection() const
    {
        SVCellArea area;
        mSheet.GetSelection(area);
        return area;
    }
    void AddColumn(UInt16 column, UInt32 width, UInt16 flags = 0)
    {
        SVFColumnData data{};
        data.column = column;
        data.width = width;
        data.widthChars = 9;
        data.flags = flags;
        mSheet.AddColumn(data);
    }
    void AddRow(UInt16 row, UInt32 height, UInt16 flags = 0)
    {
        SVFRowData data{};
        data.row = row;
        data.height = height;
        data.flags = flags;
        mSheet.AddRow(data);
    }
    void AddTextCell(UInt16 row, UInt16 column)
    {
        // A local character is enough for the pointer, since it lives until AddCell has returned.
        // The length of 2 is in bytes, one UTF-16 unit.
        const UniChar x = 'x';
        SVFCellText text{};
        text.text = const_cast<UniChar*>(&x);
        text.textLength = 2;
        text.textEncoding = 0x100;
        SVFCellData cell{};
        cell.content.text = &text;
        cell.location = {row, column};
        mSheet.AddCell(cell);
    }
    // Returns null for a column without a record. The pointer leads into the sheet's own list, so
    // tests look it up afresh for each check instead of keeping it across changes.
    const SVColumnData* Column(UInt16 column) const
    {
        SInt32 index;
        return mSheet.GetColumnList().FindColumnIndex(column, index, false) ? &mSheet.GetColumnList()[index] : nullptr;
    }
    // Finds stored records. Rows hidden through the list's tail have none, so tests ask HeightOf
    // about those.
    const SVRowData* Row(UInt16 row) const
    {
        SInt32 index;
        return mSheet.GetRowList().FindRowIndex(row, index, false) ? &mSheet.GetRowList()[index] : nullptr;
    }
    // The height a row is drawn with.
    SInt32 HeightOf(UInt16 row) const
    {
        // Walks the rows from the top until the number matches. Hidden rows give 0 and rows
        // without a record the default 14; -1 means the walk ended before reaching the row.
        SVRowIterator walk(&mSheet.GetRowList(), 0xFFFF);
        long height = 0;
        while (walk.NextHeight(height))
            if (walk.GetCurrentNumber() == row)
                return SInt32(height);
        return -1;
    }

    SVPictureList mPictures;
    SVSheet mSheet{SVFSheetData{}, &mPictures};
};

TEST_F(SheetSelectionTest, SelectionGrowsOverMergedAreasUntilNothingChanges)
{
    mSheet.AddMergedCellsArea({{1, 3}, {4, 5}});
    mSheet.AddMergedCellsArea({{4, 1}, {6, 2}});
    mSheet.AddMergedCellsArea({{9, 9}, {9, 10}});
    mSheet.EndAcquisition();
    // Columns 2 to 3 of row 2 touch {1,3}-{4,5}, giving {1,2}-{4,5}. That now touches {4,1}-{6,2},
    // giving {1,1}-{6,5}. The area in row 9 stays out of reach.
    mSheet.SetSelectionWithAutoExtension({{2, 2}, {2, 3}}, false);
    EXPECT_TRUE(AreasEqual(Selection(), {{1, 1}, {6, 5}}));

    // Plain SetSelection does not grow, so the steps can be watched singly. The first call stops
    // at {1,2}-{4,5}, although the result already touches the next merged area; a caller has to
    // repeat until the answer is false.
    mSheet.SetSelection({{2, 2}, {2, 3}}, false);
    EXPECT_TRUE(mSheet.ExtendSelectionWithMergedCellAreas());
    EXPECT_TRUE(AreasEqual(Selection(), {{1, 2}, {4, 5}}));
    EXPECT_TRUE(mSheet.ExtendSelectionWithMergedCellAreas());
    EXPECT_TRUE(AreasEqual(Selection(), {{1, 1}, {6, 5}}));
    EXPECT_FALSE(mSheet.ExtendSelectionWithMergedCellAreas());

    // Extending by an area already inside changes nothing; one outside takes its merged areas in.
    mSheet.ExtendSelectionArea({{2, 2}, {3, 3}});
    EXPECT_TRUE(AreasEqual(Selection(), {{1, 1}, {6, 5}}));
    // The union with (9,9) is {1,1}-{9,9}; the merged area {9,9}-{9,10} then adds column 10.
    mSheet.ExtendSelectionArea({{9, 9}, {9, 9}});
    EXPECT_TRUE(AreasEqual(Selection(), {{1, 1}, {9, 10}}));
}

TEST_F(SheetSelectionTest, WhatCountsAsSelected)
{
    // A new sheet starts with its first cell selected, not with an empty selection.
    EXPECT_TRUE(AreasEqual(Selection(), {{1, 1}, {1, 1}}));
    EXPECT_TRUE(mSheet.IsAnythingSelected());
    mSheet.UnselectAllCells();
    EXPECT_FALSE(mSheet.IsAnythingSelected());
    // The cells are unselected at this point, so the picture alone makes the answer true.
    mSheet.SelectPicture(2);
    EXPECT_TRUE(mSheet.IsAnythingSelected());
    mSheet.UnselectAllPictures(2); // one picture: the flag stays
    EXPECT_TRUE(mSheet.IsAnythingSelected());
    mSheet.UnselectAllPictures(0);
    EXPECT_FALSE(mSheet.IsAnythingSelected());
    // The top row lies below the bottom row; such a reversed area counts as empty.
    mSheet.SetSelection({{3, 3}, {2, 4}}, false);
    EXPECT_FALSE(mSheet.IsAnythingSelected());
    mSheet.SelectPicture(1);
    // Selecting all cells also drops the picture selection set just before.
    mSheet.SelectAll();
    EXPECT_FALSE(mSheet.IsPictureSelected());
    EXPECT_TRUE(AreasEqual(Selection(), kSVWholeSheet));
    EXPECT_TRUE(mSheet.IsRowSelected(0xFFFF));
    EXPECT_TRUE(mSheet.IsColumnSelected(256));
}

TEST_F(SheetSelectionTest, ForwardsToTheScrollerWhenThereIsOne)
{
    // Without a view nothing is forwarded and nothing fails.
    mSheet.SelectAll();
    mSheet.ShowSelectionArea();
    mSheet.AutoScroll(Point{1, 1}, nullptr);
    EXPECT_EQ(mSheet.GetMainCellView(), nullptr);

    RecordingScroller scroller;
    mSheet.SetScrollerView(&scroller);
    mSheet.SelectAll();
    mSheet.ShowSelectionArea();
    mSheet.PictureMoved(3);
    mSheet.ColumnSizingFeedback(40);
    mSheet.RowSizingFeedback(12);
    mSheet.CopySelectedPicture();
    mSheet.PictureDraggingFeedback({1, 2}, {3, 4});
    mSheet.HideHiddenRows();
    // Some calls forward two notifications: SelectAll gives "unselect -1" and "redraw",
    // PictureMoved gives "moved 3" and "redraw". HideHiddenRows reports "resized" and "redraw"
    // even though this sheet has no hidden rows.
    const std::vector<std::string> expected = {"unselect -1", "redraw", "show", "moved 3", "redraw", "columnfb 40",
        "rowfb 12", "copy", "dragfb", "resized", "redraw"};
    EXPECT_EQ(scroller.mCalls, expected);
    // The scroller is local to the test while the sheet belongs to the fixture and lives longer,
    // so it is detached before it is destroyed.
    mSheet.SetScrollerView(nullptr);
}

TEST_F(SheetSelectionTest, SelectionRectangleAtAZoom)
{
    AddRow(2, 20);
    AddColumn(1, 100);
    mSheet.EndAcquisition();
    mSheet.SetSelection({{2, 1}, {3, 2}}, false);
    ViewRect rect;
    mSheet.GetSelectionRect(2.0, rect);
    // At zoom 2 the default row 1 ends at 2 * 14 = 28. Row 2 adds 2 * 20 and the default row 3
    // adds 28, so the bottom is 96. Across, column 1 gives 200 and the default column 2 gives 2 *
    // 65 = 130.
    EXPECT_EQ(rect.top, 28);
    EXPECT_EQ(rect.bottom, 28 + 40 + 28);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 200 + 130);
}

TEST_F(SheetSelectionTest, TotalsRunToTheLastUsedCell)
{
    AddColumn(2, 100);
    AddColumn(3, 50, kSVHiddenNow);
    AddRow(1, 30);
    AddTextCell(4, 3);
    mSheet.EndAcquisition();
    // Column 1 has the default 65, column 2 has 100 and the hidden column 3 adds nothing. Row 1 is
    // 30 high and rows 2 to 4 take 14 each, because the last used cell is in row 4.
    EXPECT_EQ(mSheet.GetTotalWidth(), 65u + 100u);
    EXPECT_EQ(mSheet.GetTotalHeight(), 30u + 3 * 14u);
}

TEST_F(SheetSelectionTest, ResizingAColumnRangeOfWholeColumns)
{
    AddColumn(4, 80);
    mSheet.EndAcquisition();
    // The selection runs from row 1 to 0xFFFF, which makes columns 3 to 5 whole columns. Resizing
    // the hit column 4 therefore applies to all three.
    mSheet.SetSelection({{1, 3}, {0xFFFF, 5}}, false);
    SVColumnGeometryInfo hit = {0, 0, 4, 1};
    // Width 0 hides instead of storing a zero: column 4 keeps its 80, and columns 3 and 5 get new
    // records with the default 65. A later showing thus has a width to return to.
    mSheet.ResizeColumn(hit, 0);
    ASSERT_EQ(mSheet.GetColumnList().GetCount(), 3u);
    EXPECT_EQ(Column(4)->width, 80);
    EXPECT_EQ(Column(4)->flags, kSVHiddenNow);
    for (UInt16 column : {3, 5}) {
        EXPECT_EQ(Column(column)->width, 65);
        EXPECT_EQ(Column(column)->widthChars, 10);
        EXPECT_EQ(Column(column)->flags, kSVHiddenNow);
    }
    // A new width shows them again, with characters at the default ratio (10 per 65 pixels).
    mSheet.ResizeColumn(hit, 130);
    for (UInt16 column : {3, 4, 5}) {
        EXPECT_EQ(Column(column)->width, 130);
        EXPECT_EQ(Column(column)->widthChars, 20);
        EXPECT_EQ(Column(column)->flags, 0);
    }
}

TEST_F(SheetSelectionTest, ResizingOnlyTheHitLineUnlessWholeLinesAreSelected)
{
    struct Case {
        const char* name;
        SVCellArea selection;
        size_t records;
    };
    // The hit column is 3 throughout and the sheets start without records, so the count shows how
    // many columns were resized. Columns 2 to 5 give 4; a selection running past column 256 stops
    // there, and 3 to 256 gives 254. After select all, the hit column alone is resized.
    const Case cases[] = {
        {"after select all", kSVWholeSheet, 1},
        {"part of the columns", {{2, 2}, {0xFFFF, 5}}, 1},
        {"hit column outside", {{1, 5}, {0xFFFF, 8}}, 1},
        {"whole columns", {{1, 2}, {0xFFFF, 5}}, 4},
        {"whole columns past 256", {{1, 3}, {0xFFFF, 0xFFFE}}, 254},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SVPictureList pictures;
        SVSheet sheet{SVFSheetData{}, &pictures};
        sheet.SetSelection(test.selection, false);
        sheet.ResizeColumn({0, 0, 3, 0}, 40);
        EXPECT_EQ(sheet.GetColumnList().GetCount(), test.records);
    }
    // A hit past the last column or on none changes nothing.
    for (const UInt16 column : {0, 257}) {
        SVPictureList pictures;
        SVSheet sheet{SVFSheetData{}, &pictures};
        sheet.ResizeColumn({0, 0, column, 0}, 40);
        EXPECT_EQ(sheet.GetColumnList().GetCount(), 0u) << column;
    }
}

TEST_F(SheetSelectionTest, ResizingRowsGivesNewRecordsTheFollowingSeed)
{
    AddTextCell(5, 1);
    mSheet.EndAcquisition();
    // Columns 1 to 0xFFFF make these whole rows, so resizing row 2 takes row 3 along.
    mSheet.SetSelection({{2, 1}, {3, 0xFFFF}}, false);
    mSheet.ResizeRow({0, 0, 2, 0}, 25);
    ASSERT_NE(Row(2), nullptr);
    EXPECT_EQ(Row(2)->height, 25);
    EXPECT_EQ(Row(3)->height, 25);
    // The new record's seed names the next stored cell, (5,1), with its index in the list, which
    // counts from 1.
    EXPECT_EQ(Row(3)->seed.cell, (GridCell{5, 1}));
    EXPECT_EQ(Row(3)->seed.index, 1);
    // A negative height hides, as 0 does. The rows are drawn 0 high while the record keeps 25.
    mSheet.ResizeRow({0, 0, 3, 0}, -1);
    EXPECT_EQ(HeightOf(2), 0);
    EXPECT_EQ(Row(2)->height, 25);
    // A row past every stored one gets no seed.
    mSheet.SetSelection({{8, 1}, {8, 1}}, false);
    mSheet.ResizeRow({0, 0, 9, 0}, 0);
    EXPECT_EQ(Row(9)->seed.cell, kSVCellPastEnd);
    // Hiding a row without a record creates one with the default height, so showing it later gives
    // 14. Row 8 is selected, not 9, so the hit row alone changes.
    EXPECT_EQ(Row(9)->height, 14);
    EXPECT_EQ(HeightOf(9), 0);
}

TEST_F(SheetSelectionTest, HidingSelectedColumnsStopsAtColumn256)
{
    AddColumn(2, 70);
    mSheet.EndAcquisition();
    mSheet.SelectAll();
    mSheet.HideSelectedColumns();
    // The selection covers the whole sheet, and the hiding creates records up to the last column,
    // 256.
    EXPECT_EQ(mSheet.GetColumnList().GetCount(), 256u);
    EXPECT_EQ(Column(2)->width, 70);
    EXPECT_EQ(Column(256)->flags, kSVHiddenInFile | kSVHiddenNow);
    mSheet.ShowHiddenColumns();
    // Showing clears the hidden-now flag and leaves the hidden-in-file flag, which is what
    // HideHiddenColumns goes by when it hides the columns again.
    EXPECT_EQ(Column(2)->flags, kSVHiddenInFile);
    mSheet.HideHiddenColumns();
    EXPECT_EQ(Column(2)->flags, kSVHiddenInFile | kSVHiddenNow);
}

TEST_F(SheetSelectionTest, ShowingAndHidingAgainRestoresFileAndUserHiding)
{
    AddRow(2, 20, kSVHiddenInFile | kSVHiddenNow);
    AddRow(4, 30);
    mSheet.EndAcquisition();
    // Hiding, unlike resizing a range, does not need whole rows: column 1 of rows 4 and 5 is
    // enough.
    mSheet.SetSelection({{4, 1}, {5, 1}}, false);
    mSheet.HideSelectedRows();
    EXPECT_EQ(HeightOf(4), 0);
    EXPECT_EQ(HeightOf(5), 0);
    mSheet.ShowHiddenRows();
    EXPECT_EQ(HeightOf(2), 20);
    EXPECT_EQ(HeightOf(4), 30);
    EXPECT_EQ(HeightOf(5), 14);
    mSheet.HideHiddenRows();
    for (UInt16 row : {2, 4, 5})
        EXPECT_EQ(HeightOf(row), 0) << row;
    // Row 3 was not hidden before, so hiding the hidden rows again must pass it by.
    EXPECT_EQ(HeightOf(3), 14);
}

TEST_F(SheetSelectionTest, HidingRowsToTheLastRowStoresOneTailRecord)
{
    AddRow(3, 20);
    AddRow(10, 40);
    mSheet.EndAcquisition();
    mSheet.SetSelection({{5, 1}, {0xFFFF, 256}}, false);
    mSheet.HideSelectedRows();
    // Stored row 10 is hidden in place; every other row from 5 on shares the tail.
    EXPECT_EQ(mSheet.GetRowList().GetCount(), 2u);
    // The tail stands for the rows from its first number to the end of the sheet, so about 65,000
    // hidden rows need no records of their own.
    EXPECT_EQ(mSheet.GetRowList().GetTailFirst(), 5);
    for (UInt16 row : {5, 10, 11, 40000, 0xFFFF})
        EXPECT_EQ(HeightOf(row), 0) << row;
    EXPECT_EQ(HeightOf(4), 14);
    EXPECT_EQ(HeightOf(3), 20);

    // Showing and hiding again covers the tail too.
    mSheet.ShowHiddenRows();
    EXPECT_EQ(HeightOf(40000), 14);
    // Row 10 has its own record, so it returns to its stored 40 and not to the tail's default
    // height.
    EXPECT_EQ(HeightOf(10), 40);
    mSheet.HideHiddenRows();
    EXPECT_EQ(HeightOf(40000), 0);

    // Hiding from row 1 on: no new records, the tail moves up.
    mSheet.SelectAll();
    mSheet.HideSelectedRows();
    EXPECT_EQ(mSheet.GetRowList().GetCount(), 2u);
    EXPECT_EQ(mSheet.GetRowList().GetTailFirst(), 1);
    EXPECT_EQ(HeightOf(1), 0);
    EXPECT_EQ(HeightOf(3), 0);

    // A row stored on the very last number used to make every row up to it get a record.
    SVPictureList pictures;
    SVSheet last{SVFSheetData{}, &pictures};
    SVFRowData row{};
    row.row = 0xFFFF;
    last.AddRow(row);
    last.SelectAll();
    last.HideSelectedRows();
    // The record at 0xFFFF is hidden in place and the rows before it fall to the tail, so the
    // count stays at 1.
    EXPECT_EQ(last.GetRowList().GetCount(), 1u);
    EXPECT_EQ(last.GetRowList().GetTailFirst(), 1);
}

TEST_F(SheetSelectionTest, AShownTailKeepsItsRowsWhenALaterHidingStartsBelowIt)
{
    mSheet.EndAcquisition();
    mSheet.SetSelection({{5, 1}, {0xFFFF, 1}}, false);
    mSheet.HideSelectedRows();
    // The tail is not counted among the stored records.
    EXPECT_EQ(mSheet.GetRowList().GetCount(), 0u);
    mSheet.ShowHiddenRows();
    // The list has a single tail, and it now has to start at row 8. Rows 5, 6 and 7 would lose
    // their state with the move, so they get records of their own, hence the count of 3 below.
    mSheet.SetSelection({{8, 1}, {0xFFFF, 1}}, false);
    mSheet.HideSelectedRows();
    // Rows 5 to 7 keep the shown tail's state (hidden in the file's sense, visible now).
    EXPECT_EQ(mSheet.GetRowList().GetCount(), 3u);
    EXPECT_EQ(Row(6)->flags, kSVHiddenInFile);
    EXPECT_EQ(HeightOf(6), 14);
    EXPECT_EQ(HeightOf(8), 0);
    // Row 6 is hidden again through the flag its new record took over from the old tail.
    mSheet.HideHiddenRows();
    EXPECT_EQ(HeightOf(6), 0);

    // A row on the very last number: everything up to it is stored, no tail is needed.
    SVPictureList pictures;
    SVSheet last{SVFSheetData{}, &pictures};
    SVFRowData row{};
    row.row = 0xFFFF;
    row.height = 9;
    last.AddRow(row);
    last.SetSelection({{0xFFFF, 1}, {0xFFFF, 1}}, false);
    last.HideSelectedRows();
    EXPECT_EQ(last.GetRowList().GetCount(), 1u);
    // A tail start of 0 means that there is no tail, since rows count from 1.
    EXPECT_EQ(last.GetRowList().GetTailFirst(), 0);
}

} // namespace
