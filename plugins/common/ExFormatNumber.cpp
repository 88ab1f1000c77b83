// Rendering numbers and texts: section choice, scaling, and the number,
// general and literal renderers.
#include "plugins/common/ExFormat.h"

#include "framework/core/LException.h"
#include "plugins/common/ExFormatRender.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

using namespace ExFormatRender;

namespace {

// The longest text a cell of the spreadsheet program holds: a text section repeating a long text
// ('@@@@') is cut there.
constexpr size_t kLongestShownText = 32767;

bool IsDigit(UniChar c)
{
    return c >= '0' && c <= '9';
}

constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

template <typename Unsigned>
UniChar* PutPairBefore(Unsigned pair, UniChar* end)
{
    *--end = UniChar(kDigitPairs[2 * pair + 1]);
    *--end = UniChar(kDigitPairs[2 * pair]);
    return end;
}

template <typename Unsigned>
UniChar* PutPlainDigitsBefore(Unsigned value, UniChar* end)
{
    for (; value >= 100; value /= 100)
        end = PutPairBefore(value % 100, end);
    if (value >= 10)
        return PutPairBefore(value, end);
    *--end = UniChar('0' + value);
    return end;
}

template <typename Unsigned>
UniChar* PutGroupsBefore(Unsigned value, UniChar separator, UniChar* end)
{
    for (; value >= 1000; value /= 1000) {
        const UInt32 group = UInt32(value % 1000);
        end = PutPairBefore(group % 100, end);
        *--end = UniChar('0' + group / 100);
        *--end = separator;
    }
    return PutPlainDigitsBefore(value, end);
}

// The section's literals with the text in the place of each mark; only the literals without one.
void PutAroundMark(const Literals& literals, const UniChar* text, size_t textLength, ExFormatText& out)
{
    out.TakeOverflow(literals.chars);
    if (literals.onlyMark) {
        out.Put(text, textLength);
        return;
    }
    for (size_t i = 0; i < literals.chars.Length(); ++i) {
        if (literals.marks[i])
            out.Put(text, textLength);
        else
            out.Put(literals.chars.Chars()[i]);
    }
}

// Whether a text section of these flags shows its literals, around its '@' or instead of the
// text; one of a number ("0.00") leaves the text as it is.
bool TextSectionShowsLiterals(UInt32 flags)
{
    const UInt32 kinds = 0xFF | kSVFormatTextPlaceholder;
    return (flags & (kSVFormatTextPlaceholder | kSVFormatGeneral)) || !(flags & kinds);
}

// General's text of a whole number of fewer than ten digits: its digits, as
// SetGeneral writes them, without the general conversion.
bool PutSmallWhole(double value, ExFormatText& out)
{
    if (!(std::fabs(value) < 1e9))
        return false;
    const SInt64 whole = SInt64(value);
    if (double(whole) != value)
        return false;
    const UInt64 magnitude = whole < 0 ? UInt64(-whole) : UInt64(whole);
    const int digits = CountDigits(magnitude);
    UniChar* at = out.Extend(size_t(whole < 0) + size_t(digits));
    if (!at)
        return false;
    if (whole < 0)
        *at++ = '-';
    ExFormatRender::PutDigitsBefore(magnitude, 0, at + digits);
    return true;
}

// General's text of value. It is the cell's text whatever the column's width: exports and
// copies keep every digit General shows, and the cell pane shortens only what it draws.
void PutGeneral(double value, ExFormatText& out)
{
    if (PutSmallWhole(value, out))
        return;
    ExNumberText text;
    text.SetGeneral(value);
    text.FixDecimalPoint(ExFormat::decimalPt);
    out.Put(text.Chars(), text.Length());
}

// Where the trailing zeros among the count decimal digits at digitsAt begin that the section's
// '#' and '?' in the rest of the section stand for: insignificant zeros, which '#' leaves out and
// '?' shows as a space (1.5 under '0.0#' is 1.5). count when there are none.
int FirstInsignificantDecimal(ExFormatTokens rest, const ExNumberText& text, size_t digitsAt, int count)
{
    int first = count;
    int k = 0;
    for (ExFormatToken token; k < count && rest.NextInSection(token);) {
        if (!token.Is(ExFormatTokenKind::placeholder))
            continue;
        if (token.c != '0' && text.At(digitsAt + size_t(k)) == '0') {
            if (first == count)
                first = k;
        } else {
            first = count;
        }
        ++k;
    }
    return first;
}

Handle NewTextHandle(const UniChar* chars, size_t count)
{
    Handle h = NewHandle(Size(count * 2));
    ThrowIfMemFail_(h);
    if (count)
        std::memcpy(*h, chars, count * 2);
    return h;
}

} // namespace

UniChar* ExFormatRender::PutDigitsBefore(UInt64 value, UniChar separator, UniChar* end)
{
    // Most values fit 32 bits, whose divisions are cheaper.
    if (value <= 0xFFFFFFFFu)
        return separator ? PutGroupsBefore(UInt32(value), separator, end) : PutPlainDigitsBefore(UInt32(value), end);
    return separator ? PutGroupsBefore(value, separator, end) : PutPlainDigitsBefore(value, end);
}

UniChar* ExFormatRender::PutDecimalsBefore(UInt64& value, int count, UniChar* end)
{
    for (; count >= 2; count -= 2, value /= 100)
        end = PutPairBefore(value % 100, end);
    if (count > 0) {
        *--end = UniChar('0' + value % 10);
        value /= 10;
    }
    return end;
}

int ExFormatRender::CountDigits(UInt64 value)
{
    static const UInt64 kPowers[20] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000,
        10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000, 1000000000000000,
        10000000000000000, 100000000000000000, 1000000000000000000, 10000000000000000000u};
    // log10(2) is about 1233 / 4096: the bit width gives the count or one
    // more. An odd neighbour has as many digits and keeps 0 at one.
    value |= 1;
    const int low = (std::bit_width(value) * 1233) >> 12;
    return low + 1 - int(value < kPowers[low]);
}

void ExFormatRender::PutDecimal(ExFormatText& out, SInt64 value, int minDigits)
{
    // Days, months, hours, minutes, seconds and years of four digits directly.
    if (value >= 0 && value < 100 && minDigits <= 2) {
        const char* pair = kDigitPairs + 2 * value;
        if (minDigits == 2 || value >= 10)
            out.Put(UniChar(pair[0]));
        out.Put(UniChar(pair[1]));
        return;
    }
    if (value >= 1000 && value < 10000 && minDigits <= 4) {
        const char* high = kDigitPairs + 2 * (value / 100);
        const char* low = kDigitPairs + 2 * (value % 100);
        out.Put(UniChar(high[0]));
        out.Put(UniChar(high[1]));
        out.Put(UniChar(low[0]));
        out.Put(UniChar(low[1]));
        return;
    }
    if (value < 0)
        out.Put('-');
    UniChar digits[20];
    UniChar* const end = digits + 20;
    const UniChar* start = PutDigitsBefore(value < 0 ? UInt64(0) - UInt64(value) : UInt64(value), 0, end);
    for (long i = end - start; i < minDigits; ++i)
        out.Put('0');
    out.Put(start, size_t(end - start));
}

bool ExFormatRender::IsShownLiteral(UniChar c)
{
    switch (c) {
    case ' ': case '$': case '-': case '+': case '/': case '(': case ')': case ':': case '!': case '^':
    case '&': case '\'': case '~': case '{': case '}': case '<': case '>': case '=':
        return true;
    default:
        return c >= 0x80;
    }
}

void ExFormatRender::CollectLiterals(const UniChar* s, SInt16 length, SVFormatInfo& info, Literals& literals,
    PercentSign percent)
{
    using Kind = ExFormatTokenKind;
    literals.chars.Clear();
    literals.marks.reset();
    literals.markCount = 0;
    // A mark counts only where its character fits, so it always stands inside the collected
    // characters; past them the characters overflow.
    const auto putMark = [&literals](UniChar c) {
        if (literals.chars.Length() < ExFormatText::kCapacity) {
            literals.marks.set(literals.chars.Length());
            ++literals.markCount;
        }
        literals.chars.Put(c);
    };
    bool general = false;
    bool other = false;
    ExFormatTokens tokens(s, length);
    for (ExFormatToken t; tokens.NextInSection(t);) {
        switch (t.kind) {
        case Kind::textMark:
            putMark('@');
            break;
        case Kind::general:
            general = true;
            putMark('G');
            break;
        case Kind::color:
        case Kind::condition:
        case Kind::locale:
        case Kind::bracket:
        case Kind::elapsed:
        case Kind::fill: // shows nothing: no content beside General, which keeps its colour
            break;
        case Kind::literal:
            if (t.c == '(' || t.c == ')') {
                literals.chars.Put(t.c);
            } else if (t.c == 'G') { // a lone 'G' stands for "General"
                general = true;
                putMark('G');
            } else {
                other = true;
                if (IsShownLiteral(t.c))
                    literals.chars.Put(t.c);
            }
            break;
        case Kind::percent:
            other = true;
            if (percent == PercentSign::shown)
                literals.chars.Put('%');
            break;
        default:
            // Characters the format shows as they stand: '@ kg' keeps its space.
            other = true;
            PutSharedToken(t, s, literals.chars);
            break;
        }
    }
    if (general && other)
        info.colorIndex = kSVFormatNoColor;
    literals.onlyMark = literals.markCount == 1 && literals.chars.Length() == 1;
}

void ExFormatRender::PutSharedToken(const ExFormatToken& token, const UniChar* code, ExFormatText& out)
{
    using Kind = ExFormatTokenKind;
    switch (token.kind) {
    case Kind::quoted:
        out.Put(token.Inside(code), size_t(token.InsideLength()));
        break;
    case Kind::escaped:
        if (token.end - token.start == 2)
            out.Put(token.c);
        break;
    case Kind::percent:
        out.Put('%');
        break;
    case Kind::locale: {
        // "[$sym-code]": the symbol.
        const UniChar* inside = token.Inside(code);
        for (SInt16 k = 1; k < token.InsideLength() && inside[k] != '-'; ++k)
            out.Put(inside[k]);
        break;
    }
    case Kind::literal:
        if (IsShownLiteral(token.c))
            out.Put(token.c);
        break;
    case Kind::slash:
        out.Put('/');
        break;
    case Kind::exponent: // outside a scientific section only its sign shows
        if (token.c)
            out.Put(token.c);
        break;
    default:
        break;
    }
}

bool ExFormatRender::CommaGroups(const ExFormatToken& placedBefore, ExFormatTokens rest)
{
    ExFormatToken next;
    return placedBefore.Is(ExFormatTokenKind::placeholder) && rest.NextPastRoomInSection(next)
        && next.Is(ExFormatTokenKind::placeholder);
}

bool ExFormatRender::WritesText(const ExFormatToken& token, const UniChar* code)
{
    ExFormatText written;
    PutSharedToken(token, code, written);
    return written.Length() > 0;
}

void ExFormatRender::SkipRoom::Put(const ExFormatTokens& rest, int placeholdersSeen, ExFormatText& out)
{
    if (placeholdersSeen < 0 || placeholdersSeen > mPlaceholders)
        return;
    if (placeholdersSeen > 0 && placeholdersSeen < mPlaceholders) {
        out.Put(' ');
        return;
    }
    if (!mLooked) {
        mLooked = true;
        ExFormatTokens section(rest.Code(), rest.Length());
        for (ExFormatToken t; section.NextInSection(t);) {
            if (!WritesText(t, section.Code()))
                continue;
            if (mFirstTextEnd < 0)
                mFirstTextEnd = t.end;
            mLastTextStart = t.start;
        }
    }
    const bool shownBefore = placeholdersSeen > 0 || (mFirstTextEnd >= 0 && mFirstTextEnd < rest.Position());
    const bool shownAfter = placeholdersSeen < mPlaceholders || mLastTextStart >= rest.Position();
    if (shownBefore && shownAfter)
        out.Put(' ');
}

void ExFormatRender::PutRoomOfSkipsAmong(ExFormatTokens rest, int placeholdersLeft, ExFormatText& out)
{
    for (ExFormatToken t; placeholdersLeft > 0 && rest.NextInSection(t);) {
        if (t.Is(ExFormatTokenKind::placeholder))
            --placeholdersLeft;
        else if (t.Is(ExFormatTokenKind::skip))
            out.Put(' ');
    }
}

void ExFormatRender::FormatFloatPoint(double value, ExNumberText& text, const UniChar* s, SInt16 length,
    const SVFormatInfo& info, ExFormatText& out)
{
    SInt16 signLength = 0;
    const SInt16 integerDigits = ExFormat::FindIntegerDigitsCount(text.Chars(), SInt16(text.Length()), signLength);
    if (info.flags & kSVFormatThousands)
        text.AddThousands(integerDigits, signLength, ExFormat::thousSep);
    const bool scientific = info.flags & kSVFormatScientific;
    const size_t exponentAt = scientific ? text.ExponentPosition() : text.Length();
    const int textExponentDigits = scientific ? text.ExponentDigits() : 0;
    const int textFractionDigits = text.FractionDigits(exponentAt);

    // A negative number in a section of its own sign: the minus leads the
    // whole text, as the spreadsheet program shows it ('0000' gives -0005,
    // '"$"0.00' gives -$1.20).
    size_t r = 0;
    if (text.At(0) == '-') {
        out.Put('-');
        r = 1;
    }
    int p = info.integerDigits;
    // A lone 0 before the point is no significant digit: only '0' placeholders write it, '#' none
    // (0.5 under '#.00' is .50).
    int b = integerDigits == 1 && text.At(r) == '0' ? 0 : integerDigits;
    int decimal = -1; // the decimal place the next placeholder stands for, -1 before the point
    int firstInsignificant = 0;
    // Copies until count digits are out; separators travel with their digits.
    auto copyDigits = [&](int count) {
        int copied = 0;
        while (r < text.Length() && copied < count) {
            const UniChar c = text.At(r++);
            out.Put(c);
            if (IsDigit(c))
                ++copied;
        }
        return copied;
    };

    const int placeholders = info.integerDigits + info.decimals + info.exponentDigits;
    int placeholdersSeen = 0;
    const int exponentStart = scientific ? info.integerDigits + info.decimals : -1;
    SkipRoom skips(placeholders);

    using Kind = ExFormatTokenKind;
    ExFormatTokens tokens(s, length);
    ExFormatToken previous;
    ExFormatToken placedBefore;
    // Grouped thousands run on through the integer placeholders that stand for no digit of the number,
    // in threes from the units wherever the commas stand ('0,0000' shows 5 as 00,005).
    const bool grouped = info.flags & kSVFormatThousands;
    GroupPadding groupPadding;
    bool integerPart = true;
    for (ExFormatToken t; tokens.NextInSection(t);
         previous = t.IsPassedOver() ? previous : t, placedBefore = t.IsRoom() ? placedBefore : t) {
        switch (t.kind) {
        case Kind::placeholder: {
            const UniChar c = t.c;
            bool padding = false;
            groupPadding.PutBefore(out);
            if (placeholdersSeen == exponentStart)
                PutRoomOfSkipsAmong(tokens, info.exponentDigits - 1, out);
            if (c == '?' && value == 0) {
                out.Put(' ');
                padding = true;
            } else if (decimal >= firstInsignificant) {
                if (c == '?')
                    out.Put(' ');
                ++r; // the zero it stands for
                --b;
            } else if (b >= p && b > 0) {
                b -= copyDigits(b - p + 1);
            } else {
                if (c != '#')
                    out.Put(c == '0' ? UniChar('0') : UniChar(' '));
                padding = true;
            }
            if (padding && grouped && integerPart)
                groupPadding.After(c, p);
            --p;
            if (decimal >= 0)
                ++decimal;
            ++placeholdersSeen;
            break;
        }
        case Kind::comma:
            // Beside no digit placeholder a comma shows as it stands ('0\0,' ends on one); beside one it
            // groups or scales, and the number's text has its separators.
            if (!previous.Is(Kind::placeholder) && !previous.Is(Kind::comma) && !CommaGroups(placedBefore, tokens))
                out.Put(',');
            break;
        case Kind::point: {
            // Without integer places the number's integer digits still show
            // (12345 under '.00' is 12345.00).
            if (info.integerDigits == 0 && b > 0 && p == 0)
                b -= copyDigits(b);
            out.Put(ExFormat::decimalPt);
            for (size_t point = r; point < exponentAt; ++point) {
                if (text.At(point) == '.') {
                    r = point + 1;
                    break;
                }
            }
            p = info.decimals;
            b = textFractionDigits;
            decimal = 0;
            integerPart = false;
            firstInsignificant = b == p ? FirstInsignificantDecimal(tokens, text, r, b) : INT_MAX;
            break;
        }
        case Kind::exponent: {
            out.Put(s[t.start]);
            // The format's '+' shows the exponent's sign either way, its '-' and none only a minus.
            const UniChar formatSign = t.c;
            UniChar sign = formatSign;
            if (scientific && exponentAt < text.Length()) {
                r = exponentAt + 1;
                const UniChar textSign = text.At(r);
                if (textSign == '-' || textSign == '+') {
                    ++r;
                    sign = textSign == '-' ? UniChar('-') : formatSign == '+' ? UniChar('+') : UniChar(0);
                }
            }
            if (sign)
                out.Put(sign);
            p = info.exponentDigits;
            b = textExponentDigits;
            decimal = -1;
            integerPart = false;
            break;
        }
        case Kind::skip:
            // Among the exponent's placeholders its room went before them ('0.00E+0_)0' shows
            // 1.23E+ 04, not the exponent 0 and a 4).
            if (!(scientific && placeholdersSeen > exponentStart && placeholdersSeen < placeholders))
                skips.Put(tokens, placeholdersSeen, out);
            break;
        default:
            PutSharedToken(t, s, out);
            break;
        }
    }
}

inline bool ExFormat::ChooseSection(const double* value, Section& section)
{
    if (!mSectionsKnown && !PrepareSections())
        return false;
    const int index = value ? mSections.ForNumber(*value) : mSections.ForText();
    if (index < 0) {
        section = {mCode, 0, nullptr, nullptr, false};
        return true;
    }
    if (!mSectionKnown[index])
        PrepareSection(size_t(index));
    const ExFormatSections::Section& where = mSections[size_t(index)];
    section = {mCode + where.start, where.length, &mSectionInfo[index], &mSectionPlan[index],
        mSections.DropsSign(size_t(index))};
    return true;
}

bool ExFormat::FormatNumber(double& value, UInt8& color, SVFormatInfo& info, UInt8& dateShift, ExFormatText& out)
{
    if (!RenderNumber(value, color, info, dateShift, out))
        return false;
    if (out.Overflowed())
        PutFilledCell(out);
    return true;
}

bool ExFormat::RenderNumber(double& value, UInt8& color, SVFormatInfo& info, UInt8& dateShift, ExFormatText& out)
{
    out.Clear();
    double working = value + 0.0; // no negative zero
    info = SVFormatInfo{kSVFormatGeneral, 0, 0, 0, 0, 0, 0};
    Section section;
    if (!ChooseSection(&working, section))
        return false;

    ExNumberText text;
    if (!section.info) {
        color = kSVFormatNoColor;
        if (std::isfinite(working))
            PutGeneral(working, out);
        else
            PutNumError(out);
        return true;
    }

    if (working < 0 && section.dropsSign)
        working = -working; // the section writes its own sign
    info = *section.info;
    if ((info.flags & kSVFormatParentheses) && !(value < 0))
        info.flags = (info.flags & ~kSVFormatParentheses) | kSVFormatLiteral;
    color = (info.flags & kSVFormatTextPlaceholder) ? kSVFormatNoColor : info.colorIndex;

    if (!(info.flags & (kSVFormatTextPlaceholder | kSVFormatFraction))) {
        for (UInt8 i = 0; i < info.scalingCount; ++i)
            working /= 1000;
    }
    if (!(info.flags & kSVFormatTextPlaceholder) && (info.flags & kSVFormatPercent))
        working *= 100;
    if (!std::isfinite(working)) {
        PutNumError(out);
        return true;
    }

    const UInt32 flags = info.flags;
    const UniChar* s = section.chars;
    const SInt16 length = section.length;
    if (flags & kSVFormatTextPlaceholder) {
        // The Text format shows a number as General does, every one of its 15 digits.
        PutGeneral(working, out);
    } else if (flags & kSVFormatGeneral) {
        if (section.plan->GetKind() == ExFormatPlan::Kind::general) {
            if (section.plan->GeneralDropsColor())
                info.colorIndex = kSVFormatNoColor;
            PutGeneral(working, out);
            return true;
        }
        text.SetGeneral(working);
        text.FixDecimalPoint(decimalPt);
        Literals literals;
        CollectLiterals(s, length, info, literals, PercentSign::shown);
        PutAroundMark(literals, text.Chars(), text.Length(), out);
    } else if (SVFormatIsDate(flags)) {
        const UInt8 shift = (s1904DateSystem || dateShift == 0) ? 0 : dateShift;
        if (shift == 0)
            info.flags |= kSVFormatCounts1904;
        if (mDateRange == DateRange::spreadsheet) {
            // The 1904 system shows a negative serial as the date or time of its magnitude after a
            // minus sign, as both show a count of elapsed time alone ("[h]"); the 1900 system shows
            // no other, nor does either past 9999: '#' fills the cell.
            if (working < 0 && (shift == 0 || CountsOnlyElapsedTime(s, length))) {
                out.Put('-');
                working = -working;
            }
            if (working < 0 || IsPastLastDay(working, shift != 0)) {
                PutFilledCell(out);
                // Still a date to the host and the exporters, so moved as one.
                dateShift = shift;
                if (dateShift == 1)
                    value = Serial1900To1904(value);
                return true;
            }
        }
        if (section.plan->PutDate(working, shift != 0, out)) {
            dateShift = shift;
            if (dateShift == 1)
                value = Serial1900To1904(value);
            info.flags |= section.plan->DateFlags();
            return true;
        }
        const double ownValue = working;
        const UInt8 shiftIn = dateShift;
        LongDateRec date;
        if (!NumToDate(&working, date, dateShift, 0)) {
            PutNumError(out);
            return true;
        }
        // The cell's own value moves, not the copy the section negated or scaled.
        if (dateShift == 1)
            value = Serial1900To1904(value);
        FormatDate(ownValue, shiftIn, date, s, length, info, out);
    } else if (flags & kSVFormatScientific) {
        const int places = info.integerDigits;
        text.SetShown(working, ExNumberText::Notation::scientificWithPoint, info.decimals + places - 1);
        if (places > 1) {
            // The exponent goes in steps of the integer places ("##0.0E+0" is 12.3E+3): a mantissa
            // with fewer integer digits has as many fewer significant digits. Rounding again can only
            // carry within the step, which the point's move pads with zeros.
            const long digits = ExMantissaDigits(text.ExponentValue(), places);
            if (digits < places)
                text.SetShown(working, ExNumberText::Notation::scientificWithPoint, info.decimals + int(digits) - 1);
        }
        text.PreFormatScientific(info);
        FormatFloatPoint(working, text, s, length, info, out);
    } else if (flags & kSVFormatFixed) {
        if (section.plan->PutNumber(working, out))
            return true;
        text.SetShown(working, ExNumberText::Notation::fixedWithPoint, info.decimals);
        FormatFloatPoint(working, text, s, length, info, out);
    } else if (flags & kSVFormatFraction) {
        FormatFract(working, s, length, info, out);
    } else if (flags & kSVFormatInteger) {
        if (section.plan->PutNumber(working, out))
            return true;
        text.SetWhole(working);
        FormatFloatPoint(working, text, s, length, info, out);
    } else if (!(flags & 0xFF) && !(flags & kSVFormatTextPlaceholder)) {
        // Literal text only, with or without a colour: '[Red]"none"'.
        Literals literals;
        CollectLiterals(s, length, info, literals);
        PutAroundMark(literals, nullptr, 0, out);
    } else {
        return false;
    }
    return true;
}

Handle ExFormat::FormatNumber(double& value, UInt8& color, SVFormatInfo& info, UInt8& dateShift)
{
    ExFormatText out;
    if (!FormatNumber(value, color, info, dateShift, out))
        return nullptr;
    return NewTextHandle(out.Chars(), out.Length());
}

bool ExFormat::ShowsTextsAsTheyAre()
{
    if (mShowsTextsAsTheyAre < 0)
        mShowsTextsAsTheyAre = FindWhetherTextsShowAsTheyAre();
    return mShowsTextsAsTheyAre != 0;
}

bool ExFormat::FindWhetherTextsShowAsTheyAre()
{
    Section section;
    if (!ChooseSection(nullptr, section))
        return false; // no code: the text is emptied
    if (!section.info)
        return true;
    if (section.length == 0)
        return false;
    if (!TextSectionShowsLiterals(section.info->flags))
        return true;
    SVFormatInfo info = *section.info;
    Literals literals;
    CollectLiterals(section.chars, section.length, info, literals);
    return literals.onlyMark && info.colorIndex == kSVFormatNoColor;
}

void ExFormat::FormatText(UniChar** text, UInt8& color, UInt8& changed, SVFormatInfo& info)
{
    info = SVFormatInfo{kSVFormatGeneral, 0, 0, 0, 0, 0, 0};
    changed = 0;
    Handle h = reinterpret_cast<Handle>(text);
    Section section;
    if (!ChooseSection(nullptr, section)) {
        color = kSVFormatNoColor;
        if (h)
            SetHandleSize(h, 0);
        return;
    }
    if (!section.info) { // fewer than four sections
        color = kSVFormatNoColor;
        return;
    }
    if (section.length == 0) {
        color = kSVFormatNoColor;
        if (h) {
            changed = GetHandleSize(h) != 0;
            SetHandleSize(h, 0);
        }
        return;
    }
    info = *section.info;
    if (!TextSectionShowsLiterals(info.flags)) {
        color = kSVFormatNoColor;
        return;
    }
    Literals literals;
    CollectLiterals(section.chars, section.length, info, literals);
    color = info.colorIndex;
    if (!h)
        return;
    if (literals.markCount > 0) {
        if (literals.onlyMark)
            return;
        // Every mark is the text ('@@' shows abc as abcabc); the whole stays within the longest text
        // a cell of the spreadsheet program holds.
        const size_t textUnits = size_t(GetHandleSize(h)) / 2;
        const std::vector<UniChar> own(reinterpret_cast<const UniChar*>(*h), reinterpret_cast<const UniChar*>(*h) + textUnits);
        std::vector<UniChar> shown;
        shown.reserve(std::min(kLongestShownText, literals.chars.Length() + literals.markCount * textUnits));
        for (size_t i = 0; i < literals.chars.Length() && shown.size() < kLongestShownText; ++i) {
            if (literals.marks[i])
                shown.insert(shown.end(), own.begin(), own.begin() + std::min(textUnits, kLongestShownText - shown.size()));
            else
                shown.push_back(literals.chars.Chars()[i]);
        }
        SetHandleSize(h, Size(shown.size() * 2));
        ThrowIfMemError_();
        if (!shown.empty())
            std::memcpy(*h, shown.data(), shown.size() * 2);
        changed |= 1;
        return;
    }
    // The section's literals replace the text.
    const Size newSize = Size(literals.chars.Length()) * 2;
    if (GetHandleSize(h) != newSize || (newSize && std::memcmp(*h, literals.chars.Chars(), size_t(newSize)) != 0))
        changed |= 1;
    SetHandleSize(h, newSize);
    ThrowIfMemError_();
    if (newSize)
        std::memcpy(*h, literals.chars.Chars(), size_t(newSize));
}
