// At most one selected cell.
#pragma once

#include "framework/ui/LTableSelector.h"

class LTableSingleSelector : public LTableSelector {
public:
    explicit LTableSingleSelector(LTableView* inTableView)
        : LTableSelector(inTableView)
    {
    }

    Boolean CellIsSelected(const STableCell& inCell) const override;
    void SelectCell(const STableCell& inCell) override;
    /// Selects the first cell (one cell is all).
    void SelectAllCells() override;
    void UnselectCell(const STableCell& inCell) override;
    void UnselectAllCells() override;
    /// Selects the clicked cell; Toggle on the selected cell unselects it.
    void ClickSelect(const STableCell& inCell, ESelectionChange inChange) override;
    void InsertRows(UInt32 inCount, TableIndexT inAfterRow) override;
    void InsertCols(UInt32 inCount, TableIndexT inAfterCol) override;
    void RemoveRows(UInt32 inCount, TableIndexT inFromRow) override;
    void RemoveCols(UInt32 inCount, TableIndexT inFromCol) override;

    STableCell GetKeyCell() const override { return mSelectedCell; }

private:
    STableCell mSelectedCell;
};
