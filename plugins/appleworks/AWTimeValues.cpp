#include "plugins/appleworks/AWTimeValues.h"

#include "plugins/common/ExDurationCount.h"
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

double OwnDays(double value, bool counts1904, std::u16string_view code, std::u16string_view shown)
{
    return counts1904 ? value : ExDurationCount1900(value, code, shown);
}

double TimeOfDay(double value)
{
    return value < 0 ? MovedBack(value - std::floor(value)) : value;
}

} // namespace AWTimeValues
