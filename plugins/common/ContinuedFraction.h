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
    bool step_once()
    {
        // NaN, negative or huge remainders have no 32-bit convergent: stop there.
        if (!(mRemainder > 0) || mRemainder >= 4294967296.0)
            return false;
        const UInt64 a = UInt64(mRemainder); // the floor: the remainder is positive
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
