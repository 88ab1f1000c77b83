/*
 * Provides what selectors share: a walk over the selected cells and the translation of an arrow
 * key into a click. Both rest on the derived class's CellIsSelected, GetKeyCell and ClickSelect
 * and on the table's current size.
 */
#include "framework/ui/LTableSelector.h"

#include "framework/ui/LTableView.h"

#include <algorithm>

STableCell LTableSelector::GetFirstSelectedCell() const
{
    STableCell cell;
    return GetNextSelectedCell(cell) ? cell : STableCell {};
}

Boolean LTableSelector::GetNextSelectedCell(STableCell& ioCell) const
{
    TableIndexT rows = 0;
    TableIndexT cols = 0;
    mTableView->GetTableSize(rows, cols);
    STableCell cell = ioCell;
    // Column 0 makes the first step below land on column 1.
    if (cell.IsNull())
        cell = { 1, 0 };
    for (;;) {
        // Steps before testing, so the cell passed in is not returned again. With 3 columns, row
        // 1, column 3 is followed by row 2, column 1.
        if (++cell.col > cols) {
            cell.col = 1;
            ++cell.row;
        }
        if (cell.row > rows || cols == 0)
            return false;
        if (CellIsSelected(cell)) {
            ioCell = cell;
            return true;
        }
    }
}

Boolean LTableSelector::KeySelect(SInt32 inRowDelta, SInt32 inColDelta, ESelectionChange inChange)
{
    TableIndexT rows = 0;
    TableIndexT cols = 0;
    mTableView->GetTableSize(rows, cols);
    if (rows == 0 || cols == 0)
        return false;
    STableCell from = GetKeyCell();
    STableCell to;
    if (from.IsNull()) {
        // Nothing selected yet: going forward starts at the first cell, going back at the last.
        to.row = inRowDelta < 0 ? rows : 1;
        to.col = inColDelta < 0 ? cols : 1;
    } else {
        // Computed in 64 bits so that going up from row 1 gives 0, which is raised to 1, and does
        // not wrap to a huge index.
        to.row = TableIndexT(std::clamp<int64_t>(int64_t(from.row) + inRowDelta, 1, rows));
        to.col = TableIndexT(std::clamp<int64_t>(int64_t(from.col) + inColDelta, 1, cols));
    }
    // At the table's edge the key does nothing, unless the cell there is unselected; then it gets
    // selected.
    if (to == from && CellIsSelected(to))
        return false;
    // Toggle has no meaning of its own for keys and acts as Replace.
    ClickSelect(to, inChange == ESelectionChange::Extend ? ESelectionChange::Extend : ESelectionChange::Replace);
    return true;
}

void LTableSelector::CellChanged(const STableCell& inCell) const
{
    mTableView->RefreshCell(inCell);
}

void LTableSelector::SelectionChanged() const
{
    mTableView->SelectionChanged();
}
