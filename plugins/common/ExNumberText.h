// Number texts: the intermediate digit strings of the number-format engine,
// kept in a fixed buffer so that rendering a value allocates nothing. Every
// write is bounded: the widest double in fixed notation with 255 decimals and
// thousands separators still fits.
#pragma once

#include "foundation/SVDecimalText.h"
#include "protocol/SVFormatInfo.h"

#include <cmath>
#include <cstddef>

// Rounds halves away from zero without a library call; values of 2^52 and
// more are whole already (NaN and infinities come back as they are).
inline double ExRoundHalfAway(double x)
{
    if (!(std::fabs(x) < 4503599627370496.0))
        return x;
    const double whole = double(SInt64(x));
    const double rest = x - whole;
    // Without branches: the rest of real values is random, a branch on it mispredicted.
    return whole + double(rest >= 0.5) - double(rest <= -0.5);
}

// The digits before the point of a scientific mantissa whose exponent goes
// in steps of places (> 0), for a first digit at the given power of ten.
inline long ExMantissaDigits(long firstPower, long places)
{
    const long rest = firstPower % places;
    return (rest < 0 ? rest + places : rest) + 1;
}

class ExNumberText {
public:
    static constexpr size_t kCapacity = SVDecimalText::kCapacity;
    using Notation = SVDecimalText::Notation;

    void Clear() { mLength = 0; }
    void Put(UniChar c)
    {
        if (mLength < kCapacity)
            mChars[mLength++] = c;
    }
    size_t Length() const { return mLength; }
    const UniChar* Chars() const { return mChars; }
    UniChar At(size_t i) const { return i < mLength ? mChars[i] : 0; }
    void Truncate(size_t length)
    {
        if (length < mLength)
            mLength = length;
    }

    // Builders (each replaces the contents).
    // Decimal digits of a 64-bit value, '-' first when negative, zero-padded to minDigits.
    void SetInteger(SInt64 value, int minDigits = 0);
    // The value rounded to a whole number as a format shows it (SetShown), without a sign when
    // that is 0.
    void SetWhole(double value);
    // printf-style conversion (%.pG, %.pE, %#.pE, %.pf, %#.pf) of the exact double (SVDecimalText).
    void SetFloat(double value, Notation notation, int precision);
    // A fixed or scientific conversion as a number format shows it: rounded to 15 significant
    // digits first, then to the precision (SVDecimalText::ConvertShown).
    void SetShown(double value, Notation notation, int precision);
    // General's text with no column (SVDecimalText::General).
    void SetGeneral(double value);

    // Editors.
    // Drops trailing fraction zeros (and a bare point), keeping an exponent.
    void CutTrailingZeros();
    // Inserts separator every three integer digits.
    void AddThousands(SInt16 integerDigits, SInt16 signLength, UniChar separator);
    // Moves the point so that the exponent is a multiple of the format's
    // integer digits (1 to that many digits before the point; none for a
    // format without integer digits) and trims the exponent's leading zeros.
    void PreFormatScientific(const SVFormatInfo& info);
    // Replaces every '.' by the local decimal point.
    void FixDecimalPoint(UniChar point);

    // Measures.
    // Digits after the last 'E' or 'e'; 0 without one.
    SInt16 ExponentDigits() const;
    // Digits between the last '.' before end and end; 0 without a point.
    SInt16 FractionDigits(size_t end) const;
    // Position of the last 'E' or 'e', or the length.
    size_t ExponentPosition() const;
    // The exponent after the last 'E' or 'e' (at most 100000 either way); 0 without one.
    long ExponentValue() const;

private:
    void SetASCII(const char* text, size_t length);

    UniChar mChars[kCapacity];
    size_t mLength = 0;
};
