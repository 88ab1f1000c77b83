/*
 * Puts the TXN calls over a text engine: an opaque object pairs the engine, which holds the text,
 * selection and undo, with scroll bars that listen to it. Calls check their arguments, turn tags,
 * offsets and encodings into the engine's terms, and leave the editing to it. Typed text arrives
 * by two paths: key events that the owner passes to TXNKeyDown, and a text input handler on the
 * window, present only while the object has the focus. That handler carries a bare pointer to the
 * object, so focus changes, deletion and window disposal have to keep its fields and the list of
 * listening objects in step.
 */
#include "toolbox/ui/textedit/MacTextEditor.h"

#include "toolbox/fonts/ATSUnicode.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRegion.h"
#include "toolbox/ui/Cursors.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/text/TextTranscode.h"
#include "toolbox/ui/Windows.h"
#include "toolbox/ui/textedit/TextDrag.h"
#include "toolbox/ui/textedit/TextEngine.h"
#include "toolbox/ui/textedit/TextInput.h"
#include "toolbox/ui/textedit/TextScrollBars.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using grix::textedit::AttributeChange;
using grix::textedit::EditAction;
using grix::textedit::Justification;
using grix::textedit::TextAttributes;
using grix::textedit::TextEngine;
using grix::textedit::TextScrollBars;

// The address of this object is the text input handler's user data, so it must stay put while it
// listens. Members are destroyed in reverse order, so the scroll bars go before the engine they
// refer to.
struct OpaqueTXNObject {
    OpaqueTXNObject(CGrafPtr port, const Rect& frame, TXNFrameOptions options)
        : engine(port, frame),
          scrollBars(engine, options & kTXNWantVScrollBarMask, options & kTXNWantHScrollBarMask)
    {
        engine.SetOneLine(options & kTXNSingleLineOnlyMask);
    }
    // The handler must go before the members do, or the next text input event in the window would
    // reach a deleted object. An object that is not listening passes through without effect.
    ~OpaqueTXNObject() { ListenForTextInput(false); }
    void ListenForTextInput(bool listen);

    TextEngine engine;
    TextScrollBars scrollBars; // after the engine, which it listens to
    // The same for every object: it lets TXNActivate refuse a wrong frame, but does not tell one
    // object from another.
    TXNFrameID frameID = 1;
    // Kept just as the caller gave them, for TXNGetFontDefaults to hand back; only the first one
    // reaches the engine.
    std::vector<TXNMacOSPreferredFontDescription> fontDefaults;
    // While focused in a window: the handler of the window's text input.
    WindowRef inputWindow = nullptr;
    // Set and cleared together with inputWindow and this object's entry in Listening(); code that
    // changes one must change all three.
    EventHandlerRef inputHandler = nullptr;
};

namespace {

// Serves only to refuse a second TXNInitTextension; the other calls work without looking at it.
bool sInitialized = false;

// Cuts an offset to the text's length, so a caller may pass a huge one to mean the end: in a text
// of 10 units, 4 stays 4 and 500 becomes 10.
TXNOffset EndOf(TXNObject object, TXNOffset offset)
{
    return std::min<TXNOffset>(offset, object->engine.Length());
}

// On success the caller owns the new handle; on failure out keeps its old value. Size 0 gives an
// empty handle, not an error.
OSStatus NewHandleWith(const void* bytes, size_t size, Handle* out)
{
    Handle handle = NewHandle(Size(size));
    // A null handle must not be reported as noErr, so memFullErr stands in when MemError has
    // nothing to say.
    if (!handle)
        return MemError() ? MemError() : memFullErr;
    // An empty text may have no buffer at all, and memcpy must not be given a null pointer even
    // for 0 bytes.
    if (size)
        std::memcpy(*handle, bytes, size);
    *out = handle;
    return noErr;
}

// A family number and the face bits it has by itself, from an ATSUI font id.
bool FamilyOf(ATSUFontID font, short& family)
{
    // Received because the call asks for it, then dropped: only the family number goes back to the
    // caller.
    Style intrinsic = normal;
    return ATSUFontIDtoFOND(font, &family, &intrinsic) == noErr;
}

// Objects listening to their window's text input: a window disposed of takes their handlers along.
std::vector<TXNObject>& Listening()
{
    // The pointers own nothing. Each object takes itself out when it stops listening, which its
    // destructor sees to.
    static std::vector<TXNObject> objects;
    return objects;
}

// Called as a window is disposed of. Several objects may listen in one window, so the whole list
// is searched. The handlers go with the window and are not removed here; clearing the fields keeps
// a later ListenForTextInput(false) from removing a handler that is gone, and lets the object
// listen again on a new focus.
void ForgetWindow(WindowRef window)
{
    std::erase_if(Listening(), [window](TXNObject object) {
        if (object->inputWindow != window)
            return false;
        object->inputWindow = nullptr;
        object->inputHandler = nullptr;
        return true;
    });
}

// Text input to the focused object: an input method's text being composed, and typed text
// Mac Roman cannot carry (the rest comes as key-downs, through the owner's key filter).
OSStatus ObjectTextInput(EventHandlerCallRef, EventRef event, void* userData)
{
    TXNObject object = static_cast<TXNObject>(userData);
    // Whatever the failure, eventNotHandledErr lets the event travel on to the next handler.
    if (grix::textedit::TakeTextInput(object->engine, event) != noErr)
        return eventNotHandledErr;
    object->engine.Draw();
    return noErr;
}

} // namespace

// Brings the handler to the state asked for, so repeated calls change nothing: a second true finds
// the handler there, and a second false finds none. An object without a port, or whose port is not
// a window's, gets no handler.
void OpaqueTXNObject::ListenForTextInput(bool listen)
{
    if (inputHandler && !listen) {
        RemoveEventHandler(inputHandler);
        inputHandler = nullptr;
        inputWindow = nullptr;
        std::erase(Listening(), this);
        return;
    }
    WindowRef window = engine.Port() ? GetWindowFromPort(engine.Port()) : nullptr;
    if (inputHandler || !listen || !window)
        return;
    static const EventTypeSpec kinds[] = {{kEventClassTextInput, kEventTextInputUpdateActiveInputArea},
                                          {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent}};
    // The count given here must match the entries in kinds.
    if (InstallEventHandler(GetWindowEventTarget(window), NewEventHandlerUPP(ObjectTextInput), 2, kinds, this,
                            &inputHandler)
        != noErr)
        return;
    // Recorded only after the handler is in, so a failed installation leaves no entry in the list
    // and a later focus can try again.
    inputWindow = window;
    Listening().push_back(this);
    grix::ui::AddWindowDisposeListener(ForgetWindow);
}

namespace grix::textedit {

// A way to the engine for code that holds just the opaque object; the pointer is good only while
// that object lives.
TextEngine* EngineOf(TXNObject object)
{
    return object ? &object->engine : nullptr;
}

TextScrollBars* ScrollBarsOf(TXNObject object)
{
    return object ? &object->scrollBars : nullptr;
}

} // namespace grix::textedit

// The fonts and options are ignored; only the flag changes. A second call fails until
// TXNTerminateTextension clears it.
OSStatus TXNInitTextension(const TXNMacOSPreferredFontDescription[], ItemCount, TXNInitOptions)
{
    if (sInitialized)
        return kTXNAlreadyInitializedErr;
    sInitialized = true;
    return noErr;
}

void TXNTerminateTextension()
{
    sInitialized = false;
}

// Makes an object with empty text: a file to read from is refused, as are file types other than 0,
// plain text and Unicode text. The object variable is written last, so after an error the caller's
// variable is as it was.
OSStatus TXNNewObject(const FSSpec* iFileSpec, WindowPtr iWindow, const Rect* iFrame, TXNFrameOptions iFrameOptions,
                      TXNFrameType, TXNFileType iFileType, TXNPermanentTextEncodingType, TXNObject* oTXNObject,
                      TXNFrameID* oTXNFrameID, TObjectRefcon)
{
    if (!oTXNObject || iFileSpec || (iFileType != 0 && iFileType != kTXNTextFile && iFileType != kTXNUnicodeTextData))
        return paramErr;
    // The frame given wins, then the window's whole port; with neither, the frame is empty until
    // TXNSetFrameBounds sets one.
    Rect frame = {0, 0, 0, 0};
    if (iFrame)
        frame = *iFrame;
    else if (iWindow)
        frame = iWindow->portRect;
    try {
        auto object = std::make_unique<OpaqueTXNObject>(iWindow, frame, iFrameOptions);
        if (oTXNFrameID)
            *oTXNFrameID = object->frameID;
        *oTXNObject = object.release();
    } catch (const std::bad_alloc&) {
        // Callers expect a result code, so running out of memory is turned into one here.
        return memFullErr;
    }
    return noErr;
}

// Null is allowed, as delete ignores it. The destructor takes the input handler off the window.
void TXNDeleteObject(TXNObject iTXNObject)
{
    delete iTXNObject;
}

// Controls are applied one by one, in order. An unknown tag stops the loop but undoes nothing:
// margins followed by an unknown tag give paramErr with the new margins in force.
OSStatus TXNSetTXNObjectControls(TXNObject iTXNObject, Boolean iClearAll, ItemCount iControlCount,
                                 const TXNControlTag iControlTags[], const TXNControlData iControlData[])
{
    if (!iTXNObject || (iControlCount > 0 && (!iControlTags || !iControlData)))
        return paramErr;
    TextEngine& engine = iTXNObject->engine;
    // Cleared before the loop, so that tags in the same call are laid over the defaults and not
    // wiped by them.
    if (iClearAll) {
        engine.SetMargins(0, 0, 0, 0);
        engine.SetWordWrap(true);
        engine.SetJustification(Justification::kFlushLeft);
    }
    for (ItemCount i = 0; i < iControlCount; ++i) {
        const TXNControlData& data = iControlData[i];
        switch (iControlTags[i]) {
        case kTXNMarginsTag:
            if (!data.marginsPtr)
                return paramErr;
            engine.SetMargins(data.marginsPtr->topMargin, data.marginsPtr->leftMargin, data.marginsPtr->bottomMargin,
                              data.marginsPtr->rightMargin);
            break;
        case kTXNWordWrapStateTag:
            engine.SetWordWrap(data.uValue == kTXNAutoWrap);
            break;
        case kTXNJustificationTag:
            // Every value other than right and centre ends as flush left, with no error to the
            // caller.
            engine.SetJustification(data.sValue == kTXNFlushRight ? Justification::kFlushRight
                                    : data.sValue == kTXNCenter  ? Justification::kCentre
                                                                 : Justification::kFlushLeft);
            break;
        case kTXNLineDirectionTag:  // the layout finds each run's direction itself
        case kTXNUseInlineInputTag: // input methods hand over finished text
        case kTXNUseFontSubstitution:
            break;
        default:
            return paramErr;
        }
    }
    return noErr;
}

// A count of 0 empties the stored list but leaves the engine's default look as it is.
OSStatus TXNSetFontDefaults(TXNObject iTXNObject, ItemCount iCount, const TXNMacOSPreferredFontDescription iFontDefaults[])
{
    if (!iTXNObject || (iCount > 0 && !iFontDefaults))
        return paramErr;
    iTXNObject->fontDefaults.assign(iFontDefaults, iFontDefaults + iCount);
    if (iCount > 0) {
        TextAttributes look;
        // A separate variable, so a font without a family leaves look.font at its own default;
        // this is not an error.
        short family = 1;
        if (FamilyOf(iFontDefaults[0].fontID, family))
            look.font = family;
        // Sizes are 16.16 fixed point: 12 points are 12 << 16, or 786432. This size replaces zero
        // and negative ones.
        look.size = iFontDefaults[0].pointSize > 0 ? iFontDefaults[0].pointSize : 12 << 16;
        look.face = iFontDefaults[0].fontStyle;
        iTXNObject->engine.SetDefaultAttributes(look);
    }
    return noErr;
}

// Works in two steps: a null array asks how many there are, then a call with an array fills it.
OSStatus TXNGetFontDefaults(TXNObject iTXNObject, ItemCount* ioCount, TXNMacOSPreferredFontDescription iFontDefaults[])
{
    if (!iTXNObject || !ioCount)
        return paramErr;
    const auto& defaults = iTXNObject->fontDefaults;
    if (!iFontDefaults) {
        *ioCount = ItemCount(defaults.size());
        return noErr;
    }
    // With 3 stored and room for 2, two are copied and the count comes back as 2, so only the null
    // call tells the full number.
    const ItemCount count = std::min<ItemCount>(*ioCount, ItemCount(defaults.size()));
    std::copy(defaults.begin(), defaults.begin() + count, iFontDefaults);
    *ioCount = count;
    return noErr;
}

OSStatus TXNSetBackground(TXNObject iTXNObject, const TXNBackground* iBackgroundInfo)
{
    if (!iTXNObject || !iBackgroundInfo || iBackgroundInfo->bgType != kTXNBackgroundTypeRGB)
        return paramErr;
    iTXNObject->engine.SetBackground(iBackgroundInfo->bg);
    return noErr;
}

void TXNSetFrameBounds(TXNObject iTXNObject, SInt32 iTop, SInt32 iLeft, SInt32 iBottom, SInt32 iRight, TXNFrameID)
{
    if (!iTXNObject)
        return;
    // Rect has 16-bit sides. A plain cast would turn 40000 into -25536; the clamp gives 32767.
    auto clamp = [](SInt32 v) { return SInt16(std::clamp<SInt32>(v, -0x7FFF, 0x7FFF)); };
    // A bottom above the top, or a right before the left, collapses to an empty frame: top 50 and
    // bottom 20 give 50 and 50.
    const Rect frame = {clamp(iTop), clamp(iLeft), clamp(std::max(iTop, iBottom)), clamp(std::max(iLeft, iRight))};
    iTXNObject->engine.SetFrame(frame);
}

// Replaces the range with the data. The text is converted in full before the engine is touched, so
// a refused call changes nothing.
OSStatus TXNSetData(TXNObject iTXNObject, TXNDataType iDataType, const void* iDataPtr, ByteCount iDataSize,
                    TXNOffset iStartOffset, TXNOffset iEndOffset)
{
    if (!iTXNObject || (!iDataPtr && iDataSize > 0))
        return paramErr;
    std::vector<UniChar> text;
    if (iDataType == kTXNUnicodeTextData) {
        // Half a unit cannot be stored: 5 bytes are refused, not cut to 4.
        if (iDataSize % sizeof(UniChar) != 0)
            return paramErr;
        text.resize(iDataSize / sizeof(UniChar));
        if (iDataSize)
            std::memcpy(text.data(), iDataPtr, iDataSize);
    } else if (iDataType == kTXNTextData) {
        grix::text::DecodeText(kTextEncodingMacRoman, iDataPtr, iDataSize, text);
    } else {
        return kTXNDataTypeNotAllowedErr;
    }
    const TXNOffset end = EndOf(iTXNObject, iEndOffset);
    // Keeps the start from passing the end: in a text of 20 units, 30 to 10 becomes 10 to 10,
    // which inserts at 10 and replaces nothing.
    iTXNObject->engine.SetText(std::min(EndOf(iTXNObject, iStartOffset), end), end, text);
    return noErr;
}

OSStatus TXNGetDataEncoded(TXNObject iTXNObject, TXNOffset iStartOffset, TXNOffset iEndOffset, Handle* oDataHandle,
                           TXNDataType iEncoding)
{
    if (!iTXNObject || !oDataHandle)
        return paramErr;
    const TXNOffset end = EndOf(iTXNObject, iEndOffset);
    const TXNOffset start = std::min(EndOf(iTXNObject, iStartOffset), end);
    // Points into the engine's own storage, so it must be used before the text changes.
    const UniChar* units = iTXNObject->engine.Storage().Units() + start;
    if (iEncoding == kTXNUnicodeTextData)
        return NewHandleWith(units, (end - start) * sizeof(UniChar), oDataHandle);
    if (iEncoding != kTXNTextData)
        return kTXNDataTypeNotAllowedErr;
    // Offsets count UTF-16 units, but the handle's size must come from the encoded text: a
    // surrogate pair is two units and becomes a single '?'.
    std::string roman;
    grix::text::EncodeText(kTextEncodingMacRoman, units, end - start, roman);
    return NewHandleWith(roman.data(), roman.size(), oDataHandle);
}

OSStatus TXNGetData(TXNObject iTXNObject, TXNOffset iStartOffset, TXNOffset iEndOffset, Handle* oDataHandle)
{
    return TXNGetDataEncoded(iTXNObject, iStartOffset, iEndOffset, oDataHandle, kTXNUnicodeTextData);
}

// The size as UTF-16, two bytes a unit: 10 units give 20, whatever encoding the data came in.
ByteCount TXNDataSize(TXNObject iTXNObject)
{
    return iTXNObject ? ByteCount(iTXNObject->engine.Length() * sizeof(UniChar)) : 0;
}

ItemCount TXNGetChangeCount(TXNObject iTXNObject)
{
    return iTXNObject ? iTXNObject->engine.ChangeCount() : 0;
}

// Collects the attributes into one change and applies it after the loop, so a bad tag, font or
// colour leaves the text untouched, even when good attributes came before it.
OSStatus TXNSetTypeAttributes(TXNObject iTXNObject, ItemCount iAttrCount, const TXNTypeAttributes iAttributes[],
                              TXNOffset iStartOffset, TXNOffset iEndOffset)
{
    if (!iTXNObject || (iAttrCount > 0 && !iAttributes))
        return paramErr;
    AttributeChange change;
    // One action names the whole change, and the last attribute decides it: font then size gives
    // kChangeSize.
    EditAction action = EditAction::kChangeStyle;
    for (ItemCount i = 0; i < iAttrCount; ++i) {
        const TXNTypeAttributes& attribute = iAttributes[i];
        switch (attribute.tag) {
        case kTXNQDFontFamilyIDAttribute:
            change.setFont = true;
            change.to.font = SInt16(attribute.data.dataValue);
            action = EditAction::kChangeFont;
            break;
        case kTXNATSUIFontIDAttribute:
            if (!FamilyOf(attribute.data.dataValue, change.to.font))
                return kATSUInvalidFontErr;
            change.setFont = true;
            action = EditAction::kChangeFont;
            break;
        case kTXNQDFontSizeAttribute:
            change.setSize = true;
            // Taken as 16.16 already, without a shift: 12 points must come as 786432, not as 12.
            change.to.size = Fixed(attribute.data.dataValue);
            action = EditAction::kChangeSize;
            break;
        case kTXNQDFontStyleAttribute:
            change.setFace = true;
            change.to.face = Style(attribute.data.dataValue);
            action = EditAction::kChangeStyle;
            break;
        case kTXNQDFontColorAttribute:
            // A colour comes by pointer, unlike the other attributes; the size must match because
            // that many bytes are copied from it.
            if (!attribute.data.dataPtr || attribute.size != sizeof(RGBColor))
                return paramErr;
            change.setColor = true;
            std::memcpy(&change.to.color, attribute.data.dataPtr, sizeof(RGBColor));
            action = EditAction::kChangeColor;
            break;
        default:
            return kTXNAttributeTagInvalidForRunErr;
        }
    }
    const TXNOffset end = EndOf(iTXNObject, iEndOffset);
    iTXNObject->engine.ChangeAttributes(std::min(EndOf(iTXNObject, iStartOffset), end), end, change, action);
    return noErr;
}

OSStatus TXNSetSelection(TXNObject iTXNObject, TXNOffset iStartOffset, TXNOffset iEndOffset)
{
    if (!iTXNObject)
        return paramErr;
    // Offsets go through as given, not cut by EndOf as in TXNSetData; the engine has to deal with
    // their range and order.
    iTXNObject->engine.SetSelection(iStartOffset, iEndOffset);
    return noErr;
}

void TXNGetSelection(TXNObject iTXNObject, TXNOffset* oStartOffset, TXNOffset* oEndOffset)
{
    if (!iTXNObject)
        return;
    if (oStartOffset)
        *oStartOffset = iTXNObject->engine.SelectionStart();
    if (oEndOffset)
        *oEndOffset = iTXNObject->engine.SelectionEnd();
}

void TXNShowSelection(TXNObject iTXNObject, Boolean iShowEnd)
{
    if (iTXNObject) {
        iTXNObject->engine.ShowSelection(iShowEnd);
        iTXNObject->engine.Draw();
    }
}

void TXNSelectAll(TXNObject iTXNObject)
{
    if (iTXNObject)
        iTXNObject->engine.SelectAll();
}

void TXNFocus(TXNObject iTXNObject, Boolean iBecomingFocused)
{
    if (!iTXNObject)
        return;
    iTXNObject->engine.SetFocus(iBecomingFocused);
    // The handler follows the focus: an object left listening could take text meant for another
    // one in the same window.
    iTXNObject->ListenForTextInput(iBecomingFocused);
}

OSStatus TXNActivate(TXNObject iTXNObject, TXNFrameID iTXNFrameID, TXNScrollBarState iActiveState)
{
    if (!iTXNObject)
        return paramErr;
    if (iTXNFrameID != iTXNObject->frameID)
        return kTXNInvalidFrameIDErr;
    iTXNObject->scrollBars.SetAlwaysActive(iActiveState == kScrollBarsAlwaysActive);
    return noErr;
}

void TXNDraw(TXNObject iTXNObject, GWorldPtr iDrawPort)
{
    if (!iTXNObject)
        return;
    iTXNObject->engine.Draw(iDrawPort);
    // The scroll bars are controls of the object's window: drawn there only.
    if (!iDrawPort || iDrawPort == iTXNObject->engine.Port())
        iTXNObject->scrollBars.Draw();
}

void TXNIdle(TXNObject iTXNObject)
{
    if (iTXNObject)
        iTXNObject->engine.Idle(TickCount());
}

// With no object there is nothing to wake for, so the answer is the longest sleep and sets no
// limit on the caller's wait.
UInt32 TXNGetSleepTicks(TXNObject iTXNObject)
{
    return iTXNObject ? iTXNObject->engine.SleepTicks(TickCount()) : 0xFFFFFFFF;
}

OSStatus TXNGetLineCount(TXNObject iTXNObject, ItemCount* oLineTotal)
{
    if (!iTXNObject || !oLineTotal)
        return paramErr;
    *oLineTotal = ItemCount(iTXNObject->engine.Lines().Count());
    return noErr;
}

// Handles the whole press: it returns only after FollowDrag sees the button released, or once the
// scroll bars have taken the click.
void TXNClick(TXNObject iTXNObject, const EventRecord* iEvent)
{
    if (!iTXNObject || !iEvent)
        return;
    TextEngine& engine = iTXNObject->engine;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    // GlobalToLocal and GetMouse work in the current port, so the engine's port must stay set
    // through the whole drag, not just for the first point.
    if (CGrafPtr port = engine.Port())
        SetGWorld(port, nullptr);
    Point where = iEvent->where;
    GlobalToLocal(&where);
    // The scroll bars are asked first, so a click on them does not move the selection. This early
    // way out has to restore the port itself.
    if (iTXNObject->scrollBars.Track(where)) {
        SetGWorld(savedPort, savedDevice);
        return;
    }
    engine.MouseDown(where, iEvent->modifiers, iEvent->when);
    // Starts from the point MouseDown was given, so only movement away from it, or holding beyond
    // the view, extends the drag. The empty function is called after each step, where nothing more
    // is needed here.
    grix::textedit::FollowDrag(
        engine, where,
        [] {
            Point now;
            GetMouse(&now);
            return now;
        },
        [] {});
    SetGWorld(savedPort, savedDevice);
}

void TXNKeyDown(TXNObject iTXNObject, const EventRecord* iEvent)
{
    if (!iTXNObject || !iEvent)
        return;
    // The low byte of the message is one Mac Roman character, decoded before the engine sees it:
    // 0x8E becomes U+00E9. Other characters come through ObjectTextInput.
    const UInt8 code = UInt8(iEvent->message & charCodeMask);
    std::vector<UniChar> unit;
    grix::text::DecodeText(kTextEncodingMacRoman, &code, 1, unit);
    if (!unit.empty())
        iTXNObject->engine.KeyDown(unit.data(), 1, iEvent->modifiers);
}

// Sets the cursor for the mouse's place and narrows the caller's region to where that cursor
// holds, so that leaving the region is the sign to call again.
void TXNAdjustCursor(TXNObject iTXNObject, RgnHandle ioCursorRgn)
{
    if (!iTXNObject)
        return;
    TextEngine& engine = iTXNObject->engine;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    // GetMouse and LocalToGlobal both depend on the current port; in another port the test and the
    // region would be off by its origin.
    if (CGrafPtr port = engine.Port())
        SetGWorld(port, nullptr);
    Point mouse;
    GetMouse(&mouse);
    const bool over = engine.WantsIBeam(mouse);
    SetThemeCursor(over ? kThemeIBeamCursor : kThemeArrowCursor);
    if (ioCursorRgn) {
        // The I-beam's area: the frame but for the scroll bars, in global coordinates.
        auto global = [](Rect r) {
            Point topLeft{r.top, r.left}, bottomRight{r.bottom, r.right};
            LocalToGlobal(&topLeft);
            LocalToGlobal(&bottomRight);
            return Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
        };
        const Rect frame = global(engine.Frame());
        const Rect bars[] = {global(engine.VerticalBarRect()), global(engine.HorizontalBarRect())};
        RgnHandle area = NewRgn();
        RgnHandle bar = NewRgn();
        RectRgn(area, &frame);
        // An empty bar rectangle takes nothing away, so a frame without scroll bars needs no case
        // of its own.
        for (const Rect& r : bars) {
            RectRgn(bar, &r);
            DiffRgn(area, bar, area);
        }
        DisposeRgn(bar);
        // Over the text, the region becomes the I-beam's area. Elsewhere that area is cut out of
        // the region passed in, so the caller must supply one that already covers where the arrow
        // applies.
        if (over)
            CopyRgn(area, ioCursorRgn);
        else
            DiffRgn(ioCursorRgn, area, ioCursorRgn);
        DisposeRgn(area);
    }
    SetGWorld(savedPort, savedDevice);
}

Boolean TXNCanUndo(TXNObject iTXNObject, TXNActionKey* oTXNActionKey)
{
    // Has no value until CanUndo returns true, so it must not be read before that test.
    EditAction action;
    if (!iTXNObject || !iTXNObject->engine.CanUndo(&action))
        return false;
    // The number is passed on unchanged, so the values of EditAction must stay those that callers
    // know as TXNActionKey.
    if (oTXNActionKey)
        *oTXNActionKey = TXNActionKey(action);
    return true;
}

Boolean TXNCanRedo(TXNObject iTXNObject, TXNActionKey* oTXNActionKey)
{
    EditAction action;
    if (!iTXNObject || !iTXNObject->engine.CanRedo(&action))
        return false;
    if (oTXNActionKey)
        *oTXNActionKey = TXNActionKey(action);
    return true;
}

void TXNUndo(TXNObject iTXNObject)
{
    if (iTXNObject)
        iTXNObject->engine.Undo();
}

void TXNRedo(TXNObject iTXNObject)
{
    if (iTXNObject)
        iTXNObject->engine.Redo();
}

OSStatus TXNCut(TXNObject iTXNObject)
{
    return iTXNObject ? iTXNObject->engine.Cut() : paramErr;
}

OSStatus TXNCopy(TXNObject iTXNObject)
{
    return iTXNObject ? iTXNObject->engine.Copy() : paramErr;
}

OSStatus TXNPaste(TXNObject iTXNObject)
{
    return iTXNObject ? iTXNObject->engine.Paste() : paramErr;
}

OSStatus TXNClear(TXNObject iTXNObject)
{
    if (!iTXNObject)
        return paramErr;
    iTXNObject->engine.Clear();
    return noErr;
}

OSStatus TXNConvertToPublicScrap()
{
    // The engine's styled text goes straight to the current scrap, so there is no private copy to
    // convert, in this direction or the other.
    return noErr;
}

OSStatus TXNConvertFromPublicScrap()
{
    return noErr;
}

// Asks about the scrap alone and needs no object, so a menu can be set up before one exists.
Boolean TXNIsScrapPastable()
{
    return TextEngine::ScrapHasText();
}
