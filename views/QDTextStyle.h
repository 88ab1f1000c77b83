// The QuickDraw style of one text run, as the cell panes build it and the
// text layout reads it.
#pragma once

#include "toolbox/MacTypes.h"

// Run kinds (the run's text encoding).
constexpr UInt32 kQDRunUnicode = 256;        // drawn by the Unicode layout
constexpr UInt32 kQDRunSymbolFont = 34;      // a symbol font: drawn with QuickDraw from the bytes it stands for
constexpr UInt32 kQDRunNotOutline = 0xFFFF;  // not an outline font: measured and drawn run by run

struct QDTextStyle {
    SInt16 font;
    RGBColor color;
    Fixed size;          // points at the zoom
    UInt32 face;         // QuickDraw style in the low byte
    UInt32 kind;         // a run kind above, 0 without Unicode drawing
    Fixed baselineShift; // positive upwards
};
