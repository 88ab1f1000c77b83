// The Window menu: its items follow the windows, the arranging commands tile
// and stack them on the screen, and a new document window steps down and right.
#include "app/tests/AppTestSupport.h"

#include "app/CWindowMenu.h"
#include "framework/ui/LWindow.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/ui/Menus.h"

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
    // Three side by side in menu order, their corners on the grid of the screen (each no
    // narrower than its window allows).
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

} // namespace
