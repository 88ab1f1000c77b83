#include "plugins/appleworks/AWTimeValues.h"

#include "plugins/common/ExFormat.h"
#include "plugins/common/ExFormatRender.h"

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
    const auto* code = reinterpret_cast<const UniChar*>(section.data());
    const SInt16 length = SInt16(std::min<size_t>(section.size(), size_t(kExMaxCodeLength)));
    for (SInt16 i = 0; i < length; i = ExFormatTokenEnd(code, length, i)) {
        if (SInt32 unitSeconds = 0; ExFormatRender::ElapsedFieldAt(code, length, i, unitSeconds) > 0)
            return UInt32(86400 / unitSeconds);
    }
    return 0;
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
