// The object's own scroll bars in a window on the headless screen: made as the
// frame options ask, kept in step with the text and the frame, tracked live, and
// active as TXNActivate and the focus say.
#include "toolbox/display/Display.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/ui/Controls.h"
#include "toolbox/ui/Windows.h"
#include "toolbox/ui/textedit/MacTextEditor.h"
#include "toolbox/ui/textedit/TextEngine.h"
#include "toolbox/ui/textedit/TextScrollBars.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using grix::display::Input;
using grix::display::InputKind;
using grix::textedit::TextEngine;

namespace {

constexpr Rect kFrame = {10, 20, 110, 220}; // 100 high, 200 wide, in the window's port

// Gives each test a shown window on a fresh window list and event state. The object is made by the
// test through Make, because the frame options differ; Click feeds it real input, and the engine
// and bar accessors read the result.
class TXNScrollBarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The display is chosen through the environment, so both variables are set ahead of the
        // window calls; the 1 replaces any value already there.
        setenv("GRIX_DISPLAY", "headless", 1);
        setenv("GRIX_SCREEN", "640x480", 1);
        grix::ui::InitWindows();
        grix::ui::ResetWindows();
        grix::events::ResetEventState();
        // 200 high and 300 wide, enough for kFrame and for the taller, wider frame of the resizing
        // test.
        const Rect content = {60, 40, 260, 340};
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardDocumentAttributes, &content, &mWindow), noErr);
        ShowWindow(mWindow);
        // Click depends on this: LocalToGlobal converts from the current port.
        SetPort(GetWindowPort(mWindow));
    }
    void TearDown() override
    {
        // Tests that delete the object themselves set mObject to null, which keeps it from being
        // deleted twice. Here the object goes before its window.
        if (mObject)
            TXNDeleteObject(mObject);
        grix::ui::ResetWindows();
        grix::events::ResetEventState();
    }

    // Overwrites mObject without deleting what it held, so a test that calls this twice must
    // delete the first object in between.
    void Make(TXNFrameOptions options, const Rect& frame = kFrame)
    {
        ASSERT_EQ(TXNNewObject(nullptr, GetWindowPort(mWindow), &frame, options, kTXNTextEditStyleFrameType,
                               kTXNTextFile, kTXNUnicodeEncoding, &mObject, &mFrameID, nullptr),
                  noErr);
    }
    TextEngine& Engine() const { return *grix::textedit::EngineOf(mObject); }
    // Null when the object has no such bar.
    ControlRef VerticalBar() const { return grix::textedit::ScrollBarsOf(mObject)->Vertical(); }
    ControlRef HorizontalBar() const { return grix::textedit::ScrollBarsOf(mObject)->Horizontal(); }
    void SetLines(int count, const std::u16string& each = u"line")
    {
        std::u16string text;
        // The returns stand between lines and not after the last: a count of 3 gives
        // "line\rline\rline", three lines and no empty fourth.
        for (int i = 0; i < count; ++i)
            text += each + (i + 1 < count ? u"\r" : u"");
        ASSERT_EQ(TXNSetData(mObject, kTXNUnicodeTextData, text.data(), ByteCount(text.size() * 2), kTXNStartOffset,
                             kTXNEndOffset),
                  noErr);
    }
    // A press at a point of the port, moves to the others, the release at the last; then TXNClick.
    void Click(std::initializer_list<Point> path)
    {
        bool first = true;
        Point last{0, 0};
        for (Point local : path) {
            // The loop variable is a copy, so the caller's points stay in port coordinates while
            // the posted ones are in screen coordinates.
            LocalToGlobal(&local);
            Input in;
            in.kind = first ? InputKind::kMouseDown : InputKind::kMouseMove;
            in.where = local;
            grix::display::PostInput(in);
            first = false;
            last = local;
        }
        // The whole gesture is queued before TXNClick, which follows the mouse until the button
        // comes up; a release posted afterwards would come too late.
        Input up;
        up.kind = InputKind::kMouseUp;
        up.where = last;
        grix::display::PostInput(up);
        EventRecord down{};
        // The mask takes just the press and leaves the moves and the release for the tracking.
        ASSERT_TRUE(GetNextEvent(mDownMask, &down));
        TXNClick(mObject, &down);
        // Drops whatever the tracking did not read, so the next Click starts clean.
        grix::events::ResetEventState();
    }

    WindowRef mWindow = nullptr;
    TXNObject mObject = nullptr;
    TXNFrameID mFrameID = 0;
};

TEST_F(TXNScrollBarsTest, FrameOptionsAskForTheBars)
{
    // A bar is 16 thick and lies inside the frame: 220 - 16 = 204 and 110 - 16 = 94. When both are
    // there, each stops 15 short of the corner, at 95 and 205, so it overlaps the other's edge by
    // one pixel. The view ends where the bars begin.
    const struct {
        const char* what;
        TXNFrameOptions options;
        Rect vertical, horizontal; // empty: no bar
        SInt16 viewRight, viewBottom;
    } cases[] = {
        {"none", kTXNDontDrawCaretWhenInactiveMask, {0, 0, 0, 0}, {0, 0, 0, 0}, 220, 110},
        {"vertical", kTXNWantVScrollBarMask, {10, 204, 110, 220}, {0, 0, 0, 0}, 204, 110},
        {"horizontal", kTXNWantHScrollBarMask, {0, 0, 0, 0}, {94, 20, 110, 220}, 220, 94},
        {"both", kTXNWantVScrollBarMask | kTXNWantHScrollBarMask, {10, 204, 95, 220}, {94, 20, 110, 205}, 204, 94},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.options);
        const Rect vertical = Engine().VerticalBarRect(), horizontal = Engine().HorizontalBarRect();
        EXPECT_TRUE(EqualRect(&vertical, &c.vertical));
        EXPECT_TRUE(EqualRect(&horizontal, &c.horizontal));
        const Rect view = Engine().ViewRect();
        EXPECT_EQ(view.right, c.viewRight);
        EXPECT_EQ(view.bottom, c.viewBottom);
        ControlRef bar = VerticalBar();
        EXPECT_EQ(bar != nullptr, !EmptyRect(&c.vertical));
        if (bar) {
            Rect bounds;
            GetControlBounds(bar, &bounds);
            EXPECT_TRUE(EqualRect(&bounds, &c.vertical));
        }
        EXPECT_EQ(HorizontalBar() != nullptr, !EmptyRect(&c.horizontal));
        // The references are kept past the deletion so that they can be looked up afterwards; the
        // accessors need a live object.
        const ControlRef bars[] = {VerticalBar(), HorizontalBar()};
        TXNDeleteObject(mObject);
        mObject = nullptr;
        // Deleting the object takes its bars away.
        for (ControlRef gone : bars) {
            ControlKind kind = 0;
            if (gone) {
                // The stale reference is expected to be refused as no longer a control.
                EXPECT_EQ(GetControlKind(gone, &kind), errInvalidControlRef);
            }
        }
    }
}

TEST_F(TXNScrollBarsTest, OffscreenObjectHasNoBars)
{
    GWorldPtr world = nullptr;
    const Rect bounds = {0, 0, 120, 240};
    ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    // Both bars are asked for, yet in an offscreen world the bar's rectangle stays empty and the
    // view keeps the frame's full width.
    ASSERT_EQ(TXNNewObject(nullptr, world, &kFrame, kTXNWantVScrollBarMask | kTXNWantHScrollBarMask,
                           kTXNTextEditStyleFrameType, kTXNTextFile, kTXNUnicodeEncoding, &mObject, &mFrameID, nullptr),
              noErr);
    const Rect vertical = Engine().VerticalBarRect();
    EXPECT_TRUE(EmptyRect(&vertical));
    EXPECT_EQ(Engine().ViewRect().right, kFrame.right);
    // Deleted here and not in TearDown, because the world it draws in is disposed of next.
    TXNDeleteObject(mObject);
    mObject = nullptr;
    DisposeGWorld(world);
}

TEST_F(TXNScrollBarsTest, BarsFollowTypingScrollingAndResizing)
{
    Make(kTXNWantVScrollBarMask);
    TXNFocus(mObject, true);
    ControlRef bar = VerticalBar();
    ASSERT_NE(bar, nullptr);
    // An empty text fits the view, so there is nothing to scroll.
    EXPECT_EQ(GetControl32BitMaximum(bar), 0);

    SetLines(30);
    const SInt32 extent = Engine().Lines().Height() - 100;
    // The text must overflow, or the comparisons after it would hold with no scrolling at all.
    ASSERT_GT(extent, 0);
    EXPECT_EQ(GetControl32BitMaximum(bar), extent);
    EXPECT_EQ(GetControlViewSize(bar), 100);
    // The caret after the text is kept in view: the bar is at its end.
    EXPECT_EQ(GetControl32BitValue(bar), extent);

    // Typing a new line at the end makes the text longer and keeps the caret's line in view.
    const UniChar ret = '\r';
    // The key goes straight to the engine and not through a TXN call, so the bar has to follow the
    // engine itself.
    Engine().KeyDown(&ret, 1, 0);
    EXPECT_EQ(GetControl32BitMaximum(bar), Engine().Lines().Height() - 100);
    EXPECT_EQ(GetControl32BitValue(bar), Engine().ScrollTop());
    EXPECT_EQ(Engine().ScrollTop(), Engine().MaxScrollTop());

    // Going to the start scrolls back up.
    TXNSetSelection(mObject, 0, 0);
    EXPECT_EQ(GetControl32BitValue(bar), 0);

    // A taller frame: less to scroll, the bar moves and grows with the frame.
    TXNSetFrameBounds(mObject, 10, 20, 160, 260, mFrameID);
    Rect bounds;
    GetControlBounds(bar, &bounds);
    // The bar keeps its 16 of width at the new right edge, 260 - 16 = 244, and spans the new
    // height of 150.
    const Rect expected = {10, 244, 160, 260};
    EXPECT_TRUE(EqualRect(&bounds, &expected));
    EXPECT_EQ(GetControl32BitMaximum(bar), Engine().Lines().Height() - 150);
    EXPECT_EQ(GetControlViewSize(bar), 150);

    // Cutting everything leaves nothing to scroll.
    TXNSelectAll(mObject);
    ASSERT_EQ(TXNClear(mObject), noErr);
    EXPECT_EQ(GetControl32BitMaximum(bar), 0);
    EXPECT_EQ(GetControl32BitValue(bar), 0);
}

TEST_F(TXNScrollBarsTest, TrackingScrollsTheTextLive)
{
    Make(kTXNWantVScrollBarMask);
    TXNFocus(mObject, true);
    SetLines(40);
    TXNSetSelection(mObject, 0, 0);
    ControlRef bar = VerticalBar();
    ASSERT_NE(bar, nullptr);
    const Rect r = Engine().VerticalBarRect();
    // Halfway across the bar, (204 + 220) / 2 = 212, so that every press on it differs in height
    // alone.
    const SInt16 h = SInt16((r.left + r.right) / 2);
    const SInt32 line = Engine().Lines()[0].Height();
    // A page leaves one line of the old view showing.
    const SInt32 page = 100 - line;

    // The down arrow: one line; the up arrow back; the page area below the thumb: a page.
    Click({Point{SInt16(r.bottom - 4), h}});
    EXPECT_EQ(Engine().ScrollTop(), line);
    Click({Point{SInt16(r.top + 4), h}});
    EXPECT_EQ(Engine().ScrollTop(), 0);
    // The arrow takes the last 16 pixels, from 94 to 110, so a press at 90 falls just above it, in
    // the page area.
    Click({Point{SInt16(r.bottom - 20), h}});
    EXPECT_EQ(Engine().ScrollTop(), page);
    EXPECT_EQ(GetControl32BitValue(bar), page);
    // The selection stays where it was.
    TXNOffset start = 1, end = 1;
    TXNGetSelection(mObject, &start, &end);
    EXPECT_EQ(start, 0u);

    // The thumb dragged to the bottom: the text follows it to the end.
    Click({Point{SInt16(r.bottom - 20), h}});
    const SInt32 before = Engine().ScrollTop();
    Rect thumbArea = r;
    // Takes the arrow off each end, leaving 26 to 94 to look for the thumb in.
    InsetRect(&thumbArea, 0, 16);
    Point thumb{0, h};
    // The thumb's place depends on the scroll position and the text's height, so it is found by
    // asking the control point by point from the top. If no point answers, thumb ends past the
    // area and the assertion below stops the test.
    for (thumb.v = thumbArea.top; thumb.v < thumbArea.bottom; ++thumb.v) {
        if (TestControl(bar, thumb) == kControlIndicatorPart)
            break;
    }
    ASSERT_EQ(TestControl(bar, thumb), kControlIndicatorPart);
    // The last point lies far below the bar, yet the scroll must stop at its maximum.
    Click({thumb, Point{SInt16(thumb.v + 10), h}, Point{SInt16(thumb.v + 400), h}});
    EXPECT_GT(Engine().ScrollTop(), before);
    EXPECT_EQ(Engine().ScrollTop(), Engine().MaxScrollTop());
    EXPECT_EQ(GetControl32BitValue(bar), Engine().ScrollTop());

    // A press on the text still places the caret.
    Click({Point{20, 40}});
    TXNGetSelection(mObject, &start, &end);
    EXPECT_GT(start, 0u);
    EXPECT_EQ(Engine().ScrollTop(), Engine().MaxScrollTop());
}

TEST_F(TXNScrollBarsTest, HorizontalBarScrollsUnwrappedText)
{
    Make(kTXNWantHScrollBarMask);
    TXNFocus(mObject, true);
    const TXNControlTag tags[] = {kTXNWordWrapStateTag};
    TXNControlData data[1];
    // Wrapped text would fit the frame's width and leave the horizontal bar nothing to do.
    data[0].uValue = kTXNNoAutoWrap;
    ASSERT_EQ(TXNSetTXNObjectControls(mObject, false, 1, tags, data), noErr);
    SetLines(1, u"a line much longer than the frame is wide, so that it must scroll sideways");
    // Setting the text leaves the caret at its end; going back to the start brings the scroll to
    // 0, from which the arrow's step is measured.
    TXNSetSelection(mObject, 0, 0);
    ControlRef bar = HorizontalBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(GetControl32BitMaximum(bar), 0);
    EXPECT_EQ(GetControl32BitMaximum(bar), Engine().MaxScrollLeft());
    const Rect r = Engine().HorizontalBarRect();
    Click({Point{SInt16((r.top + r.bottom) / 2), SInt16(r.right - 4)}});
    // One press on the right arrow moves the text 16 pixels.
    EXPECT_EQ(Engine().ScrollLeft(), 16);
    EXPECT_EQ(GetControl32BitValue(bar), 16);
}

TEST_F(TXNScrollBarsTest, BarsAreActiveAsTheStateAndFocusSay)
{
    Make(kTXNWantVScrollBarMask);
    SetLines(30);
    TXNSetSelection(mObject, 0, 0);
    ControlRef bar = VerticalBar();
    ASSERT_NE(bar, nullptr);
    // In step with the focus, a bar is active just while the object has it; always active, the
    // focus makes no difference.
    const struct {
        TXNScrollBarState state;
        bool focused;
        bool active;
    } cases[] = {
        {kScrollBarsSyncWithFocus, false, false},
        {kScrollBarsSyncWithFocus, true, true},
        {kScrollBarsAlwaysActive, false, true},
        {kScrollBarsAlwaysActive, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.focused));
        // The focus changes first, so the state set by TXNActivate is judged against the focus of
        // the same row.
        TXNFocus(mObject, c.focused);
        EXPECT_EQ(TXNActivate(mObject, mFrameID, c.state), noErr);
        EXPECT_EQ(bool(IsControlActive(bar)), c.active);
    }
    EXPECT_EQ(TXNActivate(mObject, mFrameID + 1, kScrollBarsAlwaysActive), kTXNInvalidFrameIDErr);

    // A press on an inactive bar does nothing, and does not reach the text.
    TXNFocus(mObject, false);
    // The last row left the bar always active, so the state is set back to make it inactive
    // without the focus.
    ASSERT_EQ(TXNActivate(mObject, mFrameID, kScrollBarsSyncWithFocus), noErr);
    const Rect r = Engine().VerticalBarRect();
    Click({Point{SInt16(r.bottom - 4), SInt16((r.left + r.right) / 2)}});
    EXPECT_EQ(Engine().ScrollTop(), 0);
    // Starting from 1 makes a call that wrote nothing fail the check. The caret was put at 0
    // above, and a press low in the frame that reached the text would have moved it.
    TXNOffset start = 1, end = 1;
    TXNGetSelection(mObject, &start, &end);
    EXPECT_EQ(start, 0u);
}

TEST_F(TXNScrollBarsTest, WindowDisposedBeforeTheObject)
{
    // The window goes first and takes its controls along, so deleting the object afterwards must
    // cope with bars that no longer exist.
    Make(kTXNWantVScrollBarMask | kTXNWantHScrollBarMask);
    ASSERT_NE(VerticalBar(), nullptr);
    grix::ui::ResetWindows();
    mWindow = nullptr;
    TXNDeleteObject(mObject); // its bars went with the window
    mObject = nullptr;
}

} // namespace
