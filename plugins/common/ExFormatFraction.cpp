// Fraction formats: choosing the fraction and laying it out.
#include "foundation/SVDecimalText.h"
#include "plugins/common/ContinuedFraction.h"
#include "plugins/common/ExFormat.h"
#include "plugins/common/ExFormatRender.h"

#include <algorithm>
#include <cmath>

using namespace ExFormatRender;

namespace {

using Wide = continued_fraction::Wide;

// Convergents' denominators at least double every two steps: 32 bits are used up within 64.
constexpr int kMaxFractionSteps = 64;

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
    *result = {0, 1};
    Wide maxDenominator = 0xFFFFFFFF;
    if (digits >= 0 && digits < 10) {
        maxDenominator = 1;
        for (SInt16 i = 0; i < digits; ++i)
            maxDenominator *= 10;
        --maxDenominator;
    }
    // Below 2^-34, less than half the smallest 32-bit fraction, 0 is the closest; from 2^32 on no
    // numerator fits. Between, the double is exactly a 53-bit integer over 2^21 to 2^86, which
    // keeps the expansion's products within 128 bits.
    const double v = *value;
    if (!(v >= 0x1p-34) || !(v < 0x1p32) || maxDenominator == 0)
        return;
    int exponent = 0;
    const double mantissa = std::frexp(v, &exponent); // v = mantissa x 2^exponent, 0.5 <= mantissa < 1
    continued_fraction expansion(Wide(std::ldexp(mantissa, 53)), Wide(1) << (53 - exponent));
    if (expansion.step(kMaxFractionSteps, UInt32(maxDenominator)) == 0)
        return;
    *result = {expansion.numerator(), expansion.denumerator()};
    // Between the last convergent within the limits and the next one lies the closest fraction
    // when the last is not: the one before plus as many of the last as still fit.
    const Wide quotient = expansion.next_quotient();
    if (quotient <= 1)
        return; // the value itself, or nothing between
    const Wide before = expansion.previous_denumerator();
    const Wide beforeNumerator = expansion.previous_numerator();
    Wide times = (maxDenominator - before) / result->denominator;
    if (result->numerator != 0)
        times = std::min(times, (Wide(0xFFFFFFFF) - beforeNumerator) / result->numerator);
    times = std::min(times, quotient - 1);
    if (times == 0)
        return;
    const UInt32 semiNumerator = UInt32(beforeNumerator + times * result->numerator);
    const UInt32 semiDenominator = UInt32(before + times * result->denominator);
    if (expansion.closer(semiNumerator, semiDenominator))
        *result = {semiNumerator, semiDenominator};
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
    // The value as the spreadsheet program holds it, its 15 significant digits, split in binary
    // and multiplied as it does it: 11/6 is 1 2/3 under '# ?/3', 2.642857142857143 2 4/7 under
    // '# ??/7', 1.15 1 1/10 under '# ?/10'.
    double x = SVDecimalText::ShownValue(std::fabs(value));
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
    const int placeholders = numeratorEnd + (fixed ? 0 : info.scalingCount);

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

    using Kind = ExFormatTokenKind;
    ExFormatTokens tokens(s, length);
    for (ExFormatToken t; tokens.NextInSection(t);) {
        const UniChar c = t.c;
        if (t.Is(Kind::placeholder)) {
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
        } else if (t.Is(Kind::literal) && c >= '1' && c <= '9') {
            // A fixed denominator is written whole, zeros included.
            SInt16 end = t.start;
            while (end < tokens.Length() && IsDigit(s[end]))
                ++end;
            if (hasFraction)
                out.Put(s + t.start, size_t(end - t.start));
            tokens.SkipTo(end);
        } else if (t.Is(Kind::slash)) {
            if (hasFraction)
                out.Put('/');
        } else if (wholePlaceholders && k == info.integerDigits && !(showWhole && hasFraction)) {
            // What joins the whole number to the fraction ('+', a space, a skip) is room where
            // either shows nothing: 12 under '#+?/?' is "12 " as under '# ?/?', 0.5 " 1/2".
            ExFormatText joined;
            if (t.Is(Kind::skip))
                PutSkip(k, placeholders, joined);
            else
                PutSharedToken(t, s, joined);
            for (UInt16 n = 0; n < joined.Length(); ++n)
                out.Put(' ');
        } else if (t.Is(Kind::skip)) {
            PutSkip(k, placeholders, out);
        } else {
            PutSharedToken(t, s, out);
        }
    }
}
