// Open Recent: the newest files first within the maximum, a file found again
// after it was renamed, a file that is gone removed with a note, and the Open
// dialog starting beside the newest.
#include "app/tests/AppTestSupport.h"

#include "app/CSimpleOpenRecentMenu.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Navigation.h"
#include "toolbox/ui/NavFolderList.h"

using namespace apptest;

namespace {

const fs::path kSample = fs::path(GRIX_SOURCE_DIR) / "samples" / "sample.xml";

class OpenRecentTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        mApp->MakeMenuBar();
    }
    void TearDown() override
    {
        CSimpleOpenRecentMenu::DeleteOpenRecentMenu();
        AppFixture::TearDown();
    }
    void StartMenu(UInt16 inMaximum)
    {
        mApp->GetPrefs().DeleteRecentItems();
        CSimpleOpenRecentMenu::CreateOpenRecentMenu(&mApp->GetPrefs().GetOpenRecentList(), inMaximum);
    }
    fs::path Workbook(const std::string& inName)
    {
        const fs::path path = Path(inName);
        fs::copy_file(kSample, path, fs::copy_options::overwrite_existing);
        return path;
    }
    void CloseAll()
    {
        while (!LDocument::GetDocumentList().empty())
            delete LDocument::GetDocumentList().back();
    }
    static std::vector<std::string> Items()
    {
        std::vector<std::string> items;
        MenuRef menu = GetMenuHandle(CSimpleOpenRecentMenu::kMenuID);
        for (MenuItemIndex i = 1; menu && i <= CountMenuItems(menu); ++i) {
            CFStringRef text = nullptr;
            if (CopyMenuItemTextAsCFString(menu, i, &text) == noErr && text) {
                items.push_back(CFStringUTF8(text));
                CFRelease(text);
            }
        }
        return items;
    }
};

TEST_F(OpenRecentTest, TheNewestFilesComeFirstWithinTheMaximum)
{
    StartMenu(3);
    EXPECT_EQ(Items(), std::vector<std::string>{"No Recent Files"});
    mApp->UpdateMenus();
    EXPECT_FALSE(IsMenuItemEnabled(GetMenuHandle(CSimpleOpenRecentMenu::kMenuID), 1));
    for (const char* name : {"a.xml", "b.xml", "c.xml", "d \xCE\xB1\xCE\xB2.xml"})
        ASSERT_NE(Open(Workbook(name)), nullptr) << name;
    EXPECT_EQ(Items(), (std::vector<std::string>{"d \xCE\xB1\xCE\xB2.xml", "c.xml", "b.xml"}));
    mApp->UpdateMenus();
    EXPECT_TRUE(IsMenuItemEnabled(GetMenuHandle(CSimpleOpenRecentMenu::kMenuID), 1));
    // Opened again, a file moves to the top and is listed once.
    CloseAll();
    ASSERT_NE(Open(Path("b.xml")), nullptr);
    EXPECT_EQ(Items(), (std::vector<std::string>{"b.xml", "d \xCE\xB1\xCE\xB2.xml", "c.xml"}));
    // A smaller maximum shows fewer; the list keeps its entries.
    CSimpleOpenRecentMenu::SetMaximumCount(1);
    EXPECT_EQ(Items(), std::vector<std::string>{"b.xml"});
    EXPECT_EQ(mApp->GetPrefs().GetOpenRecentList().GetCount(), 3u);
    // Choosing an item opens its file.
    CloseAll();
    CSimpleOpenRecentMenu::OpenFileFromOpenRecentMenu(1);
    EXPECT_NE(SVDocument::FindByFileSpec(SpecOf(Path("b.xml"))), nullptr);
    CSimpleOpenRecentMenu::OpenFileFromOpenRecentMenu(7); // no such item: nothing
    EXPECT_EQ(DocumentCount(), 1u);
}

// Entries dated at the clock's very end (a damaged preferences file, a clock far ahead) kept the
// file just opened below them: they step back to make room, in their order.
TEST_F(OpenRecentTest, TheFileJustOpenedHeadsEntriesDatedAtTheClocksEnd)
{
    StartMenu(5);
    ASSERT_NE(Open(Workbook("b.xml")), nullptr);
    ASSERT_NE(Open(Workbook("a.xml")), nullptr);
    TArray<RecentItem>& list = mApp->GetPrefs().GetOpenRecentList();
    ASSERT_EQ(list.GetCount(), 2u);
    for (ArrayIndexT i : {1, 2})
        list[i].date = 0xFFFFFFFF; // equal dates list by name
    CloseAll();
    ASSERT_NE(Open(Workbook("c.xml")), nullptr);
    EXPECT_EQ(Items(), (std::vector<std::string>{"c.xml", "a.xml", "b.xml"}));
    ASSERT_NE(Open(Workbook("d.xml")), nullptr);
    EXPECT_EQ(Items(), (std::vector<std::string>{"d.xml", "c.xml", "a.xml", "b.xml"}));
}

TEST_F(OpenRecentTest, AMaximumOfNoneRecordsNothing)
{
    StartMenu(0);
    ASSERT_NE(Open(Workbook("a.xml")), nullptr);
    ASSERT_NE(Open(Workbook("b.xml")), nullptr);
    EXPECT_EQ(mApp->GetPrefs().GetOpenRecentList().GetCount(), 0u);
    EXPECT_EQ(Items(), std::vector<std::string>{"No Recent Files"});
}

TEST_F(OpenRecentTest, ARenamedFileIsFoundAndAGoneOneRemovedWithANote)
{
    StartMenu(10);
    ASSERT_NE(Open(Workbook("ledger.xml")), nullptr);
    ASSERT_NE(Open(Workbook("gone.xml")), nullptr);
    CloseAll();
    fs::create_directory(Path("1987"));
    fs::rename(Path("ledger.xml"), Path("1987") / "ledger 1987.xml");
    fs::remove(Path("gone.xml"));
    EXPECT_EQ(Items(), (std::vector<std::string>{"gone.xml", "ledger.xml"}));
    // The moved file opens, and its entry follows it.
    CSimpleOpenRecentMenu::OpenFileFromOpenRecentMenu(2);
    EXPECT_NE(SVDocument::FindByFileSpec(SpecOf(Path("1987") / "ledger 1987.xml")), nullptr);
    EXPECT_EQ(Items(), (std::vector<std::string>{"ledger 1987.xml", "gone.xml"}));
    EXPECT_TRUE(mAlerts.empty());
    // The deleted one is said and removed.
    CSimpleOpenRecentMenu::OpenFileFromOpenRecentMenu(2);
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(mAlerts[0].id, kNoteAlert);
    Str255 note;
    GetIndString(note, kNoteAlert, 5);
    EXPECT_EQ(mAlerts[0].text, Text(note));
    EXPECT_EQ(Items(), std::vector<std::string>{"ledger 1987.xml"});
    EXPECT_EQ(DocumentCount(), 1u);
}

// The Open dialog starts in the folder of the file opened last, however it was opened, as Open
// Recent records it (kept with the preferences, so also in the next run); with none recorded, where
// the last dialog was, else at home; where that folder is gone, at home.
TEST_F(OpenRecentTest, TheOpenDialogStartsBesideTheFileOpenedLast)
{
    const fs::path home = Path("home"), books = Path("books");
    fs::create_directories(home);
    fs::create_directories(books);
    const char* savedHome = std::getenv("HOME");
    const std::string restore = savedHome ? savedHome : "";
    setenv("HOME", home.c_str(), 1);
    // The folder the dialog shows (it is where the next one would start once it is cancelled).
    auto shown = [this] {
        headless::PostKey(kEscapeCharCode);
        mApp->ChooseDocument();
        return grix::ui::FolderList::StartFolder();
    };
    StartMenu(10);
    grix::ui::SetNavigationFolder(std::string());
    EXPECT_EQ(shown(), home) << "nothing recorded, no dialog yet";
    grix::ui::SetNavigationFolder(Path("config").string());
    EXPECT_EQ(shown(), Path("config")) << "nothing recorded: where the last dialog was";

    // Opened as the file manager opens it, while the last dialog was elsewhere.
    ASSERT_NE(Open(Workbook("books/ledger.xml")), nullptr);
    EXPECT_EQ(shown(), books);

    // The next run reads the list from the preferences.
    CloseAll();
    mApp->GetPrefs().SavePrefs();
    CSimpleOpenRecentMenu::DeleteOpenRecentMenu();
    mApp->GetPrefs().DeleteRecentItems();
    mApp->GetPrefs().ReadPrefs();
    CSimpleOpenRecentMenu::CreateOpenRecentMenu(&mApp->GetPrefs().GetOpenRecentList(), 10);
    grix::ui::SetNavigationFolder(std::string());
    EXPECT_EQ(shown(), books);

    // The folder gone: at home, wherever the last dialog was.
    fs::remove_all(books);
    grix::ui::SetNavigationFolder(Path("config").string());
    EXPECT_EQ(shown(), home);

    // Open Recent keeping none: the entries of before do not count.
    fs::create_directories(books);
    CSimpleOpenRecentMenu::SetMaximumCount(0);
    grix::ui::SetNavigationFolder(Path("config").string());
    EXPECT_EQ(shown(), Path("config"));
    setenv("HOME", restore.c_str(), 1);
}

} // namespace
