/*
 * Turns a click into the checked value and passes each value change to the group, if there is one,
 * before the usual handling.
 */
#include "framework/ui/LRadioButton.h"

#include "framework/ui/LRadioGroup.h"

#include <algorithm>

LRadioButton::LRadioButton(const SPaneInfo& inPaneInfo, MessageT inValueMessage, SInt32 inValue,
    ConstStr255Param inTitle)
    : LControlPane(inPaneInfo, SControlInfo { inValueMessage, inValue, 0, 1 }, inTitle, radioButProc)
{
}

LRadioButton::LRadioButton(LStream* inStream)
    : LControlPane(inStream, radioButProc)
{
    // The range is fixed before the clamp that uses it: a layout value of 5 becomes 1, and -2
    // becomes 0.
    mMinValue = kControlRadioButtonUncheckedValue;
    mMaxValue = kControlRadioButtonCheckedValue;
    mValue = std::clamp(mValue, mMinValue, mMaxValue);
}

LRadioButton::~LRadioButton()
{
    // The group holds a plain pointer to this button, which would dangle if it stayed.
    if (mGroup)
        mGroup->RemoveRadio(this);
}

void LRadioButton::HotSpotResult(SInt16)
{
    SetValue(kControlRadioButtonCheckedValue);
}

void LRadioButton::ValueChanged()
{
    // The others go off first, so listeners of this one see the group settled.
    if (mGroup)
        mGroup->RadioChanged(this);
    LControlPane::ValueChanged();
}
