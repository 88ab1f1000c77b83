// Rectangle and point arithmetic.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

/// Sets the four sides.
void SetRect(Rect* r, short left, short top, short right, short bottom);
/// Moves the rectangle by dh, dv.
void OffsetRect(Rect* r, short dh, short dv);
/// Moves each side inwards by dh, dv (outwards when negative); an empty result becomes (0,0,0,0).
void InsetRect(Rect* r, short dh, short dv);
/// The intersection into dst (may alias); false and (0,0,0,0) when the rectangles do not meet.
Boolean SectRect(const Rect* src1, const Rect* src2, Rect* dst);
/// The smallest rectangle holding both (may alias).
void UnionRect(const Rect* src1, const Rect* src2, Rect* dst);
/// True when the pixel below and right of pt lies inside r.
Boolean PtInRect(Point pt, const Rect* r);
/// True when all four sides are equal.
Boolean EqualRect(const Rect* a, const Rect* b);
/// True when the rectangle encloses no pixel.
Boolean EmptyRect(const Rect* r);
/// The rectangle with the two points as opposite corners.
void Pt2Rect(Point a, Point b, Rect* dst);
/// Sets both coordinates.
void SetPt(Point* pt, short h, short v);
/// True when both coordinates are equal.
Boolean EqualPt(Point a, Point b);
/// dst += src.
void AddPt(Point src, Point* dst);
/// dst -= src.
void SubPt(Point src, Point* dst);
/// Maps a point from srcRect's coordinate space to dstRect's.
void MapPt(Point* pt, const Rect* srcRect, const Rect* dstRect);
/// Maps a rectangle from srcRect's coordinate space to dstRect's.
void MapRect(Rect* r, const Rect* srcRect, const Rect* dstRect);
/// Scales a width and height (h, v) by the ratio of the two rectangles' sizes (never below 1 when it was above 0).
void ScalePt(Point* pt, const Rect* srcRect, const Rect* dstRect);
