// The merged areas of one worksheet, in the order the part gives them,
// handed to the host after the sheet's cells.
#pragma once

#include "foundation/TBase.h"
#include "plugins/xlsx/cells/CellReference.h"

#include <string_view>
#include <vector>

class CMergedCellsArray : public CBase {
public:
    // Adds the area of a mergeCell's "ref"; a reference that names no cell is dropped.
    void AddMergedCell(std::string_view reference);
    const std::vector<CellRange>& Areas() const { return mAreas; }

    // One AddMergedCellsArea per area that starts inside the sheet's limits,
    // cut to them; areas past them are formatting of cells left out, dropped
    // without a word. A host error stops the list and is thrown.
    void DumpMergedCells(UInt32 maxRow, UInt32 maxColumn) const;

private:
    std::vector<CellRange> mAreas;
};
