// 16.16 signed fixed-point values for laying out text in fractions of a pixel,
// with the arithmetic of the toolbox Fix routines (rounded, saturating).
// Whole numbers are given as SInt16; SInt32 and long give the raw bits.
// Two-operand operators return their result by value.
#pragma once

#include "toolbox/MacTypes.h"
#include "toolbox/math/FixMath.h"

class fix {
public:
    fix() = default;
    fix(SInt32 raw) : mValue(raw) {}
    fix(long raw) : mValue(SInt32(raw)) {}
    fix(SInt16 whole) : mValue(Whole(whole)) {}
    fix(SInt16 numerator, SInt16 denominator) : mValue(FixRatio(numerator, denominator)) {}
    fix(double value) : mValue(X2Fix(value)) {}

    fix& operator=(SInt32 raw) { return assign(raw); }
    fix& operator=(long raw) { return assign(raw); }
    fix& operator=(SInt16 whole) { return assign(whole); }
    fix& operator=(double value) { return assign(value); }

    fix& assign(SInt32 raw)
    {
        mValue = raw;
        return *this;
    }
    fix& assign(long raw) { return assign(SInt32(raw)); }
    fix& assign(SInt16 whole) { return assign(Whole(whole)); }
    fix& assign(SInt16 numerator, SInt16 denominator) { return assign(FixRatio(numerator, denominator)); }
    fix& assign(double value) { return assign(X2Fix(value)); }

    // Sums and differences wrap like the plain integer arithmetic they are.
    fix& operator+=(fix other) { return assign(Wrap(SInt64(mValue) + other.mValue)); }
    fix& operator+=(SInt32 raw) { return *this += fix(raw); }
    fix& operator+=(long raw) { return *this += fix(raw); }
    fix& operator+=(SInt16 whole) { return *this += fix(whole); }
    fix& operator+=(double value) { return *this += fix(value); }
    fix& operator-=(fix other) { return assign(Wrap(SInt64(mValue) - other.mValue)); }
    fix& operator-=(SInt16 whole) { return *this -= fix(whole); }
    fix& operator-=(double value) { return *this -= fix(value); }
    fix& operator*=(fix other) { return assign(FixMul(mValue, other.mValue)); }
    fix& operator*=(SInt16 factor) { return assign(Wrap(SInt64(mValue) * factor)); }
    fix& operator/=(SInt16 divisor) { return assign(FixDiv(mValue, Whole(divisor))); }
    fix& operator--() { return *this -= SInt16(1); }

    // Rounds to the nearest whole number, halves upwards; values that round
    // past 32767 saturate to kFixedPosInfinity, as the Fix routines do on overflow.
    fix& round()
    {
        const SInt64 rounded = (SInt64(mValue) + 0x8000) & ~SInt64(0xFFFF);
        return assign(rounded > kFixedPosInfinity ? SInt32(kFixedPosInfinity) : SInt32(rounded));
    }

    // The raw bits.
    operator long() const { return mValue; }
    // The nearest whole number, halves upwards (-1.5 gives -1, 2.5 gives 3); at most 32767.
    operator SInt16() const
    {
        const SInt64 whole = (SInt64(mValue) + 0x8000) >> 16;
        return SInt16(whole > 0x7FFF ? 0x7FFF : whole);
    }

    // For toolbox routines that fill in a 16.16 value.
    SInt32* getPtr() { return &mValue; }

    friend fix operator+(fix a, fix b) { return a += b; }
    friend fix operator-(fix a, fix b) { return a -= b; }
    friend fix operator-(fix a, long raw) { return a -= fix(raw); }
    friend fix operator*(fix a, fix b) { return a *= b; }
    friend fix operator/(fix a, fix b) { return fix(FixDiv(a.mValue, b.mValue)); }
    friend bool operator<(const fix& a, const fix& b) { return a.mValue < b.mValue; }
    friend bool operator>(const fix& a, const fix& b) { return a.mValue > b.mValue; }

private:
    static SInt32 Whole(SInt16 n) { return SInt32(UInt32(SInt32(n)) << 16); }
    static SInt32 Wrap(SInt64 value) { return SInt32(UInt32(UInt64(value))); }

    SInt32 mValue = 0;
};

// A point in fixed coordinates: horizontal first, as the toolbox orders them.
struct FixPoint {
    fix h;
    fix v;
};

struct FixRect {
    fix left;
    fix top;
    fix right;
    fix bottom;
};

inline bool operator==(Point a, Point b)
{
    return a.h == b.h && a.v == b.v;
}
inline bool operator!=(Point a, Point b)
{
    return !(a == b);
}
