// Scrolling the scroller's panes together: scroll bars, arrows and pages,
// the thumb, the wheel, navigation keys, auto-scroll during drags, showing the
// selection; the tracking drawings and the picture requests of the sheet.
#include "framework/ui/LScrollBar.h"
#include "framework/ui/SMouseDownEvent.h"
#include "framework/ui/StColorPenState.h"
#include "framework/ui/UMessages.h"
#include "model/SVSheet.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/ui/Controls.h"
#include "views/SVCellView.h"
#include "views/SVColumnView.h"
#include "views/SVRowView.h"
#include "views/SVScrollerView.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace {

// Compared with a scroll message's hotSpot. For this part ListenToMessage uses the value the
// message carries; other parts are turned into steps by StepsOf.
constexpr ControlPartCode kThumbPart = 129;

// Ceiling of a / b for b > 0; 0 for a <= 0.
SInt32 CeilDiv(SInt64 inA, SInt64 inB)
{
    // A negative scroll position, with the image starting inside the frame, therefore counts as
    // unit 0 on a bar.
    if (inA <= 0 || inB <= 0)
        return 0;
    // Rounds up, so a part unit still counts: 100 / 20 gives 119 / 20 = 5, but 105 / 20 gives 124
    // / 20 = 6. The sum is made in 64 bits and capped before it is narrowed to the bars' 32-bit
    // values.
    return SInt32(std::min<SInt64>((inA + inB - 1) / inB, 0x7FFFFFFF));
}

// Keys the grid moves the selection with.
constexpr UInt8 kHomeKey = 1;
constexpr UInt8 kEndKey = 4;
constexpr UInt8 kPageUpKey = 11;
constexpr UInt8 kPageDownKey = 12;
constexpr UInt8 kLeftArrowKey = 28;
constexpr UInt8 kRightArrowKey = 29;
constexpr UInt8 kUpArrowKey = 30;
constexpr UInt8 kDownArrowKey = 31;

} // namespace

// True when the pane moved, which callers take as a reason to adjust the bars. A missing or hidden
// pane gives false and keeps its old position, so a hidden pane can fall out of line with its
// neighbours. The pinned scroll keeps the move within the image.
Boolean SVScrollerView::ScrollPane(LView* inPane, SInt32 inDeltaH, SInt32 inDeltaV, Boolean inRefresh)
{
    return inPane && inPane->IsVisible() && inPane->ScrollPinnedImageBy(inDeltaH, inDeltaV, inRefresh);
}

// Three panes are enough for four bars: the main pane sets the top and left bars, the pane to its
// right the right bar, the pane below it the bottom bar. A null bar marks an axis that another
// pane already covers. The fourth pane shares its rows and columns with panes 1 and 2 and sets
// nothing.
void SVScrollerView::AdjustScrollBars()
{
    AdjustScrollsForOneView(mCells[0], mBars[kSVBarTop], mBars[kSVBarLeft]);
    AdjustScrollsForOneView(mCells[1], nullptr, mBars[kSVBarRight]);
    AdjustScrollsForOneView(mCells[2], mBars[kSVBarBottom], nullptr);
}

// Sets range, value and view size of the bars from one pane. Bars count in scroll units, panes in
// pixels, so each figure is divided by the unit, rounding up.
void SVScrollerView::AdjustScrollsForOneView(SVCellView* inView, LScrollBar* inVertical, LScrollBar* inHorizontal)
{
    // Without a pane there is nothing to scroll: both ends of the range go to 0. This comes before
    // the busy check, so it applies during a scroll too.
    if (!inView) {
        for (LScrollBar* bar : {inVertical, inHorizontal}) {
            if (bar) {
                bar->SetMinValue(0);
                bar->SetMaxValue(0);
            }
        }
        return;
    }
    // StepScroll and ThumbScroll set mBusy while they move several panes. A call arriving then
    // would read a half-moved group, so it leaves the bars as they are.
    if (mBusy)
        return;
    const SPoint32 unit = inView->GetScrollUnit();
    const SPoint32 position = inView->GetScrollPosition();
    const SDimension32 image = inView->GetImageSize();
    const SDimension16 frame = inView->GetFrameSize();
    auto adjust = [](LScrollBar* inBar, SInt64 inPos, SInt64 inImage, SInt64 inFrame, SInt64 inUnit) {
        if (!inBar)
            return;
        // The range starts as the distance already scrolled, so a pane standing past the end of a
        // shrunken image can still be scrolled back. With image 1000, frame 300, position 100 and
        // unit 20, 600 pixels lie beyond the frame, the range is 100 + 600 = 700, and the bar gets
        // maximum 35, value 5 and view size 15.
        SInt64 range = inPos < 0 ? -inPos : inPos;
        const SInt64 beyond = inImage - inPos - inFrame;
        if (beyond > 0) {
            // At a negative position, beyond already includes the gap before the image, so the
            // larger of the two distances is taken instead of their sum.
            if (inPos >= 0)
                range += beyond;
            else if (beyond > range)
                range = beyond;
        }
        // Broadcasting is off while the bar is set, or the new value would come back to
        // ListenToMessage as if the user had scrolled. The maximum goes in before the value,
        // because a control holds its value within its current range.
        inBar->StopBroadcasting();
        inBar->SetMaxValue(CeilDiv(range, inUnit));
        inBar->SetValue(CeilDiv(inPos, inUnit));
        inBar->SetScrollViewSize(CeilDiv(inFrame, inUnit));
        inBar->StartBroadcasting();
    };
    adjust(inVertical, position.v, image.height, frame.height, std::max(1, unit.v));
    adjust(inHorizontal, position.h, image.width, frame.width, std::max(1, unit.h));
}

// Refreshes just the bars that the changed pane drives, with the same pairing as AdjustScrollBars.
// The fourth cell pane and the headers drive no bar, so a change in them needs nothing here.
void SVScrollerView::SubImageChanged(LView* inSubView)
{
    if (inSubView == mCells[0])
        AdjustScrollsForOneView(mCells[0], mBars[kSVBarTop], mBars[kSVBarLeft]);
    else if (inSubView == mCells[1])
        AdjustScrollsForOneView(mCells[1], nullptr, mBars[kSVBarRight]);
    else if (inSubView == mCells[2])
        AdjustScrollsForOneView(mCells[2], mBars[kSVBarBottom], nullptr);
}

void SVScrollerView::ListenToMessage(MessageT inMessage, void* ioParam)
{
    switch (inMessage) {
    // While a bar is tracked, StepScroll merely increments its value. At the end the bars are
    // worked out again from where the panes really stand.
    case msg_ScrollDone:
        AdjustScrollBars();
        break;
    // Here ioParam is the bar itself, not a scroll message as in msg_ScrollAction. The panes go to
    // the bar's final value first, and the bars are then set from the panes.
    case msg_ThumbDone: {
        auto* bar = static_cast<LScrollBar*>(ioParam);
        ThumbScroll(bar, bar->GetValue());
        AdjustScrollBars();
        break;
    }
    // Sent repeatedly while a bar is tracked. The thumb moves its panes to an absolute value, the
    // arrows and page areas move them by steps, and either way the exposed parts are drawn before
    // the tracking goes on.
    case msg_ScrollAction: {
        const auto* message = static_cast<const SScrollMessage*>(ioParam);
        if (message->hotSpot == kThumbPart)
            ThumbScroll(message->scrollBar, message->value);
        else if (message->scrollBar == mBars[kSVBarLeft])
            HorizScroll(message->hotSpot, true);
        else if (message->scrollBar == mBars[kSVBarRight])
            HorizScroll(message->hotSpot, false);
        else if (message->scrollBar == mBars[kSVBarTop])
            VertScroll(message->hotSpot, true);
        else if (message->scrollBar == mBars[kSVBarBottom])
            VertScroll(message->hotSpot, false);
        DrawExposedNow(message->scrollBar);
        break;
    }
    case kSVHorizontalSplitBoxID:
    case kSVVerticalSplitBoxID: {
        // Where the box was pressed: the mouse may be far on already.
        Point start{};
        // A click arrives in port coordinates and is converted to this view's own. Without one the
        // current mouse position serves, and GetMouse answers in the coordinates of the current
        // port, hence the FocusDraw before it.
        if (const auto* click = static_cast<const SMouseDownEvent*>(ioParam)) {
            start = click->wherePort;
            PortToLocalPoint(start);
        } else if (FocusDraw()) {
            GetMouse(&start);
        }
        if (inMessage == kSVHorizontalSplitBoxID)
            DragHorizontalSplit(start);
        else
            DragVerticalSplit(start);
        break;
    }
    default:
        break;
    }
}

// Ends each msg_ScrollAction. The tracked bar must not be null, as it is focused without a check.
void SVScrollerView::DrawExposedNow(LPane* inTracked)
{
    // No update event comes while a bar is tracked: what a step exposed is drawn before the next.
    LView* top = this;
    // Climbs to the outermost view, since UpdatePort there covers all the panes and headers that
    // the step moved, not just this view.
    while (top->GetSuperView())
        top = top->GetSuperView();
    top->UpdatePort();
    // The bar draws its thumb on in its own focus, which the panes' drawing moved.
    inTracked->FocusDraw();
}

// Steps of a part: arrows one unit, pages a frame less one unit (at least one).
static SInt32 StepsOf(SInt16 inPart, SInt32 inFrame, SInt32 inUnit)
{
    // With a frame of 300 and a unit of 20 a page is 15 units, so the page parts give -14 and 14
    // and one line of the old view stays visible. A frame of one unit would give 0 and is raised
    // to a single step; a zero unit counts as page 0 and also steps by one.
    const SInt32 page = inUnit > 0 ? inFrame / inUnit : 0;
    switch (inPart) {
    case kControlUpButtonPart: return -1;
    case kControlDownButtonPart: return 1;
    case kControlPageUpPart: return 1 - page < 0 ? 1 - page : -1;
    case kControlPageDownPart: return page - 1 > 0 ? page - 1 : 1;
    default: return 0;
    }
}

// The part codes are the same for both directions, so the two scroll methods differ just in the
// axis they hand to StepScroll.
void SVScrollerView::VertScroll(SInt16 inPart, Boolean inTop)
{
    StepScroll(EAxis::kRows, inPart, inTop);
}

void SVScrollerView::HorizScroll(SInt16 inPart, Boolean inLeft)
{
    StepScroll(EAxis::kColumns, inPart, inLeft);
}

// Cell panes are numbered row by row: 0 and 1 on top, 2 and 3 below. Row group 1 is therefore
// cells 2 and 3, column group 1 cells 1 and 3. Adding the group to kSVBarTop or kSVBarLeft relies
// on the two bars of an axis being neighbours in mBars.
SVScrollerView::PaneGroup SVScrollerView::GroupOf(EAxis inAxis, int inGroup) const
{
    // A pane row (rows) or a pane column (columns): its two cell panes, its header and its bar.
    if (inAxis == EAxis::kRows)
        return {mCells[2 * inGroup], mCells[2 * inGroup + 1], mRows[inGroup], mBars[kSVBarTop + inGroup]};
    return {mCells[inGroup], mCells[inGroup + 2], mColumns[inGroup], mBars[kSVBarLeft + inGroup]};
}

void SVScrollerView::StepScroll(EAxis inAxis, SInt16 inPart, Boolean inFirstGroup)
{
    const PaneGroup group = GroupOf(inAxis, inFirstGroup ? 0 : 1);
    if (!group.first)
        return;
    const bool rows = inAxis == EAxis::kRows;
    // The first pane's unit and frame decide the step for the whole group, so its panes and header
    // must share one scroll unit, as SetScrollUnitForViews gives them.
    const SInt32 unit = rows ? group.first->GetScrollUnit().v : group.first->GetScrollUnit().h;
    const SDimension16 frame = group.first->GetFrameSize();
    const SInt32 steps = StepsOf(inPart, rows ? frame.height : frame.width, unit);
    if (steps == 0)
        return;
    // Keeps AdjustScrollsForOneView away from the bars until the last pane of the group has moved.
    // No return may come between here and the reset below, or the bars would stay frozen.
    mBusy = true;
    if (group.bar) {
        group.bar->StopBroadcasting();
        // The bar moves by the same number of steps as the panes, silently, so that this change
        // does not start another scroll.
        group.bar->IncrementValue(steps);
        group.bar->StartBroadcasting();
    }
    // Steps become pixels along the one axis: 14 steps of 20 move the rows by 280 and leave the
    // columns alone.
    const SInt32 dh = rows ? 0 : steps * unit, dv = rows ? steps * unit : 0;
    ScrollPane(group.first, dh, dv, true);
    ScrollPane(group.second, dh, dv, true);
    ScrollPane(group.header, dh, dv, true);
    mBusy = false;
}

// Moves a group to an absolute place, where StepScroll moves it by a distance. Panes that had
// drifted apart along the axis are therefore in line again afterwards.
void SVScrollerView::ThumbScroll(LScrollBar* inBar, SInt32 inValue)
{
    // The position in mBars tells everything: 0 and 1 are row bars, 2 and 3 column bars, and the
    // remainder by 2 is the group. Index 3, the right bar, gives columns, group 1. A null or
    // foreign bar gives 4.
    const int index = inBar ? int(std::find(std::begin(mBars), std::end(mBars), inBar) - std::begin(mBars)) : 4;
    if (index >= 4)
        return; // none of the four bars
    const EAxis axis = index < kSVBarLeft ? EAxis::kRows : EAxis::kColumns;
    const PaneGroup group = GroupOf(axis, index % 2);
    if (!group.first)
        return;
    const bool rows = axis == EAxis::kRows;
    mBusy = true;
    // A bar value counts units, so value 5 at unit 20 is pixel 100. The product is formed in 64
    // bits, as a large value times the unit can pass the 32-bit limit.
    const SInt64 position = SInt64(inValue) * (rows ? group.first->GetScrollUnit().v : group.first->GetScrollUnit().h);
    const SInt32 target = SInt32(std::clamp<SInt64>(position, 0, 0x7FFFFFFF));
    for (SVCellView* cell : {group.first, group.second}) {
        if (!cell || !cell->IsVisible())
            continue;
        // Each pane keeps its own position on the other axis, since the two panes of a group may
        // be scrolled differently there.
        const SPoint32 at = cell->GetScrollPosition();
        cell->ScrollImageTo(rows ? at.h : target, rows ? target : at.v, true);
    }
    if (group.header && group.header->IsVisible())
        group.header->ScrollImageTo(rows ? 0 : target, rows ? target : 0, true);
    mBusy = false;
}

// Cell panes and headers get the same unit because StepScroll and ThumbScroll take it from one
// pane and apply the resulting pixels to the whole group. The bars count in units and are not
// adjusted here.
void SVScrollerView::SetScrollUnitForViews(const SPoint32& inUnit)
{
    for (LView* view : {static_cast<LView*>(mCells[0]), static_cast<LView*>(mCells[1]), static_cast<LView*>(mCells[2]),
             static_cast<LView*>(mCells[3]), static_cast<LView*>(mRows[0]), static_cast<LView*>(mRows[1]),
             static_cast<LView*>(mColumns[0]), static_cast<LView*>(mColumns[1])})
        if (view)
            view->SetScrollUnit(inUnit);
}

// Called while the mouse drags from a cell pane or header. That view works out the distance, and
// its neighbours follow so that the grid and headers stay aligned.
void SVScrollerView::AutoScroll(Point inPoint, LView* inView)
{
    long dx = 0, dy = 0;
    bool moved = false;
    for (int i = 0; i < 4; ++i) {
        if (inView != mCells[i])
            continue;
        mCells[i]->GetAutoScrollValue(inPoint, dx, dy);
        if (dx == 0 && dy == 0)
            return;
        // The pane, the panes of its pane column sideways and of its pane row up and down.
        static constexpr int kColumnMate[4] = {2, 3, 0, 1};
        static constexpr int kRowMate[4] = {1, 0, 3, 2};
        // The dragged view's own result decides whether anything moved. At the end of the image it
        // is pinned, and the call then ends without adjusting the bars or waiting.
        moved = ScrollPane(mCells[i], dx, dy, true);
        if (dx != 0) {
            ScrollPane(mCells[kColumnMate[i]], dx, 0, true);
            ScrollPane(mColumns[i % 2], dx, 0, true);
        }
        if (dy != 0) {
            ScrollPane(mCells[kRowMate[i]], 0, dy, true);
            ScrollPane(mRows[i / 2], 0, dy, true);
        }
    }
    for (int i = 0; i < 2; ++i) {
        long value = 0;
        if (inView == mColumns[i]) {
            mColumns[i]->GetAutoScrollValue(inPoint, value);
            if (value == 0)
                return;
            moved = ScrollPane(mColumns[i], value, 0, true);
            ScrollPane(mCells[i], value, 0, true);
            ScrollPane(mCells[i + 2], value, 0, true);
        } else if (inView == mRows[i]) {
            mRows[i]->GetAutoScrollValue(inPoint, value);
            if (value == 0)
                return;
            moved = ScrollPane(mRows[i], 0, value, true);
            ScrollPane(mCells[2 * i], 0, value, true);
            ScrollPane(mCells[2 * i + 1], 0, value, true);
        }
    }
    if (!moved)
        return;
    AdjustScrollBars();
    // A step a sixtieth of a second: the mouse held past the edge scrolls at a pace the eye can follow.
    std::this_thread::sleep_for(std::chrono::microseconds(16667));
}

// Scrolls the main pane by the smallest distance that shows the selection, and with it the panes
// and headers sharing its column or row. The right column and the bottom row of panes keep their
// own positions on the axis that the main pane does not share with them.
void SVScrollerView::ScrollSelectionIntoFrame(Boolean inRefresh)
{
    SVCellView* main = mCells[0];
    if (!mSheet || !main || !mSheet->IsAnythingSelected())
        return;
    ViewRect selection;
    mSheet->GetSelectionRect(main->GetZoomFactor(), selection);
    const SPoint32 position = main->GetScrollPosition();
    const SInt64 frameLeft = position.h, frameTop = position.v;
    const SInt64 frameRight = frameLeft + main->GetFrameSize().width;
    const SInt64 frameBottom = frameTop + main->GetFrameSize().height;
    // An edge at the sheet's end (a whole row or column) counts as its start.
    const SInt64 right = selection.right == 0x7FFFFFFF ? selection.left : selection.right;
    const SInt64 bottom = selection.bottom == 0x7FFFFFFF ? selection.top : selection.bottom;
    if (selection.left >= frameLeft && right <= frameRight && selection.top >= frameTop && bottom <= frameBottom)
        return;
    // The far edge is brought in first, but the near edge wins if both cannot show. With a frame
    // from 0 to 300 and a selection from 350 to 700, dx is first 400; that would put the left edge
    // at -50, so dx becomes 350.
    SInt64 dx = std::max<SInt64>(0, right - frameRight);
    if (selection.left - dx < frameLeft)
        dx = selection.left - frameLeft;
    SInt64 dy = std::max<SInt64>(0, bottom - frameBottom);
    if (selection.top - dy < frameTop)
        dy = selection.top - frameTop;
    // Reached when the selection is larger than the frame but already starts at its edge: there is
    // nothing better to show.
    if (dx == 0 && dy == 0)
        return;
    const SInt32 h = SInt32(std::clamp<SInt64>(dx, INT32_MIN, INT32_MAX));
    const SInt32 v = SInt32(std::clamp<SInt64>(dy, INT32_MIN, INT32_MAX));
    ScrollPane(main, h, v, inRefresh);
    if (h != 0) {
        ScrollPane(mCells[2], h, 0, inRefresh);
        ScrollPane(mColumns[0], h, 0, inRefresh);
    }
    if (v != 0) {
        ScrollPane(mCells[1], 0, v, inRefresh);
        ScrollPane(mRows[0], 0, v, inRefresh);
    }
    AdjustScrollBars();
}

Boolean SVScrollerView::WheelScroll(Point inLocal, SInt32 inDeltaV, SInt32 inDeltaH, Boolean inShift)
{
    if (inShift && inDeltaH == 0) {
        inDeltaH = inDeltaV;
        inDeltaV = 0;
    }
    // The pane row and column under the mouse; the top-left pane elsewhere (headers, bars).
    Point port = inLocal;
    LocalToPortPoint(port);
    bool bottom = false, right = false;
    for (int i = 0; i < 4; ++i) {
        if (mCells[i] && mCells[i]->IsVisible() && mCells[i]->Contains(port.h, port.v)) {
            bottom = i >= 2;
            right = i % 2 == 1;
        }
    }
    bool moved = false;
    // A wheel notch (delta 1) scrolls three rows or one column; positive deltas go up and left.
    for (SInt32 step = 0; step < std::abs(inDeltaV) * 3; ++step) {
        // The step methods return nothing, so movement is detected by comparing positions. At the
        // end of the sheet the panes are pinned and the comparison stays equal.
        const SPoint32 before = mCells[bottom ? 2 : 0]->GetScrollPosition();
        VertScroll(inDeltaV > 0 ? kControlUpButtonPart : kControlDownButtonPart, !bottom);
        moved |= !(before == mCells[bottom ? 2 : 0]->GetScrollPosition());
    }
    for (SInt32 step = 0; step < std::abs(inDeltaH); ++step) {
        const SPoint32 before = mCells[right ? 1 : 0]->GetScrollPosition();
        HorizScroll(inDeltaH > 0 ? kControlUpButtonPart : kControlDownButtonPart, !right);
        moved |= !(before == mCells[right ? 1 : 0]->GetScrollPosition());
    }
    // The steps incremented the bars without looking at where the panes ended up, so the bars are
    // now set from the real positions.
    if (moved)
        AdjustScrollBars();
    return moved;
}

Boolean SVScrollerView::HandleWheelEvent(EventRef inEvent)
{
    Point where{};
    SInt32 delta = 0;
    UInt16 axis = kEventMouseWheelAxisY;
    UInt32 modifiers = 0;
    // Delta and location are required. Axis and modifiers are optional, and the defaults set
    // above, vertical and no keys, hold when the event does not carry them.
    if (GetEventParameter(inEvent, kEventParamMouseWheelDelta, typeSInt32, nullptr, sizeof delta, nullptr, &delta)
            != noErr
        || GetEventParameter(inEvent, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof where, nullptr, &where)
            != noErr)
        return false;
    GetEventParameter(inEvent, kEventParamMouseWheelAxis, typeMouseWheelAxis, nullptr, sizeof axis, nullptr, &axis);
    GetEventParameter(inEvent, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr, &modifiers);
    // GlobalToLocal converts for the current port and its origin, so this view must be focused
    // first.
    if (!FocusDraw())
        return false;
    GlobalToLocal(&where);
    const bool vertical = axis == kEventMouseWheelAxisY;
    return WheelScroll(where, vertical ? delta : 0, vertical ? 0 : delta, (modifiers & shiftKey) != 0);
}

Boolean SVScrollerView::HandleNavigationKey(UInt8 inCharCode, EventModifiers inModifiers)
{
    SVCellView* main = mCells[0];
    if (!mSheet || !main)
        return false;
    SVCellArea selection;
    mSheet->GetSelection(selection);
    // Row or column 0 is no cell, since cells count from 1. Navigation then starts from the first
    // cell.
    if (selection.topLeft.row == 0 || selection.topLeft.column == 0)
        selection = {{1, 1}, {1, 1}};
    // The cursor cell: where a plain move starts. With Shift the far corner moves from the anchor.
    GridCell cursor = selection.topLeft;
    const bool extend = (inModifiers & shiftKey) != 0;
    if (extend)
        cursor = selection.bottomRight;
    const SInt32 lastRow = SVCellView::kLastCell.row, lastColumn = SVCellView::kLastCell.column;
    const SInt32 unit = std::max<SInt32>(1, main->GetScrollUnit().v);
    // The inner limits keep the divisor from being 0. The outer one makes Page Up and Page Down
    // move at least one row, even in a very low frame.
    const SInt32 pageRows = std::max<SInt32>(1, main->GetFrameSize().height / std::max<SInt32>(1, SVScaleSize(unit, main->GetZoomFactor())) - 1);
    // A corner past the last cell is pulled back to it before the move. Each move below is then
    // held within the grid: row 3 less a page of 20 gives -17 and ends at row 1.
    SInt32 row = std::min<SInt32>(cursor.row, lastRow), column = std::min<SInt32>(cursor.column, lastColumn);
    switch (inCharCode) {
    case kLeftArrowKey: column = std::max<SInt32>(1, column - 1); break;
    case kRightArrowKey: column = std::min(lastColumn, column + 1); break;
    case kUpArrowKey: row = std::max<SInt32>(1, row - 1); break;
    case kDownArrowKey: row = std::min(lastRow, row + 1); break;
    case kPageUpKey: row = std::max<SInt32>(1, row - pageRows); break;
    case kPageDownKey: row = std::min(lastRow, row + pageRows); break;
    case kHomeKey: column = 1; break;
    // Only the column comes from the sheet's bottom-right cell; the row stays, as it does for
    // Home.
    case kEndKey: {
        GridCell used;
        mSheet->GetBottomRightCell(used);
        column = std::min<SInt32>(used.column, lastColumn);
        break;
    }
    default:
        return false;
    }
    const GridCell target = {UInt16(row), UInt16(column)};
    if (extend) {
        // Starts again from the anchor cell alone and extends to the target, so that a Shift move
        // can make the area smaller as well as larger.
        mSheet->SetSelection({selection.topLeft, selection.topLeft}, false);
        mSheet->ExtendSelectionArea({target, target});
    } else {
        mSheet->SetSelectionWithAutoExtension({target, target}, true);
    }
    // The moved corner comes into view, not the whole of a large selection.
    SVCellArea shown;
    // ScrollSelectionIntoFrame reads the selection from the sheet, so the target is selected for
    // that one call. The real selection is saved before and put back after it, and the redraw
    // waits until it is back.
    mSheet->GetSelection(shown);
    mSheet->SetSelection({target, target}, false);
    ScrollSelectionIntoFrame(true);
    mSheet->SetSelection(shown, false);
    RedrawViews();
    return true;
}

void SVScrollerView::ColumnSizingFeedback(SInt32 inPosition)
{
    LineSizingFeedback(EAxis::kColumns, inPosition);
}

void SVScrollerView::RowSizingFeedback(SInt32 inPosition)
{
    LineSizingFeedback(EAxis::kRows, inPosition);
}

void SVScrollerView::LineSizingFeedback(EAxis inAxis, SInt32 inPosition)
{
    // Across the headers of the axis and all four cell panes: a column's edge in light grey, a
    // row's in grey.
    const bool columns = inAxis == EAxis::kColumns;
    LView* const headers[2] = {columns ? static_cast<LView*>(mColumns[0]) : static_cast<LView*>(mRows[0]),
        columns ? static_cast<LView*>(mColumns[1]) : static_cast<LView*>(mRows[1])};
    for (LView* view : {headers[0], headers[1], static_cast<LView*>(mCells[0]), static_cast<LView*>(mCells[1]),
             static_cast<LView*>(mCells[2]), static_cast<LView*>(mCells[3])}) {
        // A pane that cannot be focused, for instance a hidden one, is skipped.
        if (!view || !view->FocusExposed())
            continue;
        Rect frame;
        view->CalcLocalFrameRect(frame);
        Point local;
        // Every pane converts the image position through its own scroll position, so the same edge
        // can lie at different places in two panes, or outside one of them.
        view->ImageToLocalPoint(columns ? SPoint32{inPosition, 0} : SPoint32{0, inPosition}, local);
        StColorPenState savedPen;
        StColorPenState::Normalize();
        Pattern pattern;
        if (columns)
            GetQDGlobalsLightGray(&pattern);
        else
            GetQDGlobalsGray(&pattern);
        PenPat(&pattern);
        // In xor mode a second drawing at the same position restores the pixels. The tracking code
        // must therefore draw each line twice with the same position, and the panes must not
        // scroll between the two.
        PenMode(patXor);
        if (columns) {
            MoveTo(local.h, frame.top);
            LineTo(local.h, SInt16(frame.bottom - 1));
        } else {
            MoveTo(frame.left, local.v);
            LineTo(SInt16(frame.right - 1), local.v);
        }
    }
}

void SVScrollerView::PictureDraggingFeedback(SVPoint32 inPosition, SVDimension16 inSize)
{
    for (SVCellView* cell : mCells) {
        if (!cell || !cell->FocusExposed())
            continue;
        Point local;
        cell->ImageToLocalPoint(SPoint32{inPosition.h, inPosition.v}, local);
        // The sums are made in 32 bits because a QuickDraw Rect holds 16-bit coordinates: 32000 +
        // 1000 = 33000 would no longer fit.
        const Rect outline = {local.v, local.h, PinToQD(SInt32(local.v) + inSize.height),
            PinToQD(SInt32(local.h) + inSize.width)};
        StColorPenState savedPen;
        StColorPenState::Normalize();
        Pattern gray;
        GetQDGlobalsGray(&gray);
        PenPat(&gray);
        PenMode(patXor);
        FrameRect(&outline);
    }
}

// All four panes show the same pictures, so each is told, including hidden ones that a later split
// may bring in.
void SVScrollerView::SelectPicture(SInt32 inIndex)
{
    for (SVCellView* cell : mCells)
        if (cell)
            cell->SelectPicture(inIndex);
}

void SVScrollerView::UnselectAllPictures(SInt32 inIndex)
{
    for (SVCellView* cell : mCells)
        if (cell)
            cell->UnselectAllPictures(inIndex);
}

void SVScrollerView::PictureMoved(SInt32 inIndex)
{
    ColumnOrRowResized();
    for (SVCellView* cell : mCells)
        if (cell)
            cell->PictureMoved(inIndex);
}

// The selection was passed to all panes with the same index, so the main pane can answer for them
// and the picture is copied once.
void SVScrollerView::CopySelectedPicture()
{
    if (mCells[0])
        mCells[0]->CopySelectedPicture();
}
