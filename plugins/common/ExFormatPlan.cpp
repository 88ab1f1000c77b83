/*
 * Turns a classified format section into small tables once, then plays them back for each value.
 * Compile tries General, then a number, then a date; each reader gives up at what it cannot
 * reproduce, which leaves kind none. A number section leaves a prefix, a suffix, fills and decimal
 * counts for PutNumber, a date section a list of steps for PutDate, and both keep their literal
 * characters in mChars. Separators, the decimal point and day and month names are not stored but
 * read from ExFormat at display time. Both Put functions refuse before they write, so the caller
 * can still turn to the general renderer.
 */
#include "plugins/common/ExFormatPlan.h"

#include "foundation/SVDecimalText.h"
#include "plugins/common/ExFormat.h"
#include "plugins/common/ExFormatRender.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace ExFormatRender;

void ExFormatPlan::Compile(const UniChar* section, SInt16 length, const SVFormatInfo& info)
{
    *this = ExFormatPlan();
    // CompileGeneral sets members only once it has succeeded, and CompileNumber turns date and
    // time flags away before it sets one. A number reader that fails midway does leave members
    // set, which the reset below clears.
    if (CompileGeneral(section, length, info) || CompileNumber(section, length, info)
        || CompileDate(section, length, info))
        return;
    *this = ExFormatPlan();
}

bool ExFormatPlan::AddLiteral(const UniChar* chars, size_t count)
{
    // mCharCount never exceeds kMaxChars, so this subtraction cannot wrap, while adding count to
    // mCharCount could for a huge count. Text that does not fit is refused whole, with nothing
    // copied.
    if (count > kMaxChars - mCharCount)
        return false;
    for (size_t i = 0; i < count; ++i)
        mChars[mCharCount++] = chars[i];
    return true;
}

bool ExFormatPlan::AddStep(Step step, UInt8 width)
{
    if (mOpCount == kMaxOps)
        return false;
    // The start stays 0 here; only literal steps use it, and CompileDate sets it right after
    // adding one.
    mOps[mOpCount++] = {step, width, 0};
    return true;
}

bool ExFormatPlan::CompileGeneral(const UniChar* s, SInt16 length, const SVFormatInfo& info)
{
    if (!(info.flags & kSVFormatGeneral) || (info.flags & kSVFormatTextPlaceholder))
        return false;
    // CollectLiterals may change the classification it is given, so it works on a copy; comparing
    // the colours afterwards tells whether the section's other characters dropped it.
    SVFormatInfo changed = info;
    Literals literals;
    CollectLiterals(s, length, changed, literals, PercentSign::shown);
    // Any literal beside the single mark would have to be shown, and a general plan has no place
    // for one.
    if (!literals.onlyMark)
        return false;
    mKind = Kind::general;
    mDropsColor = changed.colorIndex != info.colorIndex;
    return true;
}

// The shapes FormatFloatPoint lays out in one pass: literals, one run of '0'
// and '#' with separators between, a point and '0' or '#' decimals, literals.
bool ExFormatPlan::CompileNumber(const UniChar* s, SInt16 length, const SVFormatInfo& info)
{
    const UInt32 flags = info.flags;
    if (flags & (kSVFormatTextPlaceholder | kSVFormatGeneral | kSVFormatDate | kSVFormatTime | kSVFormatScientific))
        return false;
    if (flags & kSVFormatFixed)
        mKind = Kind::fixed;
    else if ((flags & kSVFormatInteger) && !(flags & kSVFormatFraction))
        mKind = Kind::integer;
    else
        return false;

    // The parts only move forward, so a placeholder, comma or point that comes after its part has
    // ended refuses the section.
    enum class Part { prefix, integer, decimals, suffix };
    Part part = Part::prefix;
    int remaining = info.integerDigits; // integer placeholders still to come
    int decimals = 0;
    const int placeholders = info.integerDigits + info.decimals;
    SkipRoom skips(placeholders);
    ExFormatText literal;
    using TokenKind = ExFormatTokenKind;
    ExFormatTokens tokens(s, length);
    // The walk checks the section against the counts in info while it fills the tables; a
    // disagreement means no plan.
    for (ExFormatToken t; tokens.NextInSection(t);) {
        switch (t.kind) {
        case TokenKind::placeholder:
            // A '?' shows a space where it stands for no digit, which the fills here do not cover.
            if (t.c == '?')
                return false;
            if (part == Part::prefix)
                part = Part::integer;
            if (part == Part::integer) {
                if (remaining <= 0 || mFillCount == kMaxFills)
                    return false;
                if (t.c == '0') {
                    // Fills are added with remaining falling, which PutNumber relies on to stop at
                    // the first one a digit covers. '0,000' gives {4,'0'}, {4,separator}, {3,'0'},
                    // {2,'0'}, {1,'0'}; 5 has one digit, so the first four are written before it:
                    // 0,005.
                    mFills[mFillCount++] = {UInt8(remaining), '0'};
                    // Grouped, the zeros are in threes from the units (FormatFloatPoint).
                    if ((flags & kSVFormatThousands) && remaining > 1 && (remaining - 1) % 3 == 0) {
                        if (mFillCount == kMaxFills)
                            return false;
                        // The character 0 stands for the thousands separator, which is looked up
                        // only when a number is shown.
                        mFills[mFillCount++] = {UInt8(remaining), 0};
                    }
                }
                // A '#' counts down too but adds no fill, so it writes nothing where it stands for
                // no digit.
                --remaining;
            } else if (part == Part::decimals) {
                // Optional decimals ('#') may only close the run: '0.0##'.
                if (t.c == '#')
                    ++mOptionalDecimals;
                else if (mOptionalDecimals > 0)
                    return false;
                ++decimals;
            } else {
                return false;
            }
            break;
        case TokenKind::comma:
            // The comma writes nothing itself; whether digits are grouped comes from the
            // classification's flag below.
            if (part != Part::integer)
                return false;
            break;
        case TokenKind::point:
            // A section that starts with its point, such as '.00', is refused here, as is a second
            // point.
            if (part != Part::integer)
                return false;
            part = Part::decimals;
            mPoint = true;
            break;
        case TokenKind::exponent:
            return false;
        default:
            literal.Clear();
            // Even a token that writes nothing ends the digits, so '0_)0' is refused at its second
            // '0'.
            if (part != Part::prefix)
                part = Part::suffix;
            // Every placeholder stands before a suffix: one after it is no shape of a plan.
            if (t.Is(TokenKind::skip))
                skips.Put(tokens, part == Part::prefix ? 0 : placeholders, literal);
            else
                PutSharedToken(t, s, literal);
            // Prefix characters all come before suffix ones, so one array with two lengths is
            // enough. The text has fitted into kMaxChars by the time its length is narrowed to
            // UInt8.
            if (!AddLiteral(literal.Chars(), literal.Length()))
                return false;
            (part == Part::prefix ? mPrefixLength : mSuffixLength) += UInt8(literal.Length());
            break;
        }
    }
    // Without a placeholder there is nowhere to put the number, and counts that differ from info
    // would misplace the fills and the decimals.
    if (part == Part::prefix || remaining != 0 || decimals != info.decimals)
        return false;
    // A point goes with the fixed kind and only with it: PutNumber reserves room for the point by
    // mPoint but picks its sign rule by the kind.
    if (mPoint != (mKind == Kind::fixed))
        return false;
    mDecimals = UInt8(decimals);
    mThousands = flags & kSVFormatThousands;
    return true;
}

// Date and time sections to the second, walked as FormatDate walks them.
bool ExFormatPlan::CompileDate(const UniChar* s, SInt16 length, const SVFormatInfo& info)
{
    const UInt32 flags = info.flags;
    if (!SVFormatIsDate(flags))
        return false;
    // Fractions of a second round the time once more, at their digits.
    if ((flags & kSVFormatTime) && info.decimals > 0)
        return false;
    mKind = Kind::dateTime;
    // Appends literal characters and widens the last step when that is a literal ending where
    // these begin, so a run of single characters costs one of the kMaxOps steps, not one each.
    const auto join = [this](const UniChar* chars, size_t count) {
        const bool joins = mOpCount > 0 && mOps[mOpCount - 1].step == Step::literal
            && mOps[mOpCount - 1].start + mOps[mOpCount - 1].width == mCharCount;
        // Taken before AddLiteral moves mCharCount on.
        const size_t start = mCharCount;
        if (!AddLiteral(chars, count))
            return false;
        if (joins) {
            mOps[mOpCount - 1].width = UInt8(mOps[mOpCount - 1].width + count);
            return true;
        }
        if (!AddStep(Step::literal, UInt8(count)))
            return false;
        mOps[mOpCount - 1].start = UInt8(start);
        return true;
    };
    // Skips after something shown are room before what is shown next (FormatDate).
    bool shownYet = false;
    int skipsPending = 0;
    const auto room = [&] {
        static constexpr UniChar kSpace = ' ';
        shownYet = true;
        for (; skipsPending > 0; --skipsPending) {
            if (!join(&kSpace, 1))
                return false;
        }
        return true;
    };
    // Empty quoted text shows nothing, so it must not release the pending skips.
    const auto literal = [&](const UniChar* chars, size_t count) { return (count == 0 || room()) && join(chars, count); };
    // The room goes first, so that its spaces stand before the field.
    const auto step = [&](Step kind, UInt8 width) { return room() && AddStep(kind, width); };
    // A field's step and the Wrote... flag it adds.
    const auto field = [&](Step fieldStep, UInt8 width, UInt32 wrote) {
        mDateFlags |= wrote;
        return step(fieldStep, width);
    };
    // Decides whether 'm' and 'mm' are minutes. In 'h:mm' the hour sets afterHour and the ':'
    // leaves it set, so 'mm' reads as minutes; in 'd/mm' the day clears it.
    MonthLetters minutesOrMonth(flags);
    bool afterHour = false;
    bool japanese = false;
    using TokenKind = ExFormatTokenKind;
    ExFormatTokens tokens(s, length);
    for (ExFormatToken t; tokens.NextInSection(t);) {
        const int run = t.count;
        bool ok = true;
        switch (t.kind) {
        case TokenKind::dateTime:
            switch (t.c) {
            case 'd':
                // A run of a length not listed, here and for the other letters, adds no step and
                // does not refuse the section.
                if (run <= 2)
                    ok = field(Step::day, UInt8(run), kSVFormatWroteDayNumber);
                else if (run == 3)
                    ok = field(Step::dayShortName, 0, kSVFormatWroteShortDayName);
                else if (run == 4)
                    ok = field(Step::dayName, 0, kSVFormatWroteDayName);
                afterHour = false;
                break;
            case 'm':
                if (run <= 2) {
                    const bool minutes = minutesOrMonth.AreMinutes(afterHour, tokens);
                    ok = field(minutes ? Step::minute : Step::month, UInt8(run),
                        minutes ? kSVFormatWroteMinutes : kSVFormatWroteMonthNumber);
                    afterHour = false;
                } else if (run == 3) {
                    ok = field(Step::monthShortName, 0, kSVFormatWroteShortMonthName);
                } else if (run == 4) {
                    ok = field(Step::monthName, 0, kSVFormatWroteMonthName);
                } else if (run == 5) {
                    // This one adds the literal flag, not a Wrote... flag of its own.
                    ok = field(Step::monthLetter, 0, kSVFormatLiteral);
                }
                break;
            case 'y':
                if (run == 2)
                    ok = field(Step::shortYear, 2, kSVFormatWroteShortYear);
                else if (run == 4)
                    ok = field(Step::year, 4, kSVFormatWroteYear);
                afterHour = false;
                break;
            case 'h':
                // The AM/PM flag describes the whole section, so an hour written before the mark
                // already counts by 12.
                if (run <= 2)
                    ok = field((flags & kSVFormatAmPm) ? Step::hourOf12 : Step::hour, UInt8(run), kSVFormatWroteHour);
                afterHour = true;
                break;
            case 's':
                if (run <= 2)
                    ok = field(Step::second, UInt8(run), kSVFormatWroteSeconds);
                afterHour = true;
                break;
            default: // 'g', 'e'
                // A 'g' with no Japanese locale before it writes nothing.
                if (t.c == 'e' || japanese)
                    return false; // eras and their years
                break;
            }
            break;
        case TokenKind::amPm:
            // The width carries the case of the mark here, not a number of digits.
            ok = step(Step::amPm, t.c == 'A');
            afterHour = false;
            break;
        case TokenKind::amPmLetter:
            ok = step(Step::amPmLetter, t.c == 'A');
            afterHour = false;
            break;
        case TokenKind::placeholder:
            if (t.c == '0')
                return false; // fractions of a second
            break;
        case TokenKind::elapsed:
            // Capped because Op keeps the width in a UInt8.
            ok = step(t.c == 'h' ? Step::elapsedHours : t.c == 'm' ? Step::elapsedMinutes : Step::elapsedSeconds,
                UInt8(std::min<int>(t.count, 255)));
            afterHour = t.c == 'h';
            break;
        case TokenKind::locale:
            japanese = japanese || IsJapaneseLocale(t, s);
            break;
        case TokenKind::skip:
            // Skips before anything shown are not counted, and those still pending at the end are
            // never written, so '_(d_)' shows the day alone while 'd_)m' has a space in the
            // middle.
            skipsPending += shownYet ? 1 : 0;
            break;
        case TokenKind::point:
            ok = step(Step::decimalPoint, 0);
            break;
        case TokenKind::slash:
            ok = step(Step::dateSeparator, 0);
            break;
        case TokenKind::escaped:
            if (t.end - t.start == 2) {
                // An escaped '/' or ':' still shows the current separator, not the character
                // itself.
                ok = t.c == '/' ? step(Step::dateSeparator, 0)
                    : t.c == ':' ? step(Step::timeSeparator, 0)
                                 : literal(&t.c, 1);
            }
            break;
        case TokenKind::quoted:
            ok = literal(t.Inside(s), size_t(t.InsideLength()));
            break;
        case TokenKind::comma:
            ok = literal(&t.c, 1);
            break;
        case TokenKind::literal:
            if (t.c == ':')
                ok = step(Step::timeSeparator, 0);
            else if (IsShownLiteral(t.c))
                ok = literal(&t.c, 1);
            break;
        default:
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

bool ExFormatPlan::PutNumber(double value, ExFormatText& out) const
{
    // The shown number as one integer, its decimals included: 12.5 with two decimals is 1250. The
    // sign is handled apart.
    UInt64 digits = 0;
    if ((mKind != Kind::fixed && mKind != Kind::integer) || !SVDecimalText::ShownScaledDigits(value, mDecimals, digits))
        return false;
    // A fixed number keeps its sign when it shows as 0 (-0.00), a whole one does not.
    const bool negative = mKind == Kind::fixed ? std::signbit(value) : value < 0 && digits != 0;
    const UniChar separator = ExFormat::thousSep;
    // The general renderer tells digits by their characters.
    if (mThousands && (separator == 0 || (separator >= '0' && separator <= '9')))
        return false;

    // No integer digit for 0: only the fills of '0' placeholders write one.
    const int integerDigits = digits == 0 ? 0 : std::max(0, CountDigits(digits) - mDecimals);
    // Trailing zero decimals under '#' are insignificant: not written.
    int decimals = mDecimals;
    // Under '0.0##' 12.5 starts as 12500 with three decimals and ends as 125 with one, where the
    // required decimal stops the loop. The integer digits are counted above because this loop
    // shortens digits.
    for (; decimals > mDecimals - mOptionalDecimals && digits % 10 == 0; --decimals)
        digits /= 10;
    // Groups of three and a separator between them.
    const size_t integerChars = size_t(integerDigits + (mThousands && integerDigits > 0 ? (integerDigits - 1) / 3 : 0));
    // The point is counted even when every decimal was dropped, so '0.##' shows 5 as "5.". For
    // 1234567 grouped, the integer part takes 7 digits and 2 separators.
    const size_t numberChars = integerChars + (mPoint ? 1 + size_t(decimals) : 0);
    size_t fills = 0;
    // Only fills whose placeholder lies beyond the number's own digits are written; as remaining
    // falls along the array, they are its first ones.
    while (fills < mFillCount && mFills[fills].remaining > integerDigits)
        ++fills;
    // The exact length is reserved at once, so the writes below need no checks of their own and
    // must add up to this sum.
    UniChar* at = out.Extend(size_t(negative) + mPrefixLength + fills + numberChars + mSuffixLength);
    if (!at)
        return false; // the general renderer cuts it where it ends
    if (negative)
        *at++ = '-';
    for (size_t i = 0; i < mPrefixLength; ++i)
        *at++ = mChars[i];
    for (size_t f = 0; f < fills; ++f)
        *at++ = mFills[f].c ? mFills[f].c : separator;
    // Steps over the number, which is then written backwards from its end, while at stays where
    // the suffix begins.
    at += numberChars;
    UniChar* number = at;
    if (mPoint) {
        // Takes the decimals off digits, which leaves the integer part for PutDigitsBefore: 1250
        // with two decimals writes 50 and leaves 12.
        number = PutDecimalsBefore(digits, decimals, number);
        *--number = ExFormat::decimalPt;
    }
    if (integerDigits > 0)
        PutDigitsBefore(digits, mThousands ? separator : 0, number);
    for (size_t i = 0; i < mSuffixLength; ++i)
        *at++ = mChars[mPrefixLength + i];
    return true;
}

bool ExFormatPlan::PutDate(double serial, bool shifted, ExFormatText& out) const
{
    CalendarDay day;
    // The one test that can fail comes before the first Put, so a refusal leaves out untouched.
    if (mKind != Kind::dateTime || !SerialToDay(serial, shifted, day))
        return false;
    for (size_t n = 0; n < mOpCount; ++n) {
        const Op& op = mOps[n];
        switch (op.step) {
        case Step::literal:
            out.Put(mChars + op.start, op.width);
            break;
        case Step::decimalPoint:
            out.Put(ExFormat::decimalPt);
            break;
        case Step::dateSeparator:
            out.Put(ExFormat::dateSep);
            break;
        case Step::timeSeparator:
            out.Put(ExFormat::timeSep);
            break;
        case Step::day:
            PutDecimal(out, day.day, op.width);
            break;
        case Step::dayShortName:
            PutName(ExFormat::GetDayShortName, UInt16(day.dayOfWeek), out);
            break;
        case Step::dayName:
            PutName(ExFormat::GetDayName, UInt16(day.dayOfWeek), out);
            break;
        case Step::month:
            PutDecimal(out, day.month, op.width);
            break;
        case Step::monthShortName:
            PutName(ExFormat::GetMonthShortName, UInt16(day.month), out);
            break;
        case Step::monthName:
            PutName(ExFormat::GetMonthName, UInt16(day.month), out);
            break;
        case Step::monthLetter: {
            // Shown if the getter leaves the letter unset.
            UniChar letter = '?';
            ExFormat::GetMonthFirstLetter(UInt16(day.month), letter);
            out.Put(letter);
            break;
        }
        case Step::shortYear:
            // The remainder of a negative year is negative, hence abs; 2005 gives 5, padded to 05.
            PutDecimal(out, std::abs(day.year % 100), 2);
            break;
        case Step::year:
            PutDecimal(out, day.year, 4);
            break;
        case Step::hour:
            PutDecimal(out, day.secondOfDay / 3600, op.width);
            break;
        case Step::hourOf12: {
            const int hour = day.secondOfDay / 3600;
            // Midnight and noon both show 12, and 13 shows 1.
            PutDecimal(out, hour == 0 ? 12 : hour > 12 ? hour - 12 : hour, op.width);
            break;
        }
        case Step::minute:
            // 3725 seconds make 62 whole minutes, so 2 past the hour; the seconds step shows the 5
            // left over.
            PutDecimal(out, day.secondOfDay / 60 % 60, op.width);
            break;
        case Step::second:
            PutDecimal(out, day.secondOfDay % 60, op.width);
            break;
        case Step::amPm:
        case Step::amPmLetter: {
            // Noon itself, second 43200, is already PM.
            const bool pm = day.secondOfDay >= 12 * 3600;
            out.Put(pm ? (op.width ? 'P' : 'p') : (op.width ? 'A' : 'a'));
            if (op.step == Step::amPm)
                out.Put(op.width ? 'M' : 'm');
            break;
        }
        case Step::elapsedHours:
            // Counted from the serial number, since secondOfDay has lost the whole days: 1.5 is
            // 129600 seconds and shows 36 hours, or 2160 minutes in the next step.
            PutDecimal(out, ElapsedSeconds(serial) / 3600, op.width);
            break;
        case Step::elapsedMinutes:
            PutDecimal(out, ElapsedSeconds(serial) / 60, op.width);
            break;
        case Step::elapsedSeconds:
            PutDecimal(out, ElapsedSeconds(serial), op.width);
            break;
        }
    }
    return true;
}
