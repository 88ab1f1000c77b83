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
    if (CompileGeneral(section, length, info) || CompileNumber(section, length, info)
        || CompileDate(section, length, info))
        return;
    *this = ExFormatPlan();
}

bool ExFormatPlan::AddLiteral(const UniChar* chars, size_t count)
{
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
    mOps[mOpCount++] = {step, width, 0};
    return true;
}

bool ExFormatPlan::CompileGeneral(const UniChar* s, SInt16 length, const SVFormatInfo& info)
{
    if (!(info.flags & kSVFormatGeneral) || (info.flags & kSVFormatTextPlaceholder))
        return false;
    SVFormatInfo changed = info;
    Literals literals;
    CollectLiterals(s, length, changed, literals, PercentSign::shown);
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

    enum class Part { prefix, integer, decimals, suffix };
    Part part = Part::prefix;
    int remaining = info.integerDigits; // integer placeholders still to come
    int decimals = 0;
    ExFormatText literal;
    for (SInt16 i = 0; i < length && s[i] != ';';) {
        const UniChar c = s[i];
        switch (c) {
        case '0':
        case '#':
            if (part == Part::prefix)
                part = Part::integer;
            if (part == Part::integer) {
                if (remaining <= 0 || mFillCount == kMaxFills)
                    return false;
                if (c == '0')
                    mFills[mFillCount++] = {UInt8(remaining), '0'};
                --remaining;
            } else if (part == Part::decimals) {
                // Optional decimals ('#') may only close the run: '0.0##'.
                if (c == '#')
                    ++mOptionalDecimals;
                else if (mOptionalDecimals > 0)
                    return false;
                ++decimals;
            } else {
                return false;
            }
            ++i;
            break;
        case ',':
            // Written only while more placeholders remain than digits, and not after a '#'.
            if (part != Part::integer)
                return false;
            if (s[i - 1] != '#' && remaining > 0) {
                if (mFillCount == kMaxFills)
                    return false;
                mFills[mFillCount++] = {UInt8(remaining), 0};
            }
            ++i;
            break;
        case '.':
            if (part != Part::integer)
                return false;
            part = Part::decimals;
            mPoint = true;
            ++i;
            break;
        case '?':
        case 'E':
        case 'e':
            return false;
        default:
            literal.Clear();
            PutSharedToken(s, length, i, literal);
            if (part != Part::prefix)
                part = Part::suffix;
            if (!AddLiteral(literal.Chars(), literal.Length()))
                return false;
            (part == Part::prefix ? mPrefixLength : mSuffixLength) += UInt8(literal.Length());
            break;
        }
    }
    if (part == Part::prefix || remaining != 0 || decimals != info.decimals)
        return false;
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
    const auto literal = [this](const UniChar* chars, size_t count) {
        const bool joins = mOpCount > 0 && mOps[mOpCount - 1].step == Step::literal
            && mOps[mOpCount - 1].start + mOps[mOpCount - 1].width == mCharCount;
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
    bool afterHour = false;
    bool japanese = false;
    for (SInt16 i = 0; i < length && s[i] != ';';) {
        const UniChar c = s[i];
        const int run = RunLength(s, length, i);
        bool ok = true;
        if (c == 'e' || (japanese && c == 'g'))
            return false; // eras and their years
        switch (c) {
        case 'd':
            if (run <= 2) {
                ok = AddStep(Step::day, UInt8(run));
                mDateFlags |= kSVFormatWroteDayNumber;
            } else if (run == 3) {
                ok = AddStep(Step::dayShortName, 0);
                mDateFlags |= kSVFormatWroteShortDayName;
            } else if (run == 4) {
                ok = AddStep(Step::dayName, 0);
                mDateFlags |= kSVFormatWroteDayName;
            }
            afterHour = false;
            i = SInt16(i + run);
            break;
        case 'm':
            if (run <= 2) {
                bool minutes;
                if (!(flags & kSVFormatDate))
                    minutes = true;
                else if (!(flags & kSVFormatTime))
                    minutes = false;
                else
                    minutes = afterHour || ExFormat::AnyTimeCharFollows(s + i + run, SInt16(length - i - run));
                ok = AddStep(minutes ? Step::minute : Step::month, UInt8(run));
                mDateFlags |= minutes ? kSVFormatWroteMinutes : kSVFormatWroteMonthNumber;
                afterHour = false;
            } else if (run == 3) {
                ok = AddStep(Step::monthShortName, 0);
                mDateFlags |= kSVFormatWroteShortMonthName;
            } else if (run == 4) {
                ok = AddStep(Step::monthName, 0);
                mDateFlags |= kSVFormatWroteMonthName;
            } else if (run == 5) {
                ok = AddStep(Step::monthLetter, 0);
                mDateFlags |= kSVFormatLiteral;
            }
            i = SInt16(i + run);
            break;
        case 'y':
            if (run == 2) {
                ok = AddStep(Step::shortYear, 2);
                mDateFlags |= kSVFormatWroteShortYear;
            } else if (run == 4) {
                ok = AddStep(Step::year, 4);
                mDateFlags |= kSVFormatWroteYear;
            }
            afterHour = false;
            i = SInt16(i + run);
            break;
        case 'h':
            if (run <= 2) {
                ok = AddStep((flags & kSVFormatAmPm) ? Step::hourOf12 : Step::hour, UInt8(run));
                mDateFlags |= kSVFormatWroteHour;
            }
            afterHour = true;
            i = SInt16(i + run);
            break;
        case 's':
            if (run <= 2) {
                ok = AddStep(Step::second, UInt8(run));
                mDateFlags |= kSVFormatWroteSeconds;
            }
            afterHour = true;
            i = SInt16(i + run);
            break;
        case 'A':
        case 'a': {
            const UniChar nextChar = i + 1 < length ? s[i + 1] : 0;
            const bool upper = c == 'A';
            if ((upper && nextChar == 'M') || (!upper && nextChar == 'm')) {
                ok = AddStep(Step::amPm, upper);
                i = SInt16(i + 5);
            } else if (nextChar == '/') {
                ok = AddStep(Step::amPmLetter, upper);
                i = SInt16(i + 3);
            } else {
                ++i;
            }
            afterHour = false;
            break;
        }
        case '0':
            return false; // fractions of a second
        case '[':
            if (SInt32 unit = 0; const int letters = ElapsedFieldAt(s, length, i, unit)) {
                ok = AddStep(unit == 3600 ? Step::elapsedHours : unit == 60 ? Step::elapsedMinutes : Step::elapsedSeconds,
                             UInt8(std::min(letters, 255)));
                afterHour = unit == 3600;
                i = SInt16(i + letters + 2);
                break;
            }
            japanese = japanese || IsJapaneseLocale(s, length, i);
            while (i < length && s[i] != ']')
                ++i;
            ++i;
            break;
        case '.':
            ok = AddStep(Step::decimalPoint, 0);
            ++i;
            break;
        case '/':
            ok = AddStep(Step::dateSeparator, 0);
            ++i;
            break;
        case ':':
            ok = AddStep(Step::timeSeparator, 0);
            ++i;
            break;
        case '\\':
            if (i + 1 < length) {
                const UniChar escaped = s[i + 1];
                ok = escaped == '/' ? AddStep(Step::dateSeparator, 0)
                    : escaped == ':' ? AddStep(Step::timeSeparator, 0)
                                     : literal(&escaped, 1);
            }
            i = SInt16(i + 2);
            break;
        case '"':
            for (++i; ok && i < length && s[i] != '"'; ++i)
                ok = literal(s + i, 1);
            ++i;
            break;
        case '_':
            i = SInt16(i + 2);
            break;
        default:
            if (c == ',' || IsShownLiteral(c))
                ok = literal(&c, 1);
            ++i;
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

bool ExFormatPlan::PutNumber(double value, ExFormatText& out) const
{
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
    for (; decimals > mDecimals - mOptionalDecimals && digits % 10 == 0; --decimals)
        digits /= 10;
    // Groups of three and a separator between them.
    const size_t integerChars = size_t(integerDigits + (mThousands && integerDigits > 0 ? (integerDigits - 1) / 3 : 0));
    const size_t numberChars = integerChars + (mPoint ? 1 + size_t(decimals) : 0);
    size_t fills = 0;
    while (fills < mFillCount && mFills[fills].remaining > integerDigits)
        ++fills;
    UniChar* at = out.Extend(size_t(negative) + mPrefixLength + fills + numberChars + mSuffixLength);
    if (!at)
        return false; // the general renderer cuts it where it ends
    if (negative)
        *at++ = '-';
    for (size_t i = 0; i < mPrefixLength; ++i)
        *at++ = mChars[i];
    for (size_t f = 0; f < fills; ++f)
        *at++ = mFills[f].c ? mFills[f].c : separator;
    at += numberChars;
    UniChar* number = at;
    if (mPoint) {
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
    if (mKind != Kind::dateTime || !SerialToDay(serial, shifted, day))
        return false;
    const UniChar* name = nullptr;
    UInt8 nameLength = 0;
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
            ExFormat::GetDayShortName(UInt16(day.dayOfWeek), name, nameLength);
            out.Put(name, nameLength);
            break;
        case Step::dayName:
            ExFormat::GetDayName(UInt16(day.dayOfWeek), name, nameLength);
            out.Put(name, nameLength);
            break;
        case Step::month:
            PutDecimal(out, day.month, op.width);
            break;
        case Step::monthShortName:
            ExFormat::GetMonthShortName(UInt16(day.month), name, nameLength);
            out.Put(name, nameLength);
            break;
        case Step::monthName:
            ExFormat::GetMonthName(UInt16(day.month), name, nameLength);
            out.Put(name, nameLength);
            break;
        case Step::monthLetter: {
            UniChar letter = '?';
            ExFormat::GetMonthFirstLetter(UInt16(day.month), letter);
            out.Put(letter);
            break;
        }
        case Step::shortYear:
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
            PutDecimal(out, hour == 0 ? 12 : hour > 12 ? hour - 12 : hour, op.width);
            break;
        }
        case Step::minute:
            PutDecimal(out, day.secondOfDay / 60 % 60, op.width);
            break;
        case Step::second:
            PutDecimal(out, day.secondOfDay % 60, op.width);
            break;
        case Step::amPm:
        case Step::amPmLetter: {
            const bool pm = day.secondOfDay >= 12 * 3600;
            out.Put(pm ? (op.width ? 'P' : 'p') : (op.width ? 'A' : 'a'));
            if (op.step == Step::amPm)
                out.Put(op.width ? 'M' : 'm');
            break;
        }
        case Step::elapsedHours:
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
