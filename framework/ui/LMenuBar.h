// The application's menu bar: the menus of an 'MBAR' resource (and the
// submenus their items open) as LMenu objects, and the way from a menu
// choice, by mouse or by command key, to the command of the item chosen.
// One menu bar is current at a time.
#pragma once

#include "framework/ui/LMenu.h"

#include <vector>

struct EventRecord;

class LMenuBar {
public:
    /// Builds and installs the menus of 'MBAR' inMenuBarID; it becomes the current menu bar.
    /// A missing 'MBAR' or 'MENU' throws resNotFound.
    explicit LMenuBar(ResIDT inMenuBarID);
    /// Takes every menu out of the bar and deletes the ones it made.
    ~LMenuBar();
    LMenuBar(const LMenuBar&) = delete;
    LMenuBar& operator=(const LMenuBar&) = delete;

    static LMenuBar* GetCurrentMenuBar() { return sMenuBar; }

    /// Puts a menu into the bar before inBeforeID (0: at the end; hierMenu: as a submenu).
    /// Menus installed this way stay their caller's.
    void InstallMenu(LMenu* inMenu, ResIDT inBeforeID);
    void RemoveMenu(LMenu* inMenu);
    /// The installed menu with this ID, or null.
    LMenu* FetchMenu(ResIDT inMenuID) const;
    /// The installed menus, bar menus and submenus, in the order they were installed.
    const std::vector<LMenu*>& GetMenus() const { return mMenus; }

    /// The command of an item; the synthetic command for a menu the bar does not know.
    CommandT FindCommand(ResIDT inMenuID, SInt16 inItem) const;
    /// The first item with this command; false when no installed menu has it.
    Boolean FindMenuItem(CommandT inCommand, ResIDT& outMenuID, MenuRef& outMenuH, SInt16& outItem) const;
    /// Follows the mouse from a press in the bar; the command chosen (cmd_Nothing when none) and
    /// the choice as menu << 16 | item.
    CommandT MenuCommandSelection(const EventRecord& inMouseEvent, SInt32& outMenuChoice) const;
    /// The command of the enabled item whose key matches a key-down with the command key.
    CommandT FindKeyCommand(const EventRecord& inKeyEvent, SInt32& outMenuChoice) const;

private:
    void InstallSubmenus(LMenu* inMenu);

    std::vector<LMenu*> mMenus;
    std::vector<LMenu*> mOwnMenus;
    static LMenuBar* sMenuBar;
};
