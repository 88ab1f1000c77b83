/*
 * Lays out and drives a sheet's grid: up to four cell panes with their row and column headers, the
 * corner, the split boxes and the scroll bars. FinishCreateSelf finds the panes and must run
 * before a sheet is set or a split is changed. Two split positions, local to the frame and 0 when
 * there is no split, decide the layout: SplitChanged places the panes from them, and AlignPanes
 * then brings the scroll positions into line. Dragging a split box and resizing the frame both go
 * through ChangeSplits. SetZoom notes which lines are in view, lays everything out again, then
 * scrolls back to those lines.
 */
#include "views/SVScrollerView.h"

#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "framework/ui/LScrollBar.h"
#include "framework/ui/StColorPenState.h"
#include "model/SVSheet.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "views/CBroadcastingPlacard.h"
#include "views/SVCellView.h"
#include "views/SVColumnView.h"
#include "views/SVDrawing.h"
#include "views/SVRowView.h"
#include "views/SVTopLeftPlacard.h"

#include <cmath>

namespace {

constexpr ExceptionCode err_AssertionFailed = 'asrt';
// Zooms are in hundredths of a percent: 10000 is 100 %, so the range runs from 25 % to 1600 %.
constexpr UInt32 kMinZoom = 2500;
constexpr UInt32 kMaxZoom = 160000;
constexpr RGBColor kInactiveFrame = {0x5294, 0x5294, 0x5294};

// A pane that is missing or of another class throws, so callers can use the result without testing
// it.
template <class T>
T* RequirePane(LView* inView, PaneIDT inID)
{
    T* pane = dynamic_cast<T*>(inView->FindPaneByID(inID));
    if (!pane)
        Throw_(err_AssertionFailed);
    return pane;
}

// A fit zoom: the room over the sheet's extent, halves away from zero, within the zoom range.
// A frame smaller than its margins fits nothing: the smallest zoom.
UInt32 FitZoom(SInt32 inRoom, SInt64 inExtent)
{
    // A lack of room is decided first, so an empty sheet in a frame that is too small still gets
    // the smallest zoom. An empty extent with room to spare gets the largest.
    if (inRoom <= 0 || inExtent <= 0)
        return inRoom <= 0 ? kMinZoom : kMaxZoom;
    // A room of 600 over an extent of 1200 gives 5000, half size.
    const double zoom = std::floor(10000.0 * inRoom / double(inExtent) + 0.5);
    return UInt32(std::clamp(zoom, double(kMinZoom), double(kMaxZoom)));
}

} // namespace

SVScrollerView::SVScrollerView(LStream* inStream)
    : LView(inStream)
{
    SBarLayout bars;
    // Read just to move the stream on to the live-scrolling byte.
    SInt32 unusedID = 0;
    UInt8 live = 0;
    *inStream >> bars.leftIndent >> bars.rightIndent >> bars.topIndent >> bars.bottomIndent >> unusedID >> live;
    bars.liveScrolling = live != 0;
    // The image width in the stream carries the thickness of the scroll bars: 2 to 64 is taken as
    // it is, more is cut to 64, and 1 or less means 16. The image width is then set to 1, since it
    // no longer holds a bar size.
    bars.barWidth = mImageSize.width > 1 ? SInt16(std::min<SInt32>(mImageSize.width, 64)) : 16;
    mImageSize.width = 1;
    MakeScrollBars(bars);
}

SVScrollerView::SVScrollerView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo, const SBarLayout& inBars)
    : LView(inPaneInfo, inViewInfo)
{
    MakeScrollBars(inBars);
}

SVScrollerView::~SVScrollerView()
{
    // The sheet may have been given to another scroller since, so the link is cleared just when it
    // still points here.
    if (mSheet && mSheet->GetScrollerView() == this)
        mSheet->SetScrollerView(nullptr);
}

void SVScrollerView::MakeScrollBars(const SBarLayout& inBars)
{
    mBarWidth = inBars.barWidth > 1 ? inBars.barWidth : 16;
    auto make = [&](int inIndex) {
        SPaneInfo info;
        info.paneID = kSVScrollBarIDs[inIndex];
        info.width = mBarWidth;
        info.height = mBarWidth;
        info.superView = this;
        mBars[inIndex] = new LScrollBar(info, 0, 0, 0, 0, inBars.liveScrolling);
        mBars[inIndex]->AddListener(this);
    };
    // A negative left indent leaves out both bars along the bottom, a negative top indent both
    // bars at the right. Code that walks mBars therefore has to test for null.
    if (inBars.leftIndent >= 0) {
        make(kSVBarLeft);
        make(kSVBarRight);
    }
    if (inBars.topIndent >= 0) {
        make(kSVBarTop);
        make(kSVBarBottom);
    }
}

LPane* SVScrollerView::FindRequiredPane(PaneIDT inID) const
{
    LPane* pane = const_cast<SVScrollerView*>(this)->FindPaneByID(inID);
    if (!pane)
        Throw_(err_AssertionFailed);
    return pane;
}

Point SVScrollerView::LocalTopLeft(const LPane* inPane) const
{
    const SPoint32 at = inPane->GetFrameLocation();
    // The subtraction is done in 64 bits and the result pinned, so that a distant pane cannot wrap
    // around in a 16-bit Point. Point takes v before h.
    return Point{PinToQD(SInt64(at.v) - mFrameLocation.v), PinToQD(SInt64(at.h) - mFrameLocation.h)};
}

void SVScrollerView::FinishCreateSelf()
{
    // The bars start hidden; SplitChanged below shows those that the layout uses.
    for (LScrollBar* bar : mBars)
        if (bar)
            bar->Hide();
    for (int i = 0; i < 4; ++i)
        mCells[i] = RequirePane<SVCellView>(this, kSVCellPaneIDs[i]);
    for (int i = 0; i < 2; ++i) {
        mColumns[i] = RequirePane<SVColumnView>(this, kSVColumnHeaderIDs[i]);
        mRows[i] = RequirePane<SVRowView>(this, kSVRowHeaderIDs[i]);
    }
    // The corner is found last and doubles as the mark that the grid is ready: SetZoom and
    // ResizeFrameBy stop early without it, while SetSheet, SplitChanged and ChangeSplits throw.
    mCorner = RequirePane<SVTopLeftPlacard>(this, kSVCornerID);
    mSplitX = mSplitY = 0;
    SplitChanged(true);
    RequirePane<CBroadcastingPlacard>(this, kSVVerticalSplitBoxID)->AddListener(this);
    RequirePane<CBroadcastingPlacard>(this, kSVHorizontalSplitBoxID)->AddListener(this);
    if (mZoom != 10000)
        SetZoom(mZoom);
}

void SVScrollerView::SetupPane(LPane* inPane, SPoint32 inLocation, SDimension16 inSize, SBooleanRect inBindings,
    Boolean inShow)
{
    // A scroll bar that was left out arrives here as null.
    if (!inPane)
        return;
    // An unused pane is parked outside the frame with no size and no bindings, so that a later
    // resize of the scroller does not stretch it.
    if (!inShow) {
        inLocation = {-1, -1};
        inSize = {0, 0};
        inBindings = {};
    }
    // The scroller's image is its frame: image positions are local ones.
    inPane->PlaceInSuperImageAt(inLocation.h, inLocation.v, false);
    // The layout sums go below zero in a very small frame; such a pane gets size 0.
    inPane->ResizeFrameTo(std::max<SInt16>(inSize.width, 0), std::max<SInt16>(inSize.height, 0), false);
    inPane->SetFrameBinding(inBindings);
    if (inShow)
        inPane->Show();
    else
        inPane->Hide();
}

void SVScrollerView::SplitChanged(Boolean inRefresh)
{
    if (!mCorner)
        Throw_(err_AssertionFailed);
    // The sheet pop-up and the zoom button share the scroll-bar row only when they are the
    // scroller's own; a window that keeps them in its header leaves the whole row to the bar.
    LPane* sheetPopup = FindPaneByID(kSVSheetPopupID);
    LPane* zoomButton = FindPaneByID(kSVZoomButtonID);
    const bool inBarRow = sheetPopup && sheetPopup->GetSuperView() == this;
    LPane* vSplit = FindRequiredPane(kSVVerticalSplitBoxID);
    LPane* hSplit = FindRequiredPane(kSVHorizontalSplitBoxID);
    const SInt32 W = mFrameSize.width, H = mFrameSize.height, B = mBarWidth;
    const Point corner = LocalTopLeft(mCorner);
    const SInt32 cx = corner.h, cy = corner.v, cw = mCorner->GetFrameSize().width, ch = mCorner->GetFrameSize().height;
    const SInt32 X = mSplitX, Y = mSplitY;
    SInt32 b = 0;
    // R is the right edge of the sheet pop-up, where the left bar starts. If the pop-up ends at
    // 100 and bars are 16 thick, a split has to lie beyond 134 to leave a usable bar. With less
    // room the pop-up and zoom button are hidden and the bar starts at 0.
    if (inBarRow) {
        const SInt32 R = LocalTopLeft(sheetPopup).h + sheetPopup->GetFrameSize().width;
        const bool room = X < 1 || X > R + 2 * B + 2;
        for (LPane* pane : {sheetPopup, zoomButton}) {
            if (pane && room)
                pane->Show();
            else if (pane)
                pane->Hide();
        }
        b = room ? R : 0;
    }
    const bool splitX = X >= 1, splitY = Y >= 1;
    auto size = [](SInt32 inWidth, SInt32 inHeight) { return SDimension16{PinToQD(inWidth), PinToQD(inHeight)}; };
    // The sides are in the order left, top, right, bottom. A pane is bound to the right or bottom
    // where it reaches the scroller's far side, so the main pane gives up that binding when a
    // split puts another pane beyond it.
    auto binds = [](bool l, bool t, bool r, bool bo) { return SBooleanRect{l, t, r, bo}; };

    // Each split leaves a gap of 4 pixels, 2 on either side of its position. With the corner's
    // bottom at 17, a frame 400 high, bars of 16 and a split at 200, the upper header covers 17 to
    // 198 and the lower one 202 to 384.
    SetupPane(mRows[0], {cx, cy + ch}, size(cw, splitY ? Y - (cy + ch) - 2 : H - B - (cy + ch)),
        binds(true, true, false, !splitY), true);
    SetupPane(mRows[1], {cx, Y + 2}, size(cw, H - B - Y - 2), binds(true, true, false, true), splitY);
    SetupPane(mColumns[0], {cx + cw, cy}, size(splitX ? X - (cx + cw) - 2 : W - B - (cx + cw), ch),
        binds(true, true, !splitX, false), true);
    SetupPane(mColumns[1], {X + 2, cy}, size(W - B - X - 2, ch), binds(true, true, true, false), splitX);
    // In mCells, index 0 is the main pane, 1 the one to its right, 2 the one below and 3 the one
    // diagonally across. So i % 2 is the pane column and i / 2 the pane row, which SetZoom relies
    // on.
    SetupPane(mCells[0], {cx + cw, cy + ch},
        size(splitX ? X - (cx + cw) - 2 : W - B - (cx + cw), splitY ? Y - (cy + ch) - 2 : H - B - (cy + ch)),
        binds(true, true, !splitX, !splitY), true);
    SetupPane(mCells[1], {X + 2, cy + ch}, size(W - B - X - 2, splitY ? Y - (cy + ch) - 2 : H - B - (cy + ch)),
        binds(true, true, true, !splitY), splitX);
    SetupPane(mCells[2], {cx + cw, Y + 2}, size(splitX ? X - (cx + cw) - 2 : W - B - (cx + cw), H - B - Y - 2),
        binds(true, true, !splitX, true), splitY);
    SetupPane(mCells[3], {X + 2, Y + 2}, size(W - B - X - 2, H - B - Y - 2), binds(true, true, true, true),
        splitX && splitY);
    SetupPane(mBars[kSVBarLeft], {b, H - B}, size(splitX ? X - b - 2 : W - B - b - 4, B),
        binds(true, false, !splitX, true), true);
    SetupPane(mBars[kSVBarRight], {X + 2, H - B}, size(W - X - B - 1, B), binds(true, false, true, true), splitX);
    SetupPane(mBars[kSVBarTop], {W - B, splitY ? 0 : 4}, size(B, splitY ? Y - 2 : H - B - 3),
        binds(false, true, true, !splitY), true);
    SetupPane(mBars[kSVBarBottom], {W - B, Y + 2}, size(B, H - Y - B - 1), binds(false, true, true, true), splitY);
    // Without a split, each split box is a 4-pixel piece at the end of a scroll bar, for which the
    // sizes above leave room. With a split it fills the gap between the panes and becomes the
    // dividing line.
    SetupPane(vSplit, splitY ? SPoint32{0, Y - 2} : SPoint32{W - B, 0}, size(splitY ? W : B, 4),
        binds(splitY, true, true, false), true);
    SetupPane(hSplit, splitX ? SPoint32{X - 2, -1} : SPoint32{W - B - 4, H - B}, size(4, splitX ? H + 1 : B),
        binds(splitX, splitX, !splitX, true), true);
    for (int i = 0; i < 4; ++i) {
        LScrollBar* bar = mBars[i];
        if (!bar || !bar->IsVisible())
            continue;
        // The vertical bars come before kSVBarLeft in mBars, so the index tells which side is the
        // length. A bar no longer than twice its thickness has no room between its arrows and is
        // disabled.
        const SInt32 length = i < kSVBarLeft ? bar->GetFrameSize().height : bar->GetFrameSize().width;
        if (length >= 1 && length <= 2 * B)
            bar->Disable();
        else
            bar->Enable();
    }
    AdjustScrollBars();
    if (inRefresh)
        Refresh();
}

void SVScrollerView::ChangeSplits(SInt16 inX, SInt16 inY, Boolean inRefresh, Boolean inForce)
{
    if (!mCorner)
        Throw_(err_AssertionFailed);
    const Point corner = LocalTopLeft(mCorner);
    const SInt32 cornerRight = corner.h + mCorner->GetFrameSize().width;
    const SInt32 cornerBottom = corner.v + mCorner->GetFrameSize().height;
    // A split dropped on the headers' side of the corner or on the scroll bars goes away.
    const SInt16 x = inX > cornerRight && inX < mFrameSize.width - mBarWidth ? inX : 0;
    // With the corner's bottom at 17, a frame 400 high and bars of 16, positions 18 to 383 are
    // kept and all others become 0.
    const SInt16 y = inY > cornerBottom && inY < mFrameSize.height - mBarWidth ? inY : 0;
    // ResizeFrameBy forces the layout, because the panes must follow the new frame even when the
    // splits stay where they were.
    if (!inForce && x == mSplitX && y == mSplitY)
        return;
    // Worked out before the old positions are overwritten. Moving an existing split keeps the
    // second pane's scroll position; a new split gives it one.
    const bool newRight = mSplitX < 1 && x >= 1, newBottom = mSplitY < 1 && y >= 1;
    mSplitX = x;
    mSplitY = y;
    SplitChanged(inRefresh);
    // A new pane starts 2 past the split while the main pane starts at the corner's edge. With the
    // split at 200 and the corner's right at 37 the shift is 165, so a main pane scrolled to 50 is
    // continued at 215.
    AlignPanes(newRight ? SInt32(x) + 2 - cornerRight : 0, newBottom ? SInt32(y) + 2 - cornerBottom : 0, newRight,
        newBottom);
}

void SVScrollerView::AlignPanes(SInt32 inRightShift, SInt32 inBottomShift, bool inNewRight, bool inNewBottom)
{
    // Panes of a pane row show the same rows, panes of a pane column the same columns; a pane
    // column or row a split brings in continues the main pane's view past the split.
    const SPoint32 main = mCells[0]->GetScrollPosition();
    const SInt32 rightH = inNewRight ? main.h + inRightShift : mCells[1]->GetScrollPosition().h;
    const SInt32 bottomV = inNewBottom ? main.v + inBottomShift : mCells[2]->GetScrollPosition().v;
    auto scrollTo = [](LView* inPane, SInt32 inH, SInt32 inV) {
        const SPoint32 at = inPane->GetScrollPosition();
        // The scroll call takes a distance, so the target is turned into a difference from the
        // present position.
        inPane->ScrollPinnedImageBy(inH - at.h, inV - at.v, false);
    };
    scrollTo(mCells[1], rightH, main.v);
    // The header is given the position its cell pane reached, not the one asked for: a pinned
    // scroll can stop short at the edge of the sheet. The fourth pane takes both of its
    // coordinates from its neighbours for the same reason.
    scrollTo(mColumns[1], mCells[1]->GetScrollPosition().h, 0);
    scrollTo(mCells[2], main.h, bottomV);
    scrollTo(mRows[1], 0, mCells[2]->GetScrollPosition().v);
    scrollTo(mCells[3], mCells[1]->GetScrollPosition().h, mCells[2]->GetScrollPosition().v);
    AdjustScrollBars();
}

void SVScrollerView::SplitSizingFeedback(Boolean inVertical, SInt16 inAt)
{
    if (!FocusExposed())
        return;
    Rect frame;
    CalcLocalFrameRect(frame);
    // Puts the pen back on return; the grey pattern and the xor mode set below would otherwise
    // spoil later drawing.
    StColorPenState savedPen;
    StColorPenState::Normalize();
    // A horizontal dividing line (the vertical split box's) in grey, a vertical one in light grey.
    Pattern pattern;
    if (inVertical)
        GetQDGlobalsGray(&pattern);
    else
        GetQDGlobalsLightGray(&pattern);
    PenPat(&pattern);
    PenMode(patXor);
    if (inVertical) {
        MoveTo(frame.left, PinToQD(SInt32(frame.top) + inAt));
        // The pen paints to the right of its coordinates, so the line ends one short of the
        // frame's edge to stay inside.
        LineTo(SInt16(frame.right - 1), PinToQD(SInt32(frame.top) + inAt));
    } else {
        MoveTo(PinToQD(SInt32(frame.left) + inAt), frame.top);
        LineTo(PinToQD(SInt32(frame.left) + inAt), SInt16(frame.bottom - 1));
    }
}

Boolean SVScrollerView::TrackSplit(Boolean inVertical, Point inStart, SInt16& outAt)
{
    Rect limit;
    if (!FocusExposed() || !CalcLocalFrameRect(limit))
        return false;
    // The line stays off the scroll bar at the far end.
    const SInt16 low = inVertical ? limit.top : limit.left;
    const SInt16 high = SInt16((inVertical ? limit.bottom : limit.right) - (mBarWidth - 1));
    // Positions are measured from the frame's top or left, as ChangeSplits expects them.
    const SInt16 start = SInt16((inVertical ? inStart.v : inStart.h) - low);
    SInt16 last = 0;
    bool drawn = false;
    // Once at least: a drag released before the first poll (a quick one) still counts.
    do {
        if (!FocusExposed())
            break;
        Point mouse;
        GetMouse(&mouse);
        // In a frame from 0 to 400 with bars of 16, the line can reach 384. ChangeSplits keeps
        // positions below 384, so a drag to the far end removes the split.
        const SInt16 at = SInt16(std::clamp<SInt16>(inVertical ? mouse.v : mouse.h, low, SInt16(high - 1)) - low);
        // In a do loop this goes on to the StillDown test, so a mouse at rest neither redraws the
        // line nor ends the drag.
        if (drawn && at == last)
            continue;
        if (drawn)
            SplitSizingFeedback(inVertical, last); // drawn in xor: drawing it again erases it
        SplitSizingFeedback(inVertical, at);
        drawn = true;
        last = at;
    } while (StillDown());
    if (!drawn)
        return false;
    // Takes the last line off the screen before the panes are laid out again.
    SplitSizingFeedback(inVertical, last);
    outAt = last;
    // A drag that ends where it began reports false, and the callers then leave the splits alone.
    return last != start;
}

// The vertical split box moves up and down, so it sets the y position and passes the x position on
// unchanged.
void SVScrollerView::DragVerticalSplit(Point inStart)
{
    SInt16 at = 0;
    if (TrackSplit(true, inStart, at))
        ChangeSplits(mSplitX, at, true, false);
}

void SVScrollerView::DragHorizontalSplit(Point inStart)
{
    SInt16 at = 0;
    if (TrackSplit(false, inStart, at))
        ChangeSplits(at, mSplitY, true, false);
}

void SVScrollerView::ResizeFrameBy(SInt16 inWidthDelta, SInt16 inHeightDelta, Boolean inRefresh)
{
    // The base class comes first because the layout below reads the new mFrameSize.
    LView::ResizeFrameBy(inWidthDelta, inHeightDelta, inRefresh);
    if (!mCorner)
        return;
    // Splits the new size leaves no room for go away.
    ChangeSplits(mSplitX, mSplitY, false, true);
    // The image is kept as large as the frame, since SetupPane uses image positions as local ones.
    ResizeImageTo(mFrameSize.width, mFrameSize.height, false);
    if (inRefresh)
        Refresh();
}

void SVScrollerView::ExpandSubPane(LPane* inSub, Boolean inExpandHoriz, Boolean inExpandVert)
{
    const SPoint32 at = inSub->GetFrameLocation();
    SInt32 h = SInt32(at.h - mFrameLocation.h), v = SInt32(at.v - mFrameLocation.v);
    SInt16 width = inSub->GetFrameSize().width, height = inSub->GetFrameSize().height;
    if (inExpandHoriz) {
        // One pixel is left for the border that DrawSelf frames. In a frame 500 wide with bars of
        // 16 the pane runs from 1 to 484, where the vertical scroll bar begins.
        h = 1;
        width = SInt16(mFrameSize.width - mBarWidth - 1);
    }
    if (inExpandVert) {
        v = 1;
        height = SInt16(mFrameSize.height - mBarWidth - 1);
    }
    inSub->PlaceInSuperImageAt(h, v, false);
    inSub->ResizeFrameTo(width, height, false);
}

void SVScrollerView::DrawSelf()
{
    Rect frame;
    CalcLocalFrameRect(frame);
    StColorPenState savedPen;
    StColorPenState::Normalize();
    if (!IsActive())
        RGBForeColor(&kInactiveFrame);
    FrameRect(&frame);
}

void SVScrollerView::InvalidateBorder()
{
    Rect frame;
    // Activation changes nothing here but the colour of the border, so a ring is enough and the
    // panes inside need no redrawing.
    if (IsVisible() && CalcPortFrameRect(frame))
        SVDrawing::InvalidateRing(*this, frame);
}

void SVScrollerView::ActivateSelf()
{
    InvalidateBorder();
}

void SVScrollerView::DeactivateSelf()
{
    InvalidateBorder();
}

// Needs mSheet to be set, which its callers see to. A row header shares the sheet's height and a
// column header its width, so that they can scroll in step with the cells.
void SVScrollerView::SetImageSizes()
{
    // The totals are unsigned; they are capped at the largest SInt32 so that a huge sheet does not
    // turn negative.
    const SInt32 width = SInt32(std::min<UInt32>(mSheet->GetTotalWidth(), 0x7FFFFFFF));
    const SInt32 height = SInt32(std::min<UInt32>(mSheet->GetTotalHeight(), 0x7FFFFFFF));
    for (SVRowView* row : mRows)
        row->SetImageSize(SVRowView::GetWidth(), height, false);
    for (SVColumnView* column : mColumns)
        column->SetImageSize(width, SVColumnView::GetHeight(), false);
    for (SVCellView* cell : mCells)
        cell->SetImageSize(width, height, false);
}

void SVScrollerView::SetSheet(SVSheet* inSheet)
{
    if (!inSheet)
        Throw_(err_NilPointer);
    if (!mCorner)
        Throw_(err_AssertionFailed);
    // Done while mSheet still names the old sheet. A sheet that has moved on to another scroller
    // keeps that link.
    if (mSheet && mSheet != inSheet && mSheet->GetScrollerView() == this)
        mSheet->SetScrollerView(nullptr);
    mSheet = inSheet;
    mSheet->SetScrollerView(this);
    for (SVCellView* cell : mCells) {
        cell->SetSheet(inSheet);
        cell->ScrollImageTo(0, 0, false);
    }
    for (SVRowView* row : mRows) {
        row->SetSheet(inSheet);
        row->ScrollImageTo(0, 0, false);
    }
    for (SVColumnView* column : mColumns) {
        column->SetSheet(inSheet);
        column->ScrollImageTo(0, 0, false);
    }
    // One scroll step is a default column across and a default row down.
    SetScrollUnitForViews(SPoint32{inSheet->GetColumnList().GetDefaultColumnData().width,
        inSheet->GetRowList().GetDefaultRowData().height});
    SetImageSizes();
    AdjustScrollBars();
    Refresh();
}

void SVScrollerView::SetZoom(UInt32 inZoom)
{
    // The scroll positions still belong to the old zoom, so AnchorAt has to measure them with it.
    const UInt32 before = mZoom;
    mZoom = std::clamp(inZoom, kMinZoom, kMaxZoom);
    // A window sets its zoom as it finishes, before its grid has found its panes: the grid
    // applies it when it has them (a layout without the corner fails there).
    if (!mCorner)
        return;
    // Each pane column keeps its first column in view, each pane row its first row, and the
    // selection stays in the main pane when it showed there.
    SVLineAnchor columns[2], rows[2];
    bool selectionShown = false;
    if (mSheet) {
        for (int i = 0; i < 2; ++i) {
            columns[i] = AnchorAt(EAxis::kColumns, mCells[i]->GetScrollPosition().h, before);
            rows[i] = AnchorAt(EAxis::kRows, mCells[2 * i]->GetScrollPosition().v, before);
        }
        selectionShown = SelectionCornerShows();
    }
    // The corner is resized before SplitChanged, which places the headers and cells from the
    // corner's edges.
    const double factor = mZoom / 10000.0;
    mCorner->ResizeFrameTo(PinToQD(SVScaleSize(SVRowView::GetWidth(), factor)),
        PinToQD(SVScaleSize(SVColumnView::GetHeight(), factor)), false);
    SplitChanged(false);
    for (SVCellView* cell : mCells)
        cell->SetZoom(mZoom);
    for (SVRowView* row : mRows)
        row->SetZoom(mZoom);
    for (SVColumnView* column : mColumns)
        column->SetZoom(mZoom);
    if (mSheet) {
        // The image sizes come before the scrolling, which is pinned to them.
        SetImageSizes();
        const SInt32 left[2] = {PositionOf(EAxis::kColumns, columns[0]), PositionOf(EAxis::kColumns, columns[1])};
        const SInt32 top[2] = {PositionOf(EAxis::kRows, rows[0]), PositionOf(EAxis::kRows, rows[1])};
        auto scrollTo = [](LView* inPane, SInt32 inH, SInt32 inV) {
            const SPoint32 at = inPane->GetScrollPosition();
            inPane->ScrollPinnedImageBy(inH - at.h, inV - at.v, false);
        };
        for (int i = 0; i < 4; ++i)
            scrollTo(mCells[i], left[i % 2], top[i / 2]);
        for (int i = 0; i < 2; ++i) {
            scrollTo(mColumns[i], mCells[i]->GetScrollPosition().h, 0);
            scrollTo(mRows[i], 0, mCells[2 * i]->GetScrollPosition().v);
        }
        if (selectionShown)
            ScrollSelectionIntoFrame(false);
        AdjustScrollBars();
    }
    Refresh();
}

// Describes a scroll position as a line number and a share of that line, which PositionOf turns
// back into a position at the current zoom. A position 120 in a column from 100 to 180 has the
// share 0.25; at double zoom the column runs from 200 to 360 and the position becomes 240.
SVScrollerView::SVLineAnchor SVScrollerView::AnchorAt(EAxis inAxis, SInt32 inPosition, UInt32 inZoom) const
{
    double zoom = inZoom / 10000.0;
    // Number 0 stands for no line at this position; the position and its zoom are kept for that
    // case.
    SVLineAnchor anchor{0, 0.0, inPosition, inZoom};
    SInt32 start = 0, end = 0;
    if (inAxis == EAxis::kColumns) {
        SVColumnGeometryInfo hit{};
        if (mSheet->FetchColumnHitBy(inPosition, zoom, hit, false) == kSVHitInside)
            anchor.number = hit.column, start = hit.left, end = hit.right;
    } else {
        SVRowGeometryInfo hit{};
        if (mSheet->FetchRowHitBy(inPosition, zoom, hit, false) == kSVHitInside)
            anchor.number = hit.row, start = hit.top, end = hit.bottom;
    }
    if (anchor.number != 0)
        anchor.share = double(inPosition - start) / double(end - start);
    return anchor;
}

SInt32 SVScrollerView::PositionOf(EAxis inAxis, const SVLineAnchor& inAnchor) const
{
    double zoom = mZoom / 10000.0;
    // Outside the lines there is nothing to hold on to, so the position is scaled by the ratio of
    // the zooms.
    if (inAnchor.number == 0)
        return SVScaleSize(inAnchor.position, double(mZoom) / inAnchor.zoom);
    SInt32 start = 0, end = 0;
    if (inAxis == EAxis::kColumns)
        mSheet->GetColumnList().CalculateColumnPlacement(inAnchor.number, zoom, start, end);
    else
        mSheet->GetRowList().CalculateRowPlacement(inAnchor.number, zoom, start, end);
    return SInt32(start + std::lround(inAnchor.share * (end - start)));
}

bool SVScrollerView::SelectionCornerShows() const
{
    const SVCellView* main = mCells[0];
    if (!mSheet->IsAnythingSelected())
        return false;
    ViewRect selection;
    // Taken at the pane's own zoom, so that it can be compared with the scroll position. What
    // counts is the selection's top left corner, not whether some other part of it shows.
    mSheet->GetSelectionRect(main->GetZoomFactor(), selection);
    const SPoint32 at = main->GetScrollPosition();
    const SDimension16 frame = main->GetFrameSize();
    return selection.left >= at.h && selection.left < SInt64(at.h) + frame.width && selection.top >= at.v
        && selection.top < SInt64(at.v) + frame.height;
}

UInt32 SVScrollerView::CalculateFitToPageZoom() const
{
    if (!mSheet)
        return mZoom;
    // The column header grows with the zoom and so belongs to the extent, while the scroll bar
    // keeps its size and comes off the room. Half a default row is added as a margin.
    const SInt64 extent = SInt64(mSheet->GetTotalHeight()) + mSheet->GetRowList().GetDefaultRowData().height / 2
        + SVColumnView::GetHeight();
    return FitZoom(SInt32(mFrameSize.height) - mBarWidth, extent);
}

UInt32 SVScrollerView::CalculateFitToWidthZoom() const
{
    if (!mSheet)
        return mZoom;
    // As for the height, with an eighth of a default column as the margin. A frame 500 wide with
    // bars of 16 leaves 484; a sheet 900 wide with default columns of 64 has an extent of 944,
    // which gives 5127.
    const SInt64 extent = SInt64(mSheet->GetTotalWidth()) + mSheet->GetColumnList().GetDefaultColumnData().width / 8
        + SVRowView::GetWidth();
    return FitZoom(SInt32(mFrameSize.width) - mBarWidth, extent);
}

void SVScrollerView::RedrawViews()
{
    // Drawn at once, without waiting for an update event.
    for (LView* view : {static_cast<LView*>(mCells[0]), static_cast<LView*>(mCells[1]), static_cast<LView*>(mCells[2]),
             static_cast<LView*>(mCells[3]), static_cast<LView*>(mRows[0]), static_cast<LView*>(mRows[1]),
             static_cast<LView*>(mColumns[0]), static_cast<LView*>(mColumns[1])}) {
        // The panes are null until FinishCreateSelf has found them.
        if (view && view->IsVisible()) {
            view->Draw(nullptr);
            // The pane has just been drawn, so its pending refresh is dropped; otherwise the next
            // update would draw it again.
            view->DontRefresh();
        }
    }
}

void SVScrollerView::ColumnOrRowResized()
{
    if (!mSheet)
        return;
    // The sheet's totals have changed, so the image sizes are set anew before the bars are
    // adjusted and the cell panes told about their pictures.
    SetImageSizes();
    AdjustScrollBars();
    for (SVCellView* cell : mCells)
        cell->PicturesMoved();
}
