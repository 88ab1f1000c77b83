// A stand-in for every program Grix starts (GRIX_LAUNCHER): a script that
// records each call's argument vector and exits with a chosen status, so no
// test opens a real browser, editor or desktop helper.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace grixtest {

class RecordingLauncher {
public:
    /// Writes the script into the folder and installs it as the launcher (until destroyed).
    explicit RecordingLauncher(const std::filesystem::path& inFolder, int inExitStatus = 0)
        : mScript(inFolder / "recording-launcher")
        , mLog(inFolder / "launches.log")
    {
        std::ofstream script(mScript);
        // Each call: the argument count, then the arguments, each ended by a zero byte.
        script << "#!/bin/sh\n{ printf '%s\\0' \"$#\"; printf '%s\\0' \"$@\"; } >> '" << mLog.string() << "'\n"
               << "exit " << inExitStatus << "\n";
        script.close();
        ::chmod(mScript.c_str(), 0755);
        ::setenv("GRIX_LAUNCHER", mScript.c_str(), 1);
    }
    ~RecordingLauncher() { ::unsetenv("GRIX_LAUNCHER"); }
    RecordingLauncher(const RecordingLauncher&) = delete;
    RecordingLauncher& operator=(const RecordingLauncher&) = delete;

    /// Every call recorded so far, oldest first.
    std::vector<std::vector<std::string>> Calls() const
    {
        std::ifstream in(mLog, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> fields;
        for (size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            fields.push_back(bytes.substr(start, end - start));
        std::vector<std::vector<std::string>> calls;
        for (size_t i = 0; i < fields.size();) {
            const size_t count = std::stoul(fields[i++]);
            if (i + count > fields.size())
                break;
            calls.emplace_back(fields.begin() + long(i), fields.begin() + long(i + count));
            i += count;
        }
        return calls;
    }

    /// The calls once at least inCount were recorded (programs started without waiting record a
    /// moment later), or what there is after a few seconds.
    std::vector<std::vector<std::string>> WaitForCalls(size_t inCount) const
    {
        for (int tries = 0; tries < 500; ++tries) {
            auto calls = Calls();
            if (calls.size() >= inCount)
                return calls;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return Calls();
    }

private:
    std::filesystem::path mScript;
    std::filesystem::path mLog;
};

} // namespace grixtest
