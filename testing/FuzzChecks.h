// What fuzz targets check besides crashes: a promise that does not hold ends
// the run as a crash does, so libFuzzer keeps the input and the replays fail.
#pragma once

#include "protocol/GridCell.h"

namespace grixtest {

inline void FuzzCheck(bool inHolds)
{
    if (!inHolds)
        __builtin_trap();
}

// The last row an importer hands over: 0xFFFF stands for "the last row" in areas.
constexpr UInt16 kLastSheetRow = 65534;

// A place an importer may give a cell: rows 1 to 65,534, columns 1 to 256.
inline bool IsSheetPlace(UInt16 inRow, UInt16 inColumn)
{
    return inRow >= 1 && inRow <= kLastSheetRow && inColumn >= 1 && inColumn <= kSVMaxColumns;
}

} // namespace grixtest
