// Running a program of the build under strace, to fail or end it at a chosen system call, and
// reading back the calls it traced. Tests that need strace skip with a word where it is missing or
// may not trace (a machine may forbid ptrace).
#pragma once

#include "testing/ProgramRun.h"

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace grixtest {

// LeakSanitizer cannot look at a process another traces: the runs under strace go without it.
inline const std::vector<std::string> kUntracedLeaks = {"-E", "ASAN_OPTIONS=detect_leaks=0"};

/// A program on the PATH; empty where it is not installed.
inline std::string OnPath(const std::string& inProgram)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + inProgram;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

/// strace where it is installed and may trace and fail calls here; empty otherwise.
inline std::string UsableStrace(const std::filesystem::path& inScratch)
{
    const std::string strace = OnPath("strace");
    if (strace.empty())
        return {};
    const auto probe = RunProgram({strace, "-f", "-qq", "-o", "/dev/null", "-e", "inject=flock:error=EBADF", "/bin/true"},
        inScratch);
    return probe.status == 0 ? strace : std::string();
}

/// A path as a trace of strace -xx writes it (every byte as \xHH), as it is.
inline std::string TracedPath(const std::string& inEscaped)
{
    std::string path;
    for (size_t i = 2; i + 2 <= inEscaped.size(); i += 4)
        path += char(std::stoi(inEscaped.substr(i, 2), nullptr, 16));
    return path;
}

/// The renames of a trace (strace -xx), in order: from and to.
inline std::vector<std::pair<std::string, std::string>> Renames(const std::string& inTrace)
{
    static const std::regex kRename(R"re(\brename\("([^"]*)", "([^"]*)"\))re");
    std::vector<std::pair<std::string, std::string>> renames;
    for (auto match = std::sregex_iterator(inTrace.begin(), inTrace.end(), kRename); match != std::sregex_iterator();
         ++match)
        renames.emplace_back(TracedPath((*match)[1]), TracedPath((*match)[2]));
    return renames;
}

/// The folders a trace (strace -xx) shows made with mkdir, in order.
inline std::vector<std::string> Mkdirs(const std::string& inTrace)
{
    static const std::regex kMkdir(R"re(\bmkdir\("([^"]*)", )re");
    std::vector<std::string> made;
    for (auto match = std::sregex_iterator(inTrace.begin(), inTrace.end(), kMkdir); match != std::sregex_iterator();
         ++match)
        made.push_back(TracedPath((*match)[1]));
    return made;
}

/// How many calls of the system call (its name: "unlinkat", "rmdir") a trace (strace -xx) shows
/// before the first rename (rename or renameat2) that puts an item at the path: strace's number of
/// the first one after it is this plus one.
inline size_t CallsBefore(const std::string& inTrace, const std::string& inCall, const std::string& inPath)
{
    static const std::regex kInto(R"re(\brename(?:at2\(AT_FDCWD, "[^"]*", AT_FDCWD, |\("[^"]*", )"([^"]*)")re");
    const std::regex call("\\b" + inCall + "\\(");
    std::istringstream lines(inTrace);
    size_t count = 0;
    for (std::string line; std::getline(lines, line);) {
        std::smatch into;
        if (std::regex_search(line, into, kInto) && TracedPath(into[1]) == inPath)
            break;
        if (std::regex_search(line, call))
            ++count;
    }
    return count;
}

/// How many unlinkat calls come before that rename (CallsBefore).
inline size_t UnlinkatsBefore(const std::string& inTrace, const std::string& inPath)
{
    return CallsBefore(inTrace, "unlinkat", inPath);
}

/// How many calls of the system call a trace (strace -xx) shows in all.
inline size_t Calls(const std::string& inTrace, const std::string& inCall)
{
    const std::regex call("\\b" + inCall + "\\(");
    return size_t(std::distance(std::sregex_iterator(inTrace.begin(), inTrace.end(), call), std::sregex_iterator()));
}

} // namespace grixtest
