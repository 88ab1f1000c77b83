/*
 * Checks the iterator that walks a grid position by position, whether or not a cell is stored
 * there, and the value objects it fills. Next moves the walk and reports row starts, Current reads
 * the position, and the Peek calls look at neighbours without moving. The tests also jump with
 * FastForward and return to a saved state. Stored cells carry recognisable style numbers, so a
 * wrong position shows as a wrong number.
 */
#include "model/SVCellIterator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The style number doubles as the cell's flags, so one value lets a test check both.
SVCellData Cell(UInt16 row, UInt16 column, SInt32 style, SInt32 text = 0)
{
    return {{0, style, text}, {row, column}, UInt16(style)};
}

TEST(SVCellIterator, VisitsEveryPositionRowByRow)
{
    SVCellList cells;
    SVRowList rows;
    SVCellIterator walk(&cells, &rows, {2, 3}, false);
    std::vector<GridCell> seen;
    std::vector<GridCell> rowStarts;
    SVCell cell;
    // Rows 0 to 2 with columns 0 to 3 make 12 positions; the walk already stands on (0,0), which
    // leaves 11 steps.
    for (int step = 0; step < 11; ++step) {
        bool newRow = false;
        walk.Next(newRow);
        ASSERT_TRUE(walk.Current(cell));
        GridCell location;
        cell.GetLocation(location);
        seen.push_back(location);
        if (newRow)
            rowStarts.push_back(location);
    }
    const std::vector<GridCell> expected = {{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1},
        {2, 2}, {2, 3}};
    EXPECT_EQ(seen, expected);
    // Row 0 is not reported, because the walk starts in it and no step enters it.
    EXPECT_EQ(rowStarts, (std::vector<GridCell>{{1, 0}, {2, 0}}));
    bool newRow;
    EXPECT_FALSE(walk.Next(newRow));
    EXPECT_FALSE(walk.Current(cell));
    // The finished walk rests one row and one column past the end cell (2,3).
    EXPECT_EQ(walk.GetCurrentCell(), (GridCell{3, 4}));
}

TEST(SVCellIterator, MeetsStoredCellsEvenPastTheEndColumn)
{
    SVCellList cells;
    SVRowList rows;
    cells.AddItem(Cell(1, 2, 5));
    cells.AddItem(Cell(1, 9, 6)); // beyond the end column: never visited
    cells.AddItem(Cell(2, 3, 7));
    SVCellIterator walk(&cells, &rows, {3, 3}, false);
    std::vector<SInt32> styles;
    bool newRow;
    SVCell cell;
    while (walk.Next(newRow) || walk.GetCurrentCell().row <= 3) {
        if (!walk.Current(cell))
            break;
        // Positions without a stored cell are still visited, so only those with data contribute a
        // style.
        if (cell.IsDataSet())
            styles.push_back(cell.GetCellStyleIndex());
    }
    EXPECT_EQ(styles, (std::vector<SInt32>{5, 7}));
}

class NeighbourTest : public ::testing::Test {
protected:
    // Styles name the cells: 10 * row + column.
    void SetUp() override
    {
        // Leaves a hole at (2,1), so the tests can tell a missing neighbour, which reads as style
        // 0, from a stored one.
        for (UInt16 row = 1; row <= 3; ++row)
            for (UInt16 column = 1; column <= 3; ++column)
                if (!(row == 2 && column == 1))
                    mCells.AddItem(Cell(row, column, 10 * row + column, 100 + 10 * row + column));
    }
    SVCellList mCells;
    SVRowList mRows;
};

TEST_F(NeighbourTest, PeeksAtAllEightNeighbours)
{
    SVCellIterator walk(&mCells, &mRows, {3, 3}, true);
    walk.FastForward({2, 2}, 0);
    unsigned short flags = 0;
    EXPECT_EQ(walk.PeekCurrentCellStyleIndex(flags), 22);
    EXPECT_EQ(flags, 22);
    // Selectors 1 to 8 run clockwise from the upper left: (1,1), (1,2), (1,3), (2,3), (3,3),
    // (3,2), (3,1), (2,1).
    const SInt32 expected[] = {11, 12, 13, 23, 33, 32, 31, 0}; // (2,1) is not stored
    for (int selector = 1; selector <= 8; ++selector) {
        SCOPED_TRACE(selector);
        EXPECT_EQ(walk.PeekNeighbourCellStyleIndex(SVNeighbourCellSelector(selector)), expected[selector - 1]);
    }
    // A selector outside 1 to 8 answers 0, like a neighbour that is not stored.
    EXPECT_EQ(walk.PeekNeighbourCellStyleIndex(SVNeighbourCellSelector(9)), 0);
    // This is the text index of (2,3), set up as 100 + 10 * 2 + 3.
    EXPECT_EQ(walk.PeekRightCellDataIndex(), 123);

    bool newRow;
    walk.Next(newRow); // (2,3)
    EXPECT_EQ(walk.PeekLeftCellStyleIndex(), 22);
    EXPECT_EQ(walk.PeekRightCellStyleIndex(), 0);
    EXPECT_EQ(walk.PeekNeighbourCellStyleIndex(kSVUpperCell), 13);
    EXPECT_EQ(walk.PeekNeighbourCellStyleIndex(kSVLowerLeftCell), 32);
    walk.Next(newRow); // (3,0)
    EXPECT_TRUE(newRow);
    walk.Next(newRow); // (3,1)
    // The cell above (3,1) is the hole at (2,1), while the upper right one is (2,2).
    EXPECT_EQ(walk.PeekNeighbourCellStyleIndex(kSVUpperCell), 0);
    EXPECT_EQ(walk.PeekNeighbourCellStyleIndex(kSVUpperRightCell), 22);
    EXPECT_EQ(walk.PeekLeftCellStyleIndex(), 0); // column 1 has nothing on its left
}

TEST_F(NeighbourTest, ResetPlacesTheNeighbourRows)
{
    SVCellIterator walk(&mCells, &mRows, {3, 3}, true);
    // With the last argument true the walk starts at (1,0), without it at (0,0), as the plain
    // iterator below shows.
    EXPECT_EQ(walk.GetCurrentCell(), (GridCell{1, 0}));
    bool newRow;
    walk.Next(newRow); // (1,1)
    EXPECT_EQ(walk.PeekNeighbourCellStyleIndex(kSVLowerCell), 0); // (2,1) is not stored
    EXPECT_EQ(walk.PeekNeighbourCellStyleIndex(kSVLowerRightCell), 22);
    EXPECT_EQ(walk.PeekNeighbourCellStyleIndex(kSVUpperCell), 0);
    SVCellIterator plain(&mCells, &mRows, {3, 3}, false);
    EXPECT_EQ(plain.PeekNeighbourCellStyleIndex(kSVUpperCell), 0);
    EXPECT_EQ(plain.GetCurrentCell(), (GridCell{0, 0}));
}

TEST_F(NeighbourTest, StateAndFastForward)
{
    SVCellIterator walk(&mCells, &mRows, {3, 3}, false);
    walk.FastForward({1, 3}, 0);
    SVCellIteratorState state;
    walk.GetCurrentState(state);
    SVCell before;
    walk.Current(before);
    bool newRow;
    // Four steps lead through (2,0), (2,1) and (2,2) to (2,3), so restoring the state has to go
    // back a row.
    for (int i = 0; i < 4; ++i)
        walk.Next(newRow);
    walk.SetState(state);
    SVCell after;
    walk.Current(after);
    EXPECT_EQ(after.GetCellStyleIndex(), before.GetCellStyleIndex());
    EXPECT_EQ(after.GetCellStyleIndex(), 13);
    walk.Next(newRow);
    walk.Next(newRow);
    // The same object held style 13 before, so Current must also wipe old data when the position
    // has no stored cell.
    walk.Current(after);
    EXPECT_EQ(after.GetCellStyleIndex(), 0); // (2,1)
    EXPECT_FALSE(after.IsDataSet());

    // A row index jumps back to the start of that row, then forward to the target.
    SVRowData row3 = {{0, 0, 0}, 14, 3, 0, {0, kSVCellPastEnd}};
    mRows.AddItem(row3);
    walk.FastForward({3, 3}, 0);
    // The target lies behind the current (3,3); index 1 names the only stored row, row 3.
    walk.FastForward({3, 2}, 1);
    walk.Current(after);
    EXPECT_EQ(after.GetCellStyleIndex(), 32);
}

TEST(SVCellValues, FlagsFoldFromColumnToRowToCell)
{
    SVColumn column;
    SVRow row;
    SVCell cell;
    // Without any data set, a row and a column answer with default sizes.
    EXPECT_EQ(row.GetHeight(), 14);
    EXPECT_EQ(column.GetWidth(), 65);
    column.SetData({{0, 0, 0}, 65, 4, 0x10, 10});
    cell.SetData({{0, 0, 0}, {1, 4}, 0x01});
    UInt16 flags = 0;
    column.GetCellFlags(flags);
    row.GetCellFlags(flags); // not stored: leaves the column's flags
    EXPECT_EQ(flags, 0x10);
    // A stored cell's flags replace the inherited ones instead of being combined with them: 0x10
    // becomes 0x01, not 0x11. The calls therefore go from column to row to cell.
    cell.GetCellFlags(flags);
    EXPECT_EQ(flags, 0x01);
}

} // namespace
