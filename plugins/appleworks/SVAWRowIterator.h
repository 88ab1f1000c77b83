// The rows of an AppleWorks spreadsheet that carry a height or a style of
// their own, in row order, from the row-styles and row-heights tables.
#pragma once

#include "toolbox/MacTypes.h"

class CWDocument;

class SVAWRowIterator {
public:
    // Damage when a table holds fewer elements than its count says.
    SVAWRowIterator(const CWDocument& document, Handle info);
    virtual ~SVAWRowIterator() = default;

    // The next row (0-based) with its height in pixels and style number; false at the end.
    bool Next(UInt16& row, UInt16& height, UInt16& style);

private:
    Handle mStyles;
    Handle mHeights;
    SInt32 mStylePosition = -1;
    SInt32 mHeightPosition = -1;
    UInt16 mDefaultHeight;
    UInt16 mDefaultStyle;
};

namespace SVAWPairs {
// A table of {u16 row or column, u16 value} from offset 12; null counts as empty.
UInt16 Count(Handle table);
UInt16 Key(Handle table, UInt32 index);
UInt16 Value(Handle table, UInt32 index);
} // namespace SVAWPairs
