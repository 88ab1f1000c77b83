#include "plugins/common/ContinuedFraction.h"

continued_fraction::continued_fraction(Wide numerator, Wide denominator)
    : mValueNumerator(numerator), mValueDenominator(denominator)
{
    restart();
}

void continued_fraction::restart()
{
    mRestNumerator = mValueNumerator;
    mRestDenominator = mValueDenominator;
    mNumerator = 1;
    mPreviousNumerator = 0;
    mDenominator = 0;
    mPreviousDenominator = 1;
}

bool continued_fraction::step_once(UInt32 maxDenominator)
{
    constexpr Wide kMaxNumerator = 0xFFFFFFFF;
    if (mRestDenominator == 0)
        return false;
    const Wide a = mRestNumerator / mRestDenominator;
    // The next convergent is the one before plus a times the current one: a is checked before it
    // multiplies (the one before never passes a limit the current one is within).
    if ((mDenominator != 0 && a > (maxDenominator - mPreviousDenominator) / mDenominator)
        || (mNumerator != 0 && a > (kMaxNumerator - mPreviousNumerator) / mNumerator))
        return false;
    const Wide numerator = mPreviousNumerator + a * mNumerator;
    const Wide denominator = mPreviousDenominator + a * mDenominator;
    if (numerator > kMaxNumerator || denominator > maxDenominator)
        return false;
    const Wide rest = mRestNumerator - a * mRestDenominator;
    mRestNumerator = mRestDenominator;
    mRestDenominator = rest;
    mPreviousNumerator = mNumerator;
    mPreviousDenominator = mDenominator;
    mNumerator = numerator;
    mDenominator = denominator;
    return true;
}

int continued_fraction::step(int n, UInt32 maxDenominator)
{
    int made = 0;
    while (made < n && step_once(maxDenominator))
        ++made;
    return made;
}

bool continued_fraction::closer(UInt32 numerator, UInt32 denominator) const
{
    // |n/d - x| < |p/q - x| with x = V/W, over the common factor 1/W: |n W - V d| q < |p W - V q| d.
    // Fractions as near as the convergents differ from x by less than 1/d, so |n W - V d| < W:
    // for W up to 2^86 and 32-bit denominators the products stay below 2^118.
    const auto distance = [this](Wide n, Wide d) {
        const Wide a = n * mValueDenominator;
        const Wide b = mValueNumerator * d;
        return a > b ? a - b : b - a;
    };
    return distance(numerator, denominator) * mDenominator < distance(mNumerator, mDenominator) * denominator;
}
