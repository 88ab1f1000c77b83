/*
 * Holds the default-button flag beside the toolbox control, writing it when the control is set up
 * and whenever it changes.
 */
#include "framework/ui/LPushButton.h"

#include "framework/core/LStream.h"

LPushButton::LPushButton(const SPaneInfo& inPaneInfo, MessageT inValueMessage, ConstStr255Param inTitle)
    : LControlPane(inPaneInfo, SControlInfo { inValueMessage, 0, 0, 0 }, inTitle, pushButProc)
{
}

LPushButton::LPushButton(LStream* inStream)
    : LControlPane(inStream, pushButProc)
{
    *inStream >> mIsDefault;
}

void LPushButton::SetDefaultButton(Boolean inDefault)
{
    if (inDefault == mIsDefault)
        return;
    mIsDefault = inDefault;
    mImp.SetData(kControlButtonPart, kControlPushButtonDefaultTag, sizeof mIsDefault, &mIsDefault);
}

void LPushButton::SetUpMacControl(ControlRef inControl)
{
    LControlPane::SetUpMacControl(inControl);
    // The flag may come from the layout or from a call made before this control existed, so each
    // new control is told it here.
    SetControlData(inControl, kControlButtonPart, kControlPushButtonDefaultTag, sizeof mIsDefault, &mIsDefault);
}
