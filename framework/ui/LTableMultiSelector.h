// Any set of cells: a click selects one cell and sets the anchor, Extend
// selects the rectangle from the anchor to the cell, Toggle adds or removes
// one cell.
#pragma once

#include "framework/ui/LTableSelector.h"

#include <vector>

class LTableMultiSelector : public LTableSelector {
public:
    explicit LTableMultiSelector(LTableView* inTableView);

    Boolean CellIsSelected(const STableCell& inCell) const override;
    void SelectCell(const STableCell& inCell) override;
    void SelectAllCells() override;
    void UnselectCell(const STableCell& inCell) override;
    void UnselectAllCells() override;
    void ClickSelect(const STableCell& inCell, ESelectionChange inChange) override;
    void InsertRows(UInt32 inCount, TableIndexT inAfterRow) override;
    void InsertCols(UInt32 inCount, TableIndexT inAfterCol) override;
    void RemoveRows(UInt32 inCount, TableIndexT inFromRow) override;
    void RemoveCols(UInt32 inCount, TableIndexT inFromCol) override;

    STableCell GetAnchorCell() const { return mAnchorCell; }

    STableCell GetKeyCell() const override { return mKeyCell; }

private:
    size_t IndexOf(const STableCell& inCell) const { return size_t(inCell.row - 1) * mCols + (inCell.col - 1); }
    bool Contains(const STableCell& inCell) const
    {
        return !inCell.IsNull() && inCell.row <= mRows && inCell.col <= mCols;
    }
    /// Sets the cell's flag; true when it changed (the cell is refreshed then).
    bool SetSelected(const STableCell& inCell, bool inSelected);
    /// Exactly the cells of the rectangle between two cells are selected afterwards.
    void SelectOnly(const STableCell& inCorner1, const STableCell& inCorner2);

    std::vector<UInt8> mSelected; // row by row
    TableIndexT mRows = 0;
    TableIndexT mCols = 0;
    STableCell mAnchorCell;
    STableCell mKeyCell;
};
