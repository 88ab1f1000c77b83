// The menu of a pop-up or bevel button. The toolbox finds a control's menu
// by its ID among the submenus, so each button's menu gets an ID of its own
// (two buttons made from one 'MENU' would otherwise share one menu and its
// changes); the menu lives as long as its holder.
#pragma once

#include "toolbox/ui/Menus.h"

class LPopupMenu {
public:
    LPopupMenu() = default;
    LPopupMenu(const LPopupMenu&) = delete;
    LPopupMenu& operator=(const LPopupMenu&) = delete;
    ~LPopupMenu() { Reset(); }

    /// A fresh copy of a 'MENU' resource (none when there is none).
    void Load(SInt16 inMenuResID);
    /// Takes a menu made at run time; the holder disposes of it.
    void Adopt(MenuRef inMenu);
    /// Disposes of the menu.
    void Reset();
    MenuRef Get() const { return mMenu; }
    SInt16 CountItems() const { return mMenu ? SInt16(CountMenuItems(mMenu)) : 0; }

private:
    MenuRef mMenu = nullptr;
};
