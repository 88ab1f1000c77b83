/*
 * Routes each event from DispatchEvent to a virtual handler for its kind, which passes it on to
 * the menu bar, a window object, the target commander or the idlers. Menu clicks and command keys
 * take the same path: UpdateMenus refreshes the items, the menu bar turns the event into a
 * command, and the target processes it. The static members are shared by every dispatcher and
 * describe nesting: how deep dispatching is, how many runs are alive, and whether they were asked
 * to end. Ending a run only sets a flag, which the run has to notice for itself.
 */
#include "framework/ui/LEventDispatcher.h"
#include "toolbox/ui/Cursors.h"

#include "framework/ui/LCommander.h"
#include "framework/ui/LMenuBar.h"
#include "framework/ui/LPeriodical.h"
#include "framework/ui/LWindow.h"
#include "toolbox/events/AppleEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/ui/Menus.h"

LEventDispatcher* LEventDispatcher::sCurrentDispatcher = nullptr;
UInt32 LEventDispatcher::sDispatchDepth = 0;
UInt32 LEventDispatcher::sRunCount = 0;
Boolean LEventDispatcher::sRunCancelled = false;
// Head of a chain linked through mOuter. Each run's destructor puts its outer run back here, so
// runs must end in the reverse order of their start.
LEventDispatcher::StRun* LEventDispatcher::sInnermostRun = nullptr;

Boolean LEventDispatcher::CancelRun()
{
    if (sRunCount == 0)
        return false;
    // One flag serves all nested runs: with two alive, both see the cancel, and it stays set until
    // the count is back to 0.
    sRunCancelled = true;
    return true;
}

// True means that a run exists, not that it will stop: the result is the same when the answer is
// Finish.
Boolean LEventDispatcher::AskRunToEnd(CommandT inCommand)
{
    if (sRunCount == 0)
        return false;
    // Kept in a local because the question may pump events and so start another run; mAsking must
    // be reset on the run that was asked. That run has to outlive the call.
    StRun* run = sInnermostRun;
    if (!run || !run->mAskHowToEnd) {
        sRunCancelled = true;
        return true;
    }
    if (run->mAsking)
        return true;
    run->mAsking = true;
    ERunEnd end = ERunEnd::Stop;
    try {
        end = run->mAskHowToEnd(inCommand);
    } catch (...) {
        // Left set, this would make each later request return at the mAsking test, and the run
        // could no longer be asked.
        run->mAsking = false;
        throw;
    }
    run->mAsking = false;
    // Finish leaves the flag as it is, so a cancel already made through CancelRun still holds.
    if (end == ERunEnd::Stop)
        sRunCancelled = true;
    return true;
}

namespace {

// Counts a dispatch for as long as it runs, also when it throws.
class StDispatchDepth {
public:
    explicit StDispatchDepth(UInt32& ioDepth) : mDepth(ioDepth) { ++mDepth; }
    ~StDispatchDepth() { --mDepth; }
    // A copy would decrement the depth without having incremented it.
    StDispatchDepth(const StDispatchDepth&) = delete;
    StDispatchDepth& operator=(const StDispatchDepth&) = delete;

private:
    UInt32& mDepth;
};

// With no target set, the top commander answers. Either may be missing, so callers test for null.
LCommander* Target()
{
    LCommander* target = LCommander::GetTarget();
    return target ? target : LCommander::GetTopCommander();
}

} // namespace

LEventDispatcher::LEventDispatcher()
    : mSaveDispatcher(sCurrentDispatcher)
{
    sCurrentDispatcher = this;
}

LEventDispatcher::~LEventDispatcher()
{
    // A dispatcher that is no longer current leaves the newer one in place.
    if (sCurrentDispatcher == this)
        sCurrentDispatcher = mSaveDispatcher;
}

void LEventDispatcher::DispatchEvent(const EventRecord& inMacEvent)
{
    // An event pumped from inside a command raises the depth from 1 to 2, which IsReentered
    // reports; leaving by return or exception brings it back to 1.
    StDispatchDepth depth(sDispatchDepth);
    switch (inMacEvent.what) {
    case mouseDown: EventMouseDown(inMacEvent); break;
    case mouseUp: EventMouseUp(inMacEvent); break;
    case keyDown: EventKeyDown(inMacEvent); break;
    case autoKey: EventAutoKey(inMacEvent); break;
    case keyUp: EventKeyUp(inMacEvent); break;
    case updateEvt: EventUpdate(inMacEvent); break;
    case activateEvt: EventActivate(inMacEvent); break;
    case osEvt: EventOS(inMacEvent); break;
    case kHighLevelEvent: EventHighLevel(inMacEvent); break;
    case nullEvent: UseIdleTime(inMacEvent); break;
    default: break;
    }
}

void LEventDispatcher::EventMouseDown(const EventRecord& inMacEvent)
{
    WindowRef window = nullptr;
    const WindowPartCode part = ::FindWindow(inMacEvent.where, &window);
    switch (part) {
    case inMenuBar: ClickMenuBar(inMacEvent); break;
    case inDesk: break;
    default:
        if (window)
            ClickInWindow(inMacEvent, part, window);
        break;
    }
}

void LEventDispatcher::EventMouseUp(const EventRecord&)
{
}

void LEventDispatcher::ClickMenuBar(const EventRecord& inMacEvent)
{
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    if (!bar)
        return;
    // Must precede the tracking, so that the menus open with current states, marks and names.
    UpdateMenus();
    SInt32 menuChoice = 0;
    const CommandT command = bar->MenuCommandSelection(inMacEvent, menuChoice);
    // The title goes back before the command runs: a dialog it opens must not find it lit.
    ::HiliteMenu(0);
    if (command != cmd_Nothing) {
        // Raised before the command runs, so it stands even if the command throws; UpdateMenus
        // lowers it again.
        LCommander::SetUpdateCommandStatus(true);
        if (LCommander* target = Target())
            target->ProcessCommand(command, &menuChoice);
    }
}

void LEventDispatcher::ClickInWindow(const EventRecord& inMacEvent, WindowPartCode inPart, WindowRef inWindow)
{
    if (LWindow* window = LWindow::FetchWindowObject(inWindow)) {
        window->HandleClick(inMacEvent, inPart);
        return;
    }
    // A window without a framework object: the Window Manager's own handling.
    switch (inPart) {
    case inContent:
        // A click in a window behind only brings it forward; in the front one it does nothing.
        if (inWindow != ::FrontNonFloatingWindow())
            ::SelectWindow(inWindow);
        break;
    case inDrag: ::DragWindow(inWindow, inMacEvent.where, nullptr); break;
    case inGrow: ::ResizeWindow(inWindow, inMacEvent.where, nullptr, nullptr); break;
    case inZoomIn:
    case inZoomOut:
        // TrackBox follows the mouse until release and is true only if that happens inside the
        // box.
        if (::TrackBox(inWindow, inMacEvent.where, inPart))
            ::ZoomWindow(inWindow, inPart, true);
        break;
    default: break;
    }
}

void LEventDispatcher::EventKeyDown(const EventRecord& inMacEvent)
{
    if (inMacEvent.modifiers & cmdKey) {
        if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar()) {
            // Only enabled items answer a key, so the status comes first.
            UpdateMenus();
            SInt32 menuChoice = 0;
            const CommandT command = bar->FindKeyCommand(inMacEvent, menuChoice);
            ::HiliteMenu(0);
            if (command != cmd_Nothing) {
                LCommander::SetUpdateCommandStatus(true);
                if (LCommander* target = Target())
                    target->ProcessCommand(command, &menuChoice);
                // A key that chose a command is used up here. A command key matching no item, or
                // pressed without a menu bar, goes on to the target as an ordinary key press.
                return;
            }
        }
    }
    if (LCommander* target = Target())
        target->ProcessKeyPress(inMacEvent);
}

// Repeats go through the virtual EventKeyDown, so an override of that sees them too, and a held
// command key repeats its command.
void LEventDispatcher::EventAutoKey(const EventRecord& inMacEvent)
{
    EventKeyDown(inMacEvent);
}

void LEventDispatcher::EventKeyUp(const EventRecord&)
{
}

void LEventDispatcher::EventUpdate(const EventRecord& inMacEvent)
{
    WindowRef macWindow = reinterpret_cast<WindowRef>(inMacEvent.message);
    if (LWindow* window = LWindow::FetchWindowObject(macWindow)) {
        window->UpdatePort();
        return;
    }
    // Nobody draws this window: empty its update region, or the event would come back forever.
    ::BeginUpdate(macWindow);
    ::EndUpdate(macWindow);
}

void LEventDispatcher::EventActivate(const EventRecord& inMacEvent)
{
    LWindow* window = LWindow::FetchWindowObject(reinterpret_cast<WindowRef>(inMacEvent.message));
    if (!window)
        return;
    if (inMacEvent.modifiers & activeFlag)
        window->Activate();
    else
        window->Deactivate();
}

void LEventDispatcher::EventOS(const EventRecord& inMacEvent)
{
    // The kind of an OS event is in the top byte of the message; other kinds, such as suspend and
    // resume, are ignored.
    if (((inMacEvent.message >> 24) & 0xFF) == mouseMovedMessage)
        AdjustCursor(inMacEvent);
}

void LEventDispatcher::AdjustCursor(const EventRecord& inMacEvent)
{
    WindowRef macWindow = nullptr;
    LWindow* window = ::FindWindow(inMacEvent.where, &macWindow) == inContent ? LWindow::FetchWindowObject(macWindow)
                                                                              : nullptr;
    if (!window) {
        ::SetThemeCursor(kThemeArrowCursor);
        return;
    }
    // Converted in a copy, because the event passed along must keep its global position.
    Point portPt = inMacEvent.where;
    window->GlobalToPortPoint(portPt);
    window->AdjustMouse(portPt, inMacEvent, nullptr);
}

void LEventDispatcher::EventHighLevel(const EventRecord& inMacEvent)
{
    // The handler reports its own failures.
    ::AEProcessAppleEvent(&inMacEvent);
}

void LEventDispatcher::UseIdleTime(const EventRecord& inMacEvent)
{
    // Done on null events too, so the cursor stays right when the content changes under a still
    // mouse.
    AdjustCursor(inMacEvent);
    LPeriodical::DevoteTimeToIdlers(inMacEvent);
}

void LEventDispatcher::UpdateMenus()
{
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    if (!bar)
        return;
    // A status answer may install or remove a menu: index the list as it is now.
    for (size_t at = 0; at < bar->GetMenus().size(); ++at) {
        const LMenu* menu = bar->GetMenus()[at];
        MenuRef macMenu = menu->GetMacMenuH();
        const UInt16 count = ::CountMenuItems(macMenu);
        // Menu items count from 1: a menu of three visits 1, 2 and 3, an empty one none.
        for (SInt16 item = 1; item <= SInt16(count); ++item) {
            const CommandT command = menu->CommandFromIndex(item);
            if (command == cmd_Nothing)
                continue; // left as the menu has it (titles of submenus, separators)
            Boolean enabled = false;
            Boolean usesMark = false;
            UInt16 mark = noMark;
            Str255 name;
            LCommander::GetCommandStatus(command, enabled, usesMark, mark, name);
            if (enabled)
                ::EnableMenuItem(macMenu, MenuItemIndex(item));
            else
                ::DisableMenuItem(macMenu, MenuItemIndex(item));
            // An item whose command uses no mark keeps the one it has; one that uses marks is
            // cleared by noMark.
            if (usesMark)
                ::SetItemMark(macMenu, item, CharParameter(mark));
            // The first byte is the Pascal string's length; an empty name keeps the item's present
            // text.
            if (name[0] > 0)
                ::SetMenuItemText(macMenu, MenuItemIndex(item), name);
        }
    }
    LCommander::SetUpdateCommandStatus(false);
}
