#include "plugins/common/ContinuedFraction.h"

#include <cmath>

continued_fraction::continued_fraction(double value) : mValue(value)
{
    restart();
}

void continued_fraction::restart()
{
    mRemainder = mValue;
    mNumerator = 1;
    mPreviousNumerator = 0;
    mDenominator = 0;
    mPreviousDenominator = 1;
}

bool continued_fraction::step_once()
{
    // NaN, negative or huge remainders have no 32-bit convergent: stop there.
    if (!(mRemainder > 0) || mRemainder >= 4294967296.0)
        return false;
    const UInt64 a = UInt64(std::floor(mRemainder));
    const UInt64 numerator = mPreviousNumerator + a * mNumerator;
    const UInt64 denominator = mPreviousDenominator + a * mDenominator;
    if (numerator > 0xFFFFFFFFu || denominator > 0xFFFFFFFFu)
        return false;
    const double rest = mRemainder - double(a);
    mRemainder = rest > 0 ? 1 / rest : 0;
    mPreviousNumerator = mNumerator;
    mPreviousDenominator = mDenominator;
    mNumerator = UInt32(numerator);
    mDenominator = UInt32(denominator);
    return mRemainder != 0;
}

int continued_fraction::step(int n)
{
    int made = 0;
    while (made < n && step_once())
        ++made;
    compute_deriveds();
    return made;
}

void continued_fraction::compute_deriveds()
{
    mApproximation = mDenominator ? double(mNumerator) / double(mDenominator) : 0;
    mAbsoluteError = std::fabs(mValue - mApproximation);
    mRelativeError = mValue != 0 ? mAbsoluteError / mValue : 0;
}
