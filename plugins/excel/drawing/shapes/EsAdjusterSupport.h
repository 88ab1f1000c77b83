// What the adjusters' files share.
#pragma once

#include "plugins/excel/drawing/shapes/EsAdjusters.h"
#include "plugins/excel/drawing/shapes/EsShapeGeometry.h"

#include <cmath>

namespace esadjust {

inline double Radians(double degrees)
{
    return degrees * kEsPi / 180;
}

inline double Degrees(double radians)
{
    return radians * 180 / kEsPi;
}

inline const double kSqrt2 = std::sqrt(2.0);

// n / d for the ratios whose parts both vanish at the end of a value's range
// (a head or shaft of no size): 0 there instead of no number.
inline double Quotient(double n, double d)
{
    return d == 0 ? 0 : n / d;
}

// The working size of a "done" adjuster: the frame's, unless it is 0 x 0.
inline void UseFrameSize(EsShapeDefAccess& def, const tagDPOINT& size)
{
    if (size.x != 0 || size.y != 0)
        def.SetSize(size.x, size.y);
}

// extent fx(a_n), or the coordinate `absent` when a_n is missing (or the
// geometry rectangle has no width).
inline double AtX(const EsAdjustValues& values, int n, double extent, double absent, EsRange range)
{
    const std::optional<double> f = values.FractionX(n, range);
    return f ? extent * *f : absent;
}

// extent fy(a_n), or `absent`.
inline double AtY(const EsAdjustValues& values, int n, double extent, double absent, EsRange range)
{
    const std::optional<double> f = values.FractionY(n, range);
    return f ? extent * *f : absent;
}

// The bevel's frame of ten sub-shapes at the frame's size (the bevel and the
// action buttons); returns the bevel width.
double BevelFrame(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size, double absent,
    EsRange range);

} // namespace esadjust
