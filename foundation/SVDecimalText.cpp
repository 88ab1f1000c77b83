#include "foundation/SVDecimalText.h"

#include "foundation/EncToUnicodeConv.h"
#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/IntlResources.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace SVDecimalText {

namespace {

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
int PutDigitsReversed(Unsigned digits, int decimals, bool point, char* buffer)
{
    int count = 0;
    for (int i = 0; i < decimals; ++i) {
        buffer[count++] = char('0' + digits % 10);
        digits /= 10;
    }
    if (point)
        buffer[count++] = '.';
    do {
        buffer[count++] = char('0' + digits % 10);
        digits /= 10;
    } while (digits != 0);
    return count;
}

// Fixed notation without the general conversion when the scaled value fits
// 53 bits; 0 when the value is out of this path's range.
size_t ConvertFixedFast(double value, int precision, bool forcePoint, Buffer& out)
{
    UInt64 digits = 0;
    if (!ScaledDigits(value, precision, digits))
        return 0;
    char reversed[40];
    const bool point = precision > 0 || forcePoint;
    // Most values fit 32 bits, whose divisions by ten are cheaper.
    const int count = digits <= 0xFFFFFFFFu ? PutDigitsReversed(UInt32(digits), precision, point, reversed)
                                            : PutDigitsReversed(digits, precision, point, reversed);
    size_t length = 0;
    if (value < 0 || (value == 0 && std::signbit(value)))
        out[length++] = '-';
    for (int i = count; i > 0;)
        out[length++] = reversed[--i];
    return length;
}

} // namespace

bool ScaledDigits(double value, int precision, UInt64& digits)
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

size_t Convert(double value, Notation notation, int precision, Buffer& out)
{
    if (notation == Notation::fixed || notation == Notation::fixedWithPoint) {
        if (const size_t length = ConvertFixedFast(value, precision, notation == Notation::fixedWithPoint, out))
            return length;
    }
    precision = std::clamp(precision, 0, 400);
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
    // Two characters stay free for the point a forced-point notation inserts.
    auto [end, ec] = std::to_chars(out, out + kCapacity - 2, value, format, precision);
    if (ec != std::errc()) {
        out[0] = '0';
        return 1;
    }
    size_t length = size_t(end - out);
    const bool forcePoint = notation == Notation::scientificWithPoint || notation == Notation::fixedWithPoint;
    if (forcePoint && precision == 0) {
        // The point goes after the single digit (or the whole number).
        size_t at = 0;
        while (at < length && out[at] != 'e')
            ++at;
        for (size_t i = length; i > at; --i)
            out[i] = out[i - 1];
        out[at] = '.';
        ++length;
    }
    std::replace(out, out + length, 'e', 'E');
    return length;
}

size_t General(double value, int available, Buffer& out)
{
    const bool negative = value < 0;
    double whole = std::floor(std::fabs(value));
    double fraction = std::fabs(value) - whole;
    Notation notation = Notation::general;
    int precision = 9;
    int a = available;
    int digits = 0;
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
        digits = NumberOfDigits(whole);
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
        size_t length = 0;
        if (negative && whole != 0)
            out[length++] = '-';
        return size_t(std::to_chars(out + length, out + kCapacity, UInt32(whole)).ptr - out);
    }
    if (notation == Notation::scientific)
        precision = a > 6 ? a - 6 : 0;
    precision = std::min(precision, 9);
    // Decimals past the fifteenth significant digit would show the binary value's noise.
    if (notation == Notation::fixed && digits > 0)
        precision = std::min(precision, kGeneralDigits - digits);
    const double magnitude = whole + fraction;
    size_t length = Convert(negative ? -magnitude : magnitude, notation, precision, out);
    // Trailing fraction zeros go, and the point when no decimal remains; an exponent moves up.
    const char* point = std::find(out, out + length, '.');
    if (point == out + length)
        return length;
    char* exponent = std::find(out, out + length, 'E');
    char* keep = exponent;
    while (keep > point + 1 && keep[-1] == '0')
        --keep;
    if (keep == point + 1)
        --keep;
    return size_t(std::copy(exponent, out + length, keep) - out);
}

void LocalSeparators(UniChar& outPoint, UniChar& outThousands)
{
    outPoint = '.';
    outThousands = ',';
    Handle itl0 = GetIntlResource(0);
    if (!itl0 || !*itl0 || size_t(GetHandleSize(itl0)) < kIntl0Size)
        return;
    // The resource is in the system's encoding, Mac Roman; without its converter the defaults stay.
    try {
        EncToUnicodeConv convert(kTextEncodingMacRoman);
        const UInt8* fields = reinterpret_cast<const UInt8*>(*itl0);
        outPoint = convert.Translate(fields[kIntl0DecimalPt]);
        outThousands = convert.Translate(fields[kIntl0ThousSep]);
    } catch (const LException&) {
        outPoint = '.';
        outThousands = ',';
    }
}

} // namespace SVDecimalText
