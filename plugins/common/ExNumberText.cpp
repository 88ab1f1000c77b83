/*
 * Holds a number as text in a fixed buffer and reshapes it in place. The Set methods replace the
 * whole text; the others cut zeros, group digits, move the point or measure parts of what is
 * there. These look for a '.' as the decimal point, so FixDecimalPoint, which puts in another
 * character, belongs after them. The exponent readers rely on ExponentPosition, which gives the
 * text's length when there is no exponent.
 */
#include "plugins/common/ExNumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

bool IsDigit(UniChar c)
{
    return c >= '0' && c <= '9';
}

bool IsExponentLetter(UniChar c)
{
    return c == 'E' || c == 'e';
}

} // namespace

void ExNumberText::SetASCII(const char* text, size_t length)
{
    Clear();
    for (size_t i = 0; i < length; ++i)
        Put(UniChar(UInt8(text[i])));
}

void ExNumberText::SetInteger(SInt64 value, int minDigits)
{
    char digits[24];
    // Negated as unsigned, because the smallest SInt64 has no positive counterpart.
    const UInt64 magnitude = value < 0 ? UInt64(0) - UInt64(value) : UInt64(value);
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude);
    (void)ec; // 20 digits always fit
    Clear();
    if (value < 0)
        Put('-');
    // The sign is not counted among the digits: -7 with minDigits 3 gives "-007".
    for (int i = int(end - digits); i < minDigits && Length() < kCapacity; ++i)
        Put('0');
    for (const char* p = digits; p < end; ++p)
        Put(UniChar(*p));
}

void ExNumberText::SetWhole(double value)
{
    if (UInt64 digits = 0; SVDecimalText::ShownScaledDigits(value, 0, digits)) {
        // The digits carry no sign, so it is put back here; a negative value whose digits are 0
        // becomes the integer 0 and shows no minus.
        SetInteger(value < 0 ? -SInt64(digits) : SInt64(digits));
        return;
    }
    SetShown(value, Notation::fixed, 0); // beyond 4e15: no fraction left to round
}

void ExNumberText::SetFloat(double value, Notation notation, int precision)
{
    SVDecimalText::Buffer digits;
    SetASCII(digits, SVDecimalText::Convert(value, notation, precision, digits));
}

void ExNumberText::SetShown(double value, Notation notation, int precision)
{
    SVDecimalText::Buffer digits;
    SetASCII(digits, SVDecimalText::ConvertShown(value, notation, precision, digits));
}

void ExNumberText::SetGeneral(double value)
{
    SVDecimalText::Buffer digits;
    SetASCII(digits, SVDecimalText::General(value, digits));
}

// "1.500E+10" becomes "1.5E+10", and "2.00" becomes "2". A text without a point, such as "100",
// keeps its zeros.
void ExNumberText::CutTrailingZeros()
{
    size_t point = 0;
    while (point < mLength && mChars[point] != '.')
        ++point;
    if (point == mLength)
        return;
    size_t exponent = point + 1;
    while (exponent < mLength && !IsExponentLetter(mChars[exponent]))
        ++exponent;
    // Keep up to the last non-zero fraction digit; drop the point when none.
    size_t keep = exponent;
    while (keep > point + 1 && mChars[keep - 1] == '0')
        --keep;
    if (keep == point + 1)
        keep = point;
    if (keep == exponent)
        return;
    const size_t removed = exponent - keep;
    // Moves the exponent down over the cut zeros; without an exponent there is nothing to move.
    for (size_t i = exponent; i < mLength; ++i)
        mChars[i - removed] = mChars[i];
    mLength -= removed;
}

// "-1234567.5" with 7 integer digits and a sign length of 1 gets two separators and becomes
// "-1,234,567.5".
void ExNumberText::AddThousands(SInt16 integerDigits, SInt16 signLength, UniChar separator)
{
    if (integerDigits <= 3 || mLength == 0 || size_t(signLength) >= mLength)
        return;
    // A separator goes before each character at a multiple of three places
    // before digitsEnd, the first character (after the sign) excepted. Done in
    // place from the end; characters pushed past the capacity are dropped.
    const size_t digitsEnd = size_t(signLength) + size_t(integerDigits);
    const size_t end = std::min(digitsEnd, mLength);
    // integerDigits may reach past the text's end; the separators that would stand among those
    // absent digits are taken off the count.
    const size_t separators = (digitsEnd - size_t(signLength) - 1) / 3 - (digitsEnd - end) / 3;
    const size_t fullLength = mLength + separators;
    size_t to = fullLength;
    size_t i = mLength;
    // Copying from the end keeps characters not yet read from being overwritten, since to is never
    // below i.
    for (; i > end; --i) {
        if (--to < kCapacity)
            mChars[to] = mChars[i - 1];
    }
    for (size_t place = digitsEnd - end; i > size_t(signLength); --i) {
        if (--to < kCapacity)
            mChars[to] = mChars[i - 1];
        // The tests before --to matter: to steps down for a separator only where one is due.
        if (++place % 3 == 0 && i - 1 > size_t(signLength) && --to < kCapacity)
            mChars[to] = separator;
    }
    mLength = std::min(fullLength, kCapacity);
}

// Moves the mantissa's point and corrects the exponent to match. For "1.2345E+4", if
// ExMantissaDigits gives 2, the point goes from 1 to 2 and the exponent from 4 to 3: "12.345E+3".
// A text without a signed exponent is left alone.
void ExNumberText::PreFormatScientific(const SVFormatInfo& info)
{
    const size_t e = ExponentPosition();
    if (e == mLength || e + 1 >= mLength || (mChars[e + 1] != '+' && mChars[e + 1] != '-'))
        return;
    // Split into sign, mantissa digits with the point's place, and the exponent.
    const bool negative = mLength > 0 && mChars[0] == '-';
    // Digits, exponent and letter are all taken out before Clear, as the new text is written over
    // the same buffer.
    UniChar digits[kCapacity];
    size_t digitCount = 0;
    long pointAt = -1;
    for (size_t i = negative ? 1 : 0; i < e; ++i) {
        if (mChars[i] == '.')
            pointAt = long(digitCount);
        else
            digits[digitCount++] = mChars[i];
    }
    if (pointAt < 0)
        pointAt = long(digitCount);
    long exponent = ExponentValue();
    // The first digit's power of ten; the exponent becomes a multiple of the integer places.
    const long places = info.integerDigits;
    // With no integer places the point goes before the first digit: "1.5E+3" becomes ".15E+4".
    const long newPoint = places > 0 ? ExMantissaDigits(exponent + pointAt - 1, places) : 0;
    exponent -= newPoint - pointAt;
    const UniChar letter = mChars[e];

    Clear();
    if (negative)
        Put('-');
    // Zeros fill up to the point when there are too few digits: a single 5 with the point at 3
    // gives "500.", its point written after the loop.
    const long lastDigit = long(digitCount) > newPoint ? long(digitCount) : newPoint;
    for (long i = 0; i < lastDigit; ++i) {
        if (i == newPoint)
            Put('.');
        Put(i < long(digitCount) ? digits[i] : UniChar('0'));
    }
    if (newPoint == lastDigit)
        Put('.');
    Put(letter);
    Put(exponent < 0 ? UniChar('-') : UniChar('+'));
    char expDigits[24];
    auto [end, ec] = std::to_chars(expDigits, expDigits + sizeof expDigits, exponent < 0 ? -exponent : exponent);
    (void)ec;
    for (const char* p = expDigits; p < end; ++p)
        Put(UniChar(*p));
}

void ExNumberText::FixDecimalPoint(UniChar point)
{
    for (size_t i = 0; i < mLength; ++i) {
        if (mChars[i] == '.')
            mChars[i] = point;
    }
}

size_t ExNumberText::ExponentPosition() const
{
    for (size_t i = mLength; i-- > 0;) {
        if (IsExponentLetter(mChars[i]))
            return i;
    }
    return mLength;
}

long ExNumberText::ExponentValue() const
{
    const size_t e = ExponentPosition();
    // Covers both no exponent and a letter that ends the text.
    if (e + 1 >= mLength)
        return 0;
    long exponent = 0;
    // Stopping once the value reaches 100000 keeps a long run of digits from overflowing; the sign
    // is skipped as no digit.
    for (size_t i = e + 1; i < mLength && exponent < 100000; ++i) {
        if (IsDigit(mChars[i]))
            exponent = exponent * 10 + (mChars[i] - '0');
    }
    return mChars[e + 1] == '-' ? -exponent : exponent;
}

SInt16 ExNumberText::ExponentDigits() const
{
    const size_t e = ExponentPosition();
    SInt16 count = 0;
    for (size_t i = e + 1; i < mLength; ++i) {
        if (IsDigit(mChars[i]))
            ++count;
    }
    return count;
}

// Counts from the last '.' before end, so end has to be the exponent's position where there is
// one: for "1.25E+3", 4 gives 2, but the full length would give 5.
SInt16 ExNumberText::FractionDigits(size_t end) const
{
    if (end > mLength)
        end = mLength;
    for (size_t i = end; i-- > 0;) {
        if (mChars[i] == '.')
            return SInt16(end - i - 1);
    }
    return 0;
}
