// A shape's line settings: width, dashes, compound style, arrowheads and
// whether the outline is drawn, read from its property table and fitted to
// the picture's resolution. The line colour is not kept: it is read again
// each time the outline is framed.
#pragma once

#include "plugins/excel/drawing/EsPalette.h"

class EsShapeProperties;

struct EsLineProperties {
    double mWidth = 7.5;           // tenths of a point
    SInt32 mDashing = 0;           // bits 0-15 the dash style; 0x10000 dots drawn round
    SInt16 mCompoundStyle = 0;     // single, double, thick-thin, thin-thick, triple
    UInt8 mArrowheadTypes = 0;     // high nibble at the start, low nibble at the end
    UInt8 mStartArrowSize = 0x11;  // high nibble the width, low nibble the length (0 to 2)
    UInt8 mEndArrowSize = 0x11;
    UInt8 mCustomGeometry = 0;     // the outline is the shape's own geometry
    UInt8 mLineOn = 1;

    static constexpr SInt32 kRoundDots = 0x10000;

    // The settings of the table's line properties; nothing without a table.
    void ReadLineProperties(const EsShapeProperties* properties);
    // Fits the width to the resolution factors of the scaler.
    void AdjustLineWidthForResolution();

    // Makes the table's line colour (black without one) the foreground
    // colour; false, the pen untouched, when the line has no colour.
    static bool SetLineProperties(const EsShapeProperties* properties);
    // A palette-indexed colour becomes the workbook palette's colour, a
    // system colour index the system's colour, or the fallback when the
    // index names none; other colours stay as they are.
    static void IndexedColorToRealColor(WinRGB& color, WinRGB fallback);
};
