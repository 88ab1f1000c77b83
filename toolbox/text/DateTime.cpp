/*
 * Converts between seconds since 1904 and calendar fields, writes dates and times as text after
 * the 'itl0' and 'itl1' resources, and keeps the tick count. Calendar work goes through a day
 * number counted from 1904-01-01, split off with floor division so that moments before 1904 need
 * no separate path. The 32-bit functions widen their argument or narrow the result around the
 * 64-bit ones. The text functions get their fields from LongSecondsToDate and append to the
 * caller's Pascal string, which stays empty when the resource cannot be used. The tick count is
 * separate and shares only its three atomics with SetScriptedTickCount.
 */
#include "toolbox/text/DateTime.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/IntlResources.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>

namespace {

constexpr SInt64 kSecondsPerDay = 86400;
constexpr SInt64 kDays1904To1970 = 24107;

// C++ division cuts toward zero, so one is taken off when there is a remainder and the signs
// differ. For -1 / 86400 that gives -1 instead of 0, which puts the second before 1904 on day -1.
constexpr SInt64 FloorDiv(SInt64 a, SInt64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// With a positive b the result lies in 0 to b - 1, also for negative a: FloorMod(-1, 7) is 6.
constexpr SInt64 FloorMod(SInt64 a, SInt64 b)
{
    return a - FloorDiv(a, b) * b;
}

// Days since 1904-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithms).
constexpr SInt64 DaysFromCivil(SInt64 year, SInt64 month, SInt64 day)
{
    // The year is taken to start on 1 March, which puts the leap day at its end. January and
    // February therefore belong to the year before.
    year -= month <= 2;
    // The calendar repeats every 400 years, or 146097 days; inside one such era all values are
    // non-negative and plain division is enough.
    const SInt64 era = FloorDiv(year, 400);
    const SInt64 yearOfEra = year - era * 400;
    // Five months from March on have 153 days, and the formula spreads them as 31, 30, 31, 30, 31.
    // April gives (153 + 2) / 5 = 31 and January (1530 + 2) / 5 = 306 days after 1 March.
    const SInt64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const SInt64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The first constant moves the origin from 0000-03-01 to 1970-01-01, the second from there to
    // 1904.
    return era * 146097 + dayOfEra - 719468 + kDays1904To1970;
}

// Also gives the day of the year, 1 = 1 January.
constexpr void CivilFromDays(SInt64 days, SInt64& year, SInt64& month, SInt64& day, SInt64& dayOfYearOut)
{
    const SInt64 z = days - kDays1904To1970 + 719468;
    const SInt64 era = FloorDiv(z, 146097);
    const SInt64 dayOfEra = z - era * 146097;
    // Leap days are taken out before dividing by 365, or the last day of a leap year would open
    // the next one. Day 1460, a 29 February, gives 1459 / 365 = 3, where 1460 / 365 would give 4.
    const SInt64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const SInt64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula, with 0 for March and 11 for February. Day 30 gives 152 / 153 = 0,
    // so 31 March; day 31 gives 157 / 153 = 1, so 1 April.
    const SInt64 mp = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = yearOfEra + era * 400 + (month <= 2);
    // dayOfYear counts from 1 March; 306 days lie between 1 March and 1 January.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // In a common year 1 March is day 0 + 59 + 1 = 60, in a leap year 61; 1 January is 306 - 306 +
    // 1 = 1.
    dayOfYearOut = month <= 2 ? dayOfYear - 306 + 1 : dayOfYear + 59 + leap + 1;
}

static_assert(DaysFromCivil(1904, 1, 1) == 0);
static_assert([] {
    // The day of the year agrees with counting from 1 January on the first and
    // last day of every month, leap years included. Only the days where the
    // count can go wrong are checked, so every compiler's constexpr budget holds.
    for (SInt64 firstYear = 1899; firstYear <= 2001; ++firstYear) {
        for (SInt64 firstMonth = 1; firstMonth <= 12; ++firstMonth) {
            const SInt64 first = DaysFromCivil(firstYear, firstMonth, 1);
            for (const SInt64 days : {first - 1, first}) {
                SInt64 year = 0, month = 0, day = 0, dayOfYear = 0;
                CivilFromDays(days, year, month, day, dayOfYear);
                if (dayOfYear != days - DaysFromCivil(year, 1, 1) + 1)
                    return false;
            }
        }
    }
    return true;
}());
// Ties the limits in the header to the calendar code. They keep each year within the SInt16 field
// of the date records.
static_assert(kMinLongDateTime == DaysFromCivil(-32767, 1, 1) * kSecondsPerDay);
static_assert(kMaxLongDateTime == DaysFromCivil(32768, 1, 1) * kSecondsPerDay - 1);

// Pascal string building, cut at 255 characters.
class PStringBuilder {
public:
    // The first byte is both the string's length and the write position. Clearing it at once gives
    // callers that return early a valid empty string; the buffer must have room for 256 bytes.
    explicit PStringBuilder(StringPtr out) : mOut(out) { mOut[0] = 0; }
    void Add(const UInt8* text, size_t length)
    {
        // The length byte would wrap to 0 after 255, so further text is dropped.
        for (size_t i = 0; i < length && mOut[0] < 255; ++i)
            mOut[++mOut[0]] = text[i];
    }
    void AddChar(UInt8 c) { Add(&c, 1); }
    // A zero-terminated field of at most maxLength bytes.
    void AddField(const UInt8* field, size_t maxLength)
    {
        size_t length = 0;
        while (length < maxLength && field[length] != 0)
            ++length;
        Add(field, length);
    }
    // Digits are collected from the low end and written backwards. The minus sign does not count
    // toward minDigits: -5 with 2 digits gives "-05".
    void AddNumber(SInt64 value, int minDigits)
    {
        if (value < 0) {
            AddChar('-');
            value = -value;
        }
        char digits[24];
        int count = 0;
        // The loop runs at least once, so that 0 gives a digit.
        do {
            digits[count++] = char('0' + value % 10);
            value /= 10;
        } while (value != 0);
        for (int i = count; i < minDigits; ++i)
            AddChar('0');
        while (count > 0)
            AddChar(UInt8(digits[--count]));
    }

private:
    StringPtr mOut;
};

// The resource's bytes, or null when it is shorter than the fields read.
const UInt8* IntlBytes(Handle intlHandle, SInt16 systemID, size_t needed)
{
    Handle h = intlHandle ? intlHandle : GetIntlResource(systemID);
    // A purged handle has a null master pointer, so *h is tested before the size is asked for.
    if (!h || !*h || size_t(GetHandleSize(h)) < needed)
        return nullptr;
    // This points into the handle's own block and holds only while the block stays in place; the
    // callers do not keep it beyond their own call.
    return reinterpret_cast<const UInt8*>(*h);
}

void AppendShortDate(PStringBuilder& out, const LongDateRec& date, const UInt8* itl0)
{
    const UInt8 flags = itl0[kIntl0ShrtDateFmt];
    const UInt8 separator = itl0[kIntl0DateSep];
    static const char* const kOrders[6] = {"mdy", "dmy", "ymd", "myd", "dym", "ydm"};
    const UInt8 order = itl0[kIntl0DateOrder];
    // An order byte outside the table falls back to month, day, year.
    const char* letters = kOrders[order < 6 ? order : 0];
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            out.AddChar(separator);
        switch (letters[i]) {
        case 'm':
            out.AddNumber(date.ld.month, (flags & mntLdingZ) ? 2 : 1);
            break;
        case 'd':
            out.AddNumber(date.ld.day, (flags & dayLdingZ) ? 2 : 1);
            break;
        // FloorMod keeps short years at two digits: 1904 gives "04" and year -1 gives "99",
        // without a minus sign.
        default:
            if (flags & century)
                out.AddNumber(date.ld.year, 4);
            else
                out.AddNumber(FloorMod(date.ld.year, 100), 2);
            break;
        }
    }
}

// The long and abbreviated forms after 'itl1': weekday, then month and day in
// the order of lngDateFmt, then the year, with the separators st0 to st4.
void AppendLongDate(PStringBuilder& out, const LongDateRec& date, const UInt8* itl1, bool abbreviate)
{
    const UInt8 suppress = itl1[kIntl1SuppressDay];
    const bool monthFirst = itl1[kIntl1LngDateFmt] == 0xFF;
    const UInt8 abbrLen = itl1[kIntl1AbbrLen];
    // Names are length-prefixed strings in slots of fixed size. Capping the length keeps a bad
    // length byte from running into the next slot, and abbreviating cuts the name, so "September"
    // with a length of 3 becomes "Sep".
    auto name = [&](size_t at) {
        const UInt8 length = std::min<UInt8>(itl1[at], UInt8(kIntl1NameSize - 1));
        out.Add(itl1 + at + 1, abbreviate ? std::min(length, abbrLen) : length);
    };
    // The separators lie four bytes apart, and one that fills all four has no zero at its end.
    auto separator = [&](int n) { out.AddField(itl1 + kIntl1St0 + 4 * n, 4); };

    separator(0);
    // A suppressed weekday takes its separator with it, whereas a suppressed month or year leaves
    // the separators around it in place.
    if (!(suppress & supDay)) {
        name(kIntl1Days + size_t(date.ld.dayOfWeek - 1) * kIntl1NameSize);
        separator(1);
    }
    auto month = [&] {
        if (!(suppress & supMonth))
            name(kIntl1Months + size_t(date.ld.month - 1) * kIntl1NameSize);
    };
    auto day = [&] { out.AddNumber(date.ld.day, itl1[kIntl1DayLeading0] ? 2 : 1); };
    if (monthFirst) {
        month();
        separator(2);
        day();
    } else {
        day();
        separator(2);
        month();
    }
    separator(3);
    if (!(suppress & supYear))
        out.AddNumber(date.ld.year, 4);
    separator(4);
}

} // namespace

void LongSecondsToDate(const LongDateTime* lSecs, LongDateRec* lDate)
{
    const SInt64 seconds = std::clamp<SInt64>(*lSecs, kMinLongDateTime, kMaxLongDateTime);
    const SInt64 days = FloorDiv(seconds, kSecondsPerDay);
    // Floor division leaves 0 to 86399 here. For -1 second the day is -1 and the rest 86399, which
    // is 23:59:59 on 31 December 1903.
    const SInt64 daySeconds = seconds - days * kSecondsPerDay;
    SInt64 year = 0, month = 0, day = 0, dayOfYear = 0;
    CivilFromDays(days, year, month, day, dayOfYear);

    const SInt64 firstDay = days - dayOfYear + 1;
    // With Sunday as 1, Friday is 6: day 0 gives (0 + 5) % 7 + 1 = 6.
    const SInt64 dayOfWeek = FloorMod(days + 5, 7) + 1; // 1904-01-01 was a Friday
    const SInt64 firstDayOfWeek = FloorMod(firstDay + 5, 7) + 1;

    LongDateRec date = {};
    date.ld.era = 0; // years before 1 are kept as astronomical years (0, -1, ...)
    date.ld.year = SInt16(year);
    date.ld.month = SInt16(month);
    date.ld.day = SInt16(day);
    date.ld.hour = SInt16(daySeconds / 3600);
    date.ld.minute = SInt16(daySeconds / 60 % 60);
    date.ld.second = SInt16(daySeconds % 60);
    date.ld.dayOfWeek = SInt16(dayOfWeek);
    date.ld.dayOfYear = SInt16(dayOfYear);
    // The days of week 1 that fall before 1 January are added before dividing. In 1904, with 1
    // January a Friday, 2 January gives (1 + 5) / 7 + 1 = 1 and Sunday 3 January gives (2 + 5) / 7
    // + 1 = 2.
    date.ld.weekOfYear = SInt16((dayOfYear - 1 + firstDayOfWeek - 1) / 7 + 1);
    date.ld.pm = date.ld.hour >= 12;
    *lDate = date;
}

void LongDateToSeconds(const LongDateRec* lDate, LongDateTime* lSecs)
{
    // Months are carried into the year first, because their lengths differ. Month 13 becomes
    // January of the next year, and month 0 gives -1, so December of the year before.
    const SInt64 months = SInt64(lDate->ld.month) - 1;
    const SInt64 year = SInt64(lDate->ld.year) + FloorDiv(months, 12);
    const SInt64 month = FloorMod(months, 12) + 1;
    // Counting from the first of the month lets the day run over by plain addition: 30 February
    // 2023 is 1 February plus 29 days, or 2 March. The time fields carry the same way.
    const SInt64 days = DaysFromCivil(year, month, 1) + SInt64(lDate->ld.day) - 1;
    *lSecs = days * kSecondsPerDay + SInt64(lDate->ld.hour) * 3600 + SInt64(lDate->ld.minute) * 60
        + SInt64(lDate->ld.second);
}

void SecondsToDate(UInt32 secs, DateTimeRec* d)
{
    const LongDateTime seconds = secs;
    LongDateRec date;
    LongSecondsToDate(&seconds, &date);
    *d = {date.ld.year, date.ld.month, date.ld.day, date.ld.hour, date.ld.minute, date.ld.second,
        date.ld.dayOfWeek};
}

void DateToSeconds(const DateTimeRec* d, UInt32* secs)
{
    LongDateRec date = {};
    date.ld.year = d->year;
    date.ld.month = d->month;
    date.ld.day = d->day;
    date.ld.hour = d->hour;
    date.ld.minute = d->minute;
    date.ld.second = d->second;
    // The cast below keeps the low 32 bits, so -1, the last second of 1903, comes out as
    // 4294967295.
    LongDateTime seconds = 0;
    LongDateToSeconds(&date, &seconds);
    *secs = UInt32(UInt64(seconds));
}

void GetLongDateTime(LongDateTime* lSecs)
{
    const time_t now = std::time(nullptr);
    struct tm local = {};
    // Adding the zone's offset, daylight saving included, to the UTC count gives the local wall
    // clock time that the Mac calendar uses.
    localtime_r(&now, &local);
    *lSecs = SInt64(now) + local.tm_gmtoff + kMacToUnixEpochSeconds;
}

void GetDateTime(UInt32* secs)
{
    LongDateTime seconds = 0;
    GetLongDateTime(&seconds);
    *secs = UInt32(UInt64(seconds));
}

namespace {

// The clock's distance from the steady clock, and a script's time while one holds it.
std::atomic<UInt32> gTicksAdded{0};
std::atomic<bool> gScripted{false};
std::atomic<UInt32> gScriptedTicks{0};

UInt32 ClockTicks()
{
    using namespace std::chrono;
    // The count starts at the first call, which sets this origin; a steady clock does not jump
    // when the system time is changed.
    static const steady_clock::time_point sStart = steady_clock::now();
    const auto elapsed = duration_cast<microseconds>(steady_clock::now() - sStart).count();
    // Multiplying before dividing keeps the fraction: 500000 microseconds give 30 ticks. The
    // result wraps modulo 2^32.
    return UInt32(UInt64(elapsed) * 60 / 1000000);
}

} // namespace

UInt32 TickCount()
{
    if (gScripted.load(std::memory_order_relaxed))
        return gScriptedTicks.load(std::memory_order_relaxed);
    return ClockTicks() + gTicksAdded.load(std::memory_order_relaxed);
}

void grix::text::SetScriptedTickCount(UInt32 ticks)
{
    if (ticks != 0) {
        gScriptedTicks = ticks;
        gScripted = true;
    } else if (gScripted) {
        // The offset lets the clock go on from the scripted value. With the clock at 500 and the
        // script at 200 it is 2^32 - 300, and the unsigned sum in TickCount wraps back to 200.
        gTicksAdded = gScriptedTicks - ClockTicks();
        gScripted = false;
    }
}

void LongDateString(const LongDateTime* dateTime, DateForm longFlag, Str255 result, Handle intlHandle)
{
    PStringBuilder out(result);
    LongDateRec date;
    LongSecondsToDate(dateTime, &date);
    // A handle passed in must hold the resource that fits the form, 'itl0' for short and 'itl1'
    // otherwise; IntlBytes checks only its size.
    if (longFlag == shortDate) {
        if (const UInt8* itl0 = IntlBytes(intlHandle, 0, kIntl0Size))
            AppendShortDate(out, date, itl0);
        return;
    }
    if (const UInt8* itl1 = IntlBytes(intlHandle, 1, kIntl1Size))
        AppendLongDate(out, date, itl1, longFlag == abbrevDate);
}

void DateString(UInt32 dateTime, DateForm longFlag, Str255 result, Handle intlHandle)
{
    const LongDateTime seconds = dateTime;
    LongDateString(&seconds, longFlag, result, intlHandle);
}

void LongTimeString(const LongDateTime* dateTime, Boolean wantSeconds, Str255 result, Handle intlHandle)
{
    PStringBuilder out(result);
    const UInt8* itl0 = IntlBytes(intlHandle, 0, kIntl0Size);
    if (!itl0)
        return;
    LongDateRec date;
    LongSecondsToDate(dateTime, &date);
    const UInt8 cycle = itl0[kIntl0TimeCycle];
    const UInt8 flags = itl0[kIntl0TimeFmt];
    SInt64 hour = date.ld.hour;
    // Midnight and noon both become 0 here. timeCycle12 shows them as 12, another cycle that is
    // not 24-hour keeps the 0.
    if (cycle != timeCycle24) {
        hour %= 12;
        if (hour == 0 && cycle == timeCycle12)
            hour = 12;
    }
    out.AddNumber(hour, (flags & hrLeadingZ) ? 2 : 1);
    out.AddChar(itl0[kIntl0TimeSep]);
    out.AddNumber(date.ld.minute, (flags & minLeadingZ) ? 2 : 1);
    if (wantSeconds) {
        out.AddChar(itl0[kIntl0TimeSep]);
        out.AddNumber(date.ld.second, (flags & secLeadingZ) ? 2 : 1);
    }
    // Twelve-hour times end in the morning or evening string of up to 4 bytes, 24-hour times in
    // one suffix of up to 8.
    if (cycle != timeCycle24)
        out.AddField(itl0 + (date.ld.pm ? kIntl0EveStr : kIntl0MornStr), 4);
    else
        out.AddField(itl0 + kIntl0TimeSuff, 8);
}

void TimeString(UInt32 dateTime, Boolean wantSeconds, Str255 result, Handle intlHandle)
{
    const LongDateTime seconds = dateTime;
    LongTimeString(&seconds, wantSeconds, result, intlHandle);
}
