// What the two headers draw alike: their colours and label font for a state.
#pragma once

#include "toolbox/fonts/QDText.h"

#include <string>

struct SVHeaderColors {
    RGBColor frame;
    RGBColor selectedFrame;
    RGBColor light;
    RGBColor dark;
    RGBColor text;
};

/// The header colours for an appearance state on a screen.
SVHeaderColors GetHeaderColors(UInt32 inState, SInt16 inDepth, bool inHasColor);
/// The label font: the application font at 9 points at the zoom (halves away from zero), srcOr.
void SetHeaderLabelFont(double inZoom, Style inFace);
/// Draws the label centred across [inLeft, inRight) with its top at inTop.
void DrawHeaderLabel(const std::string& inLabel, SInt32 inLeft, SInt32 inRight, SInt32 inTop);
