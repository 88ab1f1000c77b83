/*
 * Checks the ordering of grid cells and the helpers that test, compare and merge cell areas. An
 * area is a top-left and a bottom-right cell, both inclusive, with rows and columns counted from
 * 1. The tests are independent and compare results with literal areas.
 */
#include "model/SVCellArea.h"

#include <gtest/gtest.h>

namespace {

SVCellArea Area(UInt16 top, UInt16 left, UInt16 bottom, UInt16 right)
{
    return {{top, left}, {bottom, right}};
}

TEST(GridCell, OrdersByRowThenColumn)
{
    EXPECT_TRUE((GridCell{2, 0xFFFF} > GridCell{2, 5}));
    EXPECT_TRUE((GridCell{3, 1} > GridCell{2, 0xFFFF}));
    EXPECT_TRUE((GridCell{3, 1} >= GridCell{3, 1}));
    EXPECT_FALSE((GridCell{3, 1} < GridCell{3, 1}));
    EXPECT_TRUE((GridCell{1, 9} < GridCell{2, 1}));
    EXPECT_EQ((GridCell{4, 4}), (GridCell{4, 4}));
    EXPECT_NE((GridCell{4, 4}), (GridCell{4, 5}));
}

TEST(SVCellArea, Emptiness)
{
    struct Case { SVCellArea area; bool empty; };
    // A zero bound or a reversed pair makes an area empty: rows 3 to 2 hold nothing, while (1,1)
    // to (1,1) is one cell.
    const Case cases[] = {
        {Area(0, 0, 0, 0), true},
        {Area(1, 1, 1, 1), false},
        {Area(3, 1, 2, 5), true},
        {Area(1, 5, 2, 4), true},
        {Area(1, 0, 5, 0), true},
        {Area(1, 1, 0xFFFF, 0xFFFF), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAreaEmpty(c.area), c.empty);
}

TEST(SVCellArea, ContainmentAndOverlap)
{
    const SVCellArea sheet = Area(1, 1, 0xFFFF, 0xFFFF);
    EXPECT_TRUE(IsCellWithinArea({65535, 256}, sheet));
    EXPECT_TRUE(IsCellWithinArea({4, 0xFFFF}, Area(4, 1, 4, 0xFFFF)));
    EXPECT_FALSE(IsCellWithinArea({0, 1}, sheet));
    // The enclosing area comes first, so swapping the arguments turns the answer around.
    EXPECT_TRUE(IsAreaWithinArea(sheet, Area(2, 2, 3, 3)));
    EXPECT_FALSE(IsAreaWithinArea(Area(2, 2, 3, 3), sheet));

    struct Case { SVCellArea a, b; bool overlap; };
    const Case cases[] = {
        {Area(1, 1, 3, 3), Area(3, 3, 5, 5), true},  // sharing the corner cell
        {Area(1, 1, 3, 3), Area(4, 1, 5, 3), false}, // touching rows
        {Area(2, 2, 3, 3), Area(1, 1, 9, 9), true},  // b covers a
        {Area(1, 1, 9, 9), Area(2, 2, 3, 3), true},
        {Area(1, 1, 3, 3), Area(1, 4, 3, 6), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DoAreasOverlap(c.a, c.b), c.overlap);
}

TEST(SVCellArea, MergeAndEquality)
{
    SVCellArea target = Area(3, 4, 5, 6);
    // The second argument is changed in place to the bounding box: top min(3,1)=1, left
    // min(4,5)=4, bottom max(5,4)=5, right max(6,9)=9.
    MergeAreas(Area(1, 5, 4, 9), target);
    EXPECT_TRUE(AreasEqual(target, Area(1, 4, 5, 9)));
    EXPECT_FALSE(AreasEqual(target, Area(1, 4, 5, 8)));
}

} // namespace
