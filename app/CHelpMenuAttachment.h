// The Help menu's items (menu 301). Where the desktop offers a Help menu of
// its own, they are copied to its end and a choice of a copy is sent on as
// the command of the item it was copied from; a Linux desktop offers none,
// so menu 301 stays in the menu bar and its items work as any menu's do.
#pragma once

#include "framework/ui/LAttachment.h"
#include "toolbox/ui/Menus.h"

#include <memory>

class LMenu;

class CHelpMenuAttachment : public LAttachment {
public:
    /// Throws 'nilP' without the menu.
    explicit CHelpMenuAttachment(ResIDT inMenuID);
    ~CHelpMenuAttachment() override;

    /// The desktop's own Help menu: none on Linux.
    static MenuRef GetHelpMenuHandle();
    /// Whether the command is one of this menu's items; when it is, the item's own command.
    Boolean IsHelpCommand(CommandT& ioCommand) const;
    SInt16 GetHelpItemOffset() const { return mHelpItemOffset; }

    /// The system Help menu's number.
    static constexpr ResIDT kSystemHelpMenuID = -16490;

protected:
    void ExecuteSelf(MessageT inMessage, void* ioParam) override;

private:
    void SetUpHelpMenu();

    LMenu* mMenu = nullptr; // the menu bar's
    SInt16 mHelpItemOffset = 0;
    ResIDT mMenuID;
};
