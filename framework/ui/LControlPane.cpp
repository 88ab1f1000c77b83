/*
 * Joins a framework control to the toolbox control that draws and tracks it. Value, range and
 * title go out through mImp, which makes the toolbox control when it is first needed and calls
 * SetUpMacControl on it. While the mouse is tracked, the toolbox calls the static TrackAction,
 * which finds the pane again through the control's reference.
 */
#include "framework/ui/LControlPane.h"

#include "framework/core/LStream.h"

LControlPane::LControlPane(const SPaneInfo& inPaneInfo, const SControlInfo& inControlInfo, ConstStr255Param inTitle,
    SInt16 inProcID, SInt16 inImpMin, SInt16 inImpMax)
    : LControl(inPaneInfo, inControlInfo)
    , mImp(*this, inProcID, inImpMin, inImpMax, [this](ControlRef control) { SetUpMacControl(control); })
{
    if (inTitle)
        mImp.SetTitle(inTitle);
}

LControlPane::LControlPane(LStream* inStream, SInt16 inProcID, SInt16 inImpMin, SInt16 inImpMax)
    : LControl(inStream)
    , mImp(*this, inProcID, inImpMin, inImpMax, [this](ControlRef control) { SetUpMacControl(control); })
{
    Str255 title;
    inStream->ReadPString(title);
    mImp.SetTitle(title);
}

StringPtr LControlPane::GetDescriptor(Str255 outDescriptor) const
{
    return mImp.GetTitle(outDescriptor);
}

void LControlPane::SetDescriptor(ConstStr255Param inDescriptor)
{
    mImp.SetTitle(inDescriptor);
}

SInt16 LControlPane::FindHotSpot(Point inPoint)
{
    // Without a window nothing can be tracked; the whole frame is then the hot spot.
    if (!mImp.Focus())
        return LControl::FindHotSpot(inPoint);
    return mImp.FindPart(inPoint);
}

Boolean LControlPane::TrackHotSpot(SInt16 inHotSpot, Point inPoint, SInt16 inModifiers)
{
    if (!mImp.Focus())
        return LControl::TrackHotSpot(inHotSpot, inPoint, inModifiers);
    return mImp.Track(inPoint, &TrackAction) != kControlNoPart;
}

void LControlPane::TrackAction(ControlRef inControl, ControlPartCode inPart)
{
    if (auto* pane = static_cast<LControlPane*>(GetControlReference(inControl)))
        pane->DoTrackAction(inPart);
}

void LControlPane::SetUpMacControl(ControlRef inControl)
{
    // TrackAction reads this pointer back as an LControlPane, so it has to be stored as exactly
    // that type; without it a tracking step would find no pane.
    SetControlReference(inControl, static_cast<LControlPane*>(this));
    SetControl32BitMaximum(inControl, mMaxValue);
    SetControl32BitMinimum(inControl, mMinValue);
    // Comes after the range, because the toolbox pins a value to the limits the control has at
    // that moment.
    SetControl32BitValue(inControl, mValue);
}

void LControlPane::ValueChanged()
{
    mImp.SetValue(mValue);
    LControl::ValueChanged();
}

void LControlPane::RangeChanged()
{
    mImp.SetRange(mMinValue, mMaxValue);
}
