/*
 * Checks the conversions between seconds counted from 1904 and calendar dates, in their 64-bit and
 * 32-bit forms, and the date and time texts made from them. Most tests are tables: a date record
 * is turned into seconds and back, which also normalizes its fields and fills in the derived ones,
 * and the result is compared with a known date. The remaining tests cover the limits of the year
 * range, the running clock and the US text forms.
 */
#include "toolbox/text/DateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads a Pascal string: s[0] holds the length and the characters start at s[1], with no
// terminating zero needed.
std::string Text(const Str255 s)
{
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

// One instant in both forms. dayOfWeek counts from Sunday = 1, so the Friday of the epoch is 6,
// and dayOfYear counts from 1.
struct KnownDate {
    LongDateTime seconds;
    SInt16 year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
};

// The values can be checked by hand: 1900-03-01 lies 306 + 3 * 365 = 1401 days before the epoch,
// and 1401 * 86400 = 121046400. The dates on both sides of that midnight have dayOfYear 59 and 60,
// which leaves no room for a February 29.
const KnownDate kKnownDates[] = {
    {0, 1904, 1, 1, 0, 0, 0, 6, 1}, // the epoch, a Friday
    {-121046400, 1900, 3, 1, 0, 0, 0, 5, 60},
    {-121046401, 1900, 2, 28, 23, 59, 59, 4, 59}, // 1900 is no leap year
    {4230328448LL, 2038, 1, 19, 3, 14, 8, 3, 19}, // past the signed 32-bit Unix limit
    {4294967295LL, 2040, 2, 6, 6, 28, 15, 2, 37}, // the last unsigned 32-bit second
    {6216782400LL, 2100, 12, 31, 12, 0, 0, 6, 365},
    {-9588153600LL, 1600, 2, 29, 0, 0, 0, 3, 60},
    {255485145599LL, 9999, 12, 31, 23, 59, 59, 6, 365},
    {-60052752000LL, 1, 1, 1, 0, 0, 0, 2, 1},
    {3880033509LL, 2026, 12, 13, 19, 5, 9, 1, 347},
};

TEST(DateTime, KnownDatesBothWays)
{
    for (const KnownDate& k : kKnownDates) {
        SCOPED_TRACE(k.seconds);
        // Left uninitialized, so each field compared below has to be written by LongSecondsToDate.
        LongDateRec date;
        LongSecondsToDate(&k.seconds, &date);
        EXPECT_EQ(date.ld.era, 0);
        EXPECT_EQ(date.ld.year, k.year);
        EXPECT_EQ(date.ld.month, k.month);
        EXPECT_EQ(date.ld.day, k.day);
        EXPECT_EQ(date.ld.hour, k.hour);
        EXPECT_EQ(date.ld.minute, k.minute);
        EXPECT_EQ(date.ld.second, k.second);
        EXPECT_EQ(date.ld.dayOfWeek, k.dayOfWeek);
        EXPECT_EQ(date.ld.dayOfYear, k.dayOfYear);
        EXPECT_EQ(date.ld.pm, k.hour >= 12);
        // Starts at -1, a value not in the table; starting at 0 would let the epoch row pass even
        // if nothing were written.
        LongDateTime back = -1;
        LongDateToSeconds(&date, &back);
        EXPECT_EQ(back, k.seconds);
    }
}

// The week number comes out only on the way back from seconds, hence the round trip. January 4 and
// 11 are Sundays, and each starts a new week.
TEST(DateTime, WeekOfYearCountsSundayWeeks)
{
    // 2026-01-01 is a Thursday: week 1 runs to Saturday the 3rd.
    struct Case { SInt16 day; SInt16 week; } const cases[] = {{1, 1}, {3, 1}, {4, 2}, {10, 2}, {11, 3}};
    for (const auto& c : cases) {
        LongDateRec date = {};
        date.ld.year = 2026;
        date.ld.month = 1;
        date.ld.day = c.day;
        LongDateTime seconds = 0;
        LongDateToSeconds(&date, &seconds);
        LongSecondsToDate(&seconds, &date);
        EXPECT_EQ(date.ld.weekOfYear, c.week) << c.day;
    }
}

// Fields outside their usual range are accepted on the way to seconds, and the way back gives the
// normalized date.
TEST(DateTime, OverflowingFieldsCarry)
{
    // The first six numbers go in, the last six must come out. Month 0 is December of the year
    // before, so month -13 of 2000 is thirteen months earlier still, November 1998. Second 32767,
    // the largest SInt16, is 9 * 3600 + 6 * 60 + 7, thus 9:06:07.
    struct Case {
        const char* what;
        SInt16 year, month, day, hour, minute, second;
        SInt16 wantYear, wantMonth, wantDay, wantHour, wantMinute, wantSecond;
    } const cases[] = {
        {"month 13", 2000, 13, 1, 0, 0, 0, 2001, 1, 1, 0, 0, 0},
        {"month 0", 2000, 0, 15, 0, 0, 0, 1999, 12, 15, 0, 0, 0},
        {"month -13", 2000, -13, 1, 0, 0, 0, 1998, 11, 1, 0, 0, 0},
        {"day 0", 2000, 3, 0, 0, 0, 0, 2000, 2, 29, 0, 0, 0},
        {"day 32 of January", 2001, 1, 32, 0, 0, 0, 2001, 2, 1, 0, 0, 0},
        {"day 366 of a plain year", 2001, 1, 366, 0, 0, 0, 2002, 1, 1, 0, 0, 0},
        {"hour 24", 2000, 12, 31, 24, 0, 0, 2001, 1, 1, 0, 0, 0},
        {"minute -1", 2000, 1, 1, 0, -1, 0, 1999, 12, 31, 23, 59, 0},
        {"second 3600", 2000, 1, 1, 0, 0, 3600, 2000, 1, 1, 1, 0, 0},
        {"second 32767", 2000, 1, 1, 0, 0, 32767, 2000, 1, 1, 9, 6, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LongDateRec date = {};
        date.ld.year = c.year;
        date.ld.month = c.month;
        date.ld.day = c.day;
        date.ld.hour = c.hour;
        date.ld.minute = c.minute;
        date.ld.second = c.second;
        LongDateTime seconds = 0;
        LongDateToSeconds(&date, &seconds);
        LongSecondsToDate(&seconds, &date);
        EXPECT_EQ(date.ld.year, c.wantYear);
        EXPECT_EQ(date.ld.month, c.wantMonth);
        EXPECT_EQ(date.ld.day, c.wantDay);
        EXPECT_EQ(date.ld.hour, c.wantHour);
        EXPECT_EQ(date.ld.minute, c.wantMinute);
        EXPECT_EQ(date.ld.second, c.wantSecond);

        // The same fields through the 32-bit call. All results fall between 1998 and 2002, which
        // fits an unsigned 32-bit count, so the cast loses nothing. The last member, dayOfWeek, is
        // left 0. In this loop the variable hides the shortDate form used with LongDateString.
        DateTimeRec shortDate = {c.year, c.month, c.day, c.hour, c.minute, c.second, 0};
        UInt32 secs32 = 0;
        DateToSeconds(&shortDate, &secs32);
        EXPECT_EQ(secs32, UInt32(seconds));
    }
}

TEST(DateTime, SecondsOutsideTheYearRangeClamp)
{
    // One second past each limit, and the extremes of the type. The sign of the input tells which
    // limit applies: January of year -32767 or December of year 32767.
    const LongDateTime cases[] = {INT64_MIN, kMinLongDateTime - 1, INT64_MAX, kMaxLongDateTime + 1};
    for (LongDateTime seconds : cases) {
        LongDateRec date;
        LongSecondsToDate(&seconds, &date);
        EXPECT_EQ(date.ld.year, seconds < 0 ? -32767 : 32767);
        EXPECT_EQ(date.ld.month, seconds < 0 ? 1 : 12);
    }
}

TEST(DateTime, ThirtyTwoBitForms)
{
    DateTimeRec date;
    // The largest UInt32. Taken as signed it would be -1, the last second of 1903, so this checks
    // that the count stays unsigned in both directions.
    SecondsToDate(4294967295u, &date);
    EXPECT_EQ(date.year, 2040);
    EXPECT_EQ(date.month, 2);
    EXPECT_EQ(date.day, 6);
    EXPECT_EQ(date.dayOfWeek, 2);
    UInt32 secs = 0;
    DateToSeconds(&date, &secs);
    EXPECT_EQ(secs, 4294967295u);
}

TEST(DateTime, ClockAdvances)
{
    UInt32 now = 0;
    GetDateTime(&now);
    EXPECT_GT(now, 3786825600u); // after 2024-01-01
    LongDateTime longNow = 0;
    GetLongDateTime(&longNow);
    // The second may turn between the two calls, so a small difference is allowed. Subtracting in
    // 64 bits keeps a negative difference from wrapping.
    EXPECT_LE(longNow - SInt64(now), 2);
    const UInt32 first = TickCount();
    // Two calls can fall within the same tick, so equal values pass.
    EXPECT_GE(TickCount(), first);
}

TEST(DateTime, DateAndTimeStringsInUSForms)
{
    // The rows cover the turns of the 12-hour clock: hour 0 is 12 AM, hour 12 is 12 PM and hour 19
    // is 7 PM. The short form keeps two digits of the year, so 1900 ends in "00". In the last row
    // 59 seconds are dropped, not rounded up to 12:01.
    struct Case {
        LongDateTime seconds;
        const char* shortForm;
        const char* abbrevForm;
        const char* longForm;
        const char* time;
        const char* timeWithSeconds;
    } const cases[] = {
        {3880033509LL, "12/13/26", "Sun, Dec 13, 2026", "Sunday, December 13, 2026", "7:05 PM", "7:05:09 PM"},
        {0, "1/1/04", "Fri, Jan 1, 1904", "Friday, January 1, 1904", "12:00 AM", "12:00:00 AM"},
        {-121046400 + 12 * 3600 + 59, "3/1/00", "Thu, Mar 1, 1900", "Thursday, March 1, 1900", "12:00 PM",
            "12:00:59 PM"},
    };
    for (const Case& c : cases) {
        Str255 text;
        LongDateString(&c.seconds, shortDate, text, nullptr);
        EXPECT_EQ(Text(text), c.shortForm);
        LongDateString(&c.seconds, abbrevDate, text, nullptr);
        EXPECT_EQ(Text(text), c.abbrevForm);
        LongDateString(&c.seconds, longDate, text, nullptr);
        EXPECT_EQ(Text(text), c.longForm);
        LongTimeString(&c.seconds, false, text, nullptr);
        EXPECT_EQ(Text(text), c.time);
        LongTimeString(&c.seconds, true, text, nullptr);
        EXPECT_EQ(Text(text), c.timeWithSeconds);
    }
    Str255 text;
    // The 32-bit calls get the seconds of the first row and must give the same texts.
    DateString(3880033509u, longDate, text, nullptr);
    EXPECT_EQ(Text(text), "Sunday, December 13, 2026");
    TimeString(3880033509u, true, text, nullptr);
    EXPECT_EQ(Text(text), "7:05:09 PM");
}

} // namespace
