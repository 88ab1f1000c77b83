/*
 * Holds one flag byte per cell, row by row, in a grid with its own row and column counts, read
 * from the table at construction and later kept in step by the insert and remove calls. Most
 * changes pass through one setter that refreshes a cell only if its flag really changes; the
 * caller then tells the table once for the whole operation. An anchor cell for Extend and a key
 * cell for arrow keys travel with their rows and columns.
 */
#include "framework/ui/LTableMultiSelector.h"

#include "framework/ui/LTableView.h"

#include <algorithm>

namespace {

// A cell index after removing inCount from inFrom on; 0 when the cell went with them.
TableIndexT AfterRemoval(TableIndexT inIndex, UInt32 inCount, TableIndexT inFrom)
{
    // This test also keeps the subtraction below from going under zero. Removing 2 from index 3 on
    // leaves 2 as it is, turns 4 into 0 and moves 5 to 3.
    if (inIndex == 0 || inIndex < inFrom)
        return inIndex;
    return inIndex - inFrom < inCount ? 0 : inIndex - inCount;
}

} // namespace

LTableMultiSelector::LTableMultiSelector(LTableView* inTableView)
    : LTableSelector(inTableView)
{
    inTableView->GetTableSize(mRows, mCols);
    mSelected.assign(size_t(mRows) * mCols, 0);
}

Boolean LTableMultiSelector::CellIsSelected(const STableCell& inCell) const
{
    // Contains has to come first, since IndexOf does no range check.
    return Contains(inCell) && mSelected[IndexOf(inCell)] != 0;
}

bool LTableMultiSelector::SetSelected(const STableCell& inCell, bool inSelected)
{
    if (!Contains(inCell))
        return false;
    UInt8& flag = mSelected[IndexOf(inCell)];
    if ((flag != 0) == inSelected)
        return false;
    flag = inSelected ? 1 : 0;
    CellChanged(inCell);
    return true;
}

void LTableMultiSelector::SelectCell(const STableCell& inCell)
{
    if (SetSelected(inCell, true))
        SelectionChanged();
}

void LTableMultiSelector::UnselectCell(const STableCell& inCell)
{
    if (SetSelected(inCell, false))
        SelectionChanged();
}

void LTableMultiSelector::SelectAllCells()
{
    if (mRows == 0 || mCols == 0)
        return;
    // When each cell is already selected, there is nothing to redraw or report.
    if (std::find(mSelected.begin(), mSelected.end(), 0) == mSelected.end())
        return;
    // Fills the flags directly and refreshes the view once, avoiding a refresh for each cell.
    std::fill(mSelected.begin(), mSelected.end(), 1);
    mTableView->Refresh();
    SelectionChanged();
}

void LTableMultiSelector::UnselectAllCells()
{
    bool changed = false;
    // SetSelected stands to the left of the || so that it runs for each cell; the other way round,
    // the loop would stop clearing after the first change.
    for (TableIndexT row = 1; row <= mRows; ++row)
        for (TableIndexT col = 1; col <= mCols; ++col)
            changed = SetSelected({ row, col }, false) || changed;
    if (changed)
        SelectionChanged();
}

void LTableMultiSelector::SelectOnly(const STableCell& inCorner1, const STableCell& inCorner2)
{
    // The corners may come in any order: row 4, column 1 and row 2, column 3 span rows 2 to 4 and
    // columns 1 to 3.
    const TableIndexT top = std::min(inCorner1.row, inCorner2.row);
    const TableIndexT bottom = std::max(inCorner1.row, inCorner2.row);
    const TableIndexT left = std::min(inCorner1.col, inCorner2.col);
    const TableIndexT right = std::max(inCorner1.col, inCorner2.col);
    bool changed = false;
    // Visits the whole table, because cells outside the rectangle must lose their flags. Those
    // already in the right state are not refreshed.
    for (TableIndexT row = 1; row <= mRows; ++row)
        for (TableIndexT col = 1; col <= mCols; ++col) {
            const bool inside = row >= top && row <= bottom && col >= left && col <= right;
            changed = SetSelected({ row, col }, inside) || changed;
        }
    if (changed)
        SelectionChanged();
}

void LTableMultiSelector::ClickSelect(const STableCell& inCell, ESelectionChange inChange)
{
    if (!Contains(inCell))
        return;
    switch (inChange) {
    case ESelectionChange::Extend:
        // The anchor stays put, so repeated Extend clicks pivot round the same cell.
        if (!mAnchorCell.IsNull()) {
            SelectOnly(mAnchorCell, inCell);
            break;
        }
        [[fallthrough]]; // no anchor yet: a plain click
    case ESelectionChange::Replace:
        mAnchorCell = inCell;
        SelectOnly(inCell, inCell);
        break;
    case ESelectionChange::Toggle:
        // The anchor moves here even when the click unselects the cell.
        mAnchorCell = inCell;
        if (SetSelected(inCell, !CellIsSelected(inCell)))
            SelectionChanged();
        break;
    }
    // Set after Extend as well, so the next arrow key goes on from the corner just reached, not
    // from the anchor.
    mKeyCell = inCell;
}

void LTableMultiSelector::InsertRows(UInt32 inCount, TableIndexT inAfterRow)
{
    inAfterRow = std::min(inAfterRow, mRows);
    // With 3 columns, inserting after row 2 starts at flag 6, the first of the old row 3. New
    // cells start unselected.
    mSelected.insert(mSelected.begin() + ptrdiff_t(size_t(inAfterRow) * mCols), size_t(inCount) * mCols, 0);
    mRows += inCount;
    for (STableCell* cell : { &mAnchorCell, &mKeyCell })
        if (!cell->IsNull() && cell->row > inAfterRow)
            cell->row += inCount;
}

void LTableMultiSelector::InsertCols(UInt32 inCount, TableIndexT inAfterCol)
{
    inAfterCol = std::min(inAfterCol, mCols);
    const TableIndexT newCols = mCols + inCount;
    // Each row's flags shift by a different amount, so a new grid is filled. Going from 2 to 3
    // columns after column 1, the last flag of row 2 moves from 3 to 1 * 3 + 1 + 1 = 5.
    std::vector<UInt8> flags(size_t(mRows) * newCols, 0);
    for (TableIndexT row = 0; row < mRows; ++row)
        for (TableIndexT col = 0; col < mCols; ++col)
            flags[size_t(row) * newCols + (col < inAfterCol ? col : col + inCount)] = mSelected[size_t(row) * mCols + col];
    mSelected.swap(flags);
    mCols = newCols;
    for (STableCell* cell : { &mAnchorCell, &mKeyCell })
        if (!cell->IsNull() && cell->col > inAfterCol)
            cell->col += inCount;
}

void LTableMultiSelector::RemoveRows(UInt32 inCount, TableIndexT inFromRow)
{
    if (inFromRow == 0 || inFromRow > mRows)
        return;
    inCount = std::min(inCount, mRows - inFromRow + 1);
    const auto first = mSelected.begin() + ptrdiff_t(size_t(inFromRow - 1) * mCols);
    // Looked up before the erase, while the flags still exist. Searching for 1 is enough, as set
    // flags are stored as 1.
    const bool lostSelection = std::find(first, first + ptrdiff_t(size_t(inCount) * mCols), 1) != first + ptrdiff_t(size_t(inCount) * mCols);
    mSelected.erase(first, first + ptrdiff_t(size_t(inCount) * mCols));
    mRows -= inCount;
    for (STableCell* cell : { &mAnchorCell, &mKeyCell }) {
        cell->row = AfterRemoval(cell->row, inCount, inFromRow);
        // Clears the whole cell, so no stale column stays behind with row 0.
        if (cell->row == 0)
            *cell = {};
    }
    // Sent last, when flags, counts and both cells agree again. Selected cells that merely moved
    // are not reported.
    if (lostSelection)
        SelectionChanged();
}

void LTableMultiSelector::RemoveCols(UInt32 inCount, TableIndexT inFromCol)
{
    if (inFromCol == 0 || inFromCol > mCols)
        return;
    inCount = std::min(inCount, mCols - inFromCol + 1);
    const TableIndexT newCols = mCols - inCount;
    std::vector<UInt8> flags(size_t(mRows) * newCols, 0);
    bool lostSelection = false;
    for (TableIndexT row = 0; row < mRows; ++row)
        for (TableIndexT col = 1; col <= mCols; ++col) {
            const UInt8 flag = mSelected[size_t(row) * mCols + col - 1];
            // Counts from 1, hence the - 1 when storing: removing column 2 of 3 sends column 3 to
            // 2, which is slot 1 of its row.
            const TableIndexT kept = AfterRemoval(col, inCount, inFromCol);
            if (kept == 0)
                lostSelection = lostSelection || flag != 0;
            else
                flags[size_t(row) * newCols + kept - 1] = flag;
        }
    mSelected.swap(flags);
    mCols = newCols;
    for (STableCell* cell : { &mAnchorCell, &mKeyCell }) {
        cell->col = AfterRemoval(cell->col, inCount, inFromCol);
        if (cell->col == 0)
            *cell = {};
    }
    if (lostSelection)
        SelectionChanged();
}
