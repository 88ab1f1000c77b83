/*
 * Turns mouse movement into help tags. The tracker looks up the pane under the mouse and sends
 * entered, within or left messages to that pane's attachments. The hint starts a delay on
 * entering, places and draws its window once the delay is over, and disposes of it on leaving, a
 * click or the time-out. Two static pointers, to the waiting and to the shown hint, let
 * NextDeadline tell when the tracker next has something to do. CalcHintFrame has to run before
 * DrawHint, which takes its place and size from mHintRect.
 */
#include "app/LHintAttachment.h"

#include "framework/core/LStream.h"
#include "framework/ui/LView.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/UTextTraits.h"
#include "toolbox/fonts/QDText.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/DateTime.h"

#include <algorithm>
#include <vector>

LHintAttachment* LHintAttachment::sCurrentHint = nullptr;
LHintAttachment* LHintAttachment::sWaitingHint = nullptr;
bool LHintAttachment::sViewHints = true;

namespace {

// The mouse rests this long on a pane before its hint shows.
constexpr UInt32 kDelay = 15;
// As a value of mDelayStop this marks a hint that had its turn during the present visit; the next
// msg_MouseEntered overwrites it with a real tick.
constexpr UInt32 kShownForGood = 0x7FFFFFFF;
constexpr SInt16 kGap = 2;          // between the pane, or the frame, and the hint
constexpr SInt16 kBelowMouse = 18;  // a hint at the mouse goes this far below it
constexpr SInt16 kTextInset = 2;
const RGBColor kStandardBackground = {0xFFFF, 0xFFFF, 0xE1E1}; // a help tag's pale yellow
const RGBColor k3DBackground = {0xDEEE, 0xDEEE, 0xDEEE};
const RGBColor kShadow = {0x6FFF, 0x6FFF, 0x6FFF};

// Splits the text at carriage returns. It starts with one empty line, so empty text still gives
// one line, and "a\r" gives two, "a" and an empty one.
std::vector<std::string> LinesOf(const std::string& inText)
{
    std::vector<std::string> lines(1);
    for (char c : inText) {
        if (c == '\r')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

RGBColor ReadColour(LStream& ioStream)
{
    RGBColor colour{};
    ioStream >> colour.red >> colour.green >> colour.blue;
    return colour;
}

bool IsBlack(const RGBColor& inColour)
{
    return inColour.red == 0 && inColour.green == 0 && inColour.blue == 0;
}

} // namespace

// The tracker

LPane* LHintMouseTracker::PaneAt(Point inGlobal, Point& outPortPoint)
{
    WindowRef macWindow = nullptr;
    const WindowPartCode part = FindWindow(inGlobal, &macWindow);
    LWindow* window = macWindow ? LWindow::FetchWindowObject(macWindow) : nullptr;
    // The title bar and other window parts count as no pane, and outPortPoint then keeps what the
    // caller put in it.
    if (!window || (part != inContent && part != inGrow))
        return nullptr;
    outPortPoint = inGlobal;
    window->GlobalToPortPoint(outPortPoint);
    return window->FindDeepSubPaneContaining(outPortPoint.h, outPortPoint.v);
}

void LHintMouseTracker::SpendTime(const EventRecord& inMacEvent)
{
    // The where field of a high-level event holds the event's ID instead of a mouse position, so
    // no pane can be looked up with it.
    if (inMacEvent.what == kHighLevelEvent)
        return;
    Point where = inMacEvent.where;
    Point portPoint{};
    LPane* pane = PaneAt(inMacEvent.where, portPoint);
    LPane* last = LPane::GetLastPaneMoused();
    // The pane being left hears of it before the pane being entered, so a shown hint is wiped
    // before the next one starts its delay. While the pane stays the same it gets msg_MouseWithin,
    // and that message is what notices that a delay or time-out is over.
    if (pane != last) {
        if (last)
            last->ExecuteAttachments(msg_MouseLeft, &where);
        if (pane)
            pane->ExecuteAttachments(msg_MouseEntered, &where);
    } else if (pane) {
        pane->ExecuteAttachments(msg_MouseWithin, &where);
    }
    LPane::MouseIsOver(pane, portPoint, inMacEvent);
}

UInt32 LHintMouseTracker::Deadline() const
{
    return LHintAttachment::NextDeadline();
}

// The attachment

LHintAttachment::LHintAttachment(LStream* inStream)
    : LAttachment(inStream)
{
    // The reads follow the order of the layout data. After the counted text come
    // 2+2+2+2+6+6+1+1+4+2+4 = 32 bytes; the last four go into a local and are dropped, which
    // leaves the stream at the end of the record.
    Str255 text;
    inStream->ReadPString(text);
    mText.assign(reinterpret_cast<const char*>(text + 1), text[0]);
    IndividualHintData& hint = mData.hint;
    *inStream >> mData.stringListID >> mData.stringIndex >> hint.textTraitsID >> hint.position;
    hint.foreground = ReadColour(*inStream);
    hint.background = ReadColour(*inStream);
    *inStream >> hint.use3DEffects >> hint.timesOut >> hint.timeOut >> hint.justification;
    UInt32 reserved = 0;
    *inStream >> reserved;
    if (mText.empty() && mData.stringListID != 0) {
        GetIndString(text, mData.stringListID, mData.stringIndex);
        mText.assign(reinterpret_cast<const char*>(text + 1), text[0]);
    }
}

LHintAttachment::LHintAttachment(const std::string& inText, const HintResData& inData)
    : LAttachment(msg_AnyMessage, true)
    , mData(inData)
    , mText(inText)
{
}

LHintAttachment::~LHintAttachment()
{
    if (mWindow)
        DisposeWindow(mWindow);
    // The static pointers must not outlive the hint, since NextDeadline and the next hint's
    // DrawHint follow them.
    if (sCurrentHint == this)
        sCurrentHint = nullptr;
    if (sWaitingHint == this)
        sWaitingHint = nullptr;
}

UInt32 LHintAttachment::NextDeadline()
{
    UInt32 deadline = LPeriodical::kNoDeadline;
    // Only a hint whose pane still has the mouse hears that its delay is over.
    if (sWaitingHint && sViewHints && sWaitingHint->mHintPane == LPane::GetLastPaneMoused())
        deadline = sWaitingHint->mDelayStop;
    // The earlier of the two ticks wins: with a delay ending at 1015 and a time-out at 1000 the
    // difference is -15, so the time-out is taken. Taking the difference as signed keeps the order
    // right when the tick count wraps. kNoDeadline is tested first because it is no tick to
    // compare with.
    if (sCurrentHint && sCurrentHint->mWindow && sCurrentHint->mData.hint.timesOut
        && sCurrentHint->mTimeOutStop != kNoStop
        && (deadline == LPeriodical::kNoDeadline || SInt32(sCurrentHint->mTimeOutStop - deadline) < 0))
        deadline = sCurrentHint->mTimeOutStop;
    return deadline;
}

void LHintAttachment::SetOwnerHost(LAttachable* inHost)
{
    LAttachment::SetOwnerHost(inHost);
    // A host that is not a pane leaves mHintPane null, and ExecuteSelf then ignores its messages.
    mHintPane = dynamic_cast<LPane*>(inHost);
}

SInt16 LHintAttachment::GetJustification() const
{
    const SInt16 justification = mData.hint.justification;
    // Values outside -2 to 1 count as 0, which DrawHint sets at the left just like -2.
    return justification >= -2 && justification <= 1 ? justification : SInt16(0);
}

Boolean LHintAttachment::Execute(MessageT inMessage, void* ioParam)
{
    if (inMessage != msg_Click && inMessage != msg_KeyPress && inMessage != msg_MouseEntered
        && inMessage != msg_MouseWithin && inMessage != msg_MouseLeft)
        return true;
    ExecuteSelf(inMessage, ioParam);
    return GetExecuteHost();
}

void LHintAttachment::ExecuteSelf(MessageT inMessage, void* ioParam)
{
    if (!mHintPane || !sViewHints)
        return;
    const UInt32 now = TickCount();
    switch (inMessage) {
    case msg_MouseEntered:
        // Entering at tick 1000 makes the hint due at 1015.
        mDelayStop = now + kDelay;
        sWaitingHint = this;
        break;
    case msg_MouseWithin:
        if (now >= mDelayStop && mDelayStop != kShownForGood) {
            if (sWaitingHint == this)
                sWaitingHint = nullptr;
            Point mouse = ioParam ? *static_cast<const Point*>(ioParam) : Point{};
            // The tracker passes a global point, while CalcHintFrame works in the coordinates of
            // the pane's window port.
            if (LWindow* window = LWindow::FetchWindowObject(GetWindowFromPort(CGrafPtr(mHintPane->GetMacPort()))))
                window->GlobalToPortPoint(mouse);
            CalcHintFrame(mouse);
            DrawHint();
            // Set only after DrawHint, which needs the old value to find and wipe the hint shown
            // before this one.
            sCurrentHint = this;
            mDelayStop = kShownForGood; // once per visit
        }
        // With the default time-out a hint placed at tick 1015 goes at 1165. It then stays away
        // until the mouse enters the pane anew.
        if (mData.hint.timesOut && mWindow && now >= mTimeOutStop) {
            WipeHint();
            mDelayStop = kShownForGood;
        }
        break;
    case msg_Click:
    case msg_MouseLeft:
        WipeHint();
        mTimeOutStop = kNoStop;
        if (sWaitingHint == this)
            sWaitingHint = nullptr;
        break;
    default: break;
    }
}

// Climbs to the view that has no superview. A pane without a superview is its own answer if it is
// a view; otherwise the result is null.
LView* LHintAttachment::OutermostView() const
{
    LView* view = mHintPane ? mHintPane->GetSuperView() : nullptr;
    if (!view)
        return dynamic_cast<LView*>(mHintPane);
    while (view->GetSuperView())
        view = view->GetSuperView();
    return view;
}

// Measures the text in the pane's port with the hint's own text traits, places the box by the
// position setting and pushes it inside the outermost view's frame. The time-out is counted from
// here. Without a view or port mHintRect stays as it was.
void LHintAttachment::CalcHintFrame(Point inMouse)
{
    mTimeOutStop = mData.hint.timesOut ? TickCount() + mData.hint.timeOut : kNoStop;
    LView* outer = OutermostView();
    GrafPtr port = mHintPane ? mHintPane->GetMacPort() : nullptr;
    if (!outer || !port)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(port);
    UTextTraits::SetPortTextTraits(mData.hint.textTraitsID);
    FontInfo font{};
    GetFontInfo(&font);
    const SInt16 lineHeight = SInt16(font.ascent + font.descent + font.leading);
    SInt16 widest = 0;
    const std::vector<std::string> lines = LinesOf(mText);
    for (const std::string& line : lines)
        widest = std::max(widest, TextWidth(line.data(), 0, SInt16(std::min<size_t>(line.size(), 255))));
    SetPort(saved);
    // One pixel is added and the width is rounded up to even, then kTextInset is added on both
    // sides: a widest line of 60 gives 61, 62 and a box of 66.
    SInt16 width = SInt16(widest + 1);
    width = SInt16(width + (width & 1));
    const SInt16 boxWidth = SInt16(width + 4), boxHeight = SInt16(lines.size() * lineHeight + 4);

    Rect pane{}, frame{};
    mHintPane->CalcPortFrameRect(pane);
    outer->CalcPortFrameRect(frame);
    Rect box{};
    switch (GetHintPosition()) {
    case 1:
    case 3:
        // Centred on the pane: for a pane from 100 to 180 and a box of 66, left is 100 + 40 - 33 =
        // 107.
        box.left = SInt16(pane.left + (pane.right - pane.left) / 2 - boxWidth / 2);
        if (GetHintPosition() == 1)
            box.top = SInt16(pane.top - kGap - boxHeight);
        else
            box.top = SInt16(pane.bottom + kGap);
        break;
    case 2:
        box.left = SInt16(pane.left - kGap - boxWidth);
        box.top = SInt16(pane.top + boxHeight / 2);
        break;
    case 4:
        box.left = SInt16(pane.right + kGap);
        box.top = SInt16(pane.top + boxHeight / 2);
        break;
    default:
        box.left = inMouse.h;
        box.top = SInt16(inMouse.v + kBelowMouse);
        break;
    }
    box.right = SInt16(box.left + boxWidth);
    box.bottom = SInt16(box.top + boxHeight);
    // Kept inside the window's frame.
    if (box.left < frame.left)
        OffsetRect(&box, SInt16(frame.left + kGap - box.left), 0);
    // In a frame from 0 to 200, a box from 190 to 256 moves by 198 - 256 = -58 to 132. The left
    // edge is tested again because a box wider than the frame would now stick out there; the top
    // is tested after the bottom for the same reason, so the start of the text stays in view.
    if (box.right > frame.right) {
        OffsetRect(&box, SInt16(frame.right - kGap - box.right), 0);
        if (box.left < frame.left)
            OffsetRect(&box, SInt16(frame.left + kGap - box.left), 0);
    }
    if (box.bottom > frame.bottom)
        OffsetRect(&box, 0, SInt16(frame.bottom - kGap - box.bottom));
    if (box.top < frame.top)
        OffsetRect(&box, 0, SInt16(frame.top + kGap - box.top));
    mHintRect = box;
}

void LHintAttachment::DrawHint()
{
    if (mText.empty() || !mHintPane)
        return;
    LWindow* owner = LWindow::FetchWindowObject(GetWindowFromPort(CGrafPtr(mHintPane->GetMacPort())));
    if (!owner)
        return;
    if (sCurrentHint && sCurrentHint != this)
        sCurrentHint->WipeHint(); // one hint at a time
    Point topLeft{mHintRect.top, mHintRect.left};
    owner->PortToGlobalPoint(topLeft);
    const Rect global{topLeft.v, topLeft.h, SInt16(topLeft.v + mHintRect.bottom - mHintRect.top),
        SInt16(topLeft.h + mHintRect.right - mHintRect.left)};
    // A window that is already there is painted again instead of making a second one.
    if (!mWindow && CreateNewWindow(kHelpWindowClass, 0, &global, &mWindow) != noErr)
        return;
    ShowWindow(mWindow);

    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(GetWindowPort(mWindow));
    UTextTraits::SetPortTextTraits(mData.hint.textTraitsID);
    // Two black colours stand for a hint without colours of its own. Only then does use3DEffects
    // have a say, in the background here and in the shadow below.
    const bool standard = IsBlack(mData.hint.foreground) && IsBlack(mData.hint.background);
    const RGBColor background = standard ? (mData.hint.use3DEffects ? k3DBackground : kStandardBackground)
                                          : mData.hint.background;
    const RGBColor text = mData.hint.foreground;
    Rect box{0, 0, SInt16(global.bottom - global.top), SInt16(global.right - global.left)};
    RGBForeColor(&background);
    PaintRect(&box);
    // The shadow takes the last row and column. The box then shrinks by one so that the frame
    // drawn next does not cover it: in a 66 by 28 box the shadow runs along row 27 and column 65.
    if (mData.hint.use3DEffects && standard) {
        RGBForeColor(&kShadow);
        MoveTo(SInt16(box.left + 1), SInt16(box.bottom - 1));
        LineTo(SInt16(box.right - 1), SInt16(box.bottom - 1));
        LineTo(SInt16(box.right - 1), SInt16(box.top + 1));
        --box.right;
        --box.bottom;
    }
    RGBForeColor(&text);
    FrameRect(&box);
    FontInfo font{};
    GetFontInfo(&font);
    const SInt16 lineHeight = SInt16(font.ascent + font.descent + font.leading);
    // Text is drawn from its baseline, so the first line starts an ascent below the inset.
    SInt16 baseline = SInt16(box.top + kTextInset + font.ascent);
    for (const std::string& line : LinesOf(mText)) {
        const short length = short(std::min<size_t>(line.size(), 255));
        const SInt16 width = TextWidth(line.data(), 0, length);
        SInt16 left = SInt16(box.left + kTextInset);
        if (GetJustification() == 1)
            left = SInt16(box.left + (box.right - box.left - width) / 2);
        else if (GetJustification() == -1)
            left = SInt16(box.right - kTextInset - width);
        MoveTo(left, baseline);
        DrawText(line.data(), 0, length);
        baseline = SInt16(baseline + lineHeight);
    }
    // Drawing collects in the port's buffer; the flush brings the tag to the screen at once.
    QDFlushPortBuffer(GetWindowPort(mWindow), nullptr);
    SetPort(saved);
}

// May be called with no hint showing, as on leaving a pane too early. It empties mHintRect, so the
// frame has to be calculated again before the next DrawHint.
void LHintAttachment::WipeHint()
{
    if (mWindow) {
        // The help tag goes with what it covered; the window below redraws that itself.
        DisposeWindow(mWindow);
        mWindow = nullptr;
    }
    if (sCurrentHint == this)
        sCurrentHint = nullptr;
    mHintRect = Rect{0, 0, 0, 0};
}
