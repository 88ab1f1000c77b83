// The progress window of long runs: when it shows, how its bar follows the
// reports, Cancel, what stays refused while a run pumps events, and a copy whose
// exporter throws.
#include "app/tests/AppTestSupport.h"

#include "app/CProgress.h"
#include "app/SVWindow.h"
#include "framework/ui/LEventDispatcher.h"
#include "framework/ui/LProgressBar.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/UDesktop.h"
#include "model/SVSheet.h"
#include "pluginhost/SVCallbacks.h"
#include "toolbox/display/Display.h"
#include "toolbox/display/HeadlessBackend.h"
#include "toolbox/bundles/CFBase.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/ui/Theme.h"
#include "toolbox/ui/Windows.h"

#include <chrono>
#include <functional>

using namespace apptest;

namespace {

using Clock = std::chrono::steady_clock;

class ProgressWindowTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        mApp->MakeMenuBar();
    }
    // The slow test importer alone.
    fs::path ApplicationFolder() const override { return GRIX_TEST_SLOW_APP_DIR; }
    void TearDown() override
    {
        grix::text::SetScriptedTickCount(0);
        AppFixture::TearDown();
    }
    fs::path SlowFile(const std::string& inName, int inSeconds, const char* inRun = "")
    {
        const fs::path path = Path(inName);
        WriteFile(path, "GRIX-SLOW " + std::to_string(inSeconds) + inRun + "\n");
        return path;
    }
    // A new application object after the last one quit.
    void RestartApplication()
    {
        mApp.reset();
        grix::events::ResetEventState();
        mApp = std::make_unique<TestApp>();
        FSSpec application = SpecOf(ApplicationFolder() / "Resources");
        mApp->GetPluginHost().Initialize(application);
        mApp->MakeMenuBar();
    }
    static double Seconds(Clock::time_point inStart)
    {
        return std::chrono::duration<double>(Clock::now() - inStart).count();
    }
};

// The bar after each report, once the window is due: a table of report sequences.
TEST_F(ProgressWindowTest, TheBarFollowsTheReportsInStepsOfMoreThanTen)
{
    struct Step {
        SInt32 value;
        bool indeterminate;
        SInt32 last;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a small first report turns the bar indeterminate, a larger one determinate",
            {{5, true, 0}, {11, false, 11}, {15, false, 11}, {22, false, 22}, {-1, false, 22},
                {kSVProgressAlive, false, 22}, {32, false, 22}, {33, false, 33}}},
        {"unknown amounts count; alive reports animate without counting",
            {{-1, true, 0}, {-1, true, 1}, {kSVProgressAlive, true, 1}, {-1, true, 2}, {12, true, 2}, {13, false, 13}}},
        {"an indeterminate bar turns determinate only above its count + 10",
            {{-1, true, 0}, {5, true, 0}, {10, true, 0}, {11, false, 11}}},
        {"a first report above 10 starts determinate", {{50, false, 50}, {100, false, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grix::text::SetScriptedTickCount(1000);
        CProgress progress(mApp.get(), kProgressImport);
        progress.SetProgress(0); // no window yet: nothing changes
        EXPECT_EQ(progress.GetWindow(), nullptr);
        EXPECT_EQ(progress.GetLastValue(), -1);
        grix::text::SetScriptedTickCount(1061);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.value);
            progress.SetProgress(step.value);
            ASSERT_NE(progress.GetWindow(), nullptr);
            auto* bar = dynamic_cast<LProgressBar*>(progress.GetWindow()->FindPaneByID(CProgress::kBarID));
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(progress.IsIndeterminate(), step.indeterminate);
            EXPECT_EQ(bar->IsIndeterminate(), step.indeterminate);
            EXPECT_EQ(progress.GetLastValue(), step.last);
            if (!step.indeterminate) {
                EXPECT_EQ(bar->GetValue(), step.last);
            }
        }
    }
}

TEST_F(ProgressWindowTest, TheWindowWaitsASecondAndTheTitleNamesTheRun)
{
    struct Case {
        SInt16 kind;
        const char* title;
    };
    const Case cases[] = {{kProgressImport, "Opening\xC9"}, {kProgressCopy, "Copying\xC9"},
        {kProgressExport, "Exporting\xC9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        grix::text::SetScriptedTickCount(500);
        auto progress = std::make_unique<CProgress>(mApp.get(), c.kind);
        EXPECT_TRUE(mApp->GetDoNotDisturb());
        grix::text::SetScriptedTickCount(560); // 60 ticks: not yet
        progress->SetProgress(50);
        EXPECT_EQ(progress->GetWindow(), nullptr);
        // A question to the user meanwhile restarts the second.
        progress->ResetStartTime();
        grix::text::SetScriptedTickCount(600);
        progress->SetProgress(60);
        EXPECT_EQ(progress->GetWindow(), nullptr);
        grix::text::SetScriptedTickCount(621);
        progress->SetProgress(70);
        ASSERT_NE(progress->GetWindow(), nullptr);
        Str255 title;
        progress->GetWindow()->GetDescriptor(title);
        EXPECT_EQ(Text(title), c.title);
        EXPECT_TRUE(IsWindowVisible(progress->GetWindow()->GetMacWindow()));
        // Every command asked of the window is off, but the Apple menu as a whole.
        Boolean enabled = true, usesMark = false;
        UInt16 mark = 0;
        Str255 name;
        progress->FindCommandStatus(cmd_Close, enabled, usesMark, mark, name);
        EXPECT_FALSE(enabled);
        progress->FindCommandStatus(LCommander::SyntheticCommandForMenuItem(128, 0), enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled);
        progress.reset();
        EXPECT_FALSE(mApp->GetDoNotDisturb());
    }
}

// While a file is opened or saved the title names it: "Opening “name”…", a long name shortened in
// its middle so the title still says what runs.
TEST_F(ProgressWindowTest, TheTitleNamesTheFile)
{
    const std::string cyrillic = "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.xlsx";
    const std::string longName = std::string(200, 'w') + ".xls";
    for (const std::string& name : {cyrillic, longName}) {
        SCOPED_TRACE(name);
        const CAlert::StSubject subject(name);
        grix::text::SetScriptedTickCount(500);
        auto progress = std::make_unique<CProgress>(mApp.get(), kProgressImport);
        grix::text::SetScriptedTickCount(600);
        progress->SetProgress(50);
        ASSERT_NE(progress->GetWindow(), nullptr);
        CFStringRef text = nullptr;
        ASSERT_EQ(CopyWindowTitleAsCFString(progress->GetWindow()->GetMacWindow(), &text), noErr);
        const std::string title = CFStringUTF8(text);
        CFRelease(text);
        const std::string end = "\xE2\x80\x9D\xE2\x80\xA6"; // the closing quote and the ellipsis
        EXPECT_EQ(title.rfind("Opening \xE2\x80\x9C", 0), 0u) << title;
        ASSERT_GT(title.size(), end.size());
        EXPECT_EQ(title.substr(title.size() - end.size()), end) << title;
        if (name == cyrillic)
            EXPECT_NE(title.find(cyrillic), std::string::npos) << title;
        else
            EXPECT_NE(title.find("w.xls"), std::string::npos) << title; // its extension stays
        Rect frame;
        progress->GetWindow()->GetGlobalBounds(frame);
        // Within what the title bar shows between its widgets: nothing of it is cut there.
        EXPECT_LE(grix::ui::UTF8Width(title, grix::ui::kSystemFontSize, false), frame.right - frame.left - 96);
    }
}

// A long import ends at Cancel, clicked or pressed by Escape, with nothing opened and nothing said.
TEST_F(ProgressWindowTest, CancelEndsALongImport)
{
    // Cancel's place on the screen, from layout 1234: the window's content at (322, 220),
    // the button at (270, 54), 90 by 24.
    const Point cancel = {220 + 54 + 12, 322 + 270 + 45};
    struct Case {
        bool byClick;
        const char* run; // after the length
    };
    // An unknown amount (alive reports) and a bar that stands still (the same percentage).
    const Case cases[] = {{false, ""}, {true, ""}, {true, " steady"}};
    for (const Case& c : cases) {
        const bool byClick = c.byClick;
        SCOPED_TRACE(std::string(byClick ? "click" : "Escape") + c.run);
        mAlerts.clear();
        // Waiting until the window shows and pumps events.
        if (byClick)
            headless::PostClick(cancel);
        else
            headless::PostKey(kEscapeCharCode);
        const auto start = Clock::now();
        EXPECT_EQ(Open(SlowFile("slow.cwk", 20, c.run)), nullptr);
        const double seconds = Seconds(start);
        EXPECT_GE(seconds, 1.0);
        EXPECT_LT(seconds, 15.0);
        EXPECT_EQ(DocumentCount(), 0u);
        EXPECT_TRUE(mAlerts.empty()) << mAlerts[0].text;
        EXPECT_FALSE(mApp->GetDoNotDisturb());
        EXPECT_EQ(UDesktop::FetchTopModal(), nullptr); // the progress window went with the run
    }
}

// Copies and exports run under the progress window: Escape ends a long one at once with nothing
// said and nothing changed; a copy or export asked while another run holds the callbacks starts
// nothing.
TEST_F(ProgressWindowTest, CopiesAndExportsShowProgressAndCancel)
{
    SVDocument* document = Open(SlowFile("short.cwk", 1));
    ASSERT_NE(document, nullptr);
    document->GetCurrentSheet()->SetSelection(SVCellArea{{1, 1}, {1, 1}}, false);
    const auto clipboard = [] {
        std::string text;
        grix::display::TheBackend().GetClipboardText(text);
        return text;
    };
    grix::display::Headless()->SetClipboardFromOutside("before");
    // A file the export would replace: it keeps its bytes.
    const fs::path target = Path("saved.txt");
    WriteFile(target, "old");
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"copy", [&] { document->GetSVWindow()->ProcessCommand(cmd_Copy, nullptr); }},
        {"copy sheet", [&] { document->GetSVWindow()->ProcessCommand(cmd_CopySheet, nullptr); }},
        {"save", [&] {
             FSSpec file = SpecOf(target);
             document->DoAESave(file, 'TEXT');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mAlerts.clear();
        headless::PostKey(kEscapeCharCode);
        const auto start = Clock::now();
        c.run();
        EXPECT_LT(Seconds(start), 15.0);
        EXPECT_TRUE(grix::display::PendingInput().empty()); // Escape reached the progress window
        EXPECT_EQ(clipboard(), "before");
        EXPECT_EQ(ReadFile(target), "old");
        EXPECT_TRUE(mAlerts.empty()) << mAlerts[0].text;
        EXPECT_EQ(UDesktop::FetchTopModal(), nullptr);
        EXPECT_EQ(SVCallbacks::GetCurrentDocument(), nullptr);
    }
    // Another run holds the callbacks: nothing starts (the exporter would run its 20 seconds).
    SVCallbacks::SetCurrentDocument(document);
    Boolean enabled = true, usesMark = false;
    UInt16 mark = 0;
    Str255 name;
    document->GetSVWindow()->ProcessCommandStatus(cmd_Copy, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
    const auto start = Clock::now();
    document->DoCopy(false, true);
    FSSpec file = SpecOf(target);
    document->DoAESave(file, 'TEXT');
    EXPECT_LT(Seconds(start), 5.0);
    SVCallbacks::SetCurrentDocument(nullptr);
    EXPECT_EQ(clipboard(), "before");
    EXPECT_EQ(ReadFile(target), "old");
}

// Preferences are refused while the import pumps events, and a file opened meanwhile waits for
// the run's end instead of starting a second run.
TEST_F(ProgressWindowTest, DuringARunNothingOpensAndTheSettingsStay)
{
    const fs::path second = SlowFile("second.cwk", 1);
    headless::PostKey(',', cmdKey);
    grix::events::QueueLaunchEvents({second.string()});
    SVDocument* running = Open(SlowFile("first.cwk", 3));
    ASSERT_NE(running, nullptr);
    EXPECT_TRUE(grix::display::PendingInput().empty()); // the keys came while the run pumped events
    EXPECT_EQ(DocumentCount(), 1u);
    EXPECT_TRUE(mAlerts.empty()); // no preferences dialog, no failure
    // The held file comes once the run is over (kept for the end of the start here).
    mApp->ProcessNextEvent();
    mApp->Initialize();
    EXPECT_EQ(DocumentCount(), 2u);
    EXPECT_NE(SVDocument::FindByFileSpec(SpecOf(second)), nullptr);
}

// Ctrl+W during an import ends it as Cancel does, at once: the document never opens, and the
// files still to open open as after a Cancel.
TEST_F(ProgressWindowTest, CloseDuringAnImportCancelsIt)
{
    const fs::path second = SlowFile("second.cwk", 1);
    headless::PostKey('w', cmdKey);
    grix::events::QueueLaunchEvents({second.string()});
    const auto start = Clock::now();
    EXPECT_EQ(Open(SlowFile("large.cwk", 30)), nullptr);
    EXPECT_LT(Seconds(start), 20.0) << "the import ran to its end";
    EXPECT_EQ(DocumentCount(), 0u);
    EXPECT_TRUE(mAlerts.empty()) << mAlerts[0].text;
    EXPECT_FALSE(mApp->IsQuitPending());
    mApp->ProcessNextEvent();
    mApp->Initialize();
    EXPECT_EQ(DocumentCount(), 1u);
    EXPECT_NE(mApp->GetState(), EProgramState::Quitting);
}

// Ctrl+Q, or closing the program's window, during an import ends it as Cancel does, at once;
// then the program quits, with the files still to open left unopened.
TEST_F(ProgressWindowTest, QuitDuringAnImportCancelsItThenQuits)
{
    const auto programWindowClosed = [] {
        grix::display::Input input;
        input.kind = grix::display::InputKind::kQuit;
        grix::display::PostInput(input);
    };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Ctrl+Q", [] { headless::PostKey('q', cmdKey); }},
        {"the program window's close box", programWindowClosed},
    };
    for (const auto& [what, ask] : cases) {
        SCOPED_TRACE(what);
        if (mApp->GetState() == EProgramState::Quitting)
            RestartApplication();
        mAlerts.clear();
        ask();
        grix::events::QueueLaunchEvents({SlowFile("second.cwk", 1).string()});
        const auto start = Clock::now();
        EXPECT_EQ(Open(SlowFile("large.cwk", 30)), nullptr);
        EXPECT_LT(Seconds(start), 20.0) << "the import ran to its end";
        EXPECT_EQ(DocumentCount(), 0u);
        EXPECT_TRUE(mAlerts.empty()) << mAlerts[0].text;
        EXPECT_TRUE(mApp->IsQuitPending());
        EXPECT_NE(mApp->GetState(), EProgramState::Quitting) << "not from inside the run";
        mApp->ProcessNextEvent();
        EXPECT_EQ(mApp->GetState(), EProgramState::Quitting);
        EXPECT_EQ(DocumentCount(), 0u);
    }
}

// Close or Quit during a save ask whether to stop saving. Stop (a click: Tab and Space) ends the
// run as Cancel does (nothing written, the old file kept, nothing left beside it), Continue (the
// default, Escape too) lets the file be written; then the document closes or the program quits.
// A copy loses nothing by stopping: it is not asked about.
TEST_F(ProgressWindowTest, CloseOrQuitDuringASaveAskWhetherToStopSaving)
{
    const auto programWindowClosed = [] {
        grix::display::Input input;
        input.kind = grix::display::InputKind::kQuit;
        grix::display::PostInput(input);
    };
    const auto answerStop = [] {
        headless::PostKey(kTabCharCode);
        headless::PostKey(' ');
    };
    const auto answerContinue = [] { headless::PostKey(kReturnCharCode); };
    const auto answerEscape = [] { headless::PostKey(kEscapeCharCode); };
    const std::string stopSaving = "Stop saving \xD2" "2 seconds.txt\xD3? If you stop, the file is not written and a "
                                   "file of that name stays as it was. If you continue, ";
    struct Case {
        const char* what;
        std::function<void()> ask;
        std::function<void()> answer; // null: no question
        bool quits;
        const char* written;
    } const cases[] = {
        {"Ctrl+W, Stop", [] { headless::PostKey('w', cmdKey); }, answerStop, false, "old"},
        {"Ctrl+W, Continue", [] { headless::PostKey('w', cmdKey); }, answerContinue, false, "slow"},
        {"Ctrl+Q, Stop", [] { headless::PostKey('q', cmdKey); }, answerStop, true, "old"},
        {"Ctrl+Q, Escape", [] { headless::PostKey('q', cmdKey); }, answerEscape, true, "slow"},
        {"the program window's close box, Stop", programWindowClosed, answerStop, true, "old"},
        {"Ctrl+W during a copy", [] { headless::PostKey('w', cmdKey); }, nullptr, false, "old"},
    };
    const fs::path target = Path("2 seconds.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (mApp->GetState() == EProgramState::Quitting)
            RestartApplication();
        SVDocument* document = Open(SlowFile("short.cwk", 1));
        ASSERT_NE(document, nullptr);
        WriteFile(target, "old");
        const std::vector<std::string> names = grixtest::NamesIn(mScratch.Path());
        mAlerts.clear();
        c.ask();
        if (c.answer)
            AnswerNextBy(c.answer);
        const auto start = Clock::now();
        if (c.answer) {
            FSSpec file = SpecOf(target);
            document->DoAESave(file, 'TEXT');
        } else {
            document->GetSVWindow()->ProcessCommand(cmd_CopySheet, nullptr);
        }
        EXPECT_LT(Seconds(start), 15.0);
        if (c.answer) {
            ASSERT_EQ(mAlerts.size(), 1u);
            EXPECT_EQ(mAlerts[0].id, kCautionAlert);
            EXPECT_EQ(mAlerts[0].text.substr(0, stopSaving.size()), stopSaving);
            EXPECT_NE(mAlerts[0].text.find(c.quits ? "Grix quits once" : "the window closes once"), std::string::npos)
                << mAlerts[0].text;
        } else {
            EXPECT_TRUE(mAlerts.empty()) << mAlerts[0].text;
        }
        EXPECT_EQ(ReadFile(target), c.written);
        EXPECT_EQ(grixtest::NamesIn(mScratch.Path()), names) << "nothing left beside the file";
        EXPECT_EQ(DocumentCount(), 1u) << "nothing closes from inside the run";
        EXPECT_EQ(mApp->IsQuitPending(), c.quits);
        mApp->ProcessNextEvent();
        EXPECT_EQ(mApp->GetState() == EProgramState::Quitting, c.quits);
        EXPECT_EQ(DocumentCount(), 0u);
    }
}

} // namespace

namespace {

// The slow importer beside an exporter of the clipboard's format that leaves its text and then
// throws out of its entry, as no plug-in may.
class ThrowingExportTest : public ProgressWindowTest {
protected:
    void SetUp() override
    {
        const fs::path app = ApplicationFolder();
        fs::create_directories(app / "Resources");
        fs::copy(fs::path(GRIX_TEST_SLOW_APP_DIR) / "Importers", app / "Importers", fs::copy_options::recursive);
        const fs::path bundle = app / "Exporters" / "Throwing.bundle" / "Contents";
        fs::create_directories(bundle / "Linux");
        fs::create_directories(bundle / "Resources");
        WriteFile(bundle / "PkgInfo", "SVexGrix");
        fs::copy_file(fs::path(GRIX_TEST_VARIANTS_DIR) / "ThrowsInRun.bundle/Contents/Linux/ThrowsInRun.so",
                      bundle / "Linux" / "Throwing.so");
        fs::copy_file(fs::path(GRIX_TEST_SLOW_APP_DIR)
                          / "Exporters/TestSlowExporter.bundle/Contents/Resources/TestSlowExporter.rsrc",
                      bundle / "Resources" / "Throwing.rsrc"); // format 4
        ProgressWindowTest::SetUp();
    }
    fs::path ApplicationFolder() const override { return mApplication.Path(); }

    grixtest::ScratchDir mApplication;
};

} // namespace

// The copy fails as a run out of memory does: said, the clipboard as it was, and what the
// exporter left disposed of (the leak checker sees it).
TEST_F(ThrowingExportTest, ACopyWhoseExporterThrowsFailsAndKeepsTheClipboard)
{
    SVDocument* document = Open(SlowFile("short.cwk", 1));
    ASSERT_NE(document, nullptr);
    grix::display::Headless()->SetClipboardFromOutside("before");
    document->GetSVWindow()->ProcessCommand(cmd_CopySheet, nullptr);
    std::string text;
    grix::display::TheBackend().GetClipboardText(text);
    EXPECT_EQ(text, "before");
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_NE(mAlerts[0].text.find("memory"), std::string::npos) << mAlerts[0].text;
    EXPECT_EQ(SVCallbacks::GetCurrentDocument(), nullptr);
}
