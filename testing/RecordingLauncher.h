// Stand-ins for the programs Grix starts by name: a folder of scripts put first
// in PATH, each recording its argument vector and exiting with a chosen status,
// so no test opens a real browser, editor or desktop helper. Grix looks programs
// up in PATH, so the same stand-ins serve the test's own process and a grix it
// runs as a child; the program itself honours no hook of the tests'.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace grixtest {

class RecordingLauncher {
public:
    /// Writes the recorder and the stand-ins into the folder and puts them first in PATH (until
    /// destroyed). Stands in for the desktop's opener and helpers and the default converter.
    explicit RecordingLauncher(const std::filesystem::path& inFolder, int inExitStatus = 0)
        : mFolder(inFolder / "stand-ins")
        , mRecorder(inFolder / "recording-launcher")
        , mLog(inFolder / "launches.log")
    {
        std::filesystem::create_directories(mFolder);
        std::ofstream script(mRecorder);
        // Each call: the argument count, then the arguments, each ended by a zero byte. A call is
        // put together apart and added in one write, so calls made at once do not interleave.
        script << "#!/bin/sh\nrecord=$(mktemp '" << inFolder.string() << "/.call.XXXXXX') || exit 126\n"
               << "printf '%s\\0' \"$#\" \"$@\" > \"$record\"\ncat \"$record\" >> '" << mLog.string() << "'\n"
               << "rm -f \"$record\"\nexit " << inExitStatus << "\n";
        script.close();
        ::chmod(mRecorder.c_str(), 0755);
        for (const char* program : {"xdg-open", "xdg-mime", "xdg-desktop-menu", "xdg-icon-resource",
                 "update-mime-database", "update-desktop-database", "gtk-update-icon-cache", "ssconvert"})
            StandInFor(program);
        if (const char* path = std::getenv("PATH"))
            mSavedPath = path;
        ::setenv("PATH", (mFolder.string() + (mSavedPath ? ":" + *mSavedPath : std::string())).c_str(), 1);
    }
    ~RecordingLauncher()
    {
        if (mSavedPath)
            ::setenv("PATH", mSavedPath->c_str(), 1);
        else
            ::unsetenv("PATH");
    }
    RecordingLauncher(const RecordingLauncher&) = delete;
    RecordingLauncher& operator=(const RecordingLauncher&) = delete;

    /// Stands in for one more program name (one a test registers, say); its calls are
    /// recorded under that name.
    void StandInFor(const std::string& inProgram)
    {
        const std::filesystem::path standIn = mFolder / inProgram;
        std::ofstream(standIn) << "#!/bin/sh\nexec '" << mRecorder.string() << "' '" << inProgram << "' \"$@\"\n";
        ::chmod(standIn.c_str(), 0755);
    }

    /// Every call recorded so far, oldest first (calls of programs started at once may be in
    /// either order).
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
    /// moment later, a loaded machine some seconds later), or what there is after 20 seconds.
    std::vector<std::vector<std::string>> WaitForCalls(size_t inCount) const
    {
        for (int tries = 0; tries < 2000; ++tries) {
            auto calls = Calls();
            if (calls.size() >= inCount)
                return calls;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return Calls();
    }

private:
    std::filesystem::path mFolder;
    std::filesystem::path mRecorder;
    std::filesystem::path mLog;
    std::optional<std::string> mSavedPath;
};

} // namespace grixtest
