// What the Menu Manager's files share inside the toolbox: the records of menus
// and their items, the bar's state, the measures of a menu's lines and the
// port menus draw in.
#pragma once

#include "toolbox/ui/Menus.h"

#include <string>
#include <vector>

namespace grix::ui::menus {

struct Item {
    std::string text; // UTF-8
    bool enabled = true;
    bool separator = false;
    UInt8 mark = noMark;
    UInt8 command = 0;
    UInt8 modifiers = kMenuNoModifiers;
    Style style = 0;
    MenuID submenu = 0;
    MenuCommand commandID = 0;
    UInt32 refCon = 0;
};

} // namespace grix::ui::menus

struct OpaqueMenuRef {
    MenuID id = 0;
    std::string title; // UTF-8
    bool enabled = true;
    std::vector<grix::ui::menus::Item> items;
};

namespace grix::ui::menus {

constexpr SInt16 kItemHeight = 20;
constexpr SInt16 kSeparatorHeight = 10;
constexpr SInt16 kTitlePadding = 10;
constexpr SInt16 kMenuLeftMargin = 22;
constexpr SInt16 kMenuRightMargin = 18;
// Above the first item and below the last one.
constexpr SInt16 kMenuPadding = 4;

struct MenuState {
    std::vector<MenuRef> all; // every menu not yet disposed
    std::vector<MenuRef> bar;
    std::vector<MenuRef> hierarchical;
    MenuID hilited = 0;
    void (*drawUncovered)() = nullptr;
};

MenuState& State();
bool Exists(MenuRef menu);
/// The menu of the bar, or a submenu of it, with the ID; null when none.
MenuRef FindMenu(MenuID id);
/// Where a title of the bar lies (global).
Rect TitleRect(size_t index);

/// The shortcut as a Linux user reads it ("Shift+Ctrl+Z"); empty for none.
std::string ShortcutText(const Item& item);
/// What an item's mark shows; empty for none.
std::string MarkText(UInt8 mark);
SInt16 ItemHeight(const Item& item);
/// What an item's line holds besides its text: the margins, the shortcut, the submenu's arrow.
SInt16 ItemChromeWidth(const Item& item);
bool Selectable(MenuRef menu, const Item& item);
/// The baseline of the system font's text centred in a line.
SInt16 Baseline(const Rect& line, SInt16 size);

/// Drawing in the screen port, clipped to the screen; the caller's port comes back.
class StScreenPort {
public:
    StScreenPort();
    ~StScreenPort();
    StScreenPort(const StScreenPort&) = delete;
    StScreenPort& operator=(const StScreenPort&) = delete;

private:
    GrafPtr mSaved = nullptr;
};

} // namespace grix::ui::menus
