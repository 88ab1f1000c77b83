// A view whose radio buttons form one group: those inside it when its layout
// is built, and those added later.
#pragma once

#include "framework/ui/LRadioGroup.h"
#include "framework/ui/LView.h"

class LRadioGroupView : public LView {
public:
    static constexpr ClassIDT class_ID = 'rgpv';

    LRadioGroupView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo);
    /// Layout data: the view's, then the pane ID of the button to turn on (int32; 0: as the
    /// buttons are).
    explicit LRadioGroupView(LStream* inStream);

    LRadioGroup& GetRadioGroup() { return mGroup; }
    void AddRadio(LRadioButton* inRadio) { mGroup.AddRadio(inRadio); }
    PaneIDT GetCurrentRadioID() const { return mGroup.GetCurrentRadioID(); }
    Boolean SetCurrentRadioID(PaneIDT inRadioID) { return mGroup.SetCurrentRadioID(inRadioID); }

protected:
    /// Gathers the radio buttons inside (not those of a radio group view within).
    void FinishCreateSelf() override;

private:
    void Gather(LView& inView);

    LRadioGroup mGroup;
    PaneIDT mInitialRadioID = 0;
};
