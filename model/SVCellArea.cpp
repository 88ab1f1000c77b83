/*
 * Compares, merges and tests rectangles of cells given by their top left and bottom right corners,
 * both included. Rows and columns are handled separately and then combined. Zero has a special
 * meaning only in the test for emptiness; the other functions compare the bounds as they stand.
 */
#include "model/SVCellArea.h"

#include <algorithm>

bool AreasEqual(const SVCellArea& a, const SVCellArea& b)
{
    return a.topLeft == b.topLeft && a.bottomRight == b.bottomRight;
}

// One empty axis is enough. Columns 0 to 0 or 5 to 4 hold nothing, while 3 to 3 is one column.
bool IsAreaEmpty(const SVCellArea& area)
{
    const bool noColumns = (area.topLeft.column == 0 && area.bottomRight.column == 0)
        || area.bottomRight.column < area.topLeft.column;
    const bool noRows
        = (area.topLeft.row == 0 && area.bottomRight.row == 0) || area.bottomRight.row < area.topLeft.row;
    return noColumns || noRows;
}

bool IsAreaWithinArea(const SVCellArea& outer, const SVCellArea& inner)
{
    return inner.topLeft.row >= outer.topLeft.row && inner.topLeft.column >= outer.topLeft.column
        && outer.bottomRight.row >= inner.bottomRight.row && outer.bottomRight.column >= inner.bottomRight.column;
}

// Grows target to the bounding rectangle, gaps included: rows 2 to 4 merged into 6 to 9 give 2 to
// 9.
void MergeAreas(const SVCellArea& source, SVCellArea& target)
{
    target.topLeft.row = std::min(target.topLeft.row, source.topLeft.row);
    target.topLeft.column = std::min(target.topLeft.column, source.topLeft.column);
    target.bottomRight.row = std::max(target.bottomRight.row, source.bottomRight.row);
    target.bottomRight.column = std::max(target.bottomRight.column, source.bottomRight.column);
}

namespace {

// b's range [bFirst, bLast] overlaps a's: one of its ends lies in a, or it covers a.
bool RangesOverlap(UInt16 aFirst, UInt16 aLast, UInt16 bFirst, UInt16 bLast)
{
    auto within = [&](UInt16 value) { return aFirst <= value && value <= aLast; };
    // The last test is needed when b is larger on both sides: 1 to 9 covers 3 to 5, yet neither of
    // its ends lies inside.
    return within(bFirst) || within(bLast) || (bFirst <= aFirst && bLast >= aLast);
}

} // namespace

bool DoAreasOverlap(const SVCellArea& a, const SVCellArea& b)
{
    return RangesOverlap(a.topLeft.column, a.bottomRight.column, b.topLeft.column, b.bottomRight.column)
        && RangesOverlap(a.topLeft.row, a.bottomRight.row, b.topLeft.row, b.bottomRight.row);
}

bool IsCellWithinArea(const GridCell& cell, const SVCellArea& area)
{
    return area.topLeft.row <= cell.row && cell.row <= area.bottomRight.row && area.topLeft.column <= cell.column
        && cell.column <= area.bottomRight.column;
}
