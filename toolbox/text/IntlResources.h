// International resources: 'itl0' (numbers, dates, times) and 'itl1' (day
// and month names) with the US-English values, from the toolbox's own
// resource file (resources/toolbox/International.r). The bytes are the Mac
// resource layout, big-endian, so readers take fields at fixed offsets:
//
// Intl0Rec (32 bytes)                      Intl1Rec / Itl1ExtRec
//   0 decimalPt      12 mornStr[4]           0 days[7]     (Str15 each, 16 bytes)
//   1 thousSep       16 eveStr[4]          112 months[12]  (Str15 each)
//   2 listSep        20 timeSep            304 suppressDay
//   3 currSym1..3    21 time1Suff..time8Suff 305 lngDateFmt (0 day-month, 255 month-day)
//   6 currFmt        29 metricSys          306 dayLeading0
//   7 dateOrder      30 intl0Vers (u16)    307 abbrLen
//   8 shrtDateFmt                          308 st0[4] .. 324 st4[4] (long date separators)
//   9 dateSep                              328 intl1Vers (u16)
//  10 timeCycle                            330 localRtn[0] (u16; 0xA89F marks the extended form)
//  11 timeFmt                              332 version, 334 format, 336 calendarCode (u16)
//                                          338.. eight u32: offset and length of the extra days,
//                                              extra months, abbreviated days (354, 358),
//                                              abbreviated months (362, 366), extra separators
//                                          378 tables: s16 count, then Str names
#pragma once

#include "toolbox/MacTypes.h"

// Intl0Rec field offsets.
constexpr size_t kIntl0DecimalPt = 0;
constexpr size_t kIntl0ThousSep = 1;
constexpr size_t kIntl0ListSep = 2;
constexpr size_t kIntl0CurrSym = 3;
constexpr size_t kIntl0CurrFmt = 6;
constexpr size_t kIntl0DateOrder = 7;
constexpr size_t kIntl0ShrtDateFmt = 8;
constexpr size_t kIntl0DateSep = 9;
constexpr size_t kIntl0TimeCycle = 10;
constexpr size_t kIntl0TimeFmt = 11;
constexpr size_t kIntl0MornStr = 12;
constexpr size_t kIntl0EveStr = 16;
constexpr size_t kIntl0TimeSep = 20;
constexpr size_t kIntl0TimeSuff = 21;
constexpr size_t kIntl0MetricSys = 29;
constexpr size_t kIntl0Vers = 30;
constexpr size_t kIntl0Size = 32;

// Intl0Rec values.
constexpr UInt8 mdy = 0, dmy = 1, ymd = 2, myd = 3, dym = 4, ydm = 5; // dateOrder
constexpr UInt8 century = 0x80, mntLdingZ = 0x40, dayLdingZ = 0x20; // shrtDateFmt
constexpr UInt8 hrLeadingZ = 0x80, minLeadingZ = 0x40, secLeadingZ = 0x20; // timeFmt
constexpr UInt8 timeCycle24 = 0, timeCycleZero = 1, timeCycle12 = 255; // timeCycle

// Intl1Rec / Itl1ExtRec field offsets.
constexpr size_t kIntl1Days = 0;
constexpr size_t kIntl1Months = 112;
constexpr size_t kIntl1NameSize = 16;
constexpr size_t kIntl1SuppressDay = 304;
constexpr size_t kIntl1LngDateFmt = 305;
constexpr size_t kIntl1DayLeading0 = 306;
constexpr size_t kIntl1AbbrLen = 307;
constexpr size_t kIntl1St0 = 308; // st0..st4, 4 bytes each
constexpr size_t kIntl1Vers = 328;
constexpr size_t kIntl1LocalRtn = 330;
constexpr size_t kIntl1Size = 332;
constexpr size_t kItl1ExtVersion = 332;
constexpr size_t kItl1ExtFormat = 334;
constexpr size_t kItl1ExtCalendarCode = 336;
constexpr size_t kItl1ExtExtraDaysOffset = 338;
constexpr size_t kItl1ExtAbbrevDaysOffset = 354;
constexpr size_t kItl1ExtAbbrevDaysLength = 358;
constexpr size_t kItl1ExtAbbrevMonthsOffset = 362;
constexpr size_t kItl1ExtAbbrevMonthsLength = 366;
constexpr size_t kItl1ExtTables = 378;
constexpr UInt16 kItl1ExtMarker = 0xA89F;

// suppressDay bits.
constexpr UInt8 supDay = 1, supWeek = 2, supMonth = 4, supYear = 8;

/// The system's international resource of the number (0 'itl0', 1 'itl1')
/// from the toolbox's resource file, whatever is open above it; a resource
/// handle that must not be disposed. Null for any other number, or when the
/// file lacks it (ResError tells why).
Handle GetIntlResource(SInt16 theID);
