/*
 * Starts a child process with its output sent to files, waits for it to end or kills it at its
 * time limit, then reads the files back as the result. Since the output goes to files and not
 * pipes, a child that prints a lot never blocks on a reader. The rest are small helpers over files
 * and one-line JSON text.
 */
#include "testing/ProgramRun.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace grixtest {

ProgramResult RunProgram(const std::vector<std::string>& inArgs, const std::filesystem::path& inScratch,
    int inTimeLimitSeconds)
{
    const std::string outPath = (inScratch / "program.out").string();
    const std::string errPath = (inScratch / "program.err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The argument vector needs writable char pointers, so it points into this copy, which must
    // stay unchanged until the spawn.
    std::vector<std::string> args = inArgs;
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    ProgramResult result;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(inTimeLimitSeconds);
        int status = 0;
        pid_t ended = 0;
        // With no limit waitpid blocks and never returns 0, so the body is skipped; with one,
        // WNOHANG returns 0 while the child still runs.
        while ((ended = waitpid(pid, &status, inTimeLimitSeconds > 0 ? WNOHANG : 0)) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                result.timedOut = true;
                kill(pid, SIGKILL);
                // The killed child still has to be reaped, or it would stay a zombie.
                ended = waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (ended == pid && WIFEXITED(status))
            result.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    return result;
}

std::string JsonField(const std::string& inJson, const std::string& inKey)
{
    // The match needs exactly one space after the colon, and the first match in the text wins.
    const std::string key = "\"" + inKey + "\": ";
    size_t start = inJson.find(key);
    if (start == std::string::npos)
        return {};
    start += key.size();
    size_t end = start;
    if (end < inJson.size() && inJson[end] == '"') {
        // Skipping the character after a backslash keeps an escaped quote from ending the value.
        for (++end; end < inJson.size() && inJson[end] != '"'; ++end) {
            if (inJson[end] == '\\')
                ++end;
        }
        ++end;
    } else {
        // For key n in {"n": 12, "t": null} this stops at the comma and yields 12; with neither
        // character found, substr takes the rest.
        end = inJson.find_first_of(",}", start);
    }
    return inJson.substr(start, end - start);
}

std::string ReadFile(const std::filesystem::path& inPath)
{
    std::ifstream in(inPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& inPath, const std::string& inBytes)
{
    std::filesystem::create_directories(inPath.parent_path());
    std::ofstream(inPath, std::ios::binary) << inBytes;
}

} // namespace grixtest
