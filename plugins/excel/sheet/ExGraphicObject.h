// A sheet's graphic object (an OBJ record): a picture, a drawn shape, a text
// box, a chart or a cell note, with its text box (TXO). In Excel 97 files its
// shape, anchor and picture come from the drawing record paired with it; in
// Excel 5 files the anchor is in the OBJ record and the picture in the
// IMDATA record after it.
#pragma once

#include "plugins/excel/sheet/ExTextObject.h"

#include <memory>
#include <vector>

struct ExGraphicObject {
    UInt16 type = 0;        // OBJ object type; 25 is a cell note
    bool anchored = false;  // the anchor below was found
    UInt16 firstColumn = 0; // 0-based, with offsets in 1/1024 of the column's width
    UInt16 firstColumnOffset = 0;
    UInt16 firstRow = 0;    // 0-based, with offsets in 1/256 of the row's height
    UInt16 firstRowOffset = 0;
    UInt16 lastColumn = 0;
    UInt16 lastColumnOffset = 0;
    UInt16 lastRow = 0;
    UInt16 lastRowOffset = 0;
    UInt16 pictureKind = 0; // Excel 5: 0 none, 2 bitmap, 7 PICT, 10 Windows metafile
    std::vector<UInt8> picture;
    std::unique_ptr<ExTextObject> text;
    SInt32 drawing = -1;    // Excel 97: the paired drawing among the sheet's drawings; -1 none
    UInt32 blipIndex = 0;   // Excel 97: the picture in the workbook's blip store, 1-based; 0 none

    static constexpr UInt16 kGroup = 0;
    static constexpr UInt16 kPicture = 8;
    static constexpr UInt16 kCellNote = 25;
    static constexpr UInt16 kDrawing = 30; // a shape of the drawing layer
};
