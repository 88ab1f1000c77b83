#include "plugins/common/ExDurationCount.h"

#include "plugins/common/ExFormat.h"

#include <charconv>
#include <cmath>

namespace {

constexpr double kMillisecondsPerDay = 86400000;

// The count rounded to that many significant digits.
double Rounded(double count, int digits)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, count, std::chars_format::general, digits);
    double rounded = count;
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

} // namespace

bool ExShowsAs1900(double count, std::u16string_view code, std::u16string_view shown)
{
    if (code.empty())
        return false;
    ExFormat format(code);
    UInt8 color = kSVFormatNoColor;
    SVFormatInfo info {};
    UInt8 shift = 1;
    ExFormatText text;
    return format.FormatNumber(count, color, info, shift, text)
        && std::u16string_view(reinterpret_cast<const char16_t*>(text.Chars()), text.Length()) == shown;
}

double ExDurationCount1900(double hostCount, std::u16string_view code, std::u16string_view shown)
{
    // Adds the days again; what the move rounded away (near day 0 and before it) the search below
    // settles.
    double count = ExFormat::Serial1904To1900(hostCount);
    if (count >= 59 && count < 60 && ExShowsAs1900(count + 1, code, shown) && !ExShowsAs1900(count, code, shown))
        count += 1;
    // The count the workbook was given, as far as the host's count tells it: a whole number of
    // milliseconds, as a typed time is (0:15:00 is 0.010416666666666666, not the shortest number that
    // moves there, 0.0104166666667), where it lies within what the move rounded away (a file's 15
    // digits of such a time may round it the other way); else the number of fewest digits that moves
    // there. Seventeen always do, since count itself moves there.
    const double milliseconds = std::round(count * kMillisecondsPerDay) / kMillisecondsPerDay;
    const double hostStep = std::nextafter(std::fabs(hostCount), HUGE_VAL) - std::fabs(hostCount);
    if (std::fabs(milliseconds - count) <= hostStep)
        return milliseconds;
    int fewest = 1;
    int most = 17;
    while (fewest < most) {
        const int digits = (fewest + most) / 2;
        if (ExFormat::Serial1900To1904(Rounded(count, digits)) == hostCount)
            most = digits;
        else
            fewest = digits + 1;
    }
    const double rounded = Rounded(count, most);
    return ExFormat::Serial1900To1904(rounded) == hostCount ? rounded : count;
}

bool ExShowsFalseLeapDay1900(double hostCount, std::u16string_view code, std::u16string_view shown)
{
    const double own = ExFormat::Serial1904To1900(hostCount);
    return own >= 59 && own < 60 && ExDurationCount1900(hostCount, code, shown) >= 60;
}
