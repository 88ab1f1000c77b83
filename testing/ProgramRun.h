// Runs a program of the build as a separate process and keeps what it printed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace grixtest {

struct ProgramResult {
    int status = -1; // the exit status; -1 when it did not exit normally
    bool timedOut = false; // it overstayed its time limit and was killed
    std::string out;
    std::string err;
};

/// Runs argv[0] with the arguments, stdin empty, stdout and stderr through files in the folder.
/// With a time limit (seconds), a program that overstays it is killed.
ProgramResult RunProgram(const std::vector<std::string>& inArgs, const std::filesystem::path& inScratch,
    int inTimeLimitSeconds = 0);

/// The raw value of a key of a one-line JSON object: "text" with its quotes, 12, null; empty when absent.
std::string JsonField(const std::string& inJson, const std::string& inKey);

/// The whole file, empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& inPath);
void WriteFile(const std::filesystem::path& inPath, const std::string& inBytes);

} // namespace grixtest
