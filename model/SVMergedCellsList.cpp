/*
 * Keeps merged areas sorted by top-left cell, finds the area holding a cell, and marks the stored
 * cells, rows and columns that areas cover. Lookups go through an index built on demand from the
 * list. Marking goes through the areas in order, giving covered cells the top-left cell's style
 * and flags that tell their place in the area.
 */
#include "model/SVMergedCellsList.h"

#include "model/SVCellList.h"
#include "model/SVColumnList.h"
#include "model/SVRowList.h"
#include "model/SVSortedSearch.h"

#include <algorithm>

namespace {

// Areas at or before the cell in top-left order end where the first area after it starts.
ArrayIndexT FirstAreaAfter(const SVMergedCellsList& inAreas, const GridCell& inCell)
{
    return SVFirstIndexNotBefore(inAreas, [&](const SVCellArea& area) { return area.topLeft <= inCell; });
}

} // namespace

ArrayIndexT SVMergedCellsList::AddItem(const SVCellArea& inArea)
{
    // An area whose top-left cell is already present goes after those there, so equal starts keep
    // their order of arrival.
    return InsertItemsAt(1, FirstAreaAfter(*this, inArea.topLeft), inArea);
}

// A plain binary search on containment would miss areas: with (1,1)-(10,1) and (2,5)-(2,5),
// the probe on the second area sends the search for (5,1) past the first. Areas only ever
// join the list, so a count that moved means the index is out of date.
ArrayIndexT SVMergedCellsList::GetMergedAreaIndex(const GridCell& inCell) const
{
    if (GetCount() == 0)
        return 0;
    if (mIndex.GetCount() != GetCount())
        mIndex.Build(static_cast<const SVCellArea*>(GetItemPtr(1)), GetCount());
    return mIndex.Find(inCell);
}

// Rows and columns are judged apart and their marks combined: in (2,2)-(4,3), cell (2,3) gets top
// row and right column, cell (3,2) middle row and left column. An area one row high gives no row
// mark, and one column wide no column mark.
UInt16 SVMergedCellsList::EdgeFlags(const SVCellArea& inArea, UInt16 inRow, UInt16 inColumn)
{
    const GridCell& tl = inArea.topLeft;
    const GridCell& br = inArea.bottomRight;
    if (tl == br)
        return 0;
    UInt16 flags = 0;
    if (br.row > tl.row) {
        if (inRow == tl.row)
            flags |= kSVMergeTopRow;
        else if (inRow == br.row)
            flags |= kSVMergeBottomRow;
        else if (inRow > tl.row && inRow < br.row)
            flags |= kSVMergeMiddleRow;
    }
    if (br.column > tl.column) {
        if (inColumn == tl.column)
            flags |= kSVMergeLeftColumn;
        else if (inColumn == br.column)
            flags |= kSVMergeRightColumn;
        else if (inColumn > tl.column && inColumn < br.column)
            flags |= kSVMergeMiddleColumn;
    }
    return flags;
}

void SVMergedCellsList::MarkMegredCells(SVCellList& ioCells, SVRowList& ioRows, SVColumnList& ioColumns)
{
    for (ArrayIndexT areaIndex = 1; areaIndex <= ArrayIndexT(GetCount()); ++areaIndex) {
        const SVCellArea area = (*this)[areaIndex];
        // Without a stored top-left cell there is no style to spread, so the cells are left as
        // they are; whole rows or columns are still handled below.
        const ArrayIndexT anchor = ioCells.FindCellIndex(area.topLeft);
        if (anchor != 0) {
            const SInt32 style = ioCells[anchor].content.cellStyleIndex;
            for (ArrayIndexT index = anchor;
                 index <= ArrayIndexT(ioCells.GetCount()) && ioCells.GetLocation(index) <= area.bottomRight; ++index) {
                const SVCellData cell = ioCells[index];
                // Cells run row by row, so the stretch between the corners also holds cells beside
                // the area: for (2,2)-(4,3), cell (3,7) comes up and is skipped.
                if (cell.location.column < area.topLeft.column || cell.location.column > area.bottomRight.column)
                    continue;
                const UInt16 anchorMark = index == anchor ? kSVMergeAnchor : 0;
                ioCells.ChangeStyleAndFlags(
                    index, style, cell.flags | anchorMark | EdgeFlags(area, cell.location.row, cell.location.column));
            }
        }
        // Whole columns carry the marks on their column records too; an area of the whole sheet is
        // taken here, not as rows.
        if (area.topLeft.row == 1 && area.bottomRight.row == 0xFFFF) {
            SInt32 index;
            if (!ioColumns.FindColumnIndex(area.topLeft.column, index, false))
                continue;
            // Row 2 stands for the rows strictly between 1 and 0xFFFF, so a column gets the
            // middle-row mark beside its own column mark.
            for (; index <= ArrayIndexT(ioColumns.GetCount()) && ioColumns[index].column <= area.bottomRight.column;
                 ++index)
                ioColumns[index].flags |= EdgeFlags(area, 2, ioColumns[index].column);
        } else if (area.topLeft.column == 1 && area.bottomRight.column == 0xFFFF) {
            SInt32 index;
            if (!ioRows.FindRowIndex(area.topLeft.row, index, false))
                continue;
            // Column 2 plays the same part here, giving the middle-column mark.
            for (; index <= ArrayIndexT(ioRows.GetCount()) && ioRows[index].row <= area.bottomRight.row; ++index)
                ioRows[index].flags |= EdgeFlags(area, ioRows[index].row, 2);
        }
    }
}
