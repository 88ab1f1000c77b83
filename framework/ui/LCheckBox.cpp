/*
 * Fits a control pane to the toolbox check box, whose three states form the range, and turns a
 * finished click into a new value.
 */
#include "framework/ui/LCheckBox.h"

#include <algorithm>

LCheckBox::LCheckBox(const SPaneInfo& inPaneInfo, MessageT inValueMessage, SInt32 inValue, ConstStr255Param inTitle)
    : LControlPane(inPaneInfo, SControlInfo { inValueMessage, inValue, 0, kControlCheckBoxMixedValue }, inTitle,
        checkBoxProc)
{
}

LCheckBox::LCheckBox(LStream* inStream)
    : LControlPane(inStream, checkBoxProc)
{
    // The layout's own range is overwritten, so the value must be pinned again: 5 from a layout
    // with range 0 to 9 becomes 2.
    mMinValue = kControlCheckBoxUncheckedValue;
    mMaxValue = kControlCheckBoxMixedValue;
    mValue = std::clamp(mValue, mMinValue, mMaxValue);
}

void LCheckBox::HotSpotResult(SInt16)
{
    // Both on and mixed lead to off, so a click never yields mixed.
    SetValue(mValue == kControlCheckBoxUncheckedValue ? kControlCheckBoxCheckedValue : kControlCheckBoxUncheckedValue);
}
