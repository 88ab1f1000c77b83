// Controls in a headless window: tracked by posted mouse scripts, checked by
// their values and by pixels.
#include "toolbox/bundles/CFBase.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/display/Display.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/ui/Controls.h"
#include "toolbox/ui/Theme.h"

#include "toolbox/ui/tests/HeadlessScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace grix::display;
using grix::ui::Colour;
using grix::ui::ThemeColour;

namespace {

// Drives controls in a window on a headless screen through hit testing, tracking, keyboard focus
// and data tags. A test queues a whole mouse gesture first, then calls TrackControl, which finds
// the moves and the release already waiting. Outcomes are read from part codes, control values,
// data tags and screen pixels; for pixels, Packed keeps the top 8 bits of each 16-bit channel to
// form a 0xRRGGBB number. The scroll bar test also relies on two globals filled by its action
// procedure, which it must reset itself.
UInt32 Packed(const RGBColor& c)
{
    return UInt32(c.red >> 8) << 16 | UInt32(c.green >> 8) << 8 | UInt32(c.blue >> 8);
}

// Window content starts at (100, 100) on the screen, so local (h, v) is global (h + 100, v + 100).
constexpr SInt16 kOrigin = 100;

// Each test gets a fresh window with content 300 high and 400 wide. Mind the argument order: Rect
// is top, left, bottom, right and Point is v, h, while Post and Pixel take h before v.
class ControlScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless::StartScreen();
        const Rect content{kOrigin, kOrigin, 400, 500};
        // A failed assertion here keeps the test body from running, so the tests can use the
        // window without checking it.
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardDocumentAttributes, &content, &window), noErr);
        ShowWindow(window);
        // Press converts with GlobalToLocal, which works in the current port, so this window's
        // port has to be current before a test presses anything.
        SetPortWindowPort(window);
    }
    void TearDown() override { headless::EndScreen(); }
    // Takes local coordinates and queues global ones: h 70, v 30 becomes Point{130, 170}. Only the
    // held-arrow script passes its own times.
    static void Post(InputKind kind, SInt16 h, SInt16 v, UInt32 when = 0)
    {
        Input in;
        in.kind = kind;
        in.where = Point{SInt16(v + kOrigin), SInt16(h + kOrigin)};
        in.when = when;
        PostInput(in);
    }
    // A press at a local point, moves, a release at the last; the press is taken as an event and
    // its local point returned.
    static Point Press(Point at, std::initializer_list<Point> moves)
    {
        Post(InputKind::kMouseDown, at.h, at.v);
        // With no moves the release falls on the press point, which makes a plain click.
        Point last = at;
        for (Point p : moves) {
            Post(InputKind::kMouseMove, p.h, p.v);
            last = p;
        }
        Post(InputKind::kMouseUp, last.h, last.v);
        EventRecord e{};
        // Only the mouse-down is taken off the queue, as an application's event loop would do
        // before tracking. The moves and the release stay behind for TrackControl.
        EXPECT_TRUE(WaitNextEvent(mDownMask, &e, 0, nullptr));
        Point local = e.where;
        GlobalToLocal(&local);
        return local;
    }
    // The caller owns the string and must release it.
    static CFStringRef Text(const char* utf8) { return CFStringCreateWithCString(nullptr, utf8, kCFStringEncodingUTF8); }
    static UInt32 Pixel(SInt16 h, SInt16 v) { return TheScreen().PixelAt(SInt16(h + kOrigin), SInt16(v + kOrigin)); }

    WindowRef window = nullptr;
};

// Shared by all tests in the process, so a test that counts actions clears both first.
int gActions = 0;
std::vector<ControlPartCode> gParts;
// The scroll bar's action procedure: it logs the part, then moves the value by 1 for an arrow or
// 10 for a page area.
void Scroll(ControlRef control, ControlPartCode part)
{
    ++gActions;
    gParts.push_back(part);
    const SInt32 step = part == kControlUpButtonPart ? -1 : part == kControlDownButtonPart ? 1
                      : part == kControlPageUpPart ? -10 : part == kControlPageDownPart ? 10 : 0;
    // The indicator part gives step 0: a thumb drag is logged, but the value is left as the
    // tracking set it.
    if (step)
        SetControl32BitValue(control, GetControl32BitValue(control) + step);
}

} // namespace

TEST_F(ControlScript, PushButtonCountsOnlyAReleaseOverIt)
{
    ControlRef button = nullptr;
    const Rect bounds{20, 20, 44, 120};
    CFStringRef title = Text("Open");
    ASSERT_EQ(CreatePushButtonControl(window, &bounds, title, &button), noErr);
    CFRelease(title);
    DrawControls(window);
    // This point lies 6 pixels inside the left edge at mid-height, so it shows the button's face.
    EXPECT_EQ(Pixel(26, 32), Packed(Colour(ThemeColour::kControlFace)));

    ControlRef hit = nullptr;
    // Both press and release lie inside the 20 to 44 by 20 to 120 bounds, so the click counts.
    Point p = Press(Point{30, 70}, {Point{32, 75}});
    EXPECT_EQ(FindControl(p, window, &hit), kControlButtonPart);
    EXPECT_EQ(hit, button);
    EXPECT_EQ(TrackControl(button, p, nullptr), kControlButtonPart);
    // The release at v 200 is far below the bottom edge at 44, so tracking must report no part
    // although the press was on the button.
    p = Press(Point{30, 70}, {Point{200, 70}});
    EXPECT_EQ(TrackControl(button, p, nullptr), kControlNoPart);

    const Boolean yes = true;
    EXPECT_EQ(SetControlData(button, 0, kControlPushButtonDefaultTag, sizeof yes, &yes), noErr);
    // There is no DrawControls call in between, so setting the tag has to redraw the button by
    // itself.
    EXPECT_EQ(Pixel(26, 32), Packed(Colour(ThemeColour::kHighlight))); // the default button is lit
    Boolean got = false;
    EXPECT_EQ(GetControlData(button, 0, kControlPushButtonDefaultTag, sizeof got, &got, nullptr), noErr);
    EXPECT_TRUE(got);
    // A tag belonging to another kind of control is refused, not silently accepted.
    EXPECT_EQ(SetControlData(button, 0, kControlProgressBarIndeterminateTag, sizeof yes, &yes), errDataNotSupported);

    DeactivateControl(button);
    // Press returns the press point, not the release, so p is still over the button. The miss
    // comes from its inactive state alone, and the old value of hit must be overwritten with null.
    EXPECT_EQ(FindControl(p, window, &hit), kControlNoPart);
    EXPECT_EQ(hit, nullptr);
    // Made active again so that the next miss can only come from hiding.
    ActivateControl(button);
    HideControl(button);
    EXPECT_EQ(TestControl(button, Point{30, 70}), kControlNoPart);
}

TEST_F(ControlScript, CheckBoxesAndRadioButtonsToggleWhenAsked)
{
    ControlRef check = nullptr, radio = nullptr, manual = nullptr;
    const Rect a{20, 20, 40, 200}, b{50, 20, 70, 200}, c{80, 20, 100, 200};
    CFStringRef title = Text("Show grid");
    CreateCheckBoxControl(window, &a, title, 0, true, &check);
    CreateRadioButtonControl(window, &b, title, 0, true, &radio);
    CreateCheckBoxControl(window, &c, title, 0, false, &manual);
    CFRelease(title);
    // The same click twice takes the value from 0 to 1 and back to 0, since this box was created
    // to toggle itself.
    for (int i = 0; i < 2; ++i) {
        const Point p = Press(Point{30, 30}, {});
        EXPECT_EQ(TrackControl(check, p, nullptr), kControlCheckBoxPart);
        EXPECT_EQ(GetControlValue(check), i == 0 ? 1 : 0);
    }
    Point p = Press(Point{60, 30}, {});
    EXPECT_EQ(TrackControl(radio, p, nullptr), kControlRadioButtonPart);
    EXPECT_EQ(GetControlValue(radio), 1);
    p = Press(Point{90, 30}, {});
    // Tracking still reports the part for a box that does not toggle itself; only the value stays
    // put.
    EXPECT_EQ(TrackControl(manual, p, nullptr), kControlCheckBoxPart);
    EXPECT_EQ(GetControlValue(manual), 0); // the application decides
    SetControlValue(manual, 7);
    EXPECT_EQ(GetControlValue(manual), kControlCheckBoxMixedValue); // clamped to its range
}

TEST_F(ControlScript, ScrollBarArrowsRepeatAndTheThumbTracksLive)
{
    ControlRef bar = nullptr;
    const Rect bounds{0, 200, 215, 215}; // vertical: arrows 15 high, track 185
    // Value 50 in a range of 0 to 100 with a view size of 20. Scroll is installed here, so the
    // later TrackControl calls can pass a null action and still run it.
    ASSERT_EQ(CreateScrollBarControl(window, &bounds, 50, 0, 100, 20, true, Scroll, &bar), noErr);
    DrawControls(window);
    gActions = 0;
    gParts.clear();

    // The down arrow, held a little: once, however fast the loop runs.
    Point p = Press(Point{207, 207}, {Point{207, 208}, Point{207, 209}, Point{207, 210}});
    EXPECT_EQ(TrackControl(bar, p, nullptr), kControlDownButtonPart);
    // Three further moves over the arrow must not add actions; repeating depends on time, not on
    // the number of events.
    EXPECT_EQ(gActions, 1);
    EXPECT_EQ(GetControl32BitValue(bar), 51);

    // Held for 90 ticks (the script's): after the delay, at the repeat rate, as a held key.
    const UInt32 start = TickCount() + 1000;
    // Posted by hand instead of through Press, because every event here needs its own tick for the
    // repeat timing.
    Post(InputKind::kMouseDown, 207, 207, start);
    for (UInt32 tick = 1; tick <= 90; ++tick)
        Post(InputKind::kMouseMove, 207, 207, start + tick);
    Post(InputKind::kMouseUp, 207, 207, start + 90);
    EventRecord press{};
    ASSERT_TRUE(WaitNextEvent(mDownMask, &press, 0, nullptr));
    gActions = 0;
    // Starting from 0 makes the final value equal the number of actions, which is checked below.
    SetControl32BitValue(bar, 0);
    EXPECT_EQ(TrackControl(bar, p, nullptr), kControlDownButtonPart);
    const int repeats = (90 - LMGetKeyThresh()) / LMGetKeyRepThresh() + 1;
    // One action comes at the press, the next when the delay ends, then one for each full repeat
    // interval. With a delay of 30 and an interval of 6, for example, that is (90 - 30) / 6 + 1 =
    // 11 repeats and 12 actions.
    EXPECT_EQ(gActions, 1 + repeats);
    EXPECT_EQ(GetControl32BitValue(bar), gActions);

    // The page area above the thumb.
    SetControl32BitValue(bar, 54);
    // The track begins at v 15 and the thumb for value 54 sits well below v 20, so this hits the
    // page area and takes 10 off: 54 becomes 44.
    p = Press(Point{20, 207}, {});
    EXPECT_EQ(FindControl(p, window, nullptr), kControlPageUpPart);
    TrackControl(bar, p, nullptr);
    EXPECT_EQ(GetControl32BitValue(bar), 44);

    // The thumb, dragged down by a third of its travel: live actions with the indicator part.
    const SInt16 travel = SInt16(185 - std::max<long>(16, 185L * 20 / 120));
    // The thumb is 185 * 20 / 120 = 30 high, leaving 155 of travel. At value 0 it covers about v
    // 15 to 45, so the press at v 20 lands on it.
    SetControl32BitValue(bar, 0);
    gParts.clear();
    // The drag passes 51 pixels, a third of the travel, and is released at 77, about half: 77 /
    // 155 of the range is 49.7, hence 50 give or take 1.
    p = Press(Point{20, 207}, {Point{SInt16(20 + travel / 3), 207}, Point{SInt16(20 + travel / 2), 207}});
    EXPECT_EQ(FindControl(p, window, nullptr), kControlIndicatorPart);
    EXPECT_EQ(TrackControl(bar, p, nullptr), kControlIndicatorPart);
    EXPECT_NEAR(GetControl32BitValue(bar), 50, 1);
    ASSERT_FALSE(gParts.empty());
    EXPECT_EQ(gParts.back(), kControlIndicatorPart);

    // Keys move a scroll bar through its action; an empty range leaves nothing to hit.
    EXPECT_EQ(HandleControlKey(bar, 0, kDownArrowCharCode, 0), kControlDownButtonPart);
    // Minimum and maximum are now both 0, so the value has to follow the range down.
    SetControl32BitMaximum(bar, 0);
    EXPECT_EQ(GetControl32BitValue(bar), 0);
    EXPECT_EQ(FindControl(Point{100, 207}, window, nullptr), kControlNoPart);
}

TEST_F(ControlScript, ProgressBarsFillTheirShare)
{
    ControlRef bar = nullptr;
    const Rect bounds{20, 20, 36, 220};
    ASSERT_EQ(CreateProgressBarControl(window, &bounds, 25, 0, 100, false, &bar), noErr);
    DrawControls(window);
    // The bar is 200 wide, so 25 percent fills 50 pixels, up to h 70: h 40 is filled and h 150 is
    // not.
    EXPECT_EQ(Pixel(40, 28), Packed(Colour(ThemeColour::kHighlight)));
    EXPECT_NE(Pixel(150, 28), Packed(Colour(ThemeColour::kHighlight)));
    SetControl32BitValue(bar, 100);
    // The new value must show without another DrawControls call.
    EXPECT_EQ(Pixel(200, 28), Packed(Colour(ThemeColour::kHighlight)));
    const Boolean yes = true;
    SetControlData(bar, 0, kControlProgressBarIndeterminateTag, sizeof yes, &yes);
    Boolean got = false;
    GetControlData(bar, 0, kControlProgressBarIndeterminateTag, sizeof got, &got, nullptr);
    EXPECT_TRUE(got);
}

TEST_F(ControlScript, PopUpButtonsShowAndChooseTheirMenusItem)
{
    MenuRef menu = NewMenu(150, reinterpret_cast<const unsigned char*>("\x05Zoom"));
    // The literal is split after the length byte, 13, because the digit 5 would otherwise be read
    // as part of the hex escape.
    AppendMenu(menu, reinterpret_cast<const unsigned char*>("\x0D""50%;100%;200%"));
    // Inserted as a hierarchical menu, it can be found by its ID, 150, without a place in the menu
    // bar.
    InsertMenu(menu, hierMenu);
    ControlRef popup = nullptr;
    const Rect bounds{20, 20, 42, 200};
    CFStringRef title = Text("Zoom:");
    ASSERT_EQ(CreatePopupButtonControl(window, &bounds, title, 150, false, 60, 0, 0, &popup), noErr);
    CFRelease(title);
    // The maximum was passed nowhere; it comes from the menu's three items.
    EXPECT_EQ(GetControl32BitMaximum(popup), 3);
    SetControl32BitValue(popup, 2);
    // The menu opens with item 2 over the button; one item down is item 3.
    const Point p = Press(Point{31, 120}, {Point{51, 120}});
    EXPECT_EQ(TrackControl(popup, p, nullptr), kControlMenuPart);
    EXPECT_EQ(GetControl32BitValue(popup), 3);
    // The title takes the first 60 pixels, h 20 to 80, so h 30 is on the label and not on the menu
    // part.
    EXPECT_EQ(TestControl(popup, Point{31, 30}), kControlLabelPart);
    // The menu does not belong to the window, so it is cleared separately.
    grix::ui::ResetMenus();
}

TEST_F(ControlScript, TabMovesTheFocusAmongControlsThatTakeIt)
{
    ControlRef first = nullptr, second = nullptr, text = nullptr, bar = nullptr;
    const Rect a{20, 20, 44, 120}, b{60, 20, 84, 120}, c{100, 20, 120, 200}, d{0, 280, 100, 295};
    CFStringRef title = Text("Button");
    CreatePushButtonControl(window, &a, title, &first);
    // The static text is made between the two focusable controls, so advancing has to step over
    // it.
    CreateStaticTextControl(window, &c, title, nullptr, &text);
    CreateCheckBoxControl(window, &b, title, 0, true, &second);
    CreateScrollBarControl(window, &d, 0, 0, 10, 0, false, nullptr, &bar);
    CFRelease(title);
    ControlRef focus = nullptr;
    EXPECT_EQ(AdvanceKeyboardFocus(window), noErr);
    GetKeyboardFocus(window, &focus);
    EXPECT_EQ(focus, first);
    AdvanceKeyboardFocus(window);
    GetKeyboardFocus(window, &focus);
    EXPECT_EQ(focus, second);
    AdvanceKeyboardFocus(window); // wraps, passing the text and the scroll bar
    GetKeyboardFocus(window, &focus);
    EXPECT_EQ(focus, first);
    // Going back from the first control wraps to the last one that takes focus.
    ReverseKeyboardFocus(window);
    GetKeyboardFocus(window, &focus);
    EXPECT_EQ(focus, second);
    EXPECT_EQ(HandleControlKey(second, 0x31, ' ', 0), kControlCheckBoxPart);
    EXPECT_EQ(GetControlValue(second), 1);
    EXPECT_EQ(SetKeyboardFocus(window, text, kControlButtonPart), errControlDoesntSupportFocus);
    // This point is 2 pixels left of the check box, so the ring is drawn outside its bounds. It
    // also shows that the refused request above left the focus where it was.
    EXPECT_EQ(Pixel(18, 70), Packed(Colour(ThemeColour::kHighlight))); // the focus ring
    DisposeControl(second);
    GetKeyboardFocus(window, &focus);
    // Disposing the focused control must clear the focus, or the window would keep a reference to
    // a control that is gone.
    EXPECT_EQ(focus, nullptr);
}

TEST_F(ControlScript, ClassicControlsAndTitlesRoundTrip)
{
    const Rect bounds{20, 20, 44, 120};
    // The title is a Pascal string of 4 Mac Roman bytes; 0x8E is e with an acute accent, which
    // comes back below as the two UTF-8 bytes C3 A9.
    ControlRef c = NewControl(window, &bounds, reinterpret_cast<const unsigned char*>("\x04R\x8Esu"), true, 0, 0, 1,
                              checkBoxProc, reinterpret_cast<SRefCon>(7));
    ASSERT_NE(c, nullptr);
    ControlKind kind = 0;
    GetControlKind(c, &kind);
    EXPECT_EQ(kind, kControlKindCheckBox);
    CFStringRef title = nullptr;
    ASSERT_EQ(CopyControlTitleAsCFString(c, &title), noErr);
    EXPECT_STREQ(CFStringUTF8(title), "R\xC3\xA9su");
    CFRelease(title);
    EXPECT_EQ(GetControlReference(c), reinterpret_cast<SRefCon>(7));
    // An unknown procedure ID yields null instead of a control of some default kind.
    EXPECT_EQ(NewControl(window, &bounds, nullptr, true, 0, 0, 1, 9999, nullptr), nullptr);
    MoveControl(c, 40, 50);
    Rect moved;
    GetControlBounds(c, &moved);
    EXPECT_EQ(moved.left, 40);
    // Moving keeps the size: the new top 50 plus the height of 24 gives 74.
    EXPECT_EQ(moved.bottom, 74);
    DisposeWindow(window); // its controls go with it
    // The reference is stale by now, and the query must still answer null.
    EXPECT_EQ(GetControlOwner(c), nullptr);
    window = nullptr;
}

namespace {

// Asks for the size with a null buffer first, then fetches exactly that many bytes.
std::string RomanText(ControlRef field)
{
    Size size = 0;
    EXPECT_EQ(GetControlData(field, 0, kControlEditTextTextTag, 0, nullptr, &size), noErr);
    std::string text(size_t(size), '\0');
    EXPECT_EQ(GetControlData(field, 0, kControlEditTextTextTag, size, text.data(), &size), noErr);
    return text;
}

std::pair<int, int> Selection(ControlRef field)
{
    // The -9 values match no expected selection, so a call that succeeds without writing anything
    // is noticed.
    ControlEditTextSelectionRec selection{-9, -9};
    EXPECT_EQ(GetControlData(field, 0, kControlEditTextSelectionTag, sizeof selection, &selection, nullptr), noErr);
    return {selection.selStart, selection.selEnd};
}

} // namespace

TEST_F(ControlScript, EditTextKeepsTextAndSelectionAsItsDataTags)
{
    const Rect bounds{20, 20, 38, 220};
    CFStringRef text = Text("Grix");
    ControlRef field = nullptr;
    EXPECT_EQ(CreateEditTextControl(window, &bounds, text, true, false, nullptr, &field), paramErr); // no passwords
    ASSERT_EQ(CreateEditTextControl(window, &bounds, text, false, true, nullptr, &field), noErr);
    CFRelease(text);
    ControlKind kind = 0;
    GetControlKind(field, &kind);
    EXPECT_EQ(kind, kControlKindEditText);
    EXPECT_EQ(RomanText(field), "Grix");
    // A new field starts with the caret after its text, here at 4.
    EXPECT_EQ(Selection(field), std::make_pair(4, 4));

    // Selections are clipped to the text; negative ends mean the end.
    struct Case {
        SInt16 start, end;
        std::pair<int, int> expected;
    } cases[] = {{1, 3, {1, 3}}, {0, 32767, {0, 4}}, {-1, 2, {2, 4}}, {3, 3, {3, 3}}};
    // In the third case -1 becomes 4, and the ends are then put in order, so {-1, 2} reads back as
    // {2, 4}.
    for (const Case& c : cases) {
        const ControlEditTextSelectionRec selection{c.start, c.end};
        ASSERT_EQ(SetControlData(field, 0, kControlEditTextSelectionTag, sizeof selection, &selection), noErr);
        EXPECT_EQ(Selection(field), c.expected) << c.start << "," << c.end;
    }
    const SInt16 half = 1;
    // Two bytes cannot hold a record of two 16-bit ends, so the size is rejected.
    EXPECT_EQ(SetControlData(field, 0, kControlEditTextSelectionTag, sizeof half, &half), paramErr);
    const Boolean yes = true;
    EXPECT_EQ(SetControlData(field, 0, kControlPushButtonDefaultTag, sizeof yes, &yes), errDataNotSupported);

    // 'text' is Mac Roman, 'cfst' the whole Unicode text.
    const char roman[] = "caf\x8E";
    ASSERT_EQ(SetControlData(field, 0, kControlEditTextTextTag, 4, roman), noErr);
    CFStringRef got = nullptr;
    ASSERT_EQ(GetControlData(field, 0, kControlEditTextCFStringTag, sizeof got, &got, nullptr), noErr);
    EXPECT_STREQ(CFStringUTF8(got), "caf\xC3\xA9");
    // The tag hands out a reference that the caller has to release.
    CFRelease(got);
    CFStringRef greek = Text("\xCE\xB1\xCE\xB2");
    ASSERT_EQ(SetControlData(field, 0, kControlEditTextCFStringTag, sizeof greek, &greek), noErr);
    CFRelease(greek);
    // The field was set from a string already released, so it must hold the text itself. Each of
    // the two Greek letters lacks a Mac Roman form and turns into one question mark.
    EXPECT_EQ(RomanText(field), "??");
    EXPECT_EQ(Selection(field), std::make_pair(2, 2));

    // The classic form takes its text from the title.
    ControlRef classic = NewControl(window, &bounds, reinterpret_cast<const unsigned char*>("\x03" "abc"), true, 0, 0, 0,
                                    kControlEditTextProc, nullptr);
    ASSERT_NE(classic, nullptr);
    EXPECT_EQ(RomanText(classic), "abc");
}

TEST_F(ControlScript, FocusedEditTextTypesAndFollowsTheMouse)
{
    const Rect bounds{20, 20, 38, 220};
    ControlRef field = nullptr;
    ASSERT_EQ(CreateEditTextControl(window, &bounds, nullptr, false, true, nullptr, &field), noErr);
    DrawControls(window);
    const UInt32 highlight = Packed(Colour(ThemeColour::kHighlight));
    EXPECT_NE(Pixel(17, 29), highlight);
    ASSERT_EQ(SetKeyboardFocus(window, field, kControlEditTextPart), noErr);
    // The ring lies 3 pixels outside the field's left edge and must appear as soon as the focus is
    // set.
    EXPECT_EQ(Pixel(17, 29), highlight); // the focus ring

    for (UInt8 ch : {'S', 'u', 'm', 's'})
        EXPECT_EQ(HandleControlKey(field, 0, ch, 0), kControlEditTextPart);
    // Four characters typed and one deleted leave "Sum"; the command key below must add nothing.
    EXPECT_EQ(HandleControlKey(field, 0, kBackspaceCharCode, 0), kControlEditTextPart);
    EXPECT_EQ(HandleControlKey(field, 0, 'c', cmdKey), kControlNoPart); // left to the menus
    EXPECT_EQ(RomanText(field), "Sum");

    // A press at the field's left end dragged past its right end selects everything.
    const Point start = Press(Point{29, 21}, {Point{29, 120}, Point{29, 210}});
    EXPECT_EQ(TrackControl(field, start, nullptr), kControlEditTextPart);
    EXPECT_EQ(Selection(field), std::make_pair(0, 3));
    // The command names only the window, so it acts on whichever field has the focus.
    EXPECT_EQ(grix::ui::EditTextCommand(window, grix::ui::EditCommand::kClear), noErr);
    EXPECT_EQ(RomanText(field), "");

    // Disabled, hidden or unfocused fields take no keys.
    ASSERT_EQ(SetKeyboardFocus(window, nullptr, kControlFocusNoPart), noErr);
    EXPECT_NE(Pixel(17, 29), highlight);
    // With no focused field the command has nothing to work on and says so.
    EXPECT_EQ(grix::ui::EditTextCommand(window, grix::ui::EditCommand::kSelectAll), errDataNotSupported);
    DisableControl(field);
    EXPECT_EQ(HandleControlKey(field, 0, 'x', 0), kControlNoPart);
}
