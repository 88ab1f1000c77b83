#include "toolbox/events/Events.h"

#include "toolbox/display/Display.h"
#include "toolbox/events/EventInternals.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRegion.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/text/TextCodec.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>
#include <deque>

using grix::display::Input;
using grix::display::InputKind;

namespace grix::events {

namespace {

struct EventState {
    EventHooks hooks;
    std::deque<EventRecord> held; // converted events that waited for their mask
    Point mouse{0, 0};
    bool buttonDown = false;
    UInt16 modifiers = 0;
    bool wasSuspended = false; // the window lost the focus since it last had it
};

EventState& State()
{
    static EventState state;
    return state;
}

EventModifiers CurrentModifiers()
{
    const EventState& s = State();
    return EventModifiers((s.modifiers & ~btnState) | (s.buttonDown ? 0 : btnState));
}

UInt32 TimeOf(const Input& in)
{
    return in.when ? in.when : TickCount();
}

bool Matches(EventMask mask, EventKind what)
{
    return what < 16 && (mask & (1u << what)) != 0;
}

bool IsMouse(const Input& in)
{
    return in.kind == InputKind::kMouseMove || in.kind == InputKind::kMouseDown || in.kind == InputKind::kMouseUp;
}

// A script's input carries its time: taking it sets the clock (never back), which then
// stands until the script's next stamp, however long the test takes meanwhile.
void TakeTime(const Input& in)
{
    if (in.when && !display::TheBackend().Live())
        text::SetScriptedTickCount(std::max(in.when, TickCount()));
}

// While the button is held, the first mouse input waiting: what ends a drag or moves it. Keys,
// text, the wheel and the window's changes that come meanwhile wait behind it for after the drag.
std::deque<Input>::iterator NextMouseInput(std::deque<Input>& pending)
{
    return std::find_if(pending.begin(), pending.end(), IsMouse);
}

// Typed text goes to the focus as a Unicode text event first; what nobody takes becomes key-downs.
void OfferText(const Input& in)
{
    EventState& s = State();
    const std::vector<UniChar> units = text::ToUTF16(in.text);
    if (units.empty())
        return;
    // The characters in Mac Roman, for the classic key-downs (those without a form are left out).
    static std::unique_ptr<text::TextCodec> roman = text::MakeTextCodec(0);
    std::vector<UInt8> bytes;
    for (size_t i = 0; i < units.size(); ++i) {
        const UniChar* in16 = &units[i];
        UInt8 out[4];
        UInt8* o = out;
        if (roman && roman->Encode(in16, &units[i] + 1, o, out + sizeof out) == text::CodecStop::kDone && o > out)
            bytes.push_back(out[0]);
    }
    EventRecord key{keyDown, bytes.empty() ? 0u : bytes[0], TimeOf(in), s.mouse, EventModifiers(in.modifiers)};
    if (s.hooks.focusTarget) {
        EventRef keyboard = nullptr, textEvent = nullptr;
        CreateEvent(nullptr, kEventClassKeyboard, kEventRawKeyDown, 0, 0, &keyboard);
        CreateEvent(nullptr, kEventClassTextInput, kEventTextInputUnicodeForKeyEvent, 0, 0, &textEvent);
        AttachEventRecord(keyboard, key);
        const UInt32 mods = in.modifiers;
        SetEventParameter(keyboard, kEventParamKeyModifiers, typeUInt32, sizeof mods, &mods);
        if (!bytes.empty())
            SetEventParameter(keyboard, kEventParamKeyMacCharCodes, typeChar, 1, bytes.data());
        SetEventParameter(textEvent, kEventParamTextInputSendText, typeUnicodeText, UInt32(units.size() * 2),
                          units.data());
        SetEventParameter(textEvent, kEventParamTextInputSendKeyboardEvent, typeEventRef, sizeof keyboard, &keyboard);
        ReleaseEvent(keyboard);
        const OSStatus handled = SendEventToEventTarget(
            textEvent, static_cast<EventTargetRef>(s.hooks.focusTarget()));
        ReleaseEvent(textEvent);
        if (handled != eventNotHandledErr)
            return;
    }
    for (UInt8 c : bytes) {
        key.message = c;
        s.held.push_back(key);
    }
}

void OfferWheel(const Input& in)
{
    EventState& s = State();
    s.mouse = in.where;
    void* target = s.hooks.targetAt ? s.hooks.targetAt(in.where) : nullptr;
    EventRef wheel = nullptr;
    if (CreateEvent(nullptr, kEventClassMouse, kEventMouseWheelMoved, 0, 0, &wheel) != noErr)
        return;
    const SInt32 delta = in.wheelDelta;
    const UInt32 mods = in.modifiers;
    const UInt16 axis = in.horizontal ? kEventMouseWheelAxisX : kEventMouseWheelAxisY;
    SetEventParameter(wheel, kEventParamMouseLocation, typeQDPoint, sizeof in.where, &in.where);
    SetEventParameter(wheel, kEventParamMouseWheelDelta, typeSInt32, sizeof delta, &delta);
    SetEventParameter(wheel, kEventParamMouseWheelAxis, typeMouseWheelAxis, sizeof axis, &axis);
    SetEventParameter(wheel, kEventParamKeyModifiers, typeUInt32, sizeof mods, &mods);
    SendEventToEventTarget(wheel, target ? static_cast<EventTargetRef>(target) : GetApplicationEventTarget());
    ReleaseEvent(wheel);
}

// An input method's text while it is being composed goes to the focus as the inline input
// area's text; nothing is typed until the method gives the text (as typed text).
void OfferComposition(const Input& in)
{
    EventState& s = State();
    if (!s.hooks.focusTarget)
        return;
    const std::vector<UniChar> units = text::ToUTF16(in.text);
    // The caret counts characters; the event counts bytes of UTF-16.
    size_t caretUnits = 0;
    UInt32 characters = 0;
    for (size_t at = 0; at < in.text.size() && characters < in.caret; ++at) {
        const UInt8 byte = UInt8(in.text[at]);
        if ((byte & 0xC0) == 0x80)
            continue;
        caretUnits += byte >= 0xF0 ? 2 : 1;
        ++characters;
    }
    EventRef update = nullptr;
    if (CreateEvent(nullptr, kEventClassTextInput, kEventTextInputUpdateActiveInputArea, 0, 0, &update) != noErr)
        return;
    const SInt32 fixed = 0;
    const SInt32 caret = SInt32(std::min(caretUnits, units.size()) * sizeof(UniChar));
    TextRangeArray ranges{1, {{caret, caret, kTSMHiliteCaretPosition}}};
    SetEventParameter(update, kEventParamTextInputSendText, typeUnicodeText, UInt32(units.size() * sizeof(UniChar)),
                      units.data());
    SetEventParameter(update, kEventParamTextInputSendFixLen, typeSInt32, sizeof fixed, &fixed);
    SetEventParameter(update, kEventParamTextInputSendHiliteRng, typeTextRangeArray, sizeof ranges, &ranges);
    SendEventToEventTarget(update, static_cast<EventTargetRef>(s.hooks.focusTarget()));
    ReleaseEvent(update);
}

// Takes raw input off the front until one classic event results (true) or nothing is left.
bool ConvertOne(EventRecord& out)
{
    EventState& s = State();
    auto& pending = display::PendingInput();
    while (!pending.empty()) {
        Input in = std::move(pending.front());
        pending.pop_front();
        TakeTime(in);
        if (in.modifiers)
            s.modifiers = in.modifiers;
        switch (in.kind) {
        case InputKind::kMouseMove:
            s.mouse = in.where;
            break;
        case InputKind::kMouseDown:
        case InputKind::kMouseUp:
            s.mouse = in.where;
            s.modifiers = in.modifiers;
            s.buttonDown = in.kind == InputKind::kMouseDown;
            out = EventRecord{EventKind(s.buttonDown ? mouseDown : mouseUp), 0, TimeOf(in), in.where, CurrentModifiers()};
            return true;
        case InputKind::kKeyDown:
        case InputKind::kKeyUp:
            s.modifiers = in.modifiers;
            out = EventRecord{EventKind(in.kind == InputKind::kKeyUp ? keyUp : (in.isRepeat ? autoKey : keyDown)),
                              UInt32(in.keyCode) << 8 | in.charCode, TimeOf(in), s.mouse, CurrentModifiers()};
            return true;
        case InputKind::kText:
            OfferText(in);
            if (!s.held.empty()) {
                out = s.held.front();
                s.held.pop_front();
                return true;
            }
            break;
        case InputKind::kComposing:
            OfferComposition(in);
            break;
        case InputKind::kWheel:
            OfferWheel(in);
            break;
        case InputKind::kDropFile: {
            std::vector<std::string> paths{in.text};
            while (!pending.empty() && pending.front().kind == InputKind::kDropFile) {
                paths.push_back(pending.front().text);
                pending.pop_front();
            }
            QueueOpenDocuments(paths);
            break;
        }
        case InputKind::kQuit:
            QueueQuit();
            break;
        case InputKind::kFocus:
            // Coming back to the front (not the first focus at start-up) with no document
            // window open asks the application to reopen: it may open a window then.
            if (in.focused && s.wasSuspended && !(s.hooks.documentWindowShown && s.hooks.documentWindowShown()))
                QueueReopen();
            s.wasSuspended = !in.focused;
            out = EventRecord{osEvt, UInt32(suspendResumeMessage) << 24 | (in.focused ? resumeFlag | convertClipboardFlag : 0),
                              TimeOf(in), s.mouse, CurrentModifiers()};
            return true;
        }
    }
    return false;
}

// Activate, queued mouse and key events, high-level, update: the first of the mask.
bool FindEvent(EventMask mask, EventRecord& event)
{
    EventState& s = State();
    if ((mask & activMask) && s.hooks.nextActivate && s.hooks.nextActivate(event))
        return true;
    for (auto it = s.held.begin(); it != s.held.end(); ++it) {
        if (Matches(mask, it->what)) {
            event = *it;
            s.held.erase(it);
            return true;
        }
    }
    EventRecord converted;
    while (ConvertOne(converted)) {
        if (Matches(mask, converted.what)) {
            event = converted;
            return true;
        }
        s.held.push_back(converted);
    }
    if ((mask & highLevelEventMask) && NextHighLevelEvent(event, true))
        return true;
    if ((mask & updateMask) && s.hooks.peekUpdate && s.hooks.peekUpdate(event))
        return true;
    return false;
}

// Applies the next mouse move, one per call, for tracking loops; input of other kinds before
// it stays where it is.
void TakeOneMove()
{
    auto& pending = display::PendingInput();
    if (pending.empty())
        display::Pump(0);
    auto next = NextMouseInput(pending);
    if (next != pending.end() && next->kind == InputKind::kMouseMove) {
        State().mouse = next->where;
        if (next->modifiers)
            State().modifiers = next->modifiers;
        TakeTime(*next);
        pending.erase(next);
    }
}

// A person's moves before the button's next change only matter at their end: all are taken.
void TakeMovesBeforeRelease(std::deque<Input>& pending)
{
    for (size_t i = 0; i < pending.size() && pending[i].kind != InputKind::kMouseDown
         && pending[i].kind != InputKind::kMouseUp;) {
        if (pending[i].kind != InputKind::kMouseMove) {
            ++i;
            continue;
        }
        State().mouse = pending[i].where;
        TakeTime(pending[i]);
        pending.erase(pending.begin() + std::ptrdiff_t(i));
    }
}

// How long a tracking loop waits for input while the mouse stands still: one tick.
constexpr UInt32 kTrackingWaitMillis = 17;

} // namespace

void SetEventHooks(const EventHooks& hooks)
{
    State().hooks = hooks;
}

Point MouseLocation()
{
    return State().mouse;
}

void ResetEventState()
{
    text::SetScriptedTickCount(0);
    EventState& s = State();
    s.held.clear();
    s.buttonDown = false;
    s.modifiers = 0;
    s.wasSuspended = false;
    if (display::DisplayStarted())
        display::PendingInput().clear();
}

} // namespace grix::events

using namespace grix::events;

Boolean WaitNextEvent(EventMask eventMask, EventRecord* theEvent, UInt32 sleep, RgnHandle mouseRgn)
{
    if (!theEvent)
        return false;
    grix::display::FlushScreen();
    grix::display::Pump(0);
    // Input already here that makes no event (a move of the mouse) is news for idle time: no sleep.
    const bool inputCame = !grix::display::PendingInput().empty();
    if (FindEvent(eventMask, *theEvent))
        return true;
    if (sleep > 0 && !inputCame) {
        // Ticks to milliseconds; the back end returns as soon as input arrives.
        const UInt32 millis = sleep == kSleepForever        ? grix::display::kWaitForever
                              : sleep > 0xFFFFFFFFu / 17 ? grix::display::kWaitForever - 1
                                                           : sleep * 50 / 3;
        grix::display::Pump(millis);
        if (FindEvent(eventMask, *theEvent))
            return true;
    }
    const Point mouse = MouseLocation();
    if (mouseRgn && (eventMask & osMask) && !PtInRgn(mouse, mouseRgn)) {
        *theEvent = EventRecord{osEvt, UInt32(mouseMovedMessage) << 24, TickCount(), mouse, EventModifiers(GetCurrentKeyModifiers())};
        return true;
    }
    *theEvent = EventRecord{nullEvent, 0, TickCount(), mouse, EventModifiers(GetCurrentKeyModifiers())};
    return false;
}

Boolean GetNextEvent(EventMask eventMask, EventRecord* theEvent)
{
    return WaitNextEvent(eventMask, theEvent, 0, nullptr);
}

Boolean EventAvail(EventMask eventMask, EventRecord* theEvent)
{
    EventRecord event;
    grix::display::Pump(0);
    EventState& s = State();
    // Convert what is waiting into held events, so looking leaves everything in place.
    EventRecord converted;
    while (ConvertOne(converted))
        s.held.push_back(converted);
    bool found = false;
    for (const EventRecord& held : s.held) {
        if (Matches(eventMask, held.what)) {
            event = held;
            found = true;
            break;
        }
    }
    if (!found && (eventMask & highLevelEventMask))
        found = NextHighLevelEvent(event, false);
    if (!found && (eventMask & updateMask) && s.hooks.peekUpdate)
        found = s.hooks.peekUpdate(event);
    if (!found)
        event = EventRecord{nullEvent, 0, TickCount(), s.mouse, EventModifiers(GetCurrentKeyModifiers())};
    if (theEvent)
        *theEvent = event;
    return found;
}

void FlushEvents(EventMask whichMask, EventMask stopMask)
{
    EventState& s = State();
    EventRecord converted;
    while (ConvertOne(converted))
        s.held.push_back(converted);
    for (auto it = s.held.begin(); it != s.held.end();) {
        if (Matches(stopMask, it->what))
            break;
        if (Matches(whichMask, it->what))
            it = s.held.erase(it);
        else
            ++it;
    }
}

OSErr PostEvent(EventKind eventNum, UInt32 eventMsg)
{
    if (eventNum != mouseDown && eventNum != mouseUp && eventNum != keyDown && eventNum != keyUp && eventNum != autoKey
        && eventNum != diskEvt)
        return -1; // evtNotEnb
    State().held.push_back(EventRecord{eventNum, eventMsg, TickCount(), State().mouse, EventModifiers(GetCurrentKeyModifiers())});
    return noErr;
}

void GetMouse(Point* mouseLoc)
{
    if (!mouseLoc)
        return;
    TakeOneMove();
    *mouseLoc = State().mouse;
    GrafPtr port = nullptr;
    GetPort(&port);
    if (port)
        GlobalToLocal(mouseLoc);
}

void GetGlobalMouse(Point* globalMouse)
{
    if (!globalMouse)
        return;
    TakeOneMove();
    *globalMouse = State().mouse;
}

Boolean Button()
{
    return StillDown();
}

// Tracking loops ask StillDown, then GetMouse: a script of posted moves drives them one
// move per GetMouse, and StillDown turns false once the release is the next mouse input.
// Keys, text and the wheel that come during a drag neither end nor hold it: they wait for
// after it. A person's moves between two looks only matter at their end, and while the mouse
// stands still the loop waits for input instead of spinning.
Boolean StillDown()
{
    auto& pending = grix::display::PendingInput();
    grix::display::Pump(0);
    if (!State().buttonDown)
        return false;
    const bool live = grix::display::TheBackend().Live();
    if (live)
        TakeMovesBeforeRelease(pending);
    auto next = NextMouseInput(pending);
    if (next != pending.end())
        return next->kind == InputKind::kMouseMove;
    if (!live) {
        // A script of posted input that ends with the button down lets it go there.
        State().buttonDown = false;
        return false;
    }
    grix::display::FlushScreen();
    grix::display::Pump(kTrackingWaitMillis);
    return true;
}

Boolean WaitMouseUp()
{
    EventState& s = State();
    if (!s.buttonDown)
        return false;
    auto& pending = grix::display::PendingInput();
    while (true) {
        grix::display::Pump(0);
        // The moves up to the release are followed; other input stays for later.
        TakeMovesBeforeRelease(pending);
        auto next = NextMouseInput(pending);
        if (next != pending.end()) {
            s.buttonDown = false;
            // A press with no release before it: the release was lost (the window lost the
            // focus meanwhile), and the press starts anew.
            if (next->kind == InputKind::kMouseUp) {
                s.mouse = next->where;
                if (next->modifiers)
                    s.modifiers = next->modifiers;
                TakeTime(*next);
                pending.erase(next);
            }
            return true;
        }
        if (!grix::display::TheBackend().Live()) {
            s.buttonDown = false;
            return true;
        }
        grix::display::FlushScreen();
        grix::display::Pump(kTrackingWaitMillis);
    }
}

UInt32 GetCurrentKeyModifiers()
{
    return CurrentModifiers();
}

UInt32 GetCurrentEventKeyModifiers()
{
    return CurrentModifiers();
}

UInt32 GetDblTime()
{
    return 30;
}

UInt32 GetCaretTime()
{
    return 30;
}

namespace {

SInt16 MillisToTicks(UInt32 millis)
{
    return SInt16(std::clamp<UInt32>((millis * 60 + 500) / 1000, 1, 600));
}

} // namespace

SInt16 LMGetKeyThresh()
{
    UInt32 delay = 0, interval = 0;
    if (grix::display::DisplayStarted() && grix::display::TheBackend().KeyRepeat(delay, interval))
        return MillisToTicks(delay);
    return 40;
}

SInt16 LMGetKeyRepThresh()
{
    UInt32 delay = 0, interval = 0;
    if (grix::display::DisplayStarted() && grix::display::TheBackend().KeyRepeat(delay, interval))
        return MillisToTicks(interval);
    return 2;
}
