// Continued-fraction expansion of a non-negative value: the convergents
// that fraction formats choose their numerator and denominator from.
#pragma once

#include "toolbox/MacTypes.h"

class continued_fraction {
public:
    explicit continued_fraction(double value);

    // Back to the starting pair before the first convergent.
    void restart();
    // One expansion step. False when the expansion has ended: the remainder
    // was 0 (nothing done) or became 0 (this step gave the exact fraction),
    // or the next convergent would not fit 32 bits (nothing done).
    bool step_once();
    // Up to n steps, then the derived fields; the number of steps made.
    int step(int n);
    void compute_deriveds();

    UInt32 numerator() const { return mNumerator; }
    UInt32 denumerator() const { return mDenominator; }
    double get_relerror() const { return mRelativeError; }

private:
    double mValue;
    double mRemainder;
    UInt32 mNumerator;
    UInt32 mPreviousNumerator;
    UInt32 mDenominator;
    UInt32 mPreviousDenominator;
    double mApproximation = 0;
    double mAbsoluteError = 0;
    double mRelativeError = 0;
};
