/*
 * Checks that merged areas mark the records they cover and that a cell can be traced back to its
 * area. A marking test fills the lists it needs, lets Mark run the pass over cells, rows and
 * columns, and then reads flags and styles back. The lookup tests need only the merge list and
 * compare its answers with known areas or with a plain scan. Indexes start at 1, so a lookup that
 * answers 0 found nothing.
 */
#include "model/SVCellList.h"
#include "model/SVColumnList.h"
#include "model/SVMergedCellsList.h"
#include "model/SVRowList.h"

#include <gtest/gtest.h>

#include <map>

namespace {

SVCellArea Area(UInt16 top, UInt16 left, UInt16 bottom, UInt16 right)
{
    return {{top, left}, {bottom, right}};
}

class MergedTest : public ::testing::Test {
protected:
    void AddCell(UInt16 row, UInt16 column, SInt32 style)
    {
        mCells.AddItem({{0, style, 0}, {row, column}, 0});
    }
    // Returns a copy, so it has to be called after Mark to see the marks, and only for a cell that
    // was added.
    SVCellData CellAt(UInt16 row, UInt16 column)
    {
        return mCells[mCells.FindCellIndex({row, column})];
    }
    void Mark() { mMerged.MarkMegredCells(mCells, mRows, mColumns); }

    SVCellList mCells;
    SVRowList mRows;
    SVColumnList mColumns;
    SVMergedCellsList mMerged;
};

TEST_F(MergedTest, MarksTheCellsOfAnArea)
{
    AddCell(2, 2, 5);
    AddCell(2, 3, 6);
    AddCell(3, 2, 7);
    AddCell(3, 3, 8);
    AddCell(3, 4, 9); // outside the area's columns
    mMerged.AddItem(Area(2, 2, 3, 3));
    Mark();
    // In these values 0x04 is set where the area goes on below the cell, 0x02 above, 0x10 to the
    // right and 0x08 to the left, with 0x01 on the top left cell alone. So (2,2) has 0x01 + 0x04 +
    // 0x10 = 0x15. All four cells take the style of (2,2), which is 5.
    const std::map<std::pair<int, int>, UInt16> flags = {
        {{2, 2}, 0x15}, {{2, 3}, 0x0C}, {{3, 2}, 0x12}, {{3, 3}, 0x0A}};
    for (const auto& [place, expected] : flags) {
        const SVCellData& cell = CellAt(UInt16(place.first), UInt16(place.second));
        EXPECT_EQ(cell.flags, expected);
        EXPECT_EQ(cell.content.cellStyleIndex, 5);
    }
    EXPECT_EQ(CellAt(3, 4).flags, 0);
    EXPECT_EQ(CellAt(3, 4).content.cellStyleIndex, 9);
}

TEST_F(MergedTest, AnAreaWithoutItsAnchorMarksNoCells)
{
    // The top left cell (2,2) has no record, so there is no style to hand on and the covered cells
    // keep their own.
    AddCell(2, 3, 6);
    AddCell(3, 3, 8);
    mMerged.AddItem(Area(2, 2, 3, 3));
    Mark();
    EXPECT_EQ(CellAt(2, 3).flags, 0);
    EXPECT_EQ(CellAt(3, 3).content.cellStyleIndex, 8);
}

TEST_F(MergedTest, CellsAfterTheAreaKeepTheirStyle)
{
    AddCell(2, 2, 5);
    AddCell(4, 2, 7);
    AddCell(5, 5, 3);
    mMerged.AddItem(Area(2, 2, 3, 3));
    mMerged.AddItem(Area(5, 5, 5, 5));
    Mark();
    EXPECT_EQ(CellAt(4, 2).flags, 0);
    EXPECT_EQ(CellAt(4, 2).content.cellStyleIndex, 7);
    EXPECT_EQ(CellAt(5, 5).flags, 0x01); // a single-cell area
}

TEST_F(MergedTest, WholeColumnsAndRows)
{
    mColumns.AddItem({{0, 0, 0}, 65, 3, 0, 10});
    mColumns.AddItem({{0, 0, 0}, 65, 4, 0, 10});
    mColumns.AddItem({{0, 0, 0}, 65, 5, 0, 10});
    mRows.AddItem({{0, 0, 0}, 14, 4, 0, {0, kSVCellPastEnd}});
    // Rows 1 to 0xFFFF make the first area whole columns, and columns 1 to 0xFFFF make the second
    // a whole row, so column and row records are marked and no cell is needed.
    mMerged.AddItem(Area(1, 3, 0xFFFF, 4));
    mMerged.AddItem(Area(4, 1, 4, 0xFFFF));
    Mark();
    EXPECT_EQ(mColumns[1].flags, 0x16);
    EXPECT_EQ(mColumns[2].flags, 0x0E);
    EXPECT_EQ(mColumns[3].flags, 0);
    EXPECT_EQ(mRows[1].flags, 0x18);
}

TEST_F(MergedTest, FindsTheAreaHoldingACell)
{
    // With a containment-only binary search, the probe on (2,5)-(2,5) sends (5,1) away from (1,1)-(10,1).
    mMerged.AddItem(Area(2, 5, 2, 5));
    mMerged.AddItem(Area(1, 1, 10, 1));
    mMerged.AddItem(Area(20, 2, 21, 3));
    struct Case { GridCell cell; SVCellArea area; bool found; };
    const Case cases[] = {
        {{5, 1}, Area(1, 1, 10, 1), true},
        {{1, 1}, Area(1, 1, 10, 1), true},
        {{10, 1}, Area(1, 1, 10, 1), true},
        {{2, 5}, Area(2, 5, 2, 5), true},
        {{21, 3}, Area(20, 2, 21, 3), true},
        {{11, 1}, {}, false},
        {{2, 4}, {}, false},
        {{22, 3}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.row);
        const ArrayIndexT index = mMerged.GetMergedAreaIndex(c.cell);
        if (!c.found) {
            EXPECT_EQ(index, 0);
            continue;
        }
        ASSERT_NE(index, 0);
        EXPECT_TRUE(AreasEqual(mMerged[index], c.area));
    }
    SVMergedCellsList empty;
    EXPECT_EQ(empty.GetMergedAreaIndex({1, 1}), 0);
}

TEST_F(MergedTest, LookupAgreesWithAScanOverManyAreas)
{
    // A tiling of 2x3 and 1x1 areas over 40 rows and 30 columns, checked cell by cell.
    for (UInt16 row = 1; row <= 40; row += 2)
        for (UInt16 column = 1; column <= 30; column += 3)
            mMerged.AddItem((row + column) % 4 == 0 ? Area(row, column, row, column)
                                                    : Area(row, column, UInt16(row + 1), UInt16(column + 2)));
    // The scan runs past the tiling, which ends at row 40 and column 30. Single-cell areas leave
    // gaps inside it: 3 + 1 is divisible by 4, so (3,1) stands alone and (3,2) belongs to no area.
    // The areas do not overlap, so at most one index matches.
    for (UInt16 row = 1; row <= 42; ++row) {
        for (UInt16 column = 1; column <= 32; ++column) {
            ArrayIndexT expected = 0;
            for (ArrayIndexT i = 1; i <= ArrayIndexT(mMerged.GetCount()); ++i)
                if (IsCellWithinArea({row, column}, mMerged[i]))
                    expected = i;
            ASSERT_EQ(mMerged.GetMergedAreaIndex({row, column}), expected) << row << "," << column;
        }
    }
}

} // namespace
