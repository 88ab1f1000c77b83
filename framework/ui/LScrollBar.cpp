/*
 * Relays toolbox tracking to listeners as step and end messages, and copies the control's value
 * into the pane only for the thumb. The view size is kept here too, so that it can be given to a
 * control made later.
 */
#include "framework/ui/LScrollBar.h"

#include "framework/core/LStream.h"

#include <algorithm>

LScrollBar::LScrollBar(const SPaneInfo& inPaneInfo, MessageT inValueMessage, SInt32 inValue, SInt32 inMinValue,
    SInt32 inMaxValue, Boolean inLiveTracking)
    : LControlPane(inPaneInfo, SControlInfo { inValueMessage, inValue, inMinValue, inMaxValue }, nullptr,
        inLiveTracking ? kControlScrollBarLiveProc : scrollBarProc)
    , mLiveTracking(inLiveTracking)
{
}

LScrollBar::LScrollBar(LStream* inStream)
    : LControlPane(inStream, scrollBarProc)
{
    *inStream >> mLiveTracking;
    // The base constructor needs a kind before the live tracking flag, which follows its data in
    // the stream, can be read; the kind is corrected here.
    mImp.SetKind(mLiveTracking ? kControlScrollBarLiveProc : scrollBarProc);
}

void LScrollBar::SetScrollViewSize(SInt32 inViewSize)
{
    // A negative size counts as 0.
    mViewSize = std::max<SInt32>(0, inViewSize);
    if (ControlRef control = mImp.GetMacControl()) {
        mImp.Focus();
        SetControlViewSize(control, mViewSize);
    }
}

void LScrollBar::SetUpMacControl(ControlRef inControl)
{
    LControlPane::SetUpMacControl(inControl);
    SetControlViewSize(inControl, mViewSize);
}

Boolean LScrollBar::TrackHotSpot(SInt16 inHotSpot, Point inPoint, SInt16 inModifiers)
{
    LControlPane::TrackHotSpot(inHotSpot, inPoint, inModifiers);
    if (inHotSpot == kControlIndicatorPart) {
        // The value is taken before the broadcast, so that a listener to msg_ThumbDone reads where
        // the thumb ended.
        TakeControlValue();
        BroadcastMessage(msg_ThumbDone, this);
    } else {
        BroadcastMessage(msg_ScrollDone, this);
    }
    return false;
}

void LScrollBar::DoTrackAction(SInt16 inHotSpot)
{
    if (inHotSpot == kControlIndicatorPart)
        TakeControlValue();
    // The message lives on the stack, so a listener must copy what it wants to keep after the
    // broadcast.
    SScrollMessage message { this, inHotSpot, mValue };
    BroadcastMessage(msg_ScrollAction, &message);
}

void LScrollBar::TakeControlValue()
{
    if (ControlRef control = mImp.GetMacControl())
        SetValue(GetControl32BitValue(control));
}
