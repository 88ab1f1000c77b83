/*
 * Turns cell references into column and row numbers and back; a range is parsed by running the
 * single-reference parser on each side of the colon.
 */
#include "plugins/xlsx/cells/CellReference.h"

#include <algorithm>

size_t REF2colnrow(std::string_view text, UInt32& column, UInt32& row)
{
    UInt64 letters = 0;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            break;
        // The low five bits give 1 to 26 for either case, so "AZ" is 1 * 26 + 26 = 52; capping at
        // each step keeps long input from overflowing.
        letters = std::min<UInt64>(letters * 26 + UInt64(c & 0x1F), kMaxReferenceNumber);
    }
    UInt64 digits = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            break;
        digits = std::min<UInt64>(digits * 10 + UInt64(c - '0'), kMaxReferenceNumber);
    }
    column = UInt32(letters);
    row = UInt32(digits);
    return i;
}

void REF2range(std::string_view text, CellRange& range)
{
    const size_t used = REF2colnrow(text, range.firstColumn, range.firstRow);
    range.lastColumn = range.firstColumn;
    range.lastRow = range.firstRow;
    // With nothing after the colon, as in "B7:", the last column and row become 0.
    if (used < text.size() && text[used] == ':')
        REF2colnrow(text.substr(used + 1), range.lastColumn, range.lastRow);
}

std::string colnrow2REF(UInt32 column, UInt32 row)
{
    std::string letters;
    // Taking 1 off first makes 26 a digit: 52 gives 'Z', then 1 gives 'A'. Column 0 yields no
    // letters.
    for (UInt32 n = column; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), char('A' + (n - 1) % 26));
    return letters + std::to_string(row);
}
