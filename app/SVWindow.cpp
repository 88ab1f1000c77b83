/*
 * Keeps a workbook window's zoom, header and keyboard navigation in step. Zoom requests from
 * menus, keys, buttons and the dialog arrive as commands in ObeyCommand and end in SetZoom, which
 * brings the grid, the button's title and the menu's mark to the same value. The two fit flags
 * exclude each other and must be set before SetZoom, since it reads them to choose the mark; while
 * one is on, a resize computes the zoom again. Keys and control messages the window doesn't carry
 * out itself are turned into commands and sent up the chain through ProcessCommand. A Carbon
 * handler, installed while the window is finished and removed in the destructor, brings in the
 * toolbar button and the wheel.
 */
#include "app/SVWindow.h"

#include "app/SVDocument.h"
#include "app/CWindowMenu.h"
#include "framework/core/LException.h"
#include "framework/ui/LCmdBevelButton.h"
#include "framework/ui/UAMModalDialogs.h"
#include "framework/ui/UReanimator.h"
#include "toolbox/resources/Resources.h"
#include "model/SVSheet.h"
#include "views/SVScrollerView.h"
#include "views/SVTopLeftPlacard.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr ResIDT kWindowLayout = 1000, kZoomDialog = 2001;
// 'ZmTo' and 'ZmLv' are also the values of cmd_ZoomOther and cmd_ZoomMenu, so the same code names
// a pane here and a command in ObeyCommand.
constexpr PaneIDT kGridPane = 'Scrl', kHeaderPane = 'Head', kZoomButton = 'ZmTo', kZoomMenuButton = 'ZmLv',
                  kNumberField = 'EdtF';
constexpr SInt16 kStringsList = 1501, kHideHeaderItem = 29, kShowHeaderItem = 30;
// The header's height: the grid moves by it when the header hides or shows.
constexpr SInt16 kHeaderHeight = 33;

// The command of each zoom menu item; 3 and 10 are separators.
constexpr CommandT sZoomItemToZoomCommand[12] = {cmd_Nothing, cmd_FitToPage, cmd_FitToWidth, cmd_Nothing,
    cmd_Zoom25, cmd_Zoom50, cmd_Zoom75, cmd_Zoom100, cmd_Zoom200, cmd_Zoom400, cmd_Nothing, cmd_ZoomOther};

// The zoom menu's item for each fixed zoom.
struct FixedZoom {
    // Its last three characters must spell the zoom in percent, because ObeyCommand computes the
    // value from them with ZoomOfCommand and not from the zoom field.
    CommandT command;
    // In hundredths of a percent, as mZoom is; SetZoom and FindCommandStatus compare it for
    // equality.
    UInt32 zoom;
    // Counted from 1; must be the index at which sZoomItemToZoomCommand holds the same command, or
    // the mark lands on another item than the one chosen.
    SInt32 item;
};
constexpr FixedZoom kFixedZooms[] = {{cmd_Zoom25, 2500, 4}, {cmd_Zoom50, 5000, 5}, {cmd_Zoom75, 7500, 6},
    {cmd_Zoom100, 10000, 7}, {cmd_Zoom200, 20000, 8}, {cmd_Zoom400, 40000, 9}};
// Items without a fixed value: SetZoom marks one of these for a fit mode or for a zoom that
// kFixedZooms lacks.
constexpr SInt32 kFitToPageItem = 1, kFitToWidthItem = 2, kOtherZoomItem = 11;

// Must stay in ascending order, as ZoomIn and ZoomOut search it by halving. 80000 and 160000 have
// no menu item of their own, so at these steps the menu marks the "other" item.
constexpr UInt32 kZoomSteps[] = {2500, 5000, 7500, 10000, 20000, 40000, 80000, 160000};

// A zoom command's value from its three digits d1 d2 d3: d1 x 10000 + d2 x 1000 + d3 x 100.
UInt32 ZoomOfCommand(CommandT inCommand)
{
    // For 'Z025' the digits are 0, 2 and 5, giving 0 + 2000 + 500 = 2500; for 'Z400' they give
    // 40000. The characters aren't checked, so only commands found in kFixedZooms may come here.
    const UInt32 d1 = UInt32((inCommand >> 16) & 0xFF) - '0';
    const UInt32 d2 = UInt32((inCommand >> 8) & 0xFF) - '0';
    const UInt32 d3 = UInt32(inCommand & 0xFF) - '0';
    return d1 * 10000 + d2 * 1000 + d3 * 100;
}

// Null when the command is not a fixed zoom; otherwise it points into the static table, so the
// caller frees nothing.
const FixedZoom* FindFixedZoom(CommandT inCommand)
{
    const auto found = std::find_if(std::begin(kFixedZooms), std::end(kFixedZooms),
        [&](const FixedZoom& z) { return z.command == inCommand; });
    return found == std::end(kFixedZooms) ? nullptr : found;
}

// Brings computed and typed zooms into 2500 to 160000; SetZoom itself stores what it is given.
UInt32 ClampZoom(UInt32 inZoom)
{
    return std::clamp(inZoom, kZoomMinimum, kZoomMaximum);
}

// Masks out the other modifier bits, such as Caps Lock, so that the test for command alone in
// HandleKeyPress still holds while they are set.
constexpr UInt16 kKeyModifiers = cmdKey | shiftKey | optionKey | controlKey;

// The header's controls that give way, in turn, when the window is too narrow for them all (a
// tile, a small screen): each leaves what it serves to the menus (Jump Marks, Sheet, Zoom). The
// left ones stay where the layout puts them, the right ones keep to the right edge.
struct HeaderGroup {
    // A caption and its control go together; 0 fills the second place of a group with one pane.
    PaneIDT panes[2];
    // Decides which edge counts in FitHeaderToWidth: the left edge of a right-hand pane, the right
    // edge of a left-hand one.
    bool atRight;
};
// The order is the order of giving way: the first group goes first, the last only when nothing
// else helps. The zoom button is in no group and so is not hidden here.
constexpr HeaderGroup kHeaderGroupsGivingWay[] = {{{'JmLb', 'JmpM'}, false}, {{'ZmLb', 0}, true},
    {{'ShLb', 'PNum'}, false}, {{kZoomMenuButton, 0}, true}};
// The least room between the left and the right controls.
constexpr SInt32 kHeaderGap = 8;

} // namespace

SVWindow::SVWindow(LStream* inStream)
    : LWindow(inStream)
{
}

SVWindow::~SVWindow()
{
    // The handler holds a bare pointer to this window, so it has to go before the object does.
    RemoveCustomHandlers();
}

void SVWindow::FinishCreateSelf()
{
    InstallCustomHandlers();
    // Linking the controls and setting the first zoom change controls the window listens to; until
    // StartListening their messages are not taken for the user's.
    StopListening();
    LWindow::FinishCreateSelf();
    CWindowMenu::StackOnParentWindow(this);
    UReanimator::LinkListenerToControls(this, this, kWindowLayout);
    // The corner placard is linked separately; its click arrives in ListenToMessage as
    // msg_TopLeftClick.
    if (auto* corner = dynamic_cast<SVTopLeftPlacard*>(FindPaneByID(kSVCornerID)))
        corner->AddListener(this);
    // mZoom starts at 0, so this first zoom counts as a change and SetZoom fills in the grid, the
    // title and the menu's mark.
    ProcessCommand(cmd_Zoom100, nullptr);
    FitHeaderToWidth();
    StartListening();
}

SVScrollerView* SVWindow::GetGrid()
{
    // Looked up on each call; null also when the pane has another type.
    return dynamic_cast<SVScrollerView*>(FindPaneByID(kGridPane));
}

void SVWindow::ActivateSelf()
{
    LWindow::ActivateSelf();
    // A window whose super commander is not an SVDocument leaves the submenu as it is.
    if (auto* document = dynamic_cast<SVDocument*>(GetSuperCommander()))
        document->BuildJumpmarkSubmenu();
}

void SVWindow::ZoomTitle(UInt32 inZoom, Str255 outTitle)
{
    char text[32];
    char* end = std::to_chars(text, text + 16, inZoom / 100).ptr;
    *end++ = '.';
    // Both decimals are written even when zero: 2505 gives 25, then 0 and 5, so "25.05", and 10000
    // gives "100.00".
    const UInt32 hundredths = inZoom % 100;
    *end++ = char('0' + hundredths / 10);
    *end++ = char('0' + hundredths % 10);
    // A Pascal string: the length goes in byte 0 and the characters follow without a terminator.
    outTitle[0] = UInt8(end - text);
    std::copy(text, end, outTitle + 1);
}

CommandT SVWindow::ZoomItemToCommand(SInt32 inItem)
{
    // Items count from 1, so index 0 holds cmd_Nothing; a negative item or one above 11 gives
    // cmd_Nothing too.
    return inItem >= 0 && inItem < SInt32(std::size(sZoomItemToZoomCommand)) ? sZoomItemToZoomCommand[inItem]
                                                                             : cmd_Nothing;
}

void SVWindow::SetZoom(UInt32 inZoom)
{
    // An unchanged zoom still shows a fit mode just turned on.
    if (inZoom != mZoom) {
        mZoom = inZoom;
        if (SVScrollerView* grid = GetGrid())
            grid->SetZoom(inZoom);
        if (auto* button = dynamic_cast<LBevelButton*>(FindPaneByID(kZoomButton))) {
            Str255 title;
            ZoomTitle(inZoom, title);
            button->SetDescriptor(title);
        }
    }
    auto* menuButton = dynamic_cast<LCmdBevelButton*>(FindPaneByID(kZoomMenuButton));
    // The menu button is required, while a missing grid or zoom button is passed over above.
    if (!menuButton)
        Throw_(err_AssertFailed);
    // Stays for a zoom without an item, such as 12000 or 80000. A fit mode goes before the value:
    // a fitted zoom of exactly 10000 still marks the fit item.
    SInt32 item = kOtherZoomItem;
    if (mFitToPage) {
        item = kFitToPageItem;
    } else if (mFitToWidth) {
        item = kFitToWidthItem;
    } else {
        for (const FixedZoom& fixed : kFixedZooms)
            if (fixed.zoom == inZoom)
                item = fixed.item;
    }
    menuButton->SetCurrentMenuItem(item);
}

void SVWindow::ZoomIn()
{
    // A step is a fixed zoom: the fit modes end, or the next resize would fit again.
    mFitToPage = mFitToWidth = false;
    // The first step strictly above the zoom: from 10000 it is 20000, and from 12000 also 20000.
    // Past the last step the zoom stays at the maximum.
    const auto next = std::upper_bound(std::begin(kZoomSteps), std::end(kZoomSteps), mZoom);
    SetZoom(next == std::end(kZoomSteps) ? kZoomMaximum : *next);
}

void SVWindow::ZoomOut()
{
    mFitToPage = mFitToWidth = false;
    // Finds the first step not below the zoom, so the one before it is strictly smaller: 12000
    // finds 20000 and goes to 10000, while 10000 finds itself and goes to 7500. At 2500 nothing
    // lies before it and the minimum stays.
    auto below = std::lower_bound(std::begin(kZoomSteps), std::end(kZoomSteps), mZoom);
    SetZoom(below == std::begin(kZoomSteps) ? kZoomMinimum : *(below - 1));
}

void SVWindow::SetFitToPage()
{
    mFitToPage = true;
    mFitToWidth = false;
    // Runs after both flags are set, so that the menu marks the fit mode even if the computed zoom
    // equals the present one.
    SetZoom(CalculateFitToPageZoom());
}

void SVWindow::SetFitToWidth()
{
    mFitToWidth = true;
    mFitToPage = false;
    SetZoom(CalculateFitToWidthZoom());
}

UInt32 SVWindow::CalculateFitToPageZoom()
{
    SVScrollerView* grid = GetGrid();
    if (!grid)
        Throw_(err_AssertFailed);
    // Without a sheet there is nothing to measure, so the present zoom is kept, clamped to the
    // limits.
    return ClampZoom(grid->GetSheet() ? grid->CalculateFitToPageZoom() : mZoom);
}

UInt32 SVWindow::CalculateFitToWidthZoom()
{
    SVScrollerView* grid = GetGrid();
    if (!grid)
        Throw_(err_AssertFailed);
    return ClampZoom(grid->GetSheet() ? grid->CalculateFitToWidthZoom() : mZoom);
}

bool SVWindow::AskForZoom(UInt32& ioZoom)
{
    // The dialog works in whole percent: 2505 is offered as 25, and confirming that gives 2500. On
    // cancel ioZoom stays untouched.
    SInt32 percent = SInt32(ioZoom / 100);
    if (!UAMModalDialogs::AskForOneNumber(this, kZoomDialog, kNumberField, percent))
        return false;
    // As an unsigned number: a negative entry is a very large zoom.
    ioZoom = ClampZoom(UInt32(percent) * 100);
    return true;
}

void SVWindow::ToggleWindowHeaderVisibility()
{
    mHeaderVisible = !mHeaderVisible;
    LPane* grid = FindPaneByID(kGridPane);
    LPane* header = FindPaneByID(kHeaderPane);
    if (!grid || !header)
        Throw_(err_NilPointer);
    if (mHeaderVisible) {
        header->Show();
        // Moving down by 33 and shrinking by 33 keeps the grid's bottom edge in place; only the
        // second step asks for a redraw.
        grid->MoveBy(0, kHeaderHeight, false);
        grid->ResizeFrameBy(0, -kHeaderHeight, true);
    } else {
        header->Hide();
        grid->MoveBy(0, -kHeaderHeight, false);
        grid->ResizeFrameBy(0, kHeaderHeight, true);
    }
}

Boolean SVWindow::ObeyCommand(CommandT inCommand, void* ioParam)
{
    if (inCommand == cmd_FitToPage) {
        SetFitToPage();
        return true;
    }
    if (inCommand == cmd_FitToWidth) {
        SetFitToWidth();
        return true;
    }
    // Covers the six fixed zooms, so the switch below needs no case for them.
    if (const FixedZoom* fixed = FindFixedZoom(inCommand)) {
        mFitToPage = mFitToWidth = false;
        SetZoom(ZoomOfCommand(fixed->command));
        return true;
    }
    switch (inCommand) {
    case cmd_ZoomIn: ZoomIn(); return true;
    case cmd_ZoomOut: ZoomOut(); return true;
    case cmd_ZoomOther: {
        UInt32 zoom = mZoom;
        // The fit modes end only once the dialog is confirmed; a cancelled dialog leaves the modes
        // and the zoom alone.
        if (AskForZoom(zoom)) {
            mFitToPage = mFitToWidth = false;
            SetZoom(zoom);
        }
        return true;
    }
    case cmd_ZoomMenu:
        // ioParam points to the chosen item's number. Item 7 becomes cmd_Zoom100, which comes back
        // through ProcessCommand and sets 10000; a separator does nothing.
        if (ioParam) {
            const CommandT command = ZoomItemToCommand(*static_cast<SInt32*>(ioParam));
            if (command != cmd_Nothing)
                ProcessCommand(command, nullptr);
        }
        return true;
    case cmd_ToggleHeader: ToggleWindowHeaderVisibility(); return true;
    default: return LWindow::ObeyCommand(inCommand, ioParam);
    }
}

void SVWindow::FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
    Str255 outName)
{
    // While a fit mode is on, neither a fixed zoom nor the "other" item gets a mark, in agreement
    // with SetZoom's choice of item.
    const bool fixedZoom = !mFitToPage && !mFitToWidth;
    if (const FixedZoom* fixed = FindFixedZoom(inCommand)) {
        outEnabled = true;
        outUsesMark = true;
        outMark = fixedZoom && mZoom == fixed->zoom ? checkMark : noMark;
        return;
    }
    switch (inCommand) {
    case cmd_FitToPage:
    case cmd_FitToWidth:
        outEnabled = true;
        outUsesMark = true;
        outMark = (inCommand == cmd_FitToPage ? mFitToPage : mFitToWidth) ? checkMark : noMark;
        break;
    case cmd_ZoomIn: outEnabled = mZoom < kZoomMaximum; break;
    case cmd_ZoomOut: outEnabled = mZoom > kZoomMinimum; break;
    case cmd_ZoomOther:
        outEnabled = true;
        outUsesMark = true;
        // Marked only for a zoom outside the fixed ones, for instance 12000 from the dialog or
        // 80000 from ZoomIn.
        outMark = fixedZoom
                && std::none_of(std::begin(kFixedZooms), std::end(kFixedZooms),
                    [&](const FixedZoom& z) { return z.zoom == mZoom; })
            ? checkMark
            : noMark;
        break;
    case cmd_ZoomMenu: outEnabled = true; break;
    case cmd_ToggleHeader:
        outEnabled = true;
        // The name tells what the command would do next, so a visible header gets the "hide"
        // string. outName may be null.
        if (outName)
            GetIndString(outName, kStringsList, mHeaderVisible ? kHideHeaderItem : kShowHeaderItem);
        break;
    default: LWindow::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName); break;
    }
}

Boolean SVWindow::HandleKeyPress(const EventRecord& inKeyEvent)
{
    const UInt8 key = UInt8(inKeyEvent.message & charCodeMask);
    const UInt16 modifiers = inKeyEvent.modifiers & kKeyModifiers;
    const bool command = modifiers & cmdKey;
    const bool onlyCommand = modifiers == cmdKey;
    CommandT toDo = cmd_Nothing;
    bool arrow = false;
    switch (key) {
    case kLeftArrowCharCode:
        // Without the command key an arrow moves the selection, whatever else is held; with
        // command alone it changes the sheet; command with a further modifier yields nothing and
        // is turned away below.
        toDo = !command ? cmd_SelectLeft : onlyCommand ? cmd_PreviousSheet : cmd_Nothing;
        arrow = true;
        break;
    case kRightArrowCharCode:
        toDo = !command ? cmd_SelectRight : onlyCommand ? cmd_NextSheet : cmd_Nothing;
        arrow = true;
        break;
    case kUpArrowCharCode:
        toDo = !command ? cmd_SelectUp : onlyCommand ? cmd_FirstSheet : cmd_Nothing;
        arrow = true;
        break;
    case kDownArrowCharCode:
        toDo = !command ? cmd_SelectDown : onlyCommand ? cmd_LastSheet : cmd_Nothing;
        arrow = true;
        break;
    case '+':
    // Both characters zoom in, so the key that carries them works with or without Shift; other
    // modifiers beside command don't matter here.
    case '=': toDo = command ? cmd_ZoomIn : cmd_Nothing; break;
    case '-': toDo = command ? cmd_ZoomOut : cmd_Nothing; break;
    case kPageUpCharCode:
    case kPageDownCharCode:
    case kHomeCharCode:
    case kEndCharCode:
        // The grid moves the selection a page, or to the row's first or last used column.
        if (SVScrollerView* grid = GetGrid(); grid && !command && grid->HandleNavigationKey(key, modifiers))
            return true;
        break;
    default: break;
    }
    if (toDo == cmd_Nothing) {
        if (arrow && command)
            return false; // command with other modifiers: not a key of the window
        return LWindow::HandleKeyPress(inKeyEvent);
    }
    if (!command) {
        // Shift extends the selection.
        Boolean extend = (modifiers & shiftKey) != 0;
        ProcessCommand(toDo, &extend);
    } else {
        // The zoom or sheet may now differ, so the menus are asked to bring their marks and
        // enabling up to date.
        ProcessCommand(toDo, nullptr);
        SetUpdateCommandStatus(true);
    }
    return true;
}

void SVWindow::ListenToMessage(MessageT inMessage, void* ioParam)
{
    switch (inMessage) {
    // ioParam goes along, since the command needs the pop-up's choice; the other two messages
    // carry nothing on.
    case cmd_SheetPopup: ProcessCommand(cmd_SheetPopup, ioParam); break;
    case cmd_ZoomOther: ProcessCommand(cmd_ZoomOther, nullptr); break;
    case msg_TopLeftClick: ProcessCommand(cmd_SelectAll, nullptr); break;
    default: break;
    }
}

void SVWindow::FitHeaderToWidth()
{
    LPane* header = FindPaneByID(kHeaderPane);
    LPane* zoomButton = FindPaneByID(kZoomButton);
    if (!header || !zoomButton)
        return;
    // Groups give way from the first; those after the last to go stay.
    const size_t count = std::size(kHeaderGroupsGivingWay);
    // Positions are read whether or not a pane is showing, so each call decides afresh and hidden
    // groups come back when the window widens.
    const SInt32 headerLeft = header->GetFrameLocation().h;
    size_t giving = 0;
    // Tries hiding 0 groups, then 1, and so on, measuring only those that would remain. If all go,
    // giving equals count and the zoom button stands alone.
    for (; giving < count; ++giving) {
        SInt32 leftEnd = headerLeft, rightStart = zoomButton->GetFrameLocation().h;
        for (size_t g = giving; g < count; ++g) {
            for (PaneIDT id : kHeaderGroupsGivingWay[g].panes) {
                const LPane* pane = id ? FindPaneByID(id) : nullptr;
                if (!pane)
                    continue;
                const SInt32 left = pane->GetFrameLocation().h;
                if (kHeaderGroupsGivingWay[g].atRight)
                    rightStart = std::min(rightStart, left);
                else
                    leftEnd = std::max(leftEnd, left + pane->GetFrameSize().width);
            }
        }
        // With the left controls ending at 200 and the right ones starting at 205, 208 is past 205
        // and one more group goes. The second test catches right-hand controls pushed out beyond
        // the header's left edge.
        if (leftEnd + kHeaderGap <= rightStart && rightStart >= headerLeft)
            break;
    }
    for (size_t g = 0; g < count; ++g) {
        for (PaneIDT id : kHeaderGroupsGivingWay[g].panes) {
            LPane* pane = id ? FindPaneByID(id) : nullptr;
            if (pane && g < giving)
                pane->Hide();
            else if (pane)
                pane->Show();
        }
    }
}

void SVWindow::ResizeFrameBy(SInt16 inWidthDelta, SInt16 inHeightDelta, Boolean inRefresh)
{
    // The base class resizes first, because the header and the fit calculations below read the
    // panes' new frames.
    LWindow::ResizeFrameBy(inWidthDelta, inHeightDelta, inRefresh);
    FitHeaderToWidth();
    if (mFitToPage)
        SetFitToPage();
    else if (mFitToWidth)
        SetFitToWidth();
}

void SVWindow::UpdatePort()
{
    LWindow::UpdatePort();
    // Once set it stays set; the check follows the base class's drawing and needs a bound sheet
    // and a visible grid.
    if (!mDrewGrid) {
        SVScrollerView* grid = GetGrid();
        mDrewGrid = grid && grid->GetSheet() && grid->IsVisible();
    }
}

void SVWindow::ClickInGoAway(const EventRecord& inMacEvent)
{
    // Releasing the mouse outside the close box cancels the click.
    if (!TrackGoAway(mMacWindow, inMacEvent.where))
        return;
    ProcessCommand((inMacEvent.modifiers & optionKey) ? cmd_CloseAll : cmd_Close, nullptr);
}

void SVWindow::InstallCustomHandlers()
{
    static const EventTypeSpec kEvents[] = {{kEventClassWindow, kEventWindowToolbarSwitchMode},
        {kEventClassMouse, kEventMouseWheelMoved}};
    // Needs the Mac window to exist. The pointer to this window comes back as inUserData, and a
    // failed install throws.
    ThrowIfOSStatus_(InstallEventHandler(GetWindowEventTarget(mMacWindow), HandleWindowEvent,
        std::size(kEvents), kEvents, this, &mEventHandler));
}

void SVWindow::RemoveCustomHandlers()
{
    // Nothing to do if the install never happened or the handler is already gone; the reference is
    // cleared below for that reason.
    if (!mEventHandler)
        return;
    const OSStatus err = RemoveEventHandler(mEventHandler);
    mEventHandler = nullptr;
    (void)err; // a destructor throws nothing
}

OSStatus SVWindow::HandleWindowEvent(EventHandlerCallRef, EventRef inEvent, void* inUserData)
{
    auto* window = static_cast<SVWindow*>(inUserData);
    if (GetEventClass(inEvent) == kEventClassWindow && GetEventKind(inEvent) == kEventWindowToolbarSwitchMode) {
        window->ToggleWindowHeaderVisibility();
        SetUpdateCommandStatus(true);
        // Marks the toolbar event as dealt with, so it goes no further.
        return noErr;
    }
    if (GetEventClass(inEvent) == kEventClassMouse && GetEventKind(inEvent) == kEventMouseWheelMoved) {
        // Three rows a notch in the pane row under the mouse; Shift+wheel and a trackpad's
        // sideways axis move columns.
        if (SVScrollerView* grid = window->GetGrid())
            grid->HandleWheelEvent(inEvent);
        return eventNotHandledErr; // the event goes on to the next handler
    }
    return eventNotHandledErr;
}
