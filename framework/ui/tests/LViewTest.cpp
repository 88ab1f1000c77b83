/*
 * Checks how views and panes keep their geometry, states and pending updates in step, mostly
 * without a port to draw in. PaneAt and ImageOf build the descriptions, a pane joins its superview
 * when it is constructed, and a change made to the root or a view is then read back from the panes
 * inside. A pane's place is given in its superview's image, so its port position is the
 * superview's position plus that place less the scroll position. The drawing tests set a port on
 * the root, record an area to redraw, call UpdatePort and compare pixels.
 */
#include "framework/ui/LView.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

SPaneInfo PaneAt(LView* super, PaneIDT id, SInt32 left, SInt32 top, SInt16 width, SInt16 height,
    SBooleanRect bindings = {})
{
    SPaneInfo info;
    info.paneID = id;
    info.left = left;
    info.top = top;
    info.width = width;
    info.height = height;
    info.bindings = bindings;
    info.superView = super;
    return info;
}

SViewInfo ImageOf(SInt32 width, SInt32 height, Boolean reconcile = false)
{
    SViewInfo info;
    info.imageSize = { width, height };
    info.reconcileOverhang = reconcile;
    return info;
}

// "(left,top)-(right,bottom)", so failures show the rectangle.
std::string Str(const Rect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + ","
        + std::to_string(r.bottom) + ")";
}

std::string PortFrame(const LPane& pane)
{
    Rect r;
    pane.CalcPortFrameRect(r);
    return Str(r);
}

// The sides come in the order left, top, right, bottom. A bound side keeps its distance to the
// same side of the superview.
constexpr SBooleanRect kAllSides = { true, true, true, true };
constexpr SBooleanRect kRightOnly = { false, false, true, false };
constexpr SBooleanRect kLeftRightTop = { true, true, true, false };

TEST(LView, ResizingFollowsTheBindings)
{
    LView root(PaneAt(nullptr, 'root', 0, 0, 100, 60), ImageOf(100, 60));
    auto* grid = new LView(PaneAt(&root, 'grid', 10, 10, 50, 30, kAllSides), ImageOf(50, 30));
    auto* fixed = new LPane(PaneAt(&root, 'fix ', 2, 2, 5, 5));
    auto* corner = new LPane(PaneAt(&root, 'cnr ', 80, 2, 10, 5, kRightOnly));
    auto* ruler = new LPane(PaneAt(grid, 'rulr', 0, 0, 50, 4, kLeftRightTop));

    // The grid is bound on both sides each way, so it stretches from 50 x 30 to 70 x 40. The
    // corner pane is bound on the right only and moves from 80 to 100 at the same width. The ruler
    // follows the grid's width, not the root's, and keeps its height of 4 since its bottom is
    // free.
    root.ResizeFrameBy(20, 10, false);
    EXPECT_EQ(PortFrame(root), "(0,0)-(120,70)");
    EXPECT_EQ(PortFrame(*grid), "(10,10)-(80,50)");
    EXPECT_EQ(PortFrame(*fixed), "(2,2)-(7,7)");
    EXPECT_EQ(PortFrame(*corner), "(100,2)-(110,7)");
    EXPECT_EQ(PortFrame(*ruler), "(10,10)-(80,14)"); // stretched with the grid

    root.ResizeFrameBy(-40, -20, false);
    EXPECT_EQ(PortFrame(*grid), "(10,10)-(40,30)");
    EXPECT_EQ(PortFrame(*corner), "(60,2)-(70,7)");
}

TEST(LView, ExpandsASubPaneAlongTheAxesAsked)
{
    LView root(PaneAt(nullptr, 0, 0, 0, 100, 60), ImageOf(100, 60));
    auto* view = new LView(PaneAt(&root, 0, 10, 5, 80, 50), ImageOf(500, 500));
    view->ScrollImageTo(100, 100, false);
    auto* wide = new LPane(PaneAt(view, 0, 120, 130, 20, 20));
    auto* both = new LPane(PaneAt(view, 0, 120, 130, 20, 20));
    // Before expanding, both panes lie at 10 + 120 - 100 = 30 and 5 + 130 - 100 = 35 in the port.
    // Expanding takes over the view's visible frame, 10 to 90 across and 5 to 55 down, but only
    // along the axes asked, so the wide pane keeps its top and bottom.
    view->ExpandSubPane(wide, true, false);
    view->ExpandSubPane(both, true, true);
    EXPECT_EQ(PortFrame(*wide), "(10,35)-(90,55)");
    EXPECT_EQ(PortFrame(*both), "(10,5)-(90,55)");
    view->ExpandSubPane(&root, true, true); // not its subpane
    EXPECT_EQ(PortFrame(root), "(0,0)-(100,60)");
}

TEST(LView, FindsPanesByIDAndByPoint)
{
    LView root(PaneAt(nullptr, 'root', 0, 0, 100, 60), ImageOf(100, 60));
    auto* group = new LView(PaneAt(&root, 'grp ', 10, 10, 60, 40), ImageOf(60, 40));
    auto* button = new LPane(PaneAt(group, 'OK  ', 5, 5, 20, 10));
    // In the port the button covers 15 to 35 across and this pane 25 to 45, both from 15 to 25
    // down. The point 27,16 below therefore lies in both, and 16,16 in the button alone.
    auto* overlap = new LPane(PaneAt(group, 'over', 15, 5, 20, 10));
    auto* hidden = new LPane(PaneAt(&root, 'hide', 80, 0, 10, 10));
    hidden->Hide();

    EXPECT_EQ(root.FindPaneByID('OK  '), button);
    EXPECT_EQ(root.FindPaneByID('grp '), group);
    EXPECT_EQ(root.FindPaneByID('none'), nullptr);
    EXPECT_EQ(root.FindPaneByID(LPane::PaneIDT_Undefined), nullptr);

    EXPECT_EQ(root.FindSubPaneHitBy(16, 16), group); // direct subpanes only
    EXPECT_EQ(root.FindDeepSubPaneContaining(16, 16), button);
    EXPECT_EQ(root.FindDeepSubPaneContaining(27, 16), overlap); // the later one lies on top
    EXPECT_EQ(root.FindDeepSubPaneContaining(60, 45), group);
    EXPECT_EQ(root.FindDeepSubPaneContaining(85, 5), &root); // hidden panes are not hit
}

TEST(LView, PinnedScrollStopsAtTheImageEdges)
{
    LView root(PaneAt(nullptr, 0, 0, 0, 100, 60), ImageOf(100, 60));
    auto* view = new LView(PaneAt(&root, 0, 10, 10, 50, 30), ImageOf(200, 100));
    auto* marker = new LPane(PaneAt(view, 'mark', 120, 25, 4, 4));

    struct Step {
        SInt32 dh, dv;
        bool moves;
        SPoint32 position;
    };
    // The steps add up on one view. The furthest position is image less frame, 200 - 50 = 150
    // across and 100 - 30 = 70 down. A step is cut to what is left on each axis, and the result is
    // false only when neither axis can move.
    const Step steps[] = {
        { 1000, -5, true, { 150, 0 } },
        { 10, 0, false, { 150, 0 } },
        { -40, 20, true, { 110, 20 } },
        { 0, 500, true, { 110, 70 } },
        { -500, -500, true, { 0, 0 } },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.dh << "," << s.dv);
        EXPECT_EQ(bool(view->ScrollPinnedImageBy(s.dh, s.dv, false)), s.moves);
        EXPECT_EQ(view->GetScrollPosition(), s.position);
        // The subpane keeps its place in the image.
        EXPECT_EQ(marker->GetFrameLocation(), (SPoint32 { 10 + 120 - s.position.h, 10 + 25 - s.position.v }));
    }
    // An image smaller than the frame does not scroll at all.
    view->ResizeImageTo(40, 20, false);
    EXPECT_FALSE(view->ScrollPinnedImageBy(5, 5, false));
}

TEST(LView, ReconcilingScrollsBackWhenTheFrameOutgrowsTheImage)
{
    LView root(PaneAt(nullptr, 0, 0, 0, 300, 300), ImageOf(300, 300));
    auto* view = new LView(PaneAt(&root, 0, 0, 0, 50, 30, kAllSides), ImageOf(200, 100, /*reconcile=*/true));
    view->ScrollImageTo(150, 70, false);
    root.ResizeFrameBy(20, 10, false); // the view is now 70 x 40
    // The scroll position was at its limit of 150,70. The larger frame lowers the limit to 200 -
    // 70 = 130 and 100 - 40 = 60, and the position must follow. An image of 60 x 30 is then
    // smaller than the frame, which leaves only 0,0.
    EXPECT_EQ(view->GetScrollPosition(), (SPoint32 { 130, 60 }));
    view->ResizeImageTo(60, 30, false);
    EXPECT_EQ(view->GetScrollPosition(), (SPoint32 { 0, 0 }));
}

TEST(LView, StatesFollowTheSuperview)
{
    LView root(PaneAt(nullptr, 0, 0, 0, 100, 60), ImageOf(100, 60));
    auto* group = new LView(PaneAt(&root, 0, 0, 0, 50, 50), ImageOf(50, 50));
    auto* pane = new LPane(PaneAt(group, 0, 0, 0, 10, 10));
    root.Activate();
    EXPECT_TRUE(pane->IsActive());

    group->Hide();
    EXPECT_FALSE(pane->IsVisible());
    // Latent means the pane is on by itself but held off by its superview. Hiding it next changes
    // its own state, which is why showing the group does not bring it back.
    EXPECT_EQ(pane->GetVisibleState(), ETriState::Latent);
    pane->Hide();
    group->Show();
    EXPECT_FALSE(pane->IsVisible()); // hidden on its own
    pane->Show();
    EXPECT_TRUE(pane->IsVisible());

    group->Disable();
    EXPECT_EQ(pane->GetEnabledState(), ETriState::Latent);
    group->Enable();
    EXPECT_TRUE(pane->IsEnabled());

    root.Deactivate();
    EXPECT_EQ(pane->GetActiveState(), ETriState::Latent);
    root.Activate();
    EXPECT_TRUE(pane->IsActive());

    // A pane added to an inactive view waits for it.
    root.Deactivate();
    auto* late = new LPane(PaneAt(group, 0, 20, 20, 5, 5));
    EXPECT_EQ(late->GetActiveState(), ETriState::Latent);
    root.Activate();
    EXPECT_TRUE(late->IsActive());
}

TEST(LView, RefreshesAreRecordedUntilDrawn)
{
    LView root(PaneAt(nullptr, 0, 0, 0, 100, 60), ImageOf(100, 60));
    auto* view = new LView(PaneAt(&root, 0, 10, 10, 50, 30), ImageOf(200, 100));
    // Partly outside its view: only the part that shows is refreshed.
    auto* pane = new LPane(PaneAt(view, 0, 40, 20, 20, 20));
    RgnHandle pending = NewRgn();

    pane->Refresh();
    root.GetPendingUpdate(pending);
    Rect box = (**pending).rgnBBox;
    // The pane lies at 50,30 to 70,50 in the port, and the view's frame ends at 60,40, which cuts
    // the refreshed part down to 10 x 10.
    EXPECT_EQ(Str(box), "(50,30)-(60,40)");

    pane->DontRefresh();
    root.GetPendingUpdate(pending);
    EXPECT_TRUE(EmptyRgn(pending));

    pane->Hide(); // what it covered must be redrawn
    root.GetPendingUpdate(pending);
    EXPECT_FALSE(EmptyRgn(pending));
    root.UpdatePort(); // no port: nothing drawn, but the region is used up
    root.GetPendingUpdate(pending);
    EXPECT_TRUE(EmptyRgn(pending));

    view->ScrollImageBy(5, 5, true);
    root.GetPendingUpdate(pending);
    box = (**pending).rgnBBox;
    // Only the bounding box is checked here, and it spans the view's whole frame of 50 x 30 at
    // 10,10.
    EXPECT_EQ(Str(box), "(10,10)-(60,40)");
    DisposeRgn(pending);
}

// Paints one image rectangle black, through the view's own coordinates.
class ImageRectView : public LView {
public:
    ImageRectView(const SPaneInfo& pane, const SViewInfo& view, SPoint32 topLeft, SPoint32 bottomRight)
        : LView(pane, view)
        , mTopLeft(topLeft)
        , mBottomRight(bottomRight)
    {
    }
    int draws = 0;

protected:
    void DrawSelf() override
    {
        ++draws;
        Point a;
        Point b;
        ImageToLocalPoint(mTopLeft, a);
        ImageToLocalPoint(mBottomRight, b);
        // A Rect is written top, left, bottom, right, so the vertical parts of the points come
        // first.
        const Rect r = { a.v, a.h, b.v, b.h };
        PaintRect(&r);
    }

private:
    SPoint32 mTopLeft;
    SPoint32 mBottomRight;
};

TEST(LView, DrawsFar32BitImagesIntoA16BitPort)
{
    struct Case {
        const char* what;
        SPoint32 scroll;
    };
    const Case cases[] = {
        { "near the start: local = image", { 3, 2 } },
        { "millions of pixels in", { 5000000, 3000000 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qdtest::StWorld world(12, 8);
        LView root(PaneAt(nullptr, 0, 0, 0, 12, 8), ImageOf(12, 8));
        root.SetMacPort(world);
        // Image positions in the millions do not fit the 16-bit coordinates of a Point, which end
        // at 32767. The painted square stays 2,1 from the scroll position in both cases, so one
        // picture serves for both and a conversion that cut off high bits would show as a wrong
        // picture.
        SViewInfo image = ImageOf(10000000, 10000000);
        image.scrollPos = c.scroll;
        // Paints image [scroll + (2,1), scroll + (4,3)): port (4..5, 2..3) inside the view at (2,1).
        auto* view = new ImageRectView(PaneAt(&root, 0, 2, 1, 8, 6), image,
            { c.scroll.h + 2, c.scroll.v + 1 }, { c.scroll.h + 4, c.scroll.v + 3 });
        root.Refresh();
        root.UpdatePort();
        EXPECT_EQ(view->draws, 1);
        SetPort(world);
        SetOrigin(0, 0);
        EXPECT_QD_PIXELS(world,
            {
                "............",
                "............",
                "....##......",
                "....##......",
                "............",
                "............",
                "............",
                "............",
            });
    }
}

TEST(LView, DrawingStaysInsideTheUpdateRegionAndTheRevealedFrame)
{
    qdtest::StWorld world(10, 4);
    LView root(PaneAt(nullptr, 0, 0, 0, 10, 4), ImageOf(10, 4));
    root.SetMacPort(world);
    // Asks to paint far beyond its frame.
    auto* view = new ImageRectView(PaneAt(&root, 0, 1, 0, 6, 4), ImageOf(100, 100), { -50, -50 }, { 50, 50 });
    // Only the overlap may turn black. The region covers port columns 0 to 3 and the view's frame
    // columns 1 to 6, which leaves 1 to 3: column 0 is due but outside the frame, and 4 to 6 are
    // in the frame but not due.
    const Rect left = { 0, 0, 4, 4 };
    root.InvalPortRect(left);
    root.UpdatePort();
    EXPECT_EQ(view->draws, 1);
    SetPort(world);
    SetOrigin(0, 0);
    EXPECT_QD_PIXELS(world, { ".###......", ".###......", ".###......", ".###......" });
}

} // namespace
