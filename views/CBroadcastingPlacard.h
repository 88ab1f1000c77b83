// A placard that broadcasts its own pane ID when clicked, with the click as the
// parameter (where a drag started): the split boxes of the sheet's scroller are
// two of them.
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
    /// The resize cursor along the way the box moves: sideways when taller than wide.
    void AdjustMouse(Point inPortPt, const EventRecord& inMacEvent, RgnHandle outMouseRgn) override;

protected:
    void ClickSelf(const SMouseDownEvent& inMouseDown) override
    {
        BroadcastMessage(GetPaneID(), const_cast<SMouseDownEvent*>(&inMouseDown));
    }
};
