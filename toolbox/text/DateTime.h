// Date and Time Utilities: the Mac calendar counts seconds from
// 1904-01-01 00:00 local time. The 64-bit forms allow negative seconds
// (dates before 1904); the 32-bit forms are unsigned and end in 2040.
#pragma once

#include "toolbox/MacTypes.h"

typedef SInt64 LongDateTime;

struct DateTimeRec {
    SInt16 year;
    SInt16 month;
    SInt16 day;
    SInt16 hour;
    SInt16 minute;
    SInt16 second;
    SInt16 dayOfWeek; // 1 = Sunday
};

// Fourteen 16-bit fields; callers reach them through ld or as a list.
union LongDateRec {
    struct {
        SInt16 era; // 0 = AD
        SInt16 year;
        SInt16 month; // 1 to 12
        SInt16 day;
        SInt16 hour;
        SInt16 minute;
        SInt16 second;
        SInt16 dayOfWeek; // 1 = Sunday
        SInt16 dayOfYear; // 1 = 1 January
        SInt16 weekOfYear; // weeks start on Sunday; week 1 holds 1 January
        SInt16 pm; // 1 from 12:00 on
        SInt16 res1;
        SInt16 res2;
        SInt16 res3;
    } ld;
    SInt16 list[14];
};
static_assert(sizeof(LongDateRec) == 28);

typedef SInt8 DateForm;
constexpr DateForm shortDate = 0;
constexpr DateForm longDate = 1;
constexpr DateForm abbrevDate = 2;

// Seconds from 1904-01-01 to 1970-01-01.
constexpr SInt64 kMacToUnixEpochSeconds = 2082844800;
// The seconds LongSecondsToDate accepts: years -32767 to 32767.
constexpr LongDateTime kMinLongDateTime = -1094110934400LL; // -32767-01-01 00:00:00
constexpr LongDateTime kMaxLongDateTime = 973973807999LL; // 32767-12-31 23:59:59

/// Seconds since 1904 (64-bit, negative allowed) to a date; seconds outside
/// kMinLongDateTime..kMaxLongDateTime are clamped to that range. No errors.
void LongSecondsToDate(const LongDateTime* lSecs, LongDateRec* lDate);
/// A date to seconds since 1904. Overflowing fields carry into the next larger
/// one (month 13 is January of the next year, day 0 the last day of the month
/// before, minute -1 the last minute of the hour before); era, day of week and
/// the fields after second are ignored. No errors.
void LongDateToSeconds(const LongDateRec* lDate, LongDateTime* lSecs);
/// Unsigned 32-bit seconds since 1904 to a date. No errors.
void SecondsToDate(UInt32 secs, DateTimeRec* d);
/// A date to unsigned 32-bit seconds, normalising as LongDateToSeconds; dates
/// outside 1904 to 2040 wrap modulo 2^32 as on the Mac. No errors.
void DateToSeconds(const DateTimeRec* d, UInt32* secs);

/// The current local time as seconds since 1904 (32-bit, wraps in 2040).
void GetDateTime(UInt32* secs);
/// The current local time as 64-bit seconds since 1904.
void GetLongDateTime(LongDateTime* lSecs);
/// Ticks (1/60 second) since the process started.
UInt32 TickCount();

namespace grix::text {
/// Time that passes only as a script says (tests of what happens over time, run at once):
/// TickCount gives ticks from now on; 0 lets the clock run again from where the script left it.
void SetScriptedTickCount(UInt32 ticks);
} // namespace grix::text

/// A date as text in the short, abbreviated or long form of the 'itl0' (short)
/// or 'itl1' (long, abbreviated) resource given, or the system's when null.
void DateString(UInt32 dateTime, DateForm longFlag, Str255 result, Handle intlHandle);
/// DateString for 64-bit seconds.
void LongDateString(const LongDateTime* dateTime, DateForm longFlag, Str255 result, Handle intlHandle);
/// The time of day as text after the 'itl0' resource given, or the system's when null.
void TimeString(UInt32 dateTime, Boolean wantSeconds, Str255 result, Handle intlHandle);
/// TimeString for 64-bit seconds.
void LongTimeString(const LongDateTime* dateTime, Boolean wantSeconds, Str255 result, Handle intlHandle);
