// The renderers behind ExFormat::FormatNumber and FormatText; internal to the engine.
#pragma once

#include "plugins/common/ExFormat.h"
#include "plugins/common/ExFormatTokens.h"
#include "plugins/common/ExNumberText.h"

#include <bitset>

namespace ExFormatRender {

// Characters the spreadsheet program shows as they stand in a number or date
// section without quotes ("$-+/():!^&'~{}<>=" and the space), and every
// character beyond ASCII (currency signs, no-break spaces).
bool IsShownLiteral(UniChar c);

// Writes a token of the tokens that number and fraction sections share: quoted text, '\\'
// escapes, '%', a "[$sym-code]" currency symbol and shown literals; any other token writes nothing,
// a '_' skip (SkipRoom) and a '*' fill too: a fill repeats its character over the room a column
// leaves, and the text, the cell's whatever its column, has none. code is the section the token
// was read from.
void PutSharedToken(const ExFormatToken& token, const UniChar* code, ExFormatText& out);

// Whether the comma just read from rest groups thousands: a digit placeholder on either side of it,
// fills and skips passed over ('#_(,##0' shows 52099678 as 52,099 ,678). placedBefore is the last
// token before it that is no room (ExFormatToken::IsRoom).
bool CommaGroups(const ExFormatToken& placedBefore, ExFormatTokens rest);

// Whether a token writes text of its own (PutSharedToken).
bool WritesText(const ExFormatToken& token, const UniChar* code);

// The room '_' skips leave in a number or fraction section of a count of digit placeholders: a
// space where the section shows something on either side of one, between two digit placeholders
// ('0_)0' shows 4500 1, '#_)?/?' 12.25 as 12 1/4) or between the number and text before or after
// it ('0_)"x"' shows 64 x, '"x"_(0' x 64); nothing at the ends of the text, where the cell has room
// of its own.
class SkipRoom {
public:
    explicit SkipRoom(int placeholders) : mPlaceholders(placeholders) {}
    // The skip rest (a walk of the section) has just read, after placeholdersSeen of the placeholders.
    void Put(const ExFormatTokens& rest, int placeholdersSeen, ExFormatText& out);

private:
    int mPlaceholders;
    // Where the section's first token writing text ends and its last one starts (-1: none), looked
    // for once, so that a section of many skips stays linear.
    bool mLooked = false;
    SInt16 mFirstTextEnd = -1;
    SInt16 mLastTextStart = -1;
};

// At the first placeholder of a number's part that reads as one number (a numerator, a denominator,
// an exponent), with placeholdersLeft more of them in rest: a space for each skip among them, which
// write nothing where they stand, so that they split no digits ('# ?_)?/??' shows 12.37 as 12  27/73).
void PutRoomOfSkipsAmong(ExFormatTokens rest, int placeholdersLeft, ExFormatText& out);

// The separators a grouped whole number shows among its placeholders that stand for no digit, in
// threes from the units ('0,000' shows 5 as 0,005): after a '0' the separator, after a '?' a space,
// after a '#' none. Each goes before the next placeholder, as the number's own separators go with
// the digit after them, so a skip between shows before it ('0_),000' shows 5 as 0 ,005 as it shows
// 5123 as 5 ,123).
class GroupPadding {
public:
    // After a placeholder that stood for no digit, with placeholdersLeft of them from it on.
    void After(UniChar placeholder, int placeholdersLeft)
    {
        if (placeholder != '#' && placeholdersLeft > 1 && (placeholdersLeft - 1) % 3 == 0)
            mPending = placeholder == '0' ? ExFormat::thousSep : UniChar(' ');
    }
    // Before the next placeholder of the whole number.
    void PutBefore(ExFormatText& out)
    {
        if (mPending) {
            out.Put(mPending);
            mPending = 0;
        }
    }

private:
    UniChar mPending = 0;
};

// A number text laid out over a number section (integer, fixed, scientific).
void FormatFloatPoint(double value, ExNumberText& text, const UniChar* section, SInt16 length,
    const SVFormatInfo& info, ExFormatText& out);

// A value under a fraction section.
void FormatFract(double value, const UniChar* section, SInt16 length, const SVFormatInfo& info, ExFormatText& out);

// A value under a date or time section. ownValue is the serial number in the
// workbook's own date system, shift the caller's date-shift flag.
void FormatDate(double ownValue, UInt8 shift, LongDateRec& date, const UniChar* section, SInt16 length,
    SVFormatInfo& info, ExFormatText& out);

// Seconds since 1904 to a date, as LongSecondsToDate makes it, computed here
// in 32 bits for the years the calendar holds (clamped like it beyond).
void SecondsToDate(SInt64 seconds, LongDateRec& date);

// The day of a date: what a section without times shows.
struct CalendarDay {
    SInt32 year;
    SInt32 month; // 1 to 12
    SInt32 day;
    SInt32 dayOfWeek; // 1 = Sunday
    SInt32 dayOfYear; // 1 = 1 January
    SInt32 secondOfDay;
};

// Days since 1 January 1904 to their day (the calendar's years only); the
// second of the day is left as it is.
void CivilDay(SInt32 days, CalendarDay& date);

// The day and time NumToDate puts a serial number of the workbook's own
// system on (rounded to the second); shifted: a 1900-system number. False for
// what only the general path shows: NaN, infinities, years beyond the calendar.
bool SerialToDay(double serial, bool shifted, CalendarDay& day);

// The seconds a serial number counts in the workbook's own system (what
// "[h]" shows), rounded to the second.
SInt64 ElapsedSeconds(double ownValue);

// Whether the section's only date or time fields are elapsed ones ("[h]", "[mm]", "[ss]"): a
// count, which the spreadsheet program shows for a negative value too, after a minus sign.
bool CountsOnlyElapsedTime(const UniChar* section, SInt16 length);

// Whether a serial number of at least 0 in the workbook's own system (shifted:
// the 1900 system) lies, rounded to the second, on or past 1 January 10000,
// where the spreadsheet program's calendar ends.
bool IsPastLastDay(double serial, bool shifted);

// Whether a locale token of code names a Japanese locale ("[$-411]", "[$-ja-JP]"), under which
// date sections write the era ('g') and its year ('e').
bool IsJapaneseLocale(const ExFormatToken& locale, const UniChar* code);

// Whether the '.' just read from rest starts the digits of a second's fraction: a '0' follows it,
// fills passed over ('m.*-00' shows minutes and hundredths of a second, as 'm.00' does).
bool StartsSecondFraction(ExFormatTokens rest);

// Whether a time letter follows in the rest of a section, which makes a month's letters ('mm')
// minutes: seconds, fractions of a second or elapsed hours before any day or year. decidedAt gets
// where the token that decided starts (the section's end when none did): the answer holds from
// any place up to there.
bool AnyTimeTokenFollows(ExFormatTokens rest);
bool AnyTimeTokenFollows(ExFormatTokens rest, SInt16& decidedAt);

// Whether one or two month letters ('m', 'mm') of a section of these flags are minutes: always in
// a time alone, never in a date alone, else right after an hour or second or before a time letter.
// The rest is read once up to the token that decides, so a section of many such letters stays linear.
class MonthLetters {
public:
    explicit MonthLetters(UInt32 sectionFlags) : mFlags(sectionFlags) {}
    bool AreMinutes(bool afterHour, const ExFormatTokens& rest)
    {
        if (!(mFlags & kSVFormatDate))
            return true;
        if (!(mFlags & kSVFormatTime))
            return false;
        if (afterHour)
            return true;
        if (rest.Position() > mDecidedAt)
            mTimeFollows = AnyTimeTokenFollows(rest, mDecidedAt);
        return mTimeFollows;
    }

private:
    UInt32 mFlags;
    SInt16 mDecidedAt = -1; // the rest was read up to here
    bool mTimeFollows = false;
};

// The name a getter of day or month names (ExFormat::GetDayName...) gives for index.
inline void PutName(void (*get)(UInt16, const UniChar*&, UInt8&), UInt16 index, ExFormatText& out)
{
    const UniChar* name = nullptr;
    UInt8 length = 0;
    get(index, name, length);
    out.Put(name, length);
}

// A whole number in decimal, '-' first when negative, zero-padded to minDigits.
void PutDecimal(ExFormatText& out, SInt64 value, int minDigits);

// Decimal digits of value (1 for 0).
int CountDigits(UInt64 value);
// The digits of value written backwards to end, a separator (when not 0)
// between groups of three; returns where they start.
UniChar* PutDigitsBefore(UInt64 value, UniChar separator, UniChar* end);
// The last count digits of value written backwards to end (zeros where it
// has fewer), which value loses; returns where they start.
UniChar* PutDecimalsBefore(UInt64& value, int count, UniChar* end);

// The literals of a section around the places of its '@' marks (or "General"), each of which is the text.
struct Literals {
    ExFormatText chars;
    std::bitset<ExFormatText::kCapacity> marks; // the characters that are marks
    size_t markCount = 0;
    bool onlyMark = false; // one mark and nothing else
};
// A General section multiplies the number by 100 for its '%', so it shows the sign too.
enum class PercentSign { dropped, shown };
void CollectLiterals(const UniChar* section, SInt16 length, SVFormatInfo& info, Literals& literals,
    PercentSign percent = PercentSign::dropped);

// Display text of values that no section can show: NaN, infinities, dates out of range.
inline void PutNumError(ExFormatText& out)
{
    out.Clear();
    out.PutASCII("#NUM!");
}

// The text of a cell the spreadsheet program fills with '#' whatever its width.
inline void PutFilledCell(ExFormatText& out)
{
    out.Clear();
    for (UInt16 i = 0; i < kExFilledCellLength; ++i)
        out.Put('#');
}

} // namespace ExFormatRender
