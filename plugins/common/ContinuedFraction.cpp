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
