/*
 * Loads a sheet's column widths and hidden flags from the host and works out the padding of cells
 * from them. ReadSheet resets the tables before it pulls columns and then rows, so nothing of an
 * earlier sheet remains. It has to run before PadCell, which takes its widths from those tables.
 */
#include "plugins/common/SVDelimitedGrid.h"

#include "plugins/common/SVExporter.h"

#include <algorithm>

void SVDelimitedGrid::ReadSheet(const SVFSheetData& sheet, EWidthUnit unit)
{
    const bool chars = unit == EWidthUnit::kCharacters;
    // Negative character counts become 0, since -1 as UInt32 would be a huge width.
    mDefaultWidth = chars ? UInt32(std::max<SInt16>(sheet.columnChars, 0)) : sheet.columnWidth;
    std::fill(std::begin(mWidths), std::end(mWidths), mDefaultWidth);
    mHiddenColumns.reset();
    for (;;) {
        SVFCallbackData data {};
        const bool got = SVExporter::GetNextColumn(data);
        // Tested before got, so that a failed call isn't taken for the end of the list.
        SVThrowIfCallbackError(data);
        if (!got)
            break;
        const SVFColumnData& column = data.record.column;
        if (column.column < 1 || column.column > kColumns)
            continue;
        mHiddenColumns[column.column - 1] = (column.flags & kSVHiddenNow) != 0;
        mWidths[column.column - 1] = chars ? UInt32(std::max<SInt16>(column.widthChars, 0)) : column.width;
    }

    mHiddenRows.reset();
    for (;;) {
        SVFCallbackData data {};
        const bool got = SVExporter::GetNextRow(data);
        SVThrowIfCallbackError(data);
        if (!got)
            break;
        const SVFRowData& row = data.record.row;
        if (row.row >= 1 && (row.flags & kSVHiddenNow))
            mHiddenRows[row.row - 1] = true;
    }
}

// The three parts always add up to the column's width, and a text that is too long is cut. A
// length of 5 centred in 10 leaves 5 spaces, 2 before and 3 after. In a hidden column the width is
// 0, so all three are 0.
SVDelimitedGrid::Padding SVDelimitedGrid::PadCell(UInt32 column, UInt32 length, UInt8 cellAlignment,
                                                  UInt8 valueKind) const
{
    const UInt32 width = ColumnWidth(column);
    const UInt32 shown = std::min(length, width);
    const UInt32 rest = width - shown;
    UInt8 alignment = UInt8((cellAlignment & kSVHorizontalMask) >> kSVHorizontalShift);
    if (alignment == kSVAlignGeneral) {
        if (valueKind == kSVValueText)
            alignment = kSVAlignLeft;
        else if (valueKind == kSVValueBoolean || valueKind == kSVValueError)
            alignment = kSVAlignCenter;
        else
            alignment = kSVAlignRight;
    }
    UInt32 before = 0;
    if (alignment == kSVAlignRight)
        before = rest;
    else if (alignment == kSVAlignCenter)
        before = rest / 2;
    return Padding {before, shown, rest - before};
}
