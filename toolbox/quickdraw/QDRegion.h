// Regions: exact sets of pixels with set operations.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

/// A new empty region; null (MemError memFullErr) when memory runs out.
RgnHandle NewRgn();
void DisposeRgn(RgnHandle rgn);
/// Starts collecting lines and framed shapes of the current port into a region outline.
void OpenRgn();
/// Ends collecting: dstRgn becomes the even-odd interior of the outlines.
void CloseRgn(RgnHandle dstRgn);
void RectRgn(RgnHandle rgn, const Rect* r);
void SetRectRgn(RgnHandle rgn, short left, short top, short right, short bottom);
void SetEmptyRgn(RgnHandle rgn);
/// Copies src into dst (resizing dst).
void CopyRgn(RgnHandle srcRgn, RgnHandle dstRgn);
void UnionRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn);
void SectRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn);
/// dst = A minus B.
void DiffRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn);
void XorRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn);
void OffsetRgn(RgnHandle rgn, short dh, short dv);
/// Shrinks the region by dh on the left and right and dv at top and bottom (grows when negative).
void InsetRgn(RgnHandle rgn, short dh, short dv);
Boolean PtInRgn(Point pt, RgnHandle rgn);
/// True when any pixel of r lies in the region.
Boolean RectInRgn(const Rect* r, RgnHandle rgn);
Boolean EmptyRgn(RgnHandle rgn);
Boolean EqualRgn(RgnHandle rgnA, RgnHandle rgnB);
Rect* GetRegionBounds(RgnHandle region, Rect* bounds);
Boolean IsRegionRectangular(RgnHandle region);
