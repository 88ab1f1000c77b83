/*
 * Wraps a text engine object as a control and commander. Setting up creates the object without a
 * port; FocusText builds it anew in the window's port once there is one, and must come before
 * anything the engine draws. Keys arrive two ways, as key-downs and as text input events from the
 * window, and KeyStatus judges the characters of both. The user's edits run through ChangeText,
 * which broadcasts the value message when the engine's change count has moved; values set by code
 * bypass it and send none from here.
 */
#include "app/CTxnEditField.h"

#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "framework/ui/SMouseDownEvent.h"
#include "framework/ui/UTextTraits.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/Theme.h"
#include "toolbox/ui/Windows.h"
#include "toolbox/ui/textedit/TextEngine.h"
#include "toolbox/ui/textedit/TextInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr UniChar kZeroWidthSpace = 0x200B;
// The engine's frame lies this far inside the pane; the border inside that by one.
constexpr SInt16 kFrameInset = 4;
constexpr SInt16 kBorderInset = 3;
constexpr SInt16 kUndoNames = 500, kRedoNames = 501;
constexpr TXNActionKey kLastNamedAction = 14;

void ThrowIfEngineError(OSStatus inError)
{
    if (inError != noErr)
        Throw_(inError);
}

// The UTF-16 units of a handle without zero-width spaces.
std::vector<UniChar> UnitsOf(Handle inText)
{
    // The handle stays the caller's to dispose of; null gives no units.
    std::vector<UniChar> units;
    if (!inText)
        return units;
    const size_t count = size_t(GetHandleSize(inText)) / sizeof(UniChar);
    const auto* chars = reinterpret_cast<const UniChar*>(*inText);
    units.reserve(count);
    std::copy_if(chars, chars + count, std::back_inserter(units), [](UniChar c) { return c != kZeroWidthSpace; });
    return units;
}

// The ASCII digits, signs, points and exponent letters the text starts with after blanks.
std::string NumberPrefix(const std::vector<UniChar>& inUnits)
{
    std::string out;
    size_t i = 0;
    while (i < inUnits.size() && (inUnits[i] == ' ' || inUnits[i] == '\t'))
        ++i;
    // The range is checked before narrowing to char: U+0131 would otherwise become 0x31, the digit
    // 1.
    for (; i < inUnits.size() && inUnits[i] < 0x80; ++i) {
        const char c = char(inUnits[i]);
        // Only the kind of character is checked, not its place: "-1.5e3 kg" gives "-1.5e3", but
        // "1-2" passes whole, and the number parsers stop where the number ends.
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-' && c != '+' && c != '.' && c != 'e' && c != 'E')
            break;
        out += c;
    }
    return out;
}

} // namespace

CTxnEditField::CTxnEditField(LStream* inStream)
    : LControl(inStream)
    , LCommander(LCommander::GetDefaultCommander())
{
    *inStream >> mInfo.frameType >> mInfo.lineDirection;
    for (SInt16& margin : mInfo.margins)
        *inStream >> margin;
    *inStream >> mInfo.flags;
    for (UInt16& part : mInfo.background)
        *inStream >> part;
    // This number and the string after the next reads are taken only to move the stream past them,
    // so that whatever reads next starts in the right place.
    UInt16 unused = 0;
    *inStream >> unused >> mInfo.textTraitsID >> mInfo.keyFilter >> mInfo.maxChars;
    Str255 notUsed;
    inStream->ReadPString(notUsed);
    Init();
}

CTxnEditField::CTxnEditField(const SPaneInfo& inPaneInfo, LCommander* inSuper, const TxnEditFieldInfo& inInfo,
    MessageT inValueMessage)
    : LControl(inPaneInfo, SControlInfo{inValueMessage, 0, 0, 0})
    , LCommander(inSuper)
    , mInfo(inInfo)
{
    // mInfo stays in use after this: FocusText sets the replacement object up from the same
    // record.
    Init();
}

CTxnEditField::~CTxnEditField()
{
    // The handler was registered with this field as its data, so it must go before the field does.
    RemoveMLTEKeyUpHandler();
    TXNDeleteObject(mObject);
}

void CTxnEditField::Init()
{
    mFlags = mInfo.flags;
    mMaxChars = mInfo.maxChars;
    mKeyFilter = UTxnKeyFilters::SelectTxnKeyFilter(mInfo.keyFilter);
    mScrollBarsStayActive = (mFlags & kTxnScrollBarsAlwaysActive) != 0;
    // The object moves into the window's port when the field first draws there (FocusText).
    mObject = NewObject(nullptr);
    SetInitialOptions();
}

// Gives a fresh object its layout, default look and background. Runs once from Init and again for
// each object FocusText creates, so everything here must come from mInfo and mFlags, not from the
// old object.
void CTxnEditField::SetInitialOptions()
{
    TXNMargins margins{mInfo.margins[0], mInfo.margins[1], mInfo.margins[2], mInfo.margins[3]};
    const TXNControlTag tags[] = {kTXNLineDirectionTag, kTXNMarginsTag, kTXNUseInlineInputTag,
        kTXNWordWrapStateTag, kTXNUseFontSubstitution, kTXNJustificationTag};
    TXNControlData data[6];
    data[0].uValue = mInfo.lineDirection;
    data[1].marginsPtr = &margins;
    data[2].uValue = (mFlags & kTxnNoInlineInput) ? 0 : 1;
    data[3].uValue = kTXNAutoWrap;
    data[4].uValue = 1;
    // Alignment follows the line direction: 0 aligns left, any other value right.
    data[5].sValue = mInfo.lineDirection == 0 ? kTXNFlushLeft : kTXNFlushRight;
    TXNSetTXNObjectControls(mObject, false, 6, tags, data);

    TextTraitsRecord traits;
    UTextTraits::LoadTextTraits(mInfo.textTraitsID, traits);
    grix::textedit::TextAttributes look;
    look.font = UTextTraits::FontNumberOf(traits);
    // Fixed keeps the whole points in the upper 16 bits: 12 becomes 0x000C0000. A size of 0 or
    // less counts as 12.
    look.size = Fixed((traits.size > 0 ? traits.size : 12) << 16);
    look.face = Style(traits.style);
    look.color = traits.color;
    grix::textedit::EngineOf(mObject)->SetDefaultAttributes(look);
    // One zero-width space carries the look into an empty field; it is never read back.
    SetDataInRange(kTXNUnicodeTextData, &kZeroWidthSpace, sizeof kZeroWidthSpace, kTXNStartOffset, kTXNEndOffset);
    RGBColor color = look.color;
    TXNTypeAttributes attributes[3];
    attributes[0] = {kTXNQDFontColorAttribute, sizeof(RGBColor), {}};
    attributes[0].data.dataPtr = &color;
    attributes[1] = {kTXNQDFontFamilyIDAttribute, sizeof(SInt16), {}};
    // Goes through UInt16 first, so that a negative font number is not sign-extended into the
    // upper half.
    attributes[1].data.dataValue = UInt32(UInt16(look.font));
    attributes[2] = {kTXNQDFontSizeAttribute, sizeof(Fixed), {}};
    attributes[2].data.dataValue = UInt32(look.size);
    TXNSetTypeAttributes(mObject, 3, attributes, kTXNStartOffset, kTXNEndOffset);
    TXNBackground background{kTXNBackgroundTypeRGB, {mInfo.background[0], mInfo.background[1], mInfo.background[2]}};
    TXNSetBackground(mObject, &background);
    // Setting the look up is no change of the user's.
    mChangesAtStart = TXNGetChangeCount(mObject);
}

TXNObject CTxnEditField::NewObject(GrafPtr inPort) const
{
    TXNFrameOptions options = kTXNDontDrawCaretWhenInactiveMask;
    if (mFlags & kTxnHorizontalScrollBar)
        options |= kTXNWantHScrollBarMask;
    // A field that does not scroll down is one line, scrolling sideways under the caret.
    if (mFlags & kTxnVerticalScrollBar)
        options |= kTXNWantVScrollBarMask;
    else
        options |= kTXNSingleLineOnlyMask;
    if (!(mFlags & kTxnKeyboardSync))
        options |= kTXNNoKeyboardSyncMask;
    // Empty for now; AlignTextEditRects sets the real frame once the object has a port.
    const Rect frame{};
    TXNObject object = nullptr;
    ThrowIfEngineError(TXNNewObject(nullptr, inPort, &frame, options,
        mInfo.frameType ? mInfo.frameType : kTXNTextEditStyleFrameType, kTXNTextFile, kTXNUnicodeEncoding, &object,
        nullptr, nullptr));
    if (!object)
        Throw_(err_NilPointer);
    return object;
}

// Makes the field ready for the engine to draw: focuses the pane, hides drawing behind an empty
// clip when invisible, moves the object to the window's port if that changed, and fits its frame.
// False means that the field has no port yet and nothing was done.
Boolean CTxnEditField::FocusText()
{
    GrafPtr port = GetMacPort();
    if (!port)
        return false;
    FocusDraw();
    if (!IsVisible()) {
        // The engine draws each change at once: a hidden field leaves the screen alone.
        const Rect nowhere{0, 0, 0, 0};
        ClipRect(&nowhere);
    }
    if (port != mPort) {
        // Into the window's port, keeping the text, its look and the selection.
        Handle text = GetDataInRange(kTXNStartOffset, kTXNEndOffset);
        // Offsets count the zero-width spaces too, and the text taken above still has them, so the
        // selection fits the copied text.
        TXNOffset start = 0, end = 0;
        GetSelectionRange(start, end);
        TXNObject moved = NewObject(port);
        TXNDeleteObject(mObject);
        mObject = moved;
        // Set before the calls below, because SetDataInRange calls FocusText again; with the new
        // port recorded, that inner call does not start another move.
        mPort = port;
        SetInitialOptions();
        if (text) {
            SetDataInRange(kTXNUnicodeTextData, *text, ByteCount(GetHandleSize(text)), kTXNStartOffset, kTXNEndOffset);
            DisposeHandle(text);
        }
        TXNSetSelection(mObject, start, end);
        // A new object knows neither the keyboard focus nor the active state, so both are carried
        // over.
        TXNFocus(mObject, IsTarget());
        grix::textedit::EngineOf(mObject)->SetActive(IsActive());
        if (mKeyHandler) {
            // Heard before the new object's own handler.
            RemoveMLTEKeyUpHandler();
            // Works only after the removal, since it returns at once while mKeyHandler is set.
            InstallMLTEKeyUpHandler();
        }
    }
    AlignTextEditRects();
    return true;
}

void CTxnEditField::AlignTextEditRects()
{
    Rect frame;
    if (!mPort || !CalcLocalFrameRect(frame))
        return;
    InsetRect(&frame, kFrameInset, kFrameInset);
    // A pane 100 wide from 0 gives the engine 4 to 96. The comparison keeps each FocusText from
    // setting the same frame again.
    if (!EqualRect(&frame, &grix::textedit::EngineOf(mObject)->Frame()))
        TXNSetFrameBounds(mObject, frame.top, frame.left, frame.bottom, frame.right, 0);
}

// Text and selection

Boolean CTxnEditField::IsModified() const
{
    return TXNGetChangeCount(mObject) != mChangesAtStart;
}

// The raw text, including any zero-width spaces; the caller disposes of the handle.
Handle CTxnEditField::GetDataInRange(TXNOffset inStart, TXNOffset inEnd) const
{
    Handle text = nullptr;
    ThrowIfEngineError(TXNGetData(mObject, inStart, inEnd, &text));
    return text;
}

// Unicode text is copied without its zero-width spaces; other encodings come straight from the
// engine. The caller owns the handle, which for an empty range of Unicode text has size 0 and is
// not null.
Handle CTxnEditField::GetEncodedTextInRange(TXNOffset inStart, TXNOffset inEnd, TXNDataType inEncoding) const
{
    if (inEncoding != kTXNUnicodeTextData) {
        Handle text = nullptr;
        ThrowIfEngineError(TXNGetDataEncoded(mObject, inStart, inEnd, &text, inEncoding));
        return text;
    }
    Handle raw = GetDataInRange(inStart, inEnd);
    const std::vector<UniChar> units = UnitsOf(raw);
    DisposeHandle(raw);
    Handle text = NewHandle(Size(units.size() * sizeof(UniChar)));
    if (!text)
        Throw_(memFullErr);
    std::memcpy(*text, units.data(), units.size() * sizeof(UniChar));
    return text;
}

Ptr CTxnEditField::GetEncodedTextPtrInRange(
    TXNOffset inStart, TXNOffset inEnd, UInt32& outCount, TXNDataType inEncoding) const
{
    outCount = 0;
    Handle text = GetEncodedTextInRange(inStart, inEnd, inEncoding);
    const Size size = text ? GetHandleSize(text) : 0;
    // Null for empty text, and also when memory runs out; outCount stays 0 in both cases. The
    // caller owns the block.
    Ptr block = size > 0 ? NewPtr(size) : nullptr;
    if (block) {
        std::memcpy(block, *text, size_t(size));
        outCount = UInt32(size / 2);
    }
    DisposeHandle(text);
    return block;
}

void CTxnEditField::SetDataInRange(
    TXNDataType inType, const void* inData, ByteCount inLength, TXNOffset inStart, TXNOffset inEnd)
{
    // The engine draws the change at once, so the port must be focused. Before the first move into
    // a port there is none, and the text is only stored.
    if (mPort)
        FocusText();
    ThrowIfEngineError(TXNSetData(mObject, inType, inData, inLength, inStart, inEnd));
}

void CTxnEditField::SetDataInRange(Handle inData, TXNOffset inStart, TXNOffset inEnd, TXNDataType inType)
{
    if (!inData) {
        SetDataInRange(inType, nullptr, 0, inStart, inEnd);
        return;
    }
    // Locked because the engine gets a plain pointer into the block, which must not move during
    // the call; both ways out unlock it.
    HLock(inData);
    try {
        SetDataInRange(inType, *inData, ByteCount(GetHandleSize(inData)), inStart, inEnd);
    } catch (...) {
        HUnlock(inData);
        throw;
    }
    HUnlock(inData);
}

ByteCount CTxnEditField::GetDataSize() const
{
    return TXNDataSize(mObject);
}

Handle CTxnEditField::CopyUnicodeText() const
{
    return GetEncodedTextInRange(kTXNStartOffset, kTXNEndOffset, kTXNUnicodeTextData);
}

void CTxnEditField::SetUnicodeText(const UniChar* inText, UInt32 inCount)
{
    SetDataInRange(kTXNUnicodeTextData, inText, ByteCount(inCount) * sizeof(UniChar), kTXNStartOffset, kTXNEndOffset);
}

// Counts UTF-16 units without zero-width spaces, so a character outside the basic plane counts as
// 2 towards mMaxChars.
size_t CTxnEditField::TextLength() const
{
    Handle raw = GetDataInRange(kTXNStartOffset, kTXNEndOffset);
    const size_t length = UnitsOf(raw).size();
    DisposeHandle(raw);
    return length;
}

void CTxnEditField::SetSelectionRange(TXNOffset inStart, TXNOffset inEnd)
{
    if (mPort)
        FocusText();
    ThrowIfEngineError(TXNSetSelection(mObject, inStart, inEnd));
}

void CTxnEditField::GetSelectionRange(TXNOffset& outStart, TXNOffset& outEnd) const
{
    TXNGetSelection(mObject, &outStart, &outEnd);
}

void CTxnEditField::ShowSelection(Boolean inShowEnd)
{
    if (FocusText())
        TXNShowSelection(mObject, inShowEnd);
}

void CTxnEditField::SelectAll()
{
    if (mPort)
        FocusText();
    TXNSelectAll(mObject);
}

void CTxnEditField::SetFontDefaults(ItemCount inCount, const TXNMacOSPreferredFontDescription inDefaults[])
{
    ThrowIfEngineError(TXNSetFontDefaults(mObject, inCount, inDefaults));
}

TXNMacOSPreferredFontDescription* CTxnEditField::GetFontDefaults(ItemCount& outCount) const
{
    outCount = 0;
    // Asks for the number first, then fills an array of that size, which the caller frees with
    // delete[].
    ThrowIfEngineError(TXNGetFontDefaults(mObject, &outCount, nullptr));
    if (outCount == 0)
        return nullptr;
    auto* defaults = new TXNMacOSPreferredFontDescription[outCount];
    if (OSStatus err = TXNGetFontDefaults(mObject, &outCount, defaults); err != noErr) {
        delete[] defaults;
        Throw_(err);
    }
    return defaults;
}

// Judges the length as it would be after the selection is replaced. With a maximum of 10, 8 units
// in the field and 3 of them selected, 5 are kept: adding 5 fits, adding 6 does not. A maximum of
// 0 sets no limit.
bool CTxnEditField::TooManyCharacters(UInt32 inAdded) const
{
    if (mMaxChars == 0)
        return false;
    TXNOffset start = 0, end = 0;
    GetSelectionRange(start, end);
    // The selection may include zero-width spaces, which TextLength leaves out; the min keeps the
    // unsigned subtraction from going below 0.
    const UInt64 kept = TextLength() - std::min<UInt64>(TextLength(), end - start);
    return kept + inAdded > mMaxChars;
}

void CTxnEditField::UserChangedText()
{
    if (mValueMessage != msg_Nothing)
        BroadcastMessage(mValueMessage, this);
}

template <class Change>
void CTxnEditField::ChangeText(Change&& inChange)
{
    FocusText();
    // Read after FocusText, which may have replaced the object and with it the count.
    const ItemCount before = TXNGetChangeCount(mObject);
    inChange();
    // Told after the engine changed the text, so listeners read the new one.
    if (TXNGetChangeCount(mObject) != before)
        UserChangedText();
}

// Values

SInt32 CTxnEditField::GetValue() const
{
    Handle raw = GetDataInRange(kTXNStartOffset, kTXNEndOffset);
    const std::string number = NumberPrefix(UnitsOf(raw));
    DisposeHandle(raw);
    size_t at = 0;
    const bool negative = !number.empty() && number[0] == '-';
    if (negative || (!number.empty() && number[0] == '+'))
        ++at;
    SInt64 value = 0;
    // Stops at the first non-digit, so "3.7" gives 3 and "1e5" gives 1. The cap is one above
    // INT32_MAX so that -2147483648 can still be reached, and it keeps long digit strings from
    // overflowing value.
    for (; at < number.size() && std::isdigit(static_cast<unsigned char>(number[at])); ++at)
        value = std::min<SInt64>(value * 10 + (number[at] - '0'), SInt64(INT32_MAX) + 1);
    return SInt32(std::clamp<SInt64>(negative ? -value : value, INT32_MIN, INT32_MAX));
}

void CTxnEditField::SetValue(SInt32 inValue)
{
    // The longest result, "-2147483648", needs 12 bytes with its terminator.
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", int(inValue));
    SelectAll();
    SetDataInRange(kTXNTextData, digits, ByteCount(std::max(length, 0)), kTXNStartOffset, kTXNEndOffset);
}

double CTxnEditField::GetDoubleValue() const
{
    Handle raw = GetDataInRange(kTXNStartOffset, kTXNEndOffset);
    std::string number = NumberPrefix(UnitsOf(raw));
    DisposeHandle(raw);
    // from_chars takes a leading minus but no plus.
    if (!number.empty() && number[0] == '+')
        number.erase(0, 1);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range)
        return number[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // Text without a number at its start gives 0; "1e5" gives 100000.
    return error == std::errc() ? value : 0;
}

void CTxnEditField::SetDoubleValue(double inValue, EFloatFormat inFormat, SInt16 inDigits)
{
    char text[64];
    const int digits = std::clamp<int>(inDigits, 0, 17);
    const int length = std::snprintf(text, sizeof text, inFormat == EFloatFormat::Fixed ? "%.*f" : "%.*e", digits,
        inValue);
    SelectAll();
    // snprintf returns the length the whole text would have had, which can be more than the buffer
    // holds, so the size is capped at 63.
    const ByteCount size = ByteCount(std::clamp(length, 0, int(sizeof text) - 1));
    SetDataInRange(kTXNTextData, text, size, kTXNStartOffset, kTXNEndOffset);
}

// Keys

ETxnKeyStatus CTxnEditField::KeyStatus(const UniChar* inChars, UInt32 inCount, EventModifiers inModifiers) const
{
    if (inCount == 0 || (inModifiers & cmdKey))
        return kTxnKeyPassUp;
    // Action characters are settled by the flags alone and never reach the key filter or the
    // length check: without kTxnOwnActionKeys they go up, with it the flag for Tab (9), Enter (3)
    // or otherwise Return decides.
    if (UTxnKeyFilters::IsActionChar(inChars[0])) {
        if (!(mFlags & kTxnOwnActionKeys))
            return kTxnKeyPassUp;
        const UInt16 goesUp = inChars[0] == 9 ? kTxnTabGoesUp : inChars[0] == 3 ? kTxnEnterGoesUp : kTxnReturnGoesUp;
        return (mFlags & goesUp) ? kTxnKeyPassUp : kTxnKeyInput;
    }
    ETxnKeyStatus status = mKeyFilter(mObject, inChars, inCount);
    if (status == kTxnKeyInput) {
        // Control characters add no text, so only printing ones count against the maximum.
        const auto typed = std::count_if(inChars, inChars + inCount, [](UniChar c) { return c >= 32 && c != 127; });
        if (TooManyCharacters(UInt32(typed)))
            status = kTxnKeyReject;
    }
    return status;
}

Boolean CTxnEditField::HandleKeyPress(const EventRecord& inKeyEvent)
{
    // Only the character code is judged here; the engine later gets the whole event with its
    // modifiers.
    const UniChar key = UniChar(inKeyEvent.message & charCodeMask);
    switch (KeyStatus(&key, 1, inKeyEvent.modifiers)) {
    case kTxnKeyInput:
    case kTxnKeyDelete:
    case kTxnKeyCursor:
    case kTxnKeyExtraEdit: ChangeText([&] { TXNKeyDown(mObject, &inKeyEvent); }); break;
    case kTxnKeyIgnore: break;
    case kTxnKeyReject: SysBeep(1); break;
    case kTxnKeyPassUp: return LCommander::HandleKeyPress(inKeyEvent);
    }
    // A key handled here may have changed the text or the selection, on which the menu items'
    // states depend.
    SetUpdateCommandStatus(true);
    return true;
}

void CTxnEditField::InstallMLTEKeyUpHandler()
{
    WindowRef window = mPort ? GetWindowFromPort(CGrafPtr(mPort)) : nullptr;
    if (mKeyHandler || !window)
        return;
    static const EventTypeSpec kKinds[] = {{kEventClassTextInput, kEventTextInputUpdateActiveInputArea},
        {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent}};
    ThrowIfOSErr_(InstallEventHandler(GetWindowEventTarget(window), NewEventHandlerUPP(HandleMLTEKeyPress), 2,
        kKinds, this, &mKeyHandler));
    mKeyHandlerWindow = window;
}

void CTxnEditField::RemoveMLTEKeyUpHandler()
{
    if (!mKeyHandler)
        return;
    EventHandlerRef handler = mKeyHandler;
    mKeyHandler = nullptr;
    // A window disposed of first took its handlers along.
    if (GetWindowEventTarget(mKeyHandlerWindow))
        RemoveEventHandler(handler);
    mKeyHandlerWindow = nullptr;
}

// Called by the toolbox for the window's text input events. noErr ends an event here;
// eventNotHandledErr lets it go on to other handlers. Exceptions are caught because they must not
// pass through the toolbox's calling code.
OSStatus CTxnEditField::HandleMLTEKeyPress(EventHandlerCallRef inCall, EventRef inEvent, void* inField)
{
    try {
        auto* field = static_cast<CTxnEditField*>(inField);
        // Swallows an input method's inline text when the field has inline input turned off.
        if (GetEventKind(inEvent) == kEventTextInputUpdateActiveInputArea)
            return (field->mFlags & kTxnNoInlineInput) ? OSStatus(noErr) : OSStatus(eventNotHandledErr);
        std::vector<UniChar> units;
        if (!grix::textedit::TextOfInput(inEvent, units))
            return eventNotHandledErr;
        // Several characters (an input method's) are judged as a whole.
        switch (field->KeyStatus(units.data(), UInt32(units.size()), EventModifiers(GetCurrentKeyModifiers()))) {
        case kTxnKeyReject: SysBeep(1); return noErr;
        case kTxnKeyIgnore: return noErr;
        case kTxnKeyPassUp: return eventNotHandledErr;
        default: break;
        }
        // Text Mac Roman carries comes again as key-downs; the rest the engine types here.
        if (grix::textedit::MacRomanCarries(units))
            return eventNotHandledErr;
        OSStatus status = eventNotHandledErr;
        // The next handler is the engine's, which inserts the text; running it inside ChangeText
        // lets the field notice and announce the change.
        field->ChangeText([&] { status = CallNextEventHandler(inCall, inEvent); });
        SetUpdateCommandStatus(true);
        return status;
    } catch (...) {
        return eventNotHandledErr;
    }
}

// Commands

Boolean CTxnEditField::ObeyCommand(CommandT inCommand, void* ioParam)
{
    switch (inCommand) {
    case cmd_Undo: ChangeText([&] { TXNUndo(mObject); }); return true;
    case cmd_Redo: ChangeText([&] { TXNRedo(mObject); }); return true;
    case cmd_Cut: ChangeText([&] { ThrowIfEngineError(TXNCut(mObject)); }); return true;
    case cmd_Copy: ThrowIfEngineError(TXNCopy(mObject)); return true;
    case cmd_Paste:
        ChangeText([&] {
            // What fits the most the field holds, as typing does; a beep says the rest was left out.
            size_t room = SIZE_MAX;
            if (mMaxChars > 0) {
                TXNOffset start = 0, end = 0;
                GetSelectionRange(start, end);
                const size_t kept = TextLength() - std::min<size_t>(TextLength(), end - start);
                // With a maximum of 10, 8 units and 3 of them selected, 5 are kept and room is 5.
                // Text set by code may already exceed the maximum; room is then 0.
                room = kept < mMaxChars ? mMaxChars - kept : 0;
            }
            bool cutShort = false;
            const OSStatus err = grix::textedit::EngineOf(mObject)->Paste(room, &cutShort);
            // No text any more: another program took it after the menu was enabled.
            if (err == noTypeErr)
                cutShort = true;
            else
                ThrowIfEngineError(err);
            if (cutShort)
                SysBeep(1);
        });
        return true;
    case cmd_Clear: ChangeText([&] { ThrowIfEngineError(TXNClear(mObject)); }); return true;
    case cmd_SelectAll: SelectAll(); return true;
    case msg_TabSelect:
        if (!IsEnabled())
            return false;
        SelectAll();
        return true;
    default: return LCommander::ObeyCommand(inCommand, ioParam);
    }
}

void CTxnEditField::FindCommandStatus(
    CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark, Str255 outName)
{
    outEnabled = false;
    outUsesMark = false;
    outMark = 0;
    TXNOffset start = 0, end = 0;
    GetSelectionRange(start, end);
    switch (inCommand) {
    case cmd_Undo:
    case cmd_Redo: {
        TXNActionKey action = 0;
        outEnabled = inCommand == cmd_Undo ? TXNCanUndo(mObject, &action) : TXNCanRedo(mObject, &action);
        // String items start at 1: item 1 when there is nothing to undo or redo, action + 3 for
        // the named ones (0 gives 3, 14 gives 17), 2 for the rest.
        const SInt16 item = !outEnabled ? 1 : action <= kLastNamedAction ? SInt16(action + 3) : 2;
        if (outName)
            GetIndString(outName, inCommand == cmd_Undo ? kUndoNames : kRedoNames, item);
        return;
    }
    case cmd_Cut:
    case cmd_Copy:
    case cmd_Clear: outEnabled = start != end; return;
    case cmd_Paste: outEnabled = TXNIsScrapPastable(); return;
    case cmd_SelectAll: outEnabled = true; return;
    default: LCommander::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
    }
}

void CTxnEditField::SpendTime(const EventRecord&)
{
    if (!FocusText())
        return;
    TXNIdle(mObject);
}

UInt32 CTxnEditField::Deadline() const
{
    const UInt32 wait = TXNGetSleepTicks(mObject);
    // The engine answers 0xFFFFFFFF when it needs no idle time; adding that to the tick count
    // would wrap round to one tick ago.
    return wait == 0xFFFFFFFF ? kNoDeadline : TickCount() + wait;
}

// Drawing and the pane

void CTxnEditField::DrawSelf()
{
    if (!FocusText())
        return;
    TXNDraw(mObject, nullptr);
    RedrawBorder();
}

void CTxnEditField::RedrawBorder()
{
    if (!IsVisible() || !FocusText())
        return;
    Rect frame;
    CalcLocalFrameRect(frame);
    InsetRect(&frame, kBorderInset, kBorderInset);
    const bool active = IsActive() && IsEnabled();
    // The ring lies outside the frame; without focus it is painted over in the window's colour.
    Rect ring = frame;
    // For a pane starting at 0 the ring covers pixels 1 and 2, the border pixel 3, and the
    // engine's frame starts at 4, so none overlaps another.
    InsetRect(&ring, -2, -2);
    PenSize(2, 2);
    const RGBColor ringColour = grix::ui::Colour(mFocusRing && active ? grix::ui::ThemeColour::kHighlight
                                                                       : grix::ui::ThemeColour::kContent);
    RGBForeColor(&ringColour);
    FrameRect(&ring);
    // Back to one pixel, or the border would be 2 pixels thick and reach into the engine's frame.
    PenSize(1, 1);
    const RGBColor line = grix::ui::Colour(active ? grix::ui::ThemeColour::kControlFrame
                                                  : grix::ui::ThemeColour::kFrameInactive);
    RGBForeColor(&line);
    FrameRect(&frame);
}

void CTxnEditField::ClickSelf(const SMouseDownEvent& inMouseDown)
{
    if (!IsTarget())
        SwitchTarget(this);
    // Asked again because the switch may be refused; the click is then dropped.
    if (IsTarget() && FocusText())
        TXNClick(mObject, &inMouseDown.macEvent);
}

void CTxnEditField::BeTarget()
{
    if (FocusText()) {
        TXNFocus(mObject, true);
        if (mFlags & (kTxnHorizontalScrollBar | kTxnVerticalScrollBar))
            TXNActivate(mObject, 0, kScrollBarsAlwaysActive);
        else
            Refresh();
        InstallMLTEKeyUpHandler();
    }
    mFocusRing = (mFlags & kTxnFocusRing) != 0;
    RedrawBorder();
    StartIdling();
}

void CTxnEditField::DontBeTarget()
{
    // While the field is not the target it must hear neither idle time nor the window's text
    // input.
    StopIdling();
    RemoveMLTEKeyUpHandler();
    if (FocusText()) {
        if (mFlags & (kTxnHorizontalScrollBar | kTxnVerticalScrollBar))
            TXNActivate(mObject, 0, mScrollBarsStayActive ? kScrollBarsAlwaysActive : kScrollBarsSyncWithFocus);
        TXNFocus(mObject, false);
    }
    // Cleared before RedrawBorder, which then paints the ring over in the window's colour.
    mFocusRing = false;
    RedrawBorder();
}

void CTxnEditField::ActivateSelf()
{
    if (FocusText())
        grix::textedit::EngineOf(mObject)->SetActive(true);
    if (IsEnabled())
        Refresh();
}

void CTxnEditField::DeactivateSelf()
{
    if (FocusText())
        grix::textedit::EngineOf(mObject)->SetActive(false);
    if (IsEnabled())
        Refresh();
}

void CTxnEditField::EnableSelf()
{
    if (IsActive())
        Draw(nullptr);
}

void CTxnEditField::DisableSelf()
{
    // A disabled field must not keep the keyboard; without a supercommander there is nobody to
    // hand it to.
    if (IsOnDuty() && GetSuperCommander())
        SwitchTarget(GetSuperCommander());
    if (IsActive())
        Draw(nullptr);
}

void CTxnEditField::HideSelf()
{
    if (IsOnDuty() && GetSuperCommander())
        SwitchTarget(GetSuperCommander());
}

void CTxnEditField::ResizeFrameBy(SInt16 inWidthDelta, SInt16 inHeightDelta, Boolean inRefresh)
{
    LControl::ResizeFrameBy(inWidthDelta, inHeightDelta, inRefresh);
    // After the inherited call, so that the engine's frame is computed from the pane's new size.
    AlignTextEditRects();
}

void CTxnEditField::MoveBy(SInt32 inHorizDelta, SInt32 inVertDelta, Boolean inRefresh)
{
    LControl::MoveBy(inHorizDelta, inVertDelta, inRefresh);
    AlignTextEditRects();
}
