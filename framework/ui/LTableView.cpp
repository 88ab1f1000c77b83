/*
 * Shows a grid of cells through three parts that the table owns: a geometry, which must exist from
 * construction on, and an optional selector and storage. The row and column counts live here. A
 * change to them sets the new count first, then tells the parts, and calls TableChanged to fit the
 * view's image to the cells. Drawing and clicking use the geometry to turn image points into cells
 * and the selector to decide what is highlighted. Rows and columns count from 1, and without a
 * selector or storage the calls that need one do nothing or report nothing.
 */
#include "framework/ui/LTableView.h"

#include "framework/core/LStream.h"
#include "framework/ui/LTableArrayStorage.h"
#include "framework/ui/LTableMonoGeometry.h"
#include "framework/ui/LTableMultiGeometry.h"
#include "framework/ui/LTableMultiSelector.h"
#include "framework/ui/LTableSingleSelector.h"
#include "framework/ui/SMouseDownEvent.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>

LTableView::LTableView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo, UInt16 inColWidth, UInt16 inRowHeight)
    : LView(inPaneInfo, inViewInfo)
{
    // The geometry has to be in place before TableChanged, which uses mGeometry without a null
    // check.
    mGeometry = new LTableMonoGeometry(this, inColWidth, inRowHeight);
    TableChanged();
}

LTableView::LTableView(LStream* inStream)
    : LView(inStream)
{
    UInt32 rows = 0;
    UInt32 cols = 0;
    UInt16 rowHeight = 0;
    UInt16 colWidth = 0;
    SInt8 multiGeometry = 0;
    SInt8 selector = 0;
    UInt32 dataSize = 0;
    *inStream >> rows >> cols >> rowHeight >> colWidth >> multiGeometry >> selector >> dataSize;
    // All the parts are made before any row or column is inserted, so that InsertCols and
    // InsertRows can tell each of them about the whole table.
    if (multiGeometry)
        mGeometry = new LTableMultiGeometry(this, colWidth, rowHeight);
    else
        mGeometry = new LTableMonoGeometry(this, colWidth, rowHeight);
    // Any other selector value leaves mSelector null, which gives a table without selection.
    if (selector == SInt8(ETableSelector::Single))
        mSelector = new LTableSingleSelector(this);
    else if (selector == SInt8(ETableSelector::Multi))
        mSelector = new LTableMultiSelector(this);
    if (dataSize > 0)
        mStorage = new LTableArrayStorage(this, dataSize);
    // The parts start empty and grow with the table.
    InsertCols(cols, 0, nullptr, 0, false);
    // A virtual call in a constructor reaches this class's own version, so a subclass override of
    // InsertRows, InsertCols or TableChanged does not see the rows and columns loaded here.
    InsertRows(rows, 0, nullptr, 0, false);
    // An insertion of zero rows or columns returns before it reaches TableChanged, so this call is
    // what sizes the image of a table that loads empty.
    TableChanged();
}

LTableView::~LTableView()
{
    delete mStorage;
    delete mSelector;
    delete mGeometry;
}

void LTableView::SetTableGeometry(LTableGeometry* inGeometry)
{
    // Null is refused because the geometry is used unchecked throughout the class. Passing the
    // current geometry must also stop here, or it would be deleted and then kept.
    if (!inGeometry || inGeometry == mGeometry)
        return;
    delete mGeometry;
    mGeometry = inGeometry;
    TableChanged();
    Refresh();
}

void LTableView::SetTableSelector(LTableSelector* inSelector)
{
    // Unlike the geometry, the selector may be replaced by null, which turns selection off. The
    // table takes ownership of the new one.
    if (inSelector == mSelector)
        return;
    delete mSelector;
    mSelector = inSelector;
    Refresh();
}

void LTableView::SetTableStorage(LTableStorage* inStorage)
{
    if (inStorage == mStorage)
        return;
    delete mStorage;
    mStorage = inStorage;
}

void LTableView::GetTableSize(TableIndexT& outRows, TableIndexT& outCols) const
{
    outRows = mRows;
    outCols = mCols;
}

Boolean LTableView::IsValidCell(const STableCell& inCell) const
{
    return IsValidRow(inCell.row) && IsValidCol(inCell.col);
}

void LTableView::InsertRows(UInt32 inCount, TableIndexT inAfterRow, const void* inData, UInt32 inDataSize,
    Boolean inRefresh)
{
    // Caps the count so that mRows cannot wrap around: with UINT32_MAX - 5 rows present, a request
    // for 10 inserts 5.
    inCount = std::min<UInt32>(inCount, UINT32_MAX - mRows);
    if (inCount == 0)
        return;
    // 0 inserts before the first row, and a value past the end appends. In a table of 4 rows, 9
    // becomes 4 and the new rows start at 5.
    inAfterRow = std::min(inAfterRow, mRows);
    // The count changes before the parts are told, so a part that asks the table for its size
    // during the call gets the new one.
    mRows += inCount;
    mGeometry->InsertRows(inCount, inAfterRow);
    if (mSelector)
        mSelector->InsertRows(inCount, inAfterRow);
    if (mStorage)
        mStorage->InsertRows(inCount, inAfterRow, inData, inDataSize);
    TableChanged();
    if (inRefresh)
        Refresh();
}

void LTableView::InsertCols(UInt32 inCount, TableIndexT inAfterCol, const void* inData, UInt32 inDataSize,
    Boolean inRefresh)
{
    // Columns follow the same steps as InsertRows, with the same cap and the same clamping of the
    // position.
    inCount = std::min<UInt32>(inCount, UINT32_MAX - mCols);
    if (inCount == 0)
        return;
    inAfterCol = std::min(inAfterCol, mCols);
    mCols += inCount;
    mGeometry->InsertCols(inCount, inAfterCol);
    if (mSelector)
        mSelector->InsertCols(inCount, inAfterCol);
    if (mStorage)
        mStorage->InsertCols(inCount, inAfterCol, inData, inDataSize);
    TableChanged();
    if (inRefresh)
        Refresh();
}

void LTableView::RemoveRows(UInt32 inCount, TableIndexT inFromRow, Boolean inRefresh)
{
    if (!IsValidRow(inFromRow) || inCount == 0)
        return;
    // Cuts the count to the rows that exist: removing 5 from row 8 of 10 leaves 10 - 8 + 1 = 3.
    // The validity check above keeps the subtraction from going below zero.
    inCount = std::min(inCount, mRows - inFromRow + 1);
    mRows -= inCount;
    mGeometry->RemoveRows(inCount, inFromRow);
    if (mStorage)
        mStorage->RemoveRows(inCount, inFromRow);
    if (mSelector)
        mSelector->RemoveRows(inCount, inFromRow);
    if (inRefresh)
        Refresh(); // before the image shrinks, so the vacated part is redrawn too
    TableChanged();
}

void LTableView::RemoveCols(UInt32 inCount, TableIndexT inFromCol, Boolean inRefresh)
{
    if (!IsValidCol(inFromCol) || inCount == 0)
        return;
    // As in RemoveRows, the count stops at the last column, and the refresh comes before
    // TableChanged resizes the image.
    inCount = std::min(inCount, mCols - inFromCol + 1);
    mCols -= inCount;
    mGeometry->RemoveCols(inCount, inFromCol);
    if (mStorage)
        mStorage->RemoveCols(inCount, inFromCol);
    if (mSelector)
        mSelector->RemoveCols(inCount, inFromCol);
    if (inRefresh)
        Refresh();
    TableChanged();
}

void LTableView::SetCellData(const STableCell& inCell, const void* inData, UInt32 inDataSize)
{
    if (mStorage)
        mStorage->SetCellData(inCell, inData, inDataSize);
}

void LTableView::GetCellData(const STableCell& inCell, void* outData, UInt32& ioDataSize) const
{
    // Without a storage the size comes back as 0, the same answer as for a cell outside the table,
    // and outData is left untouched.
    if (mStorage)
        mStorage->GetCellData(inCell, outData, ioDataSize);
    else
        ioDataSize = 0;
}

Boolean LTableView::FindCellData(STableCell& outCell, const void* inData, UInt32 inDataSize) const
{
    return mStorage && mStorage->FindCellData(outCell, inData, inDataSize);
}

void LTableView::GetImageCellBounds(const STableCell& inCell, SInt32& outLeft, SInt32& outTop, SInt32& outRight,
    SInt32& outBottom) const
{
    mGeometry->GetImageCellBounds(inCell, outLeft, outTop, outRight, outBottom);
}

Boolean LTableView::GetLocalCellRect(const STableCell& inCell, Rect& outRect) const
{
    SInt32 left = 0;
    SInt32 top = 0;
    SInt32 right = 0;
    SInt32 bottom = 0;
    mGeometry->GetImageCellBounds(inCell, left, top, right, bottom);
    Point topLeft;
    Point bottomRight;
    ImageToLocalPoint({ left, top }, topLeft);
    ImageToLocalPoint({ right, bottom }, bottomRight);
    // A cell that shows only in part still gets its full rectangle, not one cut to the frame;
    // clipping is left to the drawing focus. The test uses the 32-bit image bounds because the
    // local points have been pinned to QuickDraw's range and could no longer tell.
    if (!IsValidCell(inCell) || !ImageRectIntersectsFrame(left, top, right, bottom)) {
        outRect = Rect { 0, 0, 0, 0 };
        return false;
    }
    outRect = Rect { topLeft.v, topLeft.h, bottomRight.v, bottomRight.h };
    return true;
}

Boolean LTableView::GetCellHitBy(const SPoint32& inImagePoint, STableCell& outCell) const
{
    return mGeometry->GetCellHitBy(inImagePoint, outCell);
}

void LTableView::SetRowHeight(UInt16 inHeight, TableIndexT inFromRow, TableIndexT inToRow)
{
    mGeometry->SetRowHeight(inHeight, inFromRow, inToRow);
    Refresh();
}

void LTableView::SetColWidth(UInt16 inWidth, TableIndexT inFromCol, TableIndexT inToCol)
{
    mGeometry->SetColWidth(inWidth, inFromCol, inToCol);
    Refresh();
}

void LTableView::ScrollCellIntoFrame(const STableCell& inCell)
{
    if (!IsValidCell(inCell))
        return;
    SInt32 left = 0;
    SInt32 top = 0;
    SInt32 right = 0;
    SInt32 bottom = 0;
    mGeometry->GetImageCellBounds(inCell, left, top, right, bottom);
    const SPoint32 pos = GetScrollPosition();
    // The least move that shows the cell; its top-left wins when it does not fit.
    auto delta = [](int64_t low, int64_t high, int64_t pos, int64_t extent) -> SInt32 {
        if (low < pos)
            return SInt32(low - pos);
        // With the frame showing 0 to 60, a cell from 50 to 70 moves by min(10, 50) = 10, just
        // enough to show its end. A cell from 50 to 150 moves by min(90, 50) = 50, which puts its
        // start at the frame's edge.
        if (high > pos + extent)
            return SInt32(std::min(high - (pos + extent), low - pos));
        return 0;
    };
    ScrollPinnedImageBy(delta(left, right, pos.h, mFrameSize.width), delta(top, bottom, pos.v, mFrameSize.height), true);
}

void LTableView::TableChanged()
{
    UInt32 width = 0;
    UInt32 height = 0;
    // The image is resized without a redraw, so callers that need one ask for it themselves.
    // Resizing can also scroll the view back when the image no longer reaches the old position.
    mGeometry->GetTableDimensions(width, height);
    ResizeImageTo(SInt32(width), SInt32(height), false);
}

Boolean LTableView::CellIsSelected(const STableCell& inCell) const
{
    return mSelector && mSelector->CellIsSelected(inCell);
}

STableCell LTableView::GetFirstSelectedCell() const
{
    return mSelector ? mSelector->GetFirstSelectedCell() : STableCell {};
}

Boolean LTableView::GetNextSelectedCell(STableCell& ioCell) const
{
    return mSelector && mSelector->GetNextSelectedCell(ioCell);
}

void LTableView::SelectCell(const STableCell& inCell)
{
    if (mSelector)
        mSelector->SelectCell(inCell);
}

void LTableView::UnselectCell(const STableCell& inCell)
{
    if (mSelector)
        mSelector->UnselectCell(inCell);
}

void LTableView::SelectAllCells()
{
    if (mSelector)
        mSelector->SelectAllCells();
}

void LTableView::UnselectAllCells()
{
    if (mSelector)
        mSelector->UnselectAllCells();
}

void LTableView::ClickSelectCell(const STableCell& inCell, ESelectionChange inChange)
{
    // The cell is checked here, so the selector's ClickSelect only gets cells inside the table.
    if (mSelector && IsValidCell(inCell))
        mSelector->ClickSelect(inCell, inChange);
}

Boolean LTableView::KeySelectCell(SInt32 inRowDelta, SInt32 inColDelta, ESelectionChange inChange)
{
    // When the selector reports no move, the view does not scroll either.
    if (!mSelector || !mSelector->KeySelect(inRowDelta, inColDelta, inChange))
        return false;
    ScrollCellIntoFrame(mSelector->GetKeyCell());
    return true;
}

void LTableView::RefreshCell(const STableCell& inCell)
{
    SInt32 left = 0;
    SInt32 top = 0;
    SInt32 right = 0;
    SInt32 bottom = 0;
    mGeometry->GetImageCellBounds(inCell, left, top, right, bottom);
    // Bounds are in image coordinates here, as ImageRectIntersectsFrame expects; they are turned
    // into port coordinates only below.
    if (!IsVisible() || !ImageRectIntersectsFrame(left, top, right, bottom))
        return;
    const SPoint32 image = GetImageLocation();
    // With the image at -100 and a cell top at 120, the port position is 20; if the revealed part
    // begins at 30, the rectangle starts at 30. The sums use 64 bits because image coordinates may
    // be large.
    const Rect& revealed = GetRevealedRect();
    // The cell in port coordinates, cut to what shows.
    const Rect cell = { PinToQD(std::max<int64_t>(int64_t(image.v) + top, revealed.top)),
        PinToQD(std::max<int64_t>(int64_t(image.h) + left, revealed.left)),
        PinToQD(std::min<int64_t>(int64_t(image.v) + bottom, revealed.bottom)),
        PinToQD(std::min<int64_t>(int64_t(image.h) + right, revealed.right)) };
    // A cell within the frame can still be hidden by an enclosing view, and its cut rectangle is
    // then empty.
    if (!EmptyRect(&cell))
        InvalPortRect(cell);
}

void LTableView::DrawSelf()
{
    if (mRows == 0 || mCols == 0)
        return;
    const SPoint32 pos = GetScrollPosition();
    STableCell first;
    STableCell last;
    // The cells under the frame's two opposite corners bound the loop, so only cells that can show
    // are visited, however large the table is.
    mGeometry->GetCellHitBy(pos, first);
    // The far edge is exclusive: a frame 100 wide at position 0 shows points 0 to 99, hence the -
    // 1.
    mGeometry->GetCellHitBy({ SInt32(std::min<int64_t>(int64_t(pos.h) + mFrameSize.width - 1, INT32_MAX)),
                                SInt32(std::min<int64_t>(int64_t(pos.v) + mFrameSize.height - 1, INT32_MAX)) },
        last);
    // Cells outside come back as 0 or count + 1.
    first = { std::max<TableIndexT>(first.row, 1), std::max<TableIndexT>(first.col, 1) };
    last = { std::min(last.row, mRows), std::min(last.col, mCols) };
    // The test for 1 or more ends the loop if the index wraps to 0 after the largest possible row;
    // the column loop does the same.
    for (TableIndexT row = first.row; row >= 1 && row <= last.row; ++row) {
        for (TableIndexT col = first.col; col >= 1 && col <= last.col; ++col) {
            const STableCell cell = { row, col };
            Rect local;
            if (!GetLocalCellRect(cell, local))
                continue;
            DrawCell(cell, local);
            // The highlight goes on after the cell's content, since inverting works on the pixels
            // already drawn.
            if (!mCustomHilite && CellIsSelected(cell))
                HiliteCell(cell, local);
        }
    }
}

void LTableView::HiliteCell(const STableCell&, const Rect& inLocalRect)
{
    if (IsActive()) {
        InvertRect(&inLocalRect);
    } else {
        // DrawCell may have left the pen in another state, so it is reset before the frame is
        // drawn.
        PenNormal();
        FrameRect(&inLocalRect);
    }
}

void LTableView::ClickSelf(const SMouseDownEvent& inMouseDown)
{
    SPoint32 imagePoint;
    LocalToImagePoint(inMouseDown.whereLocal, imagePoint);
    STableCell cell;
    // A click outside the cells leaves the selection as it is and never reaches ClickCell.
    if (!GetCellHitBy(imagePoint, cell))
        return;
    const EventModifiers modifiers = inMouseDown.macEvent.modifiers;
    ESelectionChange change = ESelectionChange::Replace;
    // Shift is tested first, so it wins when Command is held as well.
    if (modifiers & shiftKey)
        change = ESelectionChange::Extend;
    else if (modifiers & cmdKey)
        change = ESelectionChange::Toggle;
    // The selection changes first, so ClickCell already sees the new state.
    ClickSelectCell(cell, change);
    ClickCell(cell, inMouseDown);
}

Boolean LTableView::HandleSelectionKey(const EventRecord& inKeyEvent)
{
    SInt32 rowDelta = 0;
    SInt32 colDelta = 0;
    switch (UInt8(inKeyEvent.message & charCodeMask)) {
    case kUpArrowCharCode:
        rowDelta = -1;
        break;
    case kDownArrowCharCode:
        rowDelta = 1;
        break;
    case kLeftArrowCharCode:
        colDelta = -1;
        break;
    case kRightArrowCharCode:
        colDelta = 1;
        break;
    default:
        return false;
    }
    // The result is ignored on purpose of the return value: an arrow key counts as handled even
    // when the selection could not move, for example with no selector.
    KeySelectCell(rowDelta, colDelta, (inKeyEvent.modifiers & shiftKey) ? ESelectionChange::Extend : ESelectionChange::Replace);
    return true;
}
