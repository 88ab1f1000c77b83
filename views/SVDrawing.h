// Drawing helpers of the sheet views: the fill of a cell, the colours the row
// and column headers and their corner draw with, and redrawing a frame's edge.
#pragma once

#include "model/SVCellStyleList.h"
#include "toolbox/quickdraw/QDTypes.h"

class LPane;
class SVSheet;

class SVDrawing {
public:
    /// Fills the rectangle with the style's pattern in its two colours (white for a colour
    /// the palette lacks). Leaves the port's colours as it set them.
    /// Selected: each colour but white in its highlighted form (white is left to the highlight).
    static void FillCell(const SVSheet* inSheet, long inCellStyleIndex, const Rect& inRect, bool inSelected = false);
    /// Whether FillCell (not selected) paints every pixel plain white: then it can be left
    /// out over an area erased to white.
    static bool FillIsWhite(const SVSheet* inSheet, long inCellStyleIndex);
    /// A fill colour under the highlight: the highlight colour darkened by how far the colour is
    /// from white, so that fills stay told apart; white stays white.
    static RGBColor SelectedColor(const RGBColor& inColor);

    // Header colours for an appearance drawing state (0 inactive; 1, 2, 6, 7 active) on a screen
    // of a depth, with or without colour. Black and white below 4 bits or without colour; for
    // another state on a colour screen the colour is left as the caller set it.
    static void GetListHeaderFrameColor(UInt32 inState, SInt16 inDepth, bool inHasColor, RGBColor& ioColor);
    static void GetListHeaderFrameSelectedColor(UInt32 inState, SInt16 inDepth, bool inHasColor, RGBColor& ioColor);
    static void GetListHeaderLightColor(UInt32 inState, SInt16 inDepth, bool inHasColor, RGBColor& ioColor);
    static void GetListHeaderDarkColor(UInt32 inState, SInt16 inDepth, bool inHasColor, RGBColor& ioColor);
    static void GetListHeaderTextColor(UInt32 inState, SInt16 inDepth, bool inHasColor, RGBColor& ioColor);

    /// Has the pane redraw only the one-pixel ring along a frame (port coordinates): its
    /// border or selection frame.
    static void InvalidateRing(LPane& inPane, const Rect& inPortFrame);

private:
    // The style's pattern and its two colours into sPat, outFore and outBack.
    static void LoadFill(const SVSheet* inSheet, long inCellStyleIndex, RGBColor& outFore, RGBColor& outBack);
    static void PickHeaderColor(UInt32 inState, SInt16 inDepth, bool inHasColor, const RGBColor& inMonochrome,
        const RGBColor& inInactive, const RGBColor& inActive, RGBColor& ioColor);

    // Scratch of LoadFill; the views draw on one thread.
    static SVCellStyle sStyle;
    static Pattern sPat;
};
