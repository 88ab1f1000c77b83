/*
 * Collects a sheet's merged areas and passes them to the host. Corners are put in order on the way
 * in, so the dump can test the first corner against the limits and cut only the last.
 */
#include "plugins/xlsx/workbook/CMergedCellsArray.h"

#include "plugins/common/SVImporter.h"

#include <algorithm>

void CMergedCellsArray::AddMergedCell(std::string_view reference)
{
    CellRange range;
    REF2range(reference, range);
    // A zero is a coordinate the reference lacks, so whole columns or rows are dropped too.
    if (range.firstColumn == 0 || range.firstRow == 0 || range.lastColumn == 0 || range.lastRow == 0)
        return;
    // Corners given the other way round still name the same area.
    if (range.lastColumn < range.firstColumn)
        std::swap(range.firstColumn, range.lastColumn);
    if (range.lastRow < range.firstRow)
        std::swap(range.firstRow, range.lastRow);
    mAreas.push_back(range);
}

void CMergedCellsArray::DumpMergedCells(UInt32 maxRow, UInt32 maxColumn) const
{
    for (const CellRange& area : mAreas) {
        if (area.firstRow > maxRow || area.firstColumn > maxColumn)
            continue;
        SVFCallbackData data {};
        SVFMergedArea& merged = data.record.mergedArea;
        // The casts keep their values only while both limits fit in 16 bits. With a row limit of
        // 65535, "B2:D70000" ends at row 65535.
        merged.topLeft = GridCell {UInt16(area.firstRow), UInt16(area.firstColumn)};
        merged.bottomRight = GridCell {UInt16(std::min(area.lastRow, maxRow)), UInt16(std::min(area.lastColumn, maxColumn))};
        SVImporter::AddMergedCellsArea(data);
        SVThrowIfCallbackError(data);
    }
}
