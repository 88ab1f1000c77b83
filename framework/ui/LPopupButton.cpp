/*
 * Ties a control's value to a menu: the value is an item number and the range follows the item
 * count. Every change of menu goes through MenuChanged, which hands the menu to the control and
 * resets the range. A choice made in the control comes back through HotSpotResult.
 */
#include "framework/ui/LPopupButton.h"

#include "framework/core/LStream.h"

#include <algorithm>

LPopupButton::LPopupButton(const SPaneInfo& inPaneInfo, MessageT inValueMessage, ConstStr255Param inTitle,
    ResIDT inMenuResID, SInt16 inTitleWidth, SInt32 inInitialItem)
    : LControlPane(inPaneInfo, SControlInfo { inValueMessage, inInitialItem, 1, std::max<SInt32>(1, inInitialItem) },
        inTitle, kControlPopupButtonProc, 0, std::max<SInt16>(0, inTitleWidth))
    , mMenuResID(inMenuResID)
{
    ReloadMenu();
    // Only now is the item count known: item 9 asked of a 5-item menu becomes 5.
    mValue = std::clamp(inInitialItem, mMinValue, mMaxValue);
}

LPopupButton::LPopupButton(LStream* inStream)
    : LControlPane(inStream, kControlPopupButtonProc)
{
    SInt16 titleWidth = 0;
    SInt16 initialItem = 1;
    *inStream >> mMenuResID >> titleWidth >> initialItem;
    // The base class is built before the title width can be read from the stream, so the kind is
    // set again here.
    mImp.SetKind(kControlPopupButtonProc, 0, std::max<SInt16>(0, titleWidth));
    ReloadMenu();
    mValue = std::clamp<SInt32>(initialItem, mMinValue, mMaxValue);
}

void LPopupButton::ReloadMenu()
{
    if (mMenuResID != 0)
        mMenu.Load(mMenuResID);
    // With resource ID 0, or when loading gave nothing, an empty menu stands in.
    if (!mMenu.Get())
        mMenu.Adopt(NewMenu(0, reinterpret_cast<const UInt8*>("")));
    MenuChanged();
}

void LPopupButton::SetMacMenuH(MenuRef inMenu)
{
    mMenu.Adopt(inMenu);
    MenuChanged();
}

void LPopupButton::SetMenuMinMax()
{
    MenuChanged();
}

void LPopupButton::MenuChanged()
{
    MenuRef menu = mMenu.Get();
    mImp.SetData(kControlMenuPart, kControlPopupButtonMenuRefTag, sizeof menu, &menu);
    mMinValue = 1;
    // An empty menu still gets the range 1 to 1, so the maximum never falls below the minimum.
    SetMaxValue(std::max<SInt32>(1, mMenu.CountItems()));
}

void LPopupButton::SetUpMacControl(ControlRef inControl)
{
    MenuRef menu = mMenu.Get();
    SetControlData(inControl, kControlMenuPart, kControlPopupButtonMenuRefTag, sizeof menu, &menu);
    LControlPane::SetUpMacControl(inControl);
}

void LPopupButton::HotSpotResult(SInt16)
{
    if (ControlRef control = mImp.GetMacControl())
        SetValue(GetControl32BitValue(control));
}
