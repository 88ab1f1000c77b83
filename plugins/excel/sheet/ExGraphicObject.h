// A sheet's graphic object with the picture an IMDATA record gave it (the
// Excel 5 form: the anchor is in the OBJ record, the picture follows it).
#pragma once

#include "toolbox/MacTypes.h"

#include <vector>

struct ExGraphicObject {
    UInt16 type = 0;       // OBJ object type; 25 is a cell note
    UInt16 firstColumn = 0; // 0-based, with offsets in 1/1024 of the column's width
    UInt16 firstColumnOffset = 0;
    UInt16 firstRow = 0;    // 0-based, with offsets in 1/256 of the row's height
    UInt16 firstRowOffset = 0;
    UInt16 lastColumn = 0;
    UInt16 lastColumnOffset = 0;
    UInt16 lastRow = 0;
    UInt16 lastRowOffset = 0;
    UInt16 pictureKind = 0; // 0 none, 2 bitmap, 7 PICT, 10 Windows metafile
    std::vector<UInt8> picture;

    static constexpr UInt16 kCellNote = 25;
};
