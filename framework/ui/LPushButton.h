// A push button: a click released over it broadcasts its value message. The
// default button wears the ring that says Return presses it.
#pragma once

#include "framework/ui/LControlPane.h"

class LPushButton : public LControlPane {
public:
    static constexpr ClassIDT class_ID = 'push';

    LPushButton(const SPaneInfo& inPaneInfo, MessageT inValueMessage, ConstStr255Param inTitle);
    /// Layout data: the control pane's, then default button (int8).
    explicit LPushButton(LStream* inStream);

    void SetDefaultButton(Boolean inDefault);
    Boolean IsDefaultButton() const { return mIsDefault; }

protected:
    void SetUpMacControl(ControlRef inControl) override;

private:
    Boolean mIsDefault = false;
};
