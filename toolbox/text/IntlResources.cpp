#include "toolbox/text/IntlResources.h"

#include "toolbox/memory/MacMemory.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

const char* const kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[12] = {"January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December"};

void PutBE16(std::vector<UInt8>& bytes, size_t at, UInt16 value)
{
    bytes[at] = UInt8(value >> 8);
    bytes[at + 1] = UInt8(value);
}

void PutBE32(std::vector<UInt8>& bytes, size_t at, UInt32 value)
{
    PutBE16(bytes, at, UInt16(value >> 16));
    PutBE16(bytes, at + 2, UInt16(value));
}

// A Pascal string into a fixed field (or appended when at is the end).
void PutPString(std::vector<UInt8>& bytes, size_t at, const char* text, size_t length)
{
    if (at + 1 + length > bytes.size())
        bytes.resize(at + 1 + length);
    bytes[at] = UInt8(length);
    std::memcpy(&bytes[at + 1], text, length);
}

void PutChars(std::vector<UInt8>& bytes, size_t at, const char* text)
{
    std::memcpy(&bytes[at], text, std::strlen(text));
}

std::vector<UInt8> MakeUSIntl0()
{
    std::vector<UInt8> bytes(kIntl0Size, 0);
    bytes[kIntl0DecimalPt] = '.';
    bytes[kIntl0ThousSep] = ',';
    bytes[kIntl0ListSep] = ';';
    bytes[kIntl0CurrSym] = '$';
    bytes[kIntl0CurrFmt] = 0xD0; // leading and trailing zeros, symbol first, negatives in parentheses
    bytes[kIntl0DateOrder] = mdy;
    bytes[kIntl0ShrtDateFmt] = 0; // 1/5/04: no leading zeros, no century
    bytes[kIntl0DateSep] = '/';
    bytes[kIntl0TimeCycle] = timeCycle12;
    bytes[kIntl0TimeFmt] = minLeadingZ | secLeadingZ;
    PutChars(bytes, kIntl0MornStr, " AM");
    PutChars(bytes, kIntl0EveStr, " PM");
    bytes[kIntl0TimeSep] = ':';
    bytes[kIntl0MetricSys] = 0;
    PutBE16(bytes, kIntl0Vers, 0x0001); // region 0 (US), version 1
    return bytes;
}

// Abbreviated names table: s16 count, then Pascal strings.
std::vector<UInt8> MakeNameTable(const char* const* names, size_t count)
{
    std::vector<UInt8> table(2, 0);
    PutBE16(table, 0, UInt16(count));
    for (size_t i = 0; i < count; ++i)
        PutPString(table, table.size(), names[i], 3);
    return table;
}

std::vector<UInt8> MakeUSItl1()
{
    std::vector<UInt8> bytes(kItl1ExtTables, 0);
    for (size_t i = 0; i < 7; ++i)
        PutPString(bytes, kIntl1Days + i * kIntl1NameSize, kDayNames[i], std::strlen(kDayNames[i]));
    for (size_t i = 0; i < 12; ++i)
        PutPString(bytes, kIntl1Months + i * kIntl1NameSize, kMonthNames[i], std::strlen(kMonthNames[i]));
    bytes[kIntl1SuppressDay] = 0;
    bytes[kIntl1LngDateFmt] = 0xFF; // month before day
    bytes[kIntl1DayLeading0] = 0;
    bytes[kIntl1AbbrLen] = 3;
    // Long date separators: before the weekday, after it, after the month,
    // after the day, after the year: "Sunday, December 13, 2026".
    PutChars(bytes, kIntl1St0 + 4, ", ");
    PutChars(bytes, kIntl1St0 + 8, " ");
    PutChars(bytes, kIntl1St0 + 12, ", ");
    PutBE16(bytes, kIntl1Vers, 0x0001);
    PutBE16(bytes, kIntl1LocalRtn, kItl1ExtMarker);
    PutBE16(bytes, kItl1ExtVersion, 1);
    PutBE16(bytes, kItl1ExtFormat, 0);
    PutBE16(bytes, kItl1ExtCalendarCode, 0); // Gregorian

    const std::vector<UInt8> days = MakeNameTable(kDayNames, 7);
    const std::vector<UInt8> months = MakeNameTable(kMonthNames, 12);
    PutBE32(bytes, kItl1ExtAbbrevDaysOffset, UInt32(bytes.size()));
    PutBE32(bytes, kItl1ExtAbbrevDaysLength, UInt32(days.size()));
    bytes.insert(bytes.end(), days.begin(), days.end());
    PutBE32(bytes, kItl1ExtAbbrevMonthsOffset, UInt32(bytes.size()));
    PutBE32(bytes, kItl1ExtAbbrevMonthsLength, UInt32(months.size()));
    bytes.insert(bytes.end(), months.begin(), months.end());
    return bytes;
}

Handle MakeHandle(const std::vector<UInt8>& bytes)
{
    Handle h = nullptr;
    if (PtrToHand(bytes.data(), &h, long(bytes.size())) != noErr)
        return nullptr;
    return h;
}

} // namespace

Handle GetIntlResource(SInt16 theID)
{
    static std::once_flag sBuilt;
    static Handle sItl0 = nullptr;
    static Handle sItl1 = nullptr;
    std::call_once(sBuilt, [] {
        sItl0 = MakeHandle(MakeUSIntl0());
        sItl1 = MakeHandle(MakeUSItl1());
    });
    switch (theID) {
    case 0:
        return sItl0;
    case 1:
        return sItl1;
    default:
        return nullptr;
    }
}
