// A bevel button. Without a menu a click broadcasts its value message; with
// one, a click opens the menu and the chosen item becomes the current one
// (checked in the menu) and goes out with the value message, as a pointer to
// the item number.
#pragma once

#include "framework/ui/LControlPane.h"
#include "framework/ui/LPopupMenu.h"

class LBevelButton : public LControlPane {
public:
    static constexpr ClassIDT class_ID = 'bbut';

    /// inMenuResID 0: no menu.
    LBevelButton(const SPaneInfo& inPaneInfo, MessageT inValueMessage, ConstStr255Param inTitle,
        ResIDT inMenuResID = 0);
    /// Layout data: the control pane's, then menu resource ID (int16; 0: none) and the current
    /// menu item (int16).
    explicit LBevelButton(LStream* inStream);

    /// The menu (null when the button has none).
    MenuRef GetMacMenuH() const { return mMenu.Get(); }
    /// Gives the button a menu (null: none); the button disposes of it.
    void SetMacMenuH(MenuRef inMenu);
    /// After items were added or removed: the current item stays within the menu.
    void SetMenuMinMax();
    SInt32 GetCurrentMenuItem() const { return mCurrentItem; }
    /// Checks the item in the menu (0: none), without broadcasting.
    void SetCurrentMenuItem(SInt32 inItem);

protected:
    void SetUpMacControl(ControlRef inControl) override;
    void HotSpotResult(SInt16 inHotSpot) override;
    /// An item was chosen from the menu; the default broadcasts the value message with it.
    virtual void MenuItemChosen(SInt32 inItem);
    /// A click on a button without menu; the default broadcasts the value message.
    virtual void ButtonClicked() { BroadcastValueMessage(); }

private:
    void GiveMenuToControl();

    LPopupMenu mMenu;
    SInt32 mCurrentItem = 0;
};
