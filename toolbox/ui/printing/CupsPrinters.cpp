#include "toolbox/ui/printing/CupsPrinters.h"

#include "toolbox/ui/printing/PaperSizes.h"
#include "toolbox/ui/printing/Printing.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sstream>

extern char** environ;

namespace grix::printing {

namespace {

// Time limits: listing answers at once from the local scheduler; a job is handed over as a
// whole file, which a busy or remote scheduler may take a while to take.
constexpr UInt32 kQueryTicks = 5 * 60;
constexpr UInt32 kSubmitTicks = 60 * 60;
constexpr size_t kMaxOutput = 256 * 1024;

// Runs a CUPS client program found on PATH, by its argument vector (no shell): its standard
// output when it ran and ended well within the time limit. A program that overruns is killed.
bool Query(const std::vector<std::string>& arguments, std::string& output, UInt32 ticks = kQueryTicks)
{
    output.clear();
    int pipeFds[2];
    if (arguments.empty() || ::pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const bool started = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (!started) {
        ::close(pipeFds[0]);
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ticks * 1000 / 60);
    bool overran = false;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            overran = true;
            break;
        }
        pollfd wait{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR) {
            overran = true;
            break;
        }
        if (ready <= 0)
            continue;
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        // Output past the limit is read and dropped, so the program is never blocked on a full pipe.
        if (output.size() < kMaxOutput)
            output.append(buffer, std::min(size_t(got), kMaxOutput - output.size()));
    }
    ::close(pipeFds[0]);
    if (overran)
        ::kill(pid, SIGKILL);
    // A program may close its output and run on: its end is held to the same limit.
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, overran ? 0 : WNOHANG);
        if (ended == pid)
            break;
        if (ended < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            overran = true;
            ::kill(pid, SIGKILL);
        } else {
            ::poll(nullptr, 0, 10);
        }
    }
    return !overran && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A name safe to hand to lp as one argument of its own.
bool PlainWord(const std::string& word)
{
    return !word.empty() && word.size() <= 127 && word[0] != '-'
        && std::all_of(word.begin(), word.end(), [](char c) { return UInt8(c) > 0x20 && UInt8(c) != 0x7F; });
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

} // namespace

PrinterList ListPrinters()
{
    PrinterList list;
    std::string output;
    // "lpstat -e": one destination name a line.
    if (Query({"lpstat", "-e"}, output))
        for (const std::string& line : Lines(output))
            if (PlainWord(line) && std::find(list.names.begin(), list.names.end(), line) == list.names.end())
                list.names.push_back(line);
    // "lpstat -d": "system default destination: NAME" (or "no system default destination").
    if (!list.names.empty() && Query({"lpstat", "-d"}, output)) {
        const std::string lead = "system default destination: ";
        for (const std::string& line : Lines(output)) {
            if (line.rfind(lead, 0) != 0)
                continue;
            const std::string name = line.substr(lead.size());
            if (std::find(list.names.begin(), list.names.end(), name) != list.names.end())
                list.defaultName = name;
        }
    }
    return list;
}

std::vector<std::string> PrinterPapers(const std::string& printer, std::string& outDefault)
{
    outDefault.clear();
    std::vector<std::string> papers;
    std::string output;
    if (!PlainWord(printer) || !Query({"lpoptions", "-p", printer, "-l"}, output))
        return papers;
    // "PageSize/Media Size: Letter *A4 Legal ..." (the star marks the default).
    for (const std::string& line : Lines(output)) {
        if (line.rfind("PageSize/", 0) != 0 && line.rfind("PageSize:", 0) != 0)
            continue;
        const size_t colon = line.find(':');
        std::istringstream words(line.substr(colon + 1));
        for (std::string word; words >> word;) {
            const bool isDefault = word[0] == '*';
            if (isDefault)
                word.erase(0, 1);
            const Paper* paper = PaperForKeyword(word);
            if (!paper || std::find(papers.begin(), papers.end(), paper->keyword) != papers.end())
                continue;
            papers.push_back(paper->keyword);
            if (isDefault)
                outDefault = paper->keyword;
        }
        break;
    }
    return papers;
}

OSStatus SubmitToPrinter(const std::string& printer, const std::string& pdfPath, UInt32 copies,
                         const std::string& title)
{
    if (!PlainWord(printer))
        return kPMNoSuchEntry;
    // The title is the document's name: control characters out, and never read as an option.
    std::string cleanTitle;
    for (char c : title)
        if (UInt8(c) >= 0x20 && UInt8(c) != 0x7F)
            cleanTitle += c;
    if (cleanTitle.empty())
        cleanTitle = "Untitled";
    std::string output;
    const bool sent = Query({"lp", "-d", printer, "-n", std::to_string(std::clamp<UInt32>(copies, 1, kPMMaxCopies)),
                             "-t", cleanTitle, "--", pdfPath},
                            output, kSubmitTicks);
    return sent ? noErr : kPMPrinterError;
}

} // namespace grix::printing
