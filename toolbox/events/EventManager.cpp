#include "toolbox/events/Events.h"

#include "toolbox/display/Display.h"
#include "toolbox/events/EventInternals.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRegion.h"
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
    const UInt16 axis = in.wheelAxis;
    SetEventParameter(wheel, kEventParamMouseLocation, typeQDPoint, sizeof in.where, &in.where);
    SetEventParameter(wheel, kEventParamMouseWheelDelta, typeSInt32, sizeof delta, &delta);
    SetEventParameter(wheel, kEventParamMouseWheelAxis, 'mwax', sizeof axis, &axis);
    SetEventParameter(wheel, kEventParamKeyModifiers, typeUInt32, sizeof mods, &mods);
    SendEventToEventTarget(wheel, target ? static_cast<EventTargetRef>(target) : GetApplicationEventTarget());
    ReleaseEvent(wheel);
}

// Takes raw input off the front until one classic event results (true) or nothing is left.
bool ConvertOne(EventRecord& out)
{
    EventState& s = State();
    auto& pending = display::PendingInput();
    while (!pending.empty()) {
        Input in = std::move(pending.front());
        pending.pop_front();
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

// Applies mouse moves at the front of the input, one per call, for tracking loops.
void TakeOneMove()
{
    auto& pending = display::PendingInput();
    if (pending.empty())
        display::Pump(0);
    if (!pending.empty() && pending.front().kind == InputKind::kMouseMove) {
        State().mouse = pending.front().where;
        if (pending.front().modifiers)
            State().modifiers = pending.front().modifiers;
        pending.pop_front();
    }
}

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
    if (FindEvent(eventMask, *theEvent))
        return true;
    if (sleep > 0) {
        // Ticks to milliseconds; the back end returns as soon as input arrives.
        const UInt32 millis = sleep > 0xFFFFFFFFu / 17 ? 0xFFFFFFFFu : sleep * 50 / 3;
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
// move per GetMouse, and StillDown turns false once the release is next. A person's moves
// between two looks only matter at their end.
Boolean StillDown()
{
    auto& pending = grix::display::PendingInput();
    grix::display::Pump(0);
    const bool live = grix::display::TheBackend().Live();
    if (live) {
        while (!pending.empty() && pending.front().kind == InputKind::kMouseMove) {
            State().mouse = pending.front().where;
            pending.pop_front();
        }
    }
    if (!State().buttonDown)
        return false;
    if (pending.empty()) {
        // A script of posted input that ends with the button down lets it go there.
        if (!live)
            State().buttonDown = false;
        return live;
    }
    return pending.front().kind != InputKind::kMouseUp;
}

Boolean WaitMouseUp()
{
    if (!State().buttonDown)
        return false;
    auto& pending = grix::display::PendingInput();
    while (true) {
        grix::display::Pump(0);
        // The moves up to the release are followed; other input stays for later.
        auto up = std::find_if(pending.begin(), pending.end(),
                               [](const Input& in) { return in.kind == InputKind::kMouseUp; });
        if (up != pending.end()) {
            for (auto it = pending.begin(); it != up;) {
                if (it->kind == InputKind::kMouseMove) {
                    State().mouse = it->where;
                    it = pending.erase(it);
                    up = std::find_if(it, pending.end(),
                                      [](const Input& in) { return in.kind == InputKind::kMouseUp; });
                } else {
                    ++it;
                }
            }
            State().mouse = up->where;
            State().buttonDown = false;
            if (up->modifiers)
                State().modifiers = up->modifiers;
            pending.erase(up);
            return true;
        }
        if (!grix::display::TheBackend().Live()) {
            State().buttonDown = false;
            return true;
        }
        grix::display::Pump(10);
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
