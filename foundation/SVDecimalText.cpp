#include "foundation/SVDecimalText.h"

#include "foundation/EncToUnicodeConv.h"
#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/IntlResources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace SVDecimalText {

namespace {

// The powers of ten a double holds exactly.
constexpr double kExactPowers[23] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13,
    1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Widest of the shortest General texts: "-1E-100".
constexpr int kShortestGeneralWidth = 7;
// General shows a whole part from 1e11 on, and a fraction from 1e-10 down, in scientific form.
constexpr double kScientificWhole = 1e11;
constexpr double kScientificFraction = 1e-10;
// General writes at most this many decimals, and at most this many in a scientific mantissa.
constexpr int kGeneralDecimals = 9;

// The first decimal place a fraction's digits start at: 1 from 0.1 (the double) on ... 10 from
// 1e-10 on, else 11.
int DecimalPlaces(double fraction)
{
    static const double kLimits[10] = {1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10};
    for (int places = 1; places <= 10; ++places) {
        if (fraction >= kLimits[places - 1])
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

// Cuts trailing fraction zeros, and the point when no decimal remains; an exponent moves up.
size_t CutZeros(Buffer& out, size_t length)
{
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

// Significant digits of a text: from its first non-zero digit to its last, exponent aside.
int SignificantDigits(const char* text, size_t length)
{
    const char* end = std::find(text, text + length, 'E');
    const char* first = std::find_if(text, end, [](char c) { return c >= '1' && c <= '9'; });
    if (first == end)
        return 0;
    const char* last = end;
    while (last[-1] < '1' || last[-1] > '9')
        --last;
    return int(std::count_if(first, last, [](char c) { return c >= '0' && c <= '9'; }));
}

// A value exactly halfway between two results of the precision rounds away
// from zero, as the spreadsheet program shows it (0.125 under '0.00' is
// 0.13); the conversion itself would round such ties to even. scale is the
// power of ten that brings the last digit shown to the units place.
double NudgeTie(double value, int scale)
{
    if (scale < -22 || scale > 22)
        return value;
    double scaled;
    bool exact;
    if (scale >= 0) {
        scaled = value * kExactPowers[scale];
        exact = std::fma(value, kExactPowers[scale], -scaled) == 0;
    } else {
        scaled = value / kExactPowers[-scale];
        exact = std::fma(scaled, kExactPowers[-scale], -value) == 0;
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

// Fixed notation of scaled digits (at most 15 decimals): a point before the
// last precision of them.
size_t PutFixed(UInt64 digits, int precision, bool forcePoint, bool negative, Buffer& out)
{
    char reversed[40];
    const bool point = precision > 0 || forcePoint;
    // Most values fit 32 bits, whose divisions by ten are cheaper.
    const int count = digits <= 0xFFFFFFFFu ? PutDigitsReversed(UInt32(digits), precision, point, reversed)
                                            : PutDigitsReversed(digits, precision, point, reversed);
    size_t length = 0;
    if (negative)
        out[length++] = '-';
    for (int i = count; i > 0;)
        out[length++] = reversed[--i];
    return length;
}

// A magnitude times 10^precision: its whole part, the rest, and whether the exact product rounds
// the whole part up (halves away from zero, an exact half judged on the product's rounding error).
struct ScaledValue {
    double scaled;
    double whole;
    double fraction;
    bool up;
};

// False for precisions beyond 0 to 22 (the powers of ten a double holds) and products from 4e15 on.
bool Scale(double magnitude, int precision, ScaledValue& out)
{
    if (precision < 0 || precision > 22)
        return false;
    out.scaled = magnitude * kExactPowers[precision];
    if (!(out.scaled < 4e15))
        return false;
    const double error = precision == 0 ? 0 : std::fma(magnitude, kExactPowers[precision], -out.scaled);
    out.whole = double(UInt64(out.scaled)); // truncates, without a library call
    out.fraction = out.scaled - out.whole;
    out.up = (out.fraction > 0.5) | ((out.fraction == 0.5) & (error >= 0));
    return true;
}

// Fixed notation without the general conversion when the scaled value fits
// 53 bits; 0 when the value is out of this path's range.
size_t ConvertFixedFast(double value, int precision, bool forcePoint, Buffer& out)
{
    UInt64 digits = 0;
    if (!ScaledDigits(value, precision, digits))
        return 0;
    return PutFixed(digits, precision, forcePoint, std::signbit(value), out);
}

// Scientific form with the decimals that fit `room` characters (the sign not counted).
size_t GeneralScientific(double value, int room, Buffer& out)
{
    const double magnitude = std::fabs(value);
    const int exponentDigits = (magnitude >= 1e100 || magnitude < 1e-99) ? 3 : 2;
    const int decimals = std::clamp(room - 4 - exponentDigits, 0, kGeneralDecimals);
    return CutZeros(out, ConvertShown(value, Notation::scientific, decimals, out));
}

size_t GeneralFixed(double value, int decimals, Buffer& out)
{
    return CutZeros(out, ConvertShown(value, Notation::fixed, decimals, out));
}

// A fraction alone in `room` characters: fixed while its decimals hold the fraction's own first
// digit (or a carry into the place before it, which a rounding to one digit gives too) and show
// no fewer digits than the scientific form in as many characters.
size_t GeneralFraction(double value, double magnitude, int room, Buffer& out)
{
    if (magnitude <= kScientificFraction)
        return GeneralScientific(value, room, out);
    const int decimals = std::clamp(room - 2, 0, kGeneralDecimals);
    const int places = DecimalPlaces(magnitude);
    if (places > decimals + 1)
        return GeneralScientific(value, room, out);
    const size_t length = GeneralFixed(value, decimals, out);
    const int digits = SignificantDigits(out, length);
    if (places == decimals + 1) {
        // Only a carry shows a digit here; it is the value's own when one digit rounds the same way.
        Buffer oneDigit;
        const size_t oneLength = ConvertShown(magnitude, Notation::scientific, 0, oneDigit);
        int exponent = 0;
        std::from_chars(oneDigit + 2, oneDigit + oneLength, exponent);
        if (digits == 0 || exponent != -decimals)
            return GeneralScientific(value, room, out);
    }
    // Up to the fourth place the fixed form rounds no coarser than the scientific one.
    if (places > 4) {
        Buffer scientific;
        const size_t scientificLength = GeneralScientific(magnitude, 2 + decimals, scientific);
        if (SignificantDigits(scientific, scientificLength) > digits)
            return GeneralScientific(value, room, out);
    }
    return length;
}

// Which of General's forms a magnitude takes by its size: its whole digits, else the first decimal
// place of its fraction (11 below 1e-10).
int SizeClass(double magnitude)
{
    return magnitude >= 1 ? NumberOfDigits(std::floor(magnitude)) : -DecimalPlaces(magnitude);
}

// The value as General reads it where its 15 significant digits carry into the next power of ten
// (9.999999999999998 is 10, 99999999999.99998 is 1E+11): that power, whose digits and form General
// shows. Elsewhere the double takes the form its 15 digits would, and each rounding reads them.
double CarriedToPowerOfTen(double value)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude > 0) || SizeClass(magnitude) == SizeClass(magnitude * (1 + 1e-14)))
        return value;
    const double shown = ShownValue(value);
    return SizeClass(std::fabs(shown)) == SizeClass(magnitude) ? value : shown;
}

// General's text in exactly these characters; longer only when nothing fits them.
size_t GeneralIn(double value, int available, Buffer& out)
{
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    const int room = available - int(negative);
    if (magnitude == 0) {
        out[0] = '0';
        return 1;
    }
    if (magnitude >= kScientificWhole)
        return GeneralScientific(value, room, out);
    const double whole = std::floor(magnitude);
    if (whole == 0)
        return GeneralFraction(value, magnitude, room, out);
    const int digits = NumberOfDigits(whole);
    if (digits > room)
        return GeneralScientific(value, room, out);
    UInt64 rounded = UInt64(whole);
    if (magnitude != whole) {
        if (digits < room)
            return GeneralFixed(value, std::min({room - digits - 1, kGeneralDecimals, kGeneralDigits - digits}), out);
        // No room for a decimal: the value rounded to whole, when its digits still fit.
        ShownScaledDigits(magnitude, 0, rounded);
        if (rounded >= UInt64(kScientificWhole) || NumberOfDigits(double(rounded)) > room)
            return GeneralScientific(value, room, out);
    }
    // Whole numbers (most numbers of a sheet) are their own digits, without the general conversion.
    size_t length = 0;
    if (negative)
        out[length++] = '-';
    return size_t(std::to_chars(out + length, out + kCapacity, rounded).ptr - out);
}

} // namespace

bool ScaledDigits(double value, int precision, UInt64& digits)
{
    ScaledValue scaled;
    if (precision > kGeneralDigits || !Scale(std::fabs(value), precision, scaled))
        return false;
    digits = UInt64(scaled.whole) + UInt64(scaled.up); // no branch on random digits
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
    if (!std::isfinite(value))
        return Convert(value, Notation::general, kGeneralDigits, out);
    value = CarriedToPowerOfTen(value);
    // Characters too few for every text give the shortest one, which the cell pane measures and
    // replaces by '#'.
    for (int characters = std::max(available, 0);; ++characters) {
        const size_t length = GeneralIn(value, characters, out);
        if (length <= size_t(characters) || characters >= kShortestGeneralWidth)
            return length;
    }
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

namespace {

constexpr UInt64 kPowersOfTen[20] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000,
    10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000, 1000000000000000,
    10000000000000000, 100000000000000000, 1000000000000000000, 10000000000000000000u};

// The digits and the power of ten of the first one of a scientific text ("1.2345E+04", 'E' or 'e').
void ReadScientific(const char* text, size_t length, UInt64& digits, int& exponent)
{
    digits = 0;
    size_t i = 0;
    for (; i < length && text[i] != 'E' && text[i] != 'e'; ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            digits = digits * 10 + UInt64(text[i] - '0');
    }
    const bool negativeExponent = i + 1 < length && text[i + 1] == '-';
    exponent = 0;
    for (i += 2; i < length; ++i)
        exponent = exponent * 10 + (text[i] - '0');
    if (negativeExponent)
        exponent = -exponent;
}

// A positive magnitude rounded to kGeneralDigits significant digits, halves away from zero:
// 10^14 <= digits < 10^15, and the power of ten of the first digit.
void RoundToGeneralDigits(double magnitude, UInt64& digits, int& exponent)
{
    // Seventeen digits, rounded once more by hand, give the fifteen unless their last two are
    // 50: only there can the exact value lie on the other side of the half.
    char text[40];
    const char* end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific,
        kGeneralDigits + 1).ptr;
    UInt64 seventeen = 0;
    ReadScientific(text, size_t(end - text), seventeen, exponent);
    const UInt64 lastTwo = seventeen % 100;
    if (lastTwo != 50) {
        digits = seventeen / 100 + UInt64(lastTwo > 50);
        if (digits == kPowersOfTen[kGeneralDigits]) { // 9.99...95 carried to 10
            digits = kPowersOfTen[kGeneralDigits - 1];
            ++exponent;
        }
        return;
    }
    Buffer exact;
    ReadScientific(exact, Convert(magnitude, Notation::scientific, kGeneralDigits - 1, exact), digits, exponent);
}

// value x 10^power, within a few units of the last place.
double ScaledByPowerOfTen(double value, int power)
{
    for (; power > 22; power -= 22)
        value *= kExactPowers[22];
    for (; power < -22; power += 22)
        value /= kExactPowers[22];
    return power >= 0 ? value * kExactPowers[power] : value / kExactPowers[-power];
}

// digits / 10^count, halves away from zero.
UInt64 DropDigits(UInt64 digits, int count)
{
    if (count <= 0)
        return digits;
    if (count >= 20)
        return 0;
    const UInt64 unit = kPowersOfTen[count];
    const UInt64 rest = digits % unit;
    return digits / unit + UInt64(rest >= unit - rest);
}

// The decimal digits of value followed by zeros; returns the count written.
size_t PutDigitsAndZeros(UInt64 value, int zeros, char* out)
{
    const size_t length = size_t(std::to_chars(out, out + 20, value).ptr - out);
    for (int i = 0; i < zeros; ++i)
        out[length + size_t(i)] = '0';
    return length + size_t(std::max(zeros, 0));
}

} // namespace

size_t ConvertShown(double value, Notation notation, int precision, Buffer& out)
{
    if (notation == Notation::general || !std::isfinite(value))
        return Convert(value, notation, precision, out);
    precision = std::clamp(precision, 0, 400);
    const bool forcePoint = notation == Notation::scientificWithPoint || notation == Notation::fixedWithPoint;
    const bool fixed = notation == Notation::fixed || notation == Notation::fixedWithPoint;
    if (UInt64 scaled = 0; fixed && ShownScaledDigits(value, precision, scaled))
        return PutFixed(scaled, precision, forcePoint, std::signbit(value), out);
    const double magnitude = std::fabs(value);
    if (!fixed && precision + 1 < kGeneralDigits && magnitude != 0) {
        // The exact value's rounding is the fifteen-digit decimal's unless the digits after the
        // last one shown are just below a half: within one step of the fifteenth digit, and the
        // error of scaling them into view.
        const size_t length = Convert(value, notation, precision, out);
        const char* letter = std::find(out, out + length, 'E');
        int exponent = 0;
        std::from_chars(letter + (letter[1] == '+' ? 2 : 1), out + length, exponent);
        const double scaled = ScaledByPowerOfTen(magnitude, precision - exponent);
        const double fraction = scaled - double(UInt64(scaled)); // below 1e15: truncates without a library call
        if (fraction < 0.5 - scaled * 2e-14 || fraction > 0.5 + scaled * 1e-14)
            return length;
    }
    UInt64 significant = 0;
    int exponent = 0;
    if (magnitude != 0)
        RoundToGeneralDigits(magnitude, significant, exponent);
    // The largest double has 309 integer digits: with 400 decimals and the rest, within the buffer.
    char digits[kCapacity];
    size_t count = 0;
    size_t length = 0;
    if (std::signbit(value))
        out[length++] = '-';
    if (fixed) {
        // The digits shown are significant x 10^shift.
        const int shift = exponent - (kGeneralDigits - 1) + precision;
        if (significant == 0)
            digits[count++] = '0';
        else
            count = shift >= 0 ? PutDigitsAndZeros(significant, shift, digits)
                               : PutDigitsAndZeros(DropDigits(significant, -shift), 0, digits);
        const size_t integerDigits = count > size_t(precision) ? count - size_t(precision) : 0;
        if (integerDigits == 0)
            out[length++] = '0';
        std::copy(digits, digits + integerDigits, out + length);
        length += integerDigits;
        if (precision > 0 || forcePoint)
            out[length++] = '.';
        for (size_t i = count - integerDigits; i < size_t(precision); ++i)
            out[length++] = '0'; // leading zeros of the decimals
        std::copy(digits + integerDigits, digits + count, out + length);
        return length + count - integerDigits;
    }
    // Scientific: precision + 1 significant digits.
    const int shown = precision + 1;
    if (significant == 0) {
        count = PutDigitsAndZeros(0, precision, digits);
    } else if (shown >= kGeneralDigits) {
        count = PutDigitsAndZeros(significant, shown - kGeneralDigits, digits);
    } else {
        UInt64 rounded = DropDigits(significant, kGeneralDigits - shown);
        if (rounded == kPowersOfTen[shown]) { // 9.99 carried to 10.0
            rounded = kPowersOfTen[shown - 1];
            ++exponent;
        }
        count = PutDigitsAndZeros(rounded, 0, digits);
    }
    out[length++] = digits[0];
    if (precision > 0 || forcePoint)
        out[length++] = '.';
    std::copy(digits + 1, digits + count, out + length);
    length += count - 1;
    out[length++] = 'E';
    out[length++] = exponent < 0 ? '-' : '+';
    const int magnitudeOfExponent = std::abs(exponent);
    if (magnitudeOfExponent < 10)
        out[length++] = '0';
    return size_t(std::to_chars(out + length, out + kCapacity, magnitudeOfExponent).ptr - out);
}

double ShownValue(double value)
{
    const double magnitude = std::fabs(value);
    if (magnitude == 0 || !std::isfinite(magnitude))
        return value;
    UInt64 digits = 0;
    int exponent = 0;
    RoundToGeneralDigits(magnitude, digits, exponent);
    // Fifteen digits and a power of ten a double holds exactly: one rounding, to the nearest.
    const int power = exponent - (kGeneralDigits - 1);
    double shown = 0;
    if (power >= -22 && power <= 22) {
        shown = power >= 0 ? double(digits) * kExactPowers[power] : double(digits) / kExactPowers[-power];
    } else {
        char text[40];
        char* end = std::to_chars(text, text + 20, digits).ptr; // fifteen digits
        *end++ = 'e';
        end = std::to_chars(end, text + sizeof text, power).ptr;
        // Fifteen digits past the largest double (1.79769313486232E+308) are nearest it: no
        // double is larger, and infinity is no number a format shows.
        if (std::from_chars(text, end, shown).ec != std::errc())
            shown = std::numeric_limits<double>::max();
    }
    return value < 0 ? -shown : shown;
}

bool ShownScaledDigits(double value, int precision, UInt64& digits)
{
    const double magnitude = std::fabs(value);
    ScaledValue scaled;
    if (precision > kGeneralDigits || !Scale(magnitude, precision, scaled))
        return false;
    // Rounding the fifteen-digit decimal first changes the result only for a fraction just below a
    // half, within one step of the fifteenth digit (at most scaled x 1e-14, here with room for the
    // product's error), or where the digits shown go past the fifteenth.
    if (scaled.scaled < 1e15 && (scaled.up || scaled.fraction < 0.5 - scaled.scaled * 1e-14)) {
        digits = UInt64(scaled.whole) + UInt64(scaled.up); // no branch on random digits
        return true;
    }
    UInt64 significant = 0;
    int exponent = 0;
    RoundToGeneralDigits(magnitude, significant, exponent);
    const int shift = exponent - (kGeneralDigits - 1) + precision;
    digits = shift >= 0 ? significant * kPowersOfTen[shift] : DropDigits(significant, -shift);
    return true;
}

namespace {

// General in no column: a whole decimal below 1e15 has plain digits; any other from 1e11 on
// (its first digit at 10^11) the scientific form.
constexpr int kPlainWholeDigits = 15;
constexpr double kPlainWholeLimit = 1e15;
constexpr int kScientificWholeExponent = 11;
// A fraction whose first digit lies past the fourth decimal place is fixed only while its last
// one lies within the ninth (0.000012345, but 1.23456E-05).
constexpr int kAlwaysFixedPlaces = 4;
constexpr int kFixedFractionPlaces = 9;

// RoundToGeneralDigits without the decimal conversion, for magnitudes whose first digit lies from
// the eighth decimal place to the eleventh whole place (most numbers with a fraction): the product
// with the power of ten that brings the fifteenth digit to the units place, rounded once, exactly.
// False elsewhere.
bool ScaledToGeneralDigits(double magnitude, UInt64& digits, int& exponent)
{
    if (!(magnitude >= 1e-8 && magnitude < kScientificWhole))
        return false;
    exponent = magnitude >= 1 ? NumberOfDigits(std::floor(magnitude)) - 1 : -DecimalPlaces(magnitude);
    ScaledValue scaled;
    if (!Scale(magnitude, kGeneralDigits - 1 - exponent, scaled))
        return false;
    digits = UInt64(scaled.whole) + UInt64(scaled.up);
    if (digits == kPowersOfTen[kGeneralDigits]) { // 9.99...95 carried to 10
        digits = kPowersOfTen[kGeneralDigits - 1];
        ++exponent;
    }
    return true;
}

// The significant digits of a decimal (first one at 10^exponent) laid out in fixed notation.
size_t PutFixedDigits(const char* digits, int count, int exponent, char* out)
{
    size_t length = 0;
    if (exponent < 0) {
        out[length++] = '0';
        out[length++] = '.';
        for (int i = -1; i > exponent; --i)
            out[length++] = '0';
        std::copy(digits, digits + count, out + length);
        return length + size_t(count);
    }
    const int whole = exponent + 1;
    for (int i = 0; i < whole; ++i)
        out[length++] = i < count ? digits[i] : '0';
    if (count > whole) {
        out[length++] = '.';
        std::copy(digits + whole, digits + count, out + length);
        length += size_t(count - whole);
    }
    return length;
}

// The same in scientific notation: "d.dddE+XX", at least two exponent digits.
size_t PutScientificDigits(const char* digits, int count, int exponent, char* out)
{
    size_t length = 0;
    out[length++] = digits[0];
    if (count > 1) {
        out[length++] = '.';
        std::copy(digits + 1, digits + count, out + length);
        length += size_t(count - 1);
    }
    out[length++] = 'E';
    out[length++] = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10)
        out[length++] = '0';
    return size_t(std::to_chars(out + length, out + 8 + length, magnitude).ptr - out);
}

} // namespace

size_t General(double value, Buffer& out)
{
    if (!std::isfinite(value))
        return Convert(value, Notation::general, kGeneralDigits, out);
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        out[0] = '0';
        return 1;
    }
    size_t length = 0;
    if (value < 0)
        out[length++] = '-';
    // Whole numbers (most numbers of a sheet) are their own digits, all of them significant.
    if (magnitude < kPlainWholeLimit) {
        const UInt64 whole = UInt64(magnitude); // truncates, without a library call
        if (double(whole) == magnitude)
            return size_t(std::to_chars(out + length, out + kCapacity, whole).ptr - out);
    }
    UInt64 significant = 0;
    int exponent = 0;
    if (!ScaledToGeneralDigits(magnitude, significant, exponent))
        RoundToGeneralDigits(magnitude, significant, exponent);
    while (significant % 10 == 0)
        significant /= 10;
    char digits[24];
    const int count = int(std::to_chars(digits, digits + sizeof digits, significant).ptr - digits);
    const int last = exponent - count + 1; // the power of ten of the last significant digit
    // The forms General takes in as many characters as the digits need: fixed from 1 to below 1e11;
    // a whole decimal below 1e15 in plain digits, any other from 1e11 on in scientific form; a
    // fraction fixed to its fourth place, and beyond only while its digits end by the ninth.
    bool fixed = true;
    if (exponent >= kScientificWholeExponent)
        fixed = exponent < kPlainWholeDigits && last >= 0;
    else if (exponent < -kAlwaysFixedPlaces)
        fixed = -last <= kFixedFractionPlaces;
    return length
        + (fixed ? PutFixedDigits(digits, count, exponent, out + length)
                 : PutScientificDigits(digits, count, exponent, out + length));
}

} // namespace SVDecimalText
