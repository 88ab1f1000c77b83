// Tooltips: the tracker tells panes where the mouse is, a hint shows in a help
// tag of its own after the mouse rested 15 ticks, goes after its time or when
// the mouse leaves or clicks, and is placed by the pane and kept in the window.
#include "app/tests/AppTestSupport.h"

#include "app/LHintAttachment.h"
#include "framework/core/LHandleStream.h"
#include "framework/ui/LWindow.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/ui/Menus.h"

#include <cstring>

using namespace apptest;

namespace {

class HintTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        SWindowInfo info;
        info.bounds = {100, 100, 400, 500}; // content 400 wide, 300 high
        mWindow = new LWindow(info, mApp.get());
        mWindow->Show();
    }
    void TearDown() override
    {
        delete mWindow;
        grix::text::SetScriptedTickCount(0);
        AppFixture::TearDown();
    }
    // A pane at (left, top) of the window's port, with a hint.
    LHintAttachment* PaneWithHint(SInt16 inLeft, SInt16 inTop, const std::string& inText, SInt16 inPosition,
        UInt8 inTimesOut = 1)
    {
        SPaneInfo pane;
        pane.width = 60;
        pane.height = 20;
        pane.left = inLeft;
        pane.top = inTop;
        pane.superView = mWindow;
        mPane = new LPane(pane);
        HintResData data;
        data.hint.position = inPosition;
        data.hint.timesOut = inTimesOut;
        auto* hint = new LHintAttachment(inText, data);
        mPane->AddAttachment(hint);
        return hint;
    }
    // The mouse over a point of the window's port at a time; the tracker hears it.
    void MouseAt(Point inPortPoint, UInt32 inTicks)
    {
        grix::text::SetScriptedTickCount(inTicks);
        EventRecord idle{};
        idle.where = inPortPoint;
        mWindow->PortToGlobalPoint(idle.where);
        mTracker.SpendTime(idle);
    }
    LWindow* mWindow = nullptr;
    LPane* mPane = nullptr;
    LHintMouseTracker mTracker;
};

TEST_F(HintTest, AHintShowsAfterTheMouseRestedAndGoesAfterItsTime)
{
    LHintAttachment* hint = PaneWithHint(20, 20, "Choose a sheet", 3);
    const Point inside{30, 50}, outside{200, 300};
    MouseAt(inside, 1000); // entered
    EXPECT_EQ(LPane::GetLastPaneMoused(), mPane);
    MouseAt(inside, 1014);
    EXPECT_EQ(hint->GetHintWindow(), nullptr); // 14 ticks: not yet
    MouseAt(inside, 1015);
    ASSERT_NE(hint->GetHintWindow(), nullptr);
    EXPECT_EQ(LHintAttachment::GetCurrentHint(), hint);
    EXPECT_TRUE(IsWindowVisible(hint->GetHintWindow()));
    // Below the pane, centred on it; the mouse is not caught by the help tag.
    const Rect r = hint->GetHintRect();
    EXPECT_EQ(r.top, 20 + 20 + 2);
    EXPECT_EQ((r.left + r.right) / 2, 20 + 30);
    WindowRef hit = nullptr;
    Point overTag{SInt16(r.top + 2), SInt16(r.left + 2)};
    mWindow->PortToGlobalPoint(overTag);
    EXPECT_EQ(FindWindow(overTag, &hit), inContent);
    EXPECT_EQ(hit, mWindow->GetMacWindow());
    MouseAt(inside, 1015 + 149);
    EXPECT_NE(hint->GetHintWindow(), nullptr);
    MouseAt(inside, 1015 + 150); // its time is over
    EXPECT_EQ(hint->GetHintWindow(), nullptr);
    MouseAt(inside, 1400); // and it stays away while the mouse stays
    EXPECT_EQ(hint->GetHintWindow(), nullptr);
    // Out and back in: shown again after the delay; leaving wipes it.
    MouseAt(outside, 1500);
    MouseAt(inside, 1510);
    MouseAt(inside, 1525);
    EXPECT_NE(hint->GetHintWindow(), nullptr);
    MouseAt(outside, 1530);
    EXPECT_EQ(hint->GetHintWindow(), nullptr);
    EXPECT_EQ(LHintAttachment::GetCurrentHint(), nullptr);
    // A click wipes it too.
    MouseAt(inside, 1600);
    MouseAt(inside, 1615);
    ASSERT_NE(hint->GetHintWindow(), nullptr);
    mPane->ExecuteAttachments(msg_Click, nullptr);
    EXPECT_EQ(hint->GetHintWindow(), nullptr);
}

// The tracker wakes the event loop only for a hint that is due: to show once the mouse has
// rested, to go once its time is over; otherwise it has no deadline (the mouse moving wakes the
// loop by itself).
TEST_F(HintTest, TheTrackerWakesTheLoopOnlyWhenAHintIsDue)
{
    const UInt32 kNone = LPeriodical::kNoDeadline;
    PaneWithHint(20, 20, "Choose a sheet", 3);
    const Point inside{30, 50}, outside{200, 300};
    MouseAt(outside, 1000);
    EXPECT_EQ(mTracker.Deadline(), kNone);
    MouseAt(inside, 1000); // entered: due to show 15 ticks on
    EXPECT_EQ(mTracker.Deadline(), 1015u);
    MouseAt(inside, 1015); // shown: due to go after its time
    EXPECT_EQ(mTracker.Deadline(), 1165u);
    MouseAt(inside, 1165); // gone, and stays away while the mouse stays
    EXPECT_EQ(mTracker.Deadline(), kNone);
    MouseAt(outside, 1200);
    MouseAt(inside, 1210); // a new visit, then a click before the delay is over
    EXPECT_EQ(mTracker.Deadline(), 1225u);
    mPane->ExecuteAttachments(msg_Click, nullptr);
    MouseAt(inside, 1212);
    EXPECT_EQ(mTracker.Deadline(), kNone);
    MouseAt(outside, 1300);
    MouseAt(inside, 1310); // and one where the mouse leaves first
    MouseAt(outside, 1312);
    EXPECT_EQ(mTracker.Deadline(), kNone);

    // A hint that stays until the mouse goes has no time to wait for once it shows.
    delete mPane;
    PaneWithHint(20, 20, "For good", 3, 0);
    MouseAt(inside, 1400);
    MouseAt(inside, 1415);
    EXPECT_NE(LHintAttachment::GetCurrentHint(), nullptr);
    EXPECT_EQ(mTracker.Deadline(), kNone);
}

// A menu that opens (the Jump to pop-up beside the Sheet pop-up whose hint shows) hides the hint.
TEST_F(HintTest, AMenuThatOpensHidesTheHint)
{
    LHintAttachment* hint = PaneWithHint(20, 20, "Choose a sheet", 3);
    MouseAt(Point{30, 50}, 1000);
    MouseAt(Point{30, 50}, 1015);
    ASSERT_NE(hint->GetHintWindow(), nullptr);
    ASSERT_TRUE(IsWindowVisible(hint->GetHintWindow()));
    const Str255 title = {4, 'J', 'u', 'm', 'p'};
    MenuRef jump = NewMenu(1003, title);
    const Str255 item = {13, 'N', 'o', ' ', 'J', 'u', 'm', 'p', ' ', 'M', 'a', 'r', 'k', 's'};
    AppendMenuItemText(jump, item);
    InsertMenu(jump, hierMenu);
    headless::PostKey(kEscapeCharCode);
    EXPECT_EQ(grix::ui::PopUpMenuSelect(jump, 140, 200, 1, grix::ui::MenuOpenedBy::kKeyboard), 0);
    EXPECT_FALSE(IsWindowVisible(hint->GetHintWindow()));
    DeleteMenu(1003);
    DisposeMenu(jump);
}

TEST_F(HintTest, TheBoxFitsItsLinesAndStaysInTheWindow)
{
    struct Case {
        const char* what;
        SInt16 left, top, position;
        const char* text;
    };
    const Case cases[] = {
        {"below, at the window's bottom: moved up", 100, 270, 3, "One"},
        {"above, at the window's top: moved down", 100, 0, 1, "One"},
        {"right, at the window's right edge: moved left", 335, 100, 4, "A longer hint text"},
        {"left, at the window's left edge: moved right", 0, 100, 2, "One\rTwo"},
        {"at the mouse", 100, 100, 0, "One\rTwo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        delete mPane;
        LHintAttachment* hint = PaneWithHint(c.left, c.top, c.text, c.position);
        hint->CalcHintFrame(Point{SInt16(c.top + 5), SInt16(c.left + 5)});
        const Rect r = hint->GetHintRect();
        EXPECT_GE(r.left, 2);
        EXPECT_GE(r.top, 2);
        EXPECT_LE(r.right, 398);
        EXPECT_LE(r.bottom, 298);
        EXPECT_EQ((r.right - r.left) % 2, 0); // an even width
        const bool twoLines = std::string(c.text).find('\r') != std::string::npos;
        LHintAttachment oneLine("One", HintResData{});
        oneLine.SetOwnerHost(mPane);
        oneLine.CalcHintFrame(Point{0, 0});
        const SInt16 lineBox = SInt16(oneLine.GetHintRect().bottom - oneLine.GetHintRect().top);
        EXPECT_EQ(r.bottom - r.top, twoLines ? 2 * (lineBox - 4) + 4 : lineBox);
        if (c.position == 0) {
            EXPECT_EQ(r.left, c.left + 5);
            EXPECT_EQ(r.top, c.top + 5 + 18);
        }
    }
}

// The layout's data: an empty text comes from the string list item; a justification out of
// range reads as the default.
TEST_F(HintTest, TheLayoutGivesTextPlaceAndLook)
{
    struct Case {
        const char* text;
        SInt16 list, item, position, justification;
        const char* expectedText;
        SInt16 expectedPosition, expectedJustification;
    };
    const Case cases[] = {
        {"", 1501, 27, 3, 5, "Go to Sheet\xC9", 3, 0},
        {"Own text", 1501, 27, 0x0104, -1, "Own text", 4, -1},
        {"", 0, 0, -3, -2, "", -3, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedText);
        LHandleStream stream;
        stream << SInt32(msg_AnyMessage) << UInt8(1);
        Str255 text;
        text[0] = UInt8(std::strlen(c.text));
        std::memcpy(text + 1, c.text, text[0]);
        stream.WritePString(text);
        stream << c.list << c.item << SInt16(130) << c.position;
        for (int i = 0; i < 6; ++i)
            stream << UInt16(0);
        stream << UInt8(0) << UInt8(1) << UInt32(150) << c.justification << UInt32(0);
        stream << UInt32('next');
        stream.SetMarker(0, streamFrom_Start);
        LHintAttachment hint(&stream);
        UInt32 next = 0;
        stream >> next;
        EXPECT_EQ(next, UInt32('next')); // exactly its 32 bytes were read
        EXPECT_EQ(hint.GetHintText(), c.expectedText);
        EXPECT_EQ(hint.GetHintPosition(), c.expectedPosition);
        EXPECT_EQ(hint.GetJustification(), c.expectedJustification);
    }
}

} // namespace
