/*
 * Feeds Input records to the headless display and checks what the Event Manager makes of them.
 * Posted input waits until a call such as WaitNextEvent takes it in: presses and keys become
 * queued events, typed text and the wheel go to Carbon targets found through the hooks, focus
 * changes become suspend and resume events, and dropped files and quitting become Apple events.
 * The hooks are plain functions without a data argument, so the tests steer them through globals.
 * Queue, hooks and display are shared by the whole process, and the fixture puts them back around
 * each test.
 */
#include "toolbox/display/Display.h"
#include "toolbox/display/HeadlessBackend.h"
#include "toolbox/events/AppleEvents.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRegion.h"
#include "toolbox/quickdraw/QDRect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace grix::display;

namespace {

class EventQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A display left running is stopped first, so that the one started below is chosen with
        // the variable already set.
        StopDisplay();
        setenv("GRIX_DISPLAY", "headless", 1);
        StartDisplay();
        grix::events::ResetEventState();
        grix::events::ResetAppleEvents();
    }
    void TearDown() override
    {
        // The hooks go first, so that nothing later in the teardown or in the next test can call
        // into this test's targets.
        grix::events::SetEventHooks({});
        grix::events::ResetEventState();
        grix::events::ResetAppleEvents();
        StopDisplay();
    }
    // Takes h before v, while a Point is built with v first.
    static void Mouse(InputKind kind, SInt16 h, SInt16 v, UInt16 modifiers = 0)
    {
        Input in;
        in.kind = kind;
        in.where = Point{v, h};
        in.modifiers = modifiers;
        PostInput(in);
    }
    // Posts one key input. The repeat flag turns a press into an autoKey event, while up selects a
    // release.
    static void Key(UInt8 charCode, UInt8 keyCode, UInt16 modifiers = 0, bool up = false, bool repeat = false)
    {
        Input in;
        in.kind = up ? InputKind::kKeyUp : InputKind::kKeyDown;
        in.charCode = charCode;
        in.keyCode = keyCode;
        in.modifiers = modifiers;
        in.isRepeat = repeat;
        PostInput(in);
    }
    static void Text(const char* utf8)
    {
        Input in;
        in.kind = InputKind::kText;
        in.text = utf8;
        PostInput(in);
    }
    // Takes one event without waiting. When nothing matches the mask the result is a null event,
    // which the tests use to show that the queue is empty.
    static EventRecord Next(EventMask mask = everyEvent)
    {
        EventRecord event{};
        WaitNextEvent(mask, &event, 0, nullptr);
        return event;
    }
};

// Hooks standing for the Window Manager.
int gActivates = 0;
// Counts down as it answers, because the hook takes the event: an activate is delivered once and
// is then gone.
bool OneActivate(EventRecord& event)
{
    if (gActivates == 0)
        return false;
    --gActivates;
    event = EventRecord{activateEvt, 0x1234, TickCount(), Point{0, 0}, activeFlag};
    return true;
}
// Answers true on each call, like a window that is never redrawn. A caller that does not mask
// updates out would never see a null event.
bool AlwaysUpdate(EventRecord& event)
{
    event = EventRecord{updateEvt, 0x5678, TickCount(), Point{0, 0}, 0};
    return true;
}

struct TextSeen {
    std::vector<UniChar> units;
    EventRecord key{};
    bool take = true;
};
// Reads the text in two calls: the first has no buffer and asks for the size in bytes, the second
// fetches the text. A UniChar has two bytes, so 6 bytes give 3 units.
OSStatus TextHandler(EventHandlerCallRef, EventRef event, void* data)
{
    auto* seen = static_cast<TextSeen*>(data);
    UInt32 size = 0;
    GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, 0, &size, nullptr);
    seen->units.resize(size / 2);
    GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, size, nullptr,
                      seen->units.data());
    EventRef keyboard = nullptr;
    // The key event that belongs to the text travels inside it. It is turned into a classic record
    // so that a test can compare the two forms.
    GetEventParameter(event, kEventParamTextInputSendKeyboardEvent, typeEventRef, nullptr, sizeof keyboard, nullptr,
                      &keyboard);
    ConvertEventRefToEventRecord(keyboard, &seen->key);
    // Declining is what makes the Event Manager go on to classic key-downs.
    return seen->take ? noErr : eventNotHandledErr;
}

EventTargetRef gFocus = nullptr;
void* FocusTarget()
{
    return gFocus;
}
// Ignores the point, so the wheel reaches the target wherever the mouse is.
void* TargetAt(Point)
{
    return gFocus;
}

struct WheelSeen {
    SInt32 delta = 0;
    // Starts at a value that no test expects, so a parameter that is missing from the event shows
    // up as a failure.
    UInt16 axis = 9;
    Point where{0, 0};
    int count = 0;
};
OSStatus WheelHandler(EventHandlerCallRef, EventRef event, void* data)
{
    auto* seen = static_cast<WheelSeen*>(data);
    GetEventParameter(event, kEventParamMouseWheelDelta, typeSInt32, nullptr, sizeof seen->delta, nullptr,
                      &seen->delta);
    GetEventParameter(event, kEventParamMouseWheelAxis, typeMouseWheelAxis, nullptr, sizeof seen->axis, nullptr,
                      &seen->axis);
    GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof seen->where, nullptr,
                      &seen->where);
    ++seen->count;
    return noErr;
}

} // namespace

TEST_F(EventQueue, MouseAndKeyEventsComeInOrderWithModifiers)
{
    Mouse(InputKind::kMouseDown, 30, 20, shiftKey);
    Mouse(InputKind::kMouseUp, 31, 21);
    Key('s', 0x01, cmdKey);
    Key('x', 0x07, 0, false, true);
    Key('x', 0x07, 0, true);

    EventRecord e = Next();
    EXPECT_EQ(e.what, mouseDown);
    EXPECT_EQ(e.where.h, 30);
    EXPECT_EQ(e.where.v, 20);
    // The bit is reversed: it is clear while the button is down and set once it is up.
    EXPECT_EQ(e.modifiers & btnState, 0);
    EXPECT_NE(e.modifiers & shiftKey, 0);
    e = Next();
    EXPECT_EQ(e.what, mouseUp);
    EXPECT_NE(e.modifiers & btnState, 0);
    e = Next();
    EXPECT_EQ(e.what, keyDown);
    EXPECT_EQ(e.message & charCodeMask, UInt32('s'));
    // The key code is the second byte of the message and the character the lowest one. For 's'
    // with key code 1 the two together are 0x0173.
    EXPECT_EQ((e.message & keyCodeMask) >> 8, 0x01u);
    EXPECT_NE(e.modifiers & cmdKey, 0);
    EXPECT_EQ(Next().what, autoKey);
    EXPECT_EQ(Next().what, keyUp);
    e = Next();
    EXPECT_EQ(e.what, nullEvent);
    // A null event still tells where the mouse is, here the place of the mouse-up.
    EXPECT_EQ(e.where.h, 31);
}

TEST_F(EventQueue, MaskLeavesOtherEventsWaitingAndEventAvailOnlyLooks)
{
    Key('a', 0);
    Mouse(InputKind::kMouseDown, 1, 1);
    EventRecord e{};
    // The key posted earlier does not match the mask and is passed over, not removed.
    EXPECT_TRUE(EventAvail(mDownMask, &e));
    EXPECT_EQ(e.what, mouseDown);
    // A failed look still writes the record, making it a null event, so the mouse-down from the
    // call before is gone from it.
    EXPECT_FALSE(EventAvail(updateMask, &e));
    EXPECT_EQ(e.what, nullEvent);
    EXPECT_EQ(Next(mDownMask).what, mouseDown);
    EXPECT_EQ(Next(mDownMask).what, nullEvent);
    // The key is still there, although the mouse-down behind it was taken first.
    EXPECT_EQ(Next(keyDownMask).what, keyDown);
}

TEST_F(EventQueue, FlushEventsRemovesUpToTheStopKind)
{
    Key('a', 0);
    Key('b', 0);
    Mouse(InputKind::kMouseDown, 1, 1);
    Key('c', 0);
    // The queue holds a, b, mouse-down, c. Both a and b are removed, and the mouse-down stops the
    // scan and stays. The c behind it stays as well, although it matches the mask.
    FlushEvents(keyDownMask, mDownMask);
    EXPECT_EQ(Next().what, mouseDown);
    EventRecord e = Next();
    EXPECT_EQ(e.what, keyDown);
    EXPECT_EQ(e.message & charCodeMask, UInt32('c'));
}

TEST_F(EventQueue, PostEventTakesOnlyInputKinds)
{
    EXPECT_EQ(PostEvent(keyDown, 'z'), noErr);
    // Update and activate events come from the Window Manager's hooks, so they cannot be put in
    // the queue by hand.
    EXPECT_NE(PostEvent(updateEvt, 0), noErr);
    EXPECT_NE(PostEvent(activateEvt, 0), noErr);
    EventRecord e = Next();
    EXPECT_EQ(e.what, keyDown);
    EXPECT_EQ(e.message, UInt32('z'));
}

TEST_F(EventQueue, ActivateComesFirstAndUpdateLast)
{
    grix::events::EventHooks hooks;
    hooks.nextActivate = OneActivate;
    hooks.peekUpdate = AlwaysUpdate;
    grix::events::SetEventHooks(hooks);
    gActivates = 1;
    Key('a', 0);
    // The key was already waiting, and the activate still comes before it. The update comes when
    // the queue has nothing else to give.
    EXPECT_EQ(Next().what, activateEvt);
    EXPECT_EQ(Next().what, keyDown);
    EXPECT_EQ(Next().what, updateEvt);
    // The update hook would answer for ever, so updates are masked out to see that the rest is
    // used up.
    EXPECT_EQ(Next(everyEvent & ~updateMask).what, nullEvent);
}

TEST_F(EventQueue, TypedTextWithoutAFocusBecomesMacRomanKeyDowns)
{
    Text("a\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD"); // a, e acute, euro, a CJK ideograph (no Mac Roman form)
    EventRecord e = Next();
    EXPECT_EQ(e.what, keyDown);
    EXPECT_EQ(e.message & charCodeMask, UInt32('a'));
    EXPECT_EQ(Next().message & charCodeMask, 0x8Eu);
    EXPECT_EQ(Next().message & charCodeMask, 0xDBu);
    // The ideograph gives no key-down at all. It is not replaced by a question mark, as a text
    // coercion would do.
    EXPECT_EQ(Next().what, nullEvent);
}

TEST_F(EventQueue, TypedTextGoesToTheFocusAsUnicodeFirst)
{
    gFocus = grix::events::NewEventTarget();
    grix::events::EventHooks hooks;
    hooks.focusTarget = FocusTarget;
    grix::events::SetEventHooks(hooks);
    TextSeen seen;
    const EventTypeSpec spec{kEventClassTextInput, kEventTextInputUnicodeForKeyEvent};
    EventHandlerRef ref = nullptr;
    ASSERT_EQ(InstallEventHandler(gFocus, TextHandler, 1, &spec, &seen, &ref), noErr);

    Text("\xE4\xB8\xAD\xF0\x9F\x98\x80"); // one BMP character, one outside it (a surrogate pair)
    EXPECT_EQ(Next().what, nullEvent);      // taken: no key-downs
    // One unit for the first character and two for the second. For U+1F600, taking off 0x10000
    // leaves 0xF600: the upper ten bits, 0x3D, give 0xD83D and the lower ten, 0x200, give 0xDE00.
    ASSERT_EQ(seen.units.size(), 3u);
    EXPECT_EQ(seen.units[0], 0x4E2D);
    EXPECT_EQ(seen.units[1], 0xD83D);
    EXPECT_EQ(seen.units[2], 0xDE00);

    seen.take = false; // left alone: the classic key-downs follow
    Text("b");
    EventRecord e = Next();
    // The handler was asked first and saw the key inside the text event. Since it declined, the
    // same character then arrives as an ordinary key-down.
    EXPECT_EQ(seen.key.what, keyDown);
    EXPECT_EQ(seen.key.message & charCodeMask, UInt32('b'));
    EXPECT_EQ(e.what, keyDown);
    EXPECT_EQ(e.message & charCodeMask, UInt32('b'));

    RemoveEventHandler(ref);
    grix::events::DisposeEventTarget(gFocus);
    // The global is read by the hooks, so it must not keep pointing at the disposed target.
    gFocus = nullptr;
}

// An input method's text while composed goes to the focus as the inline input area, with
// the caret's place in bytes of its UTF-16; nothing is typed by it.
TEST_F(EventQueue, AnInputMethodsTextGoesToTheFocusAsItsInlineArea)
{
    gFocus = grix::events::NewEventTarget();
    grix::events::EventHooks hooks;
    hooks.focusTarget = FocusTarget;
    grix::events::SetEventHooks(hooks);
    struct Seen {
        std::vector<UniChar> units;
        TextRangeArray ranges{};
        // The expected answer is 0, so the field starts at -1 to show that the handler really
        // received a value.
        SInt32 fixed = -1;
        int count = 0;
    } seen;
    const EventTypeSpec spec{kEventClassTextInput, kEventTextInputUpdateActiveInputArea};
    EventHandlerRef ref = nullptr;
    auto handler = [](EventHandlerCallRef, EventRef event, void* data) -> OSStatus {
        auto* s = static_cast<Seen*>(data);
        UInt32 size = 0;
        GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, 0, &size, nullptr);
        s->units.resize(size / 2);
        GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, size, nullptr, s->units.data());
        GetEventParameter(event, kEventParamTextInputSendFixLen, typeSInt32, nullptr, sizeof s->fixed, nullptr, &s->fixed);
        GetEventParameter(event, kEventParamTextInputSendHiliteRng, typeTextRangeArray, nullptr, sizeof s->ranges,
                          nullptr, &s->ranges);
        ++s->count;
        return noErr;
    };
    ASSERT_EQ(InstallEventHandler(gFocus, handler, 1, &spec, &seen, &ref), noErr);
    Input in;
    in.kind = InputKind::kComposing;
    in.text = "\xE3\x81\x8B\xF0\x9F\x98\x80\xE3\x81\xAA"; // a kana, a pair, a kana
    // Counted in characters, not in UTF-16 units. The kana takes one unit and the pair two, so the
    // caret is after three units, which is byte 6.
    in.caret = 2;
    PostInput(in);
    EXPECT_EQ(Next().what, nullEvent);
    ASSERT_EQ(seen.count, 1);
    EXPECT_EQ(seen.units, (std::vector<UniChar>{0x304B, 0xD83D, 0xDE00, 0x306A}));
    // No part of the text is final yet, since it is still being composed.
    EXPECT_EQ(seen.fixed, 0);
    EXPECT_EQ(seen.ranges.fNumOfRanges, 1);
    EXPECT_EQ(seen.ranges.fRange[0].fHiliteStyle, kTSMHiliteCaretPosition);
    EXPECT_EQ(seen.ranges.fRange[0].fStart, 6); // after two characters, three UTF-16 units
    RemoveEventHandler(ref);
    grix::events::DisposeEventTarget(gFocus);
    gFocus = nullptr;
}

TEST_F(EventQueue, WheelGoesToTheTargetUnderTheMouseAsACarbonEvent)
{
    gFocus = grix::events::NewEventTarget();
    grix::events::EventHooks hooks;
    hooks.targetAt = TargetAt;
    grix::events::SetEventHooks(hooks);
    WheelSeen seen;
    const EventTypeSpec spec{kEventClassMouse, kEventMouseWheelMoved};
    EventHandlerRef ref = nullptr;
    ASSERT_EQ(InstallEventHandler(gFocus, WheelHandler, 1, &spec, &seen, &ref), noErr);
    Input in;
    in.kind = InputKind::kWheel;
    // Point takes v first, so this is h 80 and v 70, as checked below.
    in.where = Point{70, 80};
    in.wheelDelta = -3;
    PostInput(in);
    // The wheel event was sent to its target while this call took in the input, so the caller sees
    // a null event.
    EXPECT_EQ(Next().what, nullEvent);
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.delta, -3);
    EXPECT_EQ(seen.axis, kEventMouseWheelAxisY);
    EXPECT_EQ(seen.where.h, 80);
    EXPECT_EQ(seen.where.v, 70);
    // The other axis of the same wheel event.
    in.horizontal = true;
    in.wheelDelta = 2;
    PostInput(in);
    EXPECT_EQ(Next().what, nullEvent);
    EXPECT_EQ(seen.count, 2);
    EXPECT_EQ(seen.delta, 2);
    EXPECT_EQ(seen.axis, kEventMouseWheelAxisX);
    RemoveEventHandler(ref);
    grix::events::DisposeEventTarget(gFocus);
    gFocus = nullptr;
}

TEST_F(EventQueue, StillDownFollowsAPostedDragToItsRelease)
{
    Mouse(InputKind::kMouseDown, 10, 10);
    Mouse(InputKind::kMouseMove, 20, 10);
    Mouse(InputKind::kMouseMove, 30, 12);
    Mouse(InputKind::kMouseUp, 30, 12);
    EXPECT_EQ(Next().what, mouseDown);
    Point p;
    // Without a port GetMouse answers in global coordinates, which are the ones posted above.
    SetPort(nullptr);
    ASSERT_TRUE(StillDown()); // looking takes nothing
    GetMouse(&p);             // each look at the mouse takes one move
    EXPECT_EQ(p.h, 20);
    ASSERT_TRUE(StillDown());
    GetMouse(&p);
    EXPECT_EQ(p.h, 30);
    EXPECT_EQ(p.v, 12);
    EXPECT_FALSE(StillDown()); // the mouse-up is next
    // StillDown has just answered false because the release is waiting, and it is still there for
    // this call to take. Afterwards the button counts as up.
    EXPECT_TRUE(WaitMouseUp());
    EXPECT_FALSE(Button());
    EXPECT_EQ(Next().what, nullEvent); // WaitMouseUp took the mouse-up
}

// Keys, text and the wheel that arrive while the button is held neither end the drag nor hold
// it: it ends at the release, and they come after it in their order.
TEST_F(EventQueue, ADragEndsAtTheReleaseWhateverComesMeanwhile)
{
    Mouse(InputKind::kMouseDown, 10, 10);
    Mouse(InputKind::kMouseMove, 20, 10);
    Key('a', 0);
    Input wheel;
    wheel.kind = InputKind::kWheel;
    wheel.wheelDelta = 1;
    PostInput(wheel);
    Text("\xC3\xA9");
    Mouse(InputKind::kMouseMove, 30, 14);
    Key(kEscapeCharCode, 0x35);
    Mouse(InputKind::kMouseUp, 31, 15);
    EXPECT_EQ(Next().what, mouseDown);
    SetPort(nullptr);
    Point p{0, 0};
    int steps = 0;
    // The limit of 50 keeps a drag that never ends from hanging the test.
    while (StillDown() && steps < 50) {
        GetMouse(&p);
        ++steps;
    }
    // Two moves were posted before the release, so the loop runs twice. The keys, the text and the
    // wheel between them add no steps.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(p.h, 30);
    EXPECT_EQ(p.v, 14);
    EXPECT_TRUE(WaitMouseUp());
    GetMouse(&p);
    // The mouse is now at the place of the release, not at that of the last move.
    EXPECT_EQ(p.h, 31);
    EXPECT_FALSE(Button());
    // What came meanwhile is still there, in order (the wheel went to its target at once).
    EventRecord event = Next();
    EXPECT_EQ(event.what, keyDown);
    EXPECT_EQ(event.message & charCodeMask, UInt32('a'));
    event = Next();
    EXPECT_EQ(event.what, keyDown);
    // The typed e acute had no focus to go to, so it became a key-down and kept its place between
    // the two keys.
    EXPECT_EQ(event.message & charCodeMask, 0x8Eu);
    event = Next();
    EXPECT_EQ(event.what, keyDown);
    EXPECT_EQ(event.message & charCodeMask, UInt32(kEscapeCharCode));
    EXPECT_EQ(Next().what, nullEvent);
}

// A second press before any release (the release went to another window): the drag ends there.
TEST_F(EventQueue, APressWithoutAReleaseEndsTheDrag)
{
    Mouse(InputKind::kMouseDown, 10, 10);
    Key('x', 0);
    Mouse(InputKind::kMouseDown, 50, 60);
    Mouse(InputKind::kMouseUp, 50, 60);
    EXPECT_EQ(Next().what, mouseDown);
    EXPECT_FALSE(StillDown());
    // The first press counts as released here, but the mouse-up in the queue is not taken: it
    // belongs to the second press and comes out last.
    EXPECT_TRUE(WaitMouseUp());
    EXPECT_EQ(Next().what, keyDown);
    const EventRecord press = Next();
    EXPECT_EQ(press.what, mouseDown);
    EXPECT_EQ(press.where.h, 50);
    EXPECT_EQ(Next().what, mouseUp);
}

// A script's input sets the time (never back), which then stands until the script says more.
TEST_F(EventQueue, ScriptedInputCarriesItsTime)
{
    const UInt32 start = TickCount();
    Input in;
    in.kind = InputKind::kMouseMove;
    in.when = start + 600;
    PostInput(in);
    // Earlier than the time already set, so it must not turn the clock back from start + 600.
    in.when = start + 10;
    PostInput(in);
    Next();
    EXPECT_EQ(TickCount(), start + 600);
    grix::events::ResetEventState(); // the clock runs again from there
    EXPECT_GE(TickCount(), start + 600);
    // The clock runs in real time again, and the 100 ticks leave room for a slow machine.
    EXPECT_LT(TickCount(), start + 700);
}

TEST_F(EventQueue, AScriptThatEndsWithTheButtonDownLetsGo)
{
    Mouse(InputKind::kMouseDown, 10, 10);
    EXPECT_EQ(Next().what, mouseDown);
    // With the script used up no release can ever come. Answering true here would leave a tracking
    // loop running for ever.
    EXPECT_FALSE(StillDown());
    EXPECT_FALSE(Button());
}

TEST_F(EventQueue, MouseLeavingTheRegionGivesAMouseMovedEvent)
{
    Mouse(InputKind::kMouseMove, 300, 300);
    RgnHandle rgn = NewRgn();
    // A Rect is top, left, bottom, right. The point 300, 300 is therefore outside and 50, 50
    // inside.
    const Rect r{0, 0, 100, 100};
    RectRgn(rgn, &r);
    EventRecord e{};
    EXPECT_TRUE(WaitNextEvent(everyEvent, &e, 0, rgn));
    EXPECT_EQ(e.what, osEvt);
    EXPECT_EQ(e.message >> 24, UInt32(mouseMovedMessage));
    Mouse(InputKind::kMouseMove, 50, 50);
    // The move itself makes no event, and with the mouse back inside the region there is nothing
    // to report.
    EXPECT_FALSE(WaitNextEvent(everyEvent, &e, 0, rgn));
    DisposeRgn(rgn);
}

bool gDocumentShown = false;
bool DocumentShown()
{
    return gDocumentShown;
}

TEST_F(EventQueue, FocusChangesAreSuspendResumeAndReopen)
{
    // Each focus change is a suspend or resume event; a resume after a suspend with no
    // document window shown is followed by a reopen-application event.
    const struct {
        const char* what;
        std::vector<bool> focus;
        bool documentShown;
        int reopens;
    } cases[] = {
        {"first focus at start-up", {true}, false, 0},
        {"back to the front, no document", {false, true}, false, 1},
        {"back to the front with a document", {false, true}, true, 0},
        {"twice", {false, true, false, true}, false, 2},
        {"lost only", {true, false}, false, 0},
    };
    grix::events::EventHooks hooks;
    hooks.documentWindowShown = DocumentShown;
    grix::events::SetEventHooks(hooks);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Whether the application was suspended carries over from one focus change to the next, so
        // each case has to start clean.
        grix::events::ResetEventState();
        grix::events::ResetAppleEvents();
        gDocumentShown = c.documentShown;
        for (bool focused : c.focus) {
            Input in;
            in.kind = InputKind::kFocus;
            in.focused = focused;
            PostInput(in);
        }
        int reopens = 0;
        for (bool focused : c.focus) {
            EventRecord e = Next();
            ASSERT_EQ(e.what, osEvt);
            EXPECT_EQ(e.message >> 24, UInt32(suspendResumeMessage));
            EXPECT_EQ((e.message & resumeFlag) != 0, focused);
            // EventAvail overwrites the record even when it finds nothing, which is why the
            // suspend and resume checks come before it.
            if (focused && EventAvail(highLevelEventMask, &e)) {
                e = Next(highLevelEventMask);
                ASSERT_EQ(e.what, kHighLevelEvent);
                EXPECT_EQ(e.message, kCoreEventClass);
                // The event ID is packed into the point, upper half in v and lower half in h. For
                // 'rapp', 0x72617070, v is 0x7261 and h is 0x7070. The casts to UInt16 keep a
                // negative coordinate from spreading its sign over the other half.
                EXPECT_EQ(UInt32(UInt16(e.where.v)) << 16 | UInt16(e.where.h), UInt32(kAEReopenApplication));
                ++reopens;
            }
        }
        EXPECT_EQ(reopens, c.reopens);
        EXPECT_EQ(Next().what, nullEvent);
    }
}

TEST_F(EventQueue, WaitingSleepsOnlyUntilTimeRunsOut)
{
    // Headless has nothing to wait for: a null event comes back.
    EventRecord e{};
    EXPECT_FALSE(WaitNextEvent(everyEvent, &e, 1, nullptr));
    EXPECT_EQ(e.what, nullEvent);
    // A tick is a sixtieth of a second, so one tick is 16.67 ms, cut down to 16.
    EXPECT_EQ(Headless()->LastWait(), 16u);
    EXPECT_EQ(GetDblTime(), 30u);
    // A sleep for ever is a wait for input alone.
    EXPECT_FALSE(WaitNextEvent(everyEvent, &e, kSleepForever, nullptr));
    // This value is passed on as its own constant and not converted like a number of ticks, which
    // would not fit in 32 bits as milliseconds.
    EXPECT_EQ(Headless()->LastWait(), kWaitForever);
}

// Input that makes no event (the mouse moved) ends the wait at once with a null event, so that
// idle time (a tooltip) sees where the mouse went; the next wait sleeps again.
TEST_F(EventQueue, InputThatMakesNoEventEndsTheWait)
{
    Mouse(InputKind::kMouseMove, 50, 60);
    EventRecord e{};
    EXPECT_FALSE(WaitNextEvent(everyEvent, &e, kSleepForever, nullptr));
    EXPECT_EQ(e.what, nullEvent);
    EXPECT_EQ(e.where.h, 50);
    EXPECT_EQ(e.where.v, 60);
    EXPECT_EQ(Headless()->LastWait(), 0u); // looked, did not sleep
    EXPECT_FALSE(WaitNextEvent(everyEvent, &e, 2, nullptr));
    // The move was used up by the call before, so this wait does sleep: two ticks are 33.3 ms, cut
    // down to 33.
    EXPECT_EQ(Headless()->LastWait(), 33u);
}

TEST_F(EventQueue, ClosingTheWindowAndDroppingFilesArriveAsAppleEvents)
{
    const std::string path = (std::filesystem::temp_directory_path() / "grix-events-drop.txt").string();
    std::ofstream(path) << "x";
    Input drop;
    drop.kind = InputKind::kDropFile;
    drop.text = path;
    PostInput(drop);
    drop.text = "/no/such/file.csv"; // reported and left out
    PostInput(drop);
    Input quit;
    quit.kind = InputKind::kQuit;
    PostInput(quit);

    EventRecord e = Next();
    ASSERT_EQ(e.what, kHighLevelEvent);
    EXPECT_EQ(e.message, kCoreEventClass);
    // A high-level event carries its class in the message and its ID in the two halves of the
    // point.
    EXPECT_EQ(UInt32(e.where.v) << 16 | UInt16(e.where.h), kAEOpenDocuments);
    // No handler is installed, hence the error. The event is used up all the same, and the quit
    // request comes next.
    EXPECT_EQ(AEProcessAppleEvent(&e), errAEEventNotHandled);
    e = Next();
    ASSERT_EQ(e.what, kHighLevelEvent);
    EXPECT_EQ(UInt32(e.where.v) << 16 | UInt16(e.where.h), kAEQuitApplication);
    EXPECT_EQ(Next(everyEvent & ~highLevelEventMask).what, nullEvent); // waits for its mask
    // The record announced before the masked call is still the one to process, and after it
    // nothing is left.
    AEProcessAppleEvent(&e);
    EXPECT_EQ(Next().what, nullEvent);
    std::filesystem::remove(path);
}
