// Windows from layouts and from code, driven by posted input on a headless
// screen: dragging, growing, zooming, closing, clicks to panes, updates and
// scrolling.
#include "framework/ui/LMultiPanelView.h"
#include "framework/ui/LScrollBar.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/SMouseDownEvent.h"
#include "framework/ui/UDesktop.h"
#include "framework/ui/UReanimator.h"
#include "framework/ui/tests/UIScript.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/ui/Theme.h"

#include <gtest/gtest.h>

#include <vector>

using namespace uiscript;

namespace {

constexpr UInt32 kColours[] = { 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF };

RGBColor RGBOf(UInt32 inColour)
{
    return RGBColor { UInt16(((inColour >> 16) & 0xFF) * 0x101), UInt16(((inColour >> 8) & 0xFF) * 0x101),
        UInt16((inColour & 0xFF) * 0x101) };
}

// A pane that paints its frame in the colour its user constant names and notes draws and clicks.
class TestPane : public LPane {
public:
    static constexpr ClassIDT class_ID = 'tpan';
    explicit TestPane(LStream* inStream)
        : LPane(inStream)
    {
    }
    TestPane(const SPaneInfo& inInfo)
        : LPane(inInfo)
    {
    }

    int draws = 0;
    std::vector<Point> clicks;

protected:
    void DrawSelf() override
    {
        ++draws;
        Rect frame;
        CalcLocalFrameRect(frame);
        const RGBColor colour = RGBOf(kColours[GetUserCon() & 3]);
        RGBForeColor(&colour);
        PaintRect(&frame);
    }
    void ClickSelf(const SMouseDownEvent& inMouseDown) override { clicks.push_back(inMouseDown.whereLocal); }
};

// A view whose image is rows of stripes: the row at image v is red when (v / 10) is even, else
// blue; it notes the part of the frame each draw was asked for.
class StripedView : public LView {
public:
    using LView::LView;
    std::vector<Rect> drawn;

protected:
    void DrawSelf() override
    {
        RgnHandle clip = NewRgn();
        GetClip(clip);
        Rect box;
        GetRegionBounds(clip, &box);
        DisposeRgn(clip);
        Rect frame;
        CalcLocalFrameRect(frame);
        SectRect(&box, &frame, &box);
        drawn.push_back(box);
        const SPoint32 pos = GetScrollPosition();
        for (SInt32 v = pos.v - pos.v % 10; v < pos.v + GetFrameSize().height; v += 10) {
            Point at;
            ImageToLocalPoint(SPoint32 { 0, v }, at);
            Rect stripe = { at.v, frame.left, SInt16(at.v + 10), frame.right };
            const RGBColor colour = RGBOf((v / 10) % 2 == 0 ? 0xFF0000 : 0x0000FF);
            RGBForeColor(&colour);
            PaintRect(&stripe);
        }
    }
};

class Windows : public Fixture {
protected:
    static void SetUpTestSuite()
    {
        URegistrar::RegisterClass<LWindow>();
        URegistrar::RegisterClass<TestPane>();
    }

    // A document window made in code, shown and updated.
    static LWindow* MakeWindow(Rect inBounds, UInt32 inAttributes, LCommander* inSuper = nullptr)
    {
        SWindowInfo info;
        info.bounds = inBounds;
        info.attributes = inAttributes;
        auto* window = new LWindow(info, inSuper);
        window->Show();
        RouteEvents();
        return window;
    }

    static Point Centre(const Rect& inRect)
    {
        return Point { SInt16((inRect.top + inRect.bottom) / 2), SInt16((inRect.left + inRect.right) / 2) };
    }
    static Rect Bounds(LWindow* inWindow, WindowRegionCode inRegion = kWindowContentRgn)
    {
        Rect r;
        GetWindowBounds(inWindow->GetMacWindow(), inRegion, &r);
        return r;
    }
};

// A super commander that notes when a window asks to leave and may refuse.
class Keeper : public LCommander {
public:
    bool allow = true;
    int asked = 0;
    Boolean AllowSubRemoval(LCommander*) override
    {
        ++asked;
        return allow;
    }
};

TEST_F(Windows, LayoutGivesTheWindowItsKindLimitsTitleAndPanes)
{
    Keeper keeper;
    LWindow* window = LWindow::CreateWindow(200, &keeper);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetSuperCommander(), &keeper);
    EXPECT_EQ(LWindow::FetchWindowObject(window->GetMacWindow()), window);
    EXPECT_EQ(window->GetWindowClass(), kDocumentWindowClass);
    EXPECT_TRUE(window->HasAttribute(windAttr_CloseBox));
    EXPECT_TRUE(window->HasAttribute(windAttr_Regular));
    EXPECT_FALSE(window->HasAttribute(windAttr_Modal));
    EXPECT_TRUE(window->HasAttribute(windAttr_Zoomable));
    EXPECT_EQ(window->GetUserCon(), 7);
    Str255 title;
    window->GetDescriptor(title);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "Sheet");
    Rect limits;
    window->GetMinMaxSize(limits);
    EXPECT_EQ(limits.left, 120);
    EXPECT_EQ(limits.bottom, 300);
    EXPECT_EQ(Bounds(window).left, 100);
    EXPECT_EQ(Bounds(window).right, 300);
    EXPECT_EQ(window->GetFrameSize(), (SDimension16 { 200, 120 }));

    // Not shown without windAttr_ShowNew; panes are latent until it is.
    auto* left = dynamic_cast<TestPane*>(window->FindPaneByID('left'));
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(IsWindowVisible(window->GetMacWindow()));
    EXPECT_FALSE(left->IsVisible());
    window->Show();
    EXPECT_TRUE(left->IsVisible());
    RouteEvents();
    EXPECT_TRUE(window->IsActive());
    EXPECT_TRUE(window->IsTarget()); // targetable: activated, it takes the target
    EXPECT_EQ(left->draws, 1);
    EXPECT_EQ(Pixel(100 + 10 + 5, 100 + 10 + 5), kColours[1]);

    delete window;
    EXPECT_EQ(LWindow::FetchWindowObject(nullptr), nullptr);
    EXPECT_EQ(FrontWindow(), nullptr);
}

TEST_F(Windows, ClicksGoToThePaneUnderTheMouseOnceTheWindowIsInFront)
{
    LWindow* back = LWindow::CreateWindow(200, nullptr);
    back->Show();
    RouteEvents();
    LWindow* front = MakeWindow(Rect { 300, 300, 400, 500 }, windAttr_CloseBox);
    EXPECT_FALSE(back->IsActive());
    auto* left = dynamic_cast<TestPane*>(back->FindPaneByID('left'));

    // The first click brings the window forward; the next reaches the pane, in its terms.
    PostClick(Point { 100 + 25, 100 + 20 });
    RouteEvents();
    EXPECT_TRUE(IsWindowActive(back->GetMacWindow()));
    EXPECT_TRUE(back->IsActive());
    EXPECT_FALSE(front->IsActive());
    EXPECT_TRUE(left->clicks.empty());
    PostClick(Point { 100 + 25, 100 + 20 });
    RouteEvents();
    ASSERT_EQ(left->clicks.size(), 1u);
    EXPECT_EQ(left->clicks[0].h, 20);
    EXPECT_EQ(left->clicks[0].v, 25);

    // A window that takes the selecting click.
    front->SetAttribute(windAttr_GetSelectClick);
    auto* pane = new TestPane(SPaneInfo { 'p   ', 50, 50, true, true, {}, 0, 0, 0, front });
    PostClick(Point { 310, 310 });
    RouteEvents();
    EXPECT_TRUE(front->IsActive());
    EXPECT_EQ(pane->clicks.size(), 1u);

    delete front;
    delete back;
}

TEST_F(Windows, DraggingMovesTheWindowAndLeavesPanesWhereTheyAre)
{
    LWindow* window = LWindow::CreateWindow(200, nullptr);
    window->Show();
    RouteEvents();
    LPane* left = window->FindPaneByID('left');
    const SPoint32 before = left->GetFrameLocation();
    PostDrag(Point { 90, 150 }, Point { 150, 250 });
    RouteEvents();
    EXPECT_EQ(Bounds(window).left, 200);
    EXPECT_EQ(Bounds(window).top, 160);
    EXPECT_EQ(left->GetFrameLocation(), before);
    EXPECT_EQ(Pixel(200 + 15, 160 + 15), kColours[1]); // drawn again where it went
    Point p = { 165, 215 };
    window->GlobalToPortPoint(p);
    EXPECT_EQ(p.h, 15);
    EXPECT_EQ(p.v, 5);
    delete window;
}

TEST_F(Windows, GrowingStaysWithinTheLimitsAndStretchesBoundPanes)
{
    LWindow* window = LWindow::CreateWindow(200, nullptr);
    window->Show();
    RouteEvents();
    LPane* right = window->FindPaneByID('rght');
    LPane* left = window->FindPaneByID('left');
    struct Case {
        SInt16 dh, dv; // how far the mouse moves
        SInt16 width, height;
    } cases[] = {
        { 30, 40, 230, 160 }, // free
        { 400, 400, 400, 300 }, // past the maximum
        { -290, -230, 120, 80 }, // below the minimum
    };
    for (const Case& c : cases) {
        const Rect content = Bounds(window);
        const Point start = { SInt16(content.bottom - 2), SInt16(content.right - 2) };
        PostDrag(start, Point { SInt16(start.v + c.dv), SInt16(start.h + c.dh) });
        RouteEvents();
        EXPECT_EQ(Bounds(window).right - Bounds(window).left, c.width);
        EXPECT_EQ(Bounds(window).bottom - Bounds(window).top, c.height);
        EXPECT_EQ(window->GetFrameSize(), (SDimension16 { c.width, c.height }));
        EXPECT_EQ(right->GetFrameSize().width, 80 + c.width - 200);
        EXPECT_EQ(left->GetFrameSize().width, 60);
    }
    delete window;
}

// A scroll bar bound to the right edge moves off a pane that stretches under where it was:
// the pane shows whole afterwards, with no strip erased where the bar stood.
TEST_F(Windows, GrowingLeavesNothingErasedWhereAMovedControlWas)
{
    LWindow* window = MakeWindow(Rect { 100, 100, 300, 300 }, windAttr_Resizable | windAttr_Regular);
    SPaneInfo stretched { 'wide', 200, 40, true, true, { true, true, true, false }, 0, 20, 1, window };
    new TestPane(stretched);
    SPaneInfo edge { 'vScr', 16, 185, true, true, { false, true, true, true }, 184, 0, 0, window };
    new LScrollBar(edge, 'scrl', 0, 0, 100, true);
    window->Refresh();
    RouteEvents();
    ASSERT_EQ(Pixel(100 + 100, 100 + 40), kColours[1]);
    ASSERT_NE(Pixel(100 + 190, 100 + 40), kColours[1]); // the bar lies over the pane
    const Point corner { 300 - 2, 300 - 2 };
    PostDrag(corner, Point { corner.v, SInt16(corner.h + 100) });
    RouteEvents();
    ASSERT_EQ(Bounds(window).right, 400);
    for (SInt16 h : { 185, 190, 199, 250, 280 })
        EXPECT_EQ(Pixel(SInt16(100 + h), 100 + 40), kColours[1]) << "at " << h;
    delete window;
}

TEST_F(Windows, ZoomGoesToTheStandardSizeInPlaceAndBack)
{
    LWindow* window = LWindow::CreateWindow(200, nullptr);
    window->Show();
    RouteEvents();
    LPane* right = window->FindPaneByID('rght');
    PostClick(Centre(Bounds(window, kWindowZoomBoxRgn)));
    RouteEvents();
    EXPECT_EQ(Bounds(window).left, 100);
    EXPECT_EQ(Bounds(window).top, 100);
    EXPECT_EQ(window->GetFrameSize(), (SDimension16 { 300, 200 }));
    EXPECT_EQ(right->GetFrameSize().width, 180);
    PostClick(Centre(Bounds(window, kWindowZoomBoxRgn)));
    RouteEvents();
    EXPECT_EQ(window->GetFrameSize(), (SDimension16 { 200, 120 }));
    EXPECT_EQ(right->GetFrameSize().width, 80);

    // Near the screen's corner the standard state moves in as far as it must; without a
    // standard size it fills the room.
    window->DoSetPosition(Point { 400, 500 });
    Rect standard;
    window->CalcStandardBounds(standard);
    EXPECT_EQ(standard.right - standard.left, 300);
    EXPECT_LE(standard.right, 640);
    EXPECT_LE(standard.bottom, 480);
    window->SetStandardSize(SDimension16 { 0, 0 });
    window->CalcStandardBounds(standard);
    EXPECT_EQ(standard.right - standard.left, 400); // the maximum
    EXPECT_EQ(standard.bottom - standard.top, 300);
    delete window;
}

TEST_F(Windows, CloseBoxAndCloseCommandAskTheSuperCommander)
{
    Keeper keeper;
    LWindow* window = LWindow::CreateWindow(200, &keeper);
    window->Show();
    RouteEvents();
    WindowRef ref = window->GetMacWindow();
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name;
    LCommander::GetCommandStatus(cmd_Close, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);

    // The super commander refuses: the window stays.
    keeper.allow = false;
    PostClick(Centre(Bounds(window, kWindowCloseBoxRgn)));
    RouteEvents();
    EXPECT_EQ(keeper.asked, 1);
    EXPECT_EQ(LWindow::FetchWindowObject(ref), window);
    // A release outside the box closes nothing.
    keeper.allow = true;
    const Point box = Centre(Bounds(window, kWindowCloseBoxRgn));
    PostDrag(box, Point { SInt16(box.v + 60), SInt16(box.h + 60) });
    RouteEvents();
    EXPECT_EQ(keeper.asked, 1);
    PostClick(box);
    RouteEvents();
    EXPECT_EQ(keeper.asked, 2);
    EXPECT_EQ(LWindow::FetchWindowObject(ref), nullptr);
    EXPECT_EQ(FrontWindow(), nullptr);
    EXPECT_EQ(LCommander::GetTarget(), &keeper);

    // The close command of a window with a close box; none without.
    window = LWindow::CreateWindow(200, &keeper);
    window->Show();
    RouteEvents();
    ASSERT_TRUE(window->IsTarget());
    ref = window->GetMacWindow();
    EXPECT_TRUE(LCommander::IssueCommand(cmd_Close));
    EXPECT_EQ(LWindow::FetchWindowObject(ref), nullptr);

    LWindow* plain = MakeWindow(Rect { 100, 100, 200, 200 }, windAttr_Targetable, &keeper);
    ASSERT_TRUE(plain->IsTarget());
    LCommander::GetCommandStatus(cmd_Close, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(LCommander::IssueCommand(cmd_Close));
    EXPECT_EQ(LWindow::FetchWindowObject(plain->GetMacWindow()), plain);
    delete plain;
}

TEST_F(Windows, OnlyWhatWasRefreshedIsDrawn)
{
    LWindow* window = LWindow::CreateWindow(200, nullptr);
    window->Show();
    RouteEvents();
    auto* left = dynamic_cast<TestPane*>(window->FindPaneByID('left'));
    auto* right = dynamic_cast<TestPane*>(window->FindPaneByID('rght'));
    ASSERT_EQ(left->draws, 1);
    ASSERT_EQ(right->draws, 1);

    // Paint over both on the screen, then refresh one: only it is drawn back.
    SetPort(window->GetMacPort());
    SetOrigin(0, 0);
    Rect all = { 0, 0, 120, 200 };
    ClipRect(&all);
    const RGBColor black = { 0, 0, 0 };
    RGBForeColor(&black);
    PaintRect(&all);
    left->Refresh();
    RgnHandle due = NewRgn();
    window->GetPendingUpdate(due);
    Rect box;
    GetRegionBounds(due, &box);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.right, 70);
    RouteEvents();
    EXPECT_EQ(left->draws, 2);
    EXPECT_EQ(right->draws, 1);
    EXPECT_EQ(Pixel(100 + 15, 100 + 15), kColours[1]);
    EXPECT_EQ(Pixel(100 + 105, 100 + 15), 0u);
    window->GetPendingUpdate(due);
    EXPECT_TRUE(EmptyRgn(due));

    // A refresh taken back is not drawn; hidden windows draw nothing.
    right->Refresh();
    right->DontRefresh();
    window->GetPendingUpdate(due);
    EXPECT_TRUE(EmptyRgn(due));
    window->Hide();
    left->Refresh();
    window->UpdatePort();
    EXPECT_EQ(left->draws, 2);
    DisposeRgn(due);
    delete window;
}

TEST_F(Windows, ScrollingMovesThePixelsAndDrawsOnlyTheExposedStrip)
{
    LWindow* window = MakeWindow(Rect { 100, 100, 300, 300 }, 0);
    auto* view = new StripedView(SPaneInfo { 'strp', 100, 100, true, true, {}, 20, 20, 0, window },
        SViewInfo { { 100, 1000 }, { 0, 0 }, { 1, 1 }, false });
    view->Refresh();
    window->UpdatePort();
    ASSERT_EQ(view->drawn.size(), 1u);
    // Image row 0..9 red, 10..19 blue: port rows 20..29 red, 30..39 blue.
    EXPECT_EQ(Pixel(100 + 50, 100 + 25), 0xFF0000u);
    EXPECT_EQ(Pixel(100 + 50, 100 + 35), 0x0000FFu);

    view->ScrollImageBy(0, 5, true);
    // The pixels moved up 5; only the bottom strip is due.
    EXPECT_EQ(Pixel(100 + 50, 100 + 20), 0xFF0000u);
    EXPECT_EQ(Pixel(100 + 50, 100 + 25), 0x0000FFu);
    RgnHandle due = NewRgn();
    window->GetPendingUpdate(due);
    Rect box;
    GetRegionBounds(due, &box);
    EXPECT_EQ(box.top, 115);
    EXPECT_EQ(box.bottom, 120);
    EXPECT_EQ(box.left, 20);
    EXPECT_EQ(box.right, 120);
    window->UpdatePort();
    ASSERT_EQ(view->drawn.size(), 2u);
    // The view drew only the strip (local = image coordinates: rows 100..104 of the image).
    EXPECT_EQ(view->drawn[1].bottom - view->drawn[1].top, 5);
    // After the update the screen is what a whole redraw gives: image row 100..104 is red.
    EXPECT_EQ(Pixel(100 + 50, 100 + 117), 0xFF0000u);
    EXPECT_EQ(Pixel(100 + 50, 100 + 114), 0x0000FFu);

    // What was due before the scroll moves with it.
    Rect part = { 60, 20, 70, 120 }; // port rows 60..69
    window->InvalPortRect(part);
    view->ScrollImageBy(0, -5, true);
    window->GetPendingUpdate(due);
    Rect expected = { 65, 20, 75, 120 };
    RgnHandle want = NewRgn();
    RectRgn(want, &expected);
    Rect strip = { 20, 20, 25, 120 };
    RgnHandle top = NewRgn();
    RectRgn(top, &strip);
    UnionRgn(want, top, want);
    EXPECT_TRUE(EqualRgn(due, want));

    // A scroll as large as the frame draws everything again.
    window->UpdatePort();
    view->ScrollImageBy(0, 300, true);
    window->GetPendingUpdate(due);
    GetRegionBounds(due, &box);
    EXPECT_EQ(box.bottom - box.top, 100);
    DisposeRgn(top);
    DisposeRgn(want);
    DisposeRgn(due);
    delete window;
}

TEST_F(Windows, DesktopFindsTheTopWindowOfEachLayer)
{
    EXPECT_EQ(UDesktop::FetchTopRegular(), nullptr);
    EXPECT_FALSE(UDesktop::FrontWindowIsModal());
    LWindow* back = MakeWindow(Rect { 50, 50, 150, 250 }, 0);
    LWindow* front = MakeWindow(Rect { 80, 80, 180, 280 }, 0);
    SWindowInfo info;
    info.windowClass = kFloatingWindowClass;
    info.bounds = Rect { 300, 300, 350, 400 };
    auto* palette = new LWindow(info, nullptr);
    palette->Show();
    EXPECT_EQ(UDesktop::FetchTopRegular(), front);
    EXPECT_EQ(UDesktop::FetchTopModal(), nullptr);

    info.windowClass = kMovableModalWindowClass;
    info.bounds = Rect { 200, 200, 260, 400 };
    auto* modal = new LWindow(info, nullptr);
    EXPECT_FALSE(UDesktop::FrontWindowIsModal()); // not shown yet
    modal->Show();
    EXPECT_TRUE(UDesktop::FrontWindowIsModal());
    EXPECT_EQ(UDesktop::FetchTopModal(), modal);
    EXPECT_EQ(UDesktop::FetchTopRegular(), front);
    delete modal;

    // Selecting a hidden window shows it in front of its layer.
    back->Hide();
    UDesktop::SelectDeskWindow(back);
    EXPECT_TRUE(IsWindowVisible(back->GetMacWindow()));
    EXPECT_EQ(UDesktop::FetchTopRegular(), back);
    UDesktop::SelectDeskWindow(nullptr);
    delete palette;
    delete front;
    delete back;
}

} // namespace

// A window that does not erase on update: what a pane hidden or a panel removed covered is
// erased at once, since nothing else draws there afterwards.
TEST_F(Windows, AHiddenOrRemovedPaneLeavesNothingOfItself)
{
    enum class Step { HideThePane, HideItsView, SwitchPanels, RemoveThePanel };
    for (Step step : { Step::HideThePane, Step::HideItsView, Step::SwitchPanels, Step::RemoveThePanel }) {
        LWindow* window = MakeWindow(Rect { 100, 100, 300, 300 }, 0);
        const UInt32 empty = Pixel(100 + 50, 100 + 50);
        ASSERT_NE(empty, kColours[1]);
        SPaneInfo multiInfo { 'Mult', 200, 200, true, true, {}, 0, 0, 0, window };
        auto* multi = new LMultiPanelView(multiInfo, SViewInfo { { 200, 200 }, {} }, 0);
        TestPane* shown = nullptr;
        for (int panel = 0; panel < 2; ++panel) {
            SPaneInfo viewInfo { PaneIDT(panel + 1), 200, 200, true, true, {}, 0, 0, 0, multi };
            auto* view = new LView(viewInfo, SViewInfo { { 200, 200 }, {} });
            // The first panel's pane lies where the second has none.
            SPaneInfo paneInfo { 'pane', 40, 20, true, true, {}, panel == 0 ? 30 : 120, 40, 1, view };
            auto* pane = new TestPane(paneInfo);
            if (panel == 0)
                shown = pane;
            multi->AddPanel(0, view, 0);
        }
        multi->SwitchToPanel(1);
        RouteEvents();
        ASSERT_EQ(Pixel(100 + 40, 100 + 50), kColours[1]);

        switch (step) {
        case Step::HideThePane: shown->Hide(); break;
        case Step::HideItsView: multi->GetPanel(1)->Hide(); break;
        case Step::SwitchPanels: multi->SwitchToPanel(2); break;
        case Step::RemoveThePanel: multi->RemovePanel(1); break;
        }
        RouteEvents();
        EXPECT_EQ(Pixel(100 + 40, 100 + 50), empty) << "step " << int(step);
        if (step == Step::SwitchPanels || step == Step::RemoveThePanel)
            EXPECT_EQ(Pixel(100 + 130, 100 + 50), kColours[1]) << "step " << int(step);
        delete window;
    }
}
