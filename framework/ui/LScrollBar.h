// A scroll bar. While the user tracks it, it tells its listeners each step
// (msg_ScrollAction: an arrow or page part, or with live tracking each move
// of the thumb), and when tracking ends which kind ended (msg_ScrollDone
// after an arrow or page part, msg_ThumbDone after the thumb). Arrows and
// pages leave the value to the listener; the thumb sets it.
#pragma once

#include "framework/ui/LControlPane.h"

class LScrollBar;

// What msg_ScrollAction carries.
struct SScrollMessage {
    LScrollBar* scrollBar;
    SInt16 hotSpot; // the part: kControlUpButtonPart ... kControlIndicatorPart
    SInt32 value; // the bar's value at that step
};

class LScrollBar : public LControlPane {
public:
    static constexpr ClassIDT class_ID = 'sbar';

    LScrollBar(const SPaneInfo& inPaneInfo, MessageT inValueMessage, SInt32 inValue, SInt32 inMinValue,
        SInt32 inMaxValue, Boolean inLiveTracking);
    /// Layout data: the control pane's, then live tracking (int8).
    explicit LScrollBar(LStream* inStream);

    Boolean IsLiveTracking() const { return mLiveTracking; }
    /// How much of the range shows at once (sizes the thumb).
    void SetScrollViewSize(SInt32 inViewSize);
    SInt32 GetScrollViewSize() const { return mViewSize; }

protected:
    Boolean TrackHotSpot(SInt16 inHotSpot, Point inPoint, SInt16 inModifiers) override;
    void DoTrackAction(SInt16 inHotSpot) override;
    void SetUpMacControl(ControlRef inControl) override;

private:
    /// The value the toolbox's thumb reached.
    void TakeControlValue();

    Boolean mLiveTracking = false;
    SInt32 mViewSize = 0;
};
