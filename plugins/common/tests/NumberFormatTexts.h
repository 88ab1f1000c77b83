// What number formats show in a workbook of either date system, worked out apart from the code
// (tools/gen-number-format-texts.py, with Python's decimal, fractions and datetime): fractions of
// the value's 15 digits, General's ties, dates before day 0 and past 9999, 'e' as the year, numbers
// hundreds of digits wide, commas and fills beside skips and points.
#pragma once

namespace numberformattexts {

struct FormatCase {
    const char* code;
    double value;
    const char* shown1900; // in a workbook of the 1900 date system
    const char* shown1904; // in one of the 1904 date system
    bool libreOffice = false; // LibreOffice shows the same text
};

inline constexpr FormatCase kFormatCases[] = {
#include "plugins/common/tests/NumberFormatTexts.inc"
};

} // namespace numberformattexts
