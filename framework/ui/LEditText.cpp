/*
 * Runs a one-line text field on a TXN text object. The object is first made without a port, and
 * FocusText rebuilds it in the window's port, keeps its bounds right and prepares drawing, so it
 * comes before engine calls that may draw. Keys arrive through HandleKeyPress, and text that no
 * key-down carries through the Carbon handler TextInput. Both check filter and length, let the
 * engine do the edit and compare its change count to decide on TextChanged. Being the target
 * switches the handler and the idling on and off.
 */
#include "framework/ui/LEditText.h"

#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "framework/ui/SMouseDownEvent.h"
#include "framework/ui/UTextTraits.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/Theme.h"
#include "toolbox/ui/Windows.h"
#include "toolbox/ui/textedit/TextEngine.h"
#include "toolbox/ui/textedit/TextInput.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr SInt16 kTextInset = 3; // between the field's frame and its text

// The field is one line, scrolling sideways under the caret.
TXNObject NewTXN(GrafPtr inPort, const Rect& inFrame)
{
    TXNObject object = nullptr;
    ThrowIfOSErr_(TXNNewObject(nullptr, inPort, &inFrame, kTXNSingleLineOnlyMask, kTXNTextEditStyleFrameType,
        kTXNTextFile, kTXNSystemDefaultEncoding, &object, nullptr, nullptr));
    return object;
}

// Keys that delete or move the caret. HandleKeyPress lets them past the filter and the length
// limit, so a full field can still be edited.
bool IsEditingKey(UInt8 inChar)
{
    switch (inChar) {
    case kBackspaceCharCode:
    case kDeleteCharCode:
    case kLeftArrowCharCode:
    case kRightArrowCharCode:
    case kUpArrowCharCode:
    case kDownArrowCharCode:
    case kHomeCharCode:
    case kEndCharCode:
        return true;
    default:
        return false;
    }
}

} // namespace

// A limit outside 1 to 254 becomes 255, the most a Str255 can hold: 0 and 300 both give 255, while
// 20 stays 20.
LEditText::LEditText(const SPaneInfo& inPaneInfo, LCommander* inSuperCommander, ConstStr255Param inText,
    ResIDT inTextTraitsID, MessageT inValueMessage, SInt16 inMaxChars, EKeyFilter inKeyFilter)
    : LControl(inPaneInfo, SControlInfo { inValueMessage, 0, 0, 0 })
    , LCommander(inSuperCommander)
    , mMaxChars(inMaxChars > 0 && inMaxChars < 255 ? inMaxChars : SInt16(255))
    , mKeyFilter(inKeyFilter)
{
    // The object has to exist before the traits are set, since they are applied to it at once, and
    // the text comes last so that it takes on that look.
    mTXN = NewTXN(nullptr, Rect {});
    SetTextTraitsID(inTextTraitsID);
    ReplaceText(inText + 1, inText[0]);
}

LEditText::LEditText(LStream* inStream)
    : LControl(inStream, SControlInfo {})
    , LCommander(LCommander::GetDefaultCommander())
{
    // The reads below follow the order of the layout data: value message, text, traits ID, length
    // limit, filter. Each read starts where the one before stopped, so the order cannot change
    // without the data.
    Str255 text;
    ResIDT traitsID = 0;
    SInt16 maxChars = 0;
    UInt8 filter = 0;
    *inStream >> mValueMessage;
    inStream->ReadPString(text);
    *inStream >> traitsID >> maxChars >> filter;
    mMaxChars = maxChars > 0 && maxChars < 255 ? maxChars : SInt16(255);
    // A byte above the last filter kind means no filter, which keeps mKeyFilter within the values
    // KeyPassesFilter handles.
    mKeyFilter = filter <= UInt8(EKeyFilter::PrintingChar) ? EKeyFilter(filter) : EKeyFilter::None;
    mTXN = NewTXN(nullptr, Rect {});
    SetTextTraitsID(traitsID);
    ReplaceText(text + 1, text[0]);
}

LEditText::~LEditText()
{
    // The event handler holds a plain pointer to this field, so it has to be gone before the field
    // is.
    ListenForTextInput(false);
    TXNDeleteObject(mTXN);
}

// Readies the port, the clip and the text object for an engine call. False means the pane has no
// port and nothing was touched; true means mTXN lives in the pane's port with bounds that match
// its frame.
Boolean LEditText::FocusText()
{
    GrafPtr port = GetMacPort();
    if (!port)
        return false;
    FocusDraw();
    if (!IsVisible()) {
        // The engine draws each change at once: a hidden field must leave the screen alone.
        const Rect nowhere { 0, 0, 0, 0 };
        ClipRect(&nowhere);
    }
    Rect frame;
    CalcLocalFrameRect(frame);
    // Takes the inset off every side: a frame 100 wide and 22 high leaves 94 by 16 for the text.
    InsetRect(&frame, kTextInset, kTextInset);
    if (port != mPort) {
        // Into the new port, keeping the text, its look and the selection.
        TXNObject moved = NewTXN(port, frame);
        Handle text = nullptr;
        TXNOffset start = 0, end = 0;
        // The selection and the text are taken from the old object before it is deleted; the
        // selection is put back after the text, as its offsets mean nothing in an empty object.
        TXNGetSelection(mTXN, &start, &end);
        if (TXNGetData(mTXN, kTXNStartOffset, kTXNEndOffset, &text) == noErr && text) {
            // The text moves as Unicode, so characters outside Mac Roman survive the change of
            // port.
            TXNSetData(moved, kTXNUnicodeTextData, *text, ByteCount(GetHandleSize(text)), kTXNStartOffset,
                kTXNEndOffset);
            DisposeHandle(text);
        }
        TXNDeleteObject(mTXN);
        mTXN = moved;
        // Has to be set before ApplyTextTraits, which calls FocusText again. That inner call then
        // finds the port unchanged and only checks the bounds; otherwise a field going from one
        // window to another would start the move over and over.
        mPort = port;
        ApplyTextTraits();
        TXNSetSelection(mTXN, start, end);
        // Focus and active state belong to the text object, so the new one has to be told both.
        TXNFocus(mTXN, IsTarget());
        grix::textedit::EngineOf(mTXN)->SetActive(IsActive());
        if (IsTarget()) {
            // Heard before the new object's own handler.
            ListenForTextInput(false);
            // Works only after the call above has cleared mTextInput, because installing does
            // nothing while a handler is recorded. The new handler goes on the new port's window.
            ListenForTextInput(true);
        }
        return true;
    }
    if (!EqualRect(&frame, &grix::textedit::EngineOf(mTXN)->Frame()))
        TXNSetFrameBounds(mTXN, frame.top, frame.left, frame.bottom, frame.right, 0);
    return true;
}

// Replaces the whole text without a broadcast, so the constructors can use it; SetDescriptor and
// SetValue call TextChanged themselves.
void LEditText::ReplaceText(const UInt8* inText, size_t inLength)
{
    // Mac Roman uses one byte for a character, so the limit in characters also serves as one in
    // bytes: with a limit of 20, a text of 30 bytes keeps its first 20.
    inLength = std::min<size_t>(inLength, size_t(mMaxChars));
    FocusText();
    TXNSetData(mTXN, kTXNTextData, inText, inLength, kTXNStartOffset, kTXNEndOffset);
}

size_t LEditText::TextLength() const
{
    // Counts UTF-16 units: "abc" takes 6 bytes and gives 3, and a character stored as a surrogate
    // pair counts as 2.
    return TXNDataSize(mTXN) / sizeof(UniChar);
}

StringPtr LEditText::GetDescriptor(Str255 outText) const
{
    // Set first, so a fetch that fails leaves an empty string.
    outText[0] = 0;
    Handle text = nullptr;
    if (TXNGetDataEncoded(mTXN, kTXNStartOffset, kTXNEndOffset, &text, kTXNTextData) != noErr || !text)
        return outText;
    const size_t length = std::min<size_t>(size_t(GetHandleSize(text)), 255);
    outText[0] = UInt8(length);
    std::memcpy(outText + 1, *text, length);
    DisposeHandle(text);
    return outText;
}

void LEditText::SetDescriptor(ConstStr255Param inText)
{
    ReplaceText(inText + 1, inText[0]);
    TextChanged();
}

// Reads the whole text as a decimal number with an optional sign. "-42" starts at the second
// character, builds 4 and then 42, and gives -42; "12a", a lone sign and an empty field all give
// 0.
SInt32 LEditText::GetValue() const
{
    Str255 text;
    GetDescriptor(text);
    size_t at = 1;
    const bool negative = text[0] > 0 && text[1] == '-';
    if (negative || (text[0] > 0 && text[1] == '+'))
        ++at;
    int64_t value = 0;
    for (; at <= text[0]; ++at) {
        if (text[at] < '0' || text[at] > '9')
            return 0;
        // The cap is one above INT32_MAX, so any number of digits stays far from overflowing 64
        // bits while "-2147483648" still comes out exactly. "9999999999" stops at 2147483648 and
        // the clamp below makes it 2147483647.
        value = std::min<int64_t>(value * 10 + (text[at] - '0'), int64_t(INT32_MAX) + 1);
    }
    return SInt32(std::clamp<int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX));
}

void LEditText::SetValue(SInt32 inValue)
{
    // The longest result, "-2147483648", takes 11 characters and the terminator.
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", int(inValue));
    ReplaceText(reinterpret_cast<const UInt8*>(digits), size_t(std::max(length, 0)));
    TextChanged();
}

void LEditText::SelectAll()
{
    FocusText();
    TXNSelectAll(mTXN);
}

void LEditText::SetSelection(UInt32 inStart, UInt32 inEnd)
{
    FocusText();
    TXNSetSelection(mTXN, inStart, inEnd);
}

void LEditText::GetSelection(UInt32& outStart, UInt32& outEnd) const
{
    TXNOffset start = 0, end = 0;
    TXNGetSelection(mTXN, &start, &end);
    outStart = start;
    outEnd = end;
}

void LEditText::SetTextTraitsID(ResIDT inTextTraitsID)
{
    TextTraitsRecord traits;
    UTextTraits::LoadTextTraits(inTextTraitsID, traits);
    mTextTraitsID = inTextTraitsID;
    SetTextTraits(traits);
}

void LEditText::SetTextTraits(const TextTraitsRecord& inTraits)
{
    mTraits = inTraits;
    ApplyTextTraits();
    Refresh();
}

void LEditText::ApplyTextTraits()
{
    grix::textedit::TextAttributes look;
    look.font = UTextTraits::FontNumberOf(mTraits);
    // Fixed keeps the whole points in its upper 16 bits: 12 points become 12 << 16 = 786432. A
    // size of 0 or less takes the system font's.
    look.size = Fixed((mTraits.size > 0 ? mTraits.size : grix::ui::kSystemFontSize) << 16);
    look.face = Style(mTraits.style);
    look.color = mTraits.color;
    // An empty field types in the look; a text given later takes the look of the text it replaces.
    grix::textedit::EngineOf(mTXN)->SetDefaultAttributes(look);
    // The colour attribute carries only a pointer, so this copy has to live until
    // TXNSetTypeAttributes has returned.
    RGBColor color = look.color;
    TXNTypeAttributes attributes[4];
    attributes[0] = { kTXNQDFontFamilyIDAttribute, sizeof(SInt16), {} };
    // Going through UInt16 stops a negative font number from spreading its sign into the upper
    // half: -1 goes in as 65535.
    attributes[0].data.dataValue = UInt32(UInt16(look.font));
    attributes[1] = { kTXNQDFontSizeAttribute, sizeof(Fixed), {} };
    attributes[1].data.dataValue = UInt32(look.size);
    attributes[2] = { kTXNQDFontStyleAttribute, sizeof(Style), {} };
    attributes[2].data.dataValue = UInt32(look.face);
    attributes[3] = { kTXNQDFontColorAttribute, sizeof(RGBColor), {} };
    attributes[3].data.dataPtr = &color;
    // mPort stays null until FocusText has moved the object into a port; before that there is
    // nothing to draw into.
    if (mPort)
        FocusText();
    TXNSetTypeAttributes(mTXN, 4, attributes, kTXNStartOffset, kTXNEndOffset);
}

Boolean LEditText::KeyPassesFilter(UInt8 inChar) const
{
    if (IsEditingKey(inChar))
        return true;
    switch (mKeyFilter) {
    case EKeyFilter::None:
        return true;
    case EKeyFilter::Integer:
        return inChar >= '0' && inChar <= '9';
    case EKeyFilter::NegativeInteger: {
        if (inChar >= '0' && inChar <= '9')
            return true;
        // A minus sign passes only where it would become the first character. It may replace a
        // selection that begins at offset 0, but with the caret after "12" it is refused.
        UInt32 start = 0, end = 0;
        GetSelection(start, end);
        return inChar == '-' && start == 0;
    }
    case EKeyFilter::PrintingChar:
        // Shuts out the control characters and Delete; bytes from 0x80 up, such as Mac Roman
        // accented letters, pass.
        return inChar >= 0x20 && inChar != 0x7F;
    }
    return true;
}

Boolean LEditText::HandleKeyPress(const EventRecord& inKeyEvent)
{
    const UInt8 key = UInt8(inKeyEvent.message & charCodeMask);
    // Keys for the tab group, the dialog and the menus go on up.
    if ((inKeyEvent.modifiers & cmdKey) || key == kTabCharCode || key == kReturnCharCode || key == kEnterCharCode
        || key == kEscapeCharCode)
        return LCommander::HandleKeyPress(inKeyEvent);
    // A refused key still counts as handled, so it does not travel on to the commanders above.
    if (!KeyPassesFilter(key)) {
        SysBeep(1);
        return true;
    }
    if (!IsEditingKey(key)) {
        UInt32 start = 0, end = 0;
        GetSelection(start, end);
        // The key replaces the selection, so selected characters do not count. With a limit of 10
        // and 10 characters, selecting 3 leaves 7 and the key is taken; with nothing selected, 10
        // >= 10 refuses it.
        if (TextLength() - (end - start) >= size_t(mMaxChars)) {
            SysBeep(1);
            return true;
        }
    }
    FocusText();
    // Caret moves leave the change count as it is, so only a real edit reaches TextChanged.
    const ItemCount before = TXNGetChangeCount(mTXN);
    TXNKeyDown(mTXN, &inKeyEvent);
    if (TXNGetChangeCount(mTXN) != before)
        TextChanged();
    return true;
}

Boolean LEditText::ObeyCommand(CommandT inCommand, void* ioParam)
{
    switch (inCommand) {
    case msg_TabSelect:
        // A hidden or disabled field answers false and keeps its selection as it was.
        if (!IsEnabled() || !IsVisible())
            return false;
        SelectAll();
        return true;
    case cmd_SelectAll:
        SelectAll();
        return true;
    case cmd_Copy:
        TXNCopy(mTXN);
        return true;
    case cmd_Cut:
    case cmd_Paste:
    case cmd_Clear: {
        FocusText();
        const ItemCount before = TXNGetChangeCount(mTXN);
        if (inCommand == cmd_Cut) {
            TXNCut(mTXN);
        } else if (inCommand == cmd_Paste) {
            // What fits the length limit, as typing does; a beep says the rest was left out.
            UInt32 start = 0, end = 0;
            GetSelection(start, end);
            const size_t kept = TextLength() - (end - start);
            bool cutShort = false;
            // The first argument is the room left: with a limit of 20, 18 characters and 3 of them
            // selected, 15 are kept and 5 may come in. The comparison guards the unsigned
            // subtraction, which would wrap to a huge number if kept were above the limit.
            grix::textedit::EngineOf(mTXN)->Paste(kept < size_t(mMaxChars) ? size_t(mMaxChars) - kept : 0, &cutShort);
            if (cutShort)
                SysBeep(1);
        } else {
            TXNClear(mTXN);
        }
        if (TXNGetChangeCount(mTXN) != before)
            TextChanged();
        return true;
    }
    default:
        return LCommander::ObeyCommand(inCommand, ioParam);
    }
}

void LEditText::FindCommandStatus(
    CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark, Str255 outName)
{
    UInt32 start = 0, end = 0;
    GetSelection(start, end);
    switch (inCommand) {
    case cmd_Cut:
    case cmd_Copy:
    case cmd_Clear:
        outEnabled = start != end;
        return;
    case cmd_Paste:
        outEnabled = TXNIsScrapPastable();
        return;
    case cmd_SelectAll:
        outEnabled = TextLength() > 0;
        return;
    default:
        LCommander::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
    }
}

void LEditText::SpendTime(const EventRecord&)
{
    if (FocusText())
        TXNIdle(mTXN);
}

UInt32 LEditText::Deadline() const
{
    const UInt32 wait = TXNGetSleepTicks(mTXN);
    // Turns a wait into a point in time: at tick 1000 a wait of 30 gives 1030. The largest value
    // means no wake-up is needed and is caught first, since adding it would wrap round to tick
    // 999.
    return wait == 0xFFFFFFFF ? kNoDeadline : TickCount() + wait;
}

void LEditText::DrawSelf()
{
    if (!FocusText())
        return;
    Rect frame;
    CalcLocalFrameRect(frame);
    const RGBColor line = grix::ui::Colour(grix::ui::ThemeColour::kControlFrame);
    RGBForeColor(&line);
    FrameRect(&frame);
    DrawFocusRing();
    TXNDraw(mTXN, nullptr);
}

void LEditText::DrawFocusRing()
{
    Rect ring;
    CalcLocalFrameRect(ring);
    // The ring lies just outside the frame: a frame 100 wide gives a rectangle of 104, and the
    // 2-pixel pen, which FrameRect keeps inside the rectangle, fills exactly the added border.
    InsetRect(&ring, -2, -2);
    // When the field is not the active target the ring is painted in the content colour, which
    // wipes out an earlier one; callers therefore use the same method to show and to remove it.
    const RGBColor colour = grix::ui::Colour(
        IsTarget() && IsActive() ? grix::ui::ThemeColour::kHighlight : grix::ui::ThemeColour::kContent);
    RGBForeColor(&colour);
    PenSize(2, 2);
    FrameRect(&ring);
    // The pen belongs to the port, which other panes draw in too, so its size must not stay at 2.
    PenNormal();
}

void LEditText::ClickSelf(const SMouseDownEvent& inMouseDown)
{
    if (!IsTarget())
        SwitchTarget(this);
    // Asked again because the switch may not have gone through; without the target the click does
    // not reach the engine.
    if (IsTarget() && FocusText())
        TXNClick(mTXN, &inMouseDown.macEvent);
}

void LEditText::BeTarget()
{
    if (FocusExposed())
        DrawFocusRing();
    FocusText();
    TXNFocus(mTXN, true);
    ListenForTextInput(true);
    StartIdling();
}

void LEditText::DontBeTarget()
{
    if (FocusExposed())
        DrawFocusRing();
    FocusText();
    ListenForTextInput(false);
    TXNFocus(mTXN, false);
    StopIdling();
}

// Safe to repeat: installing with a handler in place and removing with none both do nothing. A
// target field with no port yet gets no handler here; FocusText installs it once the field is in a
// window.
void LEditText::ListenForTextInput(bool inListen)
{
    if (mTextInput && !inListen) {
        // A window disposed of first took its handlers along.
        if (GetWindowEventTarget(mTextInputWindow))
            RemoveEventHandler(mTextInput);
        mTextInput = nullptr;
        mTextInputWindow = nullptr;
        return;
    }
    WindowRef window = mPort ? GetWindowFromPort(CGrafPtr(mPort)) : nullptr;
    if (mTextInput || !inListen || !window)
        return;
    static const EventTypeSpec kKinds[] = { { kEventClassTextInput, kEventTextInputUpdateActiveInputArea },
        { kEventClassTextInput, kEventTextInputUnicodeForKeyEvent } };
    // Carbon calls the handler installed last before earlier ones on the same target, so TextInput
    // can judge the text before the engine sees it.
    if (InstallEventHandler(GetWindowEventTarget(window), NewEventHandlerUPP(TextInput), 2, kKinds, this, &mTextInput)
        == noErr)
        mTextInputWindow = window;
}

OSStatus LEditText::TextInput(EventHandlerCallRef inCall, EventRef inEvent, void* inField)
{
    auto* field = static_cast<LEditText*>(inField);
    // The engine draws what it takes: into the field's place.
    field->FocusText();
    std::vector<UniChar> units;
    // An input method's text being composed is the engine's; text a key-down carries comes
    // through HandleKeyPress.
    if (GetEventKind(inEvent) != kEventTextInputUnicodeForKeyEvent || !grix::textedit::TextOfInput(inEvent, units)
        || units.empty() || (GetCurrentKeyModifiers() & cmdKey) || grix::textedit::MacRomanCarries(units))
        return eventNotHandledErr;
    UInt32 start = 0, end = 0;
    field->GetSelection(start, end);
    const bool numeric = field->mKeyFilter == EKeyFilter::Integer || field->mKeyFilter == EKeyFilter::NegativeInteger;
    // Here the whole text is taken or refused, not cut to fit: with a limit of 10 and 9 units
    // kept, a character of 2 units makes 11 and is turned away.
    if (numeric || field->TextLength() - (end - start) + units.size() > size_t(field->mMaxChars)) {
        // Refused as a key would be; an input method's text goes with it.
        grix::textedit::EngineOf(field->mTXN)->SetComposition({}, 0);
        TXNDraw(field->mTXN, nullptr);
        SysBeep(1);
        // Reporting the event as handled keeps it from the engine, which would otherwise type the
        // refused text.
        return noErr;
    }
    const ItemCount before = TXNGetChangeCount(field->mTXN);
    const OSStatus status = CallNextEventHandler(inCall, inEvent); // the engine types it
    if (TXNGetChangeCount(field->mTXN) != before)
        field->TextChanged();
    return status;
}

void LEditText::ActivateSelf()
{
    FocusText();
    grix::textedit::EngineOf(mTXN)->SetActive(true);
    // The ring's colour depends on the active state, so it is drawn anew when that changes.
    if (FocusExposed())
        DrawFocusRing();
}

void LEditText::DeactivateSelf()
{
    FocusText();
    grix::textedit::EngineOf(mTXN)->SetActive(false);
    if (FocusExposed())
        DrawFocusRing();
}

void LEditText::TextChanged()
{
    // A field set to msg_Nothing stays silent. Listeners get the field itself, not its value, and
    // ask it for the text or the number.
    if (mValueMessage != msg_Nothing)
        BroadcastMessage(mValueMessage, this);
}
