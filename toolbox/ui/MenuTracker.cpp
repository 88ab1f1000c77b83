#include "toolbox/ui/MenuTracker.h"

#include "toolbox/display/Display.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/ui/Theme.h"
#include "toolbox/ui/Windows.h"

#include <algorithm>

namespace grix::ui::menus {

namespace {

// Help tags (tooltips) go while a menu is open: they would cover it or speak of what it hides.
// What they covered is drawn before the menu opens (its loop leaves update events waiting).
void HideHelpTags()
{
    bool hid = false;
    for (WindowRef window = GetWindowList(); window; window = GetNextWindow(window)) {
        WindowClass windowClass = 0;
        if (IsWindowVisible(window) && GetWindowClass(window, &windowClass) == noErr
            && windowClass == kHelpWindowClass) {
            HideWindow(window);
            hid = true;
        }
    }
    if (hid && State().drawUncovered)
        State().drawUncovered();
}

} // namespace

MenuTracker::MenuTracker()
{
    HideHelpTags();
    mMouse = grix::events::MouseLocation();
    mTarget = grix::events::NewEventTarget();
    static const EventTypeSpec kKinds[] = {{kEventClassMouse, kEventMouseWheelMoved},
                                           {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent}};
    if (mTarget) {
        InstallEventHandler(mTarget, [](EventHandlerCallRef call, EventRef event, void* tracker) {
            return GetEventClass(event) == kEventClassMouse ? WheelMoved(call, event, tracker)
                                                            : TextTyped(call, event, tracker);
        }, 2, kKinds, this, &mHandler);
        mOuterGrab = SetInputGrabTarget(mTarget);
    }
}

MenuTracker::~MenuTracker()
{
    CloseMenus();
    if (!mTarget)
        return;
    SetInputGrabTarget(mOuterGrab);
    if (mHandler)
        RemoveEventHandler(mHandler);
    grix::events::DisposeEventTarget(mTarget);
}

long MenuTracker::RunFromBar(Point start)
{
    mFromBar = true;
    Follow(start);
    const int startTitle = TitleAt(start);
    const Point p = FollowPress(start);
    if (startTitle < 0 || TitleAt(p) != startTitle || mOpen.empty())
        return Close(Choice(p));
    return RunOpen(p);
}

long MenuTracker::RunPopUp(MenuRef popUp, int top, SInt16 left, MenuOpenedBy openedBy, short lit)
{
    mFromBar = false;
    mOpen.push_back(std::make_unique<OpenMenu>(popUp, top, left, 0));
    const Point start = grix::events::MouseLocation();
    if (openedBy == MenuOpenedBy::kKeyboard) {
        LightFrom(0, lit - 1, +1);
        return RunOpen(start);
    }
    mStartItem = mOpen.back()->ItemAt(start);
    const Point p = FollowPress(start);
    if (mMovedOntoItem)
        return Close(Choice(p));
    return RunOpen(p);
}

// Follows the mouse until the button comes up; where it came up.
Point MenuTracker::FollowPress(Point p)
{
    while (StillDown()) {
        GetGlobalMouse(&p);
        Follow(p);
        FollowArrow(p);
        grix::display::FlushScreen();
    }
    WaitMouseUp();
    GetGlobalMouse(&p);
    Follow(p);
    return p;
}

// The menus stay open for clicks and keys.
long MenuTracker::RunOpen(Point mouse)
{
    mMouse = mouse;
    while (true) {
        EventRecord e{};
        if (!GetNextEvent(mDownMask | mUpMask | keyDownMask | autoKeyMask, &e)) {
            // The pointer takes the highlight only when it moves, so that it does not undo the keys'.
            Point p;
            GetGlobalMouse(&p);
            if (p.h != mMouse.h || p.v != mMouse.v)
                Follow(p);
            FollowArrow(p);
            grix::display::FlushScreen();
            if (grix::display::PendingInput().empty() && !grix::display::TheBackend().Live())
                return Close(0);
            grix::display::Pump(10);
            continue;
        }
        if (e.what == keyDown || e.what == autoKey) {
            if (UInt8(e.message & charCodeMask) == kEscapeCharCode)
                return Close(0);
            if (const long choice = Key(e))
                return Close(choice);
            continue;
        }
        Follow(e.where);
        if (e.what == mouseDown) {
            if (!Inside(e.where))
                return Close(0);
            // A click on an arrow scrolls a line; resting there goes on from now.
            const int level = LevelAt(e.where);
            if (const int direction = level >= 0 ? mOpen[size_t(level)]->ArrowAt(e.where) : 0) {
                ScrollMenu(size_t(level), direction * kClickStep);
                mArrowLevel = level;
                mArrowDirection = direction;
                mArrowTicks = TickCount();
            }
            continue;
        }
        // A release on a title, an arrow, a separator or a disabled item leaves the menus open.
        const long choice = Choice(e.where);
        if (choice || !Inside(e.where))
            return Close(choice);
    }
}

// A key while the menus are open; the choice it makes (0: none).
long MenuTracker::Key(const EventRecord& key)
{
    if (mOpen.empty())
        return 0;
    const UInt8 ch = UInt8(key.message & charCodeMask);
    const size_t level = KeyLevel();
    const int lit = mOpen[level]->Hilited();
    const int count = int(mOpen[level]->Menu()->items.size());
    // A character types a name (a space goes on with one being typed; otherwise it chooses).
    const bool character = (ch > ' ' && ch != kDeleteCharCode) || (ch == ' ' && mTyped.Typing(key.when));
    if (character && !(key.modifiers & (cmdKey | controlKey))) {
        TypeAhead(grix::text::MacRomanToUTF8(&ch, 1), key.when);
        return 0;
    }
    switch (ch) {
    case kUpArrowCharCode: LightFrom(level, lit ? lit - 2 : count - 1, -1); break;
    case kDownArrowCharCode: LightFrom(level, lit, +1); break;
    case kHomeCharCode: LightFrom(level, 0, +1); break;
    case kEndCharCode: LightFrom(level, count - 1, -1); break;
    case kLeftArrowCharCode:
        if (level > 0)
            CloseFrom(level);
        else if (mFromBar)
            OpenNeighbour(-1);
        break;
    case kRightArrowCharCode:
        if (!OpenSubmenu(level) && mFromBar)
            OpenNeighbour(+1);
        break;
    case kReturnCharCode:
    case kEnterCharCode:
    case ' ':
        if (!lit || OpenSubmenu(level))
            break;
        return ChoiceOf(level, lit);
    default: break;
    }
    return 0;
}

// The menu the keys act in: the deepest one with a lit item (the first when none is lit).
size_t MenuTracker::KeyLevel() const
{
    for (size_t level = mOpen.size(); level-- > 0;)
        if (mOpen[level]->Hilited())
            return level;
    return 0;
}

// Lights the first selectable item after index from (0-based) in the direction, going round
// the menu; the menus beyond that level close.
void MenuTracker::LightFrom(size_t level, int from, int direction)
{
    CloseFrom(level + 1);
    OpenMenu& open = *mOpen[level];
    const int count = int(open.Menu()->items.size());
    for (int step = 0; step < count; ++step) {
        const int index = ((from + step * direction) % count + count) % count;
        if (Selectable(open.Menu(), open.Menu()->items[size_t(index)])) {
            open.Hilite(index + 1);
            return;
        }
    }
}

// Lights the first item of the keys' menu whose text begins with all that was typed (from the
// top, as names are sorted); nothing changes when none does.
void MenuTracker::TypeAhead(std::string_view typed, UInt32 when)
{
    mTyped.Add(typed, when);
    const size_t level = KeyLevel();
    MenuRef menu = mOpen[level]->Menu();
    for (size_t i = 0; i < menu->items.size(); ++i) {
        if (Selectable(menu, menu->items[i]) && mTyped.Begins(menu->items[i].text)) {
            CloseFrom(level + 1);
            mOpen[level]->Hilite(int(i + 1));
            return;
        }
    }
}

// Opens the submenu of the lit item at level with its first item lit; false without one.
bool MenuTracker::OpenSubmenu(size_t level)
{
    const int lit = mOpen[level]->Hilited();
    MenuRef sub = lit ? SubmenuOf(*mOpen[level], lit) : nullptr;
    if (!sub)
        return false;
    if (mOpen.size() == level + 1) {
        const Rect r = mOpen[level]->ItemRect(size_t(lit - 1));
        mOpen.push_back(std::make_unique<OpenMenu>(sub, r.top - kMenuPadding, SInt16(r.right - 2), 0));
    }
    LightFrom(level + 1, 0, +1);
    return true;
}

// The title before or after the open one, its menu open with the first item lit.
void MenuTracker::OpenNeighbour(int direction)
{
    const int count = int(State().bar.size());
    if (count == 0)
        return;
    OpenTitle(((mTitle + direction) % count + count) % count);
    if (!mOpen.empty())
        LightFrom(0, 0, +1);
}

// Closes the menus from level on, the deepest first: each gives back what it covered, and a
// submenu covered its parent's lit item.
void MenuTracker::CloseFrom(size_t level)
{
    while (mOpen.size() > level)
        mOpen.pop_back();
    if (mArrowLevel >= int(mOpen.size()))
        mArrowLevel = -1;
}

int MenuTracker::TitleAt(Point p) const
{
    if (!mFromBar || p.v < 0 || p.v >= kMenuBarHeight)
        return -1;
    for (size_t i = 0; i < State().bar.size(); ++i) {
        const Rect r = TitleRect(i);
        if (p.h >= r.left && p.h < r.right)
            return int(i);
    }
    return -1;
}

bool MenuTracker::Inside(Point p) const
{
    return TitleAt(p) >= 0 || LevelAt(p) >= 0;
}

int MenuTracker::LevelAt(Point p) const
{
    for (size_t level = mOpen.size(); level-- > 0;)
        if (PtInRect(p, &mOpen[level]->Frame()))
            return int(level);
    return -1;
}

void MenuTracker::OpenTitle(int index)
{
    CloseMenus();
    mTitle = index;
    // Through the Menu Manager's own record of the lit title, so closing puts it out.
    HiliteMenu(index < 0 ? 0 : State().bar[size_t(index)]->id);
    if (index < 0)
        return;
    const Rect r = TitleRect(size_t(index));
    MenuRef menu = State().bar[size_t(index)];
    if (!menu->items.empty())
        mOpen.push_back(std::make_unique<OpenMenu>(menu, kMenuBarHeight - 1, r.left, 0));
}

void MenuTracker::Follow(Point p)
{
    mMouse = p;
    const int title = TitleAt(p);
    if (title >= 0 && title != mTitle)
        OpenTitle(title);
    // The deepest open menu under the point takes the hover; the ones beyond it close.
    for (size_t level = mOpen.size(); level-- > 0;) {
        OpenMenu& open = *mOpen[level];
        const int item = open.ItemAt(p);
        if (!item)
            continue;
        if (level > 0 || item != mStartItem)
            mMovedOntoItem = true;
        while (mOpen.size() > level + 1 && mOpen.back()->Menu() != SubmenuOf(open, item))
            mOpen.pop_back();
        if (mOpen.size() > level + 1)
            mOpen.back()->Hilite(0);
        open.Hilite(item);
        MenuRef sub = SubmenuOf(open, item);
        if (sub && mOpen.size() == level + 1) {
            const Rect r = open.ItemRect(size_t(item - 1));
            mOpen.push_back(std::make_unique<OpenMenu>(sub, r.top - kMenuPadding, SInt16(r.right - 2), 0));
        }
        return;
    }
    if (!mOpen.empty())
        mOpen.back()->Hilite(0);
}

// A scrolled menu's submenus close: the items they came from moved.
bool MenuTracker::ScrollMenu(size_t level, int pixels)
{
    if (!mOpen[level]->ScrollBy(pixels))
        return false;
    CloseFrom(level + 1);
    return true;
}

void MenuTracker::FollowArrow(Point p)
{
    const int level = LevelAt(p);
    const int direction = level >= 0 ? mOpen[size_t(level)]->ArrowAt(p) : 0;
    const UInt32 now = TickCount();
    if (!direction) {
        mArrowLevel = -1;
        return;
    }
    int lines = 1; // coming onto the arrow scrolls a line at once
    if (level != mArrowLevel || direction != mArrowDirection) {
        mArrowLevel = level;
        mArrowDirection = direction;
        mArrowTicks = now;
    } else {
        const UInt32 steps = (now - mArrowTicks) / kTicksPerArrowStep;
        mArrowTicks += steps * kTicksPerArrowStep;
        lines = int(std::min<UInt32>(steps, 1000));
    }
    // At the end the arrow goes: the item now under the pointer takes the hover.
    if (lines > 0 && ScrollMenu(size_t(level), direction * lines * kItemHeight))
        Follow(p);
}

MenuRef MenuTracker::SubmenuOf(const OpenMenu& open, int item)
{
    const Item& it = open.Menu()->items[size_t(item - 1)];
    if (!it.submenu || !it.enabled || !open.Menu()->enabled)
        return nullptr;
    MenuRef sub = FindMenu(it.submenu);
    return sub && !sub->items.empty() ? sub : nullptr;
}

long MenuTracker::Choice(Point p) const
{
    for (size_t level = mOpen.size(); level-- > 0;) {
        if (const int item = mOpen[level]->ItemAt(p))
            return ChoiceOf(level, item);
    }
    return 0;
}

long MenuTracker::ChoiceOf(size_t level, int item) const
{
    MenuRef menu = mOpen[level]->Menu();
    const Item& it = menu->items[size_t(item - 1)];
    if (!Selectable(menu, it) || it.submenu)
        return 0;
    return long(menu->id) << 16 | item;
}

long MenuTracker::Close(long choice)
{
    CloseMenus();
    if (mFromBar) {
        // The chosen menu's title stays lit until the application is done (HiliteMenu(0)).
        MenuID keep = 0;
        if (choice && mTitle >= 0)
            keep = State().bar[size_t(mTitle)]->id;
        HiliteMenu(keep);
    }
    grix::display::FlushScreen();
    return choice;
}

// The wheel scrolls the menu under the pointer, whatever lies under the menu.
OSStatus MenuTracker::WheelMoved(EventHandlerCallRef, EventRef event, void* data)
{
    auto& tracker = *static_cast<MenuTracker*>(data);
    Point where{};
    SInt32 delta = 0;
    UInt16 axis = kEventMouseWheelAxisY;
    GetEventParameter(event, kEventParamMouseWheelAxis, typeMouseWheelAxis, nullptr, sizeof axis, nullptr, &axis);
    if (GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof where, nullptr, &where) != noErr
        || GetEventParameter(event, kEventParamMouseWheelDelta, typeSInt32, nullptr, sizeof delta, nullptr, &delta)
               != noErr
        || axis != kEventMouseWheelAxisY)
        return noErr;
    const int level = tracker.LevelAt(where);
    // Away from the user shows the items above.
    const int steps = std::clamp<SInt32>(delta, -1000, 1000);
    if (level >= 0 && tracker.ScrollMenu(size_t(level), -steps * kWheelStep))
        tracker.Follow(where); // the item now under the pointer
    return noErr;
}

// Text in any script goes to the type-ahead; a space alone that continues no name is a key that
// chooses.
OSStatus MenuTracker::TextTyped(EventHandlerCallRef, EventRef event, void* data)
{
    auto& tracker = *static_cast<MenuTracker*>(data);
    UniChar units[64];
    UInt32 size = 0;
    if (GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, sizeof units, &size, units)
            != noErr
        || size == 0 || tracker.mOpen.empty())
        return eventNotHandledErr;
    const std::string typed = grix::text::ToUTF8(units, size / sizeof(UniChar));
    const UInt32 now = TickCount();
    if (typed.find_first_not_of(' ') == std::string::npos && !tracker.mTyped.Typing(now))
        return eventNotHandledErr;
    tracker.TypeAhead(typed, now);
    return noErr;
}

} // namespace grix::ui::menus
