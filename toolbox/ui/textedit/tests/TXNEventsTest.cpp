// The event calls, fed by the Event Manager over the headless display.
#include "toolbox/display/Display.h"
#include "toolbox/display/HeadlessBackend.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDRegion.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/ui/textedit/MacTextEditor.h"
#include "toolbox/ui/textedit/TextDrag.h"
#include "toolbox/ui/textedit/TextEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

using grix::display::Input;
using grix::display::InputKind;

namespace {

class TXNEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grix::display::StopDisplay();
        setenv("GRIX_DISPLAY", "headless", 1);
        grix::display::StartDisplay();
        grix::events::ResetEventState();
        const Rect frame = {0, 0, 60, 300};
        ASSERT_EQ(TXNNewObject(nullptr, mWorld, &frame, 0, kTXNTextEditStyleFrameType, kTXNTextFile,
                               kTXNUnicodeEncoding, &mObject, nullptr, nullptr),
                  noErr);
    }
    void TearDown() override
    {
        TXNDeleteObject(mObject);
        grix::events::ResetEventState();
        grix::display::StopDisplay();
    }

    std::u16string Text() const
    {
        const grix::textedit::TextEngine& engine = *grix::textedit::EngineOf(mObject);
        return std::u16string(engine.Storage().Units(), engine.Storage().Units() + engine.Length());
    }
    static void Mouse(InputKind kind, Point where, UInt32 when = 0)
    {
        Input in;
        in.kind = kind;
        in.where = where;
        in.when = when;
        grix::display::PostInput(in);
    }

    // The world's pixels start at (0, 0), so its local points are the screen's.
    qdtest::StWorld mWorld{300, 60};
    TXNObject mObject = nullptr;
};

TEST_F(TXNEventsTest, KeyDownTypesMacRomanCharactersAndMovesTheCaret)
{
    EventRecord key{keyDown, 'a', 0, {0, 0}, 0};
    TXNKeyDown(mObject, &key);
    key.message = 0x8E; // é
    TXNKeyDown(mObject, &key);
    key.message = kLeftArrowCharCode;
    key.modifiers = shiftKey;
    TXNKeyDown(mObject, &key);
    EXPECT_EQ(Text(), u"a\u00E9");
    TXNOffset start = 0, end = 0;
    TXNGetSelection(mObject, &start, &end);
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 2u);
}

TEST_F(TXNEventsTest, ClickFollowsTheMouseUntilTheButtonComesUp)
{
    const std::u16string text = u"one two three";
    ASSERT_EQ(TXNSetData(mObject, kTXNUnicodeTextData, text.data(), ByteCount(text.size() * 2), 0, kTXNEndOffset), noErr);
    grix::textedit::TextEngine& engine = *grix::textedit::EngineOf(mObject);
    auto pointAt = [&](UInt32 offset) {
        const Rect caret = engine.CaretRect(offset);
        return Point{SInt16((caret.top + caret.bottom) / 2), caret.left};
    };
    Mouse(InputKind::kMouseDown, pointAt(4));
    Mouse(InputKind::kMouseMove, pointAt(6));
    Mouse(InputKind::kMouseMove, pointAt(9));
    Mouse(InputKind::kMouseUp, pointAt(9));
    EventRecord down{};
    ASSERT_TRUE(GetNextEvent(mDownMask, &down));
    TXNClick(mObject, &down);
    TXNOffset start = 0, end = 0;
    TXNGetSelection(mObject, &start, &end);
    EXPECT_EQ(start, 4u);
    EXPECT_EQ(end, 9u);
}

TEST_F(TXNEventsTest, CursorIsAnIBeamOverTheFrame)
{
    grix::display::HeadlessBackend* backend = grix::display::Headless();
    ASSERT_NE(backend, nullptr);
    struct Case {
        const char* what;
        Point mouse;
        grix::display::SystemCursor shown;
    };
    const Case cases[] = {
        {"over the text", Point{30, 150}, grix::display::SystemCursor::kIBeam},
        {"below the frame", Point{200, 150}, grix::display::SystemCursor::kArrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mouse(InputKind::kMouseMove, c.mouse);
        EventRecord event{};
        GetNextEvent(everyEvent, &event);
        RgnHandle region = NewRgn();
        SetRectRgn(region, 0, 0, 1000, 1000);
        TXNAdjustCursor(mObject, region);
        EXPECT_EQ(backend->Cursor(), c.shown);
        const Point inside{30, 150};
        EXPECT_EQ(bool(PtInRgn(inside, region)), c.shown == grix::display::SystemCursor::kIBeam);
        DisposeRgn(region);
    }
}

// A one-line object (which the word-wrap control does not make wrap) goes on scrolling while the
// mouse is held still beyond its frame, a step every few ticks: a drag selects past what shows.
TEST_F(TXNEventsTest, ADragHeldBeyondAOneLineFieldKeepsScrolling)
{
    const Rect frame = {0, 0, 20, 150};
    TXNObject field = nullptr;
    ASSERT_EQ(TXNNewObject(nullptr, mWorld, &frame, kTXNSingleLineOnlyMask, kTXNTextEditStyleFrameType,
                           kTXNTextFile, kTXNUnicodeEncoding, &field, nullptr, nullptr),
              noErr);
    const TXNControlTag tag = kTXNWordWrapStateTag;
    TXNControlData wrap{};
    wrap.uValue = kTXNAutoWrap;
    ASSERT_EQ(TXNSetTXNObjectControls(field, false, 1, &tag, &wrap), noErr);
    const std::u16string text = u"Quarterly figures of the northern branch offices, revised in March";
    ASSERT_EQ(TXNSetData(field, kTXNUnicodeTextData, text.data(), ByteCount(text.size() * 2), 0, kTXNEndOffset),
              noErr);
    const grix::textedit::TextEngine& engine = *grix::textedit::EngineOf(field);
    EXPECT_EQ(engine.Lines().Count(), 1u);

    struct Case {
        const char* what;
        int heldSteps;   // moves posted at the same place, a step's time apart
        UInt32 tickGap;  // between them
        bool reachesEnd;
    };
    const Case cases[] = {
        {"moved past the edge once", 0, grix::textedit::kDragStepTicks, false},
        {"held there without time passing", 40, 0, false},
        {"held there while time passes", 60, grix::textedit::kDragStepTicks, true},
    };
    // Time passes only as the posted input says, whatever the machine's load: the clock starts
    // scripted rather than at the real tick count, which a slow run could carry past the stamps.
    UInt32 when = 1000;
    grix::text::SetScriptedTickCount(when);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TXNSetSelection(field, 0, 0);
        ASSERT_EQ(engine.ScrollLeft(), 0);
        const Point beyond{10, 170}; // 20 pixels past the frame's right end
        Mouse(InputKind::kMouseDown, Point{10, 20}, when);
        Mouse(InputKind::kMouseMove, beyond, ++when);
        for (int i = 0; i < c.heldSteps; ++i)
            Mouse(InputKind::kMouseMove, beyond, when += c.tickGap);
        Mouse(InputKind::kMouseUp, beyond, ++when);
        EventRecord down{};
        ASSERT_TRUE(GetNextEvent(mDownMask, &down));
        TXNClick(field, &down);
        TXNOffset start = 0, end = 0;
        TXNGetSelection(field, &start, &end);
        EXPECT_GT(engine.ScrollLeft(), 0);
        EXPECT_LT(start, 4u);
        EXPECT_EQ(end == text.size(), c.reachesEnd) << end;
        when += 100;
    }
    TXNDeleteObject(field);
}

// Held still, a drag steps only while the text can scroll toward the mouse: beyond the end of a
// one-line field it stops once the end shows, and above or below it (where the one line cannot
// scroll) it waits for the mouse to move, drawing nothing meanwhile.
TEST_F(TXNEventsTest, AHeldDragStepsOnlyWhileTheTextCanScrollTowardTheMouse)
{
    const std::u16string text = u"Quarterly figures of the northern branch offices, revised in March";
    grix::textedit::TextEngine engine(nullptr, Rect{0, 0, 20, 150});
    engine.SetOneLine(true);
    engine.SetText(0, 0, std::vector<UniChar>(text.begin(), text.end()));
    struct Case {
        const char* what;
        Point held;
        bool scrolls; // to the end, some steps drawn
    };
    const Case cases[] = {
        {"beyond the right end", Point{10, 170}, true},
        {"below the field", Point{40, 100}, false},
        {"above the field", Point{-20, 100}, false},
    };
    constexpr int kHeldSteps = 60;
    UInt32 when = 1000;
    grix::text::SetScriptedTickCount(when);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.SetSelection(0, 0);
        const Point start{10, 20};
        engine.MouseDown(start, 0, when);
        Mouse(InputKind::kMouseDown, start, when);
        EventRecord down{};
        ASSERT_TRUE(GetNextEvent(mDownMask, &down));
        Mouse(InputKind::kMouseMove, c.held, ++when);
        for (int i = 0; i < kHeldSteps; ++i)
            Mouse(InputKind::kMouseMove, c.held, when += grix::textedit::kDragStepTicks);
        Mouse(InputKind::kMouseUp, c.held, ++when);
        int shown = 0;
        grix::textedit::FollowDrag(
            engine, start,
            [] {
                Point now;
                GetMouse(&now);
                return now;
            },
            [&shown] { ++shown; });
        EXPECT_EQ(engine.SelectionEnd() == text.size(), c.scrolls);
        EXPECT_EQ(engine.ScrollLeft() == engine.MaxScrollLeft(), c.scrolls);
        if (c.scrolls) {
            EXPECT_GT(shown, 2);
            EXPECT_LT(shown, kHeldSteps / 2); // the end showed well before the button came up
        } else {
            EXPECT_EQ(shown, 1); // the move there
        }
        when += 100;
    }
}

} // namespace
