// Cell addresses and areas as every record of the plug-in protocol holds them.
// Plain records only; the sheet model adds their ordering and area operations.
#pragma once

#include "toolbox/MacTypes.h"

#pragma pack(push, 2)

// 1-based; 0 means none. 0xFFFF in an area's bottom-right runs to the last row or column.
struct GridCell {
    UInt16 row;
    UInt16 column;
};

// Both corners inclusive.
struct SVCellArea {
    GridCell topLeft;
    GridCell bottomRight;
};

#pragma pack(pop)

constexpr UInt16 kSVLastRowOrColumn = 0xFFFF;
constexpr UInt16 kSVMaxColumns = 256;

static_assert(sizeof(GridCell) == 4 && offsetof(GridCell, column) == 2);
static_assert(sizeof(SVCellArea) == 8 && offsetof(SVCellArea, bottomRight) == 4);
