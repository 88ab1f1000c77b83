// Cell references ("B7", "AZ7:BA9"): column letters in bijective base 26
// (A = 1 ... Z = 26, AA = 27), read in either case, then the row digits.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>
#include <string_view>

// Larger numbers than this are not told apart: no sheet goes this far.
constexpr UInt32 kMaxReferenceNumber = 0x7FFFFFFF;

struct CellRange {
    UInt32 firstColumn = 0;
    UInt32 firstRow = 0;
    UInt32 lastColumn = 0;
    UInt32 lastRow = 0;
};

// Column and row of the reference at the start of text (both 0 when absent),
// and how many characters it took. Reading stops at the first character of
// another kind, so "$A$1" reads nothing (callers remove '$' first).
size_t REF2colnrow(std::string_view text, UInt32& column, UInt32& row);

// The reference before ':' and the one after it; without ':' the last
// column and row equal the first.
void REF2range(std::string_view text, CellRange& range);

// The reference of a column and row, upper-case letters then the row.
std::string colnrow2REF(UInt32 column, UInt32 row);
