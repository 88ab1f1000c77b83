// A control drawn and tracked by a toolbox control: the pane's value, range,
// title and states are passed to it, and what the user does to it while it
// tracks the mouse comes back as the control's value.
#pragma once

#include "framework/ui/LControl.h"
#include "framework/ui/LControlImp.h"

class LControlPane : public LControl {
public:
    /// inProcID picks the toolbox kind; inImpMin and inImpMax go to NewControl (menu IDs).
    LControlPane(const SPaneInfo& inPaneInfo, const SControlInfo& inControlInfo, ConstStr255Param inTitle,
        SInt16 inProcID, SInt16 inImpMin = 0, SInt16 inImpMax = 0);
    /// Layout data: the control's, then the title (pstring).
    LControlPane(LStream* inStream, SInt16 inProcID, SInt16 inImpMin = 0, SInt16 inImpMax = 0);

    StringPtr GetDescriptor(Str255 outDescriptor) const override;
    void SetDescriptor(ConstStr255Param inDescriptor) override;
    /// The toolbox control (null until the pane has been shown in a window).
    ControlRef GetMacControl() const { return mImp.GetMacControl(); }
    LControlImp& GetControlImp() { return mImp; }

protected:
    void DrawSelf() override { mImp.Draw(); }
    SInt16 FindHotSpot(Point inPoint) override;
    /// The toolbox follows the mouse; true when it was released over the part.
    Boolean TrackHotSpot(SInt16 inHotSpot, Point inPoint, SInt16 inModifiers) override;
    /// Called by the toolbox for each step while it tracks (scroll bar arrows, live thumbs).
    virtual void DoTrackAction(SInt16 /*inHotSpot*/) {}
    /// Gives a control just made what it cannot get from NewControl (32-bit range, data).
    virtual void SetUpMacControl(ControlRef inControl);
    void ValueChanged() override;
    void RangeChanged() override;
    void ShowSelf() override { mImp.SyncStates(); }
    void HideSelf() override { mImp.SyncStates(); }
    void EnableSelf() override { mImp.SyncStates(); }
    void DisableSelf() override { mImp.SyncStates(); }
    void ActivateSelf() override { mImp.SyncStates(); }
    void DeactivateSelf() override { mImp.SyncStates(); }

    LControlImp mImp;

private:
    static void TrackAction(ControlRef inControl, ControlPartCode inPart);
};
