// Window Manager scripts on a small headless screen: events posted as the user
// would make them, checked through the toolbox's state and the screen's pixels.
#include "toolbox/bundles/CFBase.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/display/Display.h"
#include "toolbox/display/HeadlessBackend.h"
#include "toolbox/events/AppleEvents.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDRegion.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/ui/Theme.h"
#include "toolbox/ui/Windows.h"

#include "toolbox/ui/tests/HeadlessScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace grix::display;
using grix::ui::Colour;
using grix::ui::ThemeColour;

namespace {

// Keeps the high byte of each 16-bit component and packs them as 0xRRGGBB, the form Pixel returns,
// so theme colours and screen pixels compare directly. Green {0, 0xFFFF, 0} gives 0x00FF00.
UInt32 Packed(const RGBColor& c)
{
    return UInt32(c.red >> 8) << 16 | UInt32(c.green >> 8) << 8 | UInt32(c.blue >> 8);
}

// Gives each test its own headless screen. A test shows windows with Document, queues input with
// Post or Drag, and then calls the toolbox, which takes that input from the queue as if the user
// were acting. Drain and UpdateAll are usually run before the step under test, so that whatever is
// seen afterwards was caused by that step alone.
class WindowScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The screen has to exist before anything can be drawn on it; the redraw then gives the
        // tests a painted starting picture.
        headless::StartScreen();
        grix::ui::RedrawScreen();
    }
    void TearDown() override { headless::EndScreen(); }

    // The content rectangle is global and in Rect order: top, left, bottom, right. The check on
    // creation is an EXPECT because ASSERT macros need a function returning void, so after a
    // failure the test goes on with whatever is in w.
    static WindowRef Document(const Rect& content, WindowAttributes attributes = kWindowStandardDocumentAttributes,
                              WindowClass windowClass = kDocumentWindowClass)
    {
        WindowRef w = nullptr;
        EXPECT_EQ(CreateNewWindow(windowClass, attributes, &content, &w), noErr);
        ShowWindow(w);
        return w;
    }
    // Takes h before v, while Point is built v first: Post(kind, 200, 90) posts Point{90, 200}.
    static void Post(InputKind kind, SInt16 h, SInt16 v, UInt16 modifiers = 0)
    {
        Input in;
        in.kind = kind;
        in.where = Point{v, h};
        in.modifiers = modifiers;
        PostInput(in);
    }
    // A press at from, moves in steps to to, a release there; the press is taken as an event.
    static EventRecord Drag(Point from, Point to, int steps = 4)
    {
        Post(InputKind::kMouseDown, from.h, from.v);
        // Multiplies before dividing, so the last step lands exactly on the end point. From h 200
        // to h 260 in four steps the moves are at 215, 230, 245 and 260.
        for (int i = 1; i <= steps; ++i)
            Post(InputKind::kMouseMove, SInt16(from.h + (to.h - from.h) * i / steps),
                 SInt16(from.v + (to.v - from.v) * i / steps));
        // The whole gesture is queued before anything reads it. Only the press is taken below; the
        // moves and the release stay queued for the tracking call the test makes next, which would
        // otherwise have no release to end on.
        Post(InputKind::kMouseUp, to.h, to.v);
        EventRecord e{};
        // Each call waits zero ticks, so it may return nothing while posted input is still
        // pending. The loop ends when the press arrives or the pending input runs out, so a
        // missing press cannot hang the test.
        while (WaitNextEvent(mDownMask, &e, 0, nullptr) == false && !PendingInput().empty()) {
        }
        return e;
    }
    // Every event waiting, in order (activate, update...), without handling updates.
    static std::vector<EventRecord> Drain(EventMask mask = everyEvent & ~updateMask)
    {
        std::vector<EventRecord> events;
        EventRecord e{};
        // Updates are left out of the default mask because an update event keeps coming back until
        // BeginUpdate clears the window's update region; asking for them here would loop for ever.
        while (WaitNextEvent(mask, &e, 0, nullptr))
            events.push_back(e);
        return events;
    }
    static void UpdateAll()
    {
        EventRecord e{};
        // The BeginUpdate and EndUpdate pair empties the update region without drawing any
        // content. The limit of 20 ends the loop even if a window keeps reporting an update.
        for (int guard = 0; guard < 20 && WaitNextEvent(updateMask, &e, 0, nullptr); ++guard) {
            WindowRef w = reinterpret_cast<WindowRef>(e.message);
            BeginUpdate(w);
            EndUpdate(w);
        }
    }
    // Global screen coordinates, h first, unlike Point.
    static UInt32 Pixel(SInt16 h, SInt16 v) { return TheScreen().PixelAt(h, v); }
};

} // namespace

TEST_F(WindowScript, ShownWindowIsActivatedUpdatedAndDrawnWithItsFrame)
{
    WindowRef w = nullptr;
    // Top 100, left 50, bottom 200, right 250: content 200 wide and 100 high, with its corner at h
    // 50, v 100. The port size and the pixel positions below are worked out from these numbers.
    const Rect content{100, 50, 200, 250};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardDocumentAttributes, &content, &w), noErr);
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_EQ(FrontWindow(), nullptr);
    ShowWindow(w);
    EXPECT_EQ(FrontWindow(), w);
    EXPECT_TRUE(IsWindowActive(w));

    // Asking for everyEvent twice also checks the order: the activation must come before the
    // update.
    EventRecord e{};
    ASSERT_TRUE(WaitNextEvent(everyEvent, &e, 0, nullptr));
    EXPECT_EQ(e.what, activateEvt);
    EXPECT_EQ(reinterpret_cast<WindowRef>(e.message), w);
    // One event code serves both directions; the activeFlag bit in the modifiers tells activation
    // from deactivation.
    EXPECT_NE(e.modifiers & activeFlag, 0);
    ASSERT_TRUE(WaitNextEvent(everyEvent, &e, 0, nullptr));
    EXPECT_EQ(e.what, updateEvt);
    EXPECT_EQ(reinterpret_cast<WindowRef>(e.message), w);

    // The update paints only where it is due, then nothing is due.
    BeginUpdate(w);
    SetPortWindowPort(w);
    const RGBColor green{0, 0xFFFF, 0};
    RGBForeColor(&green);
    Rect local;
    // Port bounds are local, so the corner is 0, 0 and right and bottom are the content's width
    // and height: 250 - 50 = 200 and 200 - 100 = 100.
    GetPortBounds(GetWindowPort(w), &local);
    EXPECT_EQ(local.right, 200);
    EXPECT_EQ(local.bottom, 100);
    PaintRect(&local);
    EndUpdate(w);
    // EndUpdate must leave nothing due, or the same update would be reported again.
    EXPECT_FALSE(WaitNextEvent(updateMask, &e, 0, nullptr));

    // Ten pixels inside the content's top left corner at h 50, v 100. The next checks step outside
    // it: ten above for the title bar, one to the left for the border.
    EXPECT_EQ(Pixel(60, 110), 0x00FF00u);                                 // content
    EXPECT_EQ(Pixel(150, 100 - 10), Packed(Colour(ThemeColour::kTitleBarActive))); // title bar
    EXPECT_EQ(Pixel(49, 150), Packed(Colour(ThemeColour::kFrame)));        // left border
    EXPECT_EQ(Pixel(20, 300), Packed(Colour(ThemeColour::kDesktop)));      // desktop
    // PaintRect covered the whole port, and this point is five pixels in from the content's bottom
    // right corner, so it can only differ from green if the grow box is kept over the content.
    EXPECT_NE(Pixel(245, 195), 0x00FF00u);                                 // the grow box stays
}

TEST_F(WindowScript, SelectingAnotherWindowSwapsActivationAndUpdatesWhatItUncovers)
{
    WindowRef back = Document(Rect{60, 40, 260, 300});
    WindowRef front = Document(Rect{120, 140, 320, 400});
    Drain();
    // Clears what showing the two windows left due, so that the update region examined later comes
    // from SelectWindow alone.
    UpdateAll();
    EXPECT_EQ(FrontWindow(), front);
    EXPECT_FALSE(IsWindowActive(back));
    EXPECT_FALSE(IsWindowHilited(back));

    SelectWindow(back);
    EXPECT_EQ(FrontWindow(), back);
    std::vector<EventRecord> events = Drain();
    // Exactly two events, in a fixed order: the old front window is told it is inactive before the
    // new one is told it is active.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].what, activateEvt);
    EXPECT_EQ(reinterpret_cast<WindowRef>(events[0].message), front);
    EXPECT_EQ(events[0].modifiers & activeFlag, 0);
    EXPECT_EQ(reinterpret_cast<WindowRef>(events[1].message), back);
    EXPECT_NE(events[1].modifiers & activeFlag, 0);

    // What the front window covered of the back one is due; nothing of the front one is.
    RgnHandle due = NewRgn();
    GetWindowRegion(back, kWindowUpdateRgn, due);
    Rect box;
    GetRegionBounds(due, &box);
    EXPECT_FALSE(EmptyRgn(due));
    // The uncovered area starts where the front window's frame did, not its content: a title bar's
    // height above 120 and one pixel left of 140.
    EXPECT_GE(box.top, 120 - grix::ui::kTitleBarHeight);
    EXPECT_GE(box.left, 140 - 1);
    GetWindowRegion(front, kWindowUpdateRgn, due);
    EXPECT_TRUE(EmptyRgn(due));
    DisposeRgn(due);
    EXPECT_EQ(GetNextWindow(back), front);
}

// A window that comes to the front when the one above it goes away (a modal dialog closed, hidden
// or disposed of) is drawn active at once, title bar and all.
TEST_F(WindowScript, TheWindowBelowAClosedDialogIsDrawnActive)
{
    // Both ways of removing the dialog must activate the window below, so the same script runs for
    // each.
    for (const bool dispose : {true, false}) {
        SCOPED_TRACE(dispose ? "disposed" : "hidden");
        WindowRef doc = Document(Rect{100, 50, 300, 450});
        WindowRef modal = Document(Rect{200, 300, 260, 420}, kWindowNoAttributes, kMovableModalWindowClass);
        Drain();
        UpdateAll();
        // h 150, v 90 lies in the document's title bar, well clear of the dialog, which starts at
        // h 300. A change of colour here therefore comes from activation, not from being
        // uncovered.
        EXPECT_EQ(Pixel(150, 100 - 10), Packed(Colour(ThemeColour::kTitleBarInactive)));
        if (dispose)
            DisposeWindow(modal);
        else
            HideWindow(modal);
        EXPECT_TRUE(IsWindowHilited(doc));
        // No event is taken between the dialog's going and this check, so the title bar must be
        // repainted within the call itself.
        EXPECT_EQ(Pixel(150, 100 - 10), Packed(Colour(ThemeColour::kTitleBarActive)));
        // A hidden window still exists, so this pass has yet to dispose of it.
        if (!dispose)
            DisposeWindow(modal);
        DisposeWindow(doc);
        Drain();
    }
}

// The desktop's title of the program's window names the front document window, then the program.
TEST_F(WindowScript, TheDesktopTitleFollowsTheFrontDocumentWindow)
{
    const auto title = [] { return Headless()->Title(); };
    // Builds a Pascal string: a length byte, then the characters. The length must fit in one byte,
    // so names may have at most 255 characters. The vector returned lives until the end of the
    // statement that calls SetWTitle, which is long enough for its data pointer.
    const auto named = [](const char* inMacRoman) {
        Str255 text;
        text[0] = UInt8(std::strlen(inMacRoman));
        std::memcpy(text + 1, inMacRoman, text[0]);
        return std::vector<UInt8>(text, text + 256);
    };
    grix::ui::SetProgramName("Grix");
    EXPECT_EQ(title(), "Grix");
    WindowRef budget = Document(Rect{60, 20, 200, 300});
    SetWTitle(budget, named("Budget.xls").data());
    // The three escaped bytes are an em dash in UTF-8.
    EXPECT_EQ(title(), "Budget.xls \xE2\x80\x94 Grix");
    WindowRef zurich = Document(Rect{80, 40, 220, 320});
    // 0x9F is u with diaeresis in Mac Roman; the desktop title must carry it as the UTF-8 bytes C3
    // BC.
    SetWTitle(zurich, named("Z\x9Frich.csv").data());
    EXPECT_EQ(title(), "Z\xC3\xBCrich.csv \xE2\x80\x94 Grix");
    SelectWindow(budget);
    EXPECT_EQ(title(), "Budget.xls \xE2\x80\x94 Grix");
    // A dialog in front is no document; a hidden window is not in front.
    WindowRef progress = Document(Rect{100, 100, 160, 300}, kWindowNoAttributes, kMovableModalWindowClass);
    SetWTitle(progress, named("Opening\xC9").data());
    EXPECT_EQ(title(), "Budget.xls \xE2\x80\x94 Grix");
    // The dialog is still in front, yet renaming the front document beneath it must reach the
    // desktop title.
    SetWTitle(budget, named("Renamed.xls").data());
    EXPECT_EQ(title(), "Renamed.xls \xE2\x80\x94 Grix");
    // With the first document hidden, the other one becomes the front document, though it was not
    // selected.
    HideWindow(budget);
    EXPECT_EQ(title(), "Z\xC3\xBCrich.csv \xE2\x80\x94 Grix");
    DisposeWindow(zurich);
    EXPECT_EQ(title(), "Grix");
    DisposeWindow(progress);
    DisposeWindow(budget);
    grix::ui::SetProgramName("");
}

TEST_F(WindowScript, FindWindowNamesEachPart)
{
    WindowRef w = Document(Rect{100, 100, 300, 400});
    // The boxes are asked of the window instead of being written as numbers, so the points stay
    // inside them if the frame's layout changes.
    Rect close, zoom;
    GetWindowBounds(w, kWindowCloseBoxRgn, &close);
    GetWindowBounds(w, kWindowZoomBoxRgn, &zoom);
    // Points are v first. inWindow says whether FindWindow must hand back w or null. The zoom box
    // reads inZoomOut because the window is not in its standard state, and v 300 is already border
    // because a Rect excludes its bottom edge.
    struct Case {
        Point where;
        WindowPartCode part;
        bool inWindow;
    } cases[] = {
        {Point{5, 300}, inMenuBar, false},
        {Point{50, 50}, inDesk, false},
        {Point{SInt16(close.top + 6), SInt16(close.left + 6)}, inGoAway, true},
        {Point{SInt16(zoom.top + 6), SInt16(zoom.left + 6)}, inZoomOut, true},
        {Point{90, 250}, inDrag, true},
        {Point{200, 250}, inContent, true},
        {Point{295, 395}, inGrow, true},
        {Point{300, 250}, inDrag, true}, // the bottom border
    };
    for (const Case& c : cases) {
        // Starts at null for each case, so a window found by the case before cannot satisfy the
        // check.
        WindowRef found = nullptr;
        EXPECT_EQ(FindWindow(c.where, &found), c.part) << c.where.h << "," << c.where.v;
        EXPECT_EQ(found, c.inWindow ? w : nullptr) << c.where.h << "," << c.where.v;
    }
    WindowRef plain = Document(Rect{400, 450, 450, 600}, kWindowNoAttributes, kPlainWindowClass);
    WindowRef found = nullptr;
    EXPECT_EQ(FindWindow(Point{420, 500}, &found), inContent);
    EXPECT_EQ(found, plain);
}

TEST_F(WindowScript, DraggingTheTitleBarMovesTheWindowAndKeepsItBelowTheMenuBar)
{
    WindowRef w = Document(Rect{100, 100, 200, 300});
    Drain();
    EventRecord e = Drag(Point{90, 200}, Point{150, 260});
    ASSERT_EQ(e.what, mouseDown);
    WindowRef hit = nullptr;
    ASSERT_EQ(FindWindow(e.where, &hit), inDrag);
    // Takes the queued moves and release. The mouse went from v 90, h 200 to v 150, h 260, so the
    // window moves by 60 both ways: left 100 becomes 160, top 100 becomes 160, right 300 becomes
    // 360.
    DragWindow(hit, e.where, nullptr);
    Rect content;
    GetWindowBounds(w, kWindowContentRgn, &content);
    EXPECT_EQ(content.left, 160);
    EXPECT_EQ(content.top, 160);
    EXPECT_EQ(content.right, 360);
    EXPECT_EQ(Pixel(250, 150), Packed(Colour(ThemeColour::kTitleBarActive)));
    EXPECT_EQ(Pixel(150, 90), Packed(Colour(ThemeColour::kDesktop))); // where it was
    // The port has to move with the window: local 0, 0 must map to the new content corner.
    Point origin{0, 0};
    SetPortWindowPort(w);
    LocalToGlobal(&origin);
    EXPECT_EQ(origin.h, 160);
    EXPECT_EQ(origin.v, 160);

    // Dragging up by 150 would put the content's top at 10; it must stop where the title bar just
    // touches the menu bar.
    e = Drag(Point{150, 250}, Point{0, 250});
    DragWindow(w, e.where, nullptr);
    GetWindowBounds(w, kWindowContentRgn, &content);
    EXPECT_EQ(content.top, grix::ui::kMenuBarHeight + grix::ui::kTitleBarHeight);
    EXPECT_EQ(Drain().size(), 0u); // the release was taken by the drag
}

TEST_F(WindowScript, GrowingFollowsTheMouseWithinTheLimits)
{
    WindowRef w = Document(Rect{100, 100, 200, 300});
    const Rect limits{80, 120, 250, 400}; // min height 80, min width 120, max height 250, max width 400
    // The result holds the height in the high word and the width in the low one. The window is 100
    // high and 200 wide and is held at its bottom right corner. Moving to v 250, h 350 adds 50 to
    // each, giving 150 by 250; v 400, h 700 would give 300 by 600 and is held to 250 by 400.
    struct Case {
        Point to;
        long expected;
    } cases[] = {
        {Point{250, 350}, (150L << 16) | 250},
        {Point{400, 700}, (250L << 16) | 400},
        {Point{100, 100}, (80L << 16) | 120},
        {Point{200, 300}, 0}, // back where it started: unchanged
    };
    for (const Case& c : cases) {
        const EventRecord e = Drag(Point{200, 300}, c.to);
        // GrowWindow only reports a size and leaves the window as it was, which is why each case
        // can start from the same corner.
        EXPECT_EQ(GrowWindow(w, e.where, &limits), c.expected);
    }
    const EventRecord e = Drag(Point{200, 300}, Point{260, 340});
    Rect result;
    // Unlike GrowWindow, this applies the size. The result is a global rectangle: bottom 200 + 60
    // = 260, right 300 + 40 = 340. The port then measures 240 by 160.
    EXPECT_TRUE(ResizeWindow(w, e.where, &limits, &result));
    EXPECT_EQ(result.bottom, 260);
    EXPECT_EQ(result.right, 340);
    Rect port;
    GetPortBounds(GetWindowPort(w), &port);
    EXPECT_EQ(port.right, 240);
    EXPECT_EQ(port.bottom, 160);
}

TEST_F(WindowScript, ZoomingGoesToTheStandardStateAndBack)
{
    WindowRef w = Document(Rect{100, 100, 200, 300});
    const Rect standard{60, 20, 400, 600};
    // The standard state is a content rectangle, so the content bounds after zooming out must
    // equal it.
    SetWindowStandardState(w, &standard);
    EXPECT_FALSE(IsWindowInStandardState(w, nullptr, nullptr));
    ZoomWindow(w, inZoomOut, false);
    Rect content;
    GetWindowBounds(w, kWindowContentRgn, &content);
    EXPECT_EQ(content.top, 60);
    EXPECT_EQ(content.right, 600);
    EXPECT_TRUE(IsWindowInStandardState(w, nullptr, nullptr));
    Rect zoom;
    // Asked again because the box moved with the frame. The same box now answers inZoomIn, as the
    // window is in its standard state.
    GetWindowBounds(w, kWindowZoomBoxRgn, &zoom);
    EXPECT_EQ(FindWindow(Point{SInt16(zoom.top + 5), SInt16(zoom.left + 5)}, nullptr), inZoomIn);
    ZoomWindow(w, inZoomIn, false);
    GetWindowBounds(w, kWindowContentRgn, &content);
    // Zooming in returns to the bounds the window had before it was zoomed out.
    EXPECT_EQ(content.top, 100);
    EXPECT_EQ(content.left, 100);
    EXPECT_EQ(content.right, 300);
}

TEST_F(WindowScript, CloseBoxCountsOnlyAReleaseInsideIt)
{
    WindowRef w = Document(Rect{100, 100, 200, 300});
    Rect close;
    GetWindowBounds(w, kWindowCloseBoxRgn, &close);
    const Point inside{SInt16(close.top + 5), SInt16(close.left + 5)};
    EventRecord e = Drag(inside, inside, 1);
    EXPECT_EQ(FindWindow(e.where, nullptr), inGoAway);
    EXPECT_TRUE(TrackGoAway(w, e.where));
    // Pressed in the box but released 40 pixels away both ways, so it does not count as a click.
    e = Drag(inside, Point{SInt16(inside.v + 40), SInt16(inside.h + 40)});
    EXPECT_FALSE(TrackGoAway(w, e.where));
    // TrackGoAway only answers whether the click counted; closing the window is left to the
    // caller.
    DisposeWindow(w);
    EXPECT_EQ(FrontWindow(), nullptr);
    // w is kept after disposal on purpose: a stale reference must give null.
    EXPECT_EQ(GetWindowPort(w), nullptr);
    EXPECT_EQ(Pixel(150, 150), Packed(Colour(ThemeColour::kDesktop)));
}

TEST_F(WindowScript, LayersKeepModalsAboveFloatersAboveDocuments)
{
    WindowRef doc = Document(Rect{100, 100, 300, 400});
    WindowRef palette = Document(Rect{80, 450, 200, 600}, kWindowStandardFloatingAttributes, kFloatingWindowClass);
    WindowRef doc2 = Document(Rect{150, 150, 350, 450});
    // The floating window stays in front although a document was shown after it.
    EXPECT_EQ(FrontWindow(), palette);
    EXPECT_EQ(FrontNonFloatingWindow(), doc2);
    EXPECT_TRUE(IsWindowActive(palette));
    SelectWindow(doc);
    EXPECT_EQ(FrontWindow(), palette);
    // Selecting a document reorders it among the documents only; the palette above is not
    // disturbed.
    EXPECT_EQ(FrontNonFloatingWindow(), doc);
    WindowRef modal = Document(Rect{200, 200, 300, 400}, kWindowNoAttributes, kMovableModalWindowClass);
    EXPECT_EQ(FrontWindow(), modal);
    // A modal window is not a floating one, so it is the answer to both questions.
    EXPECT_EQ(FrontNonFloatingWindow(), modal);
    EXPECT_FALSE(IsWindowActive(doc));
    SelectWindow(doc2); // documents stay below the modal window
    EXPECT_EQ(FrontWindow(), modal);
    HideWindow(modal);
    // Selecting doc2 under the modal window still changed the order of the documents, which shows
    // once the modal window is hidden.
    EXPECT_EQ(FrontNonFloatingWindow(), doc2);
    EXPECT_TRUE(IsWindowActive(doc2));
}

TEST_F(WindowScript, TitlesKeepUnicodeAndGiveMacRomanWhereAsked)
{
    WindowRef w = Document(Rect{100, 100, 200, 300});
    // The UTF-8 bytes spell e acute, the euro sign and a Chinese character; the last has no Mac
    // Roman code.
    CFStringRef title = CFStringCreateWithCString(nullptr, "Caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD.xls", kCFStringEncodingUTF8);
    EXPECT_EQ(SetWindowTitleWithCFString(w, title), noErr);
    CFRelease(title);
    Str255 roman;
    GetWTitle(w, roman);
    // e acute becomes 8E, the euro sign DB, and the Chinese character a question mark.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(roman + 1), roman[0]), "Caf\x8E \xDB ?.xls");
    CFStringRef copy = nullptr;
    ASSERT_EQ(CopyWindowTitleAsCFString(w, &copy), noErr);
    // The full title survives, so the window keeps the Unicode text and not the reduced Mac Roman
    // one.
    EXPECT_STREQ(CFStringUTF8(copy), "Caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD.xls");
    CFRelease(copy);
    // The first byte is the length: R, 8E, s, u and m make five.
    const unsigned char pascal[] = "\x05R\x8Esum";
    SetWTitle(w, pascal);
    ASSERT_EQ(CopyWindowTitleAsCFString(w, &copy), noErr);
    EXPECT_STREQ(CFStringUTF8(copy), "R\xC3\xA9sum");
    CFRelease(copy);
}

TEST_F(WindowScript, BadRequestsAreRefused)
{
    WindowRef w = nullptr;
    // Top and bottom are both 10, so the first rectangle is empty although it is 40 wide.
    const Rect empty{10, 10, 10, 50}, fine{100, 100, 200, 200};
    EXPECT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &empty, &w), paramErr);
    EXPECT_EQ(CreateNewWindow(kDocumentWindowClass, 0, nullptr, &w), paramErr);
    EXPECT_EQ(CreateNewWindow(kPlainWindowClass, kWindowCloseBoxAttribute, &fine, &w),
              errUnsupportedWindowAttributesForClass);
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &fine, &w), noErr);
    // The reference is used again after disposal; the calls below must recognise it as invalid and
    // report so.
    DisposeWindow(w);
    Rect r;
    EXPECT_EQ(GetWindowBounds(w, kWindowContentRgn, &r), errInvalidWindowRef);
    EXPECT_EQ(InvalWindowRect(w, &fine), errInvalidWindowRef);
    ShowWindow(w); // ignored
    EXPECT_EQ(FrontWindow(), nullptr);
}

TEST_F(WindowScript, InvalidatedAreasComeBackAsUpdatesInLocalTerms)
{
    WindowRef w = Document(Rect{100, 100, 200, 300});
    Drain();
    UpdateAll();
    // Local coordinates: on the screen this part starts at v 110, h 120. The visible region below
    // must come back in the local numbers.
    const Rect part{10, 20, 30, 40};
    InvalWindowRect(w, &part);
    EventRecord e{};
    ASSERT_TRUE(WaitNextEvent(updateMask, &e, 0, nullptr));
    // Until EndUpdate the visible region is cut down to the part that was due; afterwards it is
    // the whole port again, 200 wide.
    BeginUpdate(w);
    RgnHandle vis = NewRgn();
    GetPortVisibleRegion(GetWindowPort(w), vis);
    Rect box;
    GetRegionBounds(vis, &box);
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.left, 20);
    EXPECT_EQ(box.bottom, 30);
    EXPECT_EQ(box.right, 40);
    EndUpdate(w);
    GetPortVisibleRegion(GetWindowPort(w), vis);
    GetRegionBounds(vis, &box);
    EXPECT_EQ(box.right, 200);
    DisposeRgn(vis);
    InvalWindowRect(w, &part);
    // Validating the same rectangle cancels the request, so no update may follow.
    ValidWindowRect(w, &part);
    EXPECT_FALSE(WaitNextEvent(updateMask, &e, 0, nullptr));
}

TEST_F(WindowScript, TheVisibleRegionStaysInPlaceWhateverTheOriginWhenItIsSet)
{
    // A pane drawing has moved the origin when another window shows, or when an update ends.
    WindowRef w = Document(Rect{100, 100, 200, 300});
    Drain();
    UpdateAll();
    // Visible regions are in local coordinates and shift with the origin, so the origin is put
    // back to 0, 0 before reading. An uncovered window must then give its full size, 100 high and
    // 200 wide.
    auto visibleAtZero = [&] {
        SetPortWindowPort(w);
        SetOrigin(0, 0);
        RgnHandle vis = NewRgn();
        GetPortVisibleRegion(GetWindowPort(w), vis);
        Rect box;
        GetRegionBounds(vis, &box);
        DisposeRgn(vis);
        return std::vector<SInt16>{box.top, box.left, box.bottom, box.right};
    };
    SetPortWindowPort(w);
    // The moved origin must be in force while the other window is shown, since that is when
    // visible regions are set again.
    SetOrigin(-30, 40);
    WindowRef other = Document(Rect{400, 400, 450, 450}); // elsewhere: w loses nothing
    EXPECT_EQ(visibleAtZero(), (std::vector<SInt16>{0, 0, 100, 200}));

    const Rect part{10, 20, 30, 40};
    InvalWindowRect(w, &part);
    SetPortWindowPort(w);
    BeginUpdate(w);
    // Moves the origin between BeginUpdate and EndUpdate, so EndUpdate has to restore the whole
    // region under a different origin from the one the update began with.
    SetOrigin(-12, 44);
    EndUpdate(w);
    EXPECT_EQ(visibleAtZero(), (std::vector<SInt16>{0, 0, 100, 200}));
    DisposeWindow(other);
}

TEST_F(WindowScript, TextAndWheelGoToTheActiveWindowAndTheOneUnderTheMouse)
{
    WindowRef a = Document(Rect{100, 100, 200, 300});
    WindowRef b = Document(Rect{250, 350, 400, 600});
    struct Seen {
        int text = 0, wheel = 0;
    } seenA, seenB;
    // Without captures the lambda converts to the plain function pointer the handler needs, so the
    // counters arrive through data. Only two kinds of event are registered, so whatever is not
    // text is the wheel.
    auto handler = [](EventHandlerCallRef, EventRef event, void* data) -> OSStatus {
        auto* seen = static_cast<Seen*>(data);
        if (GetEventClass(event) == kEventClassTextInput)
            ++seen->text;
        else
            ++seen->wheel;
        return noErr;
    };
    const EventTypeSpec specs[] = {{kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
                                   {kEventClassMouse, kEventMouseWheelMoved}};
    InstallEventHandler(GetWindowEventTarget(a), handler, 2, specs, &seenA, nullptr);
    InstallEventHandler(GetWindowEventTarget(b), handler, 2, specs, &seenB, nullptr);
    Input text;
    text.kind = InputKind::kText;
    text.text = "x";
    PostInput(text);
    Input wheel;
    wheel.kind = InputKind::kWheel;
    // Inside a and left of b, which starts at h 350, while b is active as the last one shown. The
    // wheel and the text must therefore go to different windows.
    wheel.where = Point{150, 150};
    wheel.wheelDelta = 1;
    PostInput(wheel);
    // The posted input reaches the handlers while events are being taken; the events returned are
    // not needed.
    Drain();
    EXPECT_EQ(seenB.text, 1); // b is active
    EXPECT_EQ(seenA.text, 0);
    EXPECT_EQ(seenA.wheel, 1); // a is under the mouse
    EXPECT_EQ(seenB.wheel, 0);
}

TEST_F(WindowScript, AResizedScreenRebindsEveryWindow)
{
    WindowRef w = Document(Rect{100, 100, 200, 300});
    ASSERT_TRUE(TheScreen().Resize(800, 600));
    Rect available;
    GetAvailableWindowPositioningBounds(GetMainDevice(), &available);
    EXPECT_EQ(available.right, 800);
    EXPECT_EQ(available.top, grix::ui::kMenuBarHeight);
    UpdateAll();
    // The port must draw to the resized screen: local 0, 0 is still global 100, 100, so the pixel
    // at 105, 105 lies in the blue square.
    SetPortWindowPort(w);
    const RGBColor blue{0, 0, 0xFFFF};
    RGBForeColor(&blue);
    const Rect r{0, 0, 10, 10};
    PaintRect(&r);
    EXPECT_EQ(Pixel(105, 105), 0x0000FFu);
    // Outside 640 by 480, so this checks that the added area was painted as desktop.
    EXPECT_EQ(Pixel(700, 500), Packed(Colour(ThemeColour::kDesktop)));
    ASSERT_TRUE(TheScreen().Resize(640, 480));
}

TEST_F(WindowScript, BackToTheFrontWithoutADocumentWindowAsksToReopen)
{
    // Only a shown document window counts: hidden ones and floating windows do not.
    const struct {
        const char* what;
        WindowClass windowClass;
        bool shown;
        bool reopens;
    } cases[] = {
        {"a document shown", kDocumentWindowClass, true, false},
        {"a document hidden", kDocumentWindowClass, false, true},
        {"only a floating window", kFloatingWindowClass, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture sets up once for the whole test, so each case clears the windows, events and
        // Apple events left by the one before.
        grix::ui::ResetWindows();
        grix::events::ResetEventState();
        grix::events::ResetAppleEvents();
        WindowRef w = nullptr;
        const Rect content{100, 50, 200, 250};
        ASSERT_EQ(CreateNewWindow(c.windowClass, kWindowStandardFloatingAttributes, &content, &w), noErr);
        if (c.shown)
            ShowWindow(w);
        // Loses the focus and then gains it, as when the user leaves the program and comes back.
        for (bool focused : {false, true}) {
            Input in;
            in.kind = InputKind::kFocus;
            in.focused = focused;
            PostInput(in);
        }
        const std::vector<EventRecord> events = Drain();
        // A high-level event carries its class in message and its ID in where, with v as the high
        // half and h as the low one: 'rapp' is 'ra' in v and 'pp' in h. Casting to UInt16 first
        // keeps a negative h from spreading its sign into the high half.
        const bool reopened = std::any_of(events.begin(), events.end(), [](const EventRecord& e) {
            return e.what == kHighLevelEvent && e.message == kCoreEventClass
                && (UInt32(UInt16(e.where.v)) << 16 | UInt16(e.where.h)) == UInt32(kAEReopenApplication);
        });
        EXPECT_EQ(reopened, c.reopens);
    }
}

// A pane may leave its window's port at another origin; a window shown in front meanwhile
// must still cover what the back window draws next, whatever origin it draws at.
TEST_F(WindowScript, AWindowBehindDrawsNothingOnTheOneInFrontWhateverItsOrigin)
{
    const RGBColor green{0, 0xFFFF, 0};
    // Zero, positive and negative origins, to catch a visible region shifted in either direction.
    for (const Point origin : {Point{0, 0}, Point{12, 166}, Point{-40, -30}}) {
        WindowRef back = Document(Rect{60, 40, 360, 500});
        Drain();
        UpdateAll();
        SetPortWindowPort(back);
        SetOrigin(origin.h, origin.v);
        WindowRef front = Document(Rect{150, 200, 300, 400});
        Drain();
        UpdateAll();
        // Taken before the painting, one point in the front window's title bar and one in its
        // content, so any paint that spills over shows as a change.
        const UInt32 title = Pixel(300, 150 - 10);
        const UInt32 inside = Pixel(300, 200);

        SetPortWindowPort(back);
        SetOrigin(0, 0);
        // The clip is opened far beyond the port, which leaves the visible region as the only
        // thing keeping the paint off the front window.
        const Rect all{-1000, -1000, 1000, 1000};
        ClipRect(&all);
        RGBForeColor(&green);
        Rect local;
        GetPortBounds(GetWindowPort(back), &local);
        PaintRect(&local);
        EXPECT_EQ(Pixel(300, 150 - 10), title) << "origin " << origin.h << "," << origin.v;
        EXPECT_EQ(Pixel(300, 200), inside) << "origin " << origin.h << "," << origin.v;
        // A point only the back window covers must turn green; without this check the test would
        // also pass if nothing were painted.
        EXPECT_EQ(Pixel(100, 100), 0x00FF00u) << "origin " << origin.h << "," << origin.v;
        DisposeWindow(front);
        DisposeWindow(back);
        Drain();
        UpdateAll();
    }
}
