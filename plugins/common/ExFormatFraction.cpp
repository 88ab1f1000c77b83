// Fraction formats: choosing the fraction and laying it out.
#include "plugins/common/ContinuedFraction.h"
#include "plugins/common/ExFormat.h"
#include "plugins/common/ExFormatRender.h"

#include <algorithm>
#include <cmath>

using namespace ExFormatRender;

namespace {

// Each convergent's denominator at least doubles every two steps, so 32-bit
// denominators are used up long before this; it only guards rounding noise.
constexpr int kMaxFractionSteps = 100;

bool IsDigit(UniChar c)
{
    return c >= '0' && c <= '9';
}

int DigitCount(const ExNumberText& text)
{
    int count = 0;
    for (size_t i = 0; i < text.Length(); ++i)
        count += IsDigit(text.At(i));
    return count;
}

} // namespace

void ExFormat::FloatToFraction(double* value, SInt16 digits, ExFract* result)
{
    const double v = *value;
    continued_fraction expansion(v);
    UInt32 limit = 4294967295u;
    if (digits >= 0 && digits < 10) {
        limit = 1;
        for (SInt16 i = 0; i < digits; ++i)
            limit *= 10;
    }
    ExFract before = {1, 0}; // the convergent before best, as the expansion starts
    ExFract best = {0, 1};
    bool cut = false; // the next convergent's denominator is past the format's digits
    for (int i = 0; i < kMaxFractionSteps; ++i) {
        const bool more = expansion.step_once();
        const UInt32 numerator = expansion.numerator();
        const UInt32 denominator = expansion.denumerator();
        if (denominator >= limit) {
            cut = i > 0;
            break;
        }
        if (denominator == 0)
            break; // no step was made: the value is 0
        if (i > 0)
            before = best;
        best = {numerator, denominator};
        // Relative error at most 1e-10, without dividing.
        if (std::fabs(v * denominator - numerator) <= 1e-10 * v * denominator || !more)
            break;
    }
    if (cut) {
        // Between the last two convergents lies the closest fraction the digits allow when the
        // last one is not: the convergent before it plus as many of the last as still fit.
        const UInt64 times = (UInt64(limit) - 1 - before.denominator) / best.denominator;
        const UInt64 numerator = before.numerator + times * best.numerator;
        const UInt64 denominator = before.denominator + times * best.denominator;
        const auto error = [v](UInt64 n, UInt64 d) {
            return std::fabs((long double)v - (long double)n / (long double)d);
        };
        if (numerator <= 0xFFFFFFFFu && error(numerator, denominator) < error(best.numerator, best.denominator))
            best = {UInt32(numerator), UInt32(denominator)};
    }
    *result = best;
}

UInt32 ExFormat::CalculateNumerator(double* value, ExFract* result)
{
    const double numerator = ExRoundHalfAway(*value * double(result->denominator));
    // Numerators beyond 32 bits saturate (only a whole number that large can get here).
    result->numerator = numerator >= 4294967295.0 ? 4294967295u : numerator > 0 ? UInt32(numerator) : 0;
    return result->numerator;
}

void ExFormatRender::FormatFract(double value, const UniChar* s, SInt16 length, const SVFormatInfo& info,
    ExFormatText& out)
{
    double x = std::fabs(value);
    if (value < 0)
        out.Put('-'); // the minus leads the text, as in number sections
    const bool wholePlaceholders = info.integerDigits > 0;
    const bool fixed = info.flags & kSVFormatFixedDenominator;

    ExNumberText whole;
    ExNumberText numerator;
    ExNumberText denominator;
    bool hasFraction = true;
    bool showWhole = false;
    double w = 0;
    if (wholePlaceholders) {
        w = std::trunc(x);
        x -= w;
        hasFraction = x != 0;
        showWhole = w != 0 || !hasFraction;
    }
    if (hasFraction) {
        UInt32 d = 1;
        if (fixed) {
            d = SVFixedDenominator(info);
            if (!std::isfinite(x * d)) {
                PutNumError(out);
                return;
            }
            // The exact product, as the spreadsheet program rounds it (1.15 under '# ?/10' is 1 1/10).
            numerator.SetWhole(ExRoundHalfAway(x * d));
        } else if (x >= 4294967295.0) {
            // No 32-bit fraction: the whole value over 1.
            numerator.SetWhole(ExRoundHalfAway(x));
        } else {
            ExFract fraction;
            ExFormat::FloatToFraction(&x, info.scalingCount, &fraction);
            numerator.SetInteger(fraction.numerator);
            d = fraction.denominator;
        }
        denominator.SetInteger(d);
        // A fraction that rounds to 0 or to 1 leaves the whole number alone, carried in the latter
        // (1.999 under '# ?/?' is 2).
        if (wholePlaceholders && numerator.Length() == 1 && numerator.At(0) == '0') {
            hasFraction = false;
            showWhole = true;
        } else if (wholePlaceholders && numerator.Length() == denominator.Length()
            && std::equal(numerator.Chars(), numerator.Chars() + numerator.Length(), denominator.Chars())) {
            hasFraction = false;
            showWhole = true;
            w += 1;
        }
    }
    if (showWhole)
        whole.SetWhole(w);

    const int numeratorEnd = info.integerDigits + info.numeratorDigits;
    int k = 0;
    // Right-aligned groups (whole number, numerator): extra digits go to the first placeholder.
    struct Group {
        const ExNumberText* text;
        size_t r;
        int p;
        int b;
    };
    Group wholeGroup = {&whole, 0, info.integerDigits, DigitCount(whole)};
    Group numeratorGroup = {&numerator, 0, info.numeratorDigits, DigitCount(numerator)};
    int denominatorDigitsLeft = DigitCount(denominator);
    size_t denominatorRead = 0;
    int denominatorPlaceholdersLeft = info.scalingCount;

    auto rightAligned = [&](Group& g, UniChar c) {
        if (g.b >= g.p && g.b > 0) {
            int copied = 0;
            const int count = g.b - g.p + 1;
            while (g.r < g.text->Length() && copied < count) {
                const UniChar digit = g.text->At(g.r++);
                out.Put(digit);
                copied += IsDigit(digit);
            }
            g.b -= copied;
        } else if (c != '#') {
            out.Put(c == '0' ? UniChar('0') : UniChar(' '));
        }
        --g.p;
    };

    for (SInt16 i = 0; i < length && s[i] != ';';) {
        const UniChar c = s[i];
        if (c == '0' || c == '#' || c == '?') {
            ++k;
            if (k <= info.integerDigits) {
                if (showWhole)
                    rightAligned(wholeGroup, c);
            } else if (k <= numeratorEnd) {
                if (hasFraction)
                    rightAligned(numeratorGroup, c);
            } else if (hasFraction && !fixed) {
                // Denominator digits are left-aligned.
                if (denominatorDigitsLeft > 0) {
                    const int count = std::max(1, denominatorDigitsLeft - denominatorPlaceholdersLeft + 1);
                    for (int n = 0; n < count && denominatorRead < denominator.Length(); ++n)
                        out.Put(denominator.At(denominatorRead++));
                    denominatorDigitsLeft -= count;
                } else if (c == '0') {
                    out.Put('0');
                }
                --denominatorPlaceholdersLeft;
            }
            ++i;
            continue;
        }
        if (c >= '1' && c <= '9') {
            // A fixed denominator is written whole, zeros included.
            SInt16 end = i;
            while (end < length && IsDigit(s[end]))
                ++end;
            if (hasFraction)
                out.Put(s + i, size_t(end - i));
            i = end;
            continue;
        }
        switch (c) {
        case '/':
            if (hasFraction)
                out.Put(c);
            ++i;
            break;
        default:
            PutSharedToken(s, length, i, out);
            break;
        }
    }
}
