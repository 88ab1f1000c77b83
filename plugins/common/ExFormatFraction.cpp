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
    double w = 0;
    if (wholePlaceholders) {
        w = std::trunc(x);
        x -= w;
        hasFraction = x != 0;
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
        } else if (x >= 0x1p53) {
            // A double this large has no fraction: the whole value over 1.
            numerator.SetWhole(ExRoundHalfAway(x));
        } else {
            // The closest fraction is the whole number plus the closest one to the rest, over the same
            // denominator, so a numerator past 32 bits keeps its fraction (12345678901.5 under '?/?'
            // is 24691357803/2, never 12345678902/1). The rest is exact over a power of two no larger
            // than 2^53 over the whole number, and so is the denominator: the numerator fits 64 bits.
            const double whole = std::trunc(x);
            double rest = x - whole;
            ExFract fraction;
            ExFormat::FloatToFraction(&rest, info.scalingCount, &fraction);
            numerator.SetInteger(SInt64(whole) * SInt64(fraction.denominator) + SInt64(fraction.numerator));
            d = fraction.denominator;
        }
        denominator.SetInteger(d);
        // A fraction that rounds to 0 or to 1 leaves the whole number alone, carried in the latter
        // (1.999 under '# ?/?' is 2).
        if (wholePlaceholders && numerator.Length() == 1 && numerator.At(0) == '0') {
            hasFraction = false;
        } else if (wholePlaceholders && numerator.Length() == denominator.Length()
            && std::equal(numerator.Chars(), numerator.Chars() + numerator.Length(), denominator.Chars())) {
            hasFraction = false;
            w += 1;
        }
    }
    // The whole number follows the number rule: beside a fraction its 0 is no significant digit,
    // which only a '0' writes ('0 ?/?' shows 0.5 as 0 1/2, '# ?/?' as  1/2); its commas group it.
    const bool grouped = info.flags & kSVFormatThousands;
    if (wholePlaceholders && (w != 0 || !hasFraction)) {
        whole.SetWhole(w);
        if (grouped)
            whole.AddThousands(SInt16(whole.Length()), 0, ExFormat::thousSep);
    }

    const int numeratorEnd = info.integerDigits + info.numeratorDigits;
    const int placeholders = numeratorEnd + (fixed ? 0 : info.scalingCount);
    int k = 0;
    // The digits of each part laid over its placeholders from the right: extra digits go to the
    // first placeholder, one that stands for no digit writes a '0' for '0' and a space for '?' (none in
    // the denominator, which is written from the left so that it reads as its value: 4 under
    // '?/?0' is 4, under '?/00' 04).
    struct Run {
        const ExNumberText& text;
        int placeholders;
        UniChar questionPad;
        size_t read = 0;
        int digits = DigitCount(text);
        bool wroteDigit = false;

        // False where the placeholder stood for no digit.
        bool Put(UniChar c, ExFormatText& out)
        {
            const bool digit = digits >= placeholders && digits > 0;
            if (digit) {
                int copied = 0;
                const int count = digits - placeholders + 1;
                while (read < text.Length() && copied < count) {
                    const UniChar unit = text.At(read++);
                    out.Put(unit);
                    copied += IsDigit(unit);
                }
                digits -= copied;
            } else if (c == '0') {
                out.Put('0');
            } else if (c == '?' && questionPad) {
                out.Put(questionPad);
            }
            wroteDigit = wroteDigit || digit || c == '0';
            --placeholders;
            return digit;
        }
    };
    Run wholeRun {whole, info.integerDigits, ' '};
    Run numeratorRun {numerator, info.numeratorDigits, ' '};
    Run denominatorRun {denominator, info.scalingCount, 0};
    SkipRoom skips(placeholders);
    GroupPadding groupPadding;

    // What joins the whole number to the fraction ('+', a space, a skip) is room where either shows
    // nothing: 12 under '#+?/?' is "12 " as under '# ?/?', 0.5 " 1/2". A fill alone there is room too
    // ('#*-?/?' shows 12.25 as 12 1/4).
    ExFormatText joined;
    bool joinedByFill = false;
    const auto putJoin = [&] {
        const bool room = !(wholeRun.wroteDigit && hasFraction);
        if (joined.Length() == 0 && joinedByFill)
            joined.Put(' ');
        for (UInt16 n = 0; n < joined.Length(); ++n)
            out.Put(room ? UniChar(' ') : joined.Chars()[n]);
        out.TakeOverflow(joined);
        joined.Clear();
        joinedByFill = false;
    };

    using Kind = ExFormatTokenKind;
    ExFormatTokens tokens(s, length);
    ExFormatToken previous;
    for (ExFormatToken t; tokens.NextInSection(t); previous = t.IsPassedOver() ? previous : t) {
        const UniChar c = t.c;
        const bool inJoin = wholePlaceholders && k == info.integerDigits;
        // Skips among a numerator's or a denominator's placeholders are room before it, where the
        // fraction shows: between its digits they would make it read as another number ('# ?_)?/??'
        // shows 12.37 as 12  27/73).
        const bool amongFraction = (k > info.integerDigits && k < numeratorEnd) || (k > numeratorEnd && k < placeholders);
        if (t.Is(Kind::placeholder)) {
            if (inJoin)
                putJoin();
            ++k;
            const int partLeft = k == info.integerDigits + 1 ? numeratorEnd - k : k == numeratorEnd + 1 ? placeholders - k : 0;
            if (hasFraction)
                PutRoomOfSkipsAmong(tokens, partLeft, out);
            if (k <= info.integerDigits) {
                const int left = wholeRun.placeholders;
                groupPadding.PutBefore(out);
                if (!wholeRun.Put(c, out) && grouped)
                    groupPadding.After(c, left);
            } else if (k <= numeratorEnd) {
                if (hasFraction)
                    numeratorRun.Put(c, out);
            } else if (hasFraction && !fixed) {
                denominatorRun.Put(c, out);
            }
        } else if (t.Is(Kind::literal) && c >= '1' && c <= '9') {
            if (inJoin)
                putJoin();
            // A fixed denominator is written whole, zeros included (as CheckFormat reads it, after the
            // bar); elsewhere a digit is itself, and a '0' after it a placeholder.
            SInt16 end = t.end;
            if (previous.Is(Kind::slash)) {
                while (end < tokens.Length() && IsDigit(s[end]))
                    ++end;
                tokens.SkipTo(end);
            }
            if (hasFraction)
                out.Put(s + t.start, size_t(end - t.start));
        } else if (t.Is(Kind::slash)) {
            if (inJoin)
                putJoin();
            if (hasFraction)
                out.Put('/');
        } else if (inJoin) {
            joinedByFill = joinedByFill || t.Is(Kind::fill);
            if (t.Is(Kind::skip))
                skips.Put(tokens, k, joined);
            else
                PutSharedToken(t, s, joined);
        } else if (t.Is(Kind::skip)) {
            if (!amongFraction)
                skips.Put(tokens, k, out);
        } else {
            PutSharedToken(t, s, out);
        }
    }
    if (wholePlaceholders && k == info.integerDigits)
        putJoin();
}
