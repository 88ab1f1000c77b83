// Order of cell addresses, operations on areas, and the small position and
// size values of the sheet. The records themselves are the protocol's.
#pragma once

#include "protocol/GridCell.h"
#include "toolbox/MacTypes.h"

// Row first, then column, both unsigned.
constexpr bool operator==(const GridCell& a, const GridCell& b)
{
    return a.row == b.row && a.column == b.column;
}
constexpr bool operator!=(const GridCell& a, const GridCell& b)
{
    return !(a == b);
}
constexpr bool operator<(const GridCell& a, const GridCell& b)
{
    return a.row < b.row || (a.row == b.row && a.column < b.column);
}
constexpr bool operator>(const GridCell& a, const GridCell& b)
{
    return b < a;
}
constexpr bool operator<=(const GridCell& a, const GridCell& b)
{
    return !(b < a);
}
constexpr bool operator>=(const GridCell& a, const GridCell& b)
{
    return !(a < b);
}

bool AreasEqual(const SVCellArea& a, const SVCellArea& b);
/// No columns (both 0 or right < left) or no rows (both 0 or bottom < top).
bool IsAreaEmpty(const SVCellArea& area);
bool IsAreaWithinArea(const SVCellArea& outer, const SVCellArea& inner);
/// Grows target to the smallest area holding both.
void MergeAreas(const SVCellArea& source, SVCellArea& target);
/// Rows and columns both overlap, bounds inclusive.
bool DoAreasOverlap(const SVCellArea& a, const SVCellArea& b);
bool IsCellWithinArea(const GridCell& cell, const SVCellArea& area);

// A position in sheet pixels.
struct SVPoint32 {
    SInt32 h;
    SInt32 v;
};

// A size in pixels.
struct SVDimension16 {
    SInt16 width;
    SInt16 height;
};

// A row by number and, when stored, its record index (0 when not stored).
struct SVRowPlacement {
    SInt32 index;
    UInt16 row;
};

struct SVColumnPlacement {
    SInt32 index;
    UInt16 column;
};

// A pane image rectangle in view pixels.
struct ViewRect {
    SInt32 top;
    SInt32 left;
    SInt32 bottom;
    SInt32 right;
};

// A stored cell by list index (0: none) and location ((0xFFFF, 0xFFFF) past the last).
struct SVCellPlacement {
    SInt32 index;
    GridCell cell;
};

constexpr GridCell kSVCellPastEnd = {0xFFFF, 0xFFFF};
