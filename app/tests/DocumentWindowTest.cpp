// The document window: its sheet pop-up, the zoom state and its controls, the
// keys it turns into commands, the header; and documents that arrive while
// the application starts.
#include "app/tests/AppTestSupport.h"

#include "app/SVWindow.h"
#include "framework/ui/LAttachment.h"
#include "framework/ui/LBevelButton.h"
#include "framework/ui/LCmdBevelButton.h"
#include "framework/ui/LEventDispatcher.h"
#include "toolbox/ui/Menus.h"
#include "views/SVCellView.h"
#include "views/SVRowView.h"
#include "views/SVScrollerView.h"

#include <cstring>

using namespace apptest;

namespace {

// Each test drives an open document window and compares what the document, the grid and the header
// controls then report. The fixture opens the sample workbook and keeps its document and window;
// the helpers look the controls up by pane ID on every call. Some tests hand commands or key
// events straight to the window, others post mouse, wheel or key input and drain the queue through
// a dispatcher. Input for a dialog has to be queued before the call that opens it, because that
// call returns only once the dialog has been answered.
const fs::path kSample = fs::path(GRIX_SOURCE_DIR) / "samples" / "sample.xml";

// Remembers the commands that reach the host (the window's keys, passed up to the document).
class CommandRecorder : public LAttachment {
public:
    // The second argument lets the host go on with its own handling after the recorder has run, so
    // recording does not swallow a command.
    CommandRecorder()
        : LAttachment(msg_AnyMessage, true)
    {
    }
    std::vector<std::pair<CommandT, bool>> commands; // with the extend flag when one came

protected:
    void ExecuteSelf(MessageT inMessage, void* ioParam) override
    {
        // Message numbers up to 0xFFFF are dropped before ioParam is touched, so it is read as a
        // Boolean only for larger ones. A null ioParam is recorded as false.
        if (inMessage > 0xFFFF)
            commands.emplace_back(inMessage, ioParam && *static_cast<Boolean*>(ioParam));
    }
};

// Gives the item's text as UTF-8. A failed lookup gives an empty string, so it shows up as a
// mismatch in the caller's comparison.
std::string ItemText(MenuRef inMenu, MenuItemIndex inItem)
{
    CFStringRef text = nullptr;
    if (CopyMenuItemTextAsCFString(inMenu, inItem, &text) != noErr || !text)
        return {};
    std::string utf8 = CFStringUTF8(text);
    // The copy call hands over ownership of the string, so it is released here, after the
    // conversion has made its own copy.
    CFRelease(text);
    return utf8;
}

// Reads the title as a Pascal string of at most 255 bytes. Menu texts come through Core Foundation
// instead, so the two can differ for the same sheet name.
std::string Title(LControl& inControl)
{
    Str255 title;
    inControl.GetDescriptor(title);
    return Text(title);
}

class DocumentWindowTest : public AppFixture {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so the tests use mDocument and
    // mWindow without checking them again.
    void SetUp() override
    {
        AppFixture::SetUp();
        mDocument = Open(kSample);
        ASSERT_NE(mDocument, nullptr);
        mWindow = mDocument->GetSVWindow();
        ASSERT_NE(mWindow, nullptr);
    }
    // A cast to a reference throws std::bad_cast when the pane has another class, so a changed
    // window layout fails the test at once.
    LBevelButton& SheetPopup() { return dynamic_cast<LBevelButton&>(*mWindow->FindPaneByID('PNum')); }
    LCmdBevelButton& ZoomMenu() { return dynamic_cast<LCmdBevelButton&>(*mWindow->FindPaneByID('ZmLv')); }
    LBevelButton& ZoomButton() { return dynamic_cast<LBevelButton&>(*mWindow->FindPaneByID('ZmTo')); }
    // Asks the window for a command's status as a menu update would. Everything starts as off, so
    // a command that nobody answers for reads as disabled and unmarked.
    Boolean Enabled(CommandT inCommand, UInt16* outMark = nullptr)
    {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        mWindow->ProcessCommandStatus(inCommand, enabled, usesMark, mark, name);
        // A mark counts only when the window says it uses one; otherwise the caller gets noMark,
        // whatever the mark variable holds.
        if (outMark)
            *outMark = usesMark ? mark : noMark;
        return enabled;
    }

    SVDocument* mDocument = nullptr;
    SVWindow* mWindow = nullptr;
};

} // namespace

TEST_F(DocumentWindowTest, TheSheetPopupListsAndSwitchesSheets)
{
    MenuRef menu = SheetPopup().GetMacMenuH();
    // Two fixed items, the prompt and a separator, come before the sheets, so sheet n is item n +
    // 2: the two sheets of the sample make four items.
    ASSERT_EQ(CountMenuItems(menu), 4);
    EXPECT_EQ(ItemText(menu, 1), "Go to Sheet\xE2\x80\xA6");
    EXPECT_EQ(ItemText(menu, 3), "Budget");
    EXPECT_EQ(ItemText(menu, 4), "Notes");
    EXPECT_EQ(SheetPopup().GetCurrentMenuItem(), 3);
    EXPECT_EQ(mWindow->GetGrid()->GetSheet(), mDocument->GetSheet(1));

    // The command takes the chosen item number through its parameter, as a pointer to an SInt32;
    // item 4 is sheet 2.
    SInt32 item = 4;
    mWindow->ProcessCommand(cmd_SheetPopup, &item);
    EXPECT_EQ(mDocument->GetCurrentSheetIndex(), 2);
    EXPECT_EQ(mWindow->GetGrid()->GetSheet(), mDocument->GetSheet(2));
    EXPECT_EQ(Title(SheetPopup()), "Notes");
    item = 2; // the separator: the first sheet
    mWindow->ProcessCommand(cmd_SheetPopup, &item);
    EXPECT_EQ(mDocument->GetCurrentSheetIndex(), 1);
    // Sheets that do not exist change nothing; the shown one marks its item again.
    mDocument->ChangeSheet(0);
    // With two sheets, 0 and 3 are the numbers just outside the valid range of 1 to 2.
    mDocument->ChangeSheet(3);
    EXPECT_EQ(mDocument->GetCurrentSheetIndex(), 1);
    // Puts the pop-up out of step with the document by hand. Changing to the sheet that is already
    // shown must still bring the mark back to item 3.
    SheetPopup().SetCurrentMenuItem(1);
    mDocument->ChangeSheet(1);
    EXPECT_EQ(SheetPopup().GetCurrentMenuItem(), 3);
    // "Go to sheet" asks for a number, clamped to the sheets there are.
    headless::PostText("9");
    // The typed 9 and the Return wait in the queue until the command below opens its prompt; 9 is
    // then clamped to sheet 2.
    headless::PostKey('\r');
    item = 1;
    mWindow->ProcessCommand(cmd_SheetPopup, &item);
    EXPECT_EQ(mDocument->GetCurrentSheetIndex(), 2);
}

// The window's pop-ups open on a press and stay open after a click: a later click on an item
// chooses it, Escape or a click elsewhere closes the menu; a press, a drag and a release still
// choose at once.
TEST_F(DocumentWindowTest, ThePopUpsStayOpenAfterAClick)
{
    // The centre of a button, and of item n of its menu, which opens below it (items 20 pixels
    // high from the button's bottom edge; separators 10).
    auto centre = [&](LPane& inButton) {
        Rect frame;
        inButton.CalcPortFrameRect(frame);
        Point p{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
        // Posted mouse events carry global coordinates, while the frame is in port coordinates.
        mWindow->PortToGlobalPoint(p);
        return p;
    };
    auto item = [&](LPane& inButton, int inItem, int inSeparatorsBefore) {
        Rect frame;
        inButton.CalcPortFrameRect(frame);
        // Earlier items add 20 each, separators 10, and the last 10 reaches the middle of the
        // item. Item 4 with one separator before it lies at 2 * 20 + 10 + 10 = 60 below the
        // button, the middle of its band from 50 to 70.
        Point p{SInt16(frame.bottom + (inItem - 1 - inSeparatorsBefore) * 20 + inSeparatorsBefore * 10 + 10),
            SInt16(frame.left + 30)};
        mWindow->PortToGlobalPoint(p);
        return p;
    };
    using grix::display::InputKind;
    const Point sheet = centre(SheetPopup()), budget = item(SheetPopup(), 3, 1), notes = item(SheetPopup(), 4, 1);
    const Point zoom = centre(ZoomMenu()), half = item(ZoomMenu(), 5, 1);
    struct Case {
        const char* how;
        std::vector<std::pair<InputKind, Point>> input;
        std::vector<UInt8> keys;
        SInt16 sheet;
        UInt32 zoom;
    };
    // The cases share one window and are not reset, so their order matters. The first one chooses
    // sheet 2, which Escape and the outside click must leave alone; the drag returns to sheet 1,
    // and the zoom case keeps it. A Point lists v before h, so {700, 20} is 700 down and 20
    // across.
    const Case cases[] = {
        {"a click on the sheet pop-up, then on a sheet",
         {{InputKind::kMouseDown, sheet}, {InputKind::kMouseUp, sheet}, {InputKind::kMouseDown, notes},
          {InputKind::kMouseUp, notes}}, {}, 2, kZoom100},
        {"a click on the sheet pop-up, then Escape", {{InputKind::kMouseDown, sheet}, {InputKind::kMouseUp, sheet}},
         {0x1B}, 2, kZoom100},
        {"a click on the sheet pop-up, then outside",
         {{InputKind::kMouseDown, sheet}, {InputKind::kMouseUp, sheet}, {InputKind::kMouseDown, Point{700, 20}},
          {InputKind::kMouseUp, Point{700, 20}}}, {}, 2, kZoom100},
        {"a drag from the sheet pop-up to a sheet",
         {{InputKind::kMouseDown, sheet}, {InputKind::kMouseMove, budget}, {InputKind::kMouseUp, budget}}, {}, 1,
         kZoom100},
        {"a click on the zoom pop-up, then on 50 %",
         {{InputKind::kMouseDown, zoom}, {InputKind::kMouseUp, zoom}, {InputKind::kMouseDown, half},
          {InputKind::kMouseUp, half}}, {}, 1, 5000},
    };
    LEventDispatcher dispatcher;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The whole gesture is queued before anything is dispatched, so the later clicks and keys
        // are already waiting when the press opens the menu.
        for (const auto& [kind, where] : c.input)
            headless::PostMouse(kind, where);
        for (UInt8 key : c.keys)
            headless::PostKey(key);
        EventRecord event{};
        // The loop ends when no event is left; the guard stops it after 100 events, so a steady
        // stream of them cannot hang the test.
        for (int guard = 0; guard < 100 && WaitNextEvent(everyEvent, &event, 0, nullptr); ++guard)
            dispatcher.DispatchEvent(event);
        EXPECT_EQ(mDocument->GetCurrentSheetIndex(), c.sheet);
        EXPECT_EQ(mWindow->GetZoom(), c.zoom);
    }
}

TEST_F(DocumentWindowTest, SheetNamesAreShownAsTheyAre)
{
    const fs::path file = Path("names.xml");
    // In the Menu Manager's item strings a semicolon separates items, a parenthesis disables one
    // and a slash sets a key equivalent. A name passed on as such a string would be split or cut,
    // so this one holds all of them, plus two Greek letters.
    WriteFile(file, "<?xml version=\"1.0\"?><Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                    "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">"
                    "<Worksheet ss:Name=\"Q1;(draft)/\xCE\xB1\xCE\xB2\"><Table><Row><Cell><Data ss:Type=\"String\">x"
                    "</Data></Cell></Row></Table></Worksheet></Workbook>");
    SVDocument* document = Open(file);
    ASSERT_NE(document, nullptr);
    auto& popup = dynamic_cast<LBevelButton&>(*document->GetSVWindow()->FindPaneByID('PNum'));
    EXPECT_EQ(ItemText(popup.GetMacMenuH(), 3), "Q1;(draft)/\xCE\xB1\xCE\xB2");
    // The title shows one question mark for each Greek letter, not one for each of their four
    // UTF-8 bytes.
    EXPECT_EQ(Title(popup), "Q1;(draft)/??");
}

// A format without sheet names (AppleWorks, delimited text) holds one sheet: the pop-up and its
// menu call it by the document's name, as the window's title does.
TEST_F(DocumentWindowTest, ASheetWithoutANameIsCalledByItsDocument)
{
    const fs::path ledger = Path("Ledger 2024.cwk");
    // The copy gets a file name of its own, with a space in it, and that name is what the pop-up
    // has to show.
    fs::copy_file(fs::path(GRIX_SOURCE_DIR) / "plugins/appleworks/tests/seeds/sample5.cwk", ledger);
    const fs::path prices = Path("Prices.csv");
    WriteFile(prices, "Item,Price\nTea,2.50\n");
    // No input is queued for an import prompt here, so the delimited file has to open without
    // asking.
    mApp->GetPrefs().GetImportDelimData()->askEachTime = 0;
    for (const fs::path& file : {ledger, prices}) {
        SCOPED_TRACE(file.filename().string());
        SVDocument* document = Open(file);
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(document->GetSheetCount(), 1);
        auto& popup = dynamic_cast<LBevelButton&>(*document->GetSVWindow()->FindPaneByID('PNum'));
        EXPECT_EQ(ItemText(popup.GetMacMenuH(), 3), file.filename().string());
        EXPECT_EQ(Title(popup), file.filename().string());
        EXPECT_EQ(document->GetSheetDisplayName(document->GetSheet(1)), file.filename().string());
    }
}

TEST_F(DocumentWindowTest, ZoomCommandsButtonAndMenu)
{
    EXPECT_EQ(mWindow->GetZoom(), kZoom100);
    EXPECT_EQ(ZoomMenu().GetCurrentMenuItem(), 7);
    struct Case {
        UInt32 zoom;
        const char* title;
        SInt32 item;
    };
    // Zoom is held in hundredths of a percent, so 2505 reads as 25.05 with its zero kept. A value
    // with an item of its own marks that item, such as 2500 on item 4; 2505, 12345 and 160000 have
    // none and fall to item 11.
    const Case cases[] = {{10000, "100.00", 7}, {2505, "25.05", 11}, {12345, "123.45", 11}, {2500, "25.00", 4},
        {40000, "400.00", 9}, {160000, "1600.00", 11}, {7500, "75.00", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        mWindow->SetZoom(c.zoom);
        EXPECT_EQ(Title(ZoomButton()), c.title);
        EXPECT_EQ(ZoomMenu().GetCurrentMenuItem(), c.item);
        EXPECT_EQ(mWindow->GetGrid()->GetZoom(), c.zoom);
        UInt16 mark = noMark;
        Enabled(cmd_ZoomOther, &mark);
        // The command's mark must agree with the pop-up: cmd_ZoomOther is checked exactly when
        // item 11 is current.
        EXPECT_EQ(mark == checkMark, c.item == 11);
    }
    mWindow->SetZoom(kZoomMaximum);
    EXPECT_FALSE(Enabled(cmd_ZoomIn));
    EXPECT_TRUE(Enabled(cmd_ZoomOut));
    // The step is also called directly, past the disabled command, and must leave the zoom at its
    // limit.
    mWindow->ZoomIn();
    EXPECT_EQ(mWindow->GetZoom(), kZoomMaximum);
    mWindow->SetZoom(kZoomMinimum);
    EXPECT_FALSE(Enabled(cmd_ZoomOut));
    mWindow->ZoomOut();
    EXPECT_EQ(mWindow->GetZoom(), kZoomMinimum);
    // Steps from between the steps.
    const std::pair<UInt32, UInt32> ins[] = {{1000, 2500}, {2500, 5000}, {9999, 10000}, {10000, 20000}, {90000, 160000}};
    for (const auto& [from, to] : ins) {
        mWindow->SetZoom(from);
        mWindow->ZoomIn();
        EXPECT_EQ(mWindow->GetZoom(), to) << from;
    }
    // Zooming out takes the next step strictly below: 10001 goes to 10000, but 10000 itself goes
    // on to 7500.
    const std::pair<UInt32, UInt32> outs[] = {{200000, 160000}, {10001, 10000}, {10000, 7500}, {5000, 2500}};
    for (const auto& [from, to] : outs) {
        mWindow->SetZoom(from);
        mWindow->ZoomOut();
        EXPECT_EQ(mWindow->GetZoom(), to) << from;
    }
    EXPECT_EQ(SVWindow::ZoomItemToCommand(1), cmd_FitToPage);
    EXPECT_EQ(SVWindow::ZoomItemToCommand(7), cmd_Zoom100);
    EXPECT_EQ(SVWindow::ZoomItemToCommand(11), cmd_ZoomOther);
    // Items 3 and 10 lie inside the menu's range but carry no command; -1, 0 and 12 lie outside
    // it.
    for (SInt32 item : {-1, 0, 3, 10, 12})
        EXPECT_EQ(SVWindow::ZoomItemToCommand(item), cmd_Nothing) << item;
}

TEST_F(DocumentWindowTest, FitModesStayUntilAFixedZoomIsChosen)
{
    mWindow->ProcessCommand(cmd_FitToPage, nullptr);
    EXPECT_TRUE(mWindow->IsFitToPageOn());
    EXPECT_EQ(ZoomMenu().GetCurrentMenuItem(), 1);
    UInt16 mark = noMark;
    Enabled(cmd_FitToPage, &mark);
    EXPECT_EQ(mark, checkMark);
    Enabled(cmd_Zoom100, &mark);
    EXPECT_EQ(mark, noMark);
    // A zoom step is a fixed zoom: the fit mode ends, and a resize keeps the zoom.
    for (CommandT step : {cmd_ZoomIn, cmd_ZoomOut}) {
        // Switched on again in each pass, because the step of the pass before has ended the mode.
        mWindow->ProcessCommand(cmd_FitToPage, nullptr);
        mWindow->ProcessCommand(step, nullptr);
        EXPECT_FALSE(mWindow->IsFitToPageOn());
        EXPECT_NE(ZoomMenu().GetCurrentMenuItem(), 1);
        const UInt32 zoom = mWindow->GetZoom();
        // A fit mode that was still active would follow the new window size, so an unchanged zoom
        // shows that it is really off. The size is restored afterwards, so both passes start
        // alike.
        mWindow->ResizeFrameBy(-40, -30, true);
        EXPECT_EQ(mWindow->GetZoom(), zoom);
        mWindow->ResizeFrameBy(40, 30, true);
    }
    // Choosing the other fit mode must replace the first; the two are never on together here.
    mWindow->ProcessCommand(cmd_FitToWidth, nullptr);
    EXPECT_FALSE(mWindow->IsFitToPageOn());
    EXPECT_TRUE(mWindow->IsFitToWidthOn());
    SInt32 item = 8; // 200 %
    mWindow->ProcessCommand(cmd_ZoomMenu, &item);
    EXPECT_FALSE(mWindow->IsFitToWidthOn());
    EXPECT_EQ(mWindow->GetZoom(), 20000u);
    Enabled(cmd_Zoom200, &mark);
    EXPECT_EQ(mark, checkMark);
}

TEST_F(DocumentWindowTest, TheZoomDialogTakesPercentWithinTheLimits)
{
    struct Case {
        const char* typed;
        UInt8 key;
        bool confirmed;
        UInt32 zoom;
    };
    // The dialog takes whole percent and gives back hundredths: 150 becomes 15000. Below the
    // range, 1 is raised to 25 %, and above it, 5000 is lowered to 1600 %. Escape returns false
    // and leaves the caller's 12300 as it was.
    const Case cases[] = {{"150", '\r', true, 15000}, {"1", '\r', true, 2500}, {"5000", '\r', true, 160000},
        {"-5", '\r', true, 160000}, {"300", 0x1B, false, 12300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        UInt32 zoom = 12300;
        headless::PostKey('a', cmdKey); // the preset is selected: typing replaces it
        headless::PostText(c.typed);
        headless::PostKey(c.key);
        EXPECT_EQ(mWindow->AskForZoom(zoom), c.confirmed);
        EXPECT_EQ(zoom, c.zoom);
    }
}

TEST_F(DocumentWindowTest, KeysBecomeTheDocumentsCommands)
{
    auto* recorder = new CommandRecorder;
    // The document owns the attachment from here on and deletes it with itself, so the test must
    // not delete the recorder.
    mDocument->AddAttachment(recorder);
    struct Case {
        UInt8 key;
        UInt16 modifiers;
        CommandT command; // cmd_Nothing: not the window's
        bool extend;
    };
    // A plain arrow moves the selection and Shift extends it, while Command turns the same arrows
    // into sheet changes. Command with Shift belongs to neither group and has to be left
    // unhandled.
    const Case cases[] = {
        {kLeftArrowCharCode, 0, cmd_SelectLeft, false},
        {kRightArrowCharCode, shiftKey, cmd_SelectRight, true},
        {kUpArrowCharCode, 0, cmd_SelectUp, false},
        {kDownArrowCharCode, shiftKey, cmd_SelectDown, true},
        {kLeftArrowCharCode, cmdKey, cmd_PreviousSheet, false},
        {kRightArrowCharCode, cmdKey, cmd_NextSheet, false},
        {kUpArrowCharCode, cmdKey, cmd_FirstSheet, false},
        {kDownArrowCharCode, cmdKey, cmd_LastSheet, false},
        {kRightArrowCharCode, cmdKey | shiftKey, cmd_Nothing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.key));
        recorder->commands.clear();
        // The fields are what, message, when, where and modifiers; the character code sits in the
        // low byte of the message.
        EventRecord event{keyDown, UInt32(c.key), 0, {0, 0}, c.modifiers};
        const Boolean handled = mWindow->HandleKeyPress(event);
        if (c.command == cmd_Nothing) {
            EXPECT_FALSE(handled);
            EXPECT_TRUE(recorder->commands.empty());
            continue;
        }
        EXPECT_TRUE(handled);
        ASSERT_EQ(recorder->commands.size(), 1u);
        EXPECT_EQ(recorder->commands[0].first, c.command);
        EXPECT_EQ(recorder->commands[0].second, c.extend);
    }
    // Zoom keys stay in the window.
    mWindow->SetZoom(kZoom100);
    // Both characters must zoom in, with Shift held only for the plus. Two steps from 100 % lead
    // over 200 % to 400 %, and the minus below takes one of them back.
    for (UInt8 key : {UInt8('='), UInt8('+')}) {
        EventRecord event{keyDown, key, 0, {0, 0}, UInt16(cmdKey | (key == '+' ? shiftKey : 0))};
        EXPECT_TRUE(mWindow->HandleKeyPress(event));
    }
    EXPECT_EQ(mWindow->GetZoom(), 40000u);
    EventRecord minus{keyDown, '-', 0, {0, 0}, cmdKey};
    mWindow->HandleKeyPress(minus);
    EXPECT_EQ(mWindow->GetZoom(), 20000u);
}

TEST_F(DocumentWindowTest, TheHeaderGivesItsRoomToTheGrid)
{
    SDimension16 before = mWindow->GetGrid()->GetFrameSize();
    const SPoint32 beforeAt = mWindow->GetGrid()->GetFrameLocation();
    mWindow->ProcessCommand(cmd_ToggleHeader, nullptr);
    EXPECT_FALSE(mWindow->IsHeaderVisible());
    EXPECT_FALSE(mWindow->FindPaneByID('Head')->IsVisible());
    const SPoint32 after = mWindow->GetGrid()->GetFrameLocation();
    // The grid moves up by the 33 pixels the header took and grows by the same amount, so its
    // bottom edge stays where it was.
    EXPECT_EQ(after.v, beforeAt.v - 33);
    EXPECT_EQ(mWindow->GetGrid()->GetFrameSize().height, before.height + 33);
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name{};
    // The status call also supplies the menu item's text, which has to offer the opposite of the
    // current state.
    mWindow->ProcessCommandStatus(cmd_ToggleHeader, enabled, usesMark, mark, name);
    EXPECT_EQ(Text(name), "Show Header");
    mWindow->ProcessCommand(cmd_ToggleHeader, nullptr);
    EXPECT_EQ(mWindow->GetGrid()->GetFrameSize().height, before.height);
}

// Uses the plain application fixture, because the window fixture would already have opened a
// document and upset the counts.
TEST_F(AppFixture, DocumentsThatArriveWhileStartingAreAllOpenedAfterwards)
{
    const fs::path second = Path("Second.xml");
    // An FSRef can be made only for a file that exists, so the second document is a real copy
    // under another name.
    fs::copy_file(kSample, second);
    for (const fs::path& file : {kSample, second}) {
        AEDescList list;
        ASSERT_EQ(AECreateList(nullptr, 0, false, &list), noErr);
        FSRef ref;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(file.c_str()), &ref, nullptr), noErr);
        // Index 0 appends to the list. Each file goes out in a list of its own, so two separate
        // requests have to be held, not just the last one.
        ASSERT_EQ(AEPutPtr(&list, 0, typeFSRef, &ref, sizeof ref), noErr);
        mApp->OpenOrPrintDocList(list, ae_OpenDoc);
        // The list is disposed of before the documents open, so the held requests must not depend
        // on it.
        AEDisposeDesc(&list);
    }
    EXPECT_EQ(DocumentCount(), 0u); // held while starting
    // Finishing the start is what opens the held documents; no further request is sent.
    mApp->Initialize();
    EXPECT_EQ(DocumentCount(), 2u);
}

TEST_F(DocumentWindowTest, TheWheelScrollsTheGridByRows)
{
    std::string rows;
    // At 12 pixels a row, 200 rows make 2400 pixels, enough for the grid to scroll without
    // reaching its end.
    for (int row = 1; row <= 200; ++row)
        rows += "<Row><Cell><Data ss:Type=\"Number\">" + std::to_string(row) + "</Data></Cell></Row>";
    const fs::path tall = Path("tall.xml");
    WriteFile(tall, "<?xml version=\"1.0\"?><Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                    "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet ss:Name=\"Tall\"><Table>"
            + rows + "</Table></Worksheet></Workbook>");
    SVDocument* document = Open(tall);
    ASSERT_NE(document, nullptr);
    // The fixture's window pointer now means the tall document's window; mDocument still names the
    // sample.
    mWindow = document->GetSVWindow();
    Rect bounds;
    mWindow->GetGlobalBounds(bounds);
    grix::display::Input wheel;
    wheel.kind = grix::display::InputKind::kWheel;
    // The wheel event goes to the middle of the window, which lies over the grid.
    wheel.where = Point{SInt16((bounds.top + bounds.bottom) / 2), SInt16((bounds.left + bounds.right) / 2)};
    wheel.wheelDelta = -1; // towards the user: down
    grix::display::PostInput(wheel);
    grix::display::PostInput(wheel);
    LEventDispatcher dispatcher;
    EventRecord event{};
    for (int guard = 0; guard < 100 && WaitNextEvent(everyEvent, &event, 0, nullptr); ++guard)
        dispatcher.DispatchEvent(event);
    // Three rows a notch (the sheet's default row height, 12 pixels), the row header alongside.
    SVScrollerView* grid = mWindow->GetGrid();
    // Two notches of three rows at 12 pixels make 2 * 3 * 12 = 72.
    EXPECT_EQ(grid->GetMainCellView()->GetScrollPosition().v, 72);
    EXPECT_EQ(grid->GetRowView(0)->GetScrollPosition().v, 72);
    wheel.wheelDelta = 1;
    grix::display::PostInput(wheel);
    for (int guard = 0; guard < 100 && WaitNextEvent(everyEvent, &event, 0, nullptr); ++guard)
        dispatcher.DispatchEvent(event);
    // One notch back takes off 36 of the 72, which shows that the wheel moves from the current
    // position.
    EXPECT_EQ(grid->GetMainCellView()->GetScrollPosition().v, 36);
}
