// A placard that broadcasts its own pane ID when clicked: the split boxes of
// the sheet's scroller are two of them.
#pragma once

#include "framework/ui/LBroadcaster.h"
#include "framework/ui/LPlacard.h"

class CBroadcastingPlacard : public LPlacard, public LBroadcaster {
public:
    static constexpr ClassIDT class_ID = 'BrPl';

    CBroadcastingPlacard(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo) : LPlacard(inPaneInfo, inViewInfo) {}
    explicit CBroadcastingPlacard(LStream* inStream) : LPlacard(inStream) {}

    /// The placard takes its clicks itself.
    void Click(SMouseDownEvent& ioMouseDown) override { LPane::Click(ioMouseDown); }
    /// The split cursor: 258 when taller than wide, 259 otherwise.
    void AdjustMouse(Point inPortPt, const EventRecord& inMacEvent, RgnHandle outMouseRgn) override;

protected:
    void ClickSelf(const SMouseDownEvent&) override { BroadcastMessage(GetPaneID(), nullptr); }
};
