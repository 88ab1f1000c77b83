// A corner of an object's place on a worksheet, as drawing parts and the
// sheet's embedded objects give it: a cell, and offsets in EMU into it.
#pragma once

#include "protocol/GridCell.h"

#include <algorithm>
#include <string_view>

struct AnchorPoint {
    // The last 0-based column and row a sheet holds.
    static constexpr SInt64 kLastColumn = kSVMaxColumns - 1;
    static constexpr SInt64 kLastRow = 65533;

    SInt64 column = 0; // 0-based, within the sheet
    SInt64 columnOffset = 0; // EMU
    SInt64 row = 0; // 0-based, within the sheet
    SInt64 rowOffset = 0; // EMU

    // Takes the number of the anchor's child of that local name ("col",
    // "colOff", "row" or "rowOff"; others are ignored). Cells past the sheet's
    // edges are its edge cells: nothing computed from them can overflow.
    void Set(std::string_view name, SInt64 value)
    {
        if (name == "col")
            column = std::clamp<SInt64>(value, 0, kLastColumn);
        else if (name == "colOff")
            columnOffset = value;
        else if (name == "row")
            row = std::clamp<SInt64>(value, 0, kLastRow);
        else if (name == "rowOff")
            rowOffset = value;
    }
};
