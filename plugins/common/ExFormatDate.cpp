// Dates and times: serial numbers to dates, date and time sections, and the
// local settings and names read from the international resources.
#include "plugins/common/ExFormat.h"

#include "foundation/EncToUnicodeConv.h"
#include "foundation/SVDecimalText.h"
#include "plugins/common/ExFormatRender.h"
#include "plugins/common/ExFormatTokens.h"
#include "plugins/common/ExUtils.h"
#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/IntlResources.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <tuple>

using namespace ExFormatRender;

namespace {

constexpr SInt64 kSecondsPerDay = 86400;
constexpr SInt64 kDays1900To1904 = 1462;
// Serial 61 of the 1900 system is 1 March 1900; serial 60 is the 29 February it counts.
constexpr SInt64 kFirstDayAfterFalseLeapDay = 61;
// Weekdays of negative day counts are taken after a move by this multiple of 7.
constexpr SInt32 kWeekShift = 7 * 2000000;
// Serial numbers beyond this are no dates the calendar holds (year 32767 and on).
constexpr double kMaxSerialDays = 11000000;

const std::u16string_view kDays[7] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday",
    u"Saturday"};
const std::u16string_view kMonths[12] = {u"January", u"February", u"March", u"April", u"May", u"June", u"July",
    u"August", u"September", u"October", u"November", u"December"};

// A name read from the system, UTF-16.
struct ExName {
    UniChar chars[255];
    UInt8 length = 0;
};

struct NameList {
    ExName names[12];
    UInt8 count = 0;
};

NameList sDaysList;
NameList sShortDaysList;
NameList sMonthsList;
NameList sShortMonthsList;

// A Pascal string of the system's script, cut to the bytes available.
void SetName(ExName& name, const UInt8* pascal, size_t available, EncToUnicodeConv& convert)
{
    const size_t length = available == 0 ? 0 : std::min<size_t>(pascal[0], available - 1);
    for (size_t i = 0; i < length; ++i)
        name.chars[i] = convert.Translate(pascal[1 + i]);
    name.length = UInt8(length);
}

void EnglishName(std::u16string_view word, const UniChar*& name, UInt8& length)
{
    name = reinterpret_cast<const UniChar*>(word.data());
    length = UInt8(word.size());
}

UInt16 ReadBE16(const UInt8* p)
{
    return UInt16(p[0] << 8 | p[1]);
}

UInt32 ReadBE32(const UInt8* p)
{
    return UInt32(ReadBE16(p)) << 16 | ReadBE16(p + 2);
}

// An abbreviated-names table of an extended 'itl1': s16 count, Pascal strings.
void ReadNameTable(const UInt8* resource, size_t size, size_t fieldAt, NameList& list, UInt8 maxNames,
    EncToUnicodeConv& convert)
{
    const UInt32 offset = ReadBE32(resource + fieldAt);
    const UInt32 length = ReadBE32(resource + fieldAt + 4);
    if (offset > size || length > size - offset || length < 2)
        return;
    const UInt8* table = resource + offset;
    const SInt16 count = SInt16(ReadBE16(table));
    size_t at = 2;
    for (SInt16 n = 0; n < count && list.count < maxNames && at < length; ++n) {
        SetName(list.names[list.count++], table + at, length - at, convert);
        at += 1 + table[at];
    }
}

// The eras of the Japanese calendar from Meiji on: first day, initial and name.
struct Era {
    SInt32 year;
    SInt32 month;
    SInt32 day;
    UniChar initial;
    std::u16string_view name;
};
const Era kEras[] = {
    {1868, 9, 8, 'M', u"\u660E\u6CBB"}, // Meiji
    {1912, 7, 30, 'T', u"\u5927\u6B63"}, // Taisho
    {1926, 12, 25, 'S', u"\u662D\u548C"}, // Showa
    {1989, 1, 8, 'H', u"\u5E73\u6210"}, // Heisei
    {2019, 5, 1, 'R', u"\u4EE4\u548C"}, // Reiwa
};

// The era of a day; null before Meiji.
const Era* EraOf(SInt32 year, SInt32 month, SInt32 day)
{
    const Era* found = nullptr;
    for (const Era& era : kEras) {
        if (std::tie(year, month, day) >= std::tie(era.year, era.month, era.day))
            found = &era;
    }
    return found;
}

// Excel's own calendar for the first 61 days of its 1900 system: day 0 is
// 1900-01-00, day 60 the 1900-02-29 that never was, and 1900-01-01 a Sunday.
bool IsEarlySerial(SInt64 serialSeconds)
{
    return serialSeconds >= 0 && serialSeconds < kFirstDayAfterFalseLeapDay * kSecondsPerDay;
}

void EarlyExcelDay(SInt64 day, CalendarDay& date)
{
    date.year = 1900;
    date.month = day <= 31 ? 1 : 2;
    date.day = SInt32(day <= 31 ? day : day - 31);
    date.dayOfWeek = SInt32((day + 6) % 7 + 1);
    date.dayOfYear = SInt32(day);
}

void EarlyExcelDate(SInt64 serialSeconds, LongDateRec& date)
{
    const SInt64 day = serialSeconds / kSecondsPerDay;
    const SInt64 daySeconds = serialSeconds - day * kSecondsPerDay;
    CalendarDay calendar;
    EarlyExcelDay(day, calendar);
    date = {};
    date.ld.year = SInt16(calendar.year);
    date.ld.month = SInt16(calendar.month);
    date.ld.day = SInt16(calendar.day);
    date.ld.hour = SInt16(daySeconds / 3600);
    date.ld.minute = SInt16(daySeconds / 60 % 60);
    date.ld.second = SInt16(daySeconds % 60);
    date.ld.dayOfWeek = SInt16(calendar.dayOfWeek);
    date.ld.dayOfYear = SInt16(calendar.dayOfYear);
    date.ld.weekOfYear = SInt16((day + 6) / 7);
    date.ld.pm = date.ld.hour >= 12;
}

// Seconds counted in the workbook's own date system to seconds since 1904;
// shifted: a 1900-system count. Before day 0 the days run back from it, as
// the conversions to and from 1904 count them.
SInt64 SecondsSince1904(SInt64 serialSeconds, bool shifted)
{
    const SInt64 epochDays = serialSeconds < 0 ? kDays1900To1904 - 1 : kDays1900To1904;
    return serialSeconds - (shifted ? epochDays * kSecondsPerDay : 0);
}

// Seconds counted in the workbook's own date system to a date; shifted: a
// 1900-system count, moved to the 1904 epoch.
void SerialSecondsToDate(SInt64 serialSeconds, bool shifted, LongDateRec& date)
{
    if (shifted && IsEarlySerial(serialSeconds)) {
        EarlyExcelDate(serialSeconds, date);
        return;
    }
    SecondsToDate(SecondsSince1904(serialSeconds, shifted), date);
}

bool IsCalendarSerial(double serial)
{
    return std::isfinite(serial) && std::fabs(serial) <= kMaxSerialDays;
}

// The serial number's whole days (towards zero) and the seconds of the rest.
double DaySeconds(double serial, SInt64& days)
{
    days = SInt64(serial);
    return double(kSecondsPerDay) * (serial - double(days));
}

SInt64 FloorDiv(SInt64 a, SInt64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

void ExFormatRender::CivilDay(SInt32 days, CalendarDay& date)
{
    // Within the calendar's years every count below fits 32 bits. Civil days
    // (C. Neri and L. Schneider's Euclidean affine functions) count from
    // 1 March of year -40000, so that the divisions are unsigned; weekdays are
    // moved by a multiple of 7 for the same reason.
    constexpr SInt32 kYearShift = 40000;
    // 719468: days from 0000-03-01 to 1970; 24107: days from 1904 to 1970; 146097: days of 400 years.
    const UInt32 marchDays = UInt32(days - 24107 + 719468 + kYearShift / 400 * 146097);
    const UInt32 centuryQuarters = 4 * marchDays + 3;
    const UInt32 century = centuryQuarters / 146097;
    const UInt32 yearQuarters = centuryQuarters % 146097 / 4 * 4 + 3;
    const UInt64 yearProduct = UInt64(2939745) * yearQuarters;
    const UInt32 yearOfCentury = UInt32(yearProduct >> 32);
    const UInt32 marchDay = UInt32(yearProduct) / 2939745 / 4; // 0 = 1 March
    const UInt32 monthDay = 2141 * marchDay + 197913;
    const bool january = marchDay >= 306; // January or February of the next year
    date.day = SInt32(monthDay % 65536 / 2141 + 1);
    date.month = SInt32(monthDay / 65536) - (january ? 12 : 0);
    date.year = SInt32(100 * century + yearOfCentury + january) - kYearShift;
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    // marchDay counts from 1 March; 306 days lie between 1 March and 1 January.
    date.dayOfYear = date.month <= 2 ? SInt32(marchDay) - 306 + 1 : SInt32(marchDay) + 59 + leap + 1;
    date.dayOfWeek = SInt32(UInt32(days + 5 + kWeekShift) % 7) + 1; // 1904-01-01 was a Friday
}

void ExFormatRender::SecondsToDate(SInt64 seconds, LongDateRec& date)
{
    if (seconds < kMinLongDateTime || seconds > kMaxLongDateTime) {
        LongSecondsToDate(&seconds, &date); // clamps
        return;
    }
    const SInt64 wholeDays = FloorDiv(seconds, kSecondsPerDay);
    const UInt32 daySeconds = UInt32(seconds - wholeDays * kSecondsPerDay);
    const SInt32 days = SInt32(wholeDays);
    CalendarDay calendar;
    CivilDay(days, calendar);
    const SInt32 firstDay = days - calendar.dayOfYear + 1;
    const SInt32 firstDayOfWeek = SInt32(UInt32(firstDay + 5 + kWeekShift) % 7) + 1;

    date = {};
    date.ld.year = SInt16(calendar.year);
    date.ld.month = SInt16(calendar.month);
    date.ld.day = SInt16(calendar.day);
    date.ld.hour = SInt16(daySeconds / 3600);
    date.ld.minute = SInt16(daySeconds / 60 % 60);
    date.ld.second = SInt16(daySeconds % 60);
    date.ld.dayOfWeek = SInt16(calendar.dayOfWeek);
    date.ld.dayOfYear = SInt16(calendar.dayOfYear);
    date.ld.weekOfYear = SInt16((calendar.dayOfYear - 1 + firstDayOfWeek - 1) / 7 + 1);
    date.ld.pm = date.ld.hour >= 12;
}

bool ExFormatRender::SerialToDay(double serial, bool shifted, CalendarDay& day)
{
    if (!IsCalendarSerial(serial))
        return false;
    SInt64 days = 0;
    const double daySeconds = DaySeconds(serial, days);
    const SInt64 serialSeconds = days * kSecondsPerDay + SInt64(ExRoundHalfAway(daySeconds));
    if (shifted && IsEarlySerial(serialSeconds)) {
        EarlyExcelDay(serialSeconds / kSecondsPerDay, day);
        day.secondOfDay = SInt32(serialSeconds % kSecondsPerDay);
        return true;
    }
    const SInt64 seconds = SecondsSince1904(serialSeconds, shifted);
    if (seconds < kMinLongDateTime || seconds > kMaxLongDateTime)
        return false;
    const SInt64 wholeDays = FloorDiv(seconds, kSecondsPerDay);
    CivilDay(SInt32(wholeDays), day);
    day.secondOfDay = SInt32(seconds - wholeDays * kSecondsPerDay);
    return true;
}

SInt64 ExFormatRender::ElapsedSeconds(double ownValue)
{
    const double wholeDays = std::trunc(ownValue);
    return SInt64(wholeDays) * kSecondsPerDay
        + SInt64(ExRoundHalfAway(double(kSecondsPerDay) * (ownValue - wholeDays)));
}

bool ExFormatRender::CountsOnlyElapsedTime(const UniChar* s, SInt16 length)
{
    using Kind = ExFormatTokenKind;
    bool elapsed = false;
    ExFormatTokens tokens(s, length);
    for (ExFormatToken token; tokens.NextInSection(token);) {
        if (token.Is(Kind::elapsed))
            elapsed = true;
        else if (token.Is(Kind::dateTime) || token.Is(Kind::amPm) || token.Is(Kind::amPmLetter)
            || (token.Is(Kind::placeholder) && token.c == '0')
            || (token.Is(Kind::literal) && (token.c == 'A' || token.c == 'a' || token.c == 'P' || token.c == 'p')))
            return false; // a field of the clock or the calendar
    }
    return elapsed;
}

bool ExFormatRender::IsPastLastDay(double serial, bool shifted)
{
    // 1 January 10000 in each system.
    const double lastDay = shifted ? ExFormat::kFirstSerialPast9999 : ExFormat::kFirstSerialPast9999 - double(kDays1900To1904);
    return serial >= lastDay || ElapsedSeconds(serial) >= SInt64(lastDay) * kSecondsPerDay;
}

bool ExFormat::NumToDate(double* value, LongDateRec& date, UInt8& shift, UInt8 truncate)
{
    const double serial = *value;
    if (!IsCalendarSerial(serial))
        return false;
    if (s1904DateSystem || shift == 0)
        shift = 0;
    SInt64 days = 0;
    const double daySeconds = DaySeconds(serial, days);
    double whole = ExRoundHalfAway(daySeconds);
    double milliseconds = ExRoundHalfAway(1000 * (daySeconds - whole));
    if (truncate && milliseconds < 0) {
        whole = std::trunc(daySeconds);
        milliseconds = std::min(999.0, ExRoundHalfAway(1000 * (daySeconds - whole)));
    }
    SerialSecondsToDate(days * kSecondsPerDay + SInt64(whole), shift != 0, date);
    date.ld.res1 = SInt16(milliseconds);
    if (shift)
        *value = Serial1900To1904(serial);
    return true;
}

// Day 0 of the 1900 system is the last day of 1899, and the count is one day
// ahead of the calendar until the false 29 February; a negative serial shows
// no date, and counts back from day 0 so that both directions agree on it.
double ExFormat::Serial1900To1904(double serial)
{
    const bool early = serial < kFirstDayAfterFalseLeapDay - 1;
    return serial - double(early ? kDays1900To1904 - 1 : kDays1900To1904);
}

double ExFormat::Serial1904To1900(double serial)
{
    const double moved = serial + double(kDays1900To1904);
    const bool early = moved - 1 < kFirstDayAfterFalseLeapDay - 1;
    return early ? moved - 1 : moved;
}

void ExFormat::LongDateTimeToExcelNum(LongDateTime seconds, double milliseconds, double& value)
{
    value = (double(seconds) + milliseconds / 1000) / kSecondsPerDay;
}

bool ExFormatRender::StartsSecondFraction(ExFormatTokens rest)
{
    ExFormatToken next;
    return rest.NextBesideInSection(next) && next.Is(ExFormatTokenKind::placeholder) && next.c == '0';
}

bool ExFormatRender::AnyTimeTokenFollows(ExFormatTokens rest)
{
    SInt16 decidedAt = 0;
    return AnyTimeTokenFollows(rest, decidedAt);
}

bool ExFormatRender::AnyTimeTokenFollows(ExFormatTokens rest, SInt16& decidedAt)
{
    using Kind = ExFormatTokenKind;
    for (ExFormatToken token; rest.NextInSection(token);) {
        decidedAt = token.start;
        switch (token.kind) {
        case Kind::elapsed:
            if (token.c == 'h')
                return true;
            break;
        case Kind::point:
            if (StartsSecondFraction(rest))
                return true;
            break;
        case Kind::dateTime:
            if (token.c == 's')
                return true;
            if (token.c == 'd' || token.c == 'y')
                return false;
            break; // 'h' and 'm' do not decide
        default:
            break;
        }
    }
    decidedAt = rest.Length();
    return false;
}

bool ExFormatRender::IsJapaneseLocale(const ExFormatToken& locale, const UniChar* code)
{
    // "$sym-locale": the locale after the currency symbol, as a hexadecimal LCID or a name.
    const UniChar* s = locale.Inside(code);
    const SInt16 end = locale.InsideLength();
    SInt16 at = 1;
    while (at < end && s[at] != '-')
        ++at;
    if (at >= end)
        return false;
    ++at;
    const auto lower = [](UniChar c) { return UniChar(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    if (end - at >= 2 && lower(s[at]) == 'j' && lower(s[at + 1]) == 'a' && (end - at == 2 || s[at + 2] == '-'))
        return true;
    UInt32 lcid = 0;
    for (SInt16 k = at; k < end; ++k) {
        const UniChar c = lower(s[k]);
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0 || k - at >= 8)
            return false;
        lcid = lcid << 4 | UInt32(digit);
    }
    return end > at && (lcid & 0xFFFF) == 0x0411;
}

void ExFormatRender::FormatDate(double ownValue, UInt8 shift, LongDateRec& date, const UniChar* s, SInt16 length,
    SVFormatInfo& info, ExFormatText& out)
{
    UInt32 flags = info.flags; // the record is packed: work on a copy
    // A time showing fractions of a second is rounded once, at the digits
    // shown: 59.96 seconds under 'ss.0' is 00.0 of the next minute, and whole
    // seconds never count the fraction twice.
    const int digits = std::min<int>(info.decimals, 9);
    SInt64 fractionUnits = 0;
    SInt64 elapsed = ElapsedSeconds(ownValue); // what "[h]", "[m]" and "[s]" count
    if ((flags & kSVFormatTime) && digits > 0) {
        SInt64 scale = 1;
        for (int n = 0; n < digits; ++n)
            scale *= 10;
        const double wholeDays = std::trunc(ownValue);
        const SInt64 units = SInt64(ExRoundHalfAway((ownValue - wholeDays) * double(kSecondsPerDay) * double(scale)));
        const SInt64 seconds = FloorDiv(units, scale);
        fractionUnits = units - seconds * scale;
        elapsed = SInt64(wholeDays) * kSecondsPerDay + seconds;
        SerialSecondsToDate(SInt64(wholeDays) * kSecondsPerDay + seconds, shift && !ExFormat::s1904DateSystem, date);
    }
    const UInt32 sectionFlags = flags;
    MonthLetters minutesOrMonth(sectionFlags);
    bool afterHour = false;
    bool japanese = false;
    int digitsLeft = digits; // of the second's fraction, one for each '0'
    SInt64 fractionRest = fractionUnits;
    SInt64 fractionScale = 1;
    for (int n = 1; n < digits; ++n)
        fractionScale *= 10;

    // A skip is room of a space between two things the section shows ('h_)mm' shows 18 00,
    // '"at"_(h:mm' at 18:00), as in a number; none at the ends of the text.
    const UInt16 textStart = out.Length(); // after a minus sign
    UInt16 skipsPending = 0;

    using Kind = ExFormatTokenKind;
    ExFormatTokens tokens(s, length);
    for (ExFormatToken t; tokens.NextInSection(t);) {
        const int run = t.count;
        const UInt16 tokenStart = out.Length();
        switch (t.kind) {
        case Kind::skip:
            if (tokenStart > textStart)
                ++skipsPending;
            break;
        case Kind::dateTime:
            switch (t.c) {
            case 'd':
                if (run <= 2) {
                    PutDecimal(out, date.ld.day, run);
                    flags |= kSVFormatWroteDayNumber;
                } else if (run == 3) {
                    PutName(ExFormat::GetDayShortName, UInt16(date.ld.dayOfWeek), out);
                    flags |= kSVFormatWroteShortDayName;
                } else if (run == 4) {
                    PutName(ExFormat::GetDayName, UInt16(date.ld.dayOfWeek), out);
                    flags |= kSVFormatWroteDayName;
                }
                afterHour = false;
                break;
            case 'm':
                if (run <= 2) {
                    const bool minutes = minutesOrMonth.AreMinutes(afterHour, tokens);
                    PutDecimal(out, minutes ? date.ld.minute : date.ld.month, run);
                    flags |= minutes ? kSVFormatWroteMinutes : kSVFormatWroteMonthNumber;
                    afterHour = false;
                } else if (run == 3) {
                    PutName(ExFormat::GetMonthShortName, UInt16(date.ld.month), out);
                    flags |= kSVFormatWroteShortMonthName;
                } else if (run == 4) {
                    PutName(ExFormat::GetMonthName, UInt16(date.ld.month), out);
                    flags |= kSVFormatWroteMonthName;
                } else if (run == 5) {
                    UniChar letter = '?';
                    ExFormat::GetMonthFirstLetter(UInt16(date.ld.month), letter);
                    out.Put(letter);
                    flags |= kSVFormatLiteral;
                }
                break;
            case 'y':
                if (run == 2) {
                    PutDecimal(out, std::abs(date.ld.year % 100), 2);
                    flags |= kSVFormatWroteShortYear;
                } else if (run == 4) {
                    PutDecimal(out, date.ld.year, 4);
                    flags |= kSVFormatWroteYear;
                }
                afterHour = false;
                break;
            case 'h':
                if (run <= 2) {
                    int hour = date.ld.hour;
                    if (sectionFlags & kSVFormatAmPm) {
                        if (hour == 0)
                            hour = 12;
                        else if (hour > 12)
                            hour -= 12;
                    }
                    PutDecimal(out, hour, run);
                    flags |= kSVFormatWroteHour;
                }
                afterHour = true;
                break;
            case 's':
                if (run <= 2) {
                    PutDecimal(out, date.ld.second, run);
                    flags |= kSVFormatWroteSeconds;
                }
                afterHour = true;
                break;
            default: { // 'g', 'e'
                if (t.c == 'g' && !japanese)
                    break;
                // The era by its initial, the first character of its name or the name; the year of
                // the era (1 for its first year), the year itself before Meiji and outside the
                // Japanese calendar.
                const Era* era = japanese ? EraOf(date.ld.year, date.ld.month, date.ld.day) : nullptr;
                if (t.c == 'e')
                    PutDecimal(out, era ? date.ld.year - era->year + 1 : date.ld.year, std::min(run, 2));
                else if (era && run == 1)
                    out.Put(era->initial);
                else if (era)
                    out.Put(reinterpret_cast<const UniChar*>(era->name.data()), run == 2 ? 1 : era->name.size());
                break;
            }
            }
            break;
        case Kind::amPm:
        case Kind::amPmLetter: {
            const bool upper = t.c == 'A';
            out.Put(date.ld.pm ? (upper ? 'P' : 'p') : (upper ? 'A' : 'a'));
            if (t.Is(Kind::amPm))
                out.Put(upper ? 'M' : 'm');
            afterHour = false;
            break;
        }
        case Kind::placeholder:
            // Each '0' writes the next digit of the second's fraction ('ss.0,0' splits two digits).
            if (t.c == '0' && digitsLeft > 0) {
                out.Put(UniChar('0' + fractionRest / fractionScale));
                fractionRest %= fractionScale;
                fractionScale /= 10;
                --digitsLeft;
            }
            break;
        case Kind::elapsed: {
            const SInt32 unit = t.c == 'h' ? 3600 : t.c == 'm' ? 60 : 1;
            PutDecimal(out, elapsed / unit, t.count);
            afterHour = unit == 3600;
            break;
        }
        case Kind::locale:
            japanese = japanese || IsJapaneseLocale(t, s);
            break;
        case Kind::point:
            out.Put(ExFormat::decimalPt);
            break;
        case Kind::slash:
            out.Put(ExFormat::dateSep);
            break;
        case Kind::escaped:
            if (t.end - t.start == 2)
                out.Put(t.c == '/' ? ExFormat::dateSep : t.c == ':' ? ExFormat::timeSep : t.c);
            break;
        case Kind::quoted:
            out.Put(t.Inside(s), size_t(t.InsideLength()));
            break;
        case Kind::comma:
            out.Put(',');
            break;
        case Kind::literal:
            // Literal characters the format shows: 'dd-mm-yy' writes its dashes.
            if (t.c == ':')
                out.Put(ExFormat::timeSep);
            else if (IsShownLiteral(t.c))
                out.Put(t.c);
            break;
        default:
            break;
        }
        if (skipsPending > 0 && out.Length() > tokenStart) {
            out.Insert(tokenStart, ' ', skipsPending);
            skipsPending = 0;
        }
    }
    info.flags = flags;
}

void ExFormat::GetDayName(UInt16 dayOfWeek, const UniChar*& name, UInt8& length)
{
    if (dayOfWeek >= 1 && dayOfWeek <= sDaysList.count) {
        name = sDaysList.names[dayOfWeek - 1].chars;
        length = sDaysList.names[dayOfWeek - 1].length;
    } else if (dayOfWeek >= 1 && dayOfWeek <= 7) {
        EnglishName(kDays[dayOfWeek - 1], name, length);
    } else {
        EnglishName(u"", name, length);
    }
}

void ExFormat::GetDayShortName(UInt16 dayOfWeek, const UniChar*& name, UInt8& length)
{
    if (dayOfWeek >= 1 && dayOfWeek <= sShortDaysList.count) {
        name = sShortDaysList.names[dayOfWeek - 1].chars;
        length = sShortDaysList.names[dayOfWeek - 1].length;
        return;
    }
    GetDayName(dayOfWeek, name, length);
    length = std::min(length, abbrLen);
}

void ExFormat::GetMonthName(UInt16 month, const UniChar*& name, UInt8& length)
{
    if (month >= 1 && month <= sMonthsList.count) {
        name = sMonthsList.names[month - 1].chars;
        length = sMonthsList.names[month - 1].length;
    } else if (month >= 1 && month <= 12) {
        EnglishName(kMonths[month - 1], name, length);
    } else {
        EnglishName(u"", name, length);
    }
}

void ExFormat::GetMonthShortName(UInt16 month, const UniChar*& name, UInt8& length)
{
    if (month >= 1 && month <= sShortMonthsList.count) {
        name = sShortMonthsList.names[month - 1].chars;
        length = sShortMonthsList.names[month - 1].length;
        return;
    }
    GetMonthName(month, name, length);
    length = std::min(length, abbrLen);
}

void ExFormat::GetMonthFirstLetter(UInt16 month, UniChar& letter)
{
    if (month >= 1 && month <= sMonthsList.count && sMonthsList.names[month - 1].length > 0)
        letter = sMonthsList.names[month - 1].chars[0];
    else if (month >= 1 && month <= 12)
        letter = UniChar(kMonths[month - 1][0]);
    else
        letter = '?';
}

void ExFormat::CleanUp()
{
    sDaysList.count = 0;
    sShortDaysList.count = 0;
    sMonthsList.count = 0;
    sShortMonthsList.count = 0;
}

void ExFormat::ReadINTLRecords()
{
    CleanUp();
    UInt32 systemEncoding = 0;
    ThrowIfOSStatus_(ExUtils::GetSystemTextEncoding(&systemEncoding));
    EncToUnicodeConv convert(systemEncoding);
    SVDecimalText::LocalSeparators(decimalPt, thousSep);
    if (Handle itl0 = GetIntlResource(0); itl0 && *itl0 && size_t(GetHandleSize(itl0)) >= kIntl0Size) {
        const UInt8* b = reinterpret_cast<const UInt8*>(*itl0);
        dateSep = convert.Translate(b[kIntl0DateSep]);
        timeSep = convert.Translate(b[kIntl0TimeSep]);
        if (b[kIntl0DateOrder] != 0 || b[kIntl0ShrtDateFmt] > 31)
            ChangeBuiltInDateFormat(SInt8(b[kIntl0DateOrder]), b[kIntl0ShrtDateFmt]);
        if ((b[kIntl0TimeFmt] & hrLeadingZ) && b[kIntl0TimeCycle] != 0)
            AddLeadZeroToInternalTime();
    } else {
        dateSep = '/';
        timeSep = ':';
    }

    Handle itl1 = GetIntlResource(1);
    if (!itl1 || !*itl1 || size_t(GetHandleSize(itl1)) < kIntl1Size)
        return;
    const UInt8* b = reinterpret_cast<const UInt8*>(*itl1);
    const size_t size = size_t(GetHandleSize(itl1));
    for (UInt8 day = 0; day < 7; ++day)
        SetName(sDaysList.names[day], b + kIntl1Days + day * kIntl1NameSize, kIntl1NameSize, convert);
    sDaysList.count = 7;
    for (UInt8 month = 0; month < 12; ++month)
        SetName(sMonthsList.names[month], b + kIntl1Months + month * kIntl1NameSize, kIntl1NameSize, convert);
    sMonthsList.count = 12;
    abbrLen = b[kIntl1AbbrLen];
    if (ReadBE16(b + kIntl1LocalRtn) == kItl1ExtMarker && size >= kItl1ExtTables) {
        ReadNameTable(b, size, kItl1ExtAbbrevDaysOffset, sShortDaysList, 7, convert);
        ReadNameTable(b, size, kItl1ExtAbbrevMonthsOffset, sShortMonthsList, 12, convert);
    }
}
