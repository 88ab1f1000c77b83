// The Window menu: its items follow the windows, the arranging commands tile
// and stack them on the screen, and a new document window steps down and right.
#include "app/tests/AppTestSupport.h"

#include "app/CWindowMenu.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/UDesktop.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Theme.h"

using namespace apptest;

namespace {

const fs::path kSample = fs::path(GRIX_SOURCE_DIR) / "samples" / "sample.xml";

TEST(WindowMenuGrid, TilesAreAsSquareAsTheCountAllows)
{
    struct Case {
        SInt16 count, columns, rows;
    };
    const Case cases[] = {{1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 2, 2}, {5, 2, 3}, {7, 4, 2}, {8, 4, 2}, {10, 4, 3}};
    for (const Case& c : cases) {
        SInt16 columns = 0, rows = 0;
        CWindowMenu::CalculateTileDimensions(c.count, columns, rows);
        EXPECT_EQ(columns, c.columns) << c.count;
        EXPECT_EQ(rows, c.rows) << c.count;
    }
}

class WindowMenuTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        mApp->MakeMenuBar();
        mMenu = new CWindowMenu(132);
        mApp->AddAttachment(mMenu);
    }
    SVDocument* OpenCopy(const std::string& inName)
    {
        const fs::path path = Path(inName);
        fs::copy_file(kSample, path, fs::copy_options::overwrite_existing);
        return Open(path);
    }
    static std::vector<std::string> WindowItems()
    {
        std::vector<std::string> items;
        MenuRef menu = GetMenuHandle(132);
        for (MenuItemIndex i = 6; menu && i <= CountMenuItems(menu); ++i) { // after the four and the separator
            CFStringRef text = nullptr;
            if (CopyMenuItemTextAsCFString(menu, i, &text) == noErr && text) {
                CharParameter mark = 0;
                GetItemMark(menu, i, &mark);
                items.push_back(std::string(mark == checkMark ? "* " : "") + CFStringUTF8(text));
                CFRelease(text);
            }
        }
        return items;
    }
    static bool Enabled(CommandT inCommand)
    {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name;
        LCommander::GetCommandStatus(inCommand, enabled, usesMark, mark, name);
        return enabled;
    }
    static Rect Structure(SVDocument* inDocument)
    {
        Rect bounds{};
        GetWindowBounds(inDocument->GetWindow()->GetMacWindow(), kWindowStructureRgn, &bounds);
        return bounds;
    }
    CWindowMenu* mMenu = nullptr;
};

TEST_F(WindowMenuTest, ItemsFollowTheWindowsAndKeepTheirPlaces)
{
    SVDocument* a = OpenCopy("a.xml");
    ASSERT_NE(a, nullptr);
    mMenu->Rebuild();
    EXPECT_EQ(WindowItems(), std::vector<std::string>{"* a.xml"});
    EXPECT_FALSE(Enabled(cmd_StackWindows)); // one window: nothing to arrange
    EXPECT_FALSE(Enabled(cmd_TileWindows));
    EXPECT_EQ(Enabled(cmd_ZoomWindow), a->GetWindow()->HasAttribute(windAttr_Zoomable));
    SVDocument* b = OpenCopy("b.xml");
    SVDocument* c = OpenCopy("c.xml");
    ASSERT_TRUE(b && c);
    mMenu->Rebuild();
    EXPECT_EQ(WindowItems(), (std::vector<std::string>{"a.xml", "b.xml", "* c.xml"}));
    EXPECT_TRUE(Enabled(cmd_TileWindowsVertically));
    // Choosing an item brings its window to the front; the places stay.
    LCommander::IssueCommand(LCommander::SyntheticCommandForMenuItem(132, 6)); // a.xml
    EXPECT_TRUE(a->GetWindow()->IsFront());
    mMenu->Rebuild();
    EXPECT_EQ(WindowItems(), (std::vector<std::string>{"* a.xml", "b.xml", "c.xml"}));
    delete b;
    mMenu->Rebuild();
    EXPECT_EQ(WindowItems(), (std::vector<std::string>{"* a.xml", "c.xml"}));
}

// Through the menu bar, as a user chooses: the window items are enabled after a line, the front
// window's checked, and choosing one brings its window to the front.
TEST_F(WindowMenuTest, ChoosingAWindowItemBringsItsWindowToTheFront)
{
    MenuRef menu = GetMenuHandle(132);
    ASSERT_NE(menu, nullptr);
    Rect title{};
    ASSERT_TRUE(grix::ui::MenuTitleBounds(132, &title));
    const Point titleCentre{SInt16((title.top + title.bottom) / 2), SInt16((title.left + title.right) / 2)};
    // Four items of 20 pixels from 4 below the bar, the line (10), then the windows.
    auto windowItem = [&](size_t inIndex) {
        return Point{SInt16(grix::ui::kMenuBarHeight - 1 + 4 + 4 * 20 + 10 + SInt16(inIndex) * 20 + 10),
            SInt16(title.left + 30)};
    };
    auto runEvents = [&] {
        EventRecord event{};
        for (int guard = 0; guard < 200 && (!grix::display::PendingInput().empty() || EventAvail(everyEvent, &event));
             ++guard)
            mApp->ProcessNextEvent();
    };
    std::vector<SVDocument*> documents;
    for (size_t count : {size_t(3), size_t(17)}) {
        SCOPED_TRACE(count);
        while (documents.size() < count) {
            documents.push_back(OpenCopy("w" + std::to_string(documents.size() + 1) + ".xml"));
            ASSERT_NE(documents.back(), nullptr);
        }
        runEvents();
        // A click on the title opens the menu, as it is when the user looks at it.
        headless::PostClick(titleCentre);
        headless::PostKey(kEscapeCharCode);
        runEvents();
        ASSERT_EQ(CountMenuItems(menu), 5 + count);
        CFStringRef text = nullptr;
        ASSERT_EQ(CopyMenuItemTextAsCFString(menu, 5, &text), noErr);
        EXPECT_STREQ(CFStringUTF8(text), ""); // a line, not a "-"
        CFRelease(text);
        EXPECT_FALSE(IsMenuItemEnabled(menu, 5));
        for (size_t i = 0; i < count; ++i)
            EXPECT_TRUE(IsMenuItemEnabled(menu, MenuItemIndex(6 + i))) << i;
        std::vector<std::string> expected;
        for (size_t i = 0; i < count; ++i)
            expected.push_back((i + 1 == count ? "* w" : "w") + std::to_string(i + 1) + ".xml");
        EXPECT_EQ(WindowItems(), expected);

        // Press, drag to the first window's item, release; then a click on the title and one on the second.
        const Point first = windowItem(0), second = windowItem(1);
        headless::PostMouse(grix::display::InputKind::kMouseDown, titleCentre);
        headless::PostMouse(grix::display::InputKind::kMouseMove, first);
        headless::PostMouse(grix::display::InputKind::kMouseUp, first);
        runEvents();
        EXPECT_TRUE(documents[0]->GetWindow()->IsFront());
        EXPECT_EQ(WindowItems().front(), "* w1.xml");
        headless::PostClick(titleCentre);
        headless::PostClick(second);
        runEvents();
        EXPECT_TRUE(documents[1]->GetWindow()->IsFront());
        EXPECT_EQ(WindowItems()[1], "* w2.xml");
        // The last opened goes back to the front for the next round.
        UDesktop::SelectDeskWindow(documents.back()->GetWindow());
        runEvents();
    }
}

TEST_F(WindowMenuTest, TileStackAndNewWindowsStayOnTheScreen)
{
    Rect available{};
    GetAvailableWindowPositioningBounds(GetMainDevice(), &available);
    std::vector<SVDocument*> documents;
    for (const char* name : {"a.xml", "b.xml", "c.xml"}) {
        documents.push_back(OpenCopy(name));
        ASSERT_NE(documents.back(), nullptr);
    }
    // Each new window steps 8 or more down and right of the one before.
    for (size_t i = 1; i < documents.size(); ++i) {
        const Rect before = Structure(documents[i - 1]), now = Structure(documents[i]);
        EXPECT_GE(now.left - before.left, 8);
        EXPECT_GE(now.top - before.top, 8);
    }
    mMenu->Rebuild();
    LCommander::IssueCommand(cmd_TileWindowsVertically);
    // Three side by side in menu order, their corners on the grid of the screen.
    const SInt16 cellWidth = SInt16((available.right - available.left - 4 * 2) / 3);
    for (size_t i = 0; i < documents.size(); ++i) {
        const Rect r = Structure(documents[i]);
        EXPECT_EQ(r.left, available.left + 2 + SInt16(i) * (cellWidth + 2));
        EXPECT_EQ(r.top, available.top + 2);
        EXPECT_LE(r.bottom, available.bottom);
    }
    LCommander::IssueCommand(cmd_TileWindows); // three: one column of three
    const SInt16 cellHeight = SInt16((available.bottom - available.top - 4 * 2) / 3);
    for (size_t i = 0; i < documents.size(); ++i) {
        const Rect r = Structure(documents[i]);
        EXPECT_EQ(r.left, available.left + 2);
        EXPECT_EQ(r.top, available.top + 2 + SInt16(i) * (cellHeight + 2));
    }
    LCommander::IssueCommand(cmd_StackWindows);
    // The backmost at the top-left, each one after it 8 or more down and right.
    const std::vector<LWindow*>& listed = mMenu->GetMenuWindows();
    ASSERT_EQ(listed.size(), 3u);
    const Rect back = Structure(documents[0]);
    EXPECT_EQ(back.left, available.left + 2);
    EXPECT_EQ(back.top, available.top + 2);
    for (size_t i = 1; i < documents.size(); ++i) {
        const Rect before = Structure(documents[i - 1]), now = Structure(documents[i]);
        EXPECT_GE(now.left - before.left, 8);
        EXPECT_GE(now.top - before.top, 8);
        EXPECT_LE(now.bottom, available.bottom);
    }
}

// On a small screen (a scaled one: 1280x800 at twice the size, 1920x1080 likewise) a new
// document window opens within the room there is, its scroll bars and grow box on the screen.
TEST_F(WindowMenuTest, NewWindowsFitTheScreen)
{
    struct Case {
        SInt16 width, height;
        bool shrunk;
    };
    const Case cases[] = {{576, 360, true}, {864, 486, true}, {1024, 768, false}};
    struct ScreenSizeBack {
        ~ScreenSizeBack() { grix::display::TheScreen().Resize(1024, 768); }
    } sizeBack;
    int opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        ASSERT_TRUE(grix::display::TheScreen().Resize(c.width, c.height));
        Rect available{};
        GetAvailableWindowPositioningBounds(GetMainDevice(), &available);
        for (int i = 0; i < 2; ++i) {
            SVDocument* document = OpenCopy("fit" + std::to_string(++opened) + ".xml");
            ASSERT_NE(document, nullptr);
            const Rect r = Structure(document);
            EXPECT_GE(r.left, available.left);
            EXPECT_GE(r.top, available.top);
            EXPECT_LE(r.right, available.right);
            EXPECT_LE(r.bottom, available.bottom);
            Rect content;
            document->GetWindow()->GetGlobalBounds(content);
            EXPECT_EQ(content.right - content.left < 900 || content.bottom - content.top < 600, c.shrunk);
            delete document;
        }
    }
}

} // namespace

// However many windows and whatever the screen, the tiles share it: each on the screen, none
// covering another, each with its zoom button and scroll bars in its own frame and the header's
// controls side by side (those without room give way).
TEST_F(WindowMenuTest, TilesShareTheScreenWithoutCoveringEachOther)
{
    struct ScreenSizeBack {
        ~ScreenSizeBack() { grix::display::TheScreen().Resize(1024, 768); }
    } sizeBack;
    std::vector<SVDocument*> documents;
    auto controlFrame = [](LWindow* inWindow, PaneIDT inPane, Rect& outFrame) {
        LPane* pane = inWindow->FindPaneByID(inPane);
        return pane && pane->IsVisible() && pane->CalcPortFrameRect(outFrame);
    };
    for (size_t count : {size_t(3), size_t(8), size_t(20)}) {
        while (documents.size() < count) {
            documents.push_back(OpenCopy("t" + std::to_string(documents.size() + 1) + ".xml"));
            ASSERT_NE(documents.back(), nullptr);
        }
        mMenu->Rebuild();
        for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1920, 1080}, std::pair{576, 360}}) {
            ASSERT_TRUE(grix::display::TheScreen().Resize(SInt16(width), SInt16(height)));
            Rect available{};
            GetAvailableWindowPositioningBounds(GetMainDevice(), &available);
            for (CommandT command : {cmd_TileWindowsVertically, cmd_TileWindows}) {
                SCOPED_TRACE(testing::Message() << count << " windows on " << width << "x" << height << ", command "
                                                << command);
                LCommander::IssueCommand(command);
                for (size_t i = 0; i < count; ++i) {
                    const Rect r = Structure(documents[i]);
                    EXPECT_GE(r.left, available.left) << i;
                    EXPECT_GE(r.top, available.top) << i;
                    EXPECT_LE(r.right, available.right) << i;
                    EXPECT_LE(r.bottom, available.bottom) << i;
                    for (size_t j = 0; j < i; ++j) {
                        Rect common;
                        const Rect other = Structure(documents[j]);
                        EXPECT_FALSE(SectRect(&r, &other, &common)) << i << " covers " << j;
                    }
                    LWindow* window = documents[i]->GetWindow();
                    Rect content{};
                    window->GetGlobalBounds(content);
                    const SInt16 contentWidth = SInt16(content.right - content.left);
                    // The zoom button stays in the window's own frame, once it is wide enough to
                    // hold it (the grid's scroll bars are the frame's: inside the tile too).
                    if (contentWidth < 90)
                        continue;
                    Rect zoom{};
                    ASSERT_TRUE(controlFrame(window, 'ZmTo', zoom)) << i;
                    EXPECT_GE(zoom.left, 0) << i;
                    EXPECT_LE(zoom.right, contentWidth) << i;
                    // The header's shown controls lie side by side.
                    const PaneIDT controls[] = {'ShLb', 'PNum', 'JmLb', 'JmpM', 'ZmLb', 'ZmLv', 'ZmTo'};
                    for (size_t a = 0; a < std::size(controls); ++a) {
                        Rect first{};
                        if (!controlFrame(window, controls[a], first))
                            continue;
                        for (size_t b = a + 1; b < std::size(controls); ++b) {
                            Rect second{}, common{};
                            if (controlFrame(window, controls[b], second))
                                EXPECT_FALSE(SectRect(&first, &second, &common)) << i << ": " << a << " and " << b;
                        }
                    }
                }
            }
        }
    }
    // Grown back to the whole header's width, a window shows every control again.
    ASSERT_TRUE(grix::display::TheScreen().Resize(1920, 1080));
    LWindow* window = documents.front()->GetWindow();
    window->DoSetBounds(Rect{60, 40, 600, 1000});
    for (PaneIDT pane : {'ShLb', 'PNum', 'JmLb', 'JmpM', 'ZmLb', 'ZmLv', 'ZmTo'}) {
        Rect frame{};
        EXPECT_TRUE(controlFrame(window, pane, frame)) << pane;
    }
}
