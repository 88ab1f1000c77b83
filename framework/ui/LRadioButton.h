// A radio button: a click turns it on (never off). In a radio group, turning
// one on turns the others off.
#pragma once

#include "framework/ui/LControlPane.h"

class LRadioGroup;

class LRadioButton : public LControlPane {
public:
    static constexpr ClassIDT class_ID = 'rdbt';

    LRadioButton(const SPaneInfo& inPaneInfo, MessageT inValueMessage, SInt32 inValue, ConstStr255Param inTitle);
    /// Layout data: the control pane's (the range is 0 to 1 whatever the layout says).
    explicit LRadioButton(LStream* inStream);
    /// Leaves its group.
    ~LRadioButton() override;

    LRadioGroup* GetRadioGroup() const { return mGroup; }

protected:
    void HotSpotResult(SInt16 inHotSpot) override;
    void ValueChanged() override;

private:
    friend class LRadioGroup;
    LRadioGroup* mGroup = nullptr;
};
