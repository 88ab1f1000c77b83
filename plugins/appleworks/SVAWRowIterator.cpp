/*
 * Merges a table of row styles and a table of row heights into one pass over the rows. Each call
 * to Next compares the next key of both tables, takes the lower one, and fills what that table
 * does not give with the sheet's default. Nothing here sorts, so rows come out ascending only if
 * both tables are.
 */
#include "plugins/appleworks/SVAWRowIterator.h"

#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWDocument.h"

namespace SVAWPairs {

UInt16 Count(Handle table)
{
    if (!table)
        return 0;
    const UInt16 count = CWBytes::U16(table, 0);
    // Called only for its check: a count of 3 needs 12 bytes from offset 12, so a table under 24
    // bytes throws.
    CWBytes::At(table, 12, 4 * size_t(count));
    return count;
}

UInt16 Key(Handle table, UInt32 index)
{
    return CWBytes::U16(table, 12 + 4 * size_t(index));
}

UInt16 Value(Handle table, UInt32 index)
{
    return CWBytes::U16(table, 14 + 4 * size_t(index));
}

} // namespace SVAWPairs

SVAWRowIterator::SVAWRowIterator(const CWDocument& document, Handle info)
{
    const CWLayout& layout = document.Layout();
    mStyles = document.SlotBlock(info, layout.ssRowStyles);
    mHeights = document.SlotBlock(info, layout.ssRowHeights);
    mDefaultHeight = CWBytes::U16(info, layout.ssRowHeight);
    mDefaultStyle = CWBytes::U16(info, layout.ssDefaultStyle);
    // The counts are dropped here; a table too short throws now, before the first row is
    // delivered.
    SVAWPairs::Count(mStyles);
    SVAWPairs::Count(mHeights);
}

bool SVAWRowIterator::Next(UInt16& row, UInt16& height, UInt16& style)
{
    // A position is the last element delivered, -1 before the first, so the next is one further. A
    // null table counts 0 and never has more.
    const bool moreStyles = mStylePosition + 1 < SVAWPairs::Count(mStyles);
    const bool moreHeights = mHeightPosition + 1 < SVAWPairs::Count(mHeights);
    if (moreStyles && moreHeights) {
        const UInt16 styleRow = SVAWPairs::Key(mStyles, UInt32(mStylePosition + 1));
        const UInt16 heightRow = SVAWPairs::Key(mHeights, UInt32(mHeightPosition + 1));
        // With styles for rows 3 and 7 and heights for 3 and 5, the calls give 3 with both, 5 with
        // the default style, then 7 with the default height.
        if (heightRow > styleRow) {
            ++mStylePosition;
            row = styleRow;
            style = SVAWPairs::Value(mStyles, UInt32(mStylePosition));
            height = mDefaultHeight;
        } else if (heightRow < styleRow) {
            ++mHeightPosition;
            row = heightRow;
            height = SVAWPairs::Value(mHeights, UInt32(mHeightPosition));
            style = mDefaultStyle;
        } else {
            // Both positions advance, or the row would be delivered twice.
            ++mStylePosition;
            ++mHeightPosition;
            row = styleRow;
            style = SVAWPairs::Value(mStyles, UInt32(mStylePosition));
            height = SVAWPairs::Value(mHeights, UInt32(mHeightPosition));
        }
        return true;
    }
    if (moreHeights) {
        ++mHeightPosition;
        row = SVAWPairs::Key(mHeights, UInt32(mHeightPosition));
        height = SVAWPairs::Value(mHeights, UInt32(mHeightPosition));
        style = mDefaultStyle;
        return true;
    }
    if (moreStyles) {
        ++mStylePosition;
        row = SVAWPairs::Key(mStyles, UInt32(mStylePosition));
        style = SVAWPairs::Value(mStyles, UInt32(mStylePosition));
        height = mDefaultHeight;
        return true;
    }
    return false;
}
