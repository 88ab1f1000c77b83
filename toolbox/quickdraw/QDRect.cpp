/*
 * Plain arithmetic on 16-bit rectangles and points, with no shared state. Rectangles are
 * half-open: left and top belong to them, right and bottom do not, so a side pair that meets or
 * crosses encloses nothing. Mapping goes from rectangle to points to single coordinates, where the
 * maths is done in 64 bits and clamped back into coordinate range.
 */
#include "toolbox/quickdraw/QDRect.h"

#include "toolbox/quickdraw/QDSpanRegion.h"

#include <algorithm>

namespace {

SInt16 MapCoord(SInt32 value, SInt32 srcLow, SInt32 srcHigh, SInt32 dstLow, SInt32 dstHigh)
{
    // A source without extent has no ratio to apply and would divide by zero, so every value lands
    // on the low side of the destination.
    const SInt64 srcSpan = srcHigh - srcLow;
    if (srcSpan == 0)
        return QDClampCoord(dstLow);
    // Multiplying before dividing keeps the fraction until the end; the division then truncates
    // toward zero. Mapping 5 from 0..10 to 0..25 gives 5 * 25 / 10 = 12.
    const SInt64 mapped = dstLow + (SInt64(value - srcLow) * (dstHigh - dstLow)) / srcSpan;
    return QDClampCoord(SInt32(std::clamp<SInt64>(mapped, -32767, 32766)));
}

} // namespace

void SetRect(Rect* r, short left, short top, short right, short bottom)
{
    *r = Rect{top, left, bottom, right};
}

void OffsetRect(Rect* r, short dh, short dv)
{
    // The sums are narrowed to 16 bits without clamping, so callers must keep the moved sides in
    // range.
    r->left = SInt16(r->left + dh);
    r->right = SInt16(r->right + dh);
    r->top = SInt16(r->top + dv);
    r->bottom = SInt16(r->bottom + dv);
}

void InsetRect(Rect* r, short dh, short dv)
{
    Rect result{SInt16(r->top + dv), SInt16(r->left + dh), SInt16(r->bottom - dv), SInt16(r->right - dh)};
    // Insetting a 10 wide rectangle by 5 makes left equal right, which already counts as empty.
    if (result.top >= result.bottom || result.left >= result.right)
        result = Rect{0, 0, 0, 0};
    *r = result;
}

Boolean SectRect(const Rect* src1, const Rect* src2, Rect* dst)
{
    const Rect result{std::max(src1->top, src2->top), std::max(src1->left, src2->left),
                      std::min(src1->bottom, src2->bottom), std::min(src1->right, src2->right)};
    // Rectangles that only touch do not meet: 0..10 and 10..20 give left = right = 10.
    if (result.top >= result.bottom || result.left >= result.right) {
        *dst = Rect{0, 0, 0, 0};
        return false;
    }
    *dst = result;
    return true;
}

// Empty rectangles get no special treatment: (0,0,0,0) joined with (10,10,20,20) gives
// (0,0,20,20).
void UnionRect(const Rect* src1, const Rect* src2, Rect* dst)
{
    *dst = Rect{std::min(src1->top, src2->top), std::min(src1->left, src2->left),
                std::max(src1->bottom, src2->bottom), std::max(src1->right, src2->right)};
}

Boolean PtInRect(Point pt, const Rect* r)
{
    return pt.h >= r->left && pt.h < r->right && pt.v >= r->top && pt.v < r->bottom;
}

Boolean EqualRect(const Rect* a, const Rect* b)
{
    return a->top == b->top && a->left == b->left && a->bottom == b->bottom && a->right == b->right;
}

Boolean EmptyRect(const Rect* r)
{
    // Inverted sides count as empty too, not just equal ones.
    return r->bottom <= r->top || r->right <= r->left;
}

void Pt2Rect(Point a, Point b, Rect* dst)
{
    *dst = Rect{std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
}

void SetPt(Point* pt, short h, short v)
{
    pt->h = h;
    pt->v = v;
}

Boolean EqualPt(Point a, Point b)
{
    return a.h == b.h && a.v == b.v;
}

void AddPt(Point src, Point* dst)
{
    dst->h = SInt16(dst->h + src.h);
    dst->v = SInt16(dst->v + src.v);
}

void SubPt(Point src, Point* dst)
{
    dst->h = SInt16(dst->h - src.h);
    dst->v = SInt16(dst->v - src.v);
}

void MapPt(Point* pt, const Rect* srcRect, const Rect* dstRect)
{
    pt->h = MapCoord(pt->h, srcRect->left, srcRect->right, dstRect->left, dstRect->right);
    pt->v = MapCoord(pt->v, srcRect->top, srcRect->bottom, dstRect->top, dstRect->bottom);
}

void MapRect(Rect* r, const Rect* srcRect, const Rect* dstRect)
{
    // The corners are mapped independently, so a destination with swapped sides yields a rectangle
    // with swapped sides.
    Point topLeft{r->top, r->left}, botRight{r->bottom, r->right};
    MapPt(&topLeft, srcRect, dstRect);
    MapPt(&botRight, srcRect, dstRect);
    *r = Rect{topLeft.v, topLeft.h, botRight.v, botRight.h};
}

void ScalePt(Point* pt, const Rect* srcRect, const Rect* dstRect)
{
    const SInt32 srcW = srcRect->right - srcRect->left, srcH = srcRect->bottom - srcRect->top;
    const SInt32 dstW = dstRect->right - dstRect->left, dstH = dstRect->bottom - dstRect->top;
    auto scale = [](SInt32 value, SInt32 from, SInt32 to) {
        // Without a source size there is no ratio, so the value is kept apart from clamping.
        if (from <= 0)
            return QDClampCoord(value);
        SInt64 result = SInt64(value) * to / from;
        // Keeps a thin pen or small size from vanishing: 1 scaled from 100 to 10 truncates to 0
        // and becomes 1. Zero stays 0.
        if (value > 0 && result < 1)
            result = 1;
        return QDClampCoord(SInt32(std::clamp<SInt64>(result, -32767, 32766)));
    };
    pt->h = scale(pt->h, srcW, dstW);
    pt->v = scale(pt->v, srcH, dstH);
}
