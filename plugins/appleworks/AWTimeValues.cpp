#include "plugins/appleworks/AWTimeValues.h"

#include "plugins/common/ExFormat.h"
#include "plugins/common/ExFormatTokens.h"

#include <algorithm>
#include <cmath>

namespace {

// A count moved from the 1900 system and back carries the move's rounding (0.01 comes back as
// 0.009999999999990905): to the millisecond, as the times a spreadsheet keeps are.
double MovedBack(double days)
{
    return std::round(days * 86400000) / 86400000;
}

} // namespace

namespace AWTimeValues {

UInt32 ElapsedUnitsPerDay(std::u16string_view section)
{
    ExFormatTokens tokens(reinterpret_cast<const UniChar*>(section.data()),
        SInt16(std::min<size_t>(section.size(), size_t(kExMaxCodeLength))));
    for (ExFormatToken token; tokens.Next(token);) {
        if (token.Is(ExFormatTokenKind::elapsed))
            return token.c == 'h' ? 24 : token.c == 'm' ? 1440 : 86400;
    }
    return 0;
}

double ElapsedDays(double value, UInt32 unitsPerDay, std::u16string_view shown)
{
    const double candidates[2] = {value, MovedBack(ExFormat::Serial1904To1900(value))};
    // The first run of digits of the shown text is the count of whole units.
    size_t start = 0;
    while (start < shown.size() && !(shown[start] >= '0' && shown[start] <= '9'))
        ++start;
    double count = -1;
    for (size_t i = start; i < shown.size() && shown[i] >= '0' && shown[i] <= '9' && count < 1e15; ++i)
        count = (count < 0 ? 0 : count * 10) + (shown[i] - '0');
    if (count >= 0 && unitsPerDay > 0) {
        // The two differ by more than four years of units: a unit either side of the count allows
        // for rounding the seconds up into the next unit.
        for (const double days : candidates) {
            if (std::abs(std::floor(std::abs(days) * unitsPerDay) - count) <= 1)
                return days;
        }
    }
    return std::abs(candidates[1]) < std::abs(candidates[0]) ? candidates[1] : candidates[0];
}

double OwnDays(double value, bool counts1904)
{
    return counts1904 ? value : MovedBack(ExFormat::Serial1904To1900(value));
}

double TimeOfDay(double value)
{
    return value < 0 ? MovedBack(value - std::floor(value)) : value;
}

} // namespace AWTimeValues
