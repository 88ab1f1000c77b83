// A check box: a click turns it on or off (a mixed one off) and broadcasts
// the new value.
#pragma once

#include "framework/ui/LControlPane.h"

class LCheckBox : public LControlPane {
public:
    static constexpr ClassIDT class_ID = 'cbox';

    LCheckBox(const SPaneInfo& inPaneInfo, MessageT inValueMessage, SInt32 inValue, ConstStr255Param inTitle);
    /// Layout data: the control pane's (the range is 0 to 2 whatever the layout says).
    explicit LCheckBox(LStream* inStream);

protected:
    void HotSpotResult(SInt16 inHotSpot) override;
};
