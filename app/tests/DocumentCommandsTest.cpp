// Working with an open workbook: sheet and jump-mark navigation, find, hiding
// rows and columns, selection moves, file information, Copy and Save As.
#include "app/tests/AppTestSupport.h"

#include "app/CTextTableView.h"
#include "app/SVJumpmarkMenus.h"
#include "app/SVWindow.h"
#include "framework/ui/LBevelButton.h"
#include "framework/ui/LMenu.h"
#include "framework/ui/LMenuBar.h"
#include "framework/ui/LStaticText.h"
#include "framework/ui/StDialogHandler.h"
#include "model/SVSheet.h"
#include "pluginhost/SVPluginHost.h"
#include "testing/XlsxTestSupport.h"
#include "testing/ProgramRun.h"
#include "toolbox/display/Display.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/text/TextEncoding.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Navigation.h"
#include "views/SVCellView.h"
#include "views/SVScrollerView.h"
#include "views/SVFind.h"
#include "views/SVScrollerView.h"

#include <cstring>
#include <regex>

using namespace apptest;

// Selections compare and print as their corners.
static bool operator==(const SVCellArea& a, const SVCellArea& b)
{
    return a.topLeft.row == b.topLeft.row && a.topLeft.column == b.topLeft.column
        && a.bottomRight.row == b.bottomRight.row && a.bottomRight.column == b.bottomRight.column;
}

static std::ostream& operator<<(std::ostream& out, const SVCellArea& a)
{
    return out << "(" << a.topLeft.row << "," << a.topLeft.column << ")-(" << a.bottomRight.row << ","
               << a.bottomRight.column << ")";
}


namespace {

// A cell holding a text.
std::string CellText(const char* inRef, const char* inText)
{
    return std::string("<c r=\"") + inRef + "\" t=\"inlineStr\"><is><t>" + inText + "</t></is></c>";
}

// Three sheets; names on the first two (the first two named in reverse position order);
// "apple" twice on the first sheet and once on the third; a hidden column and row on the first.
std::string Workbook()
{
    const std::string first = "<cols><col min=\"2\" max=\"2\" width=\"10\" hidden=\"1\" customWidth=\"1\"/></cols>"
                              "<sheetData><row r=\"1\">" + CellText("A1", "Fruit") + CellText("B1", "Count") + "</row>"
                              "<row r=\"2\">" + CellText("A2", "Green Apple") + "<c r=\"B2\"><v>3</v></c></row>"
                              "<row r=\"3\" hidden=\"1\">" + CellText("A3", "Pear") + "<c r=\"B3\"><v>5</v></c></row>"
                              "<row r=\"4\">" + CellText("A4", "apple pie") + "<c r=\"B4\"><v>1</v></c></row></sheetData>";
    return xlsxtest::WorkbookBuilder()
        .AddSheet("First", first)
        .AddSheet("Second", "<sheetData><row r=\"1\">" + CellText("A1", "Plum") + "</row></sheetData>")
        .AddSheet("Third", "<sheetData><row r=\"1\">" + CellText("C1", "crab APPLE") + "</row></sheetData>")
        .SetWorkbookExtras("", "<definedNames><definedName name=\"Zeta\">First!$A$1</definedName>"
                               "<definedName name=\"Alpha\">First!$A$5:$B$6</definedName>"
                               "<definedName name=\"Beta\">Second!$B$2</definedName></definedNames>")
        .Build();
}

// What a Text or RTF save of it says it left out, below the note of a shortened export.
const char kWorkbookHiddenCells[] = "Hidden rows and columns are not written: 5 cells were left out (First: row 3, column B).";

const char kOneSheet[] = R"(<?xml version="1.0"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
 <Worksheet ss:Name="Only"><Table><Row><Cell><Data ss:Type="String">x</Data></Cell></Row></Table></Worksheet>
</Workbook>
)";

std::string ItemText(MenuRef inMenu, MenuItemIndex inItem)
{
    Str255 text;
    GetMenuItemText(inMenu, inItem, text);
    return Text(text);
}

// An RTF file says when it was written, to the minute: the two runs may fall in different minutes.
std::string WithoutWriteTime(std::string inBytes)
{
    static const std::regex kTimes(R"(\{\\(creatim|revtim)[^}]*\})");
    return std::regex_replace(inBytes, kTimes, "");
}

SVCellArea Area(UInt16 inTop, UInt16 inLeft, UInt16 inBottom, UInt16 inRight)
{
    return SVCellArea{{inTop, inLeft}, {inBottom, inRight}};
}

class DocumentCommandsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The menu bar the application makes when it runs (and deletes): the jump-mark submenu lives there.
        mMenuBar = new LMenuBar(128);
        WriteFile(Path("Fruit.xlsx"), Workbook());
        mDocument = Open(Path("Fruit.xlsx"));
        ASSERT_NE(mDocument, nullptr);
        mWindow = mDocument->GetSVWindow();
        SVFind::FinalizeFind(); // every test starts without a find text
        SVFind::InitializeFind(nullptr);
    }
    Boolean Enabled(CommandT inCommand, UInt16* outMark = nullptr, LCommander* inFrom = nullptr)
    {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        (inFrom ? inFrom : mWindow)->ProcessCommandStatus(inCommand, enabled, usesMark, mark, name);
        if (outMark)
            *outMark = usesMark ? mark : noMark;
        return enabled;
    }
    void Do(CommandT inCommand, void* ioParam = nullptr) { mWindow->ProcessCommand(inCommand, ioParam); }
    SVCellArea Selection() const
    {
        SVCellArea area{};
        mDocument->GetCurrentSheet()->GetSelection(area);
        return area;
    }
    MenuRef JumpMarksMenu() const { return mMenuBar->FetchMenu(kJumpmarkSubmenuID)->GetMacMenuH(); }
    // Export delimiters as grix-convert uses them: tab and return, no question.
    void NoDelimiterQuestion()
    {
        CPreferences& prefs = mApp->GetPrefs();
        SVDelimData data = *prefs.GetExportDelimData();
        data.askEachTime = 0;
        prefs.SetExportDelimData(data);
    }

    LMenuBar* mMenuBar = nullptr;
    SVDocument* mDocument = nullptr;
    SVWindow* mWindow = nullptr;
};

} // namespace

TEST_F(DocumentCommandsTest, SheetCommandsFollowTheCurrentSheet)
{
    struct Case {
        CommandT command;
        SInt32 sheet; // after it
    };
    // Each step: the command, then the sheet shown and the status of the four moves there.
    const Case steps[] = {{cmd_NextSheet, 2}, {cmd_LastSheet, 3}, {cmd_NextSheet, 3}, {cmd_PreviousSheet, 2},
        {cmd_FirstSheet, 1}, {cmd_PreviousSheet, 1}};
    for (const Case& step : steps) {
        Do(step.command);
        SCOPED_TRACE(step.command);
        ASSERT_EQ(mDocument->GetCurrentSheetIndex(), step.sheet);
        EXPECT_EQ(mWindow->GetGrid()->GetSheet(), mDocument->GetSheet(step.sheet));
        EXPECT_EQ(Enabled(cmd_FirstSheet), step.sheet > 1);
        EXPECT_EQ(Enabled(cmd_PreviousSheet), step.sheet > 1);
        EXPECT_EQ(Enabled(cmd_NextSheet), step.sheet < 3);
        EXPECT_EQ(Enabled(cmd_LastSheet), step.sheet < 3);
        EXPECT_TRUE(Enabled(cmd_GoToSheet));
    }
    // Go to Sheet: 0 is the first, a number past the end the last, Cancel stays.
    for (auto [typed, key, expected] : {std::tuple{"0", '\r', 1}, {"9", '\r', 3}, {"2", 0x1B, 3}}) {
        headless::PostText(typed);
        headless::PostKey(UInt8(key));
        Do(cmd_GoToSheet);
        EXPECT_EQ(mDocument->GetCurrentSheetIndex(), expected) << typed;
    }

    // With one sheet none of them is there to choose.
    WriteFile(Path("One.xml"), kOneSheet);
    SVDocument* one = Open(Path("One.xml"));
    ASSERT_NE(one, nullptr);
    for (CommandT command : {cmd_GoToSheet, cmd_FirstSheet, cmd_PreviousSheet, cmd_NextSheet, cmd_LastSheet})
        EXPECT_FALSE(Enabled(command, nullptr, one->GetSVWindow())) << command;
}

TEST_F(DocumentCommandsTest, JumpMarksByMenuPopupAndKeys)
{
    // Position order, not name order: Zeta (1,1), Alpha (5,1) on the first sheet, Beta on the second.
    MenuRef submenu = JumpMarksMenu();
    ASSERT_EQ(CountMenuItems(submenu), 8);
    const char* expected[] = {"First Jump Mark", "Previous Jump Mark", "Next Jump Mark", "Last Jump Mark", "", // a line
        "Zeta", "Alpha", "Beta"};
    for (MenuItemIndex item = 1; item <= 8; ++item)
        EXPECT_EQ(ItemText(submenu, item), expected[item - 1]) << item;
    auto& popup = dynamic_cast<LBevelButton&>(*mWindow->FindPaneByID('JmpM'));
    MenuRef popupMenu = popup.GetMacMenuH();
    ASSERT_EQ(CountMenuItems(popupMenu), 3);
    EXPECT_EQ(ItemText(popupMenu, 1), "Zeta");
    EXPECT_EQ(ItemText(popupMenu, 3), "Beta");

    // The cursor starts at the first: only the moves forward are open.
    EXPECT_FALSE(Enabled(cmd_FirstJumpmark));
    EXPECT_FALSE(Enabled(cmd_PreviousJumpmark));
    EXPECT_TRUE(Enabled(cmd_NextJumpmark));
    EXPECT_TRUE(Enabled(cmd_JumpmarkPopup));

    struct Step {
        CommandT command;
        SInt32 param;
        SInt32 sheet;
        SVCellArea selection;
        SInt32 cursor;
    };
    const Step steps[] = {
        {cmd_NextJumpmark, 0, 1, Area(5, 1, 6, 2), 2},
        {cmd_NextJumpmark, 0, 2, Area(2, 2, 2, 2), 3},
        {cmd_NextJumpmark, 0, 2, Area(2, 2, 2, 2), 3}, // nothing after the last
        {cmd_FirstJumpmark, 0, 1, Area(1, 1, 1, 1), 1},
        {cmd_PreviousJumpmark, 0, 1, Area(1, 1, 1, 1), 1},
        {cmd_LastJumpmark, 0, 2, Area(2, 2, 2, 2), 3},
        {cmd_JumpmarkPopup, 2, 1, Area(5, 1, 6, 2), 2},
        {LCommander::SyntheticCommandForMenuItem(kJumpmarkSubmenuID, 8), 0, 2, Area(2, 2, 2, 2), 3},
        {LCommander::SyntheticCommandForMenuItem(kJumpmarkSubmenuID, 6), 0, 1, Area(1, 1, 1, 1), 1},
    };
    for (const Step& step : steps) {
        SInt32 param = step.param;
        Do(step.command, step.param ? &param : nullptr);
        SCOPED_TRACE(testing::Message() << step.command << " " << step.param);
        EXPECT_EQ(mDocument->GetCurrentSheetIndex(), step.sheet);
        EXPECT_EQ(Selection(), step.selection);
        EXPECT_EQ(mDocument->GetNamedAreaList().GetCursor(), step.cursor);
        EXPECT_EQ(popup.GetCurrentMenuItem(), step.cursor);
        for (SInt16 item = 6; item <= 8; ++item) {
            UInt16 mark = noMark;
            EXPECT_TRUE(Enabled(LCommander::SyntheticCommandForMenuItem(kJumpmarkSubmenuID, item), &mark));
            EXPECT_EQ(mark, item - 5 == step.cursor ? checkMark : noMark) << item;
        }
    }
}

TEST_F(DocumentCommandsTest, EachFrontDocumentHasItsOwnJumpMarks)
{
    WriteFile(Path("One.xml"), kOneSheet);
    SVDocument* other = Open(Path("One.xml"));
    ASSERT_NE(other, nullptr);
    // The front window's document names the submenu: the second has no names. (Activation as the
    // window manager's events bring it: the window going behind first.)
    SVWindow* otherWindow = other->GetSVWindow();
    mWindow->Deactivate();
    otherWindow->Activate();
    EXPECT_EQ(CountMenuItems(JumpMarksMenu()), 4);
    otherWindow->Deactivate();
    mWindow->Activate();
    ASSERT_EQ(CountMenuItems(JumpMarksMenu()), 8);
    // Choosing an item reaches the document of the front window with that document's list.
    Do(LCommander::SyntheticCommandForMenuItem(kJumpmarkSubmenuID, 7));
    EXPECT_EQ(Selection(), Area(5, 1, 6, 2));
    auto& otherPopup = dynamic_cast<LBevelButton&>(*other->GetSVWindow()->FindPaneByID('JmpM'));
    ASSERT_EQ(CountMenuItems(otherPopup.GetMacMenuH()), 1);
    EXPECT_EQ(ItemText(otherPopup.GetMacMenuH(), 1), "No Jump Marks");
    EXPECT_FALSE(Enabled(cmd_JumpmarkPopup, nullptr, other->GetSVWindow()));

    // Closing the front document: the one that comes to the front names the submenu again.
    mWindow->Deactivate();
    otherWindow->Activate();
    otherWindow->ProcessCommand(cmd_Close, nullptr);
    ASSERT_EQ(DocumentCount(), 1u);
    mWindow->Activate();
    EXPECT_EQ(CountMenuItems(JumpMarksMenu()), 8);
    EXPECT_EQ(ItemText(JumpMarksMenu(), 6), "Zeta");
}

TEST_F(DocumentCommandsTest, LongNamesAreCutInTheMenus)
{
    SVNamedAreaList list;
    const std::string name(300, 'n');
    Handle bytes = nullptr;
    ASSERT_EQ(PtrToHand(name.data(), &bytes, Size(name.size())), noErr);
    list.AddNamedArea(1, Area(1, 1, 1, 1), bytes);
    BuildJumpmarkSubmenuMenu(list, true);
    EXPECT_EQ(ItemText(JumpMarksMenu(), 6), std::string(255, 'n'));
    auto& popup = dynamic_cast<LBevelButton&>(*mWindow->FindPaneByID('JmpM'));
    ASSERT_TRUE(BuildJumpmarkButtonMenu(list, popup, true));
    EXPECT_EQ(ItemText(popup.GetMacMenuH(), 1), std::string(255, 'n'));
    // Without names: the four moves, and the pop-up's text for none.
    BuildJumpmarkSubmenuMenu(list, false);
    EXPECT_EQ(CountMenuItems(JumpMarksMenu()), 4);
    ASSERT_TRUE(BuildJumpmarkButtonMenu(list, popup, false));
    EXPECT_EQ(ItemText(popup.GetMacMenuH(), 1), "No Jump Marks");
}

TEST_F(DocumentCommandsTest, FindAndFindAgainGoSheetBySheetAndWrap)
{
    EXPECT_FALSE(Enabled(cmd_FindAgain));
    // Cancel keeps no text.
    headless::PostText("zzz");
    headless::PostKey(0x1B);
    Do(cmd_Find);
    EXPECT_FALSE(Enabled(cmd_FindAgain));

    // Case does not matter; each hit is selected, the search goes on sheet after sheet and from
    // the last sheet straight on to the first.
    headless::PostText("APPLE");
    headless::PostKey('\r');
    Do(cmd_Find);
    EXPECT_TRUE(Enabled(cmd_FindAgain));
    struct Hit {
        SInt32 sheet;
        SVCellArea cell;
    };
    const Hit hits[] = {{1, Area(2, 1, 2, 1)}, {1, Area(4, 1, 4, 1)}, {3, Area(1, 3, 1, 3)}, {1, Area(2, 1, 2, 1)}};
    for (size_t i = 0; i < std::size(hits); ++i) {
        if (i > 0)
            Do(cmd_FindAgain);
        SCOPED_TRACE(i);
        EXPECT_EQ(mDocument->GetCurrentSheetIndex(), hits[i].sheet);
        EXPECT_EQ(Selection(), hits[i].cell);
    }
    EXPECT_TRUE(mAlerts.empty());

    // Cancel keeps the previous text: find again still looks for "apple".
    headless::PostText("plum");
    headless::PostKey(0x1B);
    Do(cmd_Find);
    Do(cmd_FindAgain);
    EXPECT_EQ(Selection(), Area(4, 1, 4, 1));
}

// A search with nowhere to go leaves the sheet and its selection as they are and says so: a text
// found nowhere, and find again after the only hit (never a jump to a sheet where nothing matches).
TEST_F(DocumentCommandsTest, FindWithNoOtherHitStaysAndSaysSo)
{
    struct Case {
        const char* typed;
        SInt32 foundSheet; // 0: found nowhere
        SVCellArea foundCell;
        const char* note;
    };
    const Case cases[] = {
        {"kiwi", 0, {}, "No cell of this workbook holds \xD2kiwi\xD3."},
        {"Green", 1, Area(2, 1, 2, 1),
            "No other cell of this workbook holds \xD2Green\xD3: the selected cell is the only one."},
        {"plum", 2, Area(1, 1, 1, 1),
            "No other cell of this workbook holds \xD2plum\xD3: the selected cell is the only one."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Do(cmd_FirstSheet);
        mDocument->GetCurrentSheet()->SetSelection(Area(1, 2, 1, 2), false);
        mAlerts.clear();
        headless::PostText(c.typed);
        headless::PostKey('\r');
        Do(cmd_Find);
        const SInt32 sheet = c.foundSheet ? c.foundSheet : 1;
        const SVCellArea cell = c.foundSheet ? c.foundCell : Area(1, 2, 1, 2);
        EXPECT_EQ(mDocument->GetCurrentSheetIndex(), sheet);
        EXPECT_EQ(Selection(), cell);
        EXPECT_EQ(mAlerts.size(), c.foundSheet ? 0u : 1u);
        // Find again, twice: the view stays, and each time the note says why.
        for (int again = 1; again <= 2; ++again) {
            mAlerts.clear();
            Do(cmd_FindAgain);
            EXPECT_EQ(mDocument->GetCurrentSheetIndex(), sheet);
            EXPECT_EQ(Selection(), cell);
            ASSERT_EQ(mAlerts.size(), 1u);
            EXPECT_EQ(mAlerts[0].id, kNoteAlert);
            EXPECT_EQ(mAlerts[0].text, c.note);
        }
        // Moved away from the hit, the user is taken back to it.
        if (!c.foundSheet)
            continue;
        mDocument->GetCurrentSheet()->SetSelection(Area(1, 2, 1, 2), false);
        mAlerts.clear();
        Do(cmd_FindAgain);
        EXPECT_EQ(Selection(), cell);
        EXPECT_TRUE(mAlerts.empty());
    }
}

// A hit in a hidden row or column is selected all the same, so that Find Again goes on from it, and
// a note says where it is and how to show it; nothing the user hid is shown.
TEST_F(DocumentCommandsTest, FindSaysWhenTheHitIsHidden)
{
    // Column B and row 3 hidden; a text in each, one where they cross, one that shows.
    const std::string sheet = "<cols><col min=\"2\" max=\"2\" width=\"10\" hidden=\"1\" customWidth=\"1\"/></cols>"
                              "<sheetData><row r=\"1\">" + CellText("A1", "alpha") + CellText("B1", "bravo") + "</row>"
                              "<row r=\"3\" hidden=\"1\">" + CellText("A3", "charlie") + CellText("B3", "delta") + "</row>"
                              "<row r=\"4\">" + CellText("C4", "echo") + "</row></sheetData>";
    WriteFile(Path("Hidden.xlsx"), xlsxtest::WorkbookBuilder().AddSheet("Hidden", sheet).Build());
    SVDocument* hidden = Open(Path("Hidden.xlsx"));
    ASSERT_NE(hidden, nullptr);
    SVSheet* shown = hidden->GetCurrentSheet();
    const UInt32 width = shown->GetTotalWidth(), height = shown->GetTotalHeight();
    struct Case {
        const char* typed;
        SVCellArea cell;
        const char* note; // none: the hit shows
    };
    const Case cases[] = {
        {"bravo", Area(1, 2, 1, 2),
            "The cell B1 holds \xD2" "bravo\xD3, but its column is hidden: Show Hidden Columns in the View menu shows it."},
        {"charlie", Area(3, 1, 3, 1),
            "The cell A3 holds \xD2" "charlie\xD3, but its row is hidden: Show Hidden Rows in the View menu shows it."},
        {"delta", Area(3, 2, 3, 2),
            "The cell B3 holds \xD2" "delta\xD3, but its row and its column are hidden: Show Hidden Rows and Show "
            "Hidden Columns in the View menu show it."},
        {"echo", Area(4, 3, 4, 3), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        mAlerts.clear();
        headless::PostText(c.typed);
        headless::PostKey('\r');
        hidden->GetSVWindow()->ProcessCommand(cmd_Find, nullptr);
        SVCellArea found{};
        shown->GetSelection(found);
        EXPECT_EQ(found, c.cell);
        if (!c.note) {
            EXPECT_TRUE(mAlerts.empty());
            continue;
        }
        ASSERT_EQ(mAlerts.size(), 1u);
        EXPECT_EQ(mAlerts[0].id, kNoteAlert);
        EXPECT_EQ(mAlerts[0].text, c.note);
    }
    EXPECT_EQ(shown->GetTotalWidth(), width);
    EXPECT_EQ(shown->GetTotalHeight(), height);
}

TEST_F(DocumentCommandsTest, TheFindDialogAsksForText)
{
    // OK is disabled while the field is empty; an empty field is no search.
    headless::PostKey('\r');
    EXPECT_EQ(SVFind::AskForFind(mDocument), msg_Cancel); // Return did nothing; the script ran out
    EXPECT_FALSE(SVFind::HasFindString());
    // The dialog opens with the last text selected and where it was last closed.
    const auto findText = [] {
        Handle units = SVFind::GetUniFindHandle();
        return units ? std::u16string(reinterpret_cast<const char16_t*>(*units), size_t(GetHandleSize(units)) / 2)
                     : std::u16string(u"(none)");
    };
    headless::PostText("pear");
    headless::PostKey('\r');
    ASSERT_EQ(SVFind::AskForFind(mDocument), msg_OK);
    EXPECT_EQ(findText(), u"pear");
    EXPECT_EQ(SVFind::Get8BitFindHandle(), nullptr); // the field's text is Unicode
    headless::PostText("plum"); // replaces the selected text
    headless::PostKey('\r');
    ASSERT_EQ(SVFind::AskForFind(mDocument), msg_OK);
    EXPECT_EQ(findText(), u"plum");
    // Any script, as typed; Cancel keeps the text before.
    headless::PostText("\xCE\xB8\xCE\xAE\xCE\xBD");
    headless::PostKey('\r');
    ASSERT_EQ(SVFind::AskForFind(mDocument), msg_OK);
    EXPECT_EQ(findText(), u"\u03B8\u03AE\u03BD");
    headless::PostText("\xD0\x9C\xD0\xBE");
    headless::PostKey(0x1B);
    ASSERT_EQ(SVFind::AskForFind(mDocument), msg_Cancel);
    EXPECT_EQ(findText(), u"\u03B8\u03AE\u03BD");
}

// Greek and Russian typed into Find are looked for as typed, whatever their case.
TEST_F(DocumentCommandsTest, FindLooksForTextOfEveryScript)
{
    WriteFile(Path("Cities.xlsx"),
        xlsxtest::WorkbookBuilder()
            .AddSheet("Cities",
                "<sheetData><row r=\"1\">" + CellText("A1", "Paris") + "</row><row r=\"2\">"
                    + CellText("B2", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1") + "</row><row r=\"3\">"
                    + CellText("C3", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0") + "</row></sheetData>")
            .Build());
    SVDocument* cities = Open(Path("Cities.xlsx"));
    ASSERT_NE(cities, nullptr);
    struct Case {
        const char* typed;
        SVCellArea found;
    };
    const Case cases[] = {
        {"\xCE\xB8\xCE\xAE\xCE\xBD", Area(2, 2, 2, 2)},         // "θήν" inside "Αθήνα"
        {"\xD0\x9C\xD0\x9E\xD0\xA1\xD0\x9A", Area(3, 3, 3, 3)}, // "МОСК": case does not matter
        {"\xCE\xB1\xCE\xB8", Area(2, 2, 2, 2)},                     // "αθ" for "Αθ"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        cities->GetCurrentSheet()->SetSelection(Area(1, 1, 1, 1), false);
        headless::PostText(c.typed);
        headless::PostKey('\r');
        cities->GetSVWindow()->ProcessCommand(cmd_Find, nullptr);
        SVCellArea area{};
        cities->GetCurrentSheet()->GetSelection(area);
        EXPECT_EQ(area, c.found);
    }
}

TEST_F(DocumentCommandsTest, HidingAndShowingRowsAndColumns)
{
    SVSheet* sheet = mDocument->GetCurrentSheet();
    const UInt32 width = sheet->GetTotalWidth(), height = sheet->GetTotalHeight();
    // The file hid column 2 and row 3; showing them widens and heightens the sheet.
    Do(cmd_ShowHiddenColumns);
    Do(cmd_ShowHiddenRows);
    const UInt32 fullWidth = sheet->GetTotalWidth(), fullHeight = sheet->GetTotalHeight();
    EXPECT_GT(fullWidth, width);
    EXPECT_GT(fullHeight, height);
    Do(cmd_HideHiddenColumns);
    Do(cmd_HideHiddenRows);
    EXPECT_EQ(sheet->GetTotalWidth(), width);
    EXPECT_EQ(sheet->GetTotalHeight(), height);

    // The selection's columns and rows.
    sheet->SetSelection(Area(1, 1, 1, 1), false);
    EXPECT_TRUE(Enabled(cmd_HideColumns));
    EXPECT_TRUE(Enabled(cmd_HideRows));
    Do(cmd_HideColumns);
    EXPECT_LT(sheet->GetTotalWidth(), width);
    Do(cmd_HideRows);
    EXPECT_LT(sheet->GetTotalHeight(), height);
    Do(cmd_ShowHiddenColumns);
    Do(cmd_ShowHiddenRows);
    EXPECT_EQ(sheet->GetTotalWidth(), fullWidth);
    EXPECT_EQ(sheet->GetTotalHeight(), fullHeight);

    // Whole rows cannot lose their columns, whole columns their rows, nor a picture either.
    sheet->SetSelection(Area(2, 1, 3, 0xFFFF), false);
    EXPECT_FALSE(Enabled(cmd_HideColumns));
    EXPECT_TRUE(Enabled(cmd_HideRows));
    sheet->SetSelection(Area(1, 2, 0xFFFF, 2), false);
    EXPECT_TRUE(Enabled(cmd_HideColumns));
    EXPECT_FALSE(Enabled(cmd_HideRows));
    sheet->SetSelection(Area(0, 0, 0, 0), false);
    EXPECT_FALSE(Enabled(cmd_HideColumns));
    EXPECT_FALSE(Enabled(cmd_SaveSelection));
    EXPECT_FALSE(Enabled(cmd_Copy));
}

TEST_F(DocumentCommandsTest, KeyboardMovesStayInsideTheSheet)
{
    struct Case {
        SVCellArea from;
        CommandT command;
        bool extend;
        SVCellArea to;
    };
    const Case cases[] = {
        {Area(3, 3, 3, 3), cmd_SelectLeft, false, Area(3, 2, 3, 2)},
        {Area(3, 1, 3, 1), cmd_SelectLeft, false, Area(3, 1, 3, 1)},
        {Area(3, 3, 5, 5), cmd_SelectLeft, false, Area(3, 2, 3, 2)},
        {Area(3, 3, 3, 4), cmd_SelectLeft, true, Area(3, 3, 3, 3)},
        {Area(3, 3, 3, 3), cmd_SelectLeft, true, Area(3, 3, 3, 3)}, // one column wide: nothing
        {Area(3, 255, 3, 255), cmd_SelectRight, false, Area(3, 256, 3, 256)}, // column 256 is reachable
        {Area(3, 256, 3, 256), cmd_SelectRight, false, Area(3, 256, 3, 256)},
        {Area(3, 3, 3, 3), cmd_SelectRight, true, Area(3, 3, 3, 4)},
        {Area(1, 2, 1, 2), cmd_SelectUp, false, Area(1, 2, 1, 2)},
        {Area(4, 2, 6, 2), cmd_SelectUp, true, Area(4, 2, 5, 2)},
        {Area(4, 2, 4, 2), cmd_SelectDown, false, Area(5, 2, 5, 2)},
        {Area(65533, 2, 65533, 2), cmd_SelectDown, false, Area(65534, 2, 65534, 2)},
        {Area(65534, 2, 65534, 2), cmd_SelectDown, false, Area(65534, 2, 65534, 2)}, // no wrap to row 1
        {Area(65534, 2, 65534, 2), cmd_SelectDown, true, Area(65534, 2, 65534, 2)},
        {Area(1, 1, 0xFFFF, 0xFFFF), cmd_SelectRight, false, Area(65534, 256, 65534, 256)},
        {Area(0, 0, 0, 0), cmd_SelectDown, false, Area(2, 1, 2, 1)}, // nothing selected: from the first cell
    };
    SVSheet* sheet = mDocument->GetCurrentSheet();
    for (const Case& c : cases) {
        sheet->SetSelection(c.from, false);
        Boolean extend = c.extend;
        Do(c.command, &extend);
        EXPECT_EQ(Selection(), c.to) << c.from << " " << c.command << " " << c.extend;
    }
    // The keys of the window go the same way: Shift-Right extends.
    sheet->SetSelection(Area(2, 2, 2, 2), false);
    EventRecord key{keyDown, kRightArrowCharCode, 0, {0, 0}, shiftKey};
    mWindow->HandleKeyPress(key);
    EXPECT_EQ(Selection(), Area(2, 2, 2, 3));
}

// The cells' text goes to the clipboard without the hidden rows and columns, as the window shows
// them; then a note names what was left out, rows and columns as the sheet numbers them (a Copy
// that left nothing out says nothing).
TEST_F(DocumentCommandsTest, CopyPutsTheCellsTextOnTheClipboard)
{
    NoDelimiterQuestion();
    SVSheet* sheet = mDocument->GetCurrentSheet();
    const std::string copied = "The cells are on the clipboard as text, but not all of them. Hidden rows and columns are "
                               "not copied: ";
    struct Case {
        CommandT command;
        SVCellArea selection;
        std::string text;
        std::string note; // after the lead; empty: none
    };
    const Case cases[] = {
        {cmd_Copy, Area(1, 1, 2, 2), "Fruit\r" "Green Apple\r", "2 cells were left out (column B)."},
        {cmd_Copy, Area(2, 1, 4, 1), "Green Apple\r" "apple pie\r", "1 cell was left out (row 3)."},
        {cmd_Copy, Area(1, 1, 2, 1), "Fruit\r" "Green Apple\r", ""},
        {cmd_Copy, Area(3, 2, 4, 2), "", "2 cells were left out (row 3, column B)."}, // nothing shown is copied
        {cmd_CopySheet, Area(1, 1, 1, 1), "Fruit\r" "Green Apple\r" "apple pie\r",
            "5 cells were left out (row 3, column B)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        mAlerts.clear();
        sheet->SetSelection(c.selection, false);
        Do(c.command);
        ASSERT_EQ(mAlerts.size(), c.note.empty() ? 0u : 1u);
        if (!c.note.empty()) {
            EXPECT_EQ(mAlerts[0].id, kNoteAlert);
            EXPECT_EQ(mAlerts[0].text, copied + c.note);
        }
        if (c.text.empty())
            continue;
        ScrapRef scrap = nullptr;
        ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
        Size size = 0;
        ASSERT_EQ(GetScrapFlavorSize(scrap, kScrapFlavorTypeText, &size), noErr) << c.command;
        std::string text(size_t(size), '\0');
        GetScrapFlavorData(scrap, kScrapFlavorTypeText, &size, text.data());
        EXPECT_EQ(text, c.text) << c.command;
        ScrapFlavorFlags flags = 0;
        EXPECT_EQ(GetScrapFlavorFlags(scrap, kScrapFlavorTypeTextStyle, &flags), noTypeErr);
        // The desktop's clipboard has the same text in UTF-8 with line feeds.
        std::string desktop;
        ASSERT_TRUE(grix::display::TheBackend().GetClipboardText(desktop));
        std::string expected = c.text;
        std::replace(expected.begin(), expected.end(), '\r', '\n');
        EXPECT_EQ(desktop, expected);
    }
    // The whole workbook: every sheet's cells, the third's in its third column; the note names the sheet.
    mAlerts.clear();
    Do(cmd_CopyWorkbook);
    std::string desktop;
    ASSERT_TRUE(grix::display::TheBackend().GetClipboardText(desktop));
    EXPECT_EQ(desktop, "Fruit\nGreen Apple\napple pie\nPlum\n\t\tcrab APPLE\n");
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(mAlerts[0].text, copied + "5 cells were left out (First: row 3, column B).");
}

// A Copy's note too long for its alert shows its start and no Copy All: the clipboard keeps the
// cells the user copied, whatever key ends the alert.
TEST_F(DocumentCommandsTest, ALongCopyNoteLeavesTheCopiedCellsOnTheClipboard)
{
    NoDelimiterQuestion();
    std::string rows, expected;
    for (int row = 1; row <= 800; ++row) {
        const std::string r = std::to_string(row);
        const bool hidden = row % 2 == 0;
        rows += "<row r=\"" + r + "\"" + (hidden ? " hidden=\"1\"" : "") + "><c r=\"A" + r + "\"><v>" + r
            + "</v></c></row>";
        if (!hidden)
            expected += r + "\n";
    }
    WriteFile(Path("Every other.xlsx"),
        xlsxtest::WorkbookBuilder().AddSheet("S", "<sheetData>" + rows + "</sheetData>").Build());
    SVDocument* document = Open(Path("Every other.xlsx"));
    ASSERT_NE(document, nullptr);
    mAlerts.clear();
    AnswerNextBy([] {
        // Where a long note offers Copy All, these keys choose it.
        headless::PostKey('\t');
        headless::PostKey('\t');
        headless::PostKey(' ');
    });
    document->GetSVWindow()->ProcessCommand(cmd_CopySheet, nullptr);
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(SVPluginHost::RunMessage().rfind("Hidden rows and columns are not copied: 400 cells were left out (rows 2, 4, ", 0),
        0u) << SVPluginHost::RunMessage().substr(0, 200);
    std::string desktop;
    ASSERT_TRUE(grix::display::TheBackend().GetClipboardText(desktop));
    EXPECT_EQ(desktop, expected);
}

// Copy went through the Mac code pages: Hangul and rarer Han reached the desktop as '?', and
// emoji with them. The desktop's text is the cells' text, whatever the script.
TEST_F(DocumentCommandsTest, CopiedTextReachesTheDesktopInEveryScript)
{
    NoDelimiterQuestion();
    WriteFile(Path("Scripts.xlsx"),
              xlsxtest::WorkbookBuilder()
                  .AddSheet("S", "<sheetData><row r=\"1\">" + CellText("A1", "\xCE\x91\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xB1")
                                  + CellText("B1", "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9")
                                  + CellText("C1", "Caf\xC3\xA9") + "</row><row r=\"2\">"
                                  + CellText("A2", "\xEC\xB2\xB4\xEA\xB2\xB0(TIGHTENING)") + CellText("B2", "\xE5\x90\xB3")
                                  + CellText("C2", "violin \xF0\x9F\x8E\xBB") + "</row></sheetData>")
                  .Build());
    SVDocument* document = Open(Path("Scripts.xlsx"));
    ASSERT_NE(document, nullptr);
    document->GetSVWindow()->ProcessCommand(cmd_CopySheet, nullptr);
    std::string desktop;
    ASSERT_TRUE(grix::display::TheBackend().GetClipboardText(desktop));
    EXPECT_EQ(desktop, "\xCE\x91\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xB1\t\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\tCaf\xC3\xA9\n"
                       "\xEC\xB2\xB4\xEA\xB2\xB0(TIGHTENING)\t\xE5\x90\xB3\tviolin \xF0\x9F\x8E\xBB\n");
    EXPECT_TRUE(mAlerts.empty());
    // Grix's own paste: the same text as 'utxt', with returns.
    ScrapRef scrap = nullptr;
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    Size size = 0;
    ASSERT_EQ(GetScrapFlavorSize(scrap, kScrapFlavorTypeUnicode, &size), noErr);
    std::u16string unicode(size_t(size) / 2, u'\0');
    ASSERT_EQ(GetScrapFlavorData(scrap, kScrapFlavorTypeUnicode, &size, unicode.data()), noErr);
    EXPECT_EQ(unicode, u"\u0391\u03B8\u03B7\u03BD\u03B1\t\u0420\u0443\u0441\u0441\u043A\u0438\u0439\tCaf\u00E9\r"
                       u"\uCCB4\uACB0(TIGHTENING)\t\u5433\tviolin \U0001F3BB\r");
}

TEST_F(DocumentCommandsTest, CopyWithoutATextExporterLeavesTheClipboardAlone)
{
    // A host with the importers alone.
    const fs::path folder = Path("NoExporters");
    fs::create_directories(folder / "Resources");
    fs::create_directory_symlink(fs::path(GRIX_APP_DIR) / "Importers", folder / "Importers");
    SVPluginHost host;
    FSSpec application = SpecOf(folder / "Resources");
    host.Initialize(application);
    ASSERT_EQ(host.GetExportTypesList().GetCount(), 0u);
    auto* document = new SVDocument(mApp.get(), &host);
    FSSpec file = SpecOf(Path("Fruit.xlsx"));
    document->ImportDocument(&file);
    document->OpenWindow(file);

    grix::display::TheBackend().SetClipboardText("kept");
    document->GetSVWindow()->ProcessCommand(cmd_CopySheet, nullptr);
    std::string desktop;
    ASSERT_TRUE(grix::display::TheBackend().GetClipboardText(desktop));
    EXPECT_EQ(desktop, "kept");
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(mAlerts[0].id, kStopAlert);
    EXPECT_NE(mAlerts[0].text.find("clipboard was left as it was"), std::string::npos);
    // No format to save in: Save As is not offered.
    EXPECT_FALSE(Enabled(cmd_SaveAs, nullptr, document->GetSVWindow()));
    delete document;
}

TEST_F(DocumentCommandsTest, TheFileInformationDialogListsWhatTheImporterSent)
{
    // Run for real, it closes on Return.
    headless::PostKey('\r');
    Do(cmd_FileInfo);
    EXPECT_TRUE(Enabled(cmd_FileInfo));

    // The Open XML importer names its format; the XML spreadsheet importer sends no information.
    WriteFile(Path("One.xml"), kOneSheet);
    SVDocument* plain = Open(Path("One.xml"));
    ASSERT_NE(plain, nullptr);
    struct Case {
        SVDocument* document;
        const char* name;
        const char* format;
    };
    for (const Case& c : {Case{plain, "One.xml", "Unknown format"}, Case{mDocument, "Fruit.xlsx", "Excel XML Workbook"}}) {
        SCOPED_TRACE(c.name);
        StDialogHandler handler(2006, c.document);
        ASSERT_NE(handler.GetDialog(), nullptr);
        c.document->FillFileInfo(*handler.GetDialog());
        auto* info = dynamic_cast<CTwoColumnView*>(handler.GetDialog()->FindPaneByID('tab2'));
        ASSERT_NE(info, nullptr);
        TableIndexT rows = 0, cols = 0;
        info->GetTableSize(rows, cols);
        ASSERT_EQ(rows, 7u);
        EXPECT_EQ(cols, 2u);
        const auto cell = [&](TableIndexT row, TableIndexT col) {
            char bytes[256] = {};
            UInt32 size = sizeof bytes;
            info->GetCellData(STableCell{row, col}, bytes, size);
            return std::string(bytes, std::min<UInt32>(size, sizeof bytes));
        };
        const std::string expected[7][2] = {{"Format", c.format}, {"Title", ""}, {"Subject", ""}, {"Author", ""},
            {"Size", std::to_string(fs::file_size(Path(c.name))) + " bytes"}, {"Created", ""}, {"Modified", ""}};
        for (TableIndexT row = 1; row <= 7; ++row) {
            EXPECT_EQ(cell(row, 1), expected[row - 1][0]);
            if (row <= 5)
                EXPECT_EQ(cell(row, 2), expected[row - 1][1]);
            else
                EXPECT_FALSE(cell(row, 2).empty()); // a date in words
        }
        Str255 name;
        dynamic_cast<LStaticText&>(*handler.GetDialog()->FindPaneByID('fNam')).GetDescriptor(name);
        EXPECT_EQ(Text(name), c.name);
    }

    StDialogHandler handler(2006, mDocument);
    ASSERT_NE(handler.GetDialog(), nullptr);
    mDocument->FillFileInfo(*handler.GetDialog());
    auto* table = dynamic_cast<CTwoColumnView*>(handler.GetDialog()->FindPaneByID('tab2'));
    ASSERT_NE(table, nullptr);
    // Rows are selected whole; the value is the first selected row from 0.
    EXPECT_EQ(table->GetValue(), -1);
    table->SetValue(0);
    EXPECT_EQ(table->GetValue(), 0);
    table->SelectRow(3);
    EXPECT_EQ(table->GetValue(), 2);
    EXPECT_TRUE(table->CellIsSelected(STableCell{3, 2}));
    EXPECT_FALSE(table->CellIsSelected(STableCell{1, 1}));
    EXPECT_EQ(table->GetMaxTextLength(), 255u); // 0 in the layout

    // Typing looks for a cell holding the typed text; the typed text is bounded.
    table->DoStringSelection(reinterpret_cast<const UInt8*>("Author"), 6);
    table->DoStringSelection(reinterpret_cast<const UInt8*>("none"), 4); // no match: the last row
    for (int i = 0; i < 300; ++i) {
        EventRecord key{keyDown, 'k', 0, {0, 0}, 0};
        EXPECT_TRUE(table->HandleKeyPress(key));
    }
    ASSERT_NE(table->GetTypingTimeout(), nullptr);
    EXPECT_EQ(table->GetTypingTimeout()->GetTypedText()[0], 255);
    table->GetTypingTimeout()->Disable();
    EXPECT_EQ(table->GetTypingTimeout()->GetTypedText()[0], 0);
}

namespace {

class SaveAsTest : public DocumentCommandsTest {
protected:
    void SetUp() override
    {
        DocumentCommandsTest::SetUp();
        grix::ui::SetNavigationFolder(mScratch.Path().string());
    }
    // The format last saved in becomes the pop-up's choice; the name typed replaces the proposed
    // name's part before its extension; Return saves.
    void SaveAs(SInt16 inFormat, const std::string& inName, CommandT inCommand = cmd_SaveAs)
    {
        mApp->GetPrefs().SetLastExporter(inFormat);
        headless::PostText(inName.c_str());
        headless::PostKey('\r');
        Do(inCommand);
    }
    // Press on the pop-up of formats in the dialog's custom area (its item list at the area's top
    // left), move inItems items (negative: up) from the one shown, release.
    static void MovePopup(int inItems)
    {
        const Rect place = grix::ui::DesktopPlace(480, 358, 4);
        const Point popup{SInt16(place.top + 266 + 17), SInt16(place.left + 20 + 150)};
        const Point to{SInt16(popup.v + 20 * inItems), popup.h};
        headless::PostMouse(grix::display::InputKind::kMouseDown, popup);
        headless::PostMouse(grix::display::InputKind::kMouseMove, to);
        headless::PostMouse(grix::display::InputKind::kMouseUp, to);
    }
    // The place of a format in the pop-up (1-based).
    int PlaceOf(SInt16 inFormatId)
    {
        const std::vector<SVPluginNameAndFormat> formats = ExportFormats();
        for (size_t i = 0; i < formats.size(); ++i)
            if (formats[i].formatId == inFormatId)
                return int(i) + 1;
        ADD_FAILURE() << "format " << inFormatId << " is not installed";
        return 0;
    }
    // The files of the scratch folder, hidden ones too.
    std::vector<std::string> Files()
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(mScratch.Path()))
            if (entry.is_regular_file())
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

TEST_F(SaveAsTest, EveryInstalledFormatWritesWhatTheConverterWrites)
{
    // One sheet: every format writes one file (AppleWorks writes a folder of files for several sheets).
    NoDelimiterQuestion();
    WriteFile(Path("Names.xlsx"), xlsxtest::WorkbookBuilder()
                                      .AddSheet("Fruit", "<sheetData><row r=\"1\">" + CellText("A1", "Fig")
                                              + "<c r=\"B1\"><v>2.5</v></c></row><row r=\"3\">"
                                              + CellText("C3", "Plum") + "</row></sheetData>")
                                      .SetWorkbookExtras("", "<definedNames><definedName name=\"Zeta\">Fruit!$A$1"
                                                             "</definedName></definedNames>")
                                      .Build());
    SVDocument* document = Open(Path("Names.xlsx"));
    ASSERT_NE(document, nullptr);
    mWindow = document->GetSVWindow();
    const std::vector<SVPluginNameAndFormat> formats = ExportFormats();
    ASSERT_GE(formats.size(), 5u);
    ASSERT_TRUE(Enabled(cmd_SaveAs));
    for (const SVPluginNameAndFormat& format : formats) {
        const std::string id = std::to_string(format.formatId);
        SCOPED_TRACE(Text(format.menuName));
        // The name typed replaces the workbook's; the format's extension follows it.
        SaveAs(format.formatId, "Saved" + id);
        ASSERT_GT(format.extension[0], 1);
        const fs::path saved = Path("Saved" + id + Text(format.extension));
        ASSERT_TRUE(fs::exists(saved));
        EXPECT_EQ(mApp->GetPrefs().GetLastExporter(), format.formatId);
        EXPECT_EQ(document->GetExportFormatIndex(), SInt32(&format - formats.data()) + 1);

        const fs::path converted = Path("Converted" + id);
        const grixtest::ProgramResult run = grixtest::RunProgram({(fs::path(GRIX_APP_DIR) / "bench" / "grix-convert").string(),
            "--export", id, "--output", converted.string(), Path("Names.xlsx").string()}, mScratch.Path());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(WithoutWriteTime(ReadFile(saved)), WithoutWriteTime(ReadFile(converted)));
    }
    EXPECT_TRUE(mAlerts.empty());
    // The document stays the file it came from: opening that again makes no second document.
    EXPECT_EQ(Open(Path("Names.xlsx")), document);
    EXPECT_EQ(DocumentCount(), 2u);
}

TEST_F(SaveAsTest, SeveralSheetsInAppleWorksGoIntoAFolder)
{
    mApp->GetPrefs().SetLastExporter(6);
    headless::PostText("Book");
    headless::PostKey('\r');
    Do(cmd_SaveAs);
    const fs::path folder = Path("Book.cwk[from Excel]");
    ASSERT_TRUE(fs::is_directory(folder));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("._", 0) != 0)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Second", "Third"}));
    // The folder is named after a name beyond Mac Roman as it was typed.
    headless::PostText("\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82");
    headless::PostKey('\r');
    Do(cmd_SaveAs);
    EXPECT_TRUE(fs::is_directory(Path("\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.cwk[from Excel]")));
    EXPECT_TRUE(mAlerts.empty());

    // A workbook named beyond Mac Roman, its sheets too: the proposed name is saved as it is, and
    // each document takes its sheet's name in full.
    const std::string book = "\u0413\u043E\u0434\u043E\u0432\u043E\u0439 \u043E\u0442\u0447\u0451\u0442 2024 \u2014 \u5831\u8868";
    const std::vector<std::string> sheets = {"\u041F\u0440\u043E\u0434\u0430\u0436\u0438", "\u58F2\u4E0A",
        "Cafe\u0301", "Budget \U0001F4CA"};
    xlsxtest::WorkbookBuilder builder;
    for (const std::string& sheet : sheets)
        builder.AddSheet(sheet, "<sheetData><row r=\"1\">" + CellText("A1", "x") + "<c r=\"B1\"><v>2.5</v></c>"
                                    "</row></sheetData>");
    WriteFile(Path(book + ".xlsx"), builder.Build());
    SVDocument* document = Open(Path(book + ".xlsx"));
    ASSERT_NE(document, nullptr);
    mWindow = document->GetSVWindow();
    headless::PostKey('\r');
    Do(cmd_SaveAs);
    const fs::path named = Path(book + ".cwk[from Excel]");
    ASSERT_TRUE(fs::is_directory(named));
    names.clear();
    for (const auto& entry : fs::directory_iterator(named))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = sheets;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(mAlerts.empty());
    for (const std::string& sheet : sheets) {
        SCOPED_TRACE(sheet);
        AnswerNext('\r'); // a file without an extension: open it anyway
        SVDocument* saved = Open(named / sheet);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetSheetCount(), 1);
    }
}

// A save that had to leave characters out names the cells and the encoding that could not hold them.
TEST_F(SaveAsTest, AShortenedSaveNamesTheCellsThatLostCharacters)
{
    NoDelimiterQuestion();
    WriteFile(Path("Faces.xlsx"), xlsxtest::WorkbookBuilder()
                                      .AddSheet("Faces", "<sheetData><row r=\"2\">" + CellText("B2", "smile \xF0\x9F\x98\x80")
                                              + "</row></sheetData>")
                                      .Build());
    SVDocument* document = Open(Path("Faces.xlsx"));
    ASSERT_NE(document, nullptr);
    mWindow = document->GetSVWindow();
    // Text keeps every character in UTF-8, its default; a Mac code page chosen loses the emoji.
    SaveAs(4, "InUTF8");
    EXPECT_TRUE(mAlerts.empty());
    EXPECT_EQ(ReadFile(Path("InUTF8.txt")), "\n\tsmile \xF0\x9F\x98\x80\n");
    mApp->GetPrefs().SetExportEncoding(kTextEncodingMacRoman);
    mApp->GetPrefs().SetExportPlatform(CPreferences::kMacPlatform);
    for (SInt16 format : {4, 5, 6}) {
        SCOPED_TRACE(format);
        mAlerts.clear();
        AnswerNext('\r'); // the note
        const std::string name = "Saved" + std::to_string(format);
        SaveAs(format, name);
        const std::vector<std::string> files = Files();
        EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const std::string& file) {
            return file.rfind(name + ".", 0) == 0;
        })) << "a shortened save keeps its file";
        ASSERT_EQ(mAlerts.size(), 1u);
        EXPECT_EQ(mAlerts[0].id, kNoteAlert);
        EXPECT_EQ(mAlerts[0].text.rfind("Part of the workbook does not fit the chosen format.", 0), 0u)
            << mAlerts[0].text;
        EXPECT_NE(mAlerts[0].text.find("replaced in 1 cell: Faces!B2 (Mac Roman)."), std::string::npos)
            << mAlerts[0].text;
    }
}

TEST_F(SaveAsTest, TheSelectionAloneIsSaved)
{
    NoDelimiterQuestion();
    mDocument->GetCurrentSheet()->SetSelection(Area(1, 1, 2, 2), false);
    ASSERT_TRUE(Enabled(cmd_SaveSelection));
    SaveAs(4, "Part", cmd_SaveSelection);
    EXPECT_EQ(ReadFile(Path("Part.txt")), "Fruit\nGreen Apple\n");
    // Then the whole workbook again: no run leaves the next without its sheets and names.
    SaveAs(4, "Whole");
    EXPECT_EQ(ReadFile(Path("Whole.txt")), "Fruit\nGreen Apple\napple pie\nPlum\n\t\tcrab APPLE\n");
}

TEST_F(SaveAsTest, AnExistingFileIsKeptWhenTheSaveDoesNotHappen)
{
    const fs::path existing = Path("Keep.txt");
    WriteFile(existing, "precious");
    const std::vector<std::string> before = Files();

    // The question about replacing it answered Cancel (its default), then the dialog cancelled.
    mApp->GetPrefs().SetLastExporter(4);
    headless::PostText("Keep");
    headless::PostKey('\r');
    headless::PostKey('\r');
    headless::PostKey(0x1B);
    Do(cmd_SaveAs);
    EXPECT_EQ(ReadFile(existing), "precious");
    EXPECT_EQ(Files(), before);

    // Replacing confirmed, but the export stops: the text format asks for delimiters, and nothing can
    // ask here, so the run is cancelled.
    headless::PostText("Keep");
    headless::PostKey('\r');
    headless::PostKey('\t');
    headless::PostKey(' ');
    mApp->GetPrefs().SetLastExporter(4);
    Do(cmd_SaveAs);
    EXPECT_EQ(ReadFile(existing), "precious");
    EXPECT_EQ(Files(), before); // nothing left beside it
    // The two questions about replacing it, the standard ones; a cancel says nothing.
    ASSERT_EQ(mAlerts.size(), 2u);
    for (const ShownAlert& alert : mAlerts)
        EXPECT_EQ(alert.text, "\xD2Keep.txt\xD3 already exists. Do you want to replace it? A file with the same name already "
                              "exists in \xD2" + mScratch.Path().filename().string() + "\xD3. Replacing it will "
                              "overwrite its current contents.");

    // Confirmed and written: replaced.
    NoDelimiterQuestion();
    headless::PostText("Keep");
    headless::PostKey('\r');
    headless::PostKey('\t');
    headless::PostKey(' ');
    Do(cmd_SaveAs);
    EXPECT_EQ(ReadFile(existing).substr(0, 6), "Fruit\n");
    EXPECT_EQ(Files(), before); // the file alone: no style companion
}

// The dialog proposes the workbook's own name, in its own script, with the extension of the
// format chosen; the pop-up changes the extension until the user edits the name.
TEST_F(SaveAsTest, TheProposedNameIsTheWorkbooksWithTheFormatsExtension)
{
    NoDelimiterQuestion();
    const std::string base = "\xD0\x93\xD0\xBE\xD0\xB4\xD0\xBE\xD0\xB2\xD0\xBE\xD0\xB9 \xD0\xBE\xD1\x82\xD1\x87\xD1\x91\xD1\x82"
                             " 2024 \xE2\x80\x94 \xE5\xA0\xB1\xE8\xA1\xA8";
    WriteFile(Path(base + ".xlsx"), Workbook());
    SVDocument* document = Open(Path(base + ".xlsx"));
    ASSERT_NE(document, nullptr);
    mWindow = document->GetSVWindow();
    const std::vector<SVPluginNameAndFormat> formats = ExportFormats();
    ASSERT_GE(formats.size(), 2u);
    const SVPluginNameAndFormat& last = formats.back();
    const SVPluginNameAndFormat& before = formats[formats.size() - 2];
    ASSERT_NE(Text(last.extension), Text(before.extension)) << "the test needs two extensions";

    // The format before the one shown.
    const auto choosePrevious = [] { MovePopup(-1); };

    mApp->GetPrefs().SetLastExporter(last.formatId);
    headless::PostKey('\r');
    Do(cmd_SaveAs);
    EXPECT_TRUE(fs::exists(Path(base + Text(last.extension))));

    // The name left as proposed follows the pop-up.
    mApp->GetPrefs().SetLastExporter(last.formatId);
    choosePrevious();
    headless::PostKey('\r');
    Do(cmd_SaveAs);
    EXPECT_EQ(mApp->GetPrefs().GetLastExporter(), before.formatId);
    EXPECT_TRUE(fs::exists(Path(base + Text(before.extension))));

    // A name the user typed takes the new format's extension too.
    mApp->GetPrefs().SetLastExporter(last.formatId);
    headless::PostText("Mine");
    choosePrevious();
    headless::PostKey('\r');
    Do(cmd_SaveAs);
    EXPECT_EQ(mApp->GetPrefs().GetLastExporter(), before.formatId);
    EXPECT_TRUE(fs::exists(Path("Mine" + Text(before.extension))));
    EXPECT_FALSE(fs::exists(Path("Mine" + Text(last.extension))));
    // Nothing is said but, of a Text or RTF save, the hidden cells it left out.
    for (const ShownAlert& alert : mAlerts) {
        EXPECT_EQ(alert.id, kNoteAlert);
        EXPECT_NE(alert.text.find(kWorkbookHiddenCells), std::string::npos) << alert.text;
    }
}

// Save As and Save Selection As start beside the workbook, wherever the last dialog was (the scratch
// folder here), as Print's PDF does.
TEST_F(SaveAsTest, TheSaveDialogStartsBesideTheWorkbook)
{
    NoDelimiterQuestion();
    const fs::path books = Path("books");
    fs::create_directories(books);
    WriteFile(books / "Budget.xlsx", Workbook());
    SVDocument* document = Open(books / "Budget.xlsx");
    ASSERT_NE(document, nullptr);
    mWindow = document->GetSVWindow();
    const SVPluginNameAndFormat format = ExportFormats().back();
    for (const auto& [command, name] : {std::pair{cmd_SaveAs, "Whole"}, std::pair{cmd_SaveSelection, "Part"}}) {
        SCOPED_TRACE(name);
        grix::ui::SetNavigationFolder(mScratch.Path().string());
        SaveAs(format.formatId, name, command);
        EXPECT_TRUE(fs::exists(books / (name + Text(format.extension))));
        EXPECT_FALSE(fs::exists(Path(name + Text(format.extension))));
    }
}

// The name and the format say the same: a name typed with a format's extension (or one its files
// carry, .csv and .tsv for Text) chooses that format, and a format chosen afterwards changes the
// extension it finds. Text is written with the column delimiter the name gives, else the settings'
// tab. Each case starts with a format shown, selects the whole name, types one and may choose
// another format.
TEST_F(SaveAsTest, ATypedExtensionChoosesItsFormatAndAChosenFormatChangesTheExtension)
{
    NoDelimiterQuestion();
    constexpr SInt16 kText = 4, kAppleWorks5 = 5, kAppleWorks6 = 6, kRTF = 7, kXML = 8;
    struct Case {
        const char* what;
        SInt16 shown;
        const char* typed;
        SInt16 followed; // what the pop-up shows once the name is typed
        SInt16 chosen;   // then chosen in the pop-up (0: none)
        const char* written;
        SInt16 format;
        char column = '\t'; // the column delimiter of Text
    } const cases[] = {
        {"a text file's name with XML shown", kXML, "report.txt", kText, 0, "report.txt", kText},
        {"an XML name with AppleWorks shown", kAppleWorks6, "name.xml", kXML, 0, "name.xml", kXML},
        {"an extension in capitals", kText, "Data.XML", kXML, 0, "Data.XML", kXML},
        {"XML chosen after a text file's name", kRTF, "report.txt", kText, kXML, "report.xml", kXML},
        {"an extension no format has", kXML, "notes.v2", kXML, kText, "notes.v2", kText},
        {"no extension", kRTF, "plain", kRTF, kXML, "plain", kXML},
        {"a .csv name with AppleWorks shown", kAppleWorks5, "newdata.csv", kText, 0, "newdata.csv", kText, ','},
        {"a .tsv name in capitals with XML shown", kXML, "DATA.TSV", kText, 0, "DATA.TSV", kText},
        {"a .csv name with Text shown", kText, "list.csv", kText, 0, "list.csv", kText, ','},
        {"XML chosen after a .csv name", kRTF, "sums.csv", kText, kXML, "sums.xml", kXML},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mAlerts.clear();
        for (const std::string& name : Files())
            if (name != "Fruit.xlsx")
                fs::remove(Path(name));
        mApp->GetPrefs().SetLastExporter(c.shown);
        headless::PostKey('a', cmdKey);
        headless::PostText(c.typed);
        if (c.chosen)
            MovePopup(PlaceOf(c.chosen) - PlaceOf(c.followed));
        headless::PostKey('\r');
        Do(cmd_SaveAs);
        std::vector<std::string> expected{"Fruit.xlsx", c.written};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Files(), expected);
        EXPECT_EQ(mApp->GetPrefs().GetLastExporter(), c.format);
        const std::string bytes = ReadFile(Path(c.written));
        if (c.format == kText)
            EXPECT_EQ(bytes, std::string("Fruit\nGreen Apple\napple pie\nPlum\n") + c.column + c.column + "crab APPLE\n");
        else
            EXPECT_EQ(bytes.rfind("<?xml", 0), 0u) << bytes.substr(0, 40);
        // Text says it left out the hidden cells; nothing else is said.
        ASSERT_EQ(mAlerts.size(), c.format == kText ? 1u : 0u);
        if (c.format == kText)
            EXPECT_NE(mAlerts[0].text.find(kWorkbookHiddenCells), std::string::npos) << mAlerts[0].text;
    }
    EXPECT_FALSE(fs::exists(Path("name.xml[from Excel]")));
}

// Saving over the file of a workbook open in Grix (its own, through a link or another name, or
// another window's) says so and what the saved copy keeps; Return and Escape keep the file.
TEST_F(SaveAsTest, SavingOverAnOpenWorkbookSaysSoBeforeReplacingIt)
{
    NoDelimiterQuestion();
    const fs::path budget = Path("Budget.xml");
    WriteFile(budget, kOneSheet);
    fs::create_symlink("Budget.xml", Path("Link.xml"));
    fs::create_hard_link(budget, Path("Hard.xml"));
    WriteFile(Path("Other.xml"), kOneSheet);
    SVDocument* shown = Open(budget);
    ASSERT_NE(shown, nullptr);
    const std::string thisWindow = " is the workbook shown in this window. Do you want to replace it? The saved copy "
                                   "keeps only what XML Spreadsheet holds of the workbook as Grix shows it";
    const std::string openInGrix = " is a workbook open in Grix. Do you want to replace it? The saved copy keeps only "
                                   "what XML Spreadsheet holds of the workbook as Grix shows it";
    const std::string standard = " already exists. Do you want to replace it? A file with the same name";
    struct Case {
        const char* what;
        SVWindow* from;
        const char* name; // typed, Return and then Return in the question: the file stays
        std::string asked;
    } const cases[] = {
        {"the proposed name, its own file", shown->GetSVWindow(), nullptr, "\xD2" "Budget.xml\xD3" + thisWindow},
        {"a link to its file", shown->GetSVWindow(), "Link", "\xD2Link.xml\xD3" + thisWindow},
        {"another name of its file", shown->GetSVWindow(), "Hard", "\xD2Hard.xml\xD3" + thisWindow},
        {"another window's file", mWindow, "Budget", "\xD2" "Budget.xml\xD3" + openInGrix},
        {"a file no window shows", shown->GetSVWindow(), "Other", "\xD2Other.xml\xD3" + standard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mAlerts.clear();
        mApp->GetPrefs().SetLastExporter(8);
        if (c.name)
            headless::PostText(c.name);
        headless::PostKey('\r');
        headless::PostKey('\r'); // Cancel, the default: the dialog stays
        headless::PostKey(0x1B);
        c.from->ProcessCommand(cmd_SaveAs, nullptr);
        ASSERT_EQ(mAlerts.size(), 1u);
        EXPECT_EQ(mAlerts[0].id, kCautionAlert);
        EXPECT_EQ(mAlerts[0].text.substr(0, c.asked.size()), c.asked);
        EXPECT_EQ(ReadFile(budget), kOneSheet);
        EXPECT_EQ(ReadFile(Path("Other.xml")), kOneSheet);
    }
    // Escape in the question is Cancel too; Tab and Space choose Replace.
    mAlerts.clear();
    headless::PostKey('\r');
    headless::PostKey(0x1B);
    headless::PostKey('\r');
    headless::PostKey('\t');
    headless::PostKey(' ');
    shown->GetSVWindow()->ProcessCommand(cmd_SaveAs, nullptr);
    EXPECT_EQ(mAlerts.size(), 2u);
    EXPECT_NE(ReadFile(budget), kOneSheet);
    EXPECT_EQ(ReadFile(budget).rfind("<?xml", 0), 0u);
    EXPECT_TRUE(fs::is_symlink(Path("Link.xml")));
    EXPECT_EQ(DocumentCount(), 2u);
}

TEST_F(SaveAsTest, EveryRunStartsTheNamedAreasAgain)
{
    NoDelimiterQuestion();
    SVNamedArea area{};
    while (mDocument->GetNextNamedArea(area)) {
    }
    // A run of the current sheet after names were read to their end still has them all.
    mDocument->DoCopy(false, false);
    ASSERT_TRUE(mDocument->GetNextNamedArea(area));
    EXPECT_EQ(area.sheetIndex, 1);
    EXPECT_EQ(std::string(*area.name, size_t(GetHandleSize(area.name))), "Zeta");
}

TEST_F(DocumentCommandsTest, WhatIsFoundIsScrolledIntoView)
{
    std::string rows;
    for (int row = 1; row <= 200; ++row) {
        const std::string ref = "A" + std::to_string(row);
        rows += "<row r=\"" + std::to_string(row) + "\">"
            + CellText(ref.c_str(), row == 150 ? "needle" : "hay") + "</row>";
    }
    WriteFile(Path("Tall.xlsx"), xlsxtest::WorkbookBuilder().AddSheet("Tall", "<sheetData>" + rows + "</sheetData>").Build());
    SVDocument* tall = Open(Path("Tall.xlsx"));
    ASSERT_NE(tall, nullptr);
    SVCellView* grid = tall->GetSVWindow()->GetGrid()->GetMainCellView();
    ASSERT_EQ(grid->GetScrollPosition().v, 0);
    headless::PostText("needle");
    headless::PostKey('\r');
    tall->GetSVWindow()->ProcessCommand(cmd_Find, nullptr);
    SVCellArea found{};
    tall->GetCurrentSheet()->GetSelection(found);
    EXPECT_EQ(found, Area(150, 1, 150, 1));
    // The cell lies within the pane's frame now.
    ViewRect cell{};
    tall->GetCurrentSheet()->GetSelectionRect(grid->GetZoomFactor(), cell);
    const SInt32 top = grid->GetScrollPosition().v;
    EXPECT_GT(top, 0);
    EXPECT_GE(cell.top, top);
    EXPECT_LE(cell.bottom, top + grid->GetFrameSize().height);
    // Back to the first row.
    tall->GetCurrentSheet()->SetSelection(Area(2, 1, 2, 1), false);
    Boolean extend = false;
    tall->GetSVWindow()->ProcessCommand(cmd_SelectUp, &extend);
    EXPECT_EQ(grid->GetScrollPosition().v, 0);
}

// Close All is there while a document window is open, whichever commander is the target, and
// closes every document window.
TEST_F(DocumentCommandsTest, CloseAllIsEnabledWhileADocumentIsOpen)
{
    WriteFile(Path("Only.xml"), kOneSheet);
    ASSERT_NE(Open(Path("Only.xml")), nullptr);
    mWindow = dynamic_cast<SVDocument*>(LDocument::GetDocumentList().back())->GetSVWindow();
    EXPECT_TRUE(Enabled(cmd_CloseAll));
    EXPECT_TRUE(Enabled(cmd_CloseAll, nullptr, mApp.get()));
    Do(cmd_CloseAll);
    EXPECT_EQ(DocumentCount(), 0u);
    EXPECT_FALSE(Enabled(cmd_CloseAll, nullptr, mApp.get()));
}
