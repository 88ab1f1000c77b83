// What a pane drew on one row of a number-fit sheet, read from its pixels.
// The sheet's columns: 1 empty, 2 the number, 3 empty, 4 the text the number
// must look like, 5 empty, 6 a text one step longer (one more digit or '#'),
// columns 2, 4 and 6 equally wide and the texts right-aligned: a text too wide
// for its cell's box (2 pixels inside each side) starts left of it.
#pragma once

#include "model/SVSheet.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

namespace numbertest {

struct NumberRow {
    size_t ink = 0;           // dark pixels of the number's cell
    size_t differing = 0;     // pixels where the number's cell and the text's differ
    size_t spilled = 0;       // dark pixels in columns 1 and 3: the number or the text left its cell
    size_t longerSpilled = 0; // dark pixels left of column 6's box: the longer text does not fit
};

inline NumberRow CheckNumberRow(CGrafPtr inPort, const SVSheet& inSheet, UInt16 inRow, double inZoom)
{
    SInt32 left[7] = {}, right[7] = {};
    for (UInt16 column = 1; column <= 6; ++column)
        inSheet.GetColumnList().CalculateColumnPlacement(column, inZoom, left[column], right[column]);
    SInt32 top = 0, bottom = 0;
    inSheet.GetRowList().CalculateRowPlacement(inRow, inZoom, top, bottom);
    // Text is drawn dark; grid lines are light and lie on each cell's last row and column.
    const auto dark = [&](SInt32 h, SInt32 v) { return (qdtest::PixelAt(inPort, SInt16(h), SInt16(v)) & 0xFF) < 0x80; };
    const auto inkIn = [&](SInt32 from, SInt32 to, SInt32 v) {
        size_t ink = 0;
        for (SInt32 h = from; h < to; ++h)
            ink += dark(h, v);
        return ink;
    };
    NumberRow result;
    for (SInt32 v = top; v < bottom - 1; ++v) {
        for (SInt32 h = left[2]; h < right[2] - 1; ++h)
            result.differing += dark(h, v) != dark(h - left[2] + left[4], v);
        result.ink += inkIn(left[2], right[2] - 1, v);
        result.spilled += inkIn(left[1], right[1] - 1, v) + inkIn(left[3], right[3] - 1, v);
        result.longerSpilled += inkIn(left[5], left[6] + 2, v);
    }
    return result;
}

} // namespace numbertest
