/*
 * Keeps the indeterminate flag in step with the toolbox control and with the idling that moves the
 * stripes. The flag goes to the control when that is set up and again on each change; SpendTime
 * redraws only while the flag is set and the bar is visible.
 */
#include "framework/ui/LProgressBar.h"

#include "framework/core/LStream.h"

LProgressBar::LProgressBar(
    const SPaneInfo& inPaneInfo, SInt32 inValue, SInt32 inMinValue, SInt32 inMaxValue, Boolean inIndeterminate)
    : LControlPane(inPaneInfo, SControlInfo { msg_Nothing, inValue, inMinValue, inMaxValue }, nullptr,
        kControlProgressBarProc)
    , mIndeterminate(inIndeterminate)
{
    if (mIndeterminate)
        StartIdling();
}

LProgressBar::LProgressBar(LStream* inStream)
    : LControlPane(inStream, kControlProgressBarProc)
{
    *inStream >> mIndeterminate;
    if (mIndeterminate)
        StartIdling();
}

void LProgressBar::SetIndeterminateFlag(Boolean inIndeterminate, Boolean inStartNow)
{
    // Idling is settled before the test for an unchanged flag, so a repeated call can still start
    // or stop the motion: true with inStartNow false on a moving bar stops its idling and leaves
    // it indeterminate.
    if (inIndeterminate && inStartNow)
        StartIdling();
    else
        StopIdling();
    if (inIndeterminate == mIndeterminate)
        return;
    mIndeterminate = inIndeterminate;
    mImp.SetData(kControlNoPart, kControlProgressBarIndeterminateTag, sizeof mIndeterminate, &mIndeterminate);
}

void LProgressBar::SpendTime(const EventRecord&)
{
    // The toolbox draws the stripes where the clock has moved them.
    if (mIndeterminate && IsVisible())
        mImp.Draw();
}

void LProgressBar::SetUpMacControl(ControlRef inControl)
{
    LControlPane::SetUpMacControl(inControl);
    SetControlData(
        inControl, kControlNoPart, kControlProgressBarIndeterminateTag, sizeof mIndeterminate, &mIndeterminate);
}
