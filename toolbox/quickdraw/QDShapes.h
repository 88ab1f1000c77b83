// Drawing shapes: frame (pen, inside the shape), paint (pen pattern and mode),
// erase (background pattern), invert, fill (a pattern). Fills cover [left,right) x [top,bottom).
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

/// The rectangle's outline, one pen size wide, inside it.
void FrameRect(const Rect* r);
/// The rectangle in the pen pattern and mode.
void PaintRect(const Rect* r);
/// The rectangle in the background pattern and colours.
void EraseRect(const Rect* r);
/// Inverts the rectangle (highlights when the hilite bit is clear).
void InvertRect(const Rect* r);
/// The rectangle in pat (patCopy).
void FillRect(const Rect* r, const Pattern* pat);

/// Rectangle with corners of an ovalWidth x ovalHeight oval; as FrameRect.
void FrameRoundRect(const Rect* r, short ovalWidth, short ovalHeight);
/// As PaintRect, with round corners.
void PaintRoundRect(const Rect* r, short ovalWidth, short ovalHeight);
/// As EraseRect, with round corners.
void EraseRoundRect(const Rect* r, short ovalWidth, short ovalHeight);
/// As InvertRect, with round corners.
void InvertRoundRect(const Rect* r, short ovalWidth, short ovalHeight);
/// As FillRect, with round corners.
void FillRoundRect(const Rect* r, short ovalWidth, short ovalHeight, const Pattern* pat);

/// The outline of the oval inscribed in r, inside it.
void FrameOval(const Rect* r);
/// The oval inscribed in r, in the pen pattern and mode.
void PaintOval(const Rect* r);
/// The oval in the background pattern.
void EraseOval(const Rect* r);
/// Inverts the oval.
void InvertOval(const Rect* r);
/// The oval in pat.
void FillOval(const Rect* r, const Pattern* pat);

/// Arcs: startAngle from 12 o'clock, clockwise, in degrees stretched to the rectangle.
void FrameArc(const Rect* r, short startAngle, short arcAngle);
/// The wedge of the oval, in the pen pattern and mode.
void PaintArc(const Rect* r, short startAngle, short arcAngle);
/// The wedge in the background pattern.
void EraseArc(const Rect* r, short startAngle, short arcAngle);
/// Inverts the wedge.
void InvertArc(const Rect* r, short startAngle, short arcAngle);
/// The wedge in pat.
void FillArc(const Rect* r, short startAngle, short arcAngle, const Pattern* pat);

/// Polygons fill even-odd, closed; the frame draws the recorded lines only.
void FramePoly(PolyHandle poly);
/// The polygon, closed and even-odd, in the pen pattern and mode.
void PaintPoly(PolyHandle poly);
/// The polygon in the background pattern.
void ErasePoly(PolyHandle poly);
/// Inverts the polygon.
void InvertPoly(PolyHandle poly);
/// The polygon in pat.
void FillPoly(PolyHandle poly, const Pattern* pat);

/// The region less its inset by the pen size, in the pen pattern and mode.
void FrameRgn(RgnHandle rgn);
/// The region in the pen pattern and mode.
void PaintRgn(RgnHandle rgn);
/// The region in the background pattern.
void EraseRgn(RgnHandle rgn);
/// Inverts the region.
void InvertRgn(RgnHandle rgn);
/// The region in pat.
void FillRgn(RgnHandle rgn, const Pattern* pat);
