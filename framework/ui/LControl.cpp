/*
 * Keeps a value within its range and turns mouse presses into hot spot actions. Changes after
 * construction go through SetValue, which pins, stores and then calls ValueChanged, so an
 * unchanged value stays silent. A click passes from FindHotSpot to TrackHotSpot, which reports
 * crossings through HotSpotAction, and reaches HotSpotResult only if released inside.
 */
#include "framework/ui/LControl.h"

#include "framework/core/LStream.h"
#include "framework/ui/SMouseDownEvent.h"
#include "toolbox/quickdraw/QDRect.h"

#include <algorithm>

LControl::LControl(const SPaneInfo& inPaneInfo, const SControlInfo& inControlInfo)
    : LPane(inPaneInfo)
    , mValueMessage(inControlInfo.valueMessage)
    , mMinValue(inControlInfo.minValue)
    , mMaxValue(std::max(inControlInfo.minValue, inControlInfo.maxValue))
{
    mValue = std::clamp(inControlInfo.value, mMinValue, mMaxValue);
}

LControl::LControl(LStream* inStream)
    : LPane(inStream)
{
    SInt32 value = 0;
    *inStream >> mValueMessage >> value >> mMinValue >> mMaxValue;
    // std::clamp needs an ordered range, so a reversed one is closed first: 5 to 2 becomes 5 to 5,
    // and a value of 9 becomes 5.
    mMaxValue = std::max(mMinValue, mMaxValue);
    mValue = std::clamp(value, mMinValue, mMaxValue);
}

LControl::LControl(LStream* inStream, const SControlInfo& inControlInfo)
    : LPane(inStream)
    , mValueMessage(inControlInfo.valueMessage)
    , mMinValue(inControlInfo.minValue)
    , mMaxValue(std::max(inControlInfo.minValue, inControlInfo.maxValue))
{
    mValue = std::clamp(inControlInfo.value, mMinValue, mMaxValue);
}

void LControl::SetValue(SInt32 inValue)
{
    inValue = std::clamp(inValue, mMinValue, mMaxValue);
    if (inValue == mValue)
        return;
    // Stored before anyone is told, so a listener reads the new value, and setting it again stops
    // at the test above.
    mValue = inValue;
    ValueChanged();
}

void LControl::IncrementValue(SInt32 inDelta)
{
    // Added in 64 bits, because 2147483000 plus 1000 does not fit in 32; SetValue then pins the
    // result to the range.
    SetValue(SInt32(std::clamp<int64_t>(int64_t(mValue) + inDelta, INT32_MIN, INT32_MAX)));
}

void LControl::SetMinValue(SInt32 inMinValue)
{
    mMinValue = inMinValue;
    mMaxValue = std::max(mMaxValue, mMinValue);
    // Subclasses hear of the range before the value moves. Raising the minimum of 0 to 10 to 20
    // gives 20 to 20; SetValue then turns a value of 7 into 20 and reports it.
    RangeChanged();
    SetValue(mValue);
}

void LControl::SetMaxValue(SInt32 inMaxValue)
{
    mMaxValue = inMaxValue;
    mMinValue = std::min(mMinValue, mMaxValue);
    RangeChanged();
    SetValue(mValue);
}

void LControl::BroadcastValueMessage()
{
    if (mValueMessage != msg_Nothing) {
        // Listeners get a pointer to a copy, valid only during the call; writing to it does not
        // change the control.
        SInt32 value = mValue;
        BroadcastMessage(mValueMessage, &value);
    }
}

StringPtr LControl::GetDescriptor(Str255 outDescriptor) const
{
    outDescriptor[0] = 0;
    return outDescriptor;
}

void LControl::SetDescriptor(ConstStr255Param) {}

void LControl::SimulateHotSpotClick(SInt16 inHotSpot)
{
    if (!IsEnabled())
        return;
    HotSpotAction(inHotSpot, true, false);
    HotSpotResult(inHotSpot);
}

void LControl::ClickSelf(const SMouseDownEvent& inMouseDown)
{
    const SInt16 hotSpot = FindHotSpot(inMouseDown.whereLocal);
    // Focus comes before tracking, because GetMouse answers in the current port's local
    // coordinates.
    if (hotSpot != 0 && FocusDraw()
        && TrackHotSpot(hotSpot, inMouseDown.whereLocal, SInt16(inMouseDown.macEvent.modifiers)))
        HotSpotResult(hotSpot);
}

SInt16 LControl::FindHotSpot(Point)
{
    return 1;
}

Boolean LControl::TrackHotSpot(SInt16 inHotSpot, Point, SInt16)
{
    // Without a toolbox control to follow the mouse: inside while over the frame.
    auto mouseInside = [this] {
        Point where;
        GetMouse(&where);
        Rect frame;
        CalcLocalFrameRect(frame);
        return PtInRect(where, &frame);
    };
    Boolean inside = true;
    HotSpotAction(inHotSpot, true, false);
    while (StillDown()) {
        const Boolean now = mouseInside();
        if (now != inside)
            HotSpotAction(inHotSpot, now, inside);
        inside = now;
    }
    // StillDown leaves the mouse-up event in the queue; this removes it, so it is not delivered
    // later on its own.
    WaitMouseUp();
    return mouseInside();
}

void LControl::HotSpotAction(SInt16, Boolean, Boolean) {}

void LControl::HotSpotResult(SInt16)
{
    BroadcastValueMessage();
}
