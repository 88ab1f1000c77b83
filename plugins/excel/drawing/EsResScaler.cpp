/*
 * Multiplies rectangles and points by the shared x and y factors, or takes scaled rectangles back
 * to points.
 */
#include "plugins/excel/drawing/EsResScaler.h"

#include <algorithm>
#include <cmath>

EsResScaler sResScaler;

namespace {

short RoundToShort(double value)
{
    // Clamped before the cast, because converting an out-of-range double to short is undefined.
    return short(std::clamp(std::round(value), -32768.0, 32767.0));
}

} // namespace

void EsResScaler::Scale(Rect& rect) const
{
    rect = {RoundToShort(rect.top * mY), RoundToShort(rect.left * mX), RoundToShort(rect.bottom * mY),
        RoundToShort(rect.right * mX)};
}

void EsResScaler::ScaleTo72DPI(Rect& rect) const
{
    // With a factor of 2 this is 1 / 20, so a top of 400 becomes 20.
    const double y = 1.0 / (10.0 * mY);
    const double x = 1.0 / (10.0 * mX);
    rect = {RoundToShort(rect.top * y), RoundToShort(rect.left * x), RoundToShort(rect.bottom * y),
        RoundToShort(rect.right * x)};
}

void EsResScaler::Scale(tagDPOINT* points, long count) const
{
    for (long i = 0; points && i < count; ++i) {
        points[i].x *= mX;
        points[i].y *= mY;
    }
}
