// Drawing helpers of the sheet views: the fill of a cell, and the colours the
// row and column headers and their corner draw with.
#pragma once

#include "model/SVCellStyleList.h"
#include "toolbox/quickdraw/QDTypes.h"

class SVSheet;

class SVDrawing {
public:
    /// Fills the rectangle with the style's pattern in its two colours (white for a colour
    /// the palette lacks). Leaves the port's colours as it set them.
    static void FillCell(const SVSheet* inSheet, long inCellStyleIndex, const Rect& inRect);

    // Header colours for an appearance drawing state (0 inactive; 1, 2, 6, 7 active) on a screen
    // of a depth, with or without colour. Black and white below 4 bits or without colour; for
    // another state on a colour screen the colour is left as the caller set it.
    static void GetListHeaderFrameColor(UInt32 inState, SInt16 inDepth, bool inHasColor, RGBColor& ioColor);
    static void GetListHeaderFrameSelectedColor(UInt32 inState, SInt16 inDepth, bool inHasColor, RGBColor& ioColor);
    static void GetListHeaderLightColor(UInt32 inState, SInt16 inDepth, bool inHasColor, RGBColor& ioColor);
    static void GetListHeaderDarkColor(UInt32 inState, SInt16 inDepth, bool inHasColor, RGBColor& ioColor);
    static void GetListHeaderTextColor(UInt32 inState, SInt16 inDepth, bool inHasColor, RGBColor& ioColor);

private:
    static void PickHeaderColor(UInt32 inState, SInt16 inDepth, bool inHasColor, const RGBColor& inMonochrome,
        const RGBColor& inInactive, const RGBColor& inActive, RGBColor& ioColor);

    // Scratch of FillCell; the views draw on one thread.
    static SVCellStyle sStyle;
    static Pattern sPat;
};
