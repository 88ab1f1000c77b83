/*
 * Steps through the columns from 0, taking each width from the spreadsheet record and each style
 * from a table of column and style pairs. One table position moves along with the columns, so the
 * pairs must be in ascending column order; a column without a pair gets the default style.
 */
#include "plugins/appleworks/SVAWColumnIterator.h"

#include "plugins/appleworks/SVAWRowIterator.h"
#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWDocument.h"

#include <algorithm>

SVAWColumnIterator::SVAWColumnIterator(const CWDocument& document, Handle info) : mInfo(info)
{
    const CWLayout& layout = document.Layout();
    mStyles = document.SlotBlock(info, layout.ssColumnStyles);
    mWidths = layout.ssWidths;
    mDefaultStyle = CWBytes::U16(info, layout.ssDefaultStyle);
    const SInt32 count = CWBytes::S16(info, CWOffsets::kSSColumns);
    // A stored count of -1 becomes 0 and 300 becomes 256, which bounds the width bytes read.
    mColumnCount = std::clamp<SInt32>(count, 0, kMaxColumns);
    SVAWPairs::Count(mStyles);
}

bool SVAWColumnIterator::Next(UInt16& column, UInt16& width, UInt16& style)
{
    if (mColumn + 1 >= mColumnCount)
        return false;
    ++mColumn;
    column = UInt16(mColumn);
    // Widths are stored halved: 40 means 80 pixels.
    width = UInt16(2 * CWBytes::U8(mInfo, mWidths + size_t(mColumn)));
    style = mDefaultStyle;
    // The table is consumed in step with the columns.
    if (mStylePosition + 1 < SVAWPairs::Count(mStyles)
        && SInt16(SVAWPairs::Key(mStyles, UInt32(mStylePosition + 1))) == mColumn) {
        ++mStylePosition;
        style = SVAWPairs::Value(mStyles, UInt32(mStylePosition));
    }
    return true;
}
