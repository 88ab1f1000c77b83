// Numbers under a time format without a date part, as an AppleWorks cell
// holds them. AppleWorks counts days from midnight, 1 January 1904, with the
// time of day as the fraction, as the host does; but a workbook of the 1900
// date system reaches the host moved by 1,462 days (1,461 in its first two
// months), so a time alone of such a workbook is a negative count there, and
// an elapsed time counts days from another day 0.
#pragma once

#include "toolbox/MacTypes.h"

#include <string_view>

namespace AWTimeValues {

// How many of its elapsed unit a day has when the section counts elapsed time ("[h]:mm" 24,
// "[mm]:ss" 1,440, "[s]" 86,400); 0 when it counts none.
UInt32 ElapsedUnitsPerDay(std::u16string_view section);

// The days a value counts in its own workbook: the host's count in a 1904 workbook, the 1900
// system's in another (ExDurationCount1900: the cell's code, UTF-16 and possibly empty, and the text
// it showed tell day 59 from day 60). An elapsed time counts these days; a time below none there
// shows no time of day ('#', or the time after a minus).
double OwnDays(double value, bool counts1904, std::u16string_view code, std::u16string_view shown);

// The number a time of day goes out as (ownDays from OwnDays, none or more): the moment itself, the
// host's count, from 1904 on, as a date goes; before 1904 the own count in full, which holds the same
// time of day (a time alone as that time of AppleWorks's day 0: 0.64604166 stays 0.64604166; 1.25 of
// a 1900 workbook, 30 hours, stays 1.25): other readers show no time of day below none, where the
// moment itself would be (1.25 is -1459.75 from 1904).
double WrittenTime(double hostCount, double ownDays);

} // namespace AWTimeValues
