// A cell format (XF record, 0x00E0) in the Excel 97 layout: Excel 5 formats
// are translated into it when they are read. See MS-XLS 2.4.353.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstddef>

struct ExXF {
    UInt16 fontIndex = 0;
    UInt16 formatID = 0;
    UInt16 protection = 0;    // bit 0 locked, 1 formula hidden, 2 style XF, 4-15 parent style
    UInt16 alignment = 0;     // 0-2 horizontal, 3 wrap, 4-6 vertical, 7 justify last, 8-15 rotation
    UInt16 textControl = 0;   // 0-3 indent, 4 shrink, 6-7 reading order, 10-15 groups used (not read)
    UInt16 borderStyles = 0;  // left, right, top, bottom line styles, 4 bits each from bit 0
    UInt16 borderColors = 0;  // 0-6 left, 7-13 right colour, 14-15 diagonal lines
    UInt32 moreColors = 0;    // 0-6 top, 7-13 bottom, 14-20 diagonal colour, 21-24 diagonal style, 26-31 fill pattern
    UInt16 fillColors = 0;    // 0-6 foreground, 7-13 background

    // The 20 bytes of an Excel 97 record; a shorter record leaves the rest 0.
    static ExXF FromBiff8(const UInt8* data, size_t length);
};
