// A sheet's merged areas in top-left order, and the marks they leave on the
// stored cells, rows and columns once acquisition ends.
#pragma once

#include "framework/core/TArray.h"
#include "model/SVCellArea.h"
#include "model/SVMergedAreaIndex.h"

class SVCellList;
class SVRowList;
class SVColumnList;

class SVMergedCellsList : public TArray<SVCellArea> {
public:
    /// Inserts at the area's place in top-left order (after equal ones); returns the index.
    ArrayIndexT AddItem(const SVCellArea& inArea);
    /// The index of an area that holds the cell, 0 when none does. Logarithmic: the index behind
    /// it is built again after areas were added. Throws memFullErr.
    ArrayIndexT GetMergedAreaIndex(const GridCell& inCell) const;
    /// Marks the anchor and joined edges of every stored cell, row and column in an area,
    /// and gives the area's cells the anchor's cell style.
    void MarkMegredCells(SVCellList& ioCells, SVRowList& ioRows, SVColumnList& ioColumns);

    /// The joined-edge marks of a position in an area.
    static UInt16 EdgeFlags(const SVCellArea& inArea, UInt16 inRow, UInt16 inColumn);

private:
    mutable SVMergedAreaIndex mIndex; // of the areas added until it was built
};
