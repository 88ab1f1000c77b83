#include "toolbox/launch/Applications.h"
#include "toolbox/launch/Gestalt.h"
#include "toolbox/launch/Processes.h"

#include "testing/Corpus.h"
#include "testing/RecordingLauncher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <fstream>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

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

#if defined(__x86_64__)
constexpr UInt32 kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr UInt32 kAuditArch = AUDIT_ARCH_AARCH64;
#else
constexpr UInt32 kAuditArch = 0;
#endif

// Makes the system calls fail with ENOSYS in the calling thread and the programs it starts, as
// on a kernel without them; false where a filter cannot be installed.
bool RefuseSystemCalls(const std::vector<long>& inCalls)
{
    if (kAuditArch == 0)
        return false;
    std::vector<sock_filter> filter{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (const long call : inCalls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, UInt32(call), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// A descriptor of ours at a number of its own, left open across exec (no close-on-exec flag).
class StInheritableDescriptor {
public:
    static constexpr int kNumber = 250;
    StInheritableDescriptor()
    {
        const int null = ::open("/dev/null", O_RDONLY);
        mOpen = null >= 0 && ::dup2(null, kNumber) == kNumber;
        if (null >= 0)
            ::close(null);
    }
    ~StInheritableDescriptor() { ::close(kNumber); }
    bool IsOpen() const { return mOpen; }

private:
    bool mOpen = false;
};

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
    // The idle call comes every ten looks of at least 10 ms each, so half a second leaves room for
    // five at most, however loaded the machine: a wait that overstayed its limit calls it more.
    EXPECT_GT(idles, 0);
    EXPECT_LE(idles, 5);
    ASSERT_TRUE(WaitForFile(pidFile));
    const pid_t child = std::stoi(ReadText(pidFile));
    bool gone = false;
    for (int tries = 0; tries < 300 && !gone; ++tries) {
        gone = ::kill(child, 0) != 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone);
}

// A kernel without close_range (before 5.9; 5.9 and 5.10 lack its close-on-exec flag), or a
// sandbox that refuses it, lets no descriptor through either: the open ones are found in /proc,
// or without a directory listing tried one by one.
TEST(Processes, NoDescriptorOfOursReachesTheProgramOnAnyKernel)
{
    grixtest::ScratchDir scratch;
    StInheritableDescriptor ours;
    ASSERT_TRUE(ours.IsOpen());
    const fs::path look = WriteScript(scratch.Path(), "look",
        "[ -e /proc/$$/fd/" + std::to_string(StInheritableDescriptor::kNumber) + " ] && exit 1\nexit 0\n");
    const struct {
        const char* kernel;
        std::vector<long> missing;
    } cases[] = {
        {"with close_range", {}},
        {"without close_range", {SYS_close_range}},
        {"without close_range or a directory listing", {SYS_close_range, SYS_getdents64}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kernel);
        bool filtered = false;
        OSErr err = noErr;
        ProgramOutcome outcome;
        // The filter stays with the thread that installed it.
        std::thread([&] {
            filtered = RefuseSystemCalls(c.missing);
            if (filtered)
                err = RunProgram({look.string()}, 1200, outcome);
        }).join();
        if (!filtered)
            GTEST_SKIP() << "no system-call filter here";
        EXPECT_EQ(err, noErr);
        EXPECT_EQ(outcome.exitStatus, 0);
    }
}

// The watcher of a started program keeps none of our descriptors: the start returns while the
// watch goes on, and one who reads a pipe of ours sees its end when we close it.
TEST(Processes, AWatcherHoldsNoDescriptorOfOursOnAnyKernel)
{
    grixtest::ScratchDir scratch;
    const fs::path go = scratch.Path() / "go";
    const fs::path waits = WriteScript(scratch.Path(), "waits",
        "for i in $(seq 200); do [ -e '" + go.string() + "' ] && break; sleep 0.1; done\n");
    for (const bool withCloseRange : {true, false}) {
        SCOPED_TRACE(withCloseRange ? "with close_range" : "without close_range");
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0); // inherited by every child, on purpose
        bool filtered = false;
        OSErr err = noErr;
        int watch = 0;
        std::thread([&] {
            filtered = RefuseSystemCalls(withCloseRange ? std::vector<long>{} : std::vector<long>{SYS_close_range});
            if (filtered)
                err = StartWatchedProgram({waits.string()}, 1200, watch);
        }).join();
        ::close(ends[1]);
        pollfd reading{ends[0], POLLIN, 0};
        const bool ended = filtered && ::poll(&reading, 1, 8000) == 1 && ::read(ends[0], &reading, 1) == 0;
        ::close(ends[0]);
        bool failed = true;
        const bool watchedOn = filtered && err == noErr && !WatchEnded(watch, failed);
        std::ofstream(go) << "";
        if (!filtered)
            GTEST_SKIP() << "no system-call filter here";
        EXPECT_EQ(err, noErr);
        EXPECT_TRUE(ended);
        ASSERT_TRUE(watchedOn) << "the start waited for the end of the watch";
        for (int tries = 0; tries < 3000 && !WatchEnded(watch, failed); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(failed);
        fs::remove(go);
    }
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

// Tests stand in for programs through PATH: the program itself honours no hook of theirs, so
// no environment can choose what every start runs.
TEST(Processes, TheRecordingLauncherStandsInByName)
{
    grixtest::ScratchDir scratch;
    grixtest::RecordingLauncher launcher(scratch.Path());
    EXPECT_TRUE(ProgramExists("ssconvert"));
    EXPECT_FALSE(ProgramExists("grix-no-such-program"));
    ASSERT_EQ(StartProgram({"xdg-open", "/home/ann/Book 1.xls"}), noErr);
    ProgramOutcome outcome;
    ASSERT_EQ(RunProgram({"ssconvert", "/a.wk3", "/tmp/out.xls"}, 600, outcome), noErr);
    // The start that is not waited for may record after the run that is.
    auto calls = launcher.WaitForCalls(2);
    std::sort(calls.begin(), calls.end());
    const std::vector<std::vector<std::string>> expected{
        {"ssconvert", "/a.wk3", "/tmp/out.xls"}, {"xdg-open", "/home/ann/Book 1.xls"}};
    EXPECT_EQ(calls, expected);
}

TEST(Processes, TheEnvironmentChoosesNoStandIn)
{
    grixtest::ScratchDir scratch;
    const fs::path ran = scratch.Path() / "stand-in ran";
    const fs::path standIn = WriteScript(scratch.Path(), "stand-in", "touch '" + ran.string() + "'\n");
    ::setenv("GRIX_LAUNCHER", standIn.c_str(), 1);
    EXPECT_FALSE(ProgramExists("grix-no-such-program"));
    ProgramOutcome outcome;
    EXPECT_EQ(RunProgram({"sh", "-c", "exit 3"}, 600, outcome), noErr);
    ::unsetenv("GRIX_LAUNCHER");
    EXPECT_EQ(outcome.exitStatus, 3);
    EXPECT_FALSE(fs::exists(ran));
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
    launcher.StandInFor("editor");
    ASSERT_TRUE(LookUpApplication('PNX2', found));
    EXPECT_EQ(found.name, "Pennix 2.2");
    ASSERT_EQ(OpenDocumentsWith('PNX2', {"/a b.doc"}), noErr);
    ASSERT_EQ(OpenWithDesktop("https://example.org/grix"), noErr);
    // Neither start is waited for: they record in either order.
    auto calls = launcher.WaitForCalls(2);
    std::sort(calls.begin(), calls.end());
    const std::vector<std::vector<std::string>> expected{
        {"editor", "--new-window", "/a b.doc"}, {"xdg-open", "https://example.org/grix"}};
    EXPECT_EQ(calls, expected);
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
