// Tooltips. LHintMouseTracker follows the mouse from pane to pane and tells
// each pane's attachments when the mouse enters it (950), stays in it (951)
// and leaves it (952). LHintAttachment ('Hint'), added to a pane in a layout,
// answers by showing its text in a small framed help-tag window of its own
// after the mouse rested a quarter of a second, for 150 ticks by default; at
// most one hint shows at a time.
#pragma once

#include "framework/ui/LAttachment.h"
#include "framework/ui/LPeriodical.h"
#include "toolbox/ui/Windows.h"

#include <string>

class LPane;
class LStream;
class LView;


// The layout's hint settings (after the string list and item of the text).
struct IndividualHintData {
    SInt16 textTraitsID = 130;
    SInt16 position = 0; // low byte, signed: 1 above, 2 left, 3 below, 4 right of the pane; else at the mouse
    RGBColor foreground = {0, 0, 0};
    RGBColor background = {0, 0, 0}; // both black: the standard colours
    UInt8 use3DEffects = 0;
    UInt8 timesOut = 1;
    UInt32 timeOut = 150; // ticks
    SInt16 justification = 0; // -2 left, -1 right, 0 default, 1 centre
};

struct HintResData {
    SInt16 stringListID = 0; // the text's list and item when the layout's text is empty
    SInt16 stringIndex = 0;
    IndividualHintData hint;
};

class LHintMouseTracker : public LPeriodical {
public:
    /// Which pane the mouse is over; its attachments and the panes hear of it.
    void SpendTime(const EventRecord& inMacEvent) override;
    /// When a hint is due to show or to go (the mouse moving wakes the loop by itself).
    UInt32 Deadline() const override;
    /// The deepest visible pane of the application's windows under a global point (content or grow
    /// box), null when none; outPortPoint gets the point in that window's port.
    static LPane* PaneAt(Point inGlobal, Point& outPortPoint);
};

class LHintAttachment : public LAttachment {
public:
    static constexpr ClassIDT class_ID = 'Hint';
    static constexpr UInt32 kNoStop = 0xFFFFFFFF;

    /// Layout data: the attachment's, then the text (counted, up to 255 bytes), then the 32-byte
    /// HintResData.
    explicit LHintAttachment(LStream* inStream);
    /// A hint made in code.
    LHintAttachment(const std::string& inText, const HintResData& inData);
    ~LHintAttachment() override;

    void SetOwnerHost(LAttachable* inHost) override;
    /// Clicks (812), keys (814) and the tracker's messages; others pass untouched.
    Boolean Execute(MessageT inMessage, void* ioParam) override;

    /// Where the hint goes, in the port of the pane's window (stored as the hint's rectangle).
    void CalcHintFrame(Point inMouse);
    void DrawHint();
    void WipeHint();
    void SetHintTextOnly(const std::string& inText) { mText = inText; }

    const std::string& GetHintText() const { return mText; }
    SInt16 GetHintPosition() const { return SInt8(mData.hint.position & 0xFF); }
    SInt16 GetJustification() const;
    const Rect& GetHintRect() const { return mHintRect; }
    UInt32 GetDelayStop() const { return mDelayStop; }
    UInt32 GetTimeOutStop() const { return mTimeOutStop; }
    LPane* GetHintPane() const { return mHintPane; }
    /// The help tag's window while the hint shows, null otherwise.
    WindowRef GetHintWindow() const { return mWindow; }
    static LHintAttachment* GetCurrentHint() { return sCurrentHint; }
    static bool GetViewHints() { return sViewHints; }
    /// The tick at which the hint the mouse rests on is due to show, or the shown one to go;
    /// LPeriodical::kNoDeadline when neither waits.
    static UInt32 NextDeadline();

protected:
    void ExecuteSelf(MessageT inMessage, void* ioParam) override;

private:
    LView* OutermostView() const;

    WindowRef mWindow = nullptr;
    HintResData mData;
    UInt32 mTimeOutStop = kNoStop;
    Rect mHintRect = {0, 0, 0, 0};
    std::string mText;
    UInt32 mDelayStop = 0;
    LPane* mHintPane = nullptr;
    static LHintAttachment* sCurrentHint;
    static LHintAttachment* sWaitingHint; // the mouse entered its pane; it shows once the delay is over
    static bool sViewHints;
};
