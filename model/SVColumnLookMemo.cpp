/*
 * Fills the per-column memory of the last style, run and number format, each with the index it was
 * stored under. The table is allocated by the first item kept; if that fails, the item is simply
 * not remembered and a later call tries again.
 */
#include "model/SVColumnLookMemo.h"

#include <cstring>
#include <new>

SVColumnLookMemo::Column* SVColumnLookMemo::ForKeeping(UInt16 inColumn)
{
    if (inColumn == 0 || inColumn > kSVLastColumn)
        return nullptr;
    if (!mColumns) {
        // Value-initialised: every index 0, so nothing is found before it is kept.
        mColumns.reset(new (std::nothrow) Column[kSVLastColumn]());
        if (!mColumns)
            return nullptr;
    }
    return &mColumns[inColumn - 1];
}

void SVColumnLookMemo::KeepStyle(UInt16 inColumn, const SVFCellStyle& inStyle, ArrayIndexT inIndex)
{
    if (Column* column = ForKeeping(inColumn)) {
        // Copied as raw bytes, any padding included, because FindStyle compares raw bytes.
        std::memcpy(&column->style, &inStyle, sizeof(SVFCellStyle));
        column->styleIndex = inIndex;
    }
}

void SVColumnLookMemo::KeepRun(UInt16 inColumn, const SVFFormatRun& inRun, SInt32 inIndex)
{
    if (Column* column = ForKeeping(inColumn)) {
        std::memcpy(&column->run, &inRun, sizeof(SVFFormatRun));
        column->runIndex = inIndex;
    }
}

void SVColumnLookMemo::KeepFormat(UInt16 inColumn, const SVFCellAltData& inValue, ArrayIndexT inIndex)
{
    Column* column = ForKeeping(inColumn);
    if (!column)
        return;
    // Cleared first and set last, so a format that is absent or longer than 64 bytes leaves
    // nothing kept instead of the previous cell's format.
    column->formatLength = 0;
    if (!inValue.formatText || inValue.formatLength == 0 || inValue.formatLength > kMaxFormatBytes)
        return;
    std::memcpy(column->format, inValue.formatText, inValue.formatLength);
    column->formatEncoding = inValue.formatEncoding;
    column->formatIndex = inIndex;
    column->formatLength = inValue.formatLength;
}
