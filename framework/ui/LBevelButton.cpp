/*
 * Joins a menu to a bevel button control and tracks the checked item. The menu reaches the control
 * through SetUpMacControl when the control is set up and through GiveMenuToControl when it changes
 * later. A click arrives in HotSpotResult, which either reports a plain click or makes the chosen
 * item current and passes it to MenuItemChosen.
 */
#include "framework/ui/LBevelButton.h"

#include "framework/core/LStream.h"

LBevelButton::LBevelButton(
    const SPaneInfo& inPaneInfo, MessageT inValueMessage, ConstStr255Param inTitle, ResIDT inMenuResID)
    : LControlPane(inPaneInfo, SControlInfo { inValueMessage, 0, 0, 0 }, inTitle, kControlBevelButtonNormalBevelProc)
{
    if (inMenuResID != 0)
        mMenu.Load(inMenuResID);
}

LBevelButton::LBevelButton(LStream* inStream)
    : LControlPane(inStream, kControlBevelButtonNormalBevelProc)
{
    ResIDT menuResID = 0;
    SInt16 currentItem = 0;
    *inStream >> menuResID >> currentItem;
    if (menuResID != 0)
        mMenu.Load(menuResID);
    SetCurrentMenuItem(currentItem);
}

void LBevelButton::SetMacMenuH(MenuRef inMenu)
{
    // The old number refers to an item of the menu being replaced.
    mCurrentItem = 0;
    mMenu.Adopt(inMenu);
    GiveMenuToControl();
}

void LBevelButton::SetMenuMinMax()
{
    // With item 5 current and the menu cut to 3 items, no item stays current.
    if (mCurrentItem > mMenu.CountItems())
        mCurrentItem = 0;
    GiveMenuToControl();
}

void LBevelButton::SetCurrentMenuItem(SInt32 inItem)
{
    MenuRef menu = mMenu.Get();
    // Item 0 passes this test: it clears the old check mark and sets none.
    if (!menu || inItem < 0 || inItem > mMenu.CountItems())
        return;
    if (mCurrentItem > 0)
        CheckMenuItem(menu, short(mCurrentItem), false);
    mCurrentItem = inItem;
    if (mCurrentItem > 0)
        CheckMenuItem(menu, short(mCurrentItem), true);
}

void LBevelButton::GiveMenuToControl()
{
    MenuRef menu = mMenu.Get();
    mImp.SetData(kControlMenuPart, kControlBevelButtonMenuRefTag, sizeof menu, &menu);
}

void LBevelButton::SetUpMacControl(ControlRef inControl)
{
    LControlPane::SetUpMacControl(inControl);
    if (MenuRef menu = mMenu.Get())
        SetControlData(inControl, kControlMenuPart, kControlBevelButtonMenuRefTag, sizeof menu, &menu);
}

void LBevelButton::HotSpotResult(SInt16 inHotSpot)
{
    ControlRef control = mImp.GetMacControl();
    if (inHotSpot != kControlMenuPart || !control || !mMenu.Get()) {
        ButtonClicked();
        return;
    }
    SInt16 item = 0;
    GetControlData(control, kControlMenuPart, kControlBevelButtonMenuValueTag, sizeof item, &item, nullptr);
    // No item was chosen, so the current item stays and nothing is broadcast.
    if (item <= 0)
        return;
    SetCurrentMenuItem(item);
    MenuItemChosen(item);
}

void LBevelButton::MenuItemChosen(SInt32 inItem)
{
    // Listeners get the address of a parameter, valid only during the broadcast; they must copy
    // the number.
    if (mValueMessage != msg_Nothing)
        BroadcastMessage(mValueMessage, &inItem);
}
