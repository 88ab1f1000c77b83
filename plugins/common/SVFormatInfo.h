// The classification of the number-format section applied to a value, filled
// by the number-format engines and handed to the host with each cell's value.
#pragma once

#include "toolbox/MacTypes.h"

#pragma pack(push, 2)
struct SVFormatInfo {
    UInt32 flags;
    UInt8 integerDigits; // placeholders before the point, exponent or fraction bar
    UInt8 colorIndex; // 0 black .. 7 cyan, kSVNoColor none
    UInt8 numeratorDigits; // fractions only
    UInt8 scalingCount; // thousands-scaling commas, or a fraction's denominator placeholders
    UInt8 decimals; // placeholders after the point; in a time: digits of the second's fraction
    UInt8 exponentDigits;
};
#pragma pack(pop)
static_assert(sizeof(SVFormatInfo) == 10);

constexpr UInt8 kSVNoColor = 255;

// Flag set.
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
constexpr UInt32 kSVFormatText = 0x800;
constexpr UInt32 kSVFormatFixedDenominator = 0x1000;
constexpr UInt32 kSVFormatElapsedOrSubsecond = 0x2000;
constexpr UInt32 kSVFormatParentheses = 0x4000;
constexpr UInt32 kSVFormatCurrency = 0x8000;
constexpr UInt32 kSVFormatDayNumber = 0x10000;
constexpr UInt32 kSVFormatDayShortName = 0x20000;
constexpr UInt32 kSVFormatDayName = 0x40000;
constexpr UInt32 kSVFormatMonthNumber = 0x80000;
constexpr UInt32 kSVFormatMonthShortName = 0x100000;
constexpr UInt32 kSVFormatMonthName = 0x200000;
constexpr UInt32 kSVFormatYear2 = 0x400000;
constexpr UInt32 kSVFormatYear4 = 0x800000;
constexpr UInt32 kSVFormatHours = 0x1000000;
constexpr UInt32 kSVFormatMinutes = 0x2000000;
constexpr UInt32 kSVFormatSeconds = 0x4000000;
constexpr UInt32 kSVFormatLiteral = 0x80000000;

// The fixed denominator of a fraction (flag kSVFormatFixedDenominator) fills
// scalingCount, decimals and exponentDigits as one 24-bit number, high byte first.
inline UInt32 SVFixedDenominator(const SVFormatInfo& info)
{
    return UInt32(info.scalingCount) << 16 | UInt32(info.decimals) << 8 | info.exponentDigits;
}

inline void SVSetFixedDenominator(SVFormatInfo& info, UInt32 denominator)
{
    info.scalingCount = UInt8(denominator >> 16);
    info.decimals = UInt8(denominator >> 8);
    info.exponentDigits = UInt8(denominator);
}
