// A progress bar: its value's share of the range shows filled; an
// indeterminate bar shows only that something is going on, its stripes
// moving one step each time it is given time.
#pragma once

#include "framework/ui/LControlPane.h"
#include "framework/ui/LPeriodical.h"

class LProgressBar : public LControlPane, public LPeriodical {
public:
    static constexpr ClassIDT class_ID = 'pbar';

    LProgressBar(const SPaneInfo& inPaneInfo, SInt32 inValue, SInt32 inMinValue, SInt32 inMaxValue,
        Boolean inIndeterminate);
    /// Layout data: the control pane's (title unused), then indeterminate (int8).
    explicit LProgressBar(LStream* inStream);

    Boolean IsIndeterminate() const { return mIndeterminate; }
    /// An indeterminate bar started now moves while the application idles; otherwise it moves
    /// only when its owner calls SpendTime.
    void SetIndeterminateFlag(Boolean inIndeterminate, Boolean inStartNow = true);

    /// One step of an indeterminate bar's stripes.
    void SpendTime(const EventRecord& inMacEvent) override;

protected:
    void SetUpMacControl(ControlRef inControl) override;

private:
    Boolean mIndeterminate = false;
};
