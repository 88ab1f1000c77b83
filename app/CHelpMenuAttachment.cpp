/*
 * Turns choices from a help menu into the commands of the items behind them. Construction finds
 * the menu in the current menu bar, which must therefore exist already, and copies its items if
 * there is a system menu to take them. Afterwards ExecuteSelf sees the messages, lets
 * IsHelpCommand translate them and sends the result to the current target.
 */
#include "app/CHelpMenuAttachment.h"

#include "framework/core/LException.h"
#include "framework/ui/LCommander.h"
#include "framework/ui/LMenu.h"
#include "framework/ui/LMenuBar.h"

CHelpMenuAttachment::CHelpMenuAttachment(ResIDT inMenuID)
    : LAttachment(msg_AnyMessage, true)
    , mMenuID(inMenuID)
{
    SetUpHelpMenu();
}

CHelpMenuAttachment::~CHelpMenuAttachment() = default;

MenuRef CHelpMenuAttachment::GetHelpMenuHandle()
{
    return nullptr;
}

void CHelpMenuAttachment::SetUpHelpMenu()
{
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    mMenu = bar ? bar->FetchMenu(mMenuID) : nullptr;
    if (!mMenu || !mMenu->GetMacMenuH())
        Throw_(err_NilPointer);
    MenuRef help = GetHelpMenuHandle();
    if (!help)
        return; // the items stay in their own menu, which the menu bar shows
    mHelpItemOffset = SInt16(CountMenuItems(help));
    const UInt8 placeholder[] = {1, ' '};
    for (MenuItemIndex i = 1; i <= CountMenuItems(mMenu->GetMacMenuH()); ++i) {
        AppendMenuItemText(help, placeholder);
        Str255 text;
        GetMenuItemText(mMenu->GetMacMenuH(), i, text);
        // With 4 items there before, the second copy becomes item 6; IsHelpCommand subtracts the 4
        // again to get back to item 2.
        SetMenuItemText(help, MenuItemIndex(mHelpItemOffset + i), text);
    }
    bar->RemoveMenu(mMenu);
}

Boolean CHelpMenuAttachment::IsHelpCommand(CommandT& ioCommand) const
{
    ResIDT menu = 0;
    SInt16 item = 0;
    if (LCommander::IsSyntheticCommand(ioCommand, menu, item)) {
        if (menu == mMenuID) {
            ioCommand = mMenu->CommandFromIndex(item);
            return true;
        }
        // The offset stays 0 when nothing was copied, which switches this branch off.
        if (menu == kSystemHelpMenuID && mHelpItemOffset > 0) {
            ioCommand = mMenu->CommandFromIndex(SInt16(item - mHelpItemOffset));
            return true;
        }
    }
    return false;
}

void CHelpMenuAttachment::ExecuteSelf(MessageT inMessage, void* ioParam)
{
    // Events, clicks, keys and actions are no commands; a status question is the chain's.
    if ((inMessage >= msg_Event && inMessage <= msg_KeyPress) || inMessage == msg_PostAction)
        return;
    CommandT command = inMessage;
    // A command that translates to itself is not sent on, as it could come straight back here.
    if (!IsHelpCommand(command) || command == inMessage)
        return;
    if (LCommander* target = LCommander::GetTarget())
        target->ProcessCommand(command, ioParam);
}
