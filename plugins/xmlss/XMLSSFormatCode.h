// A number-format code in the form XML spreadsheets hold it: every literal
// character escaped, as Excel writes them. Other readers of the format take
// a bare '-', space, '(' or '$' for nothing (20240229 for "yyyy-mm-dd").
#pragma once

#include <string>
#include <string_view>

// The code with each bare character that a section shows as it stands
// escaped: a backslash before an ASCII one, quotes around a run beyond ASCII.
// What is a token where it stands stays bare: '/' and ':' of dates, the point
// and comma of numbers, the sign of an exponent, a point of a date or time
// with a digit placeholder after it (the point of fractional seconds). The
// letters of dates, times and elapsed fields are written in lower case and
// General as "General", as Excel writes them. Quoted texts,
// escapes, brackets, AM/PM, '_' skips and '*' fills are kept as they are, so a
// code written so already comes back unchanged; so does a built-in format
// name ("Short Date").
std::u16string XMLSSEscapedFormatCode(std::u16string_view code);
