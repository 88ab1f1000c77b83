// The classification of a number-format section: what the number-format
// engines report for a value and what the cell records hand to the host.
#pragma once

#include "toolbox/MacTypes.h"

#pragma pack(push, 2)

struct SVFormatInfo {
    UInt32 flags;
    UInt8 integerDigits;   // placeholders before the point, exponent or fraction bar
    UInt8 colorIndex;      // bracketed colour, kSVFormatNoColor when none (below)
    UInt8 numeratorDigits; // fractions only
    UInt8 scalingCount;    // thousands-scaling commas, or a fraction's denominator placeholders
    UInt8 decimals;        // placeholders after the point (fraction-of-second digits in a time)
    UInt8 exponentDigits;
};

#pragma pack(pop)

static_assert(sizeof(SVFormatInfo) == 10 && offsetof(SVFormatInfo, integerDigits) == 4);

// With kSVFormatFixedDenominator, scalingCount, decimals and exponentDigits hold
// the denominator as one 24-bit number, most significant byte first.

constexpr UInt32 kSVFormatGeneral = 0x1;
constexpr UInt32 kSVFormatInteger = 0x2;
constexpr UInt32 kSVFormatFixed = 0x4;
constexpr UInt32 kSVFormatPercent = 0x8;
constexpr UInt32 kSVFormatScientific = 0x10;
constexpr UInt32 kSVFormatFraction = 0x20;
constexpr UInt32 kSVFormatDate = 0x40;
constexpr UInt32 kSVFormatTime = 0x80;
constexpr UInt32 kSVFormatThousands = 0x100;
constexpr UInt32 kSVFormatColor = 0x200;
constexpr UInt32 kSVFormatAmPm = 0x400;
constexpr UInt32 kSVFormatTextPlaceholder = 0x800;
constexpr UInt32 kSVFormatFixedDenominator = 0x1000;
constexpr UInt32 kSVFormatElapsedOrSubsecond = 0x2000;
constexpr UInt32 kSVFormatParentheses = 0x4000;
constexpr UInt32 kSVFormatCurrency = 0x8000;
constexpr UInt32 kSVFormatWroteDayNumber = 0x10000;
constexpr UInt32 kSVFormatWroteShortDayName = 0x20000;
constexpr UInt32 kSVFormatWroteDayName = 0x40000;
constexpr UInt32 kSVFormatWroteMonthNumber = 0x80000;
constexpr UInt32 kSVFormatWroteShortMonthName = 0x100000;
constexpr UInt32 kSVFormatWroteMonthName = 0x200000;
constexpr UInt32 kSVFormatWroteShortYear = 0x400000;
constexpr UInt32 kSVFormatWroteYear = 0x800000;
constexpr UInt32 kSVFormatWroteHour = 0x1000000;
constexpr UInt32 kSVFormatWroteMinutes = 0x2000000;
constexpr UInt32 kSVFormatWroteSeconds = 0x4000000;
// A date or time that counts days from 1 January 1904 in its own workbook (the 1904 date system,
// AppleWorks): the readers hand it over unmoved, and it is marked so, since the host's count alone
// does not tell a duration of 6 hours there from one of 35,094 hours in the 1900 system.
constexpr UInt32 kSVFormatCounts1904 = 0x40000000;
constexpr UInt32 kSVFormatLiteral = 0x80000000;

constexpr UInt8 kSVFormatNoColor = 255;
// Colour indexes 0 to 7 are the named colours, [Black], [White], [Red], [Green], [Blue],
// [Yellow], [Magenta] and [Cyan]; from 8 on [Color 1] to [Color 56], entries 8 to 63 of the
// workbook's palette.
constexpr UInt8 kSVFormatFirstPaletteColor = 8;
constexpr UInt8 kSVFormatPaletteColors = 56;

// Whether a value under this classification is a date or time: readers move
// it to the host's 1904 count and show it as one, exporters write it as one.
// A section with General or '@' shows the number, whatever date codes beside
// them ("ddGeneral").
constexpr bool SVFormatIsDate(UInt32 flags)
{
    return (flags & (kSVFormatDate | kSVFormatTime)) != 0
        && (flags & (kSVFormatGeneral | kSVFormatTextPlaceholder)) == 0;
}

// Whether a date or time value shows a time without a date part: a time of day ("h:mm") or an
// elapsed time ("[h]:mm:ss"), which counts from day 0 whatever the date system. A value that is a
// date by its cell's type (SVFormatAsDate) is a calendar date.
constexpr bool SVFormatIsTimeOnly(UInt32 flags)
{
    return SVFormatIsDate(flags) && (flags & kSVFormatTime) != 0 && (flags & kSVFormatDate) == 0;
}

// The classification of a value that is a date by its cell's type, whatever
// its section shows.
constexpr UInt32 SVFormatAsDate(UInt32 flags)
{
    return (flags & ~(kSVFormatGeneral | kSVFormatTextPlaceholder)) | kSVFormatDate;
}
