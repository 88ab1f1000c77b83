#include "toolbox/launch/Applications.h"
#include "toolbox/launch/Gestalt.h"
#include "toolbox/launch/Processes.h"

#include "testing/Corpus.h"
#include "testing/RecordingLauncher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;
using namespace grix::launch;

namespace {

fs::path WriteScript(const fs::path& inFolder, const std::string& inName, const std::string& inBody)
{
    const fs::path path = inFolder / inName;
    std::ofstream(path) << "#!/bin/sh\n" << inBody;
    ::chmod(path.c_str(), 0755);
    return path;
}

std::string ReadText(const fs::path& inPath)
{
    std::ifstream in(inPath);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WaitForFile(const fs::path& inPath)
{
    for (int tries = 0; tries < 500 && !fs::exists(inPath); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(inPath);
}

} // namespace

TEST(Processes, SplitsCommandsWithoutAShell)
{
    struct Case {
        const char* command;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"xdg-open %f", {"xdg-open", "%f"}},
        {"  ssconvert\t%i  %o ", {"ssconvert", "%i", "%o"}},
        {"\"/opt/My Office/bin/office\" --writer %f", {"/opt/My Office/bin/office", "--writer", "%f"}},
        {"say 'it''s' \"a \\\"b\\\"\"", {"say", "its", "a \"b\""}},
        {"echo $(rm -rf x) ; `id` | cat", {"echo", "$(rm", "-rf", "x)", ";", "`id`", "|", "cat"}},
        {"empty \"\" end", {"empty", "", "end"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(SplitCommand(c.command), c.words);
    }
}

TEST(Processes, FillsPlaceholdersOrAppends)
{
    EXPECT_EQ(FillCommand({"open", "%f", "--new"}, "%f", {"/a b", "/c"}),
        (std::vector<std::string>{"open", "/a b", "/c", "--new"}));
    EXPECT_EQ(FillCommand({"open"}, "%f", {"/a"}), (std::vector<std::string>{"open", "/a"}));
    // A placeholder inside a word is not one: file names are never spliced into arguments.
    EXPECT_EQ(FillCommand({"open", "--file=%f"}, "%f", {"/a"}), (std::vector<std::string>{"open", "--file=%f", "/a"}));
}

TEST(Processes, PassesFileNamesAsTheyAre)
{
    grixtest::ScratchDir scratch;
    const fs::path out = scratch.Path() / "args.txt";
    const fs::path script = WriteScript(scratch.Path(), "echo-args", "for a in \"$@\"; do printf '[%s]' \"$a\"; done > '"
            + out.string() + "'\n");
    const std::string hostile = scratch.Path().string() + "/a b; rm -rf $HOME `id` $(touch pwned) 'q\" *";
    ProgramOutcome outcome;
    ASSERT_EQ(RunProgram({script.string(), hostile, "-n"}, 600, outcome), noErr);
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(ReadText(out), "[" + hostile + "][-n]");
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST(Processes, ReportsWhatCannotBeStarted)
{
    ProgramOutcome outcome;
    EXPECT_EQ(RunProgram({}, 60, outcome), paramErr);
    EXPECT_EQ(RunProgram({"grix-no-such-program"}, 60, outcome), procNotFound);
    EXPECT_EQ(RunProgram({"/nonexistent/tool"}, 60, outcome), procNotFound);
    EXPECT_EQ(StartProgram({"grix-no-such-program", "/tmp/x"}), procNotFound);
    // Relative paths are not looked up in the current folder.
    EXPECT_EQ(StartProgram({"./tool"}), procNotFound);
    EXPECT_FALSE(ProgramExists("grix-no-such-program"));
    EXPECT_TRUE(ProgramExists("sh"));
}

TEST(Processes, RunGivesTheExitStatus)
{
    ProgramOutcome outcome;
    ASSERT_EQ(RunProgram({"sh", "-c", "exit 3"}, 600, outcome), noErr);
    EXPECT_EQ(outcome.exitStatus, 3);
    EXPECT_FALSE(outcome.timedOut);
}

TEST(Processes, EndsAProgramAndWhatItStartedAtTheTimeLimit)
{
    grixtest::ScratchDir scratch;
    const fs::path pidFile = scratch.Path() / "child.pid";
    // The program starts a child of its own and waits for it: both must go.
    const fs::path script = WriteScript(scratch.Path(), "hang", "sleep 30 &\necho $! > '" + pidFile.string()
            + "'\nwait\n");
    ProgramOutcome outcome;
    int idles = 0;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(RunProgram({script.string()}, 30, outcome, [&] { ++idles; }), errAETimeout);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(outcome.timedOut);
    EXPECT_LT(took, std::chrono::seconds(20)); // the program alone would take 30
    EXPECT_GT(idles, 0);
    ASSERT_TRUE(WaitForFile(pidFile));
    const pid_t child = std::stoi(ReadText(pidFile));
    bool gone = false;
    for (int tries = 0; tries < 300 && !gone; ++tries) {
        gone = ::kill(child, 0) != 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone);
}

TEST(Processes, StartedProgramsGoOnWithoutUs)
{
    grixtest::ScratchDir scratch;
    const fs::path go = scratch.Path() / "go", ran = scratch.Path() / "ran";
    // The program waits (10 s at most) for a sign that comes only after StartProgram returned.
    const fs::path script = WriteScript(scratch.Path(), "later",
        "for i in $(seq 100); do [ -e '" + go.string() + "' ] && break; sleep 0.1; done\ntouch '" + ran.string()
            + "'\n");
    ASSERT_EQ(StartProgram({script.string()}), noErr);
    EXPECT_FALSE(fs::exists(ran));
    std::ofstream(go) << "";
    EXPECT_TRUE(WaitForFile(ran));
}

// A watched program's failure within the watched time is told, its good end or its running on
// past it is not; the watch never holds the program, which goes on without us.
TEST(Processes, AWatchedProgramTellsWhetherItFailedInTime)
{
    grixtest::ScratchDir scratch;
    const fs::path go = scratch.Path() / "go", ran = scratch.Path() / "ran";
    struct Case {
        const char* what;
        std::string body;
        UInt32 watchTicks;
        bool failed;
    };
    const Case cases[] = {
        {"fails", "exit 3\n", 1200, true},
        {"ends well", "exit 0\n", 1200, false},
        {"is killed", "kill -9 $$\n", 1200, true},
        // Waits (10 s at most) for a sign that comes after the watch ended, then fails.
        {"runs on", "for i in $(seq 100); do [ -e '" + go.string() + "' ] && break; sleep 0.1; done\ntouch '"
                + ran.string() + "'\nexit 3\n",
            30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path script = WriteScript(scratch.Path(), "watched", c.body);
        int watch = 0;
        ASSERT_EQ(StartWatchedProgram({script.string()}, c.watchTicks, watch), noErr);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool failed = !c.failed;
        while (!WatchEnded(watch, failed) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(failed, c.failed);
    }
    EXPECT_FALSE(fs::exists(ran));
    std::ofstream(go) << "";
    EXPECT_TRUE(WaitForFile(ran));
    int watch = 0;
    EXPECT_EQ(StartWatchedProgram({(scratch.Path() / "missing").string()}, 60, watch), procNotFound);
}

TEST(Processes, TheLauncherStandInRecordsEveryStart)
{
    grixtest::ScratchDir scratch;
    grixtest::RecordingLauncher launcher(scratch.Path());
    EXPECT_TRUE(ProgramExists("grix-no-such-program"));
    ASSERT_EQ(StartProgram({"xdg-open", "/home/ann/Book 1.xls"}), noErr);
    ProgramOutcome outcome;
    ASSERT_EQ(RunProgram({"ssconvert", "/a.wk3", "/tmp/out.xls"}, 600, outcome), noErr);
    const auto calls = launcher.WaitForCalls(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", "/home/ann/Book 1.xls"}));
    EXPECT_EQ(calls[1], (std::vector<std::string>{"ssconvert", "/a.wk3", "/tmp/out.xls"}));
}

TEST(Applications, AreFoundByCreatorWhenTheirProgramExists)
{
    grixtest::ScratchDir scratch;
    ForgetApplications();
    RegisterApplication({'PNX2', "Pennix 2.2", {"grix-no-such-editor", "%f"}});
    KnownApplication found;
    EXPECT_FALSE(LookUpApplication('PNX2', found));
    EXPECT_FALSE(LookUpApplication('Nope', found));
    EXPECT_EQ(OpenDocumentsWith('PNX2', {"/a.doc"}), procNotFound);

    RegisterApplication({'PNX2', "Pennix 2.2", {"editor", "--new-window", "%f"}});
    grixtest::RecordingLauncher launcher(scratch.Path());
    ASSERT_TRUE(LookUpApplication('PNX2', found));
    EXPECT_EQ(found.name, "Pennix 2.2");
    ASSERT_EQ(OpenDocumentsWith('PNX2', {"/a b.doc"}), noErr);
    ASSERT_EQ(OpenWithDesktop("https://example.org/grix"), noErr);
    const auto calls = launcher.WaitForCalls(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"editor", "--new-window", "/a b.doc"}));
    EXPECT_EQ(calls[1], (std::vector<std::string>{"xdg-open", "https://example.org/grix"}));
    ForgetApplications();
}

TEST(Gestalt, AnswersTheSystemItIs)
{
    SInt32 version = 0, menus = -1, other = 0;
    ASSERT_EQ(Gestalt(gestaltSystemVersion, &version), noErr);
    EXPECT_GE(version, 0x1010);
    ASSERT_EQ(Gestalt(gestaltMenuMgrAttr, &menus), noErr);
    EXPECT_EQ(menus & (1 << gestaltMenuMgrAquaLayoutBit), 0);
    EXPECT_EQ(Gestalt('zzzz', &other), gestaltUndefSelectorErr);
}
