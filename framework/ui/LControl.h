// A pane with a value between a minimum and a maximum that tells its
// listeners when the value changes (its value message, with the new value
// as parameter), and that acts on clicks in its hot spots: a click tracks
// the hot spot while the button is down and acts when it is released over it.
#pragma once

#include "framework/ui/LBroadcaster.h"
#include "framework/ui/LPane.h"

struct SControlInfo {
    MessageT valueMessage = msg_Nothing;
    SInt32 value = 0;
    SInt32 minValue = 0;
    SInt32 maxValue = 0;
};

class LControl : public LPane, public LBroadcaster {
public:
    static constexpr ClassIDT class_ID = 'cntl';

    LControl(const SPaneInfo& inPaneInfo, const SControlInfo& inControlInfo);
    /// Layout data: the pane's, then value message, value, minimum, maximum (int32 each).
    explicit LControl(LStream* inStream);
    /// Layout data: the pane's only; the rest as given (controls whose data differ).
    LControl(LStream* inStream, const SControlInfo& inControlInfo);

    SInt32 GetValue() const override { return mValue; }
    /// Pinned to the range; a change broadcasts the value message.
    void SetValue(SInt32 inValue) override;
    void IncrementValue(SInt32 inDelta);
    SInt32 GetMinValue() const { return mMinValue; }
    SInt32 GetMaxValue() const { return mMaxValue; }
    /// A value outside the new range is pinned into it.
    virtual void SetMinValue(SInt32 inMinValue);
    virtual void SetMaxValue(SInt32 inMaxValue);
    MessageT GetValueMessage() const { return mValueMessage; }
    void SetValueMessage(MessageT inMessage) { mValueMessage = inMessage; }
    /// Sends the value message with a pointer to the value (nothing for msg_Nothing).
    void BroadcastValueMessage();

    /// The control's text (a title, a caption); empty for controls without one.
    virtual StringPtr GetDescriptor(Str255 outDescriptor) const;
    virtual void SetDescriptor(ConstStr255Param inDescriptor);
    /// The text of a control that holds Unicode text, as UTF-16 in a new handle (empty for no
    /// text); null for other controls, whose text is the descriptor.
    virtual Handle CopyUnicodeText() const { return nullptr; }
    /// Replaces the text of a control that holds Unicode text; other controls ignore it.
    virtual void SetUnicodeText(const UniChar*, UInt32) {}

    /// Acts as if its hot spot were clicked and released (keyboard equivalents).
    virtual void SimulateHotSpotClick(SInt16 inHotSpot);

protected:
    /// A click: finds the hot spot, tracks it, and calls HotSpotResult when released inside.
    void ClickSelf(const SMouseDownEvent& inMouseDown) override;
    /// The hot spot at a local point (0: none).
    virtual SInt16 FindHotSpot(Point inPoint);
    /// Follows the mouse from the press; true when released over the hot spot.
    virtual Boolean TrackHotSpot(SInt16 inHotSpot, Point inPoint, SInt16 inModifiers);
    /// The click's effect; the default broadcasts the value message.
    virtual void HotSpotAction(SInt16 inHotSpot, Boolean inCurrInside, Boolean inPrevInside);
    virtual void HotSpotResult(SInt16 inHotSpot);
    /// After the value changed; the default broadcasts the value message.
    virtual void ValueChanged() { BroadcastValueMessage(); }
    /// After the range changed.
    virtual void RangeChanged() {}

    MessageT mValueMessage = msg_Nothing;
    SInt32 mValue = 0;
    SInt32 mMinValue = 0;
    SInt32 mMaxValue = 0;
};
