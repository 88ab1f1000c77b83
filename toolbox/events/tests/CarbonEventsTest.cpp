/*
 * Checks the order in which Carbon event handlers are called and how events store their
 * parameters. The handlers are instances of one template that append their letter to a shared
 * Trace, so the string left after a send is the order of the calls. An event sent to a window
 * target passes through that target's handlers and then goes on to the application target if none
 * of them took it. The application target is not owned by the test, so the handler installed there
 * has to be removed again.
 */
#include "toolbox/events/CarbonEvents.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Trace {
    std::string calls;
};

// Each set of arguments makes a separate plain function, as InstallEventHandler needs. With
// CallNext the answer is that of the rest of the chain, and Result is not used.
template <char Name, OSStatus Result, bool CallNext>
OSStatus Step(EventHandlerCallRef call, EventRef event, void* data)
{
    static_cast<Trace*>(data)->calls += Name;
    if (CallNext)
        return CallNextEventHandler(call, event);
    return Result;
}

} // namespace

TEST(CarbonEvents, NewestHandlerFirstThenTheParentApplication)
{
    Trace trace;
    EventTargetRef window = grix::events::NewEventTarget();
    const EventTypeSpec wheel{kEventClassMouse, kEventMouseWheelMoved};
    const EventTypeSpec text{kEventClassTextInput, kEventTextInputUnicodeForKeyEvent};
    EventHandlerRef app = nullptr, older = nullptr, newer = nullptr, other = nullptr;
    ASSERT_EQ(InstallEventHandler(GetApplicationEventTarget(), Step<'A', noErr, false>, 1, &wheel, &trace, &app),
              noErr);
    ASSERT_EQ(InstallEventHandler(window, Step<'o', eventNotHandledErr, false>, 1, &wheel, &trace, &older), noErr);
    // Installed after o on the same target, so it is called before it.
    ASSERT_EQ(InstallEventHandler(window, Step<'n', noErr, true>, 1, &wheel, &trace, &newer), noErr);
    ASSERT_EQ(InstallEventHandler(window, Step<'t', noErr, false>, 1, &text, &trace, &other), noErr);

    EventRef event = nullptr;
    ASSERT_EQ(CreateEvent(nullptr, kEventClassMouse, kEventMouseWheelMoved, 0, 0, &event), noErr);
    // n calls on to o, which declines, so the application's handler takes it; t is for text only.
    EXPECT_EQ(SendEventToEventTarget(event, window), noErr);
    EXPECT_EQ(trace.calls, "noA");

    trace.calls.clear();
    RemoveEventHandler(newer);
    RemoveEventHandler(app);
    // With n and A gone, o is called and declines, and nobody is left to take the event. The
    // sender is told so.
    EXPECT_EQ(SendEventToEventTarget(event, window), eventNotHandledErr);
    EXPECT_EQ(trace.calls, "o");
    EXPECT_EQ(RemoveEventHandler(nullptr), paramErr);
    EXPECT_EQ(InstallEventHandler(nullptr, Step<'x', noErr, false>, 1, &wheel, &trace, nullptr), paramErr);

    ReleaseEvent(event);
    RemoveEventHandler(older);
    RemoveEventHandler(other);
    grix::events::DisposeEventTarget(window);
}

TEST(CarbonEvents, ParametersAreTypedAndSized)
{
    EventRef event = nullptr;
    ASSERT_EQ(CreateEvent(nullptr, kEventClassMouse, kEventMouseWheelMoved, 0, 0, &event), noErr);
    EXPECT_EQ(GetEventClass(event), kEventClassMouse);
    EXPECT_EQ(GetEventKind(event), kEventMouseWheelMoved);
    const SInt32 delta = 4;
    ASSERT_EQ(SetEventParameter(event, kEventParamMouseWheelDelta, typeSInt32, sizeof delta, &delta), noErr);
    SInt32 got = 0;
    EventParamType type = 0;
    UInt32 size = 0;
    EXPECT_EQ(GetEventParameter(event, kEventParamMouseWheelDelta, typeSInt32, &type, sizeof got, &size, &got), noErr);
    EXPECT_EQ(got, 4);
    EXPECT_EQ(type, typeSInt32);
    EXPECT_EQ(size, 4u);
    // The type has to match: a signed value is not handed out as an unsigned one, even though both
    // are four bytes. The wild card below takes whatever type is stored.
    EXPECT_EQ(GetEventParameter(event, kEventParamMouseWheelDelta, typeUInt32, nullptr, sizeof got, nullptr, &got),
              eventParameterNotFoundErr);
    EXPECT_EQ(GetEventParameter(event, kEventParamMouseWheelDelta, typeWildCard, &type, sizeof got, nullptr, &got),
              noErr);
    SInt16 small = 0;
    // Two bytes cannot hold the four-byte value, so the call fails instead of cutting it short.
    // The full size is still reported, which tells the caller how much room to make.
    EXPECT_EQ(GetEventParameter(event, kEventParamMouseWheelDelta, typeSInt32, nullptr, sizeof small, &size, &small),
              paramErr);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, 4, nullptr, &got),
              eventParameterNotFoundErr);

    // An event inside another is kept alive by it.
    EventRef inner = nullptr;
    CreateEvent(nullptr, kEventClassKeyboard, kEventRawKeyDown, 0, 0, &inner);
    SetEventParameter(event, kEventParamTextInputSendKeyboardEvent, typeEventRef, sizeof inner, &inner);
    // Gives up the test's own hold on the inner event. The outer one still holds it, so it can be
    // read back until the outer event is released at the end.
    ReleaseEvent(inner);
    EventRef back = nullptr;
    ASSERT_EQ(GetEventParameter(event, kEventParamTextInputSendKeyboardEvent, typeEventRef, nullptr, sizeof back,
                                nullptr, &back), noErr);
    EXPECT_EQ(GetEventClass(back), kEventClassKeyboard);
    EventRecord record;
    // The inner event was made without a character or key code, and the conversion to a classic
    // record answers false.
    EXPECT_FALSE(ConvertEventRefToEventRecord(back, &record));
    ReleaseEvent(event);
}
