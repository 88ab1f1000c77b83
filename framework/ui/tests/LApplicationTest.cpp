// The application's event loop on a headless screen, driven by scripts of
// input and Apple events: start-up, documents from 'odoc', menu commands by
// mouse and by key following command status, quitting with unsaved changes,
// and a command that pumps events while it runs.
#include "framework/ui/LDocApplication.h"
#include "framework/ui/LDocument.h"
#include "framework/ui/LEventDispatcher.h"
#include "framework/ui/LMenu.h"
#include "framework/ui/LMenuBar.h"
#include "framework/ui/LPeriodical.h"
#include "framework/ui/tests/TimedPeriodical.h"
#include "framework/ui/LSingleDoc.h"
#include "framework/ui/LWindow.h"
#include "framework/core/LFile.h"
#include "testing/Corpus.h"
#include "toolbox/display/Display.h"
#include "toolbox/display/HeadlessBackend.h"
#include "toolbox/events/AppleEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Theme.h"
#include "toolbox/ui/Windows.h"

#include "toolbox/ui/tests/HeadlessScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using grix::display::Input;
using grix::display::InputKind;

namespace {

using headless::PostKey;
using headless::PostMouse;

// These IDs must match the menus in the resource file that SetUp opens. kRecentMenu also serves
// TestApp, which uses it to pick out the synthetic commands it answers.
constexpr MenuID kFileMenu = 129, kEditMenu = 130, kRecentMenu = 200;

// One log is shared by documents, applications and test bodies, so a single comparison checks the
// order of events across all of them. SetUp empties it, and tests that loop over cases empty it
// again for each case.
std::vector<std::string> gLog;

// Reads a Pascal string: the first byte is the length and the characters follow, with no
// terminator to rely on. The bytes 3, 'a', 'b', 'c' give "abc".
std::string NameOf(ConstStr255Param inName)
{
    return std::string(reinterpret_cast<const char*>(inName + 1), inName[0]);
}

// A document without a window or file that logs its saves and its end. The tests create it with
// new and mostly keep no owner: closing the document is what deletes it.
class TestDoc : public LDocument {
public:
    TestDoc(LCommander* inSuper, std::string inName)
        : LDocument(inSuper)
        , mName(std::move(inName))
    {
        SetSpecified(true);
    }
    // Logged from the destructor, so "close" means the object is really gone, whichever way it
    // went: a close, a quit or a plain delete in a test.
    ~TestDoc() override { gLog.push_back("close " + mName); }
    void GetDescriptor(Str255 outDescriptor) const override
    {
        // The length has to fit one byte and the characters the 255 that follow it, so names given
        // to TestDoc must be no longer than 255 bytes.
        outDescriptor[0] = UInt8(mName.size());
        std::copy(mName.begin(), mName.end(), outDescriptor + 1);
    }
    void DoSave() override
    {
        gLog.push_back("save " + mName);
        // Leaves the document unmodified, as a finished save must; otherwise the close that
        // follows would find changes still pending.
        SetModified(false);
    }

private:
    std::string mName;
};

// An application whose hooks let a test act from inside the event loop: onInitialize posts the
// script once Run has begun, and onKey plays a command of any length when a posted key arrives.
// What it opens, makes and obeys goes to gLog.
class TestApp : public LDocApplication {
public:
    std::function<void()> onInitialize;
    std::function<void(char)> onKey;
    Boolean boldEnabled = true;
    Boolean boldOn = false;
    // Written only while 'Bold' is being obeyed. It stays false when the command never runs, so it
    // means something only together with "bold" in the log.
    bool titleLitDuringCommand = false;

    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override
    {
        ResIDT menu = 0;
        SInt16 item = 0;
        if (inCommand == 'Bold') {
            boldOn = !boldOn;
            gLog.push_back("bold");
            // A command (a modal dialog above all) runs with the menu's title back as it was.
            Rect title{};
            grix::ui::MenuTitleBounds(kEditMenu, &title);
            const RGBColor lit = grix::ui::Colour(grix::ui::ThemeColour::kHighlight);
            // Theme channels are 16 bits wide and screen pixels pack 8 bits each as red, green,
            // blue. A channel of 0xFFFF becomes 0xFF, so pure red would be 0xFF0000.
            const UInt32 litPixel = UInt32(lit.red >> 8) << 16 | UInt32(lit.green >> 8) << 8 | UInt32(lit.blue >> 8);
            titleLitDuringCommand = grix::display::TheScreen().PixelAt(SInt16(title.left + 3), 3) == litPixel;
            return true;
        }
        // The call fills menu and item, so it has to stand before the test of menu. Item 2 of menu
        // 200 has no command of its own, arrives as a synthetic one and logs "recent 2".
        if (IsSyntheticCommand(inCommand, menu, item) && menu == kRecentMenu) {
            gLog.push_back("recent " + std::to_string(item));
            return true;
        }
        return LDocApplication::ObeyCommand(inCommand, ioParam);
    }
    // Keep this in step with ObeyCommand: a command handled there but not enabled here would show
    // disabled in its menu and could not be chosen by mouse or key.
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName) override
    {
        ResIDT menu = 0;
        SInt16 item = 0;
        if (inCommand == 'Bold') {
            outEnabled = boldEnabled;
            outUsesMark = true;
            // The mark is set in both states, so turning 'Bold' off takes the check mark away
            // instead of leaving the old one.
            outMark = boldOn ? checkMark : noMark;
        } else if (IsSyntheticCommand(inCommand, menu, item) && menu == kRecentMenu) {
            outEnabled = true;
        } else {
            LDocApplication::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
        }
    }
    // Takes each key that gets this far, hook or no hook, so that none is passed on. The mask
    // keeps the character code in the low byte of the message and drops the key code above it.
    Boolean HandleKeyPress(const EventRecord& inKeyEvent) override
    {
        if (onKey)
            onKey(char(inKeyEvent.message & charCodeMask));
        return true;
    }
    void OpenDocument(FSSpec* inFile) override
    {
        // Only the name is used; the file is never read. The new document hangs under the
        // application as its commander, and the pointer is dropped because quitting closes it.
        gLog.push_back("open " + NameOf(inFile->name));
        new TestDoc(this, NameOf(inFile->name));
    }
    LDocument* MakeNewDocument() override
    {
        gLog.push_back("new");
        return new TestDoc(this, "untitled");
    }

protected:
    // Called from within Run, before launch documents are opened. Tests post mouse input from this
    // hook because the positions of the menu titles can be asked for by then.
    void Initialize() override
    {
        gLog.push_back("initialize");
        if (onInitialize)
            onInitialize();
    }
};

// A document in a window with a close box, bound to a file.
class TestWindowDoc : public LSingleDoc {
public:
    TestWindowDoc(LCommander* inSuper, const FSSpec& inFile)
        : LSingleDoc(inSuper)
    {
        SetFile(new LFile(inFile));
        SetSpecified(true);
        SWindowInfo info;
        info.bounds = Rect{ 100, 100, 250, 400 };
        info.attributes = windAttr_CloseBox | windAttr_Targetable | windAttr_Regular;
        // Copies the length byte along with the characters, hence the + 1: "Sales.xls" takes 10
        // bytes.
        std::copy(inFile.name, inFile.name + inFile.name[0] + 1, info.title);
        // The document is the window's commander, so a close asked of the window can reach the
        // document, and the document's chain leads on to the application.
        mWindow = new LWindow(info, this);
        mWindow->Show();
    }
    ~TestWindowDoc() override { gLog.push_back("close"); }
    // The target is noted before the inherited method puts up the real alert, so the log shows who
    // was the target when the question arose. The answer comes from keys the test has posted.
    ESaveAnswer AskSaveChanges(Boolean inQuitting) override
    {
        gLog.push_back(LCommander::GetTarget() == GetWindow() ? "ask, window is target" : "ask");
        return LSingleDoc::AskSaveChanges(inQuitting);
    }
    void DoSave() override
    {
        gLog.push_back("save");
        SetModified(false);
    }
};

// The caller owns the result and must release it with AEDisposeDesc. Failures are reported with
// EXPECT because ASSERT cannot be used in a function that returns a value.
AppleEvent MakeEvent(AEEventID inID)
{
    AppleEvent event{ typeNull, nullptr };
    EXPECT_EQ(AECreateAppleEvent(kCoreEventClass, inID, nullptr, kAutoGenerateReturnID, kAnyTransactionID, &event),
        noErr);
    return event;
}

// Only puts the event in the queue; it is handled when a loop next gets to it. To have an event
// handled at once, the quit test uses AESend instead.
void QueueEvent(AEEventID inID)
{
    AppleEvent event = MakeEvent(inID);
    EXPECT_EQ(grix::events::QueueAppleEvent(event), noErr);
    AEDisposeDesc(&event);
}

// A headless screen, empty queues and the test menus' resource file.
class AppScript : public ::testing::Test {
protected:
    // Windows, menus, dialogs and event queues are state of the whole process, so each is reset
    // here in case an earlier test left something behind. The display variables are set first, to
    // be in place when InitWindows runs.
    void SetUp() override
    {
        setenv("GRIX_DISPLAY", "headless", 1);
        setenv("GRIX_SCREEN", "640x480", 1);
        grix::ui::InitWindows();
        grix::ui::ResetWindows();
        grix::ui::ResetMenus();
        grix::ui::ResetDialogs();
        grix::events::ResetEventState();
        grix::events::ResetAppleEvents();
        gLog.clear();
        FSRef ref;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_TEST_LAYOUTS), &ref, nullptr), noErr);
        HFSUniStr255 dataFork;
        FSGetDataForkName(&dataFork);
        // Opened read-only and kept open for the whole test, since menus are loaded from it by ID.
        // A failed ASSERT here keeps the test body from running.
        ASSERT_EQ(FSOpenResourceFile(&ref, dataFork.length, dataFork.unicode, fsRdPerm, &mFile), noErr);
    }
    // Applications and menus are locals of the test bodies, so they are already destroyed when the
    // resource file they were loaded from is closed.
    void TearDown() override
    {
        CloseResFile(mFile);
        grix::ui::ResetMenus();
        grix::events::ResetEventState();
        grix::events::ResetAppleEvents();
    }

    // Points are written vertical first. A title with top 0, bottom 20, left 40 and right 80 gives
    // v 10, h 60.
    static Point TitleCentre(MenuID inMenu)
    {
        Rect title{};
        EXPECT_TRUE(grix::ui::MenuTitleBounds(inMenu, &title));
        return Point{ SInt16((title.top + title.bottom) / 2), SInt16((title.left + title.right) / 2) };
    }
    // Items are 20 pixels high from 4 pixels below the bar's last line.
    static Point ItemCentre(MenuID inMenu, int inItem)
    {
        Rect title{};
        EXPECT_TRUE(grix::ui::MenuTitleBounds(inMenu, &title));
        // For item 2 the vertical part is the bar height - 1 + 4 + 20 + 10, that is 33 pixels
        // below the bar height: the middle of the second row. The horizontal part only has to fall
        // inside the menu.
        return Point{ SInt16(grix::ui::kMenuBarHeight - 1 + 4 + (inItem - 1) * 20 + 10), SInt16(title.left + 30) };
    }

    SInt16 mFile = -1;
};

TEST_F(AppScript, StartsUpOpensLaunchDocumentsAndClosesThemOnQuit)
{
    grixtest::ScratchDir scratch;
    const std::string a = (scratch.Path() / "a.xls").string(), b = (scratch.Path() / "b.csv").string();
    std::ofstream(a) << "1";
    std::ofstream(b) << "2";
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        { "files named", { a, b }, { "initialize", "open a.xls", "open b.csv", "close a.xls", "close b.csv" } },
        { "no files: a new document", {}, { "initialize", "new", "close untitled" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gLog.clear();
        TestApp app;
        EXPECT_EQ(app.GetState(), EProgramState::StartingUp);
        // Launch files go into the queue before the quit, so the documents are open by the time
        // the quit closes them. An empty list still counts as a launch and brings the untitled
        // document.
        grix::events::QueueLaunchEvents(c.files);
        QueueEvent(kAEQuitApplication);
        app.Run();
        EXPECT_EQ(app.GetState(), EProgramState::Quitting);
        EXPECT_EQ(gLog, c.log);
        // The document list is shared by the whole process; anything left in it would carry over
        // into the next case.
        EXPECT_TRUE(LDocument::GetDocumentList().empty());
    }
}

// A turn of the loop sleeps until the earliest deadline of the periodicals; at rest (none has one)
// it asks the back end to wait for input alone, so nothing wakes the program.
TEST_F(AppScript, TheLoopSleepsUntilTheNextDeadlineAndAtRestUntilInput)
{
    TestApp app;
    // Fixes the clock, so the waits below come out as exact numbers and not as whatever time the
    // test happens to take.
    grix::text::SetScriptedTickCount(5000);
    TimedPeriodical idle(LPeriodical::kNoDeadline);
    idle.StartIdling();
    EXPECT_EQ(app.GetWakeDeadline(), LPeriodical::kNoDeadline);
    app.ProcessNextEvent();
    EXPECT_EQ(grix::display::Headless()->LastWait(), grix::display::kWaitForever);
    // Three ticks remain, 5003 - 5000, and at 60 ticks a second that is 3 * 1000 / 60 = 50 ms. The
    // idle periodical is still running, which shows that one without a deadline does not hide
    // another's.
    TimedPeriodical blink(5003);
    blink.StartIdling();
    EXPECT_EQ(app.GetWakeDeadline(), 5003u);
    app.ProcessNextEvent();
    EXPECT_EQ(grix::display::Headless()->LastWait(), 50u); // three ticks
    TimedPeriodical each(LPeriodical::kEachTurn);
    each.StartRepeating();
    // A periodical wanting every turn has no date of its own: the wake time becomes now plus the
    // application's sleep time, even though blink is still running with 5003.
    EXPECT_EQ(app.GetWakeDeadline(), 5000u + app.GetSleepTime());
    grix::text::SetScriptedTickCount(0);
}

TEST_F(AppScript, MenuItemsByMouseAndKeyFollowCommandStatus)
{
    struct Case {
        const char* what;
        bool byKey;
        MenuID menu;
        int item;
        UInt8 key;
        bool enabled;
        std::vector<std::string> log;
    };
    // The disabled cases expect the log to stop at "initialize", so neither way in may reach
    // ObeyCommand. The submenu case leaves 'Bold' enabled and off, which is what the checks on the
    // Edit menu after Run then find.
    const Case cases[] = {
        { "mouse, enabled", false, kEditMenu, 2, 0, true, { "initialize", "bold" } },
        { "mouse, disabled", false, kEditMenu, 2, 0, false, { "initialize" } },
        { "key, enabled", true, kEditMenu, 2, 'b', true, { "initialize", "bold" } },
        { "key, disabled", true, kEditMenu, 2, 'b', false, { "initialize" } },
        { "key of a submenu item without a command", true, kRecentMenu, 2, 'r', true, { "initialize", "recent 2" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gLog.clear();
        grix::events::ResetEventState();
        TestApp app;
        app.boldEnabled = c.enabled;
        // The input is posted first and the quit last, so the loop handles the menu choice before
        // it ends. The hook captures c by reference, which is valid because Run returns within the
        // same iteration.
        app.onInitialize = [&c] {
            if (c.byKey) {
                PostKey(c.key, cmdKey);
            } else {
                // Press on the title, drag to the item, release there: the choice is made by where
                // the button comes up.
                PostMouse(InputKind::kMouseDown, TitleCentre(c.menu));
                PostMouse(InputKind::kMouseMove, ItemCentre(c.menu, c.item));
                PostMouse(InputKind::kMouseUp, ItemCentre(c.menu, c.item));
            }
            QueueEvent(kAEQuitApplication);
        };
        app.Run();
        EXPECT_EQ(gLog, c.log);
        EXPECT_FALSE(app.titleLitDuringCommand);
        // The menu shows the status as the last update left it.
        MenuRef edit = GetMenuHandle(kEditMenu);
        // Item 2 of the Edit menu is 'Bold'. After an enabled case it must carry the check mark,
        // since obeying the command turned boldOn on.
        EXPECT_EQ(IsMenuItemEnabled(edit, 2), c.enabled);
        CharParameter mark = 0;
        GetItemMark(edit, 2, &mark);
        EXPECT_EQ(mark, app.boldOn ? checkMark : noMark);
        EXPECT_TRUE(IsMenuItemEnabled(GetMenuHandle(kFileMenu), 5)); // Quit, from the application
        EXPECT_FALSE(IsMenuItemEnabled(GetMenuHandle(kFileMenu), 3)); // Close: no document answers
    }
}

TEST_F(AppScript, QuitAsksAboutUnsavedChangesAsTheSaveOptionSays)
{
    struct Case {
        const char* what;
        DescType saveOption;
        bool modified;
        UInt8 answerKey; // 0: no question may be asked
        OSErr result;
        std::vector<std::string> log;
    };
    // Only the cancelled case leaves the document open: it returns userCanceledErr, logs nothing
    // and must not put the application in the Quitting state.
    const Case cases[] = {
        { "ask, Save (Return)", kAEAsk, true, kReturnCharCode, noErr, { "save a", "close a" } },
        { "ask, Cancel (Escape)", kAEAsk, true, kEscapeCharCode, userCanceledErr, {} },
        { "ask, nothing to save", kAEAsk, false, 0, noErr, { "close a" } },
        { "yes: saved without asking", kAEYes, true, 0, noErr, { "save a", "close a" } },
        { "no: dropped without asking", kAENo, true, 0, noErr, { "close a" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied at the start of a case, which also drops anything logged while the previous
        // case's application was being destroyed.
        gLog.clear();
        grix::events::ResetEventState();
        TestApp app;
        auto* doc = new TestDoc(&app, "a");
        doc->SetModified(c.modified);
        // The answer must be waiting before AESend, because the question is put and answered
        // inside that call; no code here could post a key meanwhile.
        if (c.answerKey)
            PostKey(c.answerKey);
        AppleEvent quit = MakeEvent(kAEQuitApplication);
        const DescType option = c.saveOption;
        ASSERT_EQ(AEPutParamPtr(&quit, keyAESaveOptions, typeEnumerated, &option, sizeof option), noErr);
        // Run is never called in this test: the event is handled during the call, and the
        // handler's error comes back as the result of AESend.
        EXPECT_EQ(AESend(&quit, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr),
            c.result);
        AEDisposeDesc(&quit);
        EXPECT_EQ(gLog, c.log);
        const bool quits = c.result == noErr;
        EXPECT_EQ(app.GetState() == EProgramState::Quitting, quits);
        EXPECT_EQ(LDocument::GetDocumentList().empty(), quits);
    }
}

TEST_F(AppScript, EventsPumpedFromInsideACommandCannotCloseOrQuitAndDocumentsToOpenWait)
{
    grixtest::ScratchDir scratch;
    const std::string b = (scratch.Path() / "b.xls").string();
    std::ofstream(b) << "2";
    TestApp app;
    TestDoc* doc = nullptr;
    app.onInitialize = [&] {
        doc = new TestDoc(&app, "a");
        PostKey('x'); // starts the long command
    };
    // This hook is entered again while it is still running: 'x' starts the long command, whose own
    // event loop then delivers 'c' to the same hook. The 'c' branch returns early so that the
    // command is not started twice.
    app.onKey = [&](char key) {
        if (key == 'c') {
            gLog.push_back("close asked");
            doc->AttemptClose(true);
            return;
        }
        if (key != 'x')
            return;
        // A long command that keeps the application responsive, as a progress window does.
        gLog.push_back("busy");
        PostKey('c');
        grix::events::QueueLaunchEvents({ b });
        QueueEvent(kAEQuitApplication);
        EventRecord event{};
        // With a sleep of 0, WaitNextEvent returns false as soon as nothing is left, so the loop
        // ends once the key, the launch event and the quit have been dispatched.
        while (WaitNextEvent(everyEvent, &event, 0, nullptr))
            LEventDispatcher::GetCurrentEventDispatcher()->DispatchEvent(event);
        // The nested dispatches have all returned, leaving only the one that delivered 'x'. A
        // count other than 1 would mean that entering and leaving are out of balance.
        EXPECT_EQ(LEventDispatcher::GetDispatchDepth(), 1u);
        EXPECT_EQ(app.GetState(), EProgramState::ProcessingEvents);
        gLog.push_back("done");
        QueueEvent(kAEQuitApplication); // once the command is over, quitting works
    };
    app.Run();
    // The document to open waited for the command's end; the quit during it was refused.
    const std::vector<std::string> expected = { "initialize", "busy", "close asked", "done", "open b.xls",
        "close a", "close b.xls" };
    // "close asked" is followed by no "close a" until the real quit, so the refused close was
    // dropped, not put off. "open b.xls" comes after "done": the file was put off, not dropped.
    EXPECT_EQ(gLog, expected);
    EXPECT_EQ(app.GetState(), EProgramState::Quitting);
}

// A quit or a close asked while a run (a progress window) pumps events cancels the run and waits
// for its end: then the close goes to its document, unless that went with the run, and the quit
// quits before the documents that came meanwhile open.
TEST_F(AppScript, CloseAndQuitDuringARunWaitForItsEnd)
{
    grixtest::ScratchDir scratch;
    const std::string b = (scratch.Path() / "b.xls").string();
    std::ofstream(b) << "2";
    TestApp app;
    TestDoc* kept = nullptr;
    TestDoc* gone = nullptr;
    app.onInitialize = [&] {
        kept = new TestDoc(&app, "a");
        gone = new TestDoc(&app, "running");
        PostKey('x'); // starts the run
    };
    app.onKey = [&](char key) {
        if (key != 'x')
            return;
        // False means there is nothing to wait for and the command has not been kept; the caller
        // has to carry it out itself.
        EXPECT_FALSE(app.CommandAfterRun(cmd_Close, kept)) << "no run to wait for";
        {
            // The run lasts as long as this object, so the enclosing braces set its end. The check
            // after them relies on the destructor having cleared the cancelled state.
            LEventDispatcher::StRun run;
            gLog.push_back("run");
            EXPECT_TRUE(app.CommandAfterRun(cmd_Close, kept));
            EXPECT_TRUE(app.CommandAfterRun(cmd_Close, gone));
            grix::events::QueueLaunchEvents({ b });
            QueueEvent(kAEQuitApplication);
            EventRecord event{};
            while (WaitNextEvent(everyEvent, &event, 0, nullptr))
                LEventDispatcher::GetCurrentEventDispatcher()->DispatchEvent(event);
            EXPECT_TRUE(LEventDispatcher::IsRunCancelled());
            // The quit is kept, not carried out: it is pending while the state remains
            // ProcessingEvents, because the run's code is still on the stack.
            EXPECT_TRUE(app.IsQuitPending());
            EXPECT_EQ(app.GetState(), EProgramState::ProcessingEvents);
            // A close is still waiting for this document. It has to be forgotten when the document
            // is destroyed, or it would be sent to a dead object at the end of the run.
            delete gone; // the run's document goes with the cancelled run
            gLog.push_back("cancelled");
        }
        EXPECT_FALSE(LEventDispatcher::IsRunCancelled());
    };
    app.Run();
    // "close running" comes from the delete inside the run and appears once. There is no "open
    // b.xls", since the quit goes ahead of the waiting file.
    const std::vector<std::string> expected = { "initialize", "run", "close running", "cancelled", "close a" };
    EXPECT_EQ(gLog, expected);
    EXPECT_EQ(app.GetState(), EProgramState::Quitting);
}

// A run that asks how to end (a save) is told the command; let finish, it is not cancelled and the
// command still follows its end; a second request while the question shows is not asked again.
TEST_F(AppScript, ARunThatAsksIsLetFinishOrStopped)
{
    TestApp app;
    TestDoc* document = nullptr;
    std::vector<CommandT> asked;
    app.onInitialize = [&] {
        document = new TestDoc(&app, "a");
        PostKey('x');
    };
    app.onKey = [&](char key) {
        if (key != 'x')
            return;
        // Captured by reference below, so changing it between the two requests changes what the
        // same run answers.
        ERunEnd answer = ERunEnd::Finish;
        LEventDispatcher::StRun run([&](CommandT inCommand) {
            // The callback makes a request from inside itself. If that one were put to the
            // callback too, it would call itself without end; asked holding just two cmd_Close
            // entries shows that it is not.
            asked.push_back(inCommand);
            // The desktop asks to quit while the question shows.
            EXPECT_TRUE(app.CommandAfterRun(cmd_Quit, &app));
            return answer;
        });
        // Accepted although the run goes on: with Finish the close waits for the normal end, and
        // the run is not marked as cancelled.
        EXPECT_TRUE(app.CommandAfterRun(cmd_Close, document));
        EXPECT_FALSE(LEventDispatcher::IsRunCancelled());
        answer = ERunEnd::Stop;
        // The question is over, so a new request is asked again, and this time Stop cancels the
        // run. The document still closes once, though its close was requested twice.
        EXPECT_TRUE(app.CommandAfterRun(cmd_Close, document));
        EXPECT_TRUE(LEventDispatcher::IsRunCancelled());
        gLog.push_back("run ends");
    };
    // No quit event is queued in this test. Run returns because the cmd_Quit requested inside the
    // callback is carried out after the run.
    app.Run();
    EXPECT_EQ(asked, (std::vector<CommandT>{cmd_Close, cmd_Close}));
    const std::vector<std::string> expected = {"initialize", "run ends", "close a"};
    EXPECT_EQ(gLog, expected);
    EXPECT_EQ(app.GetState(), EProgramState::Quitting);
}

// Every command that could close, replace or start a run on a document is refused while a
// command pumps events, whoever sends it (menu, key, code), and shows disabled meanwhile.
TEST_F(AppScript, EventsPumpedFromInsideACommandCannotSaveRevertPrintOrMakeDocuments)
{
    // Answers each question by itself, so a command that slips through leaves its name in the log
    // at once and does not sit waiting in a dialog.
    class LoggingDoc : public TestDoc {
    public:
        using TestDoc::TestDoc;
        Boolean AskSaveAs(FSSpec&, Boolean) override
        {
            gLog.push_back("save as");
            return true;
        }
        Boolean AskConfirmRevert() override { return true; }
        void DoRevert() override { gLog.push_back("revert"); }
        void DoPrint() override { gLog.push_back("print"); }
        ESaveAnswer AskSaveChanges(Boolean) override { return ESaveAnswer::DontSave; }
    };
    class ChoosingApp : public TestApp {
    public:
        void ChooseDocument() override { gLog.push_back("choose"); }
    };
    // One list serves both checks: the commands' status is read from it, and each is then sent. A
    // command added here must be enabled for a modified document that is the target, or the count
    // before the long command fails.
    const CommandT refused[] = { cmd_New, cmd_Open, cmd_Close, cmd_Save, cmd_SaveAs, cmd_Revert, cmd_Print,
        cmd_PrintOne, cmd_Quit };
    ChoosingApp app;
    LoggingDoc* doc = nullptr;
    auto enabledCommands = [&] {
        std::vector<CommandT> enabled;
        for (CommandT command : refused) {
            // Starts as false, so a command that nobody in the chain answers counts as disabled.
            Boolean on = false, usesMark = false;
            UInt16 mark = 0;
            Str255 name;
            LCommander::GetCommandStatus(command, on, usesMark, mark, name);
            if (on)
                enabled.push_back(command);
        }
        return enabled;
    };
    std::vector<CommandT> enabledBefore, enabledDuring;
    app.onInitialize = [&] {
        doc = new LoggingDoc(&app, "a");
        doc->SetModified(true);
        // Status and commands start at the target and move up to the application, so with the
        // document as target both its own commands and the application's can be found.
        LCommander::SwitchTarget(doc);
        PostKey('x'); // starts the long command
    };
    app.onKey = [&](char key) {
        if (key == 'p') {
            // Events pumped by the long command: every way in is refused.
            enabledDuring = enabledCommands();
            // Sent straight from code, past the disabled menu items, to show that the refusal does
            // not depend on the menus alone.
            for (CommandT command : refused)
                LCommander::IssueCommand(command);
            return;
        }
        if (key != 'x')
            return;
        enabledBefore = enabledCommands();
        gLog.push_back("busy");
        PostKey('n', cmdKey); // New from the menu's key
        PostKey('w', cmdKey); // Close
        PostKey('p');
        QueueEvent(kAEPrintDocuments);
        EventRecord event{};
        while (WaitNextEvent(everyEvent, &event, 0, nullptr))
            LEventDispatcher::GetCurrentEventDispatcher()->DispatchEvent(event);
        gLog.push_back("done");
        // This still runs inside the handler of 'x', but no nested dispatch is active any more.
        // The save is expected to work, so it is the nesting that causes a refusal, not the long
        // command itself.
        LCommander::IssueCommand(cmd_Save); // once the command is over, the commands work
        QueueEvent(kAEQuitApplication);
    };
    app.Run();
    // The only save is the one sent after "done". Any "new", "choose", "save as", "revert" or
    // "print" would be a command that got through while events were pumped.
    const std::vector<std::string> expected = { "initialize", "busy", "done", "save a", "close a" };
    EXPECT_EQ(gLog, expected);
    EXPECT_EQ(enabledBefore.size(), std::size(refused));
    EXPECT_TRUE(enabledDuring.empty());
}

TEST_F(AppScript, ClosingTheWindowClosesItsDocumentAfterAskingAboutChanges)
{
    grixtest::ScratchDir scratch;
    std::ofstream((scratch.Path() / "Sales.xls").string()) << "1";
    FSRef ref;
    // The file has to exist before this call, which makes references to existing items only; the
    // FSSpec is then obtained from the reference.
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>((scratch.Path() / "Sales.xls").c_str()), &ref, nullptr),
        noErr);
    FSSpec file{};
    ASSERT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &file, nullptr), noErr);

    TestApp app;
    TestWindowDoc* doc = nullptr;
    WindowRef macWindow = nullptr;
    app.onInitialize = [&] {
        doc = new TestWindowDoc(&app, file);
        doc->SetModified(true);
        // Kept apart from doc because both the document and its window object are gone when Run
        // returns. The handle is then used only to look up that no window object answers to it.
        macWindow = doc->GetWindow()->GetMacWindow();
        Rect box{};
        GetWindowBounds(macWindow, kWindowCloseBoxRgn, &box);
        const Point centre{ SInt16((box.top + box.bottom) / 2), SInt16((box.left + box.right) / 2) };
        // The first close is cancelled, the second saves.
        PostMouse(InputKind::kMouseDown, centre);
        PostMouse(InputKind::kMouseUp, centre);
        // Each key directly follows the click that brings up its alert, so the alert's own loop
        // reads it. Escape keeps the document open and modified, which is why the second click
        // asks again.
        PostKey(kEscapeCharCode);
        PostMouse(InputKind::kMouseDown, centre);
        PostMouse(InputKind::kMouseUp, centre);
        PostKey(kReturnCharCode);
        QueueEvent(kAEQuitApplication);
    };
    // A key that arrives here was not taken by the alert, which would mean that no question was
    // showing when it was read.
    app.onKey = [](char) { ADD_FAILURE() << "the alert's keys reached the application"; };
    app.Run();
    const std::vector<std::string> expected = { "initialize", "ask, window is target", "ask, window is target", "save",
        "close" };
    // A single "close" shows that the quit queued last found no document left to ask about or
    // close.
    EXPECT_EQ(gLog, expected);
    EXPECT_EQ(LWindow::FetchWindowObject(macWindow), nullptr);
    EXPECT_TRUE(LDocument::GetDocumentList().empty());
}

TEST_F(AppScript, ASingleDocumentKnowsItsFileAndName)
{
    grixtest::ScratchDir scratch;
    std::ofstream((scratch.Path() / "Sales.xls").string()) << "1";
    std::ofstream((scratch.Path() / "Other.xls").string()) << "1";
    FSSpec sales{}, other{};
    // Each pair holds a pointer to the FSSpec, so the loop fills sales and other themselves and
    // not copies of them.
    for (auto [name, spec] : { std::pair{ "Sales.xls", &sales }, std::pair{ "Other.xls", &other } }) {
        FSRef ref;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>((scratch.Path() / name).c_str()), &ref, nullptr), noErr);
        ASSERT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, spec, nullptr), noErr);
    }
    TestApp app;
    auto* doc = new TestWindowDoc(&app, sales);
    EXPECT_TRUE(doc->UsesFileSpec(sales));
    EXPECT_FALSE(doc->UsesFileSpec(other));
    Str255 name;
    doc->GetDescriptor(name);
    EXPECT_EQ(NameOf(name), "Sales.xls");
    // A window deleted on its own is forgotten; the name then comes from the file.
    delete doc->GetWindow();
    // The document has to drop its pointer when its window is destroyed; GetDescriptor,
    // MakeCurrent and Close below would otherwise work on a deleted window.
    EXPECT_EQ(doc->GetWindow(), nullptr);
    doc->GetDescriptor(name);
    EXPECT_EQ(NameOf(name), "Sales.xls");
    doc->MakeCurrent(); // nothing to bring forward
    // Closing an unmodified document asks nothing and deletes it right here, without Run, so doc
    // must not be used after this line.
    doc->Close();
    EXPECT_EQ(gLog, std::vector<std::string>{ "close" });
}

TEST_F(AppScript, MenuCommandsFollowTheItemsAndADamagedCommandListIsBounded)
{
    // Items count from 1, so index 0 and an index past the end both give cmd_Nothing and no error.
    LMenu edit(kEditMenu);
    EXPECT_EQ(edit.CommandFromIndex(1), cmd_Copy);
    EXPECT_EQ(edit.CommandFromIndex(2), CommandT('Bold'));
    EXPECT_EQ(edit.CommandFromIndex(3), cmd_Nothing);
    EXPECT_EQ(edit.CommandFromIndex(0), cmd_Nothing);
    EXPECT_EQ(edit.CommandFromIndex(4), cmd_Nothing); // past the last item

    // Items added or removed keep their commands in step.
    edit.InsertCommand(reinterpret_cast<ConstStr255Param>("\x05Paste"), cmd_Paste, 1);
    // Inserting after item 1 puts Paste at 2 and moves 'Bold' from 2 to 3. If only the items
    // moved, choosing 'Bold' would send another item's command.
    EXPECT_EQ(edit.IndexFromCommand(cmd_Paste), 2);
    EXPECT_EQ(edit.CommandFromIndex(3), CommandT('Bold'));
    edit.RemoveCommand(cmd_Copy);
    // Removing item 1 moves the rest down by one: Paste from 2 to 1, 'Bold' from 3 to 2.
    EXPECT_EQ(edit.CommandFromIndex(1), cmd_Paste);
    EXPECT_EQ(edit.IndexFromCommand(CommandT('Bold')), 2);

    // 'Mcmd' 300 claims nine commands but holds one: the second item sends its synthetic command.
    LMenu damaged(300);
    // The one command really present is still used; the claimed count must not lead to reading
    // beyond the data.
    EXPECT_EQ(damaged.CommandFromIndex(1), cmd_Copy);
    EXPECT_EQ(damaged.CommandFromIndex(2), LCommander::SyntheticCommandForMenuItem(300, 2));

    // The constructor reports failure by throwing, so no half-built menu is left for the caller to
    // handle.
    EXPECT_THROW(LMenu(301), LException);
}

} // namespace
