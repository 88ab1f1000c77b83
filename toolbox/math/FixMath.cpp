/*
 * Fixed-point operations widen their inputs to 64 bits, round once and then clamp to the 32-bit
 * range. FixMul goes straight to RoundedQuotient and Saturate, while FixDiv and FixRatio scale the
 * numerator by fixed1 and go through Divide, which settles a zero divisor first. X2Fix does its
 * rounding and clamping in double instead.
 */
#include "toolbox/math/FixMath.h"

#include <cmath>

namespace {

Fixed Saturate(SInt64 value)
{
    if (value > SInt64(kFixedPosInfinity))
        return kFixedPosInfinity;
    if (value < SInt64(kFixedNegInfinity))
        return kFixedNegInfinity;
    return Fixed(value);
}

// numerator / denominator rounded to nearest, halves away from zero; denominator != 0.
SInt64 RoundedQuotient(SInt64 numerator, SInt64 denominator)
{
    const bool negative = (numerator < 0) != (denominator < 0);
    const UInt64 n = numerator < 0 ? UInt64(0) - UInt64(numerator) : UInt64(numerator);
    const UInt64 d = denominator < 0 ? UInt64(0) - UInt64(denominator) : UInt64(denominator);
    // Adding half the divisor turns truncation into rounding: 1 * 0x8000 over fixed1 gives (32768
    // + 32768) / 65536 = 1.
    const UInt64 q = (n + d / 2) / d;
    return negative ? -SInt64(q) : SInt64(q);
}

Fixed Divide(SInt64 numerator, SInt64 denominator)
{
    if (denominator == 0)
        return numerator < 0 ? kFixedNegInfinity : kFixedPosInfinity;
    return Saturate(RoundedQuotient(numerator, denominator));
}

} // namespace

Fixed FixMul(Fixed a, Fixed b)
{
    return Saturate(RoundedQuotient(SInt64(a) * SInt64(b), fixed1));
}

Fixed FixDiv(Fixed dividend, Fixed divisor)
{
    return Divide(SInt64(dividend) * fixed1, divisor);
}

Fixed FixRatio(SInt16 numer, SInt16 denom)
{
    return Divide(SInt64(numer) * fixed1, denom);
}

Fixed X2Fix(double x)
{
    // NaN would fail both range tests below, and casting it to an integer is undefined.
    if (std::isnan(x))
        return 0;
    const double scaled = std::round(x * fixed1);
    if (scaled >= double(kFixedPosInfinity))
        return kFixedPosInfinity;
    if (scaled <= double(kFixedNegInfinity))
        return kFixedNegInfinity;
    return Fixed(scaled);
}

double Fix2X(Fixed x)
{
    return double(x) / fixed1;
}
