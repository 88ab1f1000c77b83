/*
 * Holds the selection as one cell, null when there is none, which also serves as the start for
 * arrow keys. Selecting and unselecting store the new state first, then refresh the affected cells
 * and tell the table once. Inserting and removing shift the cell silently and report only its
 * loss.
 */
#include "framework/ui/LTableSingleSelector.h"

#include "framework/ui/LTableView.h"

Boolean LTableSingleSelector::CellIsSelected(const STableCell& inCell) const
{
    // Without the null test, a null cell would match an empty selection.
    return !inCell.IsNull() && inCell == mSelectedCell;
}

void LTableSingleSelector::SelectCell(const STableCell& inCell)
{
    if (!mTableView->IsValidCell(inCell) || inCell == mSelectedCell)
        return;
    // Kept so that the cell losing the selection can be refreshed too, after the new one is
    // stored.
    const STableCell old = mSelectedCell;
    mSelectedCell = inCell;
    if (!old.IsNull())
        CellChanged(old);
    CellChanged(inCell);
    SelectionChanged();
}

void LTableSingleSelector::SelectAllCells()
{
    // Whether this cell exists is left to SelectCell's validity test.
    SelectCell({ 1, 1 });
}

void LTableSingleSelector::UnselectCell(const STableCell& inCell)
{
    if (CellIsSelected(inCell))
        UnselectAllCells();
}

void LTableSingleSelector::UnselectAllCells()
{
    if (mSelectedCell.IsNull())
        return;
    const STableCell old = mSelectedCell;
    mSelectedCell = {};
    CellChanged(old);
    SelectionChanged();
}

void LTableSingleSelector::ClickSelect(const STableCell& inCell, ESelectionChange inChange)
{
    // Extend acts like Replace here, since one cell leaves nothing to extend.
    if (inChange == ESelectionChange::Toggle && CellIsSelected(inCell))
        UnselectAllCells();
    else
        SelectCell(inCell);
}

void LTableSingleSelector::InsertRows(UInt32 inCount, TableIndexT inAfterRow)
{
    // After inserting 2 rows behind row 3, a cell in row 3 stays and one in row 4 moves to 6.
    if (!mSelectedCell.IsNull() && mSelectedCell.row > inAfterRow)
        mSelectedCell.row += inCount;
}

void LTableSingleSelector::InsertCols(UInt32 inCount, TableIndexT inAfterCol)
{
    if (!mSelectedCell.IsNull() && mSelectedCell.col > inAfterCol)
        mSelectedCell.col += inCount;
}

void LTableSingleSelector::RemoveRows(UInt32 inCount, TableIndexT inFromRow)
{
    if (mSelectedCell.IsNull() || mSelectedCell.row < inFromRow)
        return;
    // Removing 2 rows from row 3 on loses a cell in row 4 (4 - 3 < 2) and moves one in row 5 to 3.
    if (mSelectedCell.row - inFromRow < inCount) {
        mSelectedCell = {};
        SelectionChanged();
    } else {
        mSelectedCell.row -= inCount;
    }
}

void LTableSingleSelector::RemoveCols(UInt32 inCount, TableIndexT inFromCol)
{
    if (mSelectedCell.IsNull() || mSelectedCell.col < inFromCol)
        return;
    if (mSelectedCell.col - inFromCol < inCount) {
        // The lost cell is not refreshed, as its column is gone; the table only hears that the
        // selection changed.
        mSelectedCell = {};
        SelectionChanged();
    } else {
        mSelectedCell.col -= inCount;
    }
}
