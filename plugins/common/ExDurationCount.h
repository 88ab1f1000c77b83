// The count a duration of a 1900 workbook showed, worked back from the host's
// count. The readers hand such a value over moved to the 1904 count, which
// rounds away its last bits (0.1668059027777778 days is 1460.8331940972222
// before day 0 of 1904) and gives day 59 and the false 29 February of 1900
// (day 60) one count. Every exporter that writes a 1900 workbook's own count
// of elapsed time, or tells which date showed the false day, takes it from here.
#pragma once

#include <string_view>

// The number that moves to hostCount, a whole number of milliseconds or else the one of fewest
// digits, of the day whose rendering under the cell's format code (UTF-16; may be empty) is the text
// the cell shows: 60.5 for the count of 59.5 when the cell showed "1452:00" under "[h]:mm".
double ExDurationCount1900(double hostCount, std::u16string_view code, std::u16string_view shown);

// Whether a 1900 workbook's count shows as the text under the cell's format code (UTF-16; an empty
// code shows nothing).
bool ExShowsAs1900(double count, std::u16string_view code, std::u16string_view shown);

// Whether a 1900 workbook's date of hostCount showed Excel's false 29 February 1900 (day 60, which no
// other calendar holds and the host counts as day 59), as the text it showed under its code tells.
bool ExShowsFalseLeapDay1900(double hostCount, std::u16string_view code, std::u16string_view shown);
