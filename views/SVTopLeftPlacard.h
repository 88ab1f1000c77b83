// The corner above the row headers and left of the column headers; a click on
// it broadcasts 'tlCl' (the document window selects the whole sheet).
#pragma once

#include "framework/ui/LBroadcaster.h"
#include "framework/ui/LPane.h"

constexpr MessageT msg_TopLeftClicked = 'tlCl';

class SVTopLeftPlacard : public LPane, public LBroadcaster {
public:
    static constexpr ClassIDT class_ID = 'TLPl';

    explicit SVTopLeftPlacard(const SPaneInfo& inPaneInfo) : LPane(inPaneInfo) {}
    explicit SVTopLeftPlacard(LStream* inStream) : LPane(inStream) {}

protected:
    void ClickSelf(const SMouseDownEvent&) override { BroadcastMessage(msg_TopLeftClicked, nullptr); }
    void DrawSelf() override;
    void ActivateSelf() override;
    void DeactivateSelf() override;
};
