// A choice from the menus: a root menu (a title's of the bar, or a pop-up) and
// the submenus opened from it. A press opens it and a release over an item the
// mouse moved onto chooses; a click (released on its title, or on a pop-up
// before the mouse reached another item) or a key leaves it open for the next
// click or the keys: arrows move, Home and End go to the first and last items,
// typing lights the first item whose text begins with what was typed, Return,
// Enter or Space choose, Escape closes. A menu too tall for the screen scrolls
// while the pointer rests on one of its arrows or a click hits one, by the
// wheel, and to show the item the keys light. While the menus are open the
// wheel and typed text are theirs, whatever lies under the pointer.
#pragma once

#include "toolbox/events/CarbonEvents.h"
#include "toolbox/ui/OpenMenu.h"
#include "toolbox/ui/TypeSelect.h"

#include <memory>
#include <string_view>
#include <vector>

namespace grix::ui::menus {

class MenuTracker {
public:
    /// Pixels a menu scrolls a step of the wheel, or a click on an arrow.
    static constexpr int kWheelStep = 3 * kItemHeight;
    static constexpr int kClickStep = kItemHeight;
    /// While the pointer rests on an arrow: a line every so many ticks (and one at once).
    static constexpr UInt32 kTicksPerArrowStep = 4;

    MenuTracker();
    ~MenuTracker();
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    /// From a press in the bar at start.
    long RunFromBar(Point start);
    /// With a pop-up menu whose top edge is meant at top (global, above the screen for a long
    /// menu's far item); a key lights item lit.
    long RunPopUp(MenuRef popUp, int top, SInt16 left, MenuOpenedBy openedBy, short lit);

private:
    Point FollowPress(Point p);
    long RunOpen(Point mouse);
    long Key(const EventRecord& key);
    size_t KeyLevel() const;
    void LightFrom(size_t level, int from, int direction);
    void TypeAhead(std::string_view typed, UInt32 when);
    bool OpenSubmenu(size_t level);
    void OpenNeighbour(int direction);
    void CloseFrom(size_t level);
    int TitleAt(Point p) const;
    bool Inside(Point p) const;
    void OpenTitle(int index);
    void Follow(Point p);
    // The deepest open menu whose frame holds the point, or -1.
    int LevelAt(Point p) const;
    bool ScrollMenu(size_t level, int pixels);
    // Scrolls the menu whose arrow the pointer rests on, as the ticks since it came there ask.
    void FollowArrow(Point p);
    static MenuRef SubmenuOf(const OpenMenu& open, int item);
    long Choice(Point p) const;
    long ChoiceOf(size_t level, int item) const;
    long Close(long choice);
    void CloseMenus() { CloseFrom(0); }
    static OSStatus WheelMoved(EventHandlerCallRef call, EventRef event, void* tracker);
    static OSStatus TextTyped(EventHandlerCallRef call, EventRef event, void* tracker);

    std::vector<std::unique_ptr<OpenMenu>> mOpen;
    int mTitle = -1;
    bool mFromBar = true;
    int mStartItem = 0; // of a pop-up, under the press that opened it
    bool mMovedOntoItem = false;
    Point mMouse{0, 0}; // where the pointer rests, as the tracker last followed it
    TypeSelect mTyped;
    // The arrow the pointer rests on: the menu's level (-1: none), its direction, and the ticks
    // its scrolling has been counted to.
    int mArrowLevel = -1;
    int mArrowDirection = 0;
    UInt32 mArrowTicks = 0;
    // The wheel and typed text come here while the menus are open.
    EventTargetRef mTarget = nullptr;
    EventTargetRef mOuterGrab = nullptr;
    EventHandlerRef mHandler = nullptr;
};

} // namespace grix::ui::menus
