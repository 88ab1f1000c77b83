/*
 * Draws a single column of icons with names beneath them and reports the selected row to its
 * listeners. The image scrolls in pixels while the scroll bar counts rows; RowsAbove,
 * RowsThatDoNotFit and ScrollToRow convert between the two. Input from the bar and the wheel goes
 * through ScrollToRow to ScrollBy, and the overridden ScrollImageBy and ResizeImageTo then set the
 * bar to match. The bar and the wheel handler are connected in FinishCreateSelf, after the
 * constructor has read their settings and built an empty table.
 */
#include "app/CIconColumnTable.h"

#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "framework/ui/LScrollBar.h"
#include "framework/ui/LTableArrayStorage.h"
#include "framework/ui/LTableMonoGeometry.h"
#include "framework/ui/LTableSingleSelector.h"
#include "framework/ui/SMouseDownEvent.h"
#include "framework/ui/StColorPenState.h"
#include "framework/ui/UTextTraits.h"
#include "toolbox/events/Events.h"
#include "toolbox/fonts/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/ui/Icons.h"
#include "toolbox/ui/Windows.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr CommandT kTabSelect = 201;

// The arrow codes are consecutive, 28 to 31 for left, right, up and down, so one range test covers
// them.
bool IsNavigationKey(UInt8 inKey)
{
    return inKey == kHomeCharCode || inKey == kEndCharCode || inKey == kPageUpCharCode || inKey == kPageDownCharCode
        || (inKey >= kLeftArrowCharCode && inKey <= kDownArrowCharCode);
}

} // namespace

CIconColumnTable::CIconColumnTable(LStream* inStream)
    : LTableView(inStream)
    , LCommander(LCommander::GetDefaultCommander())
{
    SInt32 message = 0;
    // The fields are read in the order the layout data holds them, so neither the order nor the
    // types can change alone.
    UInt16 rowHeight = 0;
    *inStream >> message >> rowHeight >> mTraitsID >> mScrollBarID;
    mSelectionMessage = MessageT(message);
    if (LCommander* super = GetSuperCommander())
        super->SetLatentSub(this);
    // Width and height are kept at 1 or more, so a cell is never empty even if the layout gives 0.
    SetTableGeometry(new LTableMonoGeometry(this, UInt16(std::max<SInt16>(GetFrameSize().width, 1)),
        std::max<UInt16>(rowHeight, 1)));
    SetTableSelector(new LTableSingleSelector(this));
    SetTableStorage(new LTableArrayStorage(this, UInt32(sizeof(SIconTableRec))));
    // One column and no rows, whatever the layout says; the new storage starts empty too.
    RemoveAllRows(false);
    TableIndexT rows = 0, cols = 0;
    GetTableSize(rows, cols);
    RemoveCols(cols, 1, false);
    InsertCols(1, 0, nullptr, 0, false);
    // The selection is shown by DrawCellSelf, on the icon and the label rather than on the whole
    // cell.
    SetCustomHilite(true);
}

CIconColumnTable::~CIconColumnTable()
{
    // The window's panes go before the window, so its event target is still there.
    if (mWheelHandler)
        RemoveEventHandler(mWheelHandler);
}

void CIconColumnTable::FinishCreateSelf()
{
    // The bar may be anywhere in the window, so the search starts from the outermost view. An ID
    // of 0 means the list has no bar; any other ID that finds none is an error.
    if (mScrollBarID != 0) {
        LView* top = GetSuperView();
        while (top && top->GetSuperView())
            top = top->GetSuperView();
        auto* bar = top ? dynamic_cast<LScrollBar*>(top->FindPaneByID(mScrollBarID)) : nullptr;
        if (!bar)
            Throw_(err_AssertFailed);
        SetScrollBar(bar);
    }
    // The wheel reaches the window, not a pane: the list asks for it where it is.
    GrafPtr port = GetMacPort();
    if (WindowRef window = port ? GetWindowFromPort(port) : nullptr) {
        static const EventTypeSpec kWheel[] = {{kEventClassMouse, kEventMouseWheelMoved}};
        // The handler receives this object as its user data, which is why the destructor has to
        // remove it.
        ThrowIfOSStatus_(InstallEventHandler(
            GetWindowEventTarget(window), HandleWindowEvent, std::size(kWheel), kWheel, this, &mWheelHandler));
    }
}

// Passing null detaches the present bar. The old bar is left first, so the list listens to one bar
// at a time.
void CIconColumnTable::SetScrollBar(LScrollBar* inScrollBar)
{
    if (mScrollBar)
        mScrollBar->RemoveListener(this);
    mScrollBar = inScrollBar;
    if (!mScrollBar)
        return;
    mScrollBar->AddListener(this);
    mScrollBar->SetMinValue(0);
    AdjustScrollBar();
}

void CIconColumnTable::AddRow(const SIconTableRec& inRecord)
{
    TableIndexT rows = 0, cols = 0;
    GetTableSize(rows, cols);
    SIconTableRec record = inRecord;
    // The first byte is the name's length; at most 15 characters are kept. The change is made in a
    // copy because the caller's record is const.
    record.name[0] = std::min<UInt8>(record.name[0], 15);
    InsertRows(1, rows, &record, UInt32(sizeof record));
}

void CIconColumnTable::SelectPanelID(TableIndexT inRow)
{
    ScrollRowIntoFrame(STableCell{inRow, 1});
    SelectCell(STableCell{inRow, 1});
}

SInt32 CIconColumnTable::GetCurrentPanelID() const
{
    const STableCell first = GetFirstSelectedCell();
    return first.IsNull() ? 0 : SInt32(first.row);
}

void CIconColumnTable::SelectionChanged()
{
    // A message of 0 turns the report off. Otherwise listeners get a pointer to a local row
    // number, 0 for no selection, which is valid only during the broadcast.
    if (mSelectionMessage == 0)
        return;
    SInt32 row = GetCurrentPanelID();
    BroadcastMessage(mSelectionMessage, &row);
}

void CIconColumnTable::Click(SMouseDownEvent& ioMouseDown)
{
    // The table's click selects only a row that was hit: below the last row nothing changes.
    if (LCommander::SwitchTarget(this))
        LTableView::Click(ioMouseDown);
}

Boolean CIconColumnTable::HandleKeyPress(const EventRecord& inKeyEvent)
{
    const UInt8 key = UInt8(inKeyEvent.message & charCodeMask);
    if (!IsNavigationKey(key))
        return LCommander::HandleKeyPress(inKeyEvent);
    // Scrolling and selecting may draw, so the list's focus is set first. Navigation keys count as
    // handled even when there is nowhere left to go.
    FocusDraw();
    DoNavigationKey(inKeyEvent);
    return true;
}

void CIconColumnTable::DoNavigationKey(const EventRecord& inKeyEvent)
{
    const SInt32 imageHeight = GetImageSize().height;
    const SInt32 rowHeight = RowHeight();
    // A page is a whole number of rows: a 200-pixel frame with 64-pixel rows moves by 192.
    const SInt32 page = rowHeight * (GetFrameSize().height / rowHeight);
    TableIndexT rows = 0, cols = 0;
    GetTableSize(rows, cols);
    const TableIndexT current = TableIndexT(GetCurrentPanelID());
    switch (UInt8(inKeyEvent.message & charCodeMask)) {
    case kHomeCharCode:
        // The whole image height is more than enough, because ScrollBy pins the movement to the
        // image. Home, End and the page keys leave the selection alone.
        ScrollBy(-imageHeight);
        break;
    case kEndCharCode:
        ScrollBy(imageHeight);
        break;
    case kPageUpCharCode:
        ScrollBy(-page);
        break;
    case kPageDownCharCode:
        ScrollBy(page);
        break;
    case kUpArrowCharCode:
    case kLeftArrowCharCode:
        // Without a selection any arrow starts at row 1; in an empty list SelectRowAndShow rejects
        // that row.
        if (current == 0)
            SelectRowAndShow(1);
        else if (current > 1)
            SelectRowAndShow(current - 1);
        break;
    case kDownArrowCharCode:
    case kRightArrowCharCode:
        if (current == 0)
            SelectRowAndShow(1);
        else if (current < rows)
            SelectRowAndShow(current + 1);
        break;
    default:
        break;
    }
}

void CIconColumnTable::SelectRowAndShow(TableIndexT inRow)
{
    if (!IsValidRow(inRow))
        return;
    SelectCell(STableCell{inRow, 1});
    ScrollRowIntoFrame(STableCell{inRow, 1});
}

// Moves no further than needed. In a 200-pixel frame at position 0, a row from 192 to 256 scrolls
// the list by 56, which puts its bottom edge at the frame's.
void CIconColumnTable::ScrollRowIntoFrame(const STableCell& inCell)
{
    if (!IsValidCell(inCell))
        return;
    SInt32 left = 0, top = 0, right = 0, bottom = 0;
    GetImageCellBounds(inCell, left, top, right, bottom);
    const SInt32 frameTop = GetScrollPosition().v;
    const SInt32 frameBottom = frameTop + GetFrameSize().height;
    if (top >= frameTop && bottom <= frameBottom)
        return;
    if (bottom > frameBottom)
        ScrollBy(bottom - frameBottom);
    else if (top < frameTop)
        ScrollBy(top - frameTop);
}

void CIconColumnTable::ScrollBy(SInt32 inDelta)
{
    // The list is small: drawing it whole is cheaper than keeping moved pixels and the
    // selection's pending redraw in step.
    if (ScrollPinnedImageBy(0, inDelta, false))
        Refresh();
}

void CIconColumnTable::ScrollToRow(SInt32 inRows)
{
    // The last step may overshoot: with an image of 640, a frame of 200 and rows of 64, row 7
    // means 448, which pinning reduces to 440. The product is formed in 64 bits and capped before
    // it is narrowed.
    const SInt64 rows = std::clamp<SInt64>(inRows, 0, RowsThatDoNotFit());
    ScrollBy(SInt32(std::min<SInt64>(rows * RowHeight(), INT32_MAX) - GetScrollPosition().v));
}

SInt32 CIconColumnTable::RowHeight() const
{
    // At least 1, because the other methods divide by it.
    return std::max<SInt32>(GetRowHeight(1), 1);
}

// Rounds up, so a partly hidden row counts as above. At the pinned end of 440 with rows of 64 this
// gives 7, the same as RowsThatDoNotFit, so the bar reaches its maximum there.
SInt32 CIconColumnTable::RowsAbove() const
{
    const SInt64 position = std::max<SInt32>(GetScrollPosition().v, 0);
    return SInt32((position + RowHeight() - 1) / RowHeight());
}

SInt32 CIconColumnTable::RowsThatDoNotFit() const
{
    const SInt64 beyond = std::max<SInt64>(SInt64(GetImageSize().height) - GetFrameSize().height, 0);
    return SInt32((beyond + RowHeight() - 1) / RowHeight());
}

void CIconColumnTable::AdjustScrollBar()
{
    if (!mScrollBar)
        return;
    const SInt32 hidden = RowsThatDoNotFit();
    {
        // Broadcasting is off so that setting the bar does not come back through ListenToMessage
        // as a scroll. The maximum goes in before the value, which would otherwise be held to the
        // old limit.
        StBroadcastingOff quiet(*mScrollBar);
        mScrollBar->SetMaxValue(hidden);
        mScrollBar->SetValue(RowsAbove());
    }
    mScrollBar->SetScrollViewSize(GetFrameSize().height / RowHeight());
    if (hidden > 0)
        mScrollBar->Enable();
    else
        mScrollBar->Disable();
}

// Scrolling from any source passes here, so callers need not update the bar themselves.
void CIconColumnTable::ScrollImageBy(SInt32 inLeftDelta, SInt32 inTopDelta, Boolean inRefresh)
{
    LTableView::ScrollImageBy(inLeftDelta, inTopDelta, inRefresh);
    AdjustScrollBar();
}

void CIconColumnTable::ResizeImageTo(SInt32 inWidth, SInt32 inHeight, Boolean inRefresh)
{
    LTableView::ResizeImageTo(inWidth, inHeight, inRefresh);
    AdjustScrollBar();
}

void CIconColumnTable::ListenToMessage(MessageT inMessage, void* ioParam)
{
    // The cast matters: the message carries the address of the broadcaster part, which can differ
    // from that of the scroll bar object. Clearing the pointer keeps later calls away from the
    // dead bar.
    if (inMessage == msg_BroadcasterDied && ioParam == static_cast<LBroadcaster*>(mScrollBar)) {
        mScrollBar = nullptr;
        return;
    }
    if (!mScrollBar)
        return;
    if (inMessage == msg_ThumbDone && ioParam == mScrollBar) {
        ScrollToRow(mScrollBar->GetValue());
        return;
    }
    if (inMessage != msg_ScrollAction)
        return;
    const auto* scroll = static_cast<const SScrollMessage*>(ioParam);
    if (scroll->scrollBar != mScrollBar)
        return;
    // At least one row, so that a frame lower than a row still pages.
    const SInt32 page = std::max<SInt32>(GetFrameSize().height / RowHeight(), 1);
    switch (scroll->hotSpot) {
    case kControlUpButtonPart: ScrollToRow(RowsAbove() - 1); break;
    case kControlDownButtonPart: ScrollToRow(RowsAbove() + 1); break;
    case kControlPageUpPart: ScrollToRow(RowsAbove() - page); break;
    case kControlPageDownPart: ScrollToRow(RowsAbove() + page); break;
    // The thumb gives an absolute row; the other parts move relative to RowsAbove.
    case kControlIndicatorPart: ScrollToRow(scroll->value); break;
    default: return;
    }
    // The bar's tracking holds the mouse until it is let go: show each step now (the update
    // after it draws the list once more), then give the bar back its focus for its own drawing.
    Draw(nullptr);
    mScrollBar->FocusDraw();
}

// Delta and location are required, while a missing axis counts as vertical. A false answer becomes
// eventNotHandledErr in HandleWindowEvent, leaving the event to other handlers; a wheel step over
// the list counts as handled even at either end.
Boolean CIconColumnTable::HandleWheelEvent(EventRef inEvent)
{
    Point where{};
    SInt32 delta = 0;
    UInt16 axis = kEventMouseWheelAxisY;
    if (GetEventParameter(inEvent, kEventParamMouseWheelDelta, typeSInt32, nullptr, sizeof delta, nullptr, &delta)
            != noErr
        || GetEventParameter(inEvent, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof where, nullptr, &where)
            != noErr)
        return false;
    GetEventParameter(inEvent, kEventParamMouseWheelAxis, typeMouseWheelAxis, nullptr, sizeof axis, nullptr, &axis);
    // FocusDraw has to succeed before GlobalToLocal, which converts into the coordinates of the
    // current port.
    if (axis != kEventMouseWheelAxisY || !IsVisible() || !IsEnabled() || !FocusDraw())
        return false;
    GlobalToLocal(&where);
    Rect frame;
    if (!CalcLocalFrameRect(frame) || !PtInRect(where, &frame))
        return false;
    // A step away from the user shows the row above.
    ScrollToRow(SInt32(std::clamp<SInt64>(SInt64(RowsAbove()) - delta, 0, INT32_MAX)));
    return true;
}

OSStatus CIconColumnTable::HandleWindowEvent(EventHandlerCallRef, EventRef inEvent, void* inTable)
{
    return static_cast<CIconColumnTable*>(inTable)->HandleWheelEvent(inEvent) ? noErr : eventNotHandledErr;
}

Boolean CIconColumnTable::ObeyCommand(CommandT inCommand, void* ioParam)
{
    // The answer is the whole response: an enabled list accepts, a disabled one declines, and
    // nothing else changes.
    if (inCommand == kTabSelect)
        return IsEnabled();
    return LCommander::ObeyCommand(inCommand, ioParam);
}

void CIconColumnTable::DrawSelf()
{
    Rect frame;
    if (!IsVisible() || !CalcLocalFrameRect(frame))
        return;
    StColorPenState::Normalize();
    // Clears the entire frame, including the part below the last row that no cell paints.
    EraseRect(&frame);
    LTableView::DrawSelf();
}

void CIconColumnTable::DrawCell(const STableCell& inCell, const Rect& inLocalRect)
{
    DrawCellSelf(inCell, inLocalRect, CellIsSelected(inCell));
}

void CIconColumnTable::DrawCellSelf(const STableCell& inCell, const Rect& inLocalRect, Boolean inSelected)
{
    SIconTableRec record{};
    UInt32 size = sizeof record;
    GetCellData(inCell, &record, size);
    // The size comes back changed when the cell does not hold a full record; such a cell is not
    // drawn.
    if (size != sizeof record)
        return;
    StColorPenState penState;
    StTextState textState;
    StColorPenState::Normalize();
    EraseRect(&inLocalRect);

    const SInt16 width = SInt16(inLocalRect.right - inLocalRect.left);
    const SInt16 height = SInt16(inLocalRect.bottom - inLocalRect.top);
    Rect icon;
    icon.left = SInt16(inLocalRect.left + (width - kIconSize) / 2);
    // A quarter of the height beyond 48 goes above the icon: 4 pixels in a 64-pixel row.
    icon.top = SInt16(inLocalRect.top + (height - 48) / 4);
    icon.right = SInt16(icon.left + kIconSize);
    icon.bottom = SInt16(icon.top + kIconSize);
    PlotIconID(&icon, kAlignNone, inSelected ? kTransformSelected : kTransformNone, record.iconID);

    TextTraitsRecord traits;
    UTextTraits::LoadTextTraits(mTraitsID, traits);
    UTextTraits::SetPortTextTraits(traits);
    Str255 name;
    std::memcpy(name, record.name, size_t(std::min<UInt8>(record.name[0], 15)) + 1);
    SInt16 measured = StringWidth(name);
    // A name that is too wide is condensed first, and only what still does not fit loses its
    // middle.
    if (measured > width) {
        TextFace(SInt16(traits.style | condense));
        measured = StringWidth(name);
    }
    TruncString(width, name, smTruncMiddle);
    measured = StringWidth(name);
    Rect label;
    // The label is the text plus 2 pixels on either side. In a cell 100 wide, a name of 40 gets a
    // label from 28 to 72 and starts at 30.
    label.left = SInt16(inLocalRect.left + (width - measured - 4) / 2);
    label.right = SInt16(label.left + measured + 4);
    label.top = SInt16(icon.bottom + 2);
    label.bottom = SInt16(icon.bottom + 16);
    FontInfo info;
    GetFontInfo(&info);
    // Centres the line of text in the 14-pixel label: an ascent of 9 and a descent of 2 put the
    // baseline 10 below its top.
    MoveTo(SInt16(label.left + 2), SInt16(label.top + (label.bottom - label.top + info.ascent - info.descent) / 2));
    DrawString(name);
    if (inSelected) {
        StColorPenState::Normalize();
        // Clearing the bit gives the label the highlight colour instead of a plain inversion. The
        // icon already shows the selection through its transform.
        LMSetHiliteMode(UInt8(LMGetHiliteMode() & ~(1 << hiliteBit)));
        InvertRect(&label);
    }
}
