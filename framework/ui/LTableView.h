// A view showing a grid of cells. Where cells lie, which are selected and
// what data they hold are separate parts the table owns: a geometry, a
// selector and a storage. Subclasses draw the cells.
#pragma once

#include "framework/ui/LTableGeometry.h"
#include "framework/ui/LTableSelector.h"
#include "framework/ui/LTableStorage.h"
#include "framework/ui/LView.h"

enum class ETableSelector : UInt8 {
    None = 0,
    Single = 1,
    Multi = 2,
};

class LTableView : public LView {
public:
    static constexpr ClassIDT class_ID = 'tabv';

    /// An empty table with mono geometry of the given cell size and no selector or storage.
    LTableView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo, UInt16 inColWidth = 100,
        UInt16 inRowHeight = 16);
    /// Layout data after the view's: rows (u32), columns (u32), row height (u16), column width
    /// (u16), multiple row heights and column widths (i8), selector (i8: 0 none, 1 single,
    /// 2 multiple), cell data size (u32; 0: no storage).
    explicit LTableView(LStream* inStream);
    ~LTableView() override;

    // Parts; the table deletes the ones it holds
    void SetTableGeometry(LTableGeometry* inGeometry);
    LTableGeometry* GetTableGeometry() const { return mGeometry; }
    void SetTableSelector(LTableSelector* inSelector);
    LTableSelector* GetTableSelector() const { return mSelector; }
    void SetTableStorage(LTableStorage* inStorage);
    LTableStorage* GetTableStorage() const { return mStorage; }

    // Rows and columns
    void GetTableSize(TableIndexT& outRows, TableIndexT& outCols) const;
    Boolean IsValidCell(const STableCell& inCell) const;
    Boolean IsValidRow(TableIndexT inRow) const { return inRow >= 1 && inRow <= mRows; }
    Boolean IsValidCol(TableIndexT inCol) const { return inCol >= 1 && inCol <= mCols; }
    /// New cells hold the data (zeros when null), if there is a storage.
    virtual void InsertRows(UInt32 inCount, TableIndexT inAfterRow, const void* inData = nullptr, UInt32 inDataSize = 0,
        Boolean inRefresh = true);
    virtual void InsertCols(UInt32 inCount, TableIndexT inAfterCol, const void* inData = nullptr, UInt32 inDataSize = 0,
        Boolean inRefresh = true);
    virtual void RemoveRows(UInt32 inCount, TableIndexT inFromRow, Boolean inRefresh = true);
    virtual void RemoveCols(UInt32 inCount, TableIndexT inFromCol, Boolean inRefresh = true);
    void RemoveAllRows(Boolean inRefresh = true) { RemoveRows(mRows, 1, inRefresh); }

    // Cell data (nothing without a storage)
    void SetCellData(const STableCell& inCell, const void* inData, UInt32 inDataSize);
    /// See LTableStorage::GetCellData.
    void GetCellData(const STableCell& inCell, void* outData, UInt32& ioDataSize) const;
    Boolean FindCellData(STableCell& outCell, const void* inData, UInt32 inDataSize) const;

    // Geometry
    void GetImageCellBounds(const STableCell& inCell, SInt32& outLeft, SInt32& outTop, SInt32& outRight,
        SInt32& outBottom) const;
    /// The cell's rectangle in local coordinates; false (and an empty rectangle) when no part of
    /// it shows in the frame.
    Boolean GetLocalCellRect(const STableCell& inCell, Rect& outRect) const;
    /// The cell under a point in image coordinates; false when the point is outside the cells.
    Boolean GetCellHitBy(const SPoint32& inImagePoint, STableCell& outCell) const;
    UInt16 GetRowHeight(TableIndexT inRow) const { return mGeometry->GetRowHeight(inRow); }
    void SetRowHeight(UInt16 inHeight, TableIndexT inFromRow, TableIndexT inToRow);
    UInt16 GetColWidth(TableIndexT inCol) const { return mGeometry->GetColWidth(inCol); }
    void SetColWidth(UInt16 inWidth, TableIndexT inFromCol, TableIndexT inToCol);
    /// Scrolls (pinned) the least that shows the whole cell, or its top-left when it is larger.
    void ScrollCellIntoFrame(const STableCell& inCell);
    /// Sizes the image to the cells after the geometry changed.
    virtual void TableChanged();

    // Selection (nothing without a selector)
    Boolean CellIsSelected(const STableCell& inCell) const;
    STableCell GetFirstSelectedCell() const;
    Boolean GetNextSelectedCell(STableCell& ioCell) const;
    void SelectCell(const STableCell& inCell);
    void UnselectCell(const STableCell& inCell);
    void SelectAllCells();
    void UnselectAllCells();
    /// A click on a cell, as the modifier keys say (see ESelectionChange).
    void ClickSelectCell(const STableCell& inCell, ESelectionChange inChange);
    /// Arrow keys: moves the selection and scrolls the cell reached into view.
    Boolean KeySelectCell(SInt32 inRowDelta, SInt32 inColDelta, ESelectionChange inChange);
    /// An arrow key event (Shift extends) moves the selection; false for other keys.
    Boolean HandleSelectionKey(const EventRecord& inKeyEvent);
    /// Called after every change of the selection.
    virtual void SelectionChanged() {}
    /// With custom highlighting, DrawCell shows selected cells itself.
    void SetCustomHilite(Boolean inCustom) { mCustomHilite = inCustom; }
    Boolean GetCustomHilite() const { return mCustomHilite; }
    void RefreshCell(const STableCell& inCell);

protected:
    void DrawSelf() override;
    /// Selects the cell hit (Shift extends, Command toggles), then ClickCell.
    void ClickSelf(const SMouseDownEvent& inMouseDown) override;
    /// A click on a cell after the selection took it (GetClickCount tells double clicks).
    virtual void ClickCell(const STableCell&, const SMouseDownEvent&) {}
    /// Draws one cell in its local rectangle.
    virtual void DrawCell(const STableCell&, const Rect&) {}
    /// Marks a selected cell (inverted when active, framed when not) unless highlighting is custom.
    virtual void HiliteCell(const STableCell& inCell, const Rect& inLocalRect);

private:
    void InitTable(UInt16 inColWidth, UInt16 inRowHeight);

    TableIndexT mRows = 0;
    TableIndexT mCols = 0;
    LTableGeometry* mGeometry = nullptr;
    LTableSelector* mSelector = nullptr;
    LTableStorage* mStorage = nullptr;
    Boolean mCustomHilite = false;
};
