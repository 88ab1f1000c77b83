/*
 * Keeps a shape's raw adjust values and turns them into clamped fractions of its geometry
 * rectangle or into angles.
 */
#include "plugins/excel/drawing/shapes/EsAdjustValues.h"

#include <algorithm>
#include <cmath>

EsAdjustValues::EsAdjustValues()
    : EsAdjustValues(tagDRECT{0, 0, 21600, 21600})
{
}

EsAdjustValues::EsAdjustValues(const tagDRECT& geometry)
    : mGeometry(geometry)
{
}

void EsAdjustValues::Set(int n, SInt32 raw)
{
    if (n < 1 || n > kCount)
        return;
    mRaw[n - 1] = raw;
    // A bit per value keeps a stored 0 distinct from one never set: a3 sets bit 2, mask 0x04.
    mPresent |= UInt8(1u << (n - 1));
}

bool EsAdjustValues::Has(int n) const
{
    return n >= 1 && n <= kCount && (mPresent & (1u << (n - 1)));
}

SInt32 EsAdjustValues::Raw(int n) const
{
    return Has(n) ? mRaw[n - 1] : 0;
}

std::optional<double> EsAdjustValues::Fraction(double value, double low, double high, EsRange range)
{
    const double extent = high - low;
    // A rectangle without extent would divide by zero. A negative extent is accepted and mirrors
    // the fraction.
    if (extent == 0 || !std::isfinite(extent))
        return std::nullopt;
    // With edges 0 and 21600, a raw 5400 gives 0.25.
    return std::clamp((value - low) / extent, range.low, range.high);
}

std::optional<double> EsAdjustValues::FractionX(int n, EsRange range) const
{
    if (!Has(n))
        return std::nullopt;
    return Fraction(Raw(n), mGeometry.left, mGeometry.right, range);
}

std::optional<double> EsAdjustValues::FractionY(int n, EsRange range) const
{
    if (!Has(n))
        return std::nullopt;
    return Fraction(Raw(n), mGeometry.top, mGeometry.bottom, range);
}

double EsAdjustValues::Deg(int n, double absent) const
{
    if (!Has(n))
        return absent;
    // Fixed point with 16 fraction bits: 5898240 gives 90. The remainder keeps its sign, so -450
    // degrees gives -90.
    return std::fmod(Raw(n) / 65536.0, 360.0);
}
