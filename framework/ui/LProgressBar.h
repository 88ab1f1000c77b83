// A progress bar: its value's share of the range shows filled; an
// indeterminate bar shows only that something is going on.
#pragma once

#include "framework/ui/LControlPane.h"

class LProgressBar : public LControlPane {
public:
    static constexpr ClassIDT class_ID = 'pbar';

    LProgressBar(const SPaneInfo& inPaneInfo, SInt32 inValue, SInt32 inMinValue, SInt32 inMaxValue,
        Boolean inIndeterminate);
    /// Layout data: the control pane's (title unused), then indeterminate (int8).
    explicit LProgressBar(LStream* inStream);

    Boolean IsIndeterminate() const { return mIndeterminate; }
    void SetIndeterminateFlag(Boolean inIndeterminate);

protected:
    void SetUpMacControl(ControlRef inControl) override;

private:
    Boolean mIndeterminate = false;
};
