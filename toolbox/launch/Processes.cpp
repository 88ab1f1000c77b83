#include "toolbox/launch/Processes.h"

#include "toolbox/files/Files.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace grix::launch {

namespace {

// How often a wait looks at the program, and how long an ended program gets to go quietly.
constexpr long kPollNanoseconds = 10 * 1000 * 1000;
constexpr int kPollsPerIdle = 10;
constexpr int kTermGraceMilliseconds = 1000;

bool IsExecutableFile(const std::string& inPath)
{
    struct stat info {};
    return ::stat(inPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(inPath.c_str(), X_OK) == 0;
}

// The path execve gets: absolute names as they are, others looked up in PATH (never the
// current folder, unlike an empty PATH entry would).
std::string ResolveProgram(const std::string& inProgram)
{
    if (inProgram.empty())
        return {};
    if (inProgram.find('/') != std::string::npos)
        return inProgram[0] == '/' && IsExecutableFile(inProgram) ? inProgram : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && folder[0] == '/') {
            const std::string candidate = folder + "/" + inProgram;
            if (IsExecutableFile(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

// The argument vector and the program it names, resolved.
struct PreparedCommand {
    std::string program;
    std::vector<std::string> arguments;
    std::vector<char*> argv;
};

OSErr Prepare(const std::vector<std::string>& inArguments, PreparedCommand& out)
{
    if (inArguments.empty() || inArguments[0].empty())
        return paramErr;
    out.arguments = inArguments;
    out.program = ResolveProgram(out.arguments[0]);
    if (out.program.empty())
        return procNotFound;
    out.argv.clear();
    for (std::string& argument : out.arguments)
        out.argv.push_back(argument.data());
    out.argv.push_back(nullptr);
    return noErr;
}

// The descriptors a fallback walks one by one at most: the kernel's default ceiling for any
// process's limit.
constexpr rlim_t kMostDescriptors = 1 << 20;

// Marks every open descriptor from 3 up close-on-exec, in a child after fork (no allocation).
bool MarkListedDescriptors()
{
    const int folder = open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    alignas(dirent64) char entries[4096];
    bool marked = true;
    for (;;) {
        const ssize_t got = getdents64(folder, entries, sizeof entries);
        if (got <= 0) {
            marked = got == 0;
            break;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            int descriptor = 0;
            const char* digit = entry->d_name;
            for (; *digit >= '0' && *digit <= '9' && descriptor < 0x7FFFFFF; ++digit)
                descriptor = descriptor * 10 + (*digit - '0');
            if (*digit == 0 && digit != entry->d_name && descriptor > STDERR_FILENO && descriptor != folder)
                fcntl(descriptor, F_SETFD, FD_CLOEXEC);
        }
    }
    close(folder);
    return marked;
}

bool MarkDescriptorsUpToTheLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur > kMostDescriptors)
        return false;
    for (int descriptor = STDERR_FILENO + 1; rlim_t(descriptor) < limit.rlim_cur; ++descriptor)
        fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    return true;
}

// Closes every descriptor, in a child after fork that execs nothing: one call, or on kernels
// without close_range each one up to the limit (the kernel's ceiling when the limit is higher).
void CloseEveryDescriptor()
{
    if (syscall(SYS_close_range, 0U, ~0U, 0U) == 0)
        return;
    rlimit limit{};
    const rlim_t most = getrlimit(RLIMIT_NOFILE, &limit) == 0 ? std::min(limit.rlim_cur, kMostDescriptors)
                                                              : kMostDescriptors;
    for (rlim_t descriptor = 0; descriptor < most; ++descriptor)
        close(int(descriptor));
}

// Nothing of ours (documents, resource files, the display) may reach the other program.
// close_range marks them all in one call since Linux 5.11; older kernels, and sandboxes that
// refuse the call, get the open descriptors listed in /proc, or without /proc each one up to
// the limit. False when none of that can be done.
bool KeepDescriptorsFromProgram()
{
    return syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) == 0 || MarkListedDescriptors()
        || MarkDescriptorsUpToTheLimit();
}

// In a new child, after fork: only async-signal-safe calls from here on.
[[noreturn]] void ExecChild(const PreparedCommand& inCommand, int inErrorPipe)
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0 && null != STDIN_FILENO) {
        dup2(null, STDIN_FILENO);
        close(null);
    }
    int error = EMFILE;
    if (KeepDescriptorsFromProgram()) {
        execve(inCommand.program.c_str(), inCommand.argv.data(), environ);
        error = errno;
    }
    [[maybe_unused]] ssize_t written = write(inErrorPipe, &error, sizeof error);
    _exit(127);
}

// Reads the errno a failed exec reports; 0 when the pipe closed on a successful exec.
int ReadExecError(int inPipe)
{
    int error = 0;
    ssize_t got;
    do
        got = ::read(inPipe, &error, sizeof error);
    while (got < 0 && errno == EINTR);
    return got == sizeof error ? error : 0;
}

OSErr ExecErrorCode(int inError)
{
    return inError == 0 ? noErr : inError == ENOENT ? procNotFound : ioErr;
}

// Waits for a child that has ended or is about to.
void WaitFor(pid_t inPid)
{
    int status = 0;
    while (::waitpid(inPid, &status, 0) < 0 && errno == EINTR) {
    }
}

pid_t WaitNoHang(pid_t inPid, int& outStatus)
{
    pid_t result;
    do
        result = ::waitpid(inPid, &outStatus, WNOHANG);
    while (result < 0 && errno == EINTR);
    return result;
}

void Nap()
{
    timespec pause{0, kPollNanoseconds};
    ::nanosleep(&pause, nullptr);
}

// Ends a program that overstayed: its group gets SIGTERM, then SIGKILL when it lingers.
void EndProgramGroup(pid_t inPid)
{
    ::kill(-inPid, SIGTERM);
    int status = 0;
    for (int waited = 0; waited < kTermGraceMilliseconds; waited += int(kPollNanoseconds / 1000000)) {
        if (WaitNoHang(inPid, status) != 0)
            return;
        Nap();
    }
    ::kill(-inPid, SIGKILL);
    WaitFor(inPid);
}

// In the helper of a watched program, after fork: waits for the program up to the time; its exit
// status says whether the program failed within it (1) or not (0).
[[noreturn]] void WatchChild(pid_t inProgram, long long inMillis)
{
    timespec started{};
    clock_gettime(CLOCK_MONOTONIC, &started);
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(inProgram, &status, WNOHANG);
        if (ended == inProgram)
            _exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1);
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (ended < 0 || (now.tv_sec - started.tv_sec) * 1000LL + (now.tv_nsec - started.tv_nsec) / 1000000 >= inMillis)
            _exit(0);
        timespec pause{0, kPollNanoseconds};
        nanosleep(&pause, nullptr);
    }
}

enum class SpawnMode { kWaited, kDetached, kWatched };

// Starts the command in a new child: in a process group of its own to be waited for, or
// detached (a session of its own and a parent that ends at once, so it is nobody's child to
// wait for), or detached with a parent that watches it for inWatchMillis. The child's pid (the
// watching parent's when watched, 0 when detached) once the program runs; -1 with the errno of
// the start that failed.
pid_t Spawn(const PreparedCommand& inCommand, SpawnMode inMode, int& outError, long long inWatchMillis = 0)
{
    outError = 0;
    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0) {
        outError = errno;
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        outError = errno;
        ::close(errorPipe[0]);
        ::close(errorPipe[1]);
        return -1;
    }
    if (pid == 0) {
        ::close(errorPipe[0]);
        if (inMode != SpawnMode::kWaited) {
            setsid();
            const pid_t grandchild = fork();
            if (grandchild == 0)
                ExecChild(inCommand, errorPipe[1]);
            if (grandchild < 0) {
                const int error = errno;
                [[maybe_unused]] ssize_t written = write(errorPipe[1], &error, sizeof error);
            }
            if (grandchild > 0 && inMode == SpawnMode::kWatched) {
                // Nothing of ours stays open in the watcher (one who reads our output would wait
                // for it); the program's own end of the pipe says whether it started.
                CloseEveryDescriptor();
                WatchChild(grandchild, inWatchMillis);
            }
            _exit(0);
        }
        setpgid(0, 0); // a group of its own, so a time-out ends whatever it started too
        ExecChild(inCommand, errorPipe[1]);
    }
    if (inMode == SpawnMode::kDetached)
        WaitFor(pid);
    else if (inMode == SpawnMode::kWaited)
        ::setpgid(pid, pid);
    ::close(errorPipe[1]);
    outError = ReadExecError(errorPipe[0]);
    ::close(errorPipe[0]);
    if (outError == 0)
        return inMode == SpawnMode::kDetached ? 0 : pid;
    if (inMode != SpawnMode::kDetached)
        WaitFor(pid);
    return -1;
}

} // namespace

bool ProgramExists(const std::string& inProgram)
{
    return !ResolveProgram(inProgram).empty();
}

OSErr StartProgram(const std::vector<std::string>& inArguments)
{
    PreparedCommand command;
    if (OSErr err = Prepare(inArguments, command); err != noErr)
        return err;
    int error = 0;
    Spawn(command, SpawnMode::kDetached, error);
    return ExecErrorCode(error);
}

OSErr StartWatchedProgram(const std::vector<std::string>& inArguments, UInt32 inWatchTicks, int& outWatch)
{
    PreparedCommand command;
    if (OSErr err = Prepare(inArguments, command); err != noErr)
        return err;
    int error = 0;
    const pid_t watch = Spawn(command, SpawnMode::kWatched, error, (long long)inWatchTicks * 1000 / 60);
    if (watch < 0)
        return ExecErrorCode(error);
    outWatch = watch;
    return noErr;
}

bool WatchEnded(int inWatch, bool& outFailed)
{
    int status = 0;
    const pid_t ended = WaitNoHang(inWatch, status);
    if (ended == 0)
        return false;
    // Gone some other way (reaped elsewhere): nothing more will be learnt of it.
    outFailed = ended == inWatch && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return true;
}

OSErr RunProgram(const std::vector<std::string>& inArguments, UInt32 inTimeLimitTicks, ProgramOutcome& outOutcome,
    const std::function<void()>& inIdle)
{
    outOutcome = ProgramOutcome{};
    PreparedCommand command;
    if (OSErr err = Prepare(inArguments, command); err != noErr)
        return err;
    int error = 0;
    const pid_t pid = Spawn(command, SpawnMode::kWaited, error);
    if (pid < 0)
        return ExecErrorCode(error);
    // Milliseconds, so that the limit holds however the ticks run.
    const long long limit = (long long)inTimeLimitTicks * 1000 / 60;
    timespec started{};
    ::clock_gettime(CLOCK_MONOTONIC, &started);
    int status = 0;
    for (int polls = 1;; ++polls) {
        if (WaitNoHang(pid, status) == pid) {
            outOutcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return noErr;
        }
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const long long elapsed = (now.tv_sec - started.tv_sec) * 1000LL + (now.tv_nsec - started.tv_nsec) / 1000000;
        if (elapsed >= limit) {
            EndProgramGroup(pid);
            outOutcome.timedOut = true;
            return errAETimeout;
        }
        if (inIdle && polls % kPollsPerIdle == 0)
            inIdle();
        Nap();
    }
}

std::vector<std::string> SplitCommand(const std::string& inCommand)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (size_t i = 0; i < inCommand.size(); ++i) {
        const char c = inCommand[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else if (quote == '"' && c == '\\' && i + 1 < inCommand.size())
                word += inCommand[++i];
            else
                word += c;
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            inWord = true;
            if (c == '"' || c == '\'')
                quote = c;
            else
                word += c;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::vector<std::string> FillCommand(const std::vector<std::string>& inTemplate, const std::string& inPlaceholder,
    const std::vector<std::string>& inValues)
{
    std::vector<std::string> result;
    bool placed = false;
    for (const std::string& argument : inTemplate) {
        if (argument == inPlaceholder) {
            result.insert(result.end(), inValues.begin(), inValues.end());
            placed = true;
        } else {
            result.push_back(argument);
        }
    }
    if (!placed)
        result.insert(result.end(), inValues.begin(), inValues.end());
    return result;
}

} // namespace grix::launch
