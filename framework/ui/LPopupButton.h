// A pop-up button: its value is the chosen item of its menu, which comes
// from a 'MENU' resource or is filled at run time. Choosing an item sets the
// value and so broadcasts it.
#pragma once

#include "framework/ui/LControlPane.h"
#include "framework/ui/LPopupMenu.h"

class LPopupButton : public LControlPane {
public:
    static constexpr ClassIDT class_ID = 'popb';

    /// inMenuResID 0: an empty menu to fill.
    LPopupButton(const SPaneInfo& inPaneInfo, MessageT inValueMessage, ConstStr255Param inTitle, ResIDT inMenuResID,
        SInt16 inTitleWidth, SInt32 inInitialItem = 1);
    /// Layout data: the control pane's (its value and range unused: the menu gives them), then
    /// menu resource ID, title width and the item shown first (int16 each).
    explicit LPopupButton(LStream* inStream);

    MenuRef GetMacMenuH() const { return mMenu.Get(); }
    /// Replaces the menu (the button disposes of it) and recomputes the range.
    void SetMacMenuH(MenuRef inMenu);
    /// Loads the menu again from its resource.
    void ReloadMenu();
    /// After items were added or removed: the range becomes 1 to the item count.
    void SetMenuMinMax();
    SInt32 GetCurrentMenuItem() const { return GetValue(); }
    void SetCurrentMenuItem(SInt32 inItem) { SetValue(inItem); }

protected:
    void SetUpMacControl(ControlRef inControl) override;
    void HotSpotResult(SInt16 inHotSpot) override;

private:
    void MenuChanged();

    LPopupMenu mMenu;
    ResIDT mMenuResID = 0;
};
