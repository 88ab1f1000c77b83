// Continued-fraction expansion of a non-negative rational number, in exact
// integer arithmetic: the convergents that fraction formats choose their
// numerator and denominator from.
#pragma once

#include "toolbox/MacTypes.h"

class continued_fraction {
public:
    // Wide enough for a double as a 53-bit integer over a power of two up to 2^86, and for the
    // products that compare fractions with it.
    using Wide = unsigned __int128;

    // numerator / denominator; a denominator of 0 expands nothing.
    continued_fraction(Wide numerator, Wide denominator);

    // Back to the starting pair before the first convergent (1/0, and 0/1 before it).
    void restart();
    // One expansion step, to the next convergent. False, with nothing done, when the expansion
    // has ended (the last convergent was the value), when the next convergent's denominator would
    // pass maxDenominator or its numerator 32 bits.
    bool step_once(UInt32 maxDenominator = 0xFFFFFFFF);
    // Up to n steps; the number of steps made.
    int step(int n, UInt32 maxDenominator = 0xFFFFFFFF);

    UInt32 numerator() const { return UInt32(mNumerator); }
    UInt32 denumerator() const { return UInt32(mDenominator); }
    UInt32 previous_numerator() const { return UInt32(mPreviousNumerator); }
    UInt32 previous_denumerator() const { return UInt32(mPreviousDenominator); }
    // The next partial quotient: how many times the current convergent the next one adds to the one
    // before it; 0 when the expansion has ended.
    Wide next_quotient() const { return mRestDenominator ? mRestNumerator / mRestDenominator : 0; }
    // Whether numerator / denominator lies closer to the value than the current convergent; a tie
    // keeps the convergent.
    bool closer(UInt32 numerator, UInt32 denominator) const;

private:
    Wide mValueNumerator;
    Wide mValueDenominator;
    // The complete quotient still to expand, mRestNumerator / mRestDenominator; ended at 0.
    Wide mRestNumerator;
    Wide mRestDenominator;
    Wide mNumerator;
    Wide mPreviousNumerator;
    Wide mDenominator;
    Wide mPreviousDenominator;
};
