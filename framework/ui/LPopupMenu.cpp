#include "framework/ui/LPopupMenu.h"

namespace {

// Private menu IDs count down from the top, far from the application's menus.
MenuID UnusedMenuID()
{
    static MenuID sNext = 32767;
    for (int tries = 0; tries < 30000; ++tries) {
        const MenuID id = sNext;
        sNext = sNext > 20000 ? MenuID(sNext - 1) : MenuID(32767);
        if (!GetMenuHandle(id))
            return id;
    }
    return 0;
}

} // namespace

void LPopupMenu::Load(SInt16 inMenuResID)
{
    Adopt(GetMenu(inMenuResID));
}

void LPopupMenu::Adopt(MenuRef inMenu)
{
    if (inMenu == mMenu)
        return;
    Reset();
    mMenu = inMenu;
    if (!mMenu)
        return;
    SetMenuID(mMenu, UnusedMenuID());
    InsertMenu(mMenu, hierMenu);
}

void LPopupMenu::Reset()
{
    if (!mMenu)
        return;
    DisposeMenu(mMenu); // also takes it out of the submenus
    mMenu = nullptr;
}
