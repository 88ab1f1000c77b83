// The renderers behind ExFormat::FormatNumber and FormatText; internal to the engine.
#pragma once

#include "plugins/common/ExFormat.h"
#include "plugins/common/ExNumberText.h"

namespace ExFormatRender {

// Characters the spreadsheet program shows as they stand in a number or date
// section without quotes ("$-+/():!^&'~{}<>=" and the space), and every
// character beyond ASCII (currency signs, no-break spaces).
bool IsShownLiteral(UniChar c);

// Writes the tokens that number and fraction sections share: quoted text,
// '\\' escapes, '_' skips, '%', a "[$sym-code]" currency symbol and shown
// literals; any other character writes nothing. Advances i past the token.
void PutSharedToken(const UniChar* s, SInt16 length, SInt16& i, ExFormatText& out);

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

// The letters of an elapsed-time field ("[h]", "[mm]", "[SS]"..., in either case) that starts at
// i, 0 when there is none there; unitSeconds gets the seconds one unit of it counts (3600, 60 or 1).
int ElapsedFieldAt(const UniChar* s, SInt16 length, SInt16 i, SInt32& unitSeconds);

// Whether the bracket at i names a Japanese locale ("[$-411]", "[$-ja-JP]"), under which
// date sections write the era ('g') and its year ('e').
bool IsJapaneseLocale(const UniChar* s, SInt16 length, SInt16 i);

// How often the character at i repeats from there on.
int RunLength(const UniChar* s, SInt16 length, SInt16 i);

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

// The literals of a section around the place of its '@' (or "General").
struct Literals {
    ExFormatText chars;
    long mark = -1; // characters collected before the (last) mark; -1 without one
    bool onlyMark = false;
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
