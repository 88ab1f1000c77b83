/*
 * Draws the column or row header of a sheet and turns presses on it into selections and resizes,
 * with mAxis choosing the coordinate that counts. A press reaches ClickSelf, where FetchHit
 * decides between DragResize on an edge and DragSelect inside a line. Drawing, hit testing and
 * resizing share AlongOffset to pass between local and image positions. The zoom is kept in
 * ten-thousandths. With no sheet bound the header still draws its empty face, but ClickSelect
 * needs a sheet.
 */
#include "views/SVHeaderView.h"

#include "framework/ui/SMouseDownEvent.h"
#include "framework/ui/StColorPenState.h"
#include "model/SVColumnIterator.h"
#include "model/SVRowIterator.h"
#include "model/SVSheet.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/ui/Controls.h"
#include "toolbox/ui/Cursors.h"
#include "views/SVCellView.h"
#include "views/SVDragTracking.h"

#include <cmath>

SVHeaderView::SVHeaderView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo, EAxis inAxis)
    : LView(inPaneInfo, inViewInfo)
    , mAxis(inAxis)
{
}

SVHeaderView::SVHeaderView(LStream* inStream, EAxis inAxis)
    : LView(inStream)
    , mAxis(inAxis)
{
}

// SetImageSize scales with the zoom held when it is called, so it has to be called after this for
// the image to match the new zoom.
void SVHeaderView::SetZoom(UInt32 inZoom)
{
    mZoom = inZoom;
    ScrollImageTo(0, 0, false);
}

void SVHeaderView::SetImageSize(SInt32 inWidth, SInt32 inHeight, Boolean inRefresh)
{
    const double zoom = mZoom / 10000.0;
    ResizeImageTo(SVScaleSize(inWidth, zoom), SVScaleSize(inHeight, zoom), inRefresh);
}

void SVHeaderView::Click(SMouseDownEvent& ioMouseDown)
{
    // The header takes its clicks itself, whatever lies on it.
    LPane::Click(ioMouseDown);
}

SInt64 SVHeaderView::AlongOffset() const
{
    // Local position of image pixel 0: a local position minus this is an image position. At an
    // offset of -300, local 20 is image pixel 320. The sum is widened first so that it can't
    // overflow when scrolled far.
    return mAxis == EAxis::kColumns ? SInt64(mImageLocation.h) + mPortOrigin.h : SInt64(mImageLocation.v) + mPortOrigin.v;
}

void SVHeaderView::DrawSelf()
{
    UInt32 state = 0;
    SInt16 depth = 0;
    bool hasColor = false;
    GetDrawState(state, depth, hasColor);
    const SVHeaderColors colors = GetHeaderColors(state, depth, hasColor);
    Rect frame;
    CalcLocalFrameRect(frame);
    StColorPenState savedPen;
    StColorPenState::Normalize();
    // The line along the cells' side; the face is the rest.
    const bool columns = mAxis == EAxis::kColumns;
    Rect face = frame;
    RGBForeColor(&colors.frame);
    if (columns) {
        face.bottom = SInt16(frame.bottom - 1);
        MoveTo(frame.left, face.bottom);
        LineTo(frame.right, face.bottom);
    } else {
        face.right = SInt16(frame.right - 1);
        MoveTo(face.right, frame.top);
        LineTo(face.right, frame.bottom);
    }
    // EraseRect paints with the port's background, so the theme's has to be set before it. Erasing
    // the face alone keeps the line just drawn.
    ApplyThemeBackground(kThemeBackgroundPlacard, &frame, state, depth, hasColor);
    EraseRect(&face);
    if (!mSheet)
        return;
    const double zoom = mZoom / 10000.0;
    StTextState savedText;
    const SInt16 first = columns ? frame.left : frame.top, last = columns ? frame.right : frame.bottom;
    // Adds up scaled sizes from the first line on. Lines ending before the frame are not drawn but
    // still move the position, and the walk stops past the frame's far side. With an offset of
    // -100 and lines of 64 pixels, the first ends at -36 and is skipped, and the second is drawn
    // from -36 to 28.
    auto walk = [&](auto& ioLines, auto inNextSize, auto inSelected) {
        SInt64 at = AlongOffset();
        long size = 0;
        while (at <= last && inNextSize(ioLines, size)) {
            const SInt32 scaled = SVScaleSize(SInt32(size), zoom);
            if (scaled != 0 && at + scaled >= first) {
                const UInt16 number = ioLines.GetCurrentNumber();
                // The ends are pinned to QuickDraw's 16 bits and may no longer be the true
                // distance apart, so the scaled size is passed as well.
                DrawLineCell(face, PinToQD(at), PinToQD(at + scaled), scaled, number, inSelected(number), colors, zoom);
            }
            at += scaled;
        }
    };
    if (columns) {
        SVColumnIterator lines(&mSheet->GetColumnList(), SVCellView::kLastCell.column);
        walk(lines, [](SVColumnIterator& ioIt, long& outSize) { return ioIt.NextWidth(outSize); },
            [&](UInt16 inNumber) { return mSheet->IsColumnSelected(inNumber); });
    } else {
        SVRowIterator lines(&mSheet->GetRowList(), SVCellView::kLastCell.row);
        walk(lines, [](SVRowIterator& ioIt, long& outSize) { return ioIt.NextHeight(outSize); },
            [&](UInt16 inNumber) { return mSheet->IsRowSelected(inNumber); });
    }
}

SInt16 SVHeaderView::FetchHit(SInt16 inLocal, Hit& outHit, Boolean inEdges) const
{
    outHit = {};
    if (!mSheet)
        return kSVHitNothing;
    double zoom = mZoom / 10000.0;
    // Taking off a far scrolled offset can leave the 32-bit range, so the difference is clamped
    // before it is narrowed.
    const SInt32 image = SInt32(std::clamp<SInt64>(SInt64(inLocal) - AlongOffset(), INT32_MIN, INT32_MAX));
    SInt16 result;
    if (mAxis == EAxis::kColumns) {
        SVColumnGeometryInfo info{};
        result = mSheet->FetchColumnHitBy(image, zoom, info, inEdges);
        outHit = {info.left, info.right, info.column, info.index};
    } else {
        SVRowGeometryInfo info{};
        result = mSheet->FetchRowHitBy(image, zoom, info, inEdges);
        // The headers show no row past the cell panes' last one.
        if (info.row > SVCellView::kLastCell.row)
            return kSVHitNothing;
        // Filled in after the check above, so a row past the last one leaves the number 0, which
        // DragSelect takes as no line.
        outHit = {info.top, info.bottom, info.row, info.index};
    }
    return result;
}

void SVHeaderView::ClickSelf(const SMouseDownEvent& inMouseDown)
{
    Hit hit;
    const SInt16 kind = FetchHit(Along(inMouseDown.whereLocal), hit, true);
    if (kind == kSVHitEdge)
        DragResize(hit, Along(inMouseDown.whereLocal));
    else if (kind == kSVHitInside)
        DragSelect(hit.number, inMouseDown);
}

void SVHeaderView::ClickSelect(UInt16 inNumber, const SMouseDownEvent& inMouseDown)
{
    // A whole line runs from 1 to 0xFFFF across the other axis: column 3 becomes rows 1 to 65535
    // of column 3.
    const SVCellArea area = mAxis == EAxis::kColumns ? SVCellArea{{1, inNumber}, {0xFFFF, inNumber}}
                                                     : SVCellArea{{inNumber, 1}, {inNumber, 0xFFFF}};
    // Shift with nothing selected has nothing to extend and starts a new selection.
    if ((inMouseDown.macEvent.modifiers & shiftKey) && mSheet->IsAnythingSelected())
        mSheet->ExtendSelectionArea(area);
    else
        mSheet->SetSelection(area, true);
}

Boolean SVHeaderView::DragSelect(UInt16 inNumber, const SMouseDownEvent& inMouseDown)
{
    if (!mSheet)
        return true;
    ClickSelect(inNumber, inMouseDown);
    SVCellArea selection;
    mSheet->GetSelection(selection);
    // The drag turns about the line at the selection's top left, which after a Shift click need
    // not be the pressed one.
    const SVCellArea anchor = mAxis == EAxis::kColumns
        ? SVCellArea{{1, selection.topLeft.column}, {0xFFFF, selection.topLeft.column}}
        : SVCellArea{{selection.topLeft.row, 1}, {selection.topLeft.row, 0xFFFF}};
    UInt16 last = inNumber;
    bool changed = false;
    SVTrackDrag(*this, *mSheet, [&](Point inMouse) {
        Rect frame;
        CalcLocalFrameRect(frame);
        Hit hit;
        // Pinning keeps a mouse outside the frame on the nearest line in view. Edges are not asked
        // for, so a point near one still counts as inside its line.
        FetchHit(Along(SVPinnedInto(inMouse, frame)), hit, false);
        if (hit.number == 0 || hit.number == last)
            return;
        // Going back to the anchor before each extension lets the selection shrink again when the
        // mouse returns towards it.
        mSheet->SetSelection(anchor, false);
        mSheet->ExtendSelectionArea(mAxis == EAxis::kColumns ? SVCellArea{{1, hit.number}, {0xFFFF, hit.number}}
                                                             : SVCellArea{{hit.number, 1}, {hit.number, 0xFFFF}});
        last = hit.number;
        changed = true;
    });
    return !changed;
}

void SVHeaderView::DragResize(const Hit& inHit, SInt16 inPressedAt)
{
    if (!mSheet)
        return;
    // Positions are image coordinates: the scroller draws the tracking line in every pane of the axis.
    const SInt32 first = std::max<SInt32>(inHit.start, SInt32(inPressedAt - AlongOffset()));
    SInt32 last = first;
    bool drawn = false;
    auto feedback = [&](SInt32 inImage) {
        if (mAxis == EAxis::kColumns)
            mSheet->ColumnSizingFeedback(inImage);
        else
            mSheet->RowSizingFeedback(inImage);
    };
    SVTrackDrag(*this, *mSheet, [&](Point inMouse) {
        // The offset is read again at each move, so the position stays right if the view scrolls
        // during the drag. Holding it at the line's start keeps the size from going below 0.
        const SInt32 position = std::max<SInt32>(inHit.start, SInt32(Along(inMouse) - AlongOffset()));
        if (drawn && position == last)
            return;
        if (drawn)
            feedback(last); // the line is drawn in xor: drawing it again erases it
        feedback(position);
        drawn = true;
        last = position;
    });
    if (!drawn)
        return;
    feedback(last);
    // Let go where it was taken (a click, a double click) or at the edge itself: nothing changes.
    if (last == first || last == inHit.end)
        return;
    // Undoes the zoom, as the sheet is given sizes at 100 %: let go 150 pixels from the start at a
    // zoom of 15000, the line becomes 100.
    const SInt32 size = SInt32(std::lround(double(last - inHit.start) * 10000.0 / double(mZoom)));
    if (mAxis == EAxis::kColumns)
        mSheet->ResizeColumn(SVColumnGeometryInfo{inHit.start, inHit.end, inHit.number, inHit.index}, size);
    else
        mSheet->ResizeRow(SVRowGeometryInfo{inHit.start, inHit.end, inHit.number, inHit.index}, size);
}

void SVHeaderView::GetAutoScrollValue(const Point& inLocal, long& outValue) const
{
    Rect frame;
    CalcLocalFrameRect(frame);
    const bool columns = mAxis == EAxis::kColumns;
    const SInt16 along = Along(inLocal);
    const SInt16 low = columns ? frame.left : frame.top;
    const SInt16 high = columns ? frame.right : frame.bottom;
    const SInt32 unit = columns ? GetScrollUnit().h : GetScrollUnit().v;
    // The far side is exclusive: in a frame from 0 to 200, 199 gives 0, 200 gives one unit and -1
    // gives minus one unit.
    outValue = along < low ? -unit : along >= high ? unit : 0;
}

void SVHeaderView::AdjustMouseSelf(Point inPortPt, const EventRecord&, RgnHandle)
{
    Point local = inPortPt;
    PortToLocalPoint(local);
    Hit hit;
    // Asks for edges as ClickSelf does, so the resize cursor shows where a press would start a
    // resize.
    if (FetchHit(Along(local), hit, true) == kSVHitEdge) {
        SetThemeCursor(mAxis == EAxis::kColumns ? kThemeResizeLeftRightCursor : kThemeResizeUpDownCursor);
        return;
    }
    SetThemeCursor(kThemeArrowCursor);
}

void SVHeaderView::ActivateSelf()
{
    // A disabled header has the drawing state 0 whether active or not, so it needs no redraw here
    // or in DeactivateSelf.
    if (IsEnabled())
        Refresh();
}

void SVHeaderView::DeactivateSelf()
{
    if (IsEnabled())
        Refresh();
}

void SVHeaderView::GetDrawState(UInt32& outState, SInt16& outDepth, bool& outHasColor) const
{
    // Our screens are 32-bit colour.
    outDepth = 32;
    outHasColor = true;
    // The row header follows its superview's activity and falls back on its own when it has none.
    const bool active = mAxis == EAxis::kColumns ? IsActive() : (GetSuperView() ? GetSuperView()->IsActive() : IsActive());
    outState = active && IsEnabled() ? 1 : 0;
}
