/*
 * Draws one sheet into a scrolled, zoomed pane and supplies the cell lookups that drawing needs.
 * DrawSelf saves the clip, turns it into an image area, widens that area for overflowing texts,
 * then runs the background, horizontal and content passes before the highlight goes on top. The
 * passes share the PassStart that WidenForOverflow fills, and ClipTo relies on the clip fields
 * DrawSelf sets, so both must run first. Positions stay in image coordinates, summed from zoomed
 * row and column sizes, until the drawing offset is added and the result pinned to QuickDraw's
 * range.
 */
#include "views/SVCellView.h"

#include "framework/core/LException.h"
#include "framework/ui/StColorPenState.h"
#include "framework/ui/UAppearanceColors.h"
#include "model/SVSheet.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "views/SVCellViewWalk.h"
#include "views/SVDrawing.h"
#include "views/SVPicturePane.h"

#include <algorithm>

SVCellView::SVCellView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo)
    : LView(inPaneInfo, inViewInfo)
    , mPrintFrameSize(mFrameSize)
{
}

SVCellView::SVCellView(LStream* inStream)
    : LView(inStream)
    , mPrintFrameSize(mFrameSize)
{
}

SVCellView::~SVCellView()
{
    // Both regions stay nil until the first DrawSelf, so a pane that was never drawn has nothing
    // to dispose.
    if (mSavedClip)
        DisposeRgn(mSavedClip);
    if (mScratchClip)
        DisposeRgn(mScratchClip);
}

void SVCellView::SetSheet(SVSheet* inSheet)
{
    if (!inSheet)
        Throw_(err_NilPointer);
    mSheet = inSheet;
    // The run styles were built for the sheet shown before; kept, they could be applied to the new
    // sheet's indexes.
    mTextBox.GetRunStyles().Clear();
    MakePicturePanes();
}

void SVCellView::SetZoom(UInt32 inZoom)
{
    mZoom = inZoom;
    ScrollImageTo(0, 0, false);
    // Subpanes can be of other kinds, so the cast picks out the pictures, which hold a zoom of
    // their own.
    for (LPane* sub : GetSubPanes())
        if (auto* picture = dynamic_cast<SVPicturePane*>(sub))
            picture->SetZoom(inZoom);
}

// Uses the zoom in force now. SetZoom does not resize the image, so a zoom change needs SetZoom
// first and this call after it.
void SVCellView::SetImageSize(SInt32 inWidth, SInt32 inHeight, Boolean inRefresh)
{
    const double zoom = GetZoomFactor();
    ResizeImageTo(SVScaleSize(inWidth, zoom), SVScaleSize(inHeight, zoom), inRefresh);
}

void SVCellView::ActivateSelf()
{
    // The highlight is filled when active and outlined when inactive, and a filled cell's selected
    // part is tinted only when active, so a change of state needs a redraw.
    if (IsEnabled())
        Refresh();
}

void SVCellView::DeactivateSelf()
{
    if (IsEnabled())
        Refresh();
}

long SVCellView::ChooseCellStyleIndex(const SVRow& inRow, const SVColumn& inColumn, const SVCell& inCell)
{
    // Index 0 counts as "nothing set" even in a stored cell. With a stored cell at 0, a stored row
    // at 7 and a column at 3, the result is 7.
    if (inCell.IsDataSet() && inCell.GetCellStyleIndex() != 0)
        return inCell.GetCellStyleIndex();
    if (inRow.IsDataSet() && inRow.GetCellStyleIndex() != 0)
        return inRow.GetCellStyleIndex();
    return inColumn.IsDataSet() ? inColumn.GetCellStyleIndex() : 0;
}

long SVCellView::ChooseStyleRunsIndex(const SVRow& inRow, const SVColumn& inColumn, const SVCell& inCell)
{
    if (inCell.IsDataSet() && inCell.GetStyleRunsIndex() != 0)
        return inCell.GetStyleRunsIndex();
    if (inRow.IsDataSet() && inRow.GetStyleRunsIndex() != 0)
        return inRow.GetStyleRunsIndex();
    return inColumn.IsDataSet() ? inColumn.GetStyleRunsIndex() : 0;
}

long SVCellView::ChooseCellDataIndex(const SVRow& inRow, const SVColumn& inColumn, const SVCell& inCell)
{
    if (inCell.IsDataSet() && inCell.GetCellDataIndex() != 0)
        return inCell.GetCellDataIndex();
    if (inRow.IsDataSet() && inRow.GetCellDataIndex() != 0)
        return inRow.GetCellDataIndex();
    return inColumn.IsDataSet() ? inColumn.GetCellDataIndex() : 0;
}

UInt8 SVCellView::ValueKindOf(const SVCell& inCell, long inTextIndex) const
{
    // This is the same test that ChooseCellDataIndex makes for the cell; the two must agree, or
    // the kind would belong to a different text than the one drawn.
    if (inCell.IsDataSet() && inCell.GetCellDataIndex() != 0)
        return inCell.GetData().valueKind;
    SVStoredValue value;
    // A text the list has no value for is treated as plain text.
    return mSheet->GetTextList().GetValue(inTextIndex, value) ? value.kind : kSVValueText;
}

bool SVCellView::CellHasText(long inTextIndex) const
{
    SVTextEntry entry;
    return inTextIndex != 0 && mSheet->GetTextList().GetEntry(inTextIndex, entry) && entry.textLength > 0;
}

UInt16 SVCellView::CellFlags(const PassCell& inPos) const
{
    UInt16 flags = 0;
    inPos.column.GetCellFlags(flags);
    inPos.row.GetCellFlags(flags);
    inPos.cell.GetCellFlags(flags);
    const SVMergedCellsList& merged = mSheet->GetMergedCellsList();
    // The merged-area search is needed only for a cell without a record and without merge marks
    // from its row or column; the other cases leave early because this runs for single cells.
    if ((flags & kSVMergeMask) != 0 || inPos.cell.IsDataSet() || merged.GetCount() == 0)
        return flags;
    GridCell location;
    inPos.cell.GetLocation(location);
    if (const ArrayIndexT index = merged.GetMergedAreaIndex(location); index != 0) {
        const SVCellArea& area = merged[index];
        flags |= SVMergedCellsList::EdgeFlags(area, location.row, location.column);
        // Only the top-left cell is the anchor; the other cells get just the marks for their
        // edges.
        if (location == area.topLeft)
            flags |= kSVMergeAnchor;
    }
    return flags;
}

// Scans each visible row for the nearest text on either side of the area, since such a text may
// run into it. With the left edge at 100 and columns 40 wide, a text in the column at 0 and none
// at 40 moves the edge to 0: the column at 80 reaches the area, and 0 was the last text position
// remembered.
void SVCellView::WidenForOverflow(ViewRect& ioArea, const double& inZoom, PassStart& outStart)
{
    const SVRowList& rowList = mSheet->GetRowList();
    SVRowIterator rows(&rowList, mLastCell.row);
    SVColumnIterator columns(&mSheet->GetColumnList(), mLastCell.column);
    SVCellIterator cells(&mSheet->GetCellList(), &rowList, mLastCell, false);
    SVRow row;
    SVColumn column;
    SVCell cell;
    const ViewRect unbounded = {ioArea.top, ioArea.left, ioArea.bottom, 0x7FFFFFFF};
    long newLeft = ioArea.left;
    long newRight = ioArea.right;
    long y = 0;
    long height = 0;
    while (y <= ioArea.bottom && rows.NextHeight(height)) {
        const long zoomedHeight = SVScaleSize(SInt32(height), inZoom);
        if (zoomedHeight > 0 && y + zoomedHeight >= ioArea.top) {
            rows.Current(row);
            columns.Reset();
            // The cell iterator is not stepped through skipped rows, so it is brought to the start
            // of this one.
            cells.FastForward(GridCell{rows.GetCurrentNumber(), 0}, 0);
            // Starting from the area's own edge means a row without text on the left widens
            // nothing.
            long remembered = ioArea.left;
            long x = 0;
            long width = 0;
            bool newRow = false;
            while (true) {
                // Tested before NextWidth, so the iterators still stand before the column at x
                // when the peek takes over from them.
                if (x > ioArea.right) {
                    long left = 0, right = 0;
                    if (PeekNextCellWithContent(row, unbounded, inZoom, columns, cells, x, left, right))
                        newRight = std::max(newRight, right);
                    break;
                }
                if (!columns.NextWidth(width))
                    break;
                cells.Next(newRow);
                const long zoomedWidth = SVScaleSize(SInt32(width), inZoom);
                if (x + zoomedWidth < ioArea.left) {
                    columns.Current(column);
                    cells.Current(cell);
                    if (zoomedWidth > 0 && CellHasText(ChooseCellDataIndex(row, column, cell)))
                        remembered = x;
                } else {
                    newLeft = std::min(newLeft, remembered);
                }
                x += zoomedWidth;
            }
        }
        y += zoomedHeight;
    }
    ioArea.left = SInt32(std::min<long>(ioArea.left, newLeft));
    // Pinned before the cast, as the sum of the widths may not fit 32 bits where long is wider.
    ioArea.right = SInt32(std::min<long>(newRight, 0x7FFFFFFF));

    // The passes start at the column that holds the area's left edge.
    columns.Reset();
    columns.GetCurrentState(outStart.columns);
    outStart.x = 0;
    long x = 0;
    long width = 0;
    SVColumnIteratorState before;
    // Saved before each step, because the passes must get the state from which NextWidth yields
    // the first column again.
    columns.GetCurrentState(before);
    while (columns.NextWidth(width)) {
        const long zoomedWidth = SVScaleSize(SInt32(width), inZoom);
        // A column that ends exactly on the edge is passed over. With two columns of 60 and a left
        // edge of 60, the start is the second column, at x 60.
        if (x + zoomedWidth > ioArea.left) {
            outStart.columns = before;
            outStart.x = x;
            return;
        }
        x += zoomedWidth;
        columns.GetCurrentState(before);
    }
    // Every column ends at or before the left edge: the passes start behind the last one.
    outStart.columns = before;
    outStart.x = x;
}

// Finds the first column from inX on that meets the area and has text, and returns its edges. It
// gives up as soon as the next stored cell lies in a later row. The edges are set only when it
// returns true.
bool SVCellView::PeekNextCellWithContent(const SVRow& inRow, const ViewRect& inArea, const double& inZoom,
    const SVColumnIterator& inColumns, const SVCellIterator& inCells, long inX, long& outLeft, long& outRight) const
{
    SVCellIteratorState state;
    inCells.GetCurrentState(state);
    const UInt16 rowNumber = inRow.GetNumber();
    if (state.nextStored.cell.row > rowNumber)
        return false;
    // The search runs on its own iterators, so the caller's walk stays where it was.
    SVColumnIterator columns = inColumns;
    SVCellIterator cells(&mSheet->GetCellList(), &mSheet->GetRowList(), mLastCell, false);
    cells.SetState(state);
    SVColumn column;
    SVCell cell;
    long x = inX;
    long width = 0;
    bool newRow = false;
    while (true) {
        cells.GetCurrentState(state);
        if (state.nextStored.cell.row > rowNumber || x > inArea.right || !columns.NextWidth(width))
            return false;
        cells.Next(newRow);
        const long zoomedWidth = SVScaleSize(SInt32(width), inZoom);
        if (zoomedWidth > 0 && x + zoomedWidth >= inArea.left) {
            columns.Current(column);
            cells.Current(cell);
            if (CellHasText(ChooseCellDataIndex(inRow, column, cell))) {
                outLeft = x;
                outRight = x + zoomedWidth;
                return true;
            }
        }
        x += zoomedWidth;
    }
}

// Follows a text centred across cells to the right: each next cell must be stored, have no text of
// its own and carry the centre-across alignment. From inX 100, two such cells 50 wide followed by
// one with text give 200. The result counts only when true is returned, as outRight may be written
// before a failure.
bool SVCellView::GetLastEmptyCellSelectionCentered(const SVRow& inRow, const double& inZoom,
    const SVColumnIterator& inColumns, const SVCellIterator& inCells, long inX, long& outRight) const
{
    SVCellIteratorState state;
    inCells.GetCurrentState(state);
    const UInt16 rowNumber = inRow.GetNumber();
    // A gap in the stored cells ends the run; index 0 means that no stored cell follows.
    auto nextIsRightNeighbour = [&](const SVCellIteratorState& inState) {
        return inState.nextStored.index != 0 && inState.nextStored.cell.row == rowNumber
            && inState.nextStored.cell.column == inState.current.column + 1;
    };
    if (!nextIsRightNeighbour(state))
        return false;
    SVColumnIterator columns = inColumns;
    SVCellIterator cells(&mSheet->GetCellList(), &mSheet->GetRowList(), mLastCell, false);
    cells.SetState(state);
    SVCell cell;
    long x = inX;
    long width = 0;
    bool newRow = false;
    bool found = false;
    while (columns.NextWidth(width)) {
        cells.Next(newRow);
        const long zoomedWidth = SVScaleSize(SInt32(width), inZoom);
        outRight = x;
        cells.Current(cell);
        if (!cell.IsDataSet() || CellHasText(cell.GetCellDataIndex()))
            break;
        const UInt8 alignment = (StyleAt(cell.GetCellStyleIndex()).alignment & kSVHorizontalMask) >> kSVHorizontalShift;
        if (alignment != kSVAlignCenterAcross)
            break;
        outRight = x + zoomedWidth;
        found = true;
        x += zoomedWidth;
        cells.GetCurrentState(state);
        if (!nextIsRightNeighbour(state))
            break;
    }
    return found;
}

const SVCellStyle& SVCellView::StyleAt(long inIndex) const
{
    const SVCellStyleList& styles = mSheet->GetCellStyleList();
    // An index outside the list gets the default style, so callers need no check of their own.
    return styles.ValidIndex(ArrayIndexT(inIndex)) ? styles[ArrayIndexT(inIndex)] : SVCellStyleList::sDefaultCellStyle;
}

void SVCellView::DrawSelf()
{
    // Created on the first draw and reused by later ones; the destructor disposes them.
    if (!mSavedClip) {
        mSavedClip = NewRgn();
        mScratchClip = NewRgn();
    }
    GetClip(mSavedClip);
    Rect frame;
    CalcLocalFrameRect(frame);
    GetRegionBounds(mSavedClip, &mClipBounds);
    SectRect(&mClipBounds, &frame, &mClipBounds);
    mClipIsRect = IsRegionRectangular(mSavedClip);
    StColorPenState savedPen;
    // EraseRect paints with the back colour and pattern, so the port is normalised before it;
    // savedPen puts the old state back on exit.
    StColorPenState::Normalize();
    EraseRect(&mClipBounds);
    // Left only after the erase, so a pane without a sheet still shows blank.
    if (!mSheet || EmptyRect(&mClipBounds))
        return;

    const SInt64 offsetH = DrawingOffsetH();
    const SInt64 offsetV = DrawingOffsetV();
    // Local to image coordinates: with an offset of -200, a clip edge at local 10 is image 210.
    ViewRect area = {SInt32(mClipBounds.top - offsetV), SInt32(mClipBounds.left - offsetH),
        SInt32(mClipBounds.bottom - offsetV), SInt32(mClipBounds.right - offsetH)};
    const double zoom = GetZoomFactor();
    PassStart start{};
    WidenForOverflow(area, zoom, start);
    DrawBackground(area, zoom, start);
    DrawHorizontalPass(area, zoom, start);
    DrawContent(area, zoom, start);
    // ClipTo replaces the port's clip, so the saved one is put back before the highlight, which
    // may span many cells.
    SetClip(mSavedClip);
    if (!mPrinting)
        DrawHilite(IsActive());
}

void SVCellView::DrawBackground(const ViewRect& inArea, const double& inZoom, const PassStart& inStart)
{
    const SInt64 offsetH = DrawingOffsetH();
    const SInt64 offsetV = DrawingOffsetV();
    // The highlight recolours only white: the selected part of a filled cell is filled in the
    // highlighted form of its colours, so that a selection shows over every fill.
    Rect hilite;
    const bool tint = !mPrinting && IsActive() && GetHiliteRect(hilite);
    // DrawSelf erased the area in the white back colour: with a plain background pattern, a
    // white fill (empty cells, mostly) would paint the same pixels again. Runs of cells share
    // a style, so the answer is kept for the last style asked about.
    GrafPtr port = nullptr;
    GetPort(&port);
    // A pattern of zero bits paints pure back colour, so only then are the erased pixels all
    // white.
    const bool erasedWhite = port && std::all_of(std::begin(port->bkPat.pat), std::end(port->bkPat.pat),
        [](UInt8 inRow) { return inRow == 0; });
    // One remembered style for each answer; -1 stands for none yet. For styles 0, 0, 5, 0 with 0
    // white and 5 not, FillIsWhite is called twice.
    long whiteStyle = -1, otherStyle = -1;
    const auto fillIsWhite = [&](long inStyle) {
        if (inStyle == whiteStyle || inStyle == otherStyle)
            return inStyle == whiteStyle;
        const bool white = SVDrawing::FillIsWhite(mSheet, inStyle);
        (white ? whiteStyle : otherStyle) = inStyle;
        return white;
    };
    WalkArea(inArea, inZoom, inStart, false, [](long, long) {}, [&](const PassCell& inPos) {
        const Rect cell = {PinToQD(inPos.y + offsetV), PinToQD(inPos.x + offsetH),
            PinToQD(inPos.y + inPos.height + offsetV), PinToQD(inPos.x + inPos.width + offsetH)};
        const long style = ChooseCellStyleIndex(inPos.row, inPos.column, inPos.cell);
        Rect selected;
        const bool inSelection = tint && SectRect(&cell, &hilite, &selected);
        // A cell wholly inside the selection skips the plain fill because the tinted one below
        // covers it; a partly selected cell needs both, in this order.
        if ((!inSelection || !EqualRect(&selected, &cell)) && !(erasedWhite && fillIsWhite(style)))
            SVDrawing::FillCell(mSheet, style, cell);
        if (inSelection)
            SVDrawing::FillCell(mSheet, style, selected, true);
    });
}

// Limits drawing to the part of inRect inside the clip DrawSelf saved. It starts from that saved
// clip each time, so successive calls do not narrow one another.
void SVCellView::ClipTo(const Rect& inRect)
{
    // For a rectangular clip, intersecting two rectangles is enough and no region has to be
    // computed. If they do not meet, SectRect gives an empty rectangle and nothing is drawn.
    if (mClipIsRect) {
        Rect clip;
        SectRect(&inRect, &mClipBounds, &clip);
        ClipRect(&clip);
        return;
    }
    RectRgn(mScratchClip, &inRect);
    SectRgn(mScratchClip, mSavedClip, mScratchClip);
    SetClip(mScratchClip);
}

Boolean SVCellView::GetHiliteRect(Rect& outRect) const
{
    // Cleared first, so that callers get an empty rectangle along with false.
    outRect = {0, 0, 0, 0};
    if (!mSheet || !mSheet->IsAnythingSelected())
        return false;
    ViewRect selection;
    mSheet->GetSelectionRect(GetZoomFactor(), selection);
    const SInt64 offsetH = DrawingOffsetH();
    const SInt64 offsetV = DrawingOffsetV();
    // Edges far outside the port are pinned to its range, a selection to the last row or column too.
    auto pin = [](SInt32 inEdge, SInt64 inOffset) {
        // 0x7FFFFFFF marks an open end and becomes 32767 whatever the scroll offset. Other edges
        // are added in 64 bits before pinning: 40000 with an offset of -15000 is 25000.
        return inEdge == 0x7FFFFFFF ? SInt16(32767) : PinToQD(inEdge + inOffset);
    };
    outRect = {pin(selection.top, offsetV), pin(selection.left, offsetH), pin(selection.bottom, offsetV),
        pin(selection.right, offsetH)};
    return true;
}

void SVCellView::DrawHilite(Boolean inActive)
{
    Rect hilite;
    if (!GetHiliteRect(hilite))
        return;
    StColorPenState savedPen;
    StColorPenState::Normalize();
    if (inActive) {
        // Clearing the bit makes the next InvertRect swap the back and highlight colours instead
        // of inverting. QuickDraw sets the bit again after that one call, so nothing may be drawn
        // in between.
        LMSetHiliteMode(UInt8(LMGetHiliteMode() & ~(1 << hiliteBit)));
        InvertRect(&hilite);
    } else {
        // Xor keeps the outline visible over any fill, and drawing it a second time removes it.
        PenMode(patXor);
        FrameRect(&hilite);
    }
}

// Draws outside an update, directly over what is shown. Both forms undo themselves, so a second
// call with the same state and selection takes the highlight off again.
void SVCellView::HiliteSelection(Boolean inActive)
{
    if (FocusExposed())
        DrawHilite(inActive);
}
