// Which cells of a table are selected, and how clicks and arrow keys change
// that. The selector refreshes the cells it changes and tells the table.
#pragma once

#include "framework/ui/STableCell.h"

class LTableView;

enum class ESelectionChange : UInt8 {
    Replace, // only this cell
    Extend, // from the anchor to this cell (shift)
    Toggle, // this cell in or out, the rest kept (command)
};

class LTableSelector {
public:
    explicit LTableSelector(LTableView* inTableView)
        : mTableView(inTableView)
    {
    }
    LTableSelector(const LTableSelector&) = delete;
    LTableSelector& operator=(const LTableSelector&) = delete;
    virtual ~LTableSelector() = default;

    virtual Boolean CellIsSelected(const STableCell& inCell) const = 0;
    /// The first selected cell row by row; the null cell when none.
    STableCell GetFirstSelectedCell() const;
    /// The next selected cell after ioCell, row by row (from the start when null); false at the end.
    virtual Boolean GetNextSelectedCell(STableCell& ioCell) const;

    virtual void SelectCell(const STableCell& inCell) = 0;
    virtual void SelectAllCells() = 0;
    virtual void UnselectCell(const STableCell& inCell) = 0;
    virtual void UnselectAllCells() = 0;

    /// A click on the cell.
    virtual void ClickSelect(const STableCell& inCell, ESelectionChange inChange) = 0;
    /// An arrow key: moves from the last cell clicked or reached by key by the deltas, kept
    /// inside the table; Extend keeps the anchor. False when the selection did not change.
    Boolean KeySelect(SInt32 inRowDelta, SInt32 inColDelta, ESelectionChange inChange);
    /// Where keys move from: the last cell clicked or reached by key.
    virtual STableCell GetKeyCell() const = 0;

    /// The table's rows or columns changed: selected cells move with their rows and columns.
    virtual void InsertRows(UInt32 inCount, TableIndexT inAfterRow) = 0;
    virtual void InsertCols(UInt32 inCount, TableIndexT inAfterCol) = 0;
    virtual void RemoveRows(UInt32 inCount, TableIndexT inFromRow) = 0;
    virtual void RemoveCols(UInt32 inCount, TableIndexT inFromCol) = 0;

protected:
    /// Refreshes a cell whose selection changed.
    void CellChanged(const STableCell& inCell) const;
    /// Tells the table that the selection changed.
    void SelectionChanged() const;

    LTableView* mTableView;
};
