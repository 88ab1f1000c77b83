/*
 * Chooses the day count a time is written with: the unit an elapsed format counts in, a value's
 * count in its own workbook, and that count in place of a negative host count.
 */
#include "plugins/appleworks/AWTimeValues.h"

#include "plugins/common/ExDurationCount.h"
#include "plugins/common/ExFormat.h"
#include "plugins/common/ExFormatTokens.h"

#include <algorithm>

namespace AWTimeValues {

UInt32 ElapsedUnitsPerDay(std::u16string_view section)
{
    ExFormatTokens tokens(reinterpret_cast<const UniChar*>(section.data()),
        SInt16(std::min<size_t>(section.size(), size_t(kExMaxCodeLength))));
    for (ExFormatToken token; tokens.Next(token);) {
        // The first elapsed token decides; a letter other than h or m counts as seconds.
        if (token.Is(ExFormatTokenKind::elapsed))
            return token.c == 'h' ? 24 : token.c == 'm' ? 1440 : 86400;
    }
    return 0;
}

double OwnDays(double value, bool counts1904, std::u16string_view code, std::u16string_view shown)
{
    return counts1904 ? value : ExDurationCount1900(value, code, shown);
}

double WrittenTime(double hostCount, double ownDays)
{
    return hostCount < 0 ? ownDays : hostCount;
}

} // namespace AWTimeValues
