// Menus chosen by mouse scripts and by command keys on a small headless screen.
#include "toolbox/bundles/CFBase.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/display/Display.h"
#include "toolbox/events/Events.h"
#include "testing/Corpus.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Theme.h"
#include "toolbox/ui/Windows.h"

#include "toolbox/ui/tests/HeadlessScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

using namespace grix::display;
using grix::ui::Colour;
using grix::ui::ThemeColour;

namespace {

constexpr MenuID kFile = 129, kEdit = 130, kRecent = 200;

UInt32 Packed(const RGBColor& c)
{
    return UInt32(c.red >> 8) << 16 | UInt32(c.green >> 8) << 8 | UInt32(c.blue >> 8);
}

const unsigned char* P(const char* text)
{
    static unsigned char buffer[256];
    const size_t n = std::strlen(text);
    buffer[0] = UInt8(n);
    std::memcpy(buffer + 1, text, n);
    return buffer;
}

class MenuScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless::StartScreen();
        grix::ui::ResetMenus();
        file = NewMenu(kFile, P("File"));
        AppendMenu(file, P("New/N;Open\xC9/O;(Print/P;-;Export/E;Open Recent"));
        edit = NewMenu(kEdit, P("Edit"));
        AppendMenu(edit, P("Undo/Z;Copy/C"));
        SetMenuItemModifiers(edit, 1, kMenuShiftModifier); // Shift+Ctrl+Z
        recent = NewMenu(kRecent, P("Recent"));
        AppendMenuItemText(recent, P("(a;b.xls"));
        AppendMenuItemText(recent, P("Book2.csv"));
        SetMenuItemHierarchicalID(file, 6, kRecent);
        InsertMenu(file, 0);
        InsertMenu(edit, 0);
        InsertMenu(recent, hierMenu);
        DrawMenuBar();
    }
    void TearDown() override
    {
        grix::ui::ResetMenus();
        grix::events::ResetEventState();
    }

    static void Post(InputKind kind, SInt16 h, SInt16 v)
    {
        Input in;
        in.kind = kind;
        in.where = Point{v, h};
        PostInput(in);
    }
    // The centre of item n of a menu opened from the bar (items 20 pixels high, from 4 pixels below
    // the menu's top edge, which lies on the bar's last line); separators are 10 high.
    static Point ItemCentre(MenuID menu, int item, int separatorsBefore = 0)
    {
        Rect title;
        grix::ui::MenuTitleBounds(menu, &title);
        const SInt16 v = SInt16(grix::ui::kMenuBarHeight - 1 + 4 + (item - 1 - separatorsBefore) * 20
                                + separatorsBefore * 10 + 10);
        return Point{v, SInt16(title.left + 30)};
    }
    static Point TitleCentre(MenuID menu)
    {
        Rect title;
        EXPECT_TRUE(grix::ui::MenuTitleBounds(menu, &title));
        return Point{SInt16((title.top + title.bottom) / 2), SInt16((title.left + title.right) / 2)};
    }
    // Press on a title, move through the points, release on the last; MenuSelect answers.
    static long Choose(MenuID menu, std::initializer_list<Point> path)
    {
        const Point start = TitleCentre(menu);
        Post(InputKind::kMouseDown, start.h, start.v);
        Point last = start;
        for (Point p : path) {
            Post(InputKind::kMouseMove, p.h, p.v);
            last = p;
        }
        Post(InputKind::kMouseUp, last.h, last.v);
        EventRecord e{};
        EXPECT_TRUE(WaitNextEvent(mDownMask, &e, 0, nullptr));
        EXPECT_EQ(FindWindow(e.where, nullptr), inMenuBar);
        return MenuSelect(e.where);
    }

    MenuRef file = nullptr, edit = nullptr, recent = nullptr;
};

} // namespace

TEST_F(MenuScript, MetacharactersMakeItemsAndLiteralTextStaysLiteral)
{
    EXPECT_EQ(CountMenuItems(file), 6);
    Str255 text;
    GetMenuItemText(file, 2, text);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "Open\xC9");
    CFStringRef copy = nullptr;
    ASSERT_EQ(CopyMenuItemTextAsCFString(file, 2, &copy), noErr);
    EXPECT_STREQ(CFStringUTF8(copy), "Open\xE2\x80\xA6");
    CFRelease(copy);
    CharParameter cmd = 0;
    GetItemCmd(file, 2, &cmd);
    EXPECT_EQ(cmd, 'O');
    EXPECT_FALSE(IsMenuItemEnabled(file, 3));
    EXPECT_FALSE(IsMenuItemEnabled(file, 4)); // the separator
    GetItemCmd(file, 6, &cmd);
    EXPECT_EQ(cmd, hMenuCmd);
    EXPECT_EQ(CountMenuItems(recent), 2);
    GetMenuItemText(recent, 1, text);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "(a;b.xls");
    EXPECT_TRUE(IsMenuItemEnabled(recent, 1));

    CFStringRef name = CFStringCreateWithCString(nullptr, "\xE4\xB8\xAD.csv", kCFStringEncodingUTF8);
    MenuItemIndex added = 0;
    EXPECT_EQ(AppendMenuItemTextWithCFString(recent, name, 0, 'open', &added), noErr);
    CFRelease(name);
    EXPECT_EQ(added, 3);
    MenuCommand command = 0;
    GetMenuItemCommandID(recent, 3, &command);
    EXPECT_EQ(command, MenuCommand('open'));
    GetMenuItemText(recent, 3, text);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "?.csv");
    DeleteMenuItems(recent, 1, 2);
    EXPECT_EQ(CountMenuItems(recent), 1);
    EXPECT_EQ(DeleteMenuItems(recent, 5, 1), menuItemNotFoundErr);
}

TEST_F(MenuScript, CommandKeysFindEnabledItemsWithTheirModifiers)
{
    struct Case {
        UInt8 ch;
        EventModifiers modifiers;
        long expected;
    } cases[] = {
        {'n', cmdKey, long(kFile) << 16 | 1},
        {'O', cmdKey, long(kFile) << 16 | 2},
        {'p', cmdKey, 0},                         // disabled
        {'z', cmdKey, 0},                         // needs shift
        {'Z', cmdKey | shiftKey, long(kEdit) << 16 | 1},
        {'c', cmdKey | shiftKey, 0},              // no shift wanted
        {'c', 0, 0},                              // no command key
        {'q', cmdKey, 0},
    };
    for (const Case& c : cases) {
        const EventRecord e{keyDown, c.ch, 0, Point{0, 0}, c.modifiers};
        EXPECT_EQ(long(MenuEvent(&e)), c.expected) << c.ch;
        HiliteMenu(0);
    }
    EXPECT_EQ(MenuKey('e'), long(kFile) << 16 | 5);
    DisableMenuItem(file, 0);
    EXPECT_EQ(MenuKey('e'), 0);
    EnableMenuItem(file, 0);
    SetItemCmd(recent, 2, 'B');
    EXPECT_EQ(MenuKey('b'), long(kRecent) << 16 | 2); // in a submenu of the bar
}

TEST_F(MenuScript, ChoosingByMouseHighlightsTheTitleAndRestoresTheScreen)
{
    const Point below = ItemCentre(kFile, 2);
    const UInt32 before = TheScreen().PixelAt(below.h, below.v);
    EXPECT_EQ(Choose(kFile, {ItemCentre(kFile, 1), ItemCentre(kFile, 2)}), long(kFile) << 16 | 2);
    EXPECT_EQ(TheScreen().PixelAt(below.h, below.v), before); // the menu is gone
    const Point title = TitleCentre(kFile);
    EXPECT_EQ(TheScreen().PixelAt(SInt16(title.h - 12), 3), Packed(Colour(ThemeColour::kHighlight)));
    HiliteMenu(0);
    EXPECT_EQ(TheScreen().PixelAt(SInt16(title.h - 12), 3), Packed(Colour(ThemeColour::kMenuBar)));

    EXPECT_EQ(Choose(kFile, {ItemCentre(kFile, 3)}), 0);             // disabled
    const Point separator{SInt16(ItemCentre(kFile, 4).v - 5), ItemCentre(kFile, 4).h}; // 10 high
    EXPECT_EQ(Choose(kFile, {separator}), 0);
    EXPECT_EQ(Choose(kFile, {Point{400, 500}}), 0);                  // outside
    EXPECT_EQ(Choose(kFile, {TitleCentre(kEdit), ItemCentre(kEdit, 2)}), long(kEdit) << 16 | 2);
    HiliteMenu(0);
}

TEST_F(MenuScript, SubmenusOpenFromTheirItems)
{
    const Point parent = ItemCentre(kFile, 6, 1);
    Rect title;
    grix::ui::MenuTitleBounds(kFile, &title);
    // Into the submenu: right along the parent item, then onto its second item.
    const Rect screen = TheScreen().Bounds();
    const auto pixels = [&] {
        std::vector<UInt32> all;
        for (SInt16 v = 0; v < screen.bottom; ++v)
            for (SInt16 h = 0; h < screen.right; ++h)
                all.push_back(TheScreen().PixelAt(h, v));
        return all;
    };
    const std::vector<UInt32> before = pixels();
    const Point inSub{SInt16(parent.v + 20), SInt16(parent.h + 200)};
    const long choice = Choose(kFile, {parent, Point{parent.v, SInt16(parent.h + 200)}, inSub});
    EXPECT_EQ(choice, long(kRecent) << 16 | 2);
    HiliteMenu(0);
    // Both menus went, the submenu first: nothing of the parent's lit item is left where they met.
    EXPECT_TRUE(pixels() == before);
    EXPECT_EQ(Choose(kFile, {parent}), 0); // an item with a submenu is not a choice
}

TEST_F(MenuScript, AClickOnATitleKeepsTheMenuOpenUntilTheNextClick)
{
    const Point t = TitleCentre(kFile);
    const Point item = ItemCentre(kFile, 5, 1);
    Post(InputKind::kMouseDown, t.h, t.v);
    Post(InputKind::kMouseUp, t.h, t.v);
    Post(InputKind::kMouseMove, item.h, item.v);
    Post(InputKind::kMouseDown, item.h, item.v);
    Post(InputKind::kMouseUp, item.h, item.v);
    EventRecord e{};
    ASSERT_TRUE(WaitNextEvent(mDownMask, &e, 0, nullptr));
    EXPECT_EQ(MenuSelect(e.where), long(kFile) << 16 | 5);
    HiliteMenu(0);

    // Escape closes it; so does the script running out.
    Post(InputKind::kMouseDown, t.h, t.v);
    Post(InputKind::kMouseUp, t.h, t.v);
    Input escape;
    escape.kind = InputKind::kKeyDown;
    escape.charCode = kEscapeCharCode;
    PostInput(escape);
    Post(InputKind::kMouseDown, item.h, item.v);
    ASSERT_TRUE(WaitNextEvent(mDownMask, &e, 0, nullptr));
    EXPECT_EQ(MenuSelect(e.where), 0);
    EXPECT_TRUE(WaitNextEvent(mDownMask, &e, 0, nullptr)); // the click after Escape is the application's
}

// Closed without a choice (Escape, a click outside, a release outside), no title stays lit.
TEST_F(MenuScript, AMenuClosedWithoutAChoiceLeavesNoTitleLit)
{
    const Point t = TitleCentre(kFile);
    const Point titlePixel{3, SInt16(t.h - 12)};
    auto titleLit = [&] { return TheScreen().PixelAt(titlePixel.h, titlePixel.v) == Packed(Colour(ThemeColour::kHighlight)); };
    Input escape;
    escape.kind = InputKind::kKeyDown;
    escape.charCode = kEscapeCharCode;
    struct Case {
        const char* how;
        void (*post)(Point title, const Input& escape);
    };
    const Case cases[] = {
        {"Escape", [](Point title, const Input& esc) {
             Post(InputKind::kMouseDown, title.h, title.v);
             Post(InputKind::kMouseUp, title.h, title.v);
             PostInput(esc);
         }},
        {"a click outside", [](Point title, const Input&) {
             Post(InputKind::kMouseDown, title.h, title.v);
             Post(InputKind::kMouseUp, title.h, title.v);
             Post(InputKind::kMouseDown, 500, 400);
             Post(InputKind::kMouseUp, 500, 400);
         }},
        {"a release outside", [](Point title, const Input&) {
             Post(InputKind::kMouseDown, title.h, title.v);
             Post(InputKind::kMouseMove, 500, 400);
             Post(InputKind::kMouseUp, 500, 400);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.post(t, escape);
        EventRecord e{};
        ASSERT_TRUE(WaitNextEvent(mDownMask, &e, 0, nullptr));
        EXPECT_EQ(MenuSelect(e.where), 0);
        EXPECT_FALSE(titleLit());
        FlushEvents(everyEvent, 0);
    }
}

TEST_F(MenuScript, PopUpMenusOpenWithTheCurrentItemAtThePoint)
{
    Post(InputKind::kMouseDown, 300, 200);
    Post(InputKind::kMouseMove, 310, 221); // one item further down
    Post(InputKind::kMouseUp, 310, 221);
    EventRecord e{};
    ASSERT_TRUE(WaitNextEvent(mDownMask, &e, 0, nullptr));
    EXPECT_EQ(PopUpMenuSelect(edit, 190, 290, 1), long(kEdit) << 16 | 2);
}

// A pop-up opens on the press. A click leaves it open for the next click or the keys; a press,
// a drag onto an item and a release still choose at once.
TEST_F(MenuScript, PopUpMenusStayOpenAfterAClick)
{
    constexpr MenuID kPop = 150;
    MenuRef pop = NewMenu(kPop, P("Pop"));
    AppendMenu(pop, P("Alpha;(Beta;-;Gamma;Delta"));
    InsertMenu(pop, hierMenu);
    // Shown with Alpha over the press at (300, 200); item centres down the menu.
    const Point alpha{200, 300}, beta{220, 300}, gamma{250, 300}, delta{270, 300}, outside{400, 560};
    struct Case {
        const char* how;
        std::vector<std::pair<InputKind, Point>> input; // after the press on Alpha
        std::vector<UInt8> keys;                        // after that input
        long choice;
    };
    const Case cases[] = {
        {"a click, then a click on an item", {{InputKind::kMouseUp, alpha}, {InputKind::kMouseDown, gamma},
                                              {InputKind::kMouseUp, gamma}}, {}, 4},
        {"a click, a click on a disabled item, a click on an item",
         {{InputKind::kMouseUp, alpha}, {InputKind::kMouseDown, beta}, {InputKind::kMouseUp, beta},
          {InputKind::kMouseDown, delta}, {InputKind::kMouseUp, delta}}, {}, 5},
        {"a click, then Escape", {{InputKind::kMouseUp, alpha}}, {kEscapeCharCode}, 0},
        {"a click, then a click outside", {{InputKind::kMouseUp, alpha}, {InputKind::kMouseDown, outside},
                                           {InputKind::kMouseUp, outside}, {InputKind::kMouseDown, gamma},
                                           {InputKind::kMouseUp, gamma}}, {}, 0},
        {"a click, then the keys", {{InputKind::kMouseUp, alpha}}, {kDownArrowCharCode, kDownArrowCharCode,
                                                                    kReturnCharCode}, 5},
        {"a drag onto an item", {{InputKind::kMouseMove, gamma}, {InputKind::kMouseUp, gamma}}, {}, 4},
        {"a drag onto an item and back", {{InputKind::kMouseMove, delta}, {InputKind::kMouseMove, alpha},
                                          {InputKind::kMouseUp, alpha}}, {}, 1},
        {"a drag onto an item and out", {{InputKind::kMouseMove, delta}, {InputKind::kMouseMove, outside},
                                         {InputKind::kMouseUp, outside}}, {}, 0},
    };
    const UInt32 under = TheScreen().PixelAt(gamma.h, gamma.v);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Post(InputKind::kMouseDown, alpha.h, alpha.v);
        for (const auto& [kind, where] : c.input)
            Post(kind, where.h, where.v);
        for (UInt8 key : c.keys)
            headless::PostKey(key);
        EventRecord e{};
        ASSERT_TRUE(WaitNextEvent(mDownMask, &e, 0, nullptr));
        EXPECT_EQ(PopUpMenuSelect(pop, 190, 290, 1), c.choice ? long(kPop) << 16 | c.choice : 0);
        EXPECT_EQ(TheScreen().PixelAt(gamma.h, gamma.v), under); // the menu is gone
        FlushEvents(everyEvent, 0);
        grix::events::ResetEventState();
    }
}

// Opened from the keyboard, a pop-up lights its current item; arrows move over the items that
// can be chosen, going round; Return, Enter or Space chooses and Escape closes.
TEST_F(MenuScript, PopUpMenusOpenedByAKeyFollowTheKeys)
{
    constexpr MenuID kPop = 150;
    MenuRef pop = NewMenu(kPop, P("Pop"));
    AppendMenu(pop, P("Alpha;(Beta;-;Gamma;Delta"));
    InsertMenu(pop, hierMenu);
    struct Case {
        short current;
        std::vector<UInt8> keys;
        long choice;
    };
    const Case cases[] = {
        {1, {kReturnCharCode}, 1},
        {1, {kDownArrowCharCode, kEnterCharCode}, 4},
        {1, {kUpArrowCharCode, ' '}, 5},
        {5, {kDownArrowCharCode, kReturnCharCode}, 1},
        {4, {kUpArrowCharCode, kReturnCharCode}, 1},
        {4, {kDownArrowCharCode, kEscapeCharCode}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.current << ", " << c.keys.size() << " keys");
        for (UInt8 key : c.keys)
            headless::PostKey(key);
        EXPECT_EQ(grix::ui::PopUpMenuSelect(pop, 200, 290, c.current, grix::ui::MenuOpenedBy::kKeyboard),
                  c.choice ? long(kPop) << 16 | c.choice : 0);
        FlushEvents(everyEvent, 0);
    }
}

// A menu of the bar kept open by a click follows the keys too: up and down its items, left and
// right to the next title, into and out of a submenu.
TEST_F(MenuScript, MenusKeptOpenFollowTheKeys)
{
    struct Case {
        const char* how;
        std::vector<UInt8> keys;
        long choice;
    };
    const Case cases[] = {
        {"down twice", {kDownArrowCharCode, kDownArrowCharCode, kReturnCharCode}, long(kFile) << 16 | 2},
        {"up from none: the last", {kUpArrowCharCode, kReturnCharCode}, 0}, // Open Recent opens its submenu
        {"into the submenu", {kUpArrowCharCode, kRightArrowCharCode, kDownArrowCharCode, kReturnCharCode},
         long(kRecent) << 16 | 2},
        {"into and out of the submenu", {kUpArrowCharCode, kRightArrowCharCode, kLeftArrowCharCode,
                                         kUpArrowCharCode, kReturnCharCode}, long(kFile) << 16 | 5},
        {"to the next title", {kRightArrowCharCode, kDownArrowCharCode, kReturnCharCode}, long(kEdit) << 16 | 2},
        {"round to the last title", {kLeftArrowCharCode, kReturnCharCode}, long(kEdit) << 16 | 1},
    };
    const Point t = TitleCentre(kFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Post(InputKind::kMouseDown, t.h, t.v);
        Post(InputKind::kMouseUp, t.h, t.v);
        for (UInt8 key : c.keys)
            headless::PostKey(key);
        EventRecord e{};
        ASSERT_TRUE(WaitNextEvent(mDownMask, &e, 0, nullptr));
        EXPECT_EQ(MenuSelect(e.where), c.choice);
        HiliteMenu(0);
        FlushEvents(everyEvent, 0);
    }
}

TEST_F(MenuScript, MenusAndBarsComeFromResources)
{
    grixtest::ScratchDir scratch;
    FSRef folder, made;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(scratch.Path().c_str()), &folder, nullptr), noErr);
    const UniChar name[] = {'m', '.', 'r'};
    ASSERT_EQ(FSCreateResourceFile(&folder, 3, name, kFSCatInfoNone, nullptr, 0, nullptr, &made, nullptr), noErr);
    SInt16 refNum = -1;
    ASSERT_EQ(FSOpenResourceFile(&made, 0, nullptr, fsRdWrPerm, &refNum), noErr);
    // 'MENU' 300 "View": Zoom In (Ctrl+=), a separator, Grid (disabled by the flags), Fonts > 45.
    const UInt8 menu[] = {0x01, 0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x13, 4, 'V', 'i', 'e', 'w',
                          7, 'Z', 'o', 'o', 'm', ' ', 'I', 'n', 0, '=', 0, 0,
                          1, '-', 0, 0, 0, 0,
                          4, 'G', 'r', 'i', 'd', 0, 0, 0x12, 0,
                          5, 'F', 'o', 'n', 't', 's', 0, hMenuCmd, 0x2D, 0,
                          0};
    const UInt8 truncated[] = {0x00, 0x2D, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 5, 'F', 'o', 'n', 't',
                               's', 200, 'x'};
    const UInt8 mbar[] = {0, 2, 0x01, 0x2C, 0x00, 0x2D};
    Handle h = nullptr;
    PtrToHand(menu, &h, sizeof menu);
    AddResource(h, 'MENU', 300, P(""));
    PtrToHand(truncated, &h, sizeof truncated);
    AddResource(h, 'MENU', 45, P(""));
    PtrToHand(mbar, &h, sizeof mbar);
    AddResource(h, 'MBAR', 128, P(""));
    ASSERT_EQ(ResError(), noErr);

    Handle list = GetNewMBar(128);
    ASSERT_NE(list, nullptr);
    SetMenuBar(list);
    DisposeHandle(list);
    MenuRef view = GetMenuHandle(300);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(GetMenuHandle(kFile), nullptr); // the new bar replaced the old one
    EXPECT_EQ(CountMenuItems(view), 4);
    EXPECT_TRUE(IsMenuItemEnabled(view, 1));
    EXPECT_FALSE(IsMenuItemEnabled(view, 2));
    EXPECT_FALSE(IsMenuItemEnabled(view, 3));
    CharParameter mark = 0;
    GetItemMark(view, 3, &mark);
    EXPECT_EQ(mark, checkMark);
    MenuID sub = 0;
    GetMenuItemHierarchicalID(view, 4, &sub);
    EXPECT_EQ(sub, 45);
    // The submenu's ID came in the mark byte; it is no mark of the item.
    SetMenuItemHierarchicalID(view, 4, 0);
    GetItemMark(view, 4, &mark);
    EXPECT_EQ(mark, noMark);
    SetMenuItemHierarchicalID(view, 4, 45);
    EXPECT_EQ(MenuKey('='), 300L << 16 | 1);
    HiliteMenu(0);
    MenuRef fonts = GetMenuHandle(45);
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(CountMenuItems(fonts), 0); // the truncated item is left out
    AppendResMenu(fonts, 'FONT');
    EXPECT_GT(CountMenuItems(fonts), 0);
    EXPECT_EQ(GetMenu(999), nullptr);
    CloseResFile(refNum);
}

// An item wider than the screen (a sheet of a 314-character name) does not make the menu wider
// than the screen: it gives up its middle to an ellipsis, between whole characters (an accent
// stays with its letter), keeping its start and its end; short items stay whole.
TEST_F(MenuScript, LongItemsAreShortenedInTheMiddleToFitTheScreen)
{
    constexpr MenuID kSheets = 151;
    std::string name = "Start ";
    while (name.size() < 314 * 2)
        name += "e\xCC\x81"; // e and a combining acute accent
    name += " End";
    MenuRef sheets = NewMenu(kSheets, P("Sheets"));
    AppendMenuItemText(sheets, P("Other\xC9"));
    CFStringRef text = CFStringCreateWithCString(nullptr, name.c_str(), kCFStringEncodingUTF8);
    ASSERT_EQ(AppendMenuItemTextWithCFString(sheets, text, 0, 0, nullptr), noErr);
    CFRelease(text);
    InsertMenu(sheets, hierMenu);

    const SInt16 screenWidth = TheScreen().Bounds().right;
    ASSERT_GT(grix::ui::UTF8Width(name, grix::ui::kSystemFontSize, false), screenWidth);
    const grix::ui::ShownMenu shown = grix::ui::LayOutMenu(sheets, 0);
    EXPECT_LE(shown.width, screenWidth);
    ASSERT_EQ(shown.texts.size(), 2u);
    EXPECT_EQ(shown.texts[0], "Other\xE2\x80\xA6");
    const std::string& cut = shown.texts[1];
    EXPECT_LT(grix::ui::UTF8Width(cut, grix::ui::kSystemFontSize, false), shown.width);
    const size_t ellipsis = cut.find("\xE2\x80\xA6");
    ASSERT_NE(ellipsis, std::string::npos) << cut;
    const std::string head = cut.substr(0, ellipsis), tail = cut.substr(ellipsis + 3);
    EXPECT_EQ(name.rfind(head, 0), 0u);
    EXPECT_GE(head.size(), 6u);
    ASSERT_GE(tail.size(), 4u);
    EXPECT_EQ(name.substr(name.size() - tail.size()), tail);
    const std::vector<size_t> starts = grix::ui::CharacterStartsUTF8(name);
    EXPECT_NE(std::find(starts.begin(), starts.end(), head.size()), starts.end()) << head;
    EXPECT_NE(std::find(starts.begin(), starts.end(), name.size() - tail.size()), starts.end()) << tail;
    EXPECT_NE(tail.rfind("\xCC\x81", 0), 0u); // no accent without its letter

    // Shown and chosen by the keys like any pop-up.
    headless::PostKey(kDownArrowCharCode);
    headless::PostKey(kReturnCharCode);
    EXPECT_EQ(grix::ui::PopUpMenuSelect(sheets, 100, 300, 1, grix::ui::MenuOpenedBy::kKeyboard),
              long(kSheets) << 16 | 2);
}

// A help tag (a tooltip) goes when a menu opens, from the bar or as a pop-up, and what it covered
// is drawn at once (the handler the application installs); a menu that hid none asks nothing.
int gUncovered = 0;

TEST_F(MenuScript, OpeningAMenuHidesHelpTags)
{
    gUncovered = 0;
    grix::ui::SetMenuUncoverHandler([] { ++gUncovered; });
    constexpr MenuID kPop = 150;
    MenuRef pop = NewMenu(kPop, P("Pop"));
    AppendMenu(pop, P("Alpha;Beta"));
    InsertMenu(pop, hierMenu);
    const Rect place{300, 300, 320, 400};
    for (bool fromBar : {false, true}) {
        SCOPED_TRACE(fromBar ? "from the bar" : "a pop-up");
        WindowRef tag = nullptr;
        ASSERT_EQ(CreateNewWindow(kHelpWindowClass, 0, &place, &tag), noErr);
        ShowWindow(tag);
        ASSERT_TRUE(IsWindowVisible(tag));
        if (fromBar) {
            EXPECT_EQ(Choose(kEdit, {ItemCentre(kEdit, 2)}), long(kEdit) << 16 | 2);
            HiliteMenu(0);
        } else {
            headless::PostKey(kEscapeCharCode);
            EXPECT_EQ(grix::ui::PopUpMenuSelect(pop, 100, 300, 1, grix::ui::MenuOpenedBy::kKeyboard), 0);
        }
        EXPECT_FALSE(IsWindowVisible(tag));
        DisposeWindow(tag);
    }
    EXPECT_EQ(gUncovered, 2);
    headless::PostKey(kEscapeCharCode);
    EXPECT_EQ(grix::ui::PopUpMenuSelect(pop, 100, 300, 1, grix::ui::MenuOpenedBy::kKeyboard), 0);
    EXPECT_EQ(gUncovered, 2);
    grix::ui::SetMenuUncoverHandler(nullptr);
}

namespace {

// Input stamped with a time that stands until the next stamp, so that a pointer resting on a
// scroll arrow scrolls by the ticks the script says.
class StampedScript {
public:
    StampedScript() : mTime(TickCount() + 100) {}
    void Mouse(InputKind kind, Point where) { Post(kind, where); }
    void Click(Point where)
    {
        Post(InputKind::kMouseDown, where);
        Post(InputKind::kMouseUp, where);
    }
    void Wheel(SInt32 delta, Point where)
    {
        Input in;
        in.wheelDelta = delta;
        Post(InputKind::kWheel, where, std::move(in));
    }
    void Key(UInt8 ch)
    {
        Input in;
        in.charCode = ch;
        Post(InputKind::kKeyDown, Point{0, 0}, std::move(in));
    }
    void Text(const char* utf8)
    {
        Input in;
        in.text = utf8;
        Post(InputKind::kText, Point{0, 0}, std::move(in));
    }
    void Wait(UInt32 ticks) { mTime += ticks; }

private:
    void Post(InputKind kind, Point where, Input in = {})
    {
        in.kind = kind;
        in.where = where;
        in.when = mTime;
        PostInput(in);
    }
    UInt32 mTime;
};

// A wheel handler on a window: how many steps reached it.
OSStatus CountWheel(EventHandlerCallRef, EventRef, void* count)
{
    ++*static_cast<int*>(count);
    return noErr;
}

} // namespace

// A pop-up of 40 items on a 640 x 480 screen is taller than the room below the bar (459 pixels):
// it fills the room and scrolls, and every item can be reached by the keys, the wheel, clicks on
// its arrow and the pointer resting on it. The wheel is the menu's while it is open, whatever
// window lies under it. Lines are 20 pixels from 4 below the menu's top edge at 21; the arrows'
// strips are 16 high; a notch of the wheel scrolls 3 lines, a click on an arrow one, and the
// pointer resting there one at once and one every 4 ticks.
TEST_F(MenuScript, PopUpMenusTallerThanTheScreenScrollToEveryItem)
{
    constexpr MenuID kLong = 152;
    MenuRef menu = NewMenu(kLong, P("Long"));
    for (int i = 1; i <= 37; ++i) {
        const std::string item = (i < 10 ? "Item 0" : "Item ") + std::to_string(i);
        AppendMenuItemText(menu, P(item.c_str()));
    }
    for (const char* font : {"Palatino", "Symbol", "Times"})
        AppendMenuItemText(menu, P(font));
    InsertMenu(menu, hierMenu);

    // A window under the menu that takes the wheel.
    const Rect content{40, 10, 470, 630};
    WindowRef behind = nullptr;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &content, &behind), noErr);
    ShowWindow(behind);
    int wheelsBehind = 0;
    static const EventTypeSpec kWheel[] = {{kEventClassMouse, kEventMouseWheelMoved}};
    InstallEventHandler(GetWindowEventTarget(behind), CountWheel, 1, kWheel, &wheelsBehind, nullptr);
    EventRecord e{};
    while (GetNextEvent(everyEvent, &e)) {
        if (e.what == updateEvt) {
            BeginUpdate(behind);
            EndUpdate(behind);
        }
    }

    // The middle of item n's line with the items scrolled up by scroll pixels.
    const auto line = [](int item, int scroll) { return Point{SInt16(35 + 20 * (item - 1) - scroll), 320}; };
    const Point press{200, 320}, bottomArrow{470, 320};
    struct Case {
        const char* how;
        grix::ui::MenuOpenedBy openedBy;
        std::function<void(StampedScript&)> post;
        long choice;
    };
    const Case cases[] = {
        {"End", grix::ui::MenuOpenedBy::kKeyboard, [](StampedScript& s) {
             s.Key(kEndCharCode);
             s.Key(kReturnCharCode);
         }, 40},
        {"Up from the first goes round to the last", grix::ui::MenuOpenedBy::kKeyboard, [](StampedScript& s) {
             s.Key(kUpArrowCharCode);
             s.Key(kReturnCharCode);
         }, 40},
        {"End, then Home", grix::ui::MenuOpenedBy::kKeyboard, [](StampedScript& s) {
             s.Key(kEndCharCode);
             s.Key(kHomeCharCode);
             s.Key(kReturnCharCode);
         }, 1},
        {"End scrolls the last item into view: a click on its line", grix::ui::MenuOpenedBy::kKeyboard,
         [&](StampedScript& s) {
             s.Key(kEndCharCode);
             s.Click(line(40, 349));
         }, 40},
        {"typed", grix::ui::MenuOpenedBy::kKeyboard, [](StampedScript& s) {
             s.Text("sY");
             s.Key(kReturnCharCode);
         }, 39},
        {"typed with a space", grix::ui::MenuOpenedBy::kKeyboard, [](StampedScript& s) {
             s.Text("item");
             s.Text(" ");
             s.Text("3");
             s.Key(kReturnCharCode);
         }, 30},
        {"typed as keys", grix::ui::MenuOpenedBy::kKeyboard, [](StampedScript& s) {
             s.Key('p');
             s.Key(kReturnCharCode);
         }, 38},
        {"typed after a pause starts anew", grix::ui::MenuOpenedBy::kKeyboard, [](StampedScript& s) {
             s.Text("p");
             s.Wait(61);
             s.Text("t");
             s.Key(kReturnCharCode);
         }, 40},
        {"nothing typed matches: the lit item stays", grix::ui::MenuOpenedBy::kKeyboard, [](StampedScript& s) {
             s.Key(kDownArrowCharCode);
             s.Text("x");
             s.Key(kReturnCharCode);
         }, 2},
        {"the wheel, two notches", grix::ui::MenuOpenedBy::kMouse, [&](StampedScript& s) {
             s.Mouse(InputKind::kMouseUp, press);
             s.Wheel(-2, press);
             s.Click(press);
         }, 15},
        {"the wheel to the end and one notch back", grix::ui::MenuOpenedBy::kMouse, [&](StampedScript& s) {
             s.Mouse(InputKind::kMouseUp, press);
             s.Wheel(-10, press);
             s.Wheel(1, press);
             s.Click(press);
         }, 24},
        {"three clicks on the bottom arrow", grix::ui::MenuOpenedBy::kMouse, [&](StampedScript& s) {
             s.Mouse(InputKind::kMouseUp, press);
             for (int i = 0; i < 3; ++i)
                 s.Click(bottomArrow);
             s.Click(press);
         }, 12},
        {"pressed, resting on the bottom arrow 8 ticks", grix::ui::MenuOpenedBy::kMouse, [&](StampedScript& s) {
             s.Mouse(InputKind::kMouseMove, bottomArrow);
             s.Wait(8);
             s.Mouse(InputKind::kMouseMove, bottomArrow);
             s.Mouse(InputKind::kMouseMove, press);
             s.Mouse(InputKind::kMouseUp, press);
         }, 12},
        {"pressed, resting on the bottom arrow to the end", grix::ui::MenuOpenedBy::kMouse, [&](StampedScript& s) {
             s.Mouse(InputKind::kMouseMove, bottomArrow);
             s.Wait(400);
             s.Mouse(InputKind::kMouseMove, bottomArrow);
             s.Mouse(InputKind::kMouseMove, line(40, 349));
             s.Mouse(InputKind::kMouseUp, line(40, 349));
         }, 40},
    };
    const UInt32 under = TheScreen().PixelAt(320, 466);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        StampedScript script;
        if (c.openedBy == grix::ui::MenuOpenedBy::kMouse) {
            script.Mouse(InputKind::kMouseDown, press);
            c.post(script);
            ASSERT_TRUE(WaitNextEvent(mDownMask, &e, 0, nullptr));
        } else {
            c.post(script);
        }
        EXPECT_EQ(grix::ui::PopUpMenuSelect(menu, 200, 290, 1, c.openedBy), long(kLong) << 16 | c.choice);
        EXPECT_EQ(TheScreen().PixelAt(320, 466), under); // the menu is gone
        FlushEvents(everyEvent, 0);
        grix::events::ResetEventState();
    }
    EXPECT_EQ(wheelsBehind, 0);
    // Closed, the menu gives the wheel back.
    StampedScript().Wheel(-1, press);
    GetNextEvent(everyEvent, &e);
    EXPECT_EQ(wheelsBehind, 1);
    DisposeWindow(behind);
}

// A menu of the bar taller than the screen scrolls the same way, from the press on its title or
// kept open by a click.
TEST_F(MenuScript, MenusOfTheBarTallerThanTheScreenScroll)
{
    constexpr MenuID kWindows = 140;
    MenuRef windows = NewMenu(kWindows, P("Windows"));
    for (int i = 1; i <= 30; ++i)
        AppendMenuItemText(windows, P(("Book " + std::to_string(i)).c_str()));
    InsertMenu(windows, 0);
    DrawMenuBar();
    // 608 pixels high: 149 to scroll.
    const Point title = TitleCentre(kWindows);
    const SInt16 h = SInt16(title.h + 10);
    const Point middle{200, h}, bottomArrow{470, h};
    struct Case {
        const char* how;
        std::function<void(StampedScript&)> post;
        long choice;
    };
    const Case cases[] = {
        {"pressed, resting on the bottom arrow", [&](StampedScript& s) {
             s.Mouse(InputKind::kMouseDown, title);
             s.Mouse(InputKind::kMouseMove, bottomArrow);
             s.Wait(40);
             s.Mouse(InputKind::kMouseMove, bottomArrow);
             s.Mouse(InputKind::kMouseMove, middle);
             s.Mouse(InputKind::kMouseUp, middle);
         }, 17},
        {"kept open, a notch of the wheel", [&](StampedScript& s) {
             s.Click(title);
             s.Wheel(-1, middle);
             s.Click(middle);
         }, 12},
        {"kept open, End", [&](StampedScript& s) {
             s.Click(title);
             s.Key(kEndCharCode);
             s.Key(kReturnCharCode);
         }, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        StampedScript script;
        c.post(script);
        EventRecord e{};
        ASSERT_TRUE(WaitNextEvent(mDownMask, &e, 0, nullptr));
        EXPECT_EQ(MenuSelect(e.where), long(kWindows) << 16 | c.choice);
        HiliteMenu(0);
        FlushEvents(everyEvent, 0);
        grix::events::ResetEventState();
    }
}
