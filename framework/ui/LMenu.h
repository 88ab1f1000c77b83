// A menu of the menu bar and the commands of its items. The commands come
// from the 'Mcmd' resource with the menu's ID (a 16-bit count, then one
// 32-bit command per item); an item without one, or whose command is
// cmd_UseMenuItem, sends its synthetic command -(menu << 16 | item). Items
// added to the menu directly through the Menu Manager count as such.
#pragma once

#include "framework/ui/UMessages.h"
#include "toolbox/ui/Menus.h"

#include <vector>

class LMenu {
public:
    /// The menu of 'MENU' inMenuID and its 'Mcmd'; throws resNotFound without the 'MENU'.
    explicit LMenu(ResIDT inMenuID);
    /// An empty menu with a title (Mac Roman).
    LMenu(ResIDT inMenuID, ConstStr255Param inTitle);
    /// Takes the menu out of the bar and disposes of it.
    ~LMenu();
    LMenu(const LMenu&) = delete;
    LMenu& operator=(const LMenu&) = delete;

    ResIDT GetMenuID() const { return mMenuID; }
    MenuRef GetMacMenuH() const { return mMacMenuH; }
    Boolean IsInstalled() const { return mIsInstalled; }
    void SetInstalled(Boolean inInstalled) { mIsInstalled = inInstalled; }

    /// The command of an item (1-based); cmd_Nothing outside the menu.
    CommandT CommandFromIndex(SInt16 inIndex) const;
    /// The first item with this command (synthetic commands of this menu included); 0 when none.
    SInt16 IndexFromCommand(CommandT inCommand) const;
    void SetCommand(SInt16 inIndex, CommandT inCommand);
    /// Adds an item after inAfterItem (0: first; past the end: last) with its text taken
    /// literally and its command.
    void InsertCommand(ConstStr255Param inItemText, CommandT inCommand, SInt16 inAfterItem);
    /// Removes the first item with this command.
    void RemoveCommand(CommandT inCommand);
    void RemoveItem(SInt16 inIndex);

private:
    void ReadCommands();

    ResIDT mMenuID;
    MenuRef mMacMenuH = nullptr;
    // One entry per item as far as the 'Mcmd' or the calls above gave them.
    std::vector<CommandT> mCommands;
    Boolean mIsInstalled = false;
};
