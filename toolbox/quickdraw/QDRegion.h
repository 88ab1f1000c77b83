// Regions: exact sets of pixels with set operations.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

/// A new empty region; null (MemError memFullErr) when memory runs out.
RgnHandle NewRgn();
/// Frees the region.
void DisposeRgn(RgnHandle rgn);
/// Starts collecting lines and framed shapes of the current port into a region outline.
void OpenRgn();
/// Ends collecting: dstRgn becomes the even-odd interior of the outlines.
void CloseRgn(RgnHandle dstRgn);
/// Makes the region the rectangle (empty when the rectangle is).
void RectRgn(RgnHandle rgn, const Rect* r);
/// RectRgn from four sides.
void SetRectRgn(RgnHandle rgn, short left, short top, short right, short bottom);
/// Makes the region empty.
void SetEmptyRgn(RgnHandle rgn);
/// Copies src into dst (resizing dst).
void CopyRgn(RgnHandle srcRgn, RgnHandle dstRgn);
/// dst = A or B (dst may be A or B).
void UnionRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn);
/// dst = A and B.
void SectRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn);
/// dst = A minus B.
void DiffRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn);
/// dst = pixels in exactly one of A and B.
void XorRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn);
/// Moves the region.
void OffsetRgn(RgnHandle rgn, short dh, short dv);
/// Shrinks the region by dh on the left and right and dv at top and bottom (grows when negative).
void InsetRgn(RgnHandle rgn, short dh, short dv);
/// True when the pixel below and right of pt is in the region.
Boolean PtInRgn(Point pt, RgnHandle rgn);
/// True when any pixel of r lies in the region.
Boolean RectInRgn(const Rect* r, RgnHandle rgn);
/// True when the region has no pixel (also for a damaged region).
Boolean EmptyRgn(RgnHandle rgn);
/// True when both hold the same pixels.
Boolean EqualRgn(RgnHandle rgnA, RgnHandle rgnB);
/// Copies the bounding box into bounds and returns bounds.
Rect* GetRegionBounds(RgnHandle region, Rect* bounds);
/// True for a non-empty rectangle.
Boolean IsRegionRectangular(RgnHandle region);
