/*
 * Checks a table view by cell data, cell positions, selection, scrolling and drawing. The tests
 * plug a storage, geometry or selector object into the view, change its rows and columns or select
 * cells, and read back sizes, values or the selection. TestTable makes a small table of numbers
 * whose selection can be compared as one string. Rows and columns count from 1 and cells are
 * written row first, while points and sizes are written horizontal first. Insertions and removals
 * take the count before the place.
 */
#include "framework/ui/LTableArrayStorage.h"
#include "framework/ui/LTableMultiGeometry.h"
#include "framework/ui/LTableMultiSelector.h"
#include "framework/ui/LTableSingleSelector.h"
#include "framework/ui/LTableView.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

SPaneInfo TablePane(SInt16 width, SInt16 height)
{
    SPaneInfo info;
    info.width = width;
    info.height = height;
    return info;
}

// A table of rows x cols cells of 10 x 5 pixels, each holding a 32-bit number.
class TestTable : public LTableView {
public:
    TestTable(TableIndexT rows, TableIndexT cols, SInt16 frameWidth = 40, SInt16 frameHeight = 20)
        : LTableView(TablePane(frameWidth, frameHeight), SViewInfo {}, 10, 5)
    {
        // The storage is attached while the table is still empty, so it is there for the
        // insertions below. Null data of size 0 passes no value for the new cells; Number() fills
        // them.
        SetTableStorage(new LTableArrayStorage(this, sizeof(SInt32)));
        InsertCols(cols, 0, nullptr, 0, false);
        InsertRows(rows, 0, nullptr, 0, false);
    }
    int selectionChanges = 0;
    void SelectionChanged() override { ++selectionChanges; }

    SInt32 ValueAt(TableIndexT row, TableIndexT col) const
    {
        // The two odd results stay apart: -999 means GetCellData changed the size, as for a cell
        // outside the table, and -1 would mean the size matched but nothing was written.
        SInt32 value = -1;
        UInt32 size = sizeof value;
        GetCellData({ row, col }, &value, size);
        return size == sizeof value ? value : -999;
    }
    void Number()
    {
        TableIndexT rows = 0;
        TableIndexT cols = 0;
        GetTableSize(rows, cols);
        for (TableIndexT r = 1; r <= rows; ++r)
            for (TableIndexT c = 1; c <= cols; ++c) {
                // Row and column can be read off the value, 32 being row 3, column 2, so a cell is
                // still recognised after it has moved.
                const SInt32 value = SInt32(r * 10 + c);
                SetCellData({ r, c }, &value, sizeof value);
            }
    }
    std::string Selected() const
    {
        std::string cells;
        STableCell cell;
        // The search goes on from the cell passed in, which is updated in place. Cells come row by
        // row with a space after each, so the expected strings end in a space and no selection
        // gives an empty one.
        while (GetNextSelectedCell(cell))
            cells += std::to_string(cell.row) + ":" + std::to_string(cell.col) + " ";
        return cells;
    }
};

TEST(LTableView, StorageKeepsCellDataAcrossRowAndColumnChanges)
{
    TestTable table(3, 2);
    table.Number();
    const SInt32 fill = 7;
    // The second argument is the row to insert after: 1 makes a new row 2, and 0 in the next call
    // puts the column in front. Old cell 2,2 with value 22 thus ends up at 3,3.
    table.InsertRows(1, 1, &fill, sizeof fill); // a new row 2
    table.InsertCols(1, 0, &fill, sizeof fill); // a new column 1
    EXPECT_EQ(table.ValueAt(1, 2), 11);
    EXPECT_EQ(table.ValueAt(2, 2), 7);
    EXPECT_EQ(table.ValueAt(3, 3), 22);
    EXPECT_EQ(table.ValueAt(4, 1), 7);
    EXPECT_EQ(table.ValueAt(4, 3), 32);

    // Two rows go, starting at row 2: the inserted one and the old row 2. Old row 3 becomes row 2,
    // and without the inserted column its 31 is at 2,1.
    table.RemoveRows(2, 2);
    table.RemoveCols(1, 1);
    TableIndexT rows = 0;
    TableIndexT cols = 0;
    table.GetTableSize(rows, cols);
    EXPECT_EQ(rows, 2u);
    EXPECT_EQ(cols, 2u);
    EXPECT_EQ(table.ValueAt(2, 1), 31);
    EXPECT_EQ(table.ValueAt(3, 1), -999); // outside the table: no data

    STableCell found;
    const SInt32 wanted = 32;
    ASSERT_TRUE(table.FindCellData(found, &wanted, sizeof wanted));
    EXPECT_EQ(found, (STableCell { 2, 2 }));
    table.RemoveRows(100, 1); // more than there are
    table.GetTableSize(rows, cols);
    EXPECT_EQ(rows, 0u);
    EXPECT_EQ(table.GetImageSize(), (SDimension32 { 20, 0 }));
}

TEST(LTableView, GeometryPlacesAndFindsCells)
{
    TestTable mono(4, 3);
    EXPECT_EQ(mono.GetImageSize(), (SDimension32 { 30, 20 }));

    TestTable multi(4, 3);
    multi.SetTableGeometry(new LTableMultiGeometry(&multi, 10, 5));
    // The size comes first, then the first and last row it applies to. The image is then 10 + 10 +
    // 1 = 21 wide and 5 + 12 + 12 + 5 = 34 high, and row 3 starts at 5 + 12 = 17.
    multi.SetRowHeight(12, 2, 3);
    multi.SetColWidth(1, 3, 3);
    EXPECT_EQ(multi.GetImageSize(), (SDimension32 { 21, 34 }));

    struct Case {
        const char* what;
        TestTable& table;
        STableCell cell;
        SInt32 left, top, right, bottom;
    };
    const Case cases[] = {
        { "mono first", mono, { 1, 1 }, 0, 0, 10, 5 },
        { "mono last", mono, { 4, 3 }, 20, 15, 30, 20 },
        { "multi tall row", multi, { 3, 2 }, 10, 17, 20, 29 },
        { "multi narrow column", multi, { 4, 3 }, 20, 29, 21, 34 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SInt32 l, t, r, b;
        c.table.GetImageCellBounds(c.cell, l, t, r, b);
        EXPECT_EQ(std::vector<SInt32>({ l, t, r, b }), std::vector<SInt32>({ c.left, c.top, c.right, c.bottom }));
        STableCell hit;
        // Right and bottom lie just outside the cell, so its last pixel is one less both ways, and
        // hitting that pixel must lead back to the same cell.
        EXPECT_TRUE(c.table.GetCellHitBy({ r - 1, b - 1 }, hit));
        EXPECT_EQ(hit, c.cell);
    }
    // Outside the cells: row or column 0 before them, the count + 1 after them.
    struct Hit {
        TestTable& table;
        SPoint32 point;
        STableCell cell;
        bool inside;
    };
    // The point 500,-3 lies above the rows and right of three columns, giving row 0 and column 4.
    // The cell is filled in even when the result is false.
    for (const Hit& h : { Hit { multi, { 500, -3 }, { 0, 4 }, false }, Hit { mono, { -1, 25 }, { 5, 0 }, false },
             Hit { mono, { 29, 19 }, { 4, 3 }, true } }) {
        STableCell cell;
        EXPECT_EQ(bool(h.table.GetCellHitBy(h.point, cell)), h.inside);
        EXPECT_EQ(cell, h.cell);
    }
    Rect local;
    mono.ResizeFrameTo(10, 5, false);
    EXPECT_FALSE(mono.GetLocalCellRect({ 2, 2 }, local));
    EXPECT_TRUE(EmptyRect(&local));
    EXPECT_TRUE(mono.GetLocalCellRect({ 1, 1 }, local));
}

TEST(LTableView, SingleSelectorKeepsOneCell)
{
    TestTable table(5, 1);
    table.SetTableSelector(new LTableSingleSelector(&table));
    table.ClickSelectCell({ 2, 1 }, ESelectionChange::Replace);
    table.ClickSelectCell({ 4, 1 }, ESelectionChange::Extend); // no ranges here
    EXPECT_EQ(table.Selected(), "4:1 ");
    EXPECT_TRUE(table.KeySelectCell(-1, 0, ESelectionChange::Replace));
    EXPECT_EQ(table.Selected(), "3:1 ");
    table.ClickSelectCell({ 3, 1 }, ESelectionChange::Toggle);
    EXPECT_EQ(table.Selected(), "");
    EXPECT_EQ(table.selectionChanges, 4);

    table.SelectCell({ 5, 1 });
    table.InsertRows(2, 0);
    EXPECT_EQ(table.Selected(), "7:1 "); // moves with its row
    table.RemoveRows(1, 7);
    EXPECT_EQ(table.Selected(), "");
}

TEST(LTableView, MultiSelectorClicksShiftClicksAndCommandClicks)
{
    TestTable table(6, 2);
    table.SetTableSelector(new LTableMultiSelector(&table));
    struct Step {
        const char* what;
        STableCell cell;
        ESelectionChange change;
        const char* selected;
    };
    // The steps run on one table, so each starts from what the previous one left. The plain click
    // sets the anchor at 2:1, and both shift-clicks span the block from there. Toggling moves the
    // anchor even when it deselects: the later shift-click starts at 1:1, selects it again and
    // drops 6:2.
    const Step steps[] = {
        { "click", { 2, 1 }, ESelectionChange::Replace, "2:1 " },
        { "shift-click down", { 4, 2 }, ESelectionChange::Extend, "2:1 2:2 3:1 3:2 4:1 4:2 " },
        { "shift-click up replaces the range", { 1, 1 }, ESelectionChange::Extend, "1:1 2:1 " },
        { "command-click adds", { 6, 2 }, ESelectionChange::Toggle, "1:1 2:1 6:2 " },
        { "command-click removes", { 1, 1 }, ESelectionChange::Toggle, "2:1 6:2 " },
        { "shift-click extends from the last command-click", { 2, 1 }, ESelectionChange::Extend, "1:1 2:1 " },
        { "click outside the table changes nothing", { 9, 1 }, ESelectionChange::Replace, "1:1 2:1 " },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        table.ClickSelectCell(s.cell, s.change);
        EXPECT_EQ(table.Selected(), s.selected);
    }
}

TEST(LTableView, ArrowKeysMoveAndExtendTheSelection)
{
    TestTable table(20, 1, 40, 20); // four rows show
    table.SetTableSelector(new LTableMultiSelector(&table));
    EXPECT_TRUE(table.KeySelectCell(1, 0, ESelectionChange::Replace)); // nothing selected: the first row
    EXPECT_EQ(table.Selected(), "1:1 ");
    EXPECT_TRUE(table.KeySelectCell(1, 0, ESelectionChange::Extend));
    EXPECT_TRUE(table.KeySelectCell(1, 0, ESelectionChange::Extend));
    EXPECT_EQ(table.Selected(), "1:1 2:1 3:1 ");
    EXPECT_TRUE(table.KeySelectCell(-1, 0, ESelectionChange::Extend));
    EXPECT_EQ(table.Selected(), "1:1 2:1 ");
    EXPECT_FALSE(table.KeySelectCell(0, 5, ESelectionChange::Replace)); // sideways stops at the edge
    EXPECT_EQ(table.Selected(), "1:1 2:1 ");

    for (int i = 0; i < 10; ++i)
        table.KeySelectCell(1, 0, ESelectionChange::Replace);
    EXPECT_EQ(table.Selected(), "12:1 ");
    // Scrolling goes just far enough: row 12 ends at 12 x 5 = 60, less the frame height of 20
    // gives 40. Going up, row 2 is put at the top, at 5. The step of 100 stops at row 20, which
    // ends at 100, hence 80.
    EXPECT_EQ(table.GetScrollPosition(), (SPoint32 { 0, 40 })); // row 12 is the last one showing
    table.KeySelectCell(-10, 0, ESelectionChange::Replace);
    EXPECT_EQ(table.GetScrollPosition(), (SPoint32 { 0, 5 }));
    table.KeySelectCell(100, 0, ESelectionChange::Replace);
    EXPECT_EQ(table.Selected(), "20:1 ");
    EXPECT_EQ(table.GetScrollPosition(), (SPoint32 { 0, 80 }));
}

TEST(LTableView, RemovingRowsMovesOrDropsTheSelection)
{
    TestTable table(6, 1);
    table.SetTableSelector(new LTableMultiSelector(&table));
    table.ClickSelectCell({ 2, 1 }, ESelectionChange::Replace);
    table.ClickSelectCell({ 5, 1 }, ESelectionChange::Toggle);
    const int before = table.selectionChanges;
    // Row 3 lies between the selected rows, so 2 stays and 5 becomes 4 without a report. The next
    // removal takes rows 1 and 2, one of them selected, and is reported once.
    table.RemoveRows(1, 3);
    EXPECT_EQ(table.Selected(), "2:1 4:1 ");
    EXPECT_EQ(table.selectionChanges, before); // nothing selected went
    table.RemoveRows(2, 1);
    EXPECT_EQ(table.Selected(), "2:1 ");
    EXPECT_EQ(table.selectionChanges, before + 1);
    table.InsertCols(1, 0);
    EXPECT_EQ(table.Selected(), "2:2 ");
}

TEST(LTableView, DrawsSelectedCellsInvertedOnlyWhereTheyShow)
{
    qdtest::StWorld world(12, 8);
    LView root(TablePane(12, 8), SViewInfo {});
    root.SetMacPort(world);
    root.Activate();
    SPaneInfo pane = TablePane(10, 6);
    pane.left = 1;
    pane.top = 1;
    pane.superView = &root;
    // Cells of 3 x 2; the frame shows three columns and three rows of them.
    auto* table = new LTableView(pane, SViewInfo {}, 3, 2);
    table->SetTableSelector(new LTableMultiSelector(table));
    table->InsertCols(5, 0);
    table->InsertRows(5, 0);
    table->ClickSelectCell({ 1, 1 }, ESelectionChange::Replace);
    // Column 4 starts at 1 + 3 x 3 = 10 in the port and the frame ends at 11, so only one pixel
    // column of this cell shows.
    table->ClickSelectCell({ 2, 4 }, ESelectionChange::Toggle); // right of the frame's edge
    table->ClickSelectCell({ 3, 2 }, ESelectionChange::Toggle);
    root.UpdatePort();
    SetPort(world);
    SetOrigin(0, 0);
    EXPECT_QD_PIXELS(world,
        {
            "............",
            ".###........",
            ".###........",
            "..........#.",
            "..........#.",
            "....###.....",
            "....###.....",
            "............",
        });
}

} // namespace
