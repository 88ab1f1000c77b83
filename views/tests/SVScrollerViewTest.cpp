// The grid as a user works in it: a window on the headless screen with the
// scroller, its panes and headers, driven by posted mouse and key input.
#include "framework/ui/LScrollBar.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/UMessages.h"
#include "framework/ui/UScrap.h"
#include "framework/ui/tests/UIScript.h"
#include "model/SVGlobal.h"
#include "toolbox/display/HeadlessBackend.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "toolbox/text/TextEncoding.h"
#include "toolbox/ui/Controls.h"
#include "toolbox/ui/Cursors.h"
#include "views/SVCellView.h"
#include "views/SVColumnView.h"
#include "views/SVGridBuilder.h"
#include "views/SVPicturePane.h"
#include "views/SVRowView.h"
#include "views/SVScrollerView.h"
#include "views/tests/TestSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using grix::display::InputKind;
using uiscript::PostClick;
using uiscript::PostDrag;
using uiscript::PostMouse;
using uiscript::RouteEvents;

// The classic Mac event modifier bits for the shift and command keys, passed along with posted
// clicks and navigation keys.
constexpr EventModifiers kShift = 0x0200;
constexpr EventModifiers kCommand = 0x0100;
// Where Open places the window on the screen. Posted input and pixel reads use global coordinates,
// so the point helpers add these two offsets to positions counted from the window's top left
// corner.
constexpr SInt16 kWindowLeft = 40, kWindowTop = 60;

// Gives an area as "top row,left column-bottom row,right column", counted from 1, so that tables
// of cases can hold their expected selections as plain strings. B2 to C4 becomes "2,2-4,3".
std::string AreaText(const SVCellArea& inArea)
{
    return std::to_string(inArea.topLeft.row) + "," + std::to_string(inArea.topLeft.column) + "-"
        + std::to_string(inArea.bottomRight.row) + "," + std::to_string(inArea.bottomRight.column);
}

// Holds the sheets of a test and at most one open window with its grid. A test fills a sheet from
// NewSheet, passes the result of Done() to Open, posts input and calls RouteEvents before it looks
// at the outcome: posted events wait in a queue until then.
class GridTest : public uiscript::Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        SVGlobal::CheckEnvironment();
    }
    void TearDown() override
    {
        // The window goes first, while the base fixture's surroundings still stand and before the
        // sheets it shows are destroyed with the fixture's members.
        Close();
        Fixture::TearDown();
    }

    // A sheet that outlives the window showing it.
    TestSheet& NewSheet(UInt16 inColumnWidth = 0, UInt16 inRowHeight = 0)
    {
        // Each sheet sits behind its own pointer, so the returned reference stays valid when a
        // later call makes the vector grow. Zero sizes leave the sheet at its defaults, which the
        // tests below count on as columns 65 pixels wide and rows 14 pixels high.
        return *mSheets.emplace_back(std::make_unique<TestSheet>(inColumnWidth, inRowHeight));
    }
    void Close()
    {
        // Deleting a null window does nothing, and the pointers are cleared afterwards, so a test
        // may close its window itself and TearDown can still call this again.
        delete mWindow;
        mWindow = nullptr;
        mGrid = nullptr;
    }

    // Shows a finished sheet in a new window. The sheet is borrowed and must outlive the window;
    // an earlier window must be closed first, because its pointer is overwritten here.
    void Open(SVSheet& inSheet, SInt16 inWidth = 420, SInt16 inHeight = 300)
    {
        mSheet = &inSheet;
        SWindowInfo info;
        // A Rect is given as top, left, bottom, right, hence the vertical values before the
        // horizontal ones.
        info.bounds = {kWindowTop, kWindowLeft, SInt16(kWindowTop + inHeight), SInt16(kWindowLeft + inWidth)};
        info.attributes = windAttr_Regular | windAttr_Resizable | windAttr_GetSelectClick;
        mWindow = new LWindow(info, nullptr);
        // The grid fills the window from (0, 0), so a position in the grid is the same as one in
        // the window. Sums such as 420 - 16 - 37 in the tests start from this size.
        mGrid = MakeSheetGrid(mWindow, Rect{0, 0, inHeight, inWidth});
        mGrid->SetSheet(&inSheet);
        // Each test starts with A1 selected. The tables of keys and shift-clicks build on that
        // known start.
        inSheet.SetSelection(SVCellArea{{1, 1}, {1, 1}}, false);
        mWindow->Show();
        mWindow->Activate();
        RouteEvents();
    }

    // The global point at a fraction of a cell of a pane (default: its middle).
    Point CellPoint(int inPane, UInt16 inRow, UInt16 inColumn, double inAcross = 0.5, double inDown = 0.5) const
    {
        // The cell's edges come from the sheet's own row and column lists at the pane's zoom, so
        // hidden and resized lines are accounted for. B2 at 100 % spans 65 to 130 across and 14 to
        // 28 down; its middle is (97, 21) in the image.
        SVCellView* pane = mGrid->GetCellView(inPane);
        double zoom = pane->GetZoomFactor();
        SInt32 left = 0, right = 0, top = 0, bottom = 0;
        mSheet->GetColumnList().CalculateColumnPlacement(inColumn, zoom, left, right);
        mSheet->GetRowList().CalculateRowPlacement(inRow, zoom, top, bottom);
        const SPoint32 image = {SInt32(left + (right - left) * inAcross), SInt32(top + (bottom - top) * inDown)};
        const SPoint32 location = pane->GetImageLocation();
        // The sums are made in 32 bits and narrowed last. Far down a sheet the image's location is
        // a large negative number that cancels the cell's large offset, so the cell has to be
        // scrolled near the view for the result to fit 16 bits.
        return Point{SInt16(kWindowTop + location.v + image.v), SInt16(kWindowLeft + location.h + image.h)};
    }
    // The global point at a local point of a pane.
    Point PanePoint(const LPane* inPane, SInt16 inH, SInt16 inV) const
    {
        // Counts from the pane's frame and takes no account of scrolling, unlike CellPoint. Values
        // beyond the frame, or negative ones, are fine: the drag tests use them to let go outside
        // a pane.
        const SPoint32 at = inPane->GetFrameLocation();
        return Point{SInt16(kWindowTop + at.v + inV), SInt16(kWindowLeft + at.h + inH)};
    }
    std::string Selection() const
    {
        SVCellArea area;
        mSheet->GetSelection(area);
        return AreaText(area);
    }

    // Owns the sheets for the whole test. The pointers below are plain: Close deletes the window
    // and clears the grid's pointer with it, while mSheet refers into one of these sheets.
    std::vector<std::unique_ptr<TestSheet>> mSheets;
    LWindow* mWindow = nullptr;
    SVScrollerView* mGrid = nullptr;
    SVSheet* mSheet = nullptr;
};

TEST_F(GridTest, AFreshGridShowsOnePane)
{
    TestSheet& sheet = NewSheet();
    sheet.Text(1, 1, u"A1");
    Open(sheet.Done());
    EXPECT_TRUE(mGrid->GetCellView(0)->IsVisible());
    // Pane 0 is the main one, 1 lies to its right, 2 below it and 3 diagonally across. Row view 1
    // belongs to the lower panes and column view 1 to the right ones, so without a split these are
    // hidden together with their scroll bars.
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(mGrid->GetCellView(i)->IsVisible()) << i;
    EXPECT_FALSE(mGrid->GetRowView(1)->IsVisible());
    EXPECT_FALSE(mGrid->GetColumnView(1)->IsVisible());
    EXPECT_FALSE(mGrid->GetScrollBar(kSVBarRight)->IsVisible());
    EXPECT_FALSE(mGrid->GetScrollBar(kSVBarBottom)->IsVisible());
    // The main pane runs from the corner to the scroll bars.
    EXPECT_EQ(mGrid->GetCellView(0)->GetFrameSize(), (SDimension16{SInt16(420 - 16 - 37), SInt16(300 - 16 - 17)}));
}

TEST_F(GridTest, ClicksSelectCells)
{
    TestSheet& sheet = NewSheet();
    sheet.Text(1, 1, u"A1");
    sheet.Text(3, 5, u"merged");
    sheet.Merge(3, 5, 4, 6);
    Open(sheet.Done());
    struct Case {
        const char* what;
        UInt16 row, column;
        EventModifiers modifiers;
        const char* expected;
    };
    // The cases run in this order on one sheet, each starting from the selection the one before
    // left. Shift-clicking row 4, column 3 extends from the cell of the first case; the last case
    // joins cell 2,5 to the merged area 3,5-4,6 and so gets 2,5-4,6.
    const Case cases[] = {
        {"a click selects the cell", 2, 2, 0, "2,2-2,2"},
        {"shift-click extends the selection", 4, 3, kShift, "2,2-4,3"},
        {"command-click selects as a click does", 5, 1, kCommand, "5,1-5,1"},
        {"a click in a merged area selects all of it", 4, 6, 0, "3,5-4,6"},
        {"shift-click over a merged area grows round it", 2, 5, kShift, "2,5-4,6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PostClick(CellPoint(0, c.row, c.column), c.modifiers);
        RouteEvents();
        EXPECT_EQ(Selection(), c.expected);
    }
}

// Row 65534 starts 65533 x 14 = 917462 pixels down, far past what 16-bit coordinates hold, so this
// follows a click through the conversions between the window and the sheet at that depth.
TEST_F(GridTest, TheLastRowTakesClicks)
{
    TestSheet& sheet = NewSheet();
    sheet.Text(65534, 3, u"last");
    Open(sheet.Done());
    // Selecting the far row and showing the selection is how the pane gets scrolled there;
    // CellPoint gives a usable point for that row only once it is in view.
    mSheet->SetSelection(SVCellArea{{65534, 3}, {65534, 3}}, false);
    mSheet->ShowSelectionArea();
    // Moves the selection away again without scrolling back, so that the result checked below must
    // come from the click.
    mSheet->SetSelection(SVCellArea{{1, 1}, {1, 1}}, false);
    RouteEvents();
    PostClick(CellPoint(0, 65534, 2));
    RouteEvents();
    EXPECT_EQ(Selection(), "65534,2-65534,2");
    // Its header selects the whole row.
    SVRowView* rows = mGrid->GetRowView(0);
    // The header shares its rows with the pane, so the cell's vertical position serves for both;
    // only the horizontal one changes, to 10 pixels inside the header.
    const Point cell = CellPoint(0, 65534, 2);
    PostClick(Point{cell.v, SInt16(kWindowLeft + rows->GetFrameLocation().h + 10)});
    RouteEvents();
    // A whole row is selected as columns 1 to 65535, whatever the sheet holds. Whole columns
    // likewise run over rows 1 to 65535.
    EXPECT_EQ(Selection(), "65534,1-65534,65535");
}

TEST_F(GridTest, DragsSelectAndAutoScroll)
{
    TestSheet& sheet = NewSheet();
    sheet.Text(50, 40, u"far"); // the image reaches this far: panes scroll within it
    Open(sheet.Done());
    PostDrag(CellPoint(0, 2, 2), CellPoint(0, 5, 4));
    RouteEvents();
    EXPECT_EQ(Selection(), "2,2-5,4");
    // Dragging back to the first cell selects it alone again.
    uiscript::PostMouse(InputKind::kMouseDown, CellPoint(0, 2, 2));
    // The detour to row 4, column 4 first widens the selection, so ending at one cell shows that
    // it shrinks again during the same drag.
    uiscript::PostMouse(InputKind::kMouseMove, CellPoint(0, 4, 4));
    uiscript::PostMouse(InputKind::kMouseMove, CellPoint(0, 2, 2));
    uiscript::PostMouse(InputKind::kMouseUp, CellPoint(0, 2, 2));
    RouteEvents();
    EXPECT_EQ(Selection(), "2,2-2,2");
    // Held past the right edge, the pane scrolls and the selection follows.
    SVCellView* pane = mGrid->GetCellView(0);
    // Thirty pixels beyond the right edge and 30 down, level with row 3, so the pane has a reason
    // to scroll sideways only.
    const Point outside = PanePoint(pane, SInt16(pane->GetFrameSize().width + 30), 30);
    uiscript::PostMouse(InputKind::kMouseDown, CellPoint(0, 2, 2));
    // The same outside point is posted several times to keep the drag going while the mouse is
    // held there, since scrolling takes place during the tracking.
    for (int i = 0; i < 6; ++i)
        uiscript::PostMouse(InputKind::kMouseMove, outside);
    uiscript::PostMouse(InputKind::kMouseUp, outside);
    RouteEvents();
    EXPECT_GT(pane->GetScrollPosition().h, 0);
    EXPECT_EQ(mGrid->GetColumnView(0)->GetScrollPosition().h, pane->GetScrollPosition().h);
    SVCellArea area;
    mSheet->GetSelection(area);
    // The pane is 367 pixels wide and shows 367 / 65 = 5.6 columns, so column 6 is the last one in
    // sight at the start. A selection past it has taken in columns that scrolled into view.
    EXPECT_GT(area.bottomRight.column, 6);
}

TEST_F(GridTest, HeadersSelectAndResize)
{
    TestSheet& sheet = NewSheet();
    sheet.Text(1, 1, u"A1");
    Open(sheet.Done());
    SVColumnView* columns = mGrid->GetColumnView(0);
    SVRowView* rows = mGrid->GetRowView(0);
    // Column C (65 wide each): the middle of C is at 65 * 2 + 32.
    PostClick(PanePoint(columns, 2 * 65 + 32, 8));
    RouteEvents();
    EXPECT_EQ(Selection(), "1,3-65535,3");
    // From the middle of C to the middle of F, at 5 x 65 + 32 = 357, still inside the 367 pixels
    // in view, so this drag needs no scrolling.
    PostDrag(PanePoint(columns, 2 * 65 + 32, 8), PanePoint(columns, 5 * 65 + 32, 8));
    RouteEvents();
    EXPECT_EQ(Selection(), "1,3-65535,6");
    // Rows are 14 pixels high, so 4 x 14 + 7 = 63 is the middle of row 5; the shift-click after
    // it, at 6 x 14 + 7 = 91, is in row 7.
    PostClick(PanePoint(rows, 18, 4 * 14 + 7));
    RouteEvents();
    EXPECT_EQ(Selection(), "5,1-5,65535");
    PostClick(PanePoint(rows, 18, 6 * 14 + 7), kShift);
    RouteEvents();
    EXPECT_EQ(Selection(), "5,1-7,65535");
    // Column B's edge taken a pixel inside and let go 30 pixels further: B ends there.
    PostDrag(PanePoint(columns, 2 * 65 - 1, 8), PanePoint(columns, 2 * 65 + 29, 8));
    RouteEvents();
    SInt32 left = 0, right = 0;
    double zoom = 1.0;
    mSheet->GetColumnList().CalculateColumnPlacement(2, zoom, left, right);
    // The edge goes to the point of release, not on by the distance moved. Let go at 2 x 65 + 29 =
    // 159 with B starting at 65, the column is 159 - 65 = 94 wide; adding the 30 pixels dragged to
    // the old 65 would have given 95.
    EXPECT_EQ(right - left, 94);
    // A double click on an edge that does not move changes nothing.
    PostClick(PanePoint(columns, right - 1, 8));
    PostClick(PanePoint(columns, right - 1, 8));
    RouteEvents();
    mSheet->GetColumnList().CalculateColumnPlacement(2, zoom, left, right);
    EXPECT_EQ(right - left, 94);
    // Dragging an edge left of the line's start hides it.
    PostDrag(PanePoint(rows, 18, 3 * 14 - 1), PanePoint(rows, 18, 0));
    RouteEvents();
    SInt32 top = 0, bottom = 0;
    mSheet->GetRowList().CalculateRowPlacement(3, zoom, top, bottom);
    // Row 3 starts at 28 and its edge was let go at 0. The height is held at 0, which hides the
    // row, instead of becoming negative.
    EXPECT_EQ(bottom - top, 0);
}

TEST_F(GridTest, TheCursorShowsWhatADragWouldDo)
{
    TestSheet& sheet = NewSheet();
    sheet.Text(1, 1, u"A1");
    Open(sheet.Done());
    grix::display::HeadlessBackend* backend = grix::display::Headless();
    ASSERT_NE(backend, nullptr);
    using grix::display::SystemCursor;
    const LPane* columns = mGrid->GetColumnView(0);
    const LPane* rows = mGrid->GetRowView(0);
    const LPane* cells = mGrid->GetCellView(0);
    struct Case {
        const char* what;
        const LPane* pane;
        SInt16 h, v;
        SystemCursor expected;
    };
    // An edge is taken on the last pixel of the line before it, so column A's is at 65 - 1 and row
    // 2's at 2 x 14 - 1. The split boxes are looked up by ID in the window, the other panes come
    // from the grid.
    const Case cases[] = {
        {"column A's right edge", columns, 65 - 1, 8, SystemCursor::kResizeLeftRight},
        {"inside column B", columns, 65 + 30, 8, SystemCursor::kArrow},
        {"row 2's bottom edge", rows, 18, 2 * 14 - 1, SystemCursor::kResizeUpDown},
        {"inside row 3", rows, 18, 2 * 14 + 7, SystemCursor::kArrow},
        {"the box of the horizontal split (above the vertical bar)", mWindow->FindPaneByID('vSpl'), 2, 2,
            SystemCursor::kResizeUpDown},
        {"the box of the vertical split (end of the horizontal bar)", mWindow->FindPaneByID('hSpl'), 2, 2,
            SystemCursor::kResizeLeftRight},
        {"a cell", cells, 10, 10, SystemCursor::kArrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A split box that is not found gives null. The test stops here then, before the pane's
        // location is read.
        ASSERT_NE(c.pane, nullptr);
        // Starts each case with the watch, which none of them expects. An arrow found afterwards
        // must have been set by AdjustMouse and cannot be left over from the case before.
        SetThemeCursor(kThemeWatchCursor);
        const SPoint32 at = c.pane->GetFrameLocation();
        // AdjustMouse takes a point in the window's own coordinates, so the window's place on the
        // screen is not added here as it is for posted input.
        const Point port = {SInt16(at.v + c.v), SInt16(at.h + c.h)};
        EventRecord event{};
        mWindow->AdjustMouse(port, event, nullptr);
        EXPECT_EQ(backend->Cursor(), c.expected);
    }
}

TEST_F(GridTest, TrackingLinesReachEdgesFarDownTheSheet)
{
    TestSheet& sheet = NewSheet();
    sheet.Text(3000, 40, u"far");
    Open(sheet.Done());
    mSheet->SetSelection(SVCellArea{{3000, 40}, {3000, 40}}, false);
    mSheet->ShowSelectionArea();
    RouteEvents();
    SVCellView* pane = mGrid->GetCellView(0);
    // At 200 % row 3000 starts about 84000 pixels down, past 16 bits.
    mGrid->SetZoom(20000);
    // The zoom moves the cell to another place in the image, so it has to be shown again before
    // its edges can be looked for in the pane.
    mSheet->ShowSelectionArea();
    mWindow->Refresh();
    RouteEvents();
    double zoom = 2.0;
    SInt32 top = 0, bottom = 0, left = 0, right = 0;
    mSheet->GetRowList().CalculateRowPlacement(3000, zoom, top, bottom);
    mSheet->GetColumnList().CalculateColumnPlacement(40, zoom, left, right);
    // The edges between row 2999 and 3000, and between columns AM and AN.
    ASSERT_GT(top, 32767);
    const SPoint32 scrolled = pane->GetScrollPosition();
    // Positions in the sheet need 32 bits here: row 3000 starts at 2999 x 28 = 83972. Less the
    // scroll position they are offsets within the pane and fit 16 bits again.
    const SInt16 lineV = SInt16(top - scrolled.v), lineH = SInt16(left - scrolled.h);
    // Both lines must fall inside the pane. Outside it the sampled pixels would not change, and
    // the checks would say nothing about the drawing.
    ASSERT_GT(lineV, 0);
    ASSERT_LT(lineV, pane->GetFrameSize().height);
    ASSERT_GT(lineH, 0);
    // Reads 40 pixels along the line where it should appear, from the pane's left edge; its
    // counterpart for columns reads 40 down from the top edge. Comparing whole runs catches a line
    // that is drawn or removed only in part.
    auto rowPixels = [&] {
        std::vector<UInt32> pixels;
        for (SInt16 h = 0; h < 40; ++h) {
            const Point at = PanePoint(pane, h, lineV);
            pixels.push_back(uiscript::Pixel(at.h, at.v));
        }
        return pixels;
    };
    auto columnPixels = [&] {
        std::vector<UInt32> pixels;
        for (SInt16 v = 0; v < 40; ++v) {
            const Point at = PanePoint(pane, lineH, v);
            pixels.push_back(uiscript::Pixel(at.h, at.v));
        }
        return pixels;
    };
    struct Case {
        const char* what;
        // The draw and pixel lambdas each have a type of their own; std::function lets them share
        // one table.
        std::function<void()> draw;
        std::function<std::vector<UInt32>()> pixels;
    };
    const Case cases[] = {
        {"a row's edge", [&] { mSheet->RowSizingFeedback(top); }, rowPixels},
        {"a column's edge", [&] { mSheet->ColumnSizingFeedback(left); }, columnPixels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, so that each line is compared with the pane as it was just
        // before its own drawing.
        const std::vector<UInt32> before = c.pixels();
        c.draw();
        EXPECT_NE(c.pixels(), before);
        c.draw(); // drawn again, the line goes
        EXPECT_EQ(c.pixels(), before);
    }
}

TEST_F(GridTest, KeysMoveTheSelectionIntoView)
{
    TestSheet& sheet = NewSheet();
    sheet.Text(40, 12, u"far");
    Open(sheet.Done());
    struct Case {
        const char* what;
        // A classic Mac character code, not a key position: 28 to 31 are the left, right, up and
        // down arrows, 1 is home, 4 end and 12 page down.
        UInt8 key;
        EventModifiers modifiers;
        const char* expected;
    };
    // The cases are steps of one walk that starts at A1, so their order matters. The left arrow,
    // for example, meets the selection 2,2-3,3 and moves from its first cell to 2,1. End reaches
    // column 12 although row 1 is empty there, because the sheet's used columns run that far.
    const Case cases[] = {
        {"right arrow", 29, 0, "1,2-1,2"},
        {"down arrow", 31, 0, "2,2-2,2"},
        {"shift down arrow extends", 31, kShift, "2,2-3,2"},
        {"shift right arrow extends", 29, kShift, "2,2-3,3"},
        {"left arrow collapses and moves", 28, 0, "2,1-2,1"},
        {"up arrow stops at row 1", 30, 0, "1,1-1,1"},
        {"up arrow at row 1 stays", 30, 0, "1,1-1,1"},
        {"end goes to the last used column", 4, 0, "1,12-1,12"},
        {"home goes to column A", 1, 0, "1,1-1,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The key counts as handled even where the selection cannot move, as with the second up
        // arrow at row 1.
        EXPECT_TRUE(mGrid->HandleNavigationKey(c.key, c.modifiers));
        EXPECT_EQ(Selection(), c.expected);
    }
    // Page down moves a page of rows and brings the row into view.
    SVCellView* pane = mGrid->GetCellView(0);
    EXPECT_TRUE(mGrid->HandleNavigationKey(12, 0));
    SVCellArea area;
    mSheet->GetSelection(area);
    // The pane is 267 pixels high and shows about 19 rows of 14 pixels. The bound of 15 leaves
    // room for how much of a page is kept in view.
    EXPECT_GT(area.topLeft.row, 15);
    for (int i = 0; i < 4; ++i)
        mGrid->HandleNavigationKey(12, 0);
    EXPECT_GT(pane->GetScrollPosition().v, 0);
    EXPECT_EQ(mGrid->GetRowView(0)->GetScrollPosition().v, pane->GetScrollPosition().v);
    // A letter is no navigation key: it is refused, so the caller can tell that it still needs
    // handling.
    EXPECT_FALSE(mGrid->HandleNavigationKey('a', 0));
}

TEST_F(GridTest, TheWheelScrollsThePanesTogether)
{
    TestSheet& sheet = NewSheet();
    sheet.Text(200, 40, u"far");
    Open(sheet.Done());
    SVCellView* pane = mGrid->GetCellView(0);
    const Point inside = {100, 100};
    EXPECT_TRUE(mGrid->WheelScroll(inside, -1, 0, false));
    // One step of the wheel moves three rows, and the row headers move with the cells.
    EXPECT_EQ(pane->GetScrollPosition().v, 3 * 14);
    EXPECT_EQ(mGrid->GetRowView(0)->GetScrollPosition().v, 3 * 14);
    // The scroll bar counts lines, not pixels: 3 stands for the same place as 3 x 14 = 42 pixels
    // in the pane.
    EXPECT_EQ(mGrid->GetScrollBar(kSVBarTop)->GetValue(), 3);
    EXPECT_TRUE(mGrid->WheelScroll(inside, 1, 0, false));
    EXPECT_EQ(pane->GetScrollPosition().v, 0);
    // Up at the top moves nothing.
    EXPECT_FALSE(mGrid->WheelScroll(inside, 1, 0, false));
    // Shift turns the wheel sideways; a trackpad's sideways axis scrolls columns.
    EXPECT_TRUE(mGrid->WheelScroll(inside, -1, 0, true));
    // Sideways one step moves a single column, not three as for rows. The two steps that follow
    // bring the pane from column 1 past to 3 x 65.
    EXPECT_EQ(pane->GetScrollPosition().h, 65);
    EXPECT_EQ(mGrid->GetColumnView(0)->GetScrollPosition().h, 65);
    EXPECT_TRUE(mGrid->WheelScroll(inside, 0, -2, false));
    EXPECT_EQ(pane->GetScrollPosition().h, 3 * 65);
}

// Looks at the grid each time the thumb moves, after the grid has scrolled: the pane's top
// row must show what the sheet holds there while the mouse is still down.
class ThumbWatcher : public LListener {
public:
    // The probe is a global point in the pane's top row, and the two row numbers are the first and
    // last rows filled red, both included.
    ThumbWatcher(SVCellView* inPane, Point inProbe, UInt16 inFirstRed, UInt16 inLastRed)
        : mPane(inPane), mProbe(inProbe), mFirstRed(inFirstRed), mLastRed(inLastRed)
    {
    }
    // Called for what the scroll bar sends while the mouse is held. It works out which row should
    // be at the top, reads the screen at the probe and notes the row if the two disagree.
    void ListenToMessage(MessageT inMessage, void* ioParam) override
    {
        // The message is tested first because ioParam is read as an SScrollMessage only for a
        // scroll action. Arrow and page clicks are passed over; the watcher is about the thumb
        // alone.
        if (inMessage != msg_ScrollAction || static_cast<SScrollMessage*>(ioParam)->hotSpot != kControlIndicatorPart)
            return;
        // Holds only for rows of one height at 100 %, which is why the red rows keep their 14
        // pixels. A scroll position of 826 gives 826 / 14 + 1 = row 60, the first red one.
        const UInt16 topRow = UInt16(mPane->GetScrollPosition().v / 14 + 1);
        const bool red = topRow >= mFirstRed && topRow <= mLastRed;
        const UInt32 pixel = uiscript::Pixel(mProbe.h, mProbe.v);
        mThumbPixels.push_back(ThumbPixel(*static_cast<SScrollMessage*>(ioParam)->scrollBar));
        ++mSteps;
        mRedSteps += red;
        // Disagreement counts both ways: red still showing over a plain row, and a red row not
        // painted yet.
        if ((pixel == 0xFF0000u) != red)
            mStale.push_back(topRow);
    }
    // The pixel in the middle of where the bar's thumb stands for its value (a vertical bar with
    // arrows as high as it is wide).
    static UInt32 ThumbPixel(const LScrollBar& inBar)
    {
        const SPoint32 at = inBar.GetFrameLocation();
        const SDimension16 size = inBar.GetFrameSize();
        // What is left for the thumb after the two square arrows. The later division needs a bar
        // whose maximum lies above its minimum, as it does whenever the thumb can be dragged.
        const SInt32 track = size.height - 2 * size.width;
        const SInt32 range = inBar.GetMaxValue() - inBar.GetMinValue();
        const SInt32 thumb
            = std::min<SInt32>(track, std::max<SInt32>(16, track * inBar.GetScrollViewSize() / (range + inBar.GetScrollViewSize())));
        // The thumb's top moves over the track less its own length. With a track of 200, a view of
        // 20 and a range of 380, the thumb would be 200 x 20 / 400 = 10 long and is held at 16; at
        // value 190 its top is at 184 x 190 / 380 = 92, so the middle lies 16 + 92 + 8 = 116 below
        // the bar's top.
        const SInt32 offset = (track - thumb) * (inBar.GetValue() - inBar.GetMinValue()) / range;
        return uiscript::Pixel(SInt16(kWindowLeft + at.h + size.width / 2),
            SInt16(kWindowTop + at.v + size.width + offset + thumb / 2));
    }

    // Counts the thumb messages seen; the next counter holds those among them at which a red row
    // should have been on top.
    int mSteps = 0;
    int mRedSteps = 0;
    std::vector<UInt16> mStale;         // top rows shown with the pixels of another
    std::vector<UInt32> mThumbPixels;   // at each step, where the thumb should be

private:
    SVCellView* mPane;
    Point mProbe;
    UInt16 mFirstRed, mLastRed;
};

TEST_F(GridTest, TheGridFollowsTheThumbWhileItIsDragged)
{
    TestSheet& sheet = NewSheet();
    SVFCellStyle red = PlainStyle();
    SetFill(red, {0xFFFF, 0, 0});
    // A band of red rows between plain ones: the drag starts above it and is to pass into it, so
    // both kinds of row come to the top.
    for (UInt16 row = 60; row <= 140; ++row)
        sheet.Row(row, 14, 0, &red);
    sheet.Text(400, 5, u"far");
    Open(sheet.Done());
    SVCellView* pane = mGrid->GetCellView(0);
    LScrollBar* bar = mGrid->GetScrollBar(kSVBarTop);
    // Three pixels down is well inside a top row of 14 pixels, and 30 across keeps clear of the
    // pane's left edge.
    ThumbWatcher watcher(pane, PanePoint(pane, 30, 3), 60, 140);
    bar->AddListener(&watcher);
    // The thumb sits at the top of the track, below the up arrow; dragged down in small steps.
    const Point thumb = PanePoint(bar, 8, 16 + 5);
    const Point belowThumb = PanePoint(bar, 8, 16 + 100);
    // The colour of the bare track, read before the drag at a place the thumb does not cover. The
    // thumb's pixels are compared with it afterwards.
    const UInt32 track = uiscript::Pixel(belowThumb.h, belowThumb.v);
    uiscript::PostMouse(InputKind::kMouseDown, thumb);
    // Thirty small moves, so the grid has to redraw many times with the button down instead of
    // once at the end.
    for (SInt16 down = 2; down <= 60; down += 2)
        uiscript::PostMouse(InputKind::kMouseMove, Point{SInt16(thumb.v + down), thumb.h});
    uiscript::PostMouse(InputKind::kMouseUp, Point{SInt16(thumb.v + 60), thumb.h});
    RouteEvents();
    EXPECT_GT(watcher.mSteps, 10);
    // At least one step must show red and at least one must not; otherwise the comparison in the
    // watcher would have been tried in one direction only.
    EXPECT_GT(watcher.mRedSteps, 0);
    EXPECT_LT(watcher.mRedSteps, watcher.mSteps);
    // The message is put together only when the check fails, and then the list has a first entry
    // to read.
    EXPECT_TRUE(watcher.mStale.empty()) << "first stale top row " << watcher.mStale.front();
    // The thumb was drawn where the mouse took it at every step, not left showing the track.
    for (size_t step = 0; step < watcher.mThumbPixels.size(); ++step)
        EXPECT_NE(watcher.mThumbPixels[step], track) << "step " << step;
    EXPECT_GT(pane->GetScrollPosition().v, 0);
    EXPECT_EQ(mGrid->GetRowView(0)->GetScrollPosition().v, pane->GetScrollPosition().v);
}

TEST_F(GridTest, SplitBoxesSplitAndUnsplit)
{
    TestSheet& sheet = NewSheet();
    sheet.Text(100, 30, u"far");
    Open(sheet.Done());
    LPane* hSplit = mGrid->FindPaneByID(kSVHorizontalSplitBoxID);
    LPane* vSplit = mGrid->FindPaneByID(kSVVerticalSplitBoxID);
    PostDrag(PanePoint(hSplit, 2, 5), PanePoint(mGrid, 200, 150));
    RouteEvents();
    EXPECT_EQ(mGrid->GetSplitX(), 200);
    EXPECT_TRUE(mGrid->GetCellView(1)->IsVisible());
    EXPECT_TRUE(mGrid->GetColumnView(1)->IsVisible());
    EXPECT_TRUE(mGrid->GetScrollBar(kSVBarRight)->IsVisible());
    // The diagonal pane needs both splits; with the vertical line alone there is still a single
    // row of panes.
    EXPECT_FALSE(mGrid->GetCellView(3)->IsVisible());
    PostDrag(PanePoint(vSplit, 5, 2), PanePoint(mGrid, 100, 120));
    RouteEvents();
    EXPECT_EQ(mGrid->GetSplitY(), 120);
    EXPECT_TRUE(mGrid->GetCellView(3)->IsVisible());
    // The right panes get what remains of the width after the scroll bar, the split position and
    // the split bar, which is 2 pixels wide: 202.
    EXPECT_EQ(mGrid->GetCellView(3)->GetFrameSize().width, 420 - 16 - 200 - 2);
    // The right pane column scrolls sideways on its own; the bottom pane row keeps its rows.
    const SInt32 rightStart = mGrid->GetCellView(1)->GetScrollPosition().h;
    // The false picks the right pane column. An arrow moves it one column of 65 pixels: panes 1
    // and 3 follow together while the main pane stays.
    mGrid->HorizScroll(kControlDownButtonPart, false);
    EXPECT_EQ(mGrid->GetCellView(1)->GetScrollPosition().h, rightStart + 65);
    EXPECT_EQ(mGrid->GetCellView(3)->GetScrollPosition().h, rightStart + 65);
    EXPECT_EQ(mGrid->GetCellView(0)->GetScrollPosition().h, 0);
    // The split bar dragged onto the headers' side of the corner removes the split.
    PostDrag(PanePoint(mGrid->FindPaneByID(kSVHorizontalSplitBoxID), 2, 100), PanePoint(mGrid, 10, 100));
    RouteEvents();
    // The bar was let go at 10, short of the corner's 37 pixels, where no main pane would be left;
    // the split is dropped and its panes are hidden again.
    EXPECT_EQ(mGrid->GetSplitX(), 0);
    EXPECT_FALSE(mGrid->GetCellView(1)->IsVisible());
    // Dragged far past the frame: held at the frame, then dropped on the bars: no split.
    PostDrag(PanePoint(mGrid->FindPaneByID(kSVVerticalSplitBoxID), 100, 2), Point{2000, 2000});
    RouteEvents();
    EXPECT_EQ(mGrid->GetSplitY(), 0);
    // A window smaller than a split takes the split away.
    mGrid->ChangeSplits(300, 200, false, false);
    EXPECT_EQ(mGrid->GetSplitX(), 300);
    // The grid shrinks from 420 by 300 to 220 by 150. Splits at 300 and 200 would lie outside it,
    // so both are removed.
    mGrid->ResizeFrameBy(-200, -150, false);
    EXPECT_EQ(mGrid->GetSplitX(), 0);
    EXPECT_EQ(mGrid->GetSplitY(), 0);
    // Shrunk to nothing, nothing breaks.
    mGrid->ResizeFrameBy(-210, -140, true);
    RouteEvents();
    // The grid was down to 10 by 10, less than its scroll bars alone take. Growing to 410 by 310
    // checks that the panes can be laid out again from there.
    mGrid->ResizeFrameBy(400, 300, true);
    RouteEvents();
}

TEST_F(GridTest, ASplitContinuesTheViewAndKeepsPanesInLine)
{
    TestSheet& sheet = NewSheet();
    sheet.Text(300, 40, u"far");
    Open(sheet.Done());
    SVCellView* main = mGrid->GetCellView(0);
    // Thumb values count lines from 0, so 100 puts row 101 at the top, 100 x 14 = 1400 pixels
    // down.
    mGrid->ThumbScroll(mGrid->GetScrollBar(kSVBarTop), 100);   // row 101 at the top
    mGrid->ThumbScroll(mGrid->GetScrollBar(kSVBarLeft), 3);    // column D at the left
    const SPoint32 before = main->GetScrollPosition();
    ASSERT_EQ(before.v, 100 * 14);
    ASSERT_EQ(before.h, 3 * 65);
    // The right pane column starts where the split cuts the view; its rows are the main pane's.
    mGrid->ChangeSplits(200, 0, true, false);
    // The size of the header corner at 100 %: the main pane starts this far from the grid's own
    // edges, so it has to be taken off when a split position is turned into a place in the sheet.
    const SInt32 cornerRight = 37, cornerBottom = 17;
    // The right pane begins at 200 + 2 = 202 in the grid, which is 165 pixels into the main pane.
    // With the main pane scrolled by 195, the sheet goes on there at 360, as if the split bar
    // merely covered two of its pixels.
    EXPECT_EQ(mGrid->GetCellView(1)->GetScrollPosition().h, before.h + 200 + 2 - cornerRight);
    EXPECT_EQ(mGrid->GetCellView(1)->GetScrollPosition().v, before.v);
    EXPECT_EQ(mGrid->GetColumnView(1)->GetScrollPosition().h, before.h + 200 + 2 - cornerRight);
    // The bottom pane row likewise, each of its panes with its pane column's columns.
    mGrid->ChangeSplits(200, 150, true, false);
    // 1400 + 150 + 2 - 17 = 1535, which is no multiple of 14: a new pane may start in the middle
    // of a row so that the picture runs on across the split.
    const SInt32 bottomV = before.v + 150 + 2 - cornerBottom;
    EXPECT_EQ(mGrid->GetCellView(2)->GetScrollPosition().v, bottomV);
    EXPECT_EQ(mGrid->GetCellView(2)->GetScrollPosition().h, before.h);
    EXPECT_EQ(mGrid->GetCellView(3)->GetScrollPosition().v, bottomV);
    EXPECT_EQ(mGrid->GetCellView(3)->GetScrollPosition().h, mGrid->GetCellView(1)->GetScrollPosition().h);
    EXPECT_EQ(mGrid->GetRowView(1)->GetScrollPosition().v, bottomV);
    // Moving a split keeps each pane where it is.
    const SPoint32 right = mGrid->GetCellView(1)->GetScrollPosition();
    // Worked out afresh from the new split, the right pane would start at 195 + 250 + 2 - 37 =
    // 410. It stays at 360, because the place is derived only when the split is made.
    mGrid->ChangeSplits(250, 150, true, false);
    EXPECT_EQ(mGrid->GetCellView(1)->GetScrollPosition(), right);
}

TEST_F(GridTest, TheScrollBarRowMakesRoomForSplits)
{
    TestSheet& sheet = NewSheet();
    sheet.Text(100, 30, u"far");
    Open(sheet.Done());
    LPane* popup = mGrid->FindPaneByID(kSVSheetPopupID);
    LPane* zoomButton = mGrid->FindPaneByID(kSVZoomButtonID);
    LScrollBar* left = mGrid->GetScrollBar(kSVBarLeft);
    LScrollBar* right = mGrid->GetScrollBar(kSVBarRight);
    // Measured from the grid's left edge, where the left scroll bar starts as long as the pop-up
    // is shown beside it.
    const SInt32 popupRight = SInt32(popup->GetFrameLocation().h - mGrid->GetFrameLocation().h)
        + popup->GetFrameSize().width; // 151; the bars are 16 wide
    struct Case {
        const char* what;
        SInt16 splitX;
        bool popupShown;
        SInt32 barStart;
        bool leftEnabled, rightEnabled;
    };
    // The left bar needs 35 pixels between the pop-up and the split. At 151 + 35 = 186 everything
    // stays; one pixel less hides the pop-up and the zoom button, and the bar starts at 0. Near
    // the right end it is the right bar that becomes too short and is disabled.
    const Case cases[] = {
        {"no split", 0, true, popupRight, true, false},
        {"a split just clear of the pop-up", SInt16(popupRight + 35), true, popupRight, true, true},
        {"a split near the pop-up", SInt16(popupRight + 34), false, 0, true, true},
        {"a split leaving the right bar 23 pixels", 380, true, popupRight, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mGrid->ChangeSplits(c.splitX, 0, true, false);
        EXPECT_EQ(popup->IsVisible(), c.popupShown);
        EXPECT_EQ(zoomButton->IsVisible(), c.popupShown);
        EXPECT_EQ(left->GetFrameLocation().h - mGrid->GetFrameLocation().h, c.barStart);
        EXPECT_EQ(left->IsEnabled(), c.leftEnabled);
        // Without a split the right bar is hidden, so its state is not checked and the value in
        // the first case has no effect.
        if (c.splitX > 0)
            EXPECT_EQ(right->IsEnabled(), c.rightEnabled);
    }
    // A window that keeps the pop-up and the zoom button in its header: the bar takes the row.
    mGrid->ChangeSplits(0, 0, true, false);
    // Takes both panes out of the grid. The pane made below has the pop-up's ID but belongs to the
    // window, outside the grid.
    delete popup;
    delete zoomButton;
    SPaneInfo info;
    info.paneID = kSVSheetPopupID;
    info.width = 100;
    info.height = 20;
    info.superView = mWindow;
    LPane* headerPopup = new LPane(info);
    // Ten pixels past the old pop-up would be too near and would have hidden the grid's own one. A
    // pane outside the grid must be left visible, and the bar has the whole row from 0.
    mGrid->ChangeSplits(SInt16(popupRight + 10), 0, true, false);
    EXPECT_TRUE(headerPopup->IsVisible());
    EXPECT_EQ(left->GetFrameLocation().h - mGrid->GetFrameLocation().h, 0);
}

TEST_F(GridTest, ZoomSizesTheCornerAndKeepsTheSelectionInView)
{
    TestSheet& sheet = NewSheet();
    sheet.Text(60, 20, u"far");
    Open(sheet.Done());
    mSheet->SetSelection(SVCellArea{{50, 15}, {50, 15}}, false);
    mSheet->ShowSelectionArea();
    // Zooms are given in hundredths of a percent: 15000 is 150 %, a factor of 1.5.
    mGrid->SetZoom(15000);
    RouteEvents();
    // The corner grows from 36 by 16 at 100 % to 54 by 24 at 150 %, and the column headers have to
    // keep the same height for the two to line up.
    EXPECT_EQ(mGrid->FindPaneByID(kSVCornerID)->GetFrameSize(), (SDimension16{54, 24}));
    EXPECT_EQ(mGrid->GetColumnView(0)->GetFrameSize().height, 24);
    SVCellView* pane = mGrid->GetCellView(0);
    EXPECT_EQ(pane->GetZoom(), 15000u);
    ViewRect selection;
    // The selection's rectangle and the scroll position are both in image pixels at the current
    // zoom, so they can be compared directly: the whole cell must lie in the pane.
    mSheet->GetSelectionRect(pane->GetZoomFactor(), selection);
    const SPoint32 at = pane->GetScrollPosition();
    EXPECT_GE(selection.left, at.h);
    EXPECT_LE(selection.right, at.h + pane->GetFrameSize().width);
    EXPECT_GE(selection.top, at.v);
    EXPECT_LE(selection.bottom, at.v + pane->GetFrameSize().height);
    mGrid->SetZoom(3333);
    // 36 x 0.3333 = 11.9988 gives 12 and 16 x 0.3333 = 5.33 gives 5: the sizes are rounded to the
    // nearest pixel, not cut off.
    EXPECT_EQ(mGrid->FindPaneByID(kSVCornerID)->GetFrameSize(), (SDimension16{12, 5}));
}

TEST_F(GridTest, EveryPaneKeepsItsTopLeftCellThroughZoomChanges)
{
    TestSheet& sheet = NewSheet();
    sheet.Text(400, 60, u"far");
    sheet.Row(30, 40);    // a tall row and a hidden one among those scrolled past
    sheet.Row(31, 14, kSVHiddenNow);
    sheet.Column(4, 200);
    Open(sheet.Done(), 600, 400);
    mGrid->ChangeSplits(300, 200, true, false);
    // Each pane row and pane column scrolled by its own bar.
    mGrid->ThumbScroll(mGrid->GetScrollBar(kSVBarTop), 40);
    mGrid->ThumbScroll(mGrid->GetScrollBar(kSVBarLeft), 6);
    mGrid->ThumbScroll(mGrid->GetScrollBar(kSVBarRight), 30);
    mGrid->ThumbScroll(mGrid->GetScrollBar(kSVBarBottom), 100);
    // Names the cell under the pane's first pixel, found from the scroll position at the pane's
    // present zoom. Unlike a scroll position in pixels, it can be compared across zooms.
    auto topLeft = [&](int inPane) {
        SVCellView* pane = mGrid->GetCellView(inPane);
        double zoom = pane->GetZoomFactor();
        SVRowGeometryInfo row{};
        SVColumnGeometryInfo column{};
        mSheet->FetchRowHitBy(pane->GetScrollPosition().v, zoom, row, false);
        mSheet->FetchColumnHitBy(pane->GetScrollPosition().h, zoom, column, false);
        return std::to_string(row.row) + "," + std::to_string(column.column);
    };
    std::string before[4];
    for (int i = 0; i < 4; ++i)
        before[i] = topLeft(i);
    // The panes must stand at different cells, or one that took over another's position would go
    // unnoticed.
    EXPECT_NE(before[0], before[3]);
    // Each zoom starts from where the one before left the panes, while the comparison stays with
    // the cells noted at the start. Small losses from rounding that added up over the steps would
    // show here.
    for (UInt32 zoom : {15000u, 7500u, 40000u, 3333u, 10000u}) {
        SCOPED_TRACE(zoom);
        mGrid->SetZoom(zoom);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(topLeft(i), before[i]) << "pane " << i + 1;
        // The headers stay with their panes.
        EXPECT_EQ(mGrid->GetColumnView(1)->GetScrollPosition().h, mGrid->GetCellView(1)->GetScrollPosition().h);
        EXPECT_EQ(mGrid->GetRowView(1)->GetScrollPosition().v, mGrid->GetCellView(2)->GetScrollPosition().v);
    }
    // Back at 100 %, the bottom pane row starts within a pixel of where it did (1400: row 100, as
    // row 30 is 26 pixels taller and row 31 hidden), however small the zooms it went through.
    EXPECT_NEAR(mGrid->GetCellView(2)->GetScrollPosition().v, 1400, 1);
}

TEST_F(GridTest, FitZoomsStayWithinTheZoomRange)
{
    struct Case {
        const char* what;
        SInt16 width, height;
        UInt16 rows, columns;
        bool hidden;
        UInt32 page, fitWidth;
    };
    // The first row works out to 484 / 163 = 2.9693 and 784 / 239 = 3.2803. With the only lines
    // hidden the quotients are about 21 and 17.8, both held at 1600 %. In the small window the
    // height left is 10 - 16, below zero, and the width gives about 9 %; both are held at 25 %.
    const Case cases[] = {
        // 484 / (140 + 7 + 16) and 784 / (195 + 8 + 36)
        {"a window larger than the sheet", 800, 500, 10, 3, false, 29693, 32803},
        {"a sheet whose only row and column are hidden", 800, 500, 1, 1, true, 160000, 160000},
        {"a window smaller than its scroll bars", 320, 10, 100, 50, false, 2500, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSheet& sheet = NewSheet();
        if (c.hidden) {
            sheet.Row(c.rows, 14, kSVHiddenNow);
            sheet.Column(c.columns, 65, kSVHiddenNow);
        }
        // One text in the last row and column is enough to make the sheet reach that far; the
        // cells before it stay empty.
        sheet.Text(c.rows, c.columns, u"x");
        Open(sheet.Done(), 400, 300);
        mGrid->ResizeFrameBy(SInt16(c.width - 400), SInt16(c.height - 300), false);
        EXPECT_EQ(mGrid->CalculateFitToPageZoom(), c.page);
        EXPECT_EQ(mGrid->CalculateFitToWidthZoom(), c.fitWidth);
        // Closed within the loop, because the next Open would otherwise overwrite the pointer to a
        // window that still exists.
        Close();
    }
    // The worked examples: 484 / (1000 + 7 + 16) and 784 / (2000 + 8 + 36).
    TestSheet& sheet = NewSheet();
    sheet.Row(1, 1000);
    sheet.Column(1, 2000);
    sheet.Text(1, 1, u"x");
    Open(sheet.Done(), 800, 500);
    // The page zoom goes by the rows alone: 484 / 1023 gives 4731 although the columns would need
    // less. The width's 784 / 2044 = 0.38356 becomes 3836, rounded to the nearest hundredth of a
    // percent.
    EXPECT_EQ(mGrid->CalculateFitToPageZoom(), 4731u);
    EXPECT_EQ(mGrid->CalculateFitToWidthZoom(), 3836u);
}

TEST_F(GridTest, HitTestsFollowZoomScrollAndHiddenLines)
{
    TestSheet& sheet = NewSheet();
    sheet.Text(30, 30, u"far");
    sheet.Row(3, 14, kSVHiddenNow);
    sheet.Column(2, 65, kSVHiddenNow);
    sheet.Text(6, 4, u"m");
    sheet.Merge(6, 4, 7, 5);
    Open(sheet.Done());
    SVCellView* pane = mGrid->GetCellView(0);
    struct Case {
        const char* what;
        UInt32 zoom;
        SInt32 scrollH, scrollV;
        SInt16 imageH, imageV;
        const char* expected;
    };
    // Image positions are in pixels at the case's zoom and count from the sheet's start, not from
    // the pane. In the last case columns are 130 wide; with B hidden D covers 260 to 390, and with
    // row 3 hidden row 4 covers 56 to 84, so (280, 60) is cell 4,4.
    const Case cases[] = {
        {"A1 at 100 %", 10000, 0, 0, 10, 5, "1,1-1,1"},
        {"column B hidden: C follows A", 10000, 0, 0, 70, 5, "1,3-1,3"},
        {"row 3 hidden: row 4 follows row 2", 10000, 0, 0, 10, 30, "4,1-4,1"},
        {"merged area", 10000, 0, 0, 3 * 65 + 5, 4 * 14 + 3, "6,4-7,5"},
        {"at 50 %", 5000, 0, 0, 40, 10, "2,3-2,3"},
        {"at 200 %, scrolled", 20000, 260, 56, 280, 60, "4,4-4,4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mGrid->SetZoom(c.zoom);
        pane->ScrollImageTo(c.scrollH, c.scrollV, false);
        pane->FocusDraw();
        Point local;
        // The hit test takes a point in the pane, so the image point is converted after zooming
        // and scrolling, both of which change the result.
        pane->ImageToLocalPoint(SPoint32{c.imageH, c.imageV}, local);
        SVCellArea area;
        pane->GetCellAreaHitBy(local, area);
        EXPECT_EQ(AreaText(area), c.expected);
    }
}

TEST_F(GridTest, ASheetOfOneCellBehaves)
{
    TestSheet& sheet = NewSheet();
    sheet.Text(1, 1, u"only");
    Open(sheet.Done());
    // There is nothing beyond the view to scroll to, and the wheel reports that it moved nothing.
    EXPECT_FALSE(mGrid->WheelScroll(Point{100, 100}, -5, 0, false));
    // Down, right, page down, end and home. What they return does not matter here; the grid must
    // get through them and still take the click that follows.
    for (UInt8 key : {UInt8(31), UInt8(29), UInt8(12), UInt8(4), UInt8(1)})
        mGrid->HandleNavigationKey(key, 0);
    PostClick(CellPoint(0, 1, 1));
    RouteEvents();
    EXPECT_EQ(Selection(), "1,1-1,1");
}

// A picture of a red square, 40 by 30 pixels at 100 %.
PicHandle RedPicture()
{
    const Rect frame = {0, 0, 30, 40};
    // The frame, a resolution of 72 by 72 dots per inch as 16.16 fixed-point numbers, the version
    // -2 that QuickDraw asks for, and two reserved fields.
    OpenCPicParams header{frame, 72 << 16, 72 << 16, -2, 0, 0};
    // From here to ClosePicture the drawing calls are recorded into the picture. They go through
    // the current port, so the caller has to have one set.
    PicHandle picture = OpenCPicture(&header);
    const RGBColor red = {0xFFFF, 0, 0};
    RGBForeColor(&red);
    PaintRect(&frame);
    ClosePicture();
    return picture;
}

TEST_F(GridTest, PicturesFloatAtTheirAnchorsAndCopy)
{
    TestSheet& sheet = NewSheet();
    sheet.Text(20, 10, u"far");
    // The picture is made while a port is current, as an importer makes it.
    qdtest::StWorld scratch(10, 10);
    SVFPictureData record{};
    SVAnchorRecord anchor{};
    anchor.anchor.flags = kSVAnchorAbsolute;
    anchor.anchor.place.pixels = {130, 28, 170, 58}; // left, top, right, bottom in sheet pixels
    anchor.objectKind = 8; // a picture
    record.kind = kSVPictureQuickDraw;
    record.data.picture = RedPicture();
    record.anchor = &anchor;
    sheet.Sheet().AddPictureData(record);
    Open(sheet.Done());
    SVCellView* pane = mGrid->GetCellView(0);
    // The picture's pane is found inside the cell pane under ID 1. The cast gives null for a
    // missing pane or one of another kind, and the check below ends the test in that case.
    auto* picture = dynamic_cast<SVPicturePane*>(pane->FindPaneByID(1));
    ASSERT_NE(picture, nullptr);
    for (UInt32 zoom : {10000u, 20000u, 5000u}) {
        SCOPED_TRACE(zoom);
        mGrid->SetZoom(zoom);
        mWindow->Refresh();
        RouteEvents();
        const double factor = zoom / 10000.0;
        // (150, 43) is the middle of the square, which covers 130 to 170 and 28 to 58. It scales
        // with the zoom: (300, 86) at 200 %, (75, 21) at 50 %. The second point lies just left of
        // the square.
        const Point inside = PanePoint(pane, SInt16(150 * factor), SInt16(43 * factor));
        EXPECT_EQ(uiscript::Pixel(inside.h, inside.v), 0xFF0000u);
        const Point left = PanePoint(pane, SInt16(125 * factor) - 1, SInt16(43 * factor));
        EXPECT_NE(uiscript::Pixel(left.h, left.v), 0xFF0000u);
    }
    mGrid->SetZoom(10000);
    RouteEvents();
    PostClick(PanePoint(pane, 150, 43));
    RouteEvents();
    EXPECT_TRUE(picture->IsSelected());
    EXPECT_FALSE(mSheet->IsAnythingSelected() && !mSheet->IsPictureSelected());
    mSheet->CopySelectedPicture();
    Handle copied = UScrap::GetData('PICT');
    ASSERT_NE(copied, nullptr);
    // A QuickDraw picture starts with a 10-byte header, its size and frame. Anything longer holds
    // drawing as well.
    EXPECT_GT(GetHandleSize(copied), 10);
    DisposeHandle(copied);
    // A click on a cell unselects it.
    PostClick(CellPoint(0, 8, 1));
    RouteEvents();
    EXPECT_FALSE(picture->IsSelected());
    // Dragged by 20 pixels at 200 %, it moves 10 sheet pixels.
    mGrid->SetZoom(20000);
    RouteEvents();
    PostDrag(PanePoint(pane, 300, 86), PanePoint(pane, 320, 86));
    RouteEvents();
    SVPoint32 position;
    // The position is kept in sheet pixels at 100 %, whatever the zoom: 20 pixels on the screen at
    // 200 % are 10 in the sheet, so 130 becomes 140.
    ASSERT_TRUE(picture->GetPositionFromGeoList(position));
    EXPECT_EQ(position.h, 140);
    EXPECT_EQ(position.v, 28);
    // Taken 20 pixels inside and let go far left of the pane: it stops at the sheet's left edge.
    PostDrag(PanePoint(pane, 300, 86), PanePoint(pane, -200, 86));
    RouteEvents();
    // Moved 500 pixels on the screen, the picture would go 250 sheet pixels left, from 140 to
    // -110. It is held at 0, and its vertical place is unchanged.
    ASSERT_TRUE(picture->GetPositionFromGeoList(position));
    EXPECT_EQ(position.h, 0);
    EXPECT_EQ(position.v, 28);
}

// A text box's text wraps at the box's width less its margins, as the spreadsheet program always
// shows it: "A bc this is text for the box" in a box 70 pixels wide takes several lines.
TEST_F(GridTest, TextBoxesWrapAtTheirWidth)
{
    TestSheet& sheet = NewSheet();
    const std::u16string text = u"A bc this is text for the box";
    SVFFormatRun run{};
    run.style.font = kFontHelvetica;
    run.style.size = 100;
    SVFTextBoxData box{};
    box.horizontalAlign = kSVAlignLeft;
    box.verticalAlign = 1; // top
    box.textRect = {1, 3, 1, 3};
    box.text = const_cast<char16_t*>(text.data());
    // The length is in bytes, two for each UTF-16 unit: 29 characters make 58.
    box.textLength = UInt32(text.size() * 2);
    box.textEncoding = kTextEncodingUnicodeDefault;
    box.runs = &run;
    box.runCount = 1;
    SVAnchorRecord anchor{};
    anchor.anchor.flags = kSVAnchorAbsolute;
    anchor.anchor.place.pixels = {130, 28, 200, 128}; // left, top, right, bottom in sheet pixels
    anchor.objectKind = 6; // a text box
    SVFPictureData record{};
    record.kind = kSVPictureQuickDraw;
    record.anchor = &anchor;
    record.textBox = &box;
    sheet.Sheet().AddPictureData(record);
    Open(sheet.Done());
    mWindow->Refresh();
    RouteEvents();
    SVCellView* pane = mGrid->GetCellView(0);
    // Text is drawn dark; the grid is light. None beyond the box's right edge, some on its later lines.
    const auto dark = [&](SInt16 h, SInt16 v) {
        const Point at = PanePoint(pane, h, v);
        return (uiscript::Pixel(at.h, at.v) & 0xFF) < 0x80;
    };
    // Unwrapped, the text would run on to the right of x = 200 and leave the lower part empty. The
    // first count looks for text past the box, the second for text at least 14 pixels below its
    // top, under a first line of 10 pt.
    size_t beyond = 0, lower = 0;
    for (SInt16 v = 28; v < 128; ++v)
        for (SInt16 h = 130; h < 300; ++h) {
            beyond += h >= 200 && dark(h, v);
            lower += h < 200 && v >= 28 + 14 && dark(h, v);
        }
    EXPECT_EQ(beyond, 0u);
    EXPECT_GT(lower, 0u);
}

TEST_F(GridTest, PicturesFollowTheirColumnsAsTheyHideAndShow)
{
    TestSheet& sheet = NewSheet();
    sheet.Text(20, 10, u"far");
    // RedPicture records through the current port, so one has to exist before the window is
    // opened.
    qdtest::StWorld scratch(10, 10);
    SVFPictureData record{};
    SVAnchorRecord anchor{};
    anchor.anchor.flags = kSVAnchorAbsolute;
    anchor.anchor.place.pixels = {140, 28, 180, 58}; // over column C (130 to 195)
    anchor.objectKind = 8;
    record.kind = kSVPictureQuickDraw;
    record.data.picture = RedPicture();
    record.anchor = &anchor;
    sheet.Sheet().AddPictureData(record);
    Open(sheet.Done());
    SVCellView* pane = mGrid->GetCellView(0);
    auto* picture = dynamic_cast<SVPicturePane*>(pane->FindPaneByID(1));
    ASSERT_NE(picture, nullptr);
    // Looks along one line, 43 pixels down, halfway between the picture's top at 28 and its bottom
    // at 58. Across, 160 is its middle at the start.
    auto redAt = [&](SInt16 inH) {
        const Point at = PanePoint(pane, inH, 43);
        return uiscript::Pixel(at.h, at.v) == 0xFF0000u;
    };
    // Hiding works on the selected columns, so the whole column is selected first, from row 1 to
    // the last row number, 0xFFFF.
    auto hideColumn = [&](UInt16 inColumn) {
        mSheet->SetSelection(SVCellArea{{1, inColumn}, {0xFFFF, inColumn}}, false);
        mSheet->HideSelectedColumns();
        RouteEvents();
    };
    EXPECT_TRUE(redAt(160));
    hideColumn(2); // B: the picture moves left with column C
    EXPECT_TRUE(redAt(160 - 65));
    EXPECT_FALSE(redAt(160));
    hideColumn(3); // C: the picture hides with it
    EXPECT_FALSE(picture->IsVisible());
    EXPECT_FALSE(redAt(160 - 65));
    mSheet->ShowHiddenColumns();
    RouteEvents();
    EXPECT_TRUE(picture->IsVisible());
    // Back at its first place, which needs B shown again as well as C: with B still hidden the
    // picture would stand 65 pixels further left.
    EXPECT_TRUE(redAt(160));
    EXPECT_FALSE(redAt(160 - 65));
}

} // namespace
