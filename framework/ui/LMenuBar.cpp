/*
 * Builds a menu bar from a list of menu IDs and turns menu choices into commands. The constructor
 * installs the listed menus, then the submenus their items open, and becomes the current bar once
 * that has succeeded. mMenus holds what is installed, whoever owns it, while mOwnMenus holds what
 * this object must delete. A choice by mouse or key goes through ChoiceToCommand to FindCommand,
 * which finds the menu in mMenus and asks it for the command.
 */
#include "framework/ui/LMenuBar.h"

#include "framework/core/LException.h"
#include "framework/ui/LCommander.h"
#include "toolbox/BigEndian.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <memory>

LMenuBar* LMenuBar::sMenuBar = nullptr;

namespace {

CommandT ChoiceToCommand(const LMenuBar& inBar, SInt32 inChoice)
{
    // A choice of 0x00810003 is menu 129, item 3; a menu ID of 0 means that nothing was chosen.
    const ResIDT menuID = ResIDT(inChoice >> 16);
    const SInt16 item = SInt16(inChoice & 0xFFFF);
    return menuID == 0 ? cmd_Nothing : inBar.FindCommand(menuID, item);
}

} // namespace

LMenuBar::LMenuBar(ResIDT inMenuBarID)
{
    Handle h = ::GetResource('MBAR', inMenuBarID);
    if (!h || !*h)
        Throw_(resNotFound);
    std::vector<ResIDT> ids;
    const size_t size = size_t(::GetHandleSize(h));
    const UInt8* p = reinterpret_cast<const UInt8*>(*h);
    if (size >= 2) {
        // The count is held to the IDs that fit: 8 bytes hold at most (8 - 2) / 2 = 3.
        const size_t count = std::min<size_t>(GetBigU16(p), (size - 2) / 2);
        for (size_t i = 0; i < count; ++i)
            ids.push_back(ResIDT(GetBigU16(p + 2 + i * 2)));
    }
    ::ReleaseResource(h);

    ::ClearMenuBar();
    try {
        for (ResIDT id : ids) {
            auto menu = std::make_unique<LMenu>(id);
            // Recorded before the unique_ptr lets go, so the catch block can delete the menu if
            // installing it throws.
            mOwnMenus.push_back(menu.get());
            InstallMenu(menu.release(), 0);
        }
        // Menus opened from items are installed as submenus, each once.
        for (size_t i = 0; i < mMenus.size(); ++i)
            InstallSubmenus(mMenus[i]);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the menus made so far are
        // deleted here.
        for (LMenu* menu : mOwnMenus)
            delete menu;
        throw;
    }
    sMenuBar = this;
    ::InvalMenuBar();
}

LMenuBar::~LMenuBar()
{
    // This loop reads the LMenu objects, so it must run before the own menus are deleted.
    for (LMenu* menu : mMenus)
        ::DeleteMenu(menu->GetMenuID());
    for (LMenu* menu : mOwnMenus)
        delete menu;
    if (sMenuBar == this)
        sMenuBar = nullptr;
    ::InvalMenuBar();
}

// Appends to mMenus while the constructor walks it by index, so submenus of submenus get their
// turn later. Skipping IDs that FetchMenu already finds also ends the walk when menus open each
// other.
void LMenuBar::InstallSubmenus(LMenu* inMenu)
{
    const UInt16 count = ::CountMenuItems(inMenu->GetMacMenuH());
    for (UInt16 item = 1; item <= count; ++item) {
        MenuID sub = 0;
        if (::GetMenuItemHierarchicalID(inMenu->GetMacMenuH(), item, &sub) != noErr || sub == 0 || FetchMenu(sub))
            continue;
        auto menu = std::make_unique<LMenu>(sub);
        mOwnMenus.push_back(menu.get());
        InstallMenu(menu.release(), hierMenu);
    }
}

void LMenuBar::InstallMenu(LMenu* inMenu, ResIDT inBeforeID)
{
    if (!inMenu)
        return;
    ::InsertMenu(inMenu->GetMacMenuH(), inBeforeID);
    // Installing a menu again does not list it twice.
    if (std::find(mMenus.begin(), mMenus.end(), inMenu) == mMenus.end())
        mMenus.push_back(inMenu);
    inMenu->SetInstalled(true);
    if (inBeforeID != hierMenu)
        ::InvalMenuBar();
}

void LMenuBar::RemoveMenu(LMenu* inMenu)
{
    if (!inMenu || std::find(mMenus.begin(), mMenus.end(), inMenu) == mMenus.end())
        return;
    ::DeleteMenu(inMenu->GetMenuID());
    // A menu the bar made stays in mOwnMenus and is deleted with the bar.
    std::erase(mMenus, inMenu);
    inMenu->SetInstalled(false);
    ::InvalMenuBar();
}

LMenu* LMenuBar::FetchMenu(ResIDT inMenuID) const
{
    const auto at = std::find_if(mMenus.begin(), mMenus.end(),
        [inMenuID](const LMenu* menu) { return menu->GetMenuID() == inMenuID; });
    return at == mMenus.end() ? nullptr : *at;
}

CommandT LMenuBar::FindCommand(ResIDT inMenuID, SInt16 inItem) const
{
    if (const LMenu* menu = FetchMenu(inMenuID))
        return menu->CommandFromIndex(inItem);
    return LCommander::SyntheticCommandForMenuItem(inMenuID, inItem);
}

Boolean LMenuBar::FindMenuItem(CommandT inCommand, ResIDT& outMenuID, MenuRef& outMenuH, SInt16& outItem) const
{
    for (const LMenu* menu : mMenus) {
        // Menus are searched in the order they were installed; without a match the out parameters
        // keep their values.
        if (const SInt16 item = menu->IndexFromCommand(inCommand)) {
            outMenuID = menu->GetMenuID();
            outMenuH = menu->GetMacMenuH();
            outItem = item;
            return true;
        }
    }
    return false;
}

CommandT LMenuBar::MenuCommandSelection(const EventRecord& inMouseEvent, SInt32& outMenuChoice) const
{
    outMenuChoice = SInt32(::MenuSelect(inMouseEvent.where));
    return ChoiceToCommand(*this, outMenuChoice);
}

CommandT LMenuBar::FindKeyCommand(const EventRecord& inKeyEvent, SInt32& outMenuChoice) const
{
    outMenuChoice = SInt32(::MenuEvent(&inKeyEvent));
    return ChoiceToCommand(*this, outMenuChoice);
}
