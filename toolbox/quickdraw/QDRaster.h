// The one place where shapes become pixels: a set of pixels, clipped to the
// port, painted with a pattern in a transfer mode.
#pragma once

#include "toolbox/quickdraw/QDSpanRegion.h"
#include "toolbox/quickdraw/QDTypes.h"

struct QDPixels;

struct QDInk {
    Pattern pat;
    UInt32 fore; // rgb
    UInt32 back; // rgb
    SInt16 mode; // a pattern mode, or hilite
};

/// The pen's pattern and mode in the port's colours.
QDInk QDPenInk(CGrafPtr port);
/// Filling with a pattern (patCopy).
QDInk QDFillInk(CGrafPtr port, const Pattern& pat);
/// Erasing with the background pattern.
QDInk QDEraseInk(CGrafPtr port);
/// Inverting; a highlight instead when the hilite bit is clear (which then sets it again).
QDInk QDInvertInk(CGrafPtr port);

/// The pixels drawing may touch: clip ∩ visible region ∩ pixel map; false when nothing.
bool QDPortClip(CGrafPtr port, QDSpanRegion& clip);
/// True when the port's clipping (pixel map, clip and visible regions) comes down to one rectangle,
/// which it gives (empty when nothing shows): a rectangular clip within the visible region; false
/// when the clipping must be taken as a region.
bool QDPortClipRect(CGrafPtr port, const QDPixels& pixels, Rect& outBox);
/// Paints the shape (local coordinates) clipped to the port.
void QDPaintShape(CGrafPtr port, const QDSpanRegion& shape, const QDInk& ink);
/// Paints a rectangle; fast when the port's clip and visible regions are rectangles.
void QDPaintRect(CGrafPtr port, const Rect& r, const QDInk& ink);
/// True when drawing shows (pen not hidden, no picture or region being recorded).
bool QDDrawingShows(CGrafPtr port);
/// The part of the plane drawing into the port can change, as one rectangle: the clip region's
/// bounds, within the visible region's and the pixel map's unless a picture is being recorded (a
/// picture is drawn later elsewhere, clipped by its clip alone). What a shape has outside it need
/// not be scanned.
Rect QDDrawingLimit(CGrafPtr port);
