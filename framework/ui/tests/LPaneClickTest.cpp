/*
 * Feeds made-up mouse-downs and arrow keys to small pane trees and checks who receives them and
 * what they change. Clicks enter at the root view's Click and travel down to the pane under the
 * point; recording panes and the table's selection show the result. LPane keeps the click count,
 * the last pane clicked and the pane under the mouse for all panes together, so the order and
 * times of events matter.
 */
#include "framework/ui/LAttachment.h"
#include "framework/ui/LTableMultiSelector.h"
#include "framework/ui/LTableView.h"
#include "framework/ui/LView.h"
#include "framework/ui/SMouseDownEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

SPaneInfo PaneAt(LView* super, PaneIDT id, SInt32 left, SInt32 top, SInt16 width, SInt16 height)
{
    SPaneInfo info;
    info.paneID = id;
    info.left = left;
    info.top = top;
    info.width = width;
    info.height = height;
    info.superView = super;
    return info;
}

SViewInfo ImageOf(SInt32 width, SInt32 height)
{
    SViewInfo info;
    info.imageSize = { width, height };
    return info;
}

// Does not set whereLocal: Click works it out on the way down to the pane. A Point takes v before
// h, hence the swapped braces.
SMouseDownEvent MouseDown(SInt16 h, SInt16 v, UInt32 when, EventModifiers modifiers = 0)
{
    SMouseDownEvent mouse;
    mouse.macEvent.what = mouseDown;
    mouse.macEvent.when = when;
    mouse.macEvent.where = { v, h }; // the port is at the screen's corner here
    mouse.macEvent.modifiers = modifiers;
    mouse.wherePort = { v, h };
    return mouse;
}

// Records its clicks: the local point and the click count.
class ClickPane : public LPane {
public:
    using LPane::LPane;
    std::vector<std::string> clicks;

protected:
    // The count is already up to date when ClickSelf runs, so the text includes this very click.
    void ClickSelf(const SMouseDownEvent& inMouseDown) override
    {
        clicks.push_back(std::to_string(inMouseDown.whereLocal.h) + "," + std::to_string(inMouseDown.whereLocal.v) + " x"
            + std::to_string(GetClickCount()));
    }
};

TEST(LPaneClick, ClicksReachTheTopmostEnabledPaneInLocalCoordinates)
{
    LView root(PaneAt(nullptr, 0, 0, 0, 200, 100), ImageOf(200, 100));
    SViewInfo scrolled = ImageOf(1000, 1000);
    scrolled.scrollPos = { 300, 400 };
    auto* view = new LView(PaneAt(&root, 0, 10, 10, 100, 50), scrolled);
    auto* button = new ClickPane(PaneAt(view, 'btn ', 310, 405, 30, 20)); // at port (20, 15)
    auto* cover = new ClickPane(PaneAt(&root, 'covr', 120, 10, 30, 30));

    // Port (25, 20) lies 15 across and 10 down in the view, whose image is scrolled by (300, 400):
    // 15 + 300 = 315 and 10 + 400 = 410.
    SMouseDownEvent mouse = MouseDown(25, 20, 100);
    root.Click(mouse);
    ASSERT_EQ(button->clicks.size(), 1u);
    EXPECT_EQ(button->clicks[0], "315,410 x1"); // the view's image coordinates, as they fit

    button->Disable();
    mouse = MouseDown(25, 20, 200);
    root.Click(mouse);
    EXPECT_EQ(button->clicks.size(), 1u);

    mouse = MouseDown(125, 15, 300);
    root.Click(mouse);
    EXPECT_EQ(cover->clicks, std::vector<std::string> { "125,15 x1" });
}

TEST(LPaneClick, CountsDoubleAndTripleClicks)
{
    LView root(PaneAt(nullptr, 0, 0, 0, 200, 100), ImageOf(200, 100));
    auto* first = new ClickPane(PaneAt(&root, 'one ', 0, 0, 50, 50));
    auto* second = new ClickPane(PaneAt(&root, 'two ', 100, 0, 50, 50));
    const UInt32 dbl = GetDblTime();
    struct Click {
        const char* what;
        SInt16 h, v;
        UInt32 when;
        SInt16 count;
    };
    // Times are built from GetDblTime, so the cases hold for whatever it returns. A gap of exactly
    // dbl still counts; the fourth click comes dbl + 1 ticks after the third and starts again at
    // 1. From (10, 10) to (12, 13) is near enough, but the 8 pixels from 12 to 20 are too far even
    // one tick later.
    const Click clicks[] = {
        { "first", 10, 10, 1000, 1 },
        { "quick and near", 12, 13, 1000 + dbl, 2 },
        { "third", 12, 13, 1000 + 2 * dbl, 3 },
        { "too slow", 12, 13, 1001 + 3 * dbl, 1 },
        { "too far", 20, 13, 1002 + 3 * dbl, 1 },
        { "another pane", 110, 13, 1003 + 3 * dbl, 1 },
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.what);
        SMouseDownEvent mouse = MouseDown(c.h, c.v, c.when);
        root.Click(mouse);
        EXPECT_EQ(LPane::GetClickCount(), c.count);
    }
    EXPECT_EQ(first->clicks.size(), 5u);
    EXPECT_EQ(second->clicks.size(), 1u);
    EXPECT_EQ(LPane::GetLastPaneClicked(), second);
}

TEST(LPaneClick, ClickAttachmentMayStopTheClick)
{
    // The false passed to LAttachment is what keeps the click from the pane; ExecuteSelf only
    // counts that it was asked.
    class BlockClicks : public LAttachment {
    public:
        BlockClicks()
            : LAttachment(msg_Click, false)
        {
        }
        int seen = 0;

    protected:
        void ExecuteSelf(MessageT, void*) override { ++seen; }
    };
    LView root(PaneAt(nullptr, 0, 0, 0, 50, 50), ImageOf(50, 50));
    auto* pane = new ClickPane(PaneAt(&root, 0, 0, 0, 50, 50));
    auto* block = new BlockClicks;
    pane->AddAttachment(block);
    SMouseDownEvent mouse = MouseDown(5, 5, 10);
    root.Click(mouse);
    EXPECT_EQ(block->seen, 1);
    EXPECT_TRUE(pane->clicks.empty());
}

TEST(LPaneClick, MouseEntersStaysAndLeaves)
{
    class TrackedPane : public LPane {
    public:
        TrackedPane(const SPaneInfo& info, std::vector<std::string>& log)
            : LPane(info)
            , mLog(log)
        {
        }

    protected:
        void MouseEnter(Point, const EventRecord&) override { mLog.push_back(std::to_string(GetPaneID()) + " enter"); }
        void MouseWithin(Point, const EventRecord&) override { mLog.push_back(std::to_string(GetPaneID()) + " within"); }
        void MouseLeave() override { mLog.push_back(std::to_string(GetPaneID()) + " leave"); }

    private:
        // Refers to the test's own log, which is declared before the root view and so outlives it.
        std::vector<std::string>& mLog;
    };
    std::vector<std::string> log;
    LView root(PaneAt(nullptr, 0, 0, 0, 100, 50), ImageOf(100, 50));
    auto* a = new TrackedPane(PaneAt(&root, 1, 0, 0, 50, 50), log);
    auto* b = new TrackedPane(PaneAt(&root, 2, 50, 0, 50, 50), log);
    const EventRecord idle {};
    // The first report over a pane gives enter, the next over the same pane gives within, and a
    // change gives the old pane's leave before the new one's enter.
    LPane::MouseIsOver(a, { 5, 5 }, idle);
    LPane::MouseIsOver(a, { 6, 6 }, idle);
    LPane::MouseIsOver(b, { 6, 60 }, idle);
    delete b; // the pane under the mouse goes away
    // LPane must forget a deleted pane, or the next report would send MouseLeave to a dead object.
    // No leave is logged for it.
    EXPECT_EQ(LPane::GetLastPaneMoused(), nullptr);
    LPane::MouseIsOver(nullptr, { 0, 0 }, idle);
    EXPECT_EQ(log, (std::vector<std::string> { "1 enter", "1 within", "1 leave", "2 enter" }));
}

// A list whose selection follows clicks, shift-clicks, command-clicks and arrow keys.
TEST(LTableViewClick, ClicksAndKeysSelectRows)
{
    LView root(PaneAt(nullptr, 0, 0, 0, 100, 100), ImageOf(100, 100));
    // Rows are 10 high and the frame spans port 20 to 60, so row n starts at 20 + (n - 1) * 10 and
    // four of the eight rows show. A click at 35 is in row 2; one at 95 misses the frame.
    auto* list = new LTableView(PaneAt(&root, 0, 0, 20, 100, 40), SViewInfo {}, 100, 10);
    list->SetTableSelector(new LTableMultiSelector(list));
    list->InsertCols(1, 0);
    list->InsertRows(8, 0);
    // Each call moves cell on to the next selected one, until none is left.
    auto selected = [list] {
        std::string rows;
        STableCell cell;
        while (list->GetNextSelectedCell(cell))
            rows += std::to_string(cell.row);
        return rows;
    };
    struct Step {
        const char* what;
        SInt16 v;
        EventModifiers modifiers;
        const char* rows;
    };
    const Step steps[] = {
        { "click row 2", 35, 0, "2" },
        { "shift-click row 4", 55, shiftKey, "234" },
        { "command-click row 1", 25, cmdKey, "1234" },
        { "command-click row 3", 45, cmdKey, "124" },
        { "click below the rows: nothing", 95, 0, "124" },
    };
    UInt32 when = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        SMouseDownEvent mouse = MouseDown(50, s.v, when += 100, s.modifiers);
        root.Click(mouse);
        EXPECT_EQ(selected(), s.rows);
    }
    // Row 3 was just deselected but is still the starting point, so Down selects 4 alone. With
    // shift held, 4 stays as the anchor and two presses add 5 and 6.
    EventRecord key {};
    key.what = keyDown;
    key.message = kDownArrowCharCode;
    EXPECT_TRUE(list->HandleSelectionKey(key)); // from row 3, the last clicked
    EXPECT_EQ(selected(), "4");
    key.modifiers = shiftKey;
    list->HandleSelectionKey(key);
    list->HandleSelectionKey(key);
    EXPECT_EQ(selected(), "456");
    // Row 6 ends at 60 in the image and the frame is 40 high: 60 - 40 = 20.
    EXPECT_EQ(list->GetScrollPosition(), (SPoint32 { 0, 20 })); // row 6 shows at the bottom
    key.message = 'x';
    EXPECT_FALSE(list->HandleSelectionKey(key));
}

} // namespace
