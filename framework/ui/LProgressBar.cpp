#include "framework/ui/LProgressBar.h"

#include "framework/core/LStream.h"

LProgressBar::LProgressBar(
    const SPaneInfo& inPaneInfo, SInt32 inValue, SInt32 inMinValue, SInt32 inMaxValue, Boolean inIndeterminate)
    : LControlPane(inPaneInfo, SControlInfo { msg_Nothing, inValue, inMinValue, inMaxValue }, nullptr,
        kControlProgressBarProc)
    , mIndeterminate(inIndeterminate)
{
}

LProgressBar::LProgressBar(LStream* inStream)
    : LControlPane(inStream, kControlProgressBarProc)
{
    *inStream >> mIndeterminate;
}

void LProgressBar::SetIndeterminateFlag(Boolean inIndeterminate)
{
    if (inIndeterminate == mIndeterminate)
        return;
    mIndeterminate = inIndeterminate;
    mImp.SetData(kControlNoPart, kControlProgressBarIndeterminateTag, sizeof mIndeterminate, &mIndeterminate);
}

void LProgressBar::SetUpMacControl(ControlRef inControl)
{
    LControlPane::SetUpMacControl(inControl);
    SetControlData(
        inControl, kControlNoPart, kControlProgressBarIndeterminateTag, sizeof mIndeterminate, &mIndeterminate);
}
