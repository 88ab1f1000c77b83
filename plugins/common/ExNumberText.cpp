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

// Decimal places needed by a fraction of a whole number: 1 for 0.1 and up ... 10 for 1e-10, else 11.
int NumberOfDecimalPlaces(double fraction)
{
    double limit = 0.1;
    for (int places = 1; places <= 10; ++places, limit /= 10) {
        if (fraction >= limit)
            return places;
    }
    return 11;
}

// Digits of a whole number: 1 below 10 ... 11 below 1e11, else 12.
int NumberOfDigits(double whole)
{
    double limit = 10;
    for (int digits = 1; digits <= 11; ++digits, limit *= 10) {
        if (whole < limit)
            return digits;
    }
    return 12;
}

// A value exactly halfway between two results of the precision rounds away
// from zero, as the spreadsheet program shows it (0.125 under '0.00' is
// 0.13); the conversion itself would round such ties to even. scale is the
// power of ten that brings the last digit shown to the units place.
double NudgeTie(double value, int scale)
{
    static const double kPowers[23] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
        1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (scale < -22 || scale > 22)
        return value;
    double scaled;
    bool exact;
    if (scale >= 0) {
        scaled = value * kPowers[scale];
        exact = std::fma(value, kPowers[scale], -scaled) == 0;
    } else {
        scaled = value / kPowers[-scale];
        exact = std::fma(scaled, kPowers[-scale], -value) == 0;
    }
    if (!exact || std::fabs(scaled - std::trunc(scaled)) != 0.5)
        return value;
    return std::nextafter(value, value < 0 ? -INFINITY : INFINITY);
}

// The digits of a whole number, last first, with a point before the last
// `decimals` of them (when point is set); returns the characters written.
template <typename Unsigned>
int PutDigitsReversed(Unsigned digits, int decimals, bool point, UniChar* buffer)
{
    int count = 0;
    for (int i = 0; i < decimals; ++i) {
        buffer[count++] = UniChar('0' + digits % 10);
        digits /= 10;
    }
    if (point)
        buffer[count++] = '.';
    do {
        buffer[count++] = UniChar('0' + digits % 10);
        digits /= 10;
    } while (digits != 0);
    return count;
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
    const UInt64 magnitude = value < 0 ? UInt64(0) - UInt64(value) : UInt64(value);
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude);
    (void)ec; // 20 digits always fit
    Clear();
    if (value < 0)
        Put('-');
    for (int i = int(end - digits); i < minDigits && Length() < kCapacity; ++i)
        Put('0');
    for (const char* p = digits; p < end; ++p)
        Put(UniChar(*p));
}

void ExNumberText::SetWhole(double value)
{
    if (std::fabs(value) < 9.2e18)
        SetInteger(SInt64(value));
    else
        SetFloat(value, Notation::fixed, 0);
}

bool ExNumberText::ScaledDigits(double value, int precision, UInt64& digits)
{
    static const double kPowers[16] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
        1e13, 1e14, 1e15};
    if (precision < 0 || precision > 15)
        return false;
    const double magnitude = std::fabs(value);
    const double scaled = magnitude * kPowers[precision];
    if (!(scaled < 4e15))
        return false;
    // The product's rounding error, exactly: it decides only exact halves.
    const double error = std::fma(magnitude, kPowers[precision], -scaled);
    double whole = std::trunc(scaled);
    const double fraction = scaled - whole;
    whole += double(int(fraction > 0.5) | (int(fraction == 0.5) & int(error >= 0))); // no branch on random digits
    digits = UInt64(whole);
    return true;
}

// Fixed notation without the general conversion when the scaled value fits
// 53 bits. False when the value is out of this path's range.
bool ExNumberText::SetFixedFast(double value, int precision, bool forcePoint)
{
    UInt64 digits = 0;
    if (!ScaledDigits(value, precision, digits))
        return false;
    UniChar buffer[40];
    const bool point = precision > 0 || forcePoint;
    // Most values fit 32 bits, whose divisions by ten are cheaper.
    const int count = digits <= 0xFFFFFFFFu ? PutDigitsReversed(UInt32(digits), precision, point, buffer)
                                            : PutDigitsReversed(digits, precision, point, buffer);
    Clear();
    if (value < 0 || (value == 0 && std::signbit(value)))
        Put('-');
    for (int i = count; i > 0;)
        Put(buffer[--i]);
    return true;
}

void ExNumberText::SetFloat(double value, Notation notation, int precision)
{
    if ((notation == Notation::fixed || notation == Notation::fixedWithPoint)
        && SetFixedFast(value, precision, notation == Notation::fixedWithPoint))
        return;
    // %.255f of the largest double needs about 570 characters.
    char buffer[kCapacity];
    if (precision < 0)
        precision = 0;
    if (precision > 400)
        precision = 400;
    std::chars_format format = std::chars_format::fixed;
    // The decimal exponent is floor((e2 - 1) log10 2) or one more; trying both
    // scales is cheaper than a logarithm, and a wrong scale never nudges a
    // value whose rounding it would change.
    auto nudgeSignificant = [](double v, int digitsAfterFirst) {
        if (v == 0 || !std::isfinite(v))
            return v;
        int e2 = 0;
        std::frexp(v, &e2);
        const int low = int(std::floor((e2 - 1) * 0.30102999566398120));
        const double nudged = NudgeTie(v, digitsAfterFirst - low);
        return nudged != v ? nudged : NudgeTie(v, digitsAfterFirst - low - 1);
    };
    switch (notation) {
    case Notation::general:
        format = std::chars_format::general;
        if (precision == 0)
            precision = 1;
        value = nudgeSignificant(value, precision - 1);
        break;
    case Notation::scientific:
    case Notation::scientificWithPoint:
        format = std::chars_format::scientific;
        value = nudgeSignificant(value, precision);
        break;
    case Notation::fixed:
    case Notation::fixedWithPoint:
        value = NudgeTie(value, precision);
        break;
    }
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 2, value, format, precision);
    if (ec != std::errc()) {
        SetASCII("0", 1);
        return;
    }
    size_t length = size_t(end - buffer);
    const bool forcePoint = notation == Notation::scientificWithPoint || notation == Notation::fixedWithPoint;
    if (forcePoint && precision == 0) {
        // The point goes after the single digit (or the whole number).
        size_t at = 0;
        while (at < length && buffer[at] != 'e')
            ++at;
        for (size_t i = length; i > at; --i)
            buffer[i] = buffer[i - 1];
        buffer[at] = '.';
        ++length;
    }
    Clear();
    for (size_t i = 0; i < length; ++i)
        Put(buffer[i] == 'e' ? UniChar('E') : UniChar(UInt8(buffer[i])));
}

void ExNumberText::SetGeneral(double value, int available)
{
    const bool negative = value < 0;
    double whole = std::floor(std::fabs(value));
    double fraction = std::fabs(value) - whole;
    Notation notation = Notation::general;
    int precision = 9;
    int a = available;
    if (whole >= 1e11) {
        notation = Notation::scientific;
    } else if (whole == 0 && fraction > 0) {
        if (fraction <= 1e-10 || NumberOfDecimalPlaces(fraction) > a - 2) {
            notation = Notation::scientific;
        } else {
            notation = Notation::fixed;
            precision = a - 2;
        }
    } else {
        if (negative)
            --a;
        const int digits = NumberOfDigits(whole);
        if (fraction == 0) {
            notation = Notation::general;
        } else if (digits > a) {
            notation = Notation::scientific;
        } else if (digits == a) {
            if (fraction >= 0.5)
                whole += 1;
            fraction = 0;
            notation = whole >= 1e11 ? Notation::scientific : Notation::general;
        } else {
            notation = Notation::fixed;
            precision = a - digits - 1;
        }
    }
    // A whole number of at most nine digits is its own General text (most numbers of a sheet):
    // its digits directly, without the general conversion.
    if (notation == Notation::general && whole < 1e9) {
        const SInt64 digits = SInt64(whole);
        SetInteger(negative ? -digits : digits);
        return;
    }
    if (notation == Notation::scientific)
        precision = a > 6 ? a - 6 : 0;
    if (precision > 9)
        precision = 9;
    const double magnitude = whole + fraction;
    SetFloat(negative ? -magnitude : magnitude, notation, precision);
    CutTrailingZeros();
}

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
    for (size_t i = exponent; i < mLength; ++i)
        mChars[i - removed] = mChars[i];
    mLength -= removed;
}

void ExNumberText::AddThousands(SInt16 integerDigits, SInt16 signLength, UniChar separator)
{
    if (integerDigits <= 3 || mLength == 0 || size_t(signLength) >= mLength)
        return;
    // A separator goes before each character at a multiple of three places
    // before digitsEnd, the first character (after the sign) excepted. Done in
    // place from the end; characters pushed past the capacity are dropped.
    const size_t digitsEnd = size_t(signLength) + size_t(integerDigits);
    const size_t end = std::min(digitsEnd, mLength);
    const size_t separators = (digitsEnd - size_t(signLength) - 1) / 3 - (digitsEnd - end) / 3;
    const size_t fullLength = mLength + separators;
    size_t to = fullLength;
    size_t i = mLength;
    for (; i > end; --i) {
        if (--to < kCapacity)
            mChars[to] = mChars[i - 1];
    }
    for (size_t place = digitsEnd - end; i > size_t(signLength); --i) {
        if (--to < kCapacity)
            mChars[to] = mChars[i - 1];
        if (++place % 3 == 0 && i - 1 > size_t(signLength) && --to < kCapacity)
            mChars[to] = separator;
    }
    mLength = std::min(fullLength, kCapacity);
}

void ExNumberText::PreFormatScientific(const SVFormatInfo& info)
{
    const size_t e = ExponentPosition();
    if (e == mLength || e + 1 >= mLength || (mChars[e + 1] != '+' && mChars[e + 1] != '-'))
        return;
    // Split into sign, mantissa digits with the point's place, and the exponent.
    const bool negative = mLength > 0 && mChars[0] == '-';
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
    const long newPoint = places > 0 ? ExMantissaDigits(exponent + pointAt - 1, places) : 0;
    exponent -= newPoint - pointAt;
    const UniChar letter = mChars[e];

    Clear();
    if (negative)
        Put('-');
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
    if (e + 1 >= mLength)
        return 0;
    long exponent = 0;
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
