#include "toolbox/launch/UserMimeApps.h"

#include "toolbox/files/AtomicFile.h"
#include "toolbox/files/Files.h"
#include "toolbox/launch/DesktopDefaults.h"
#include "toolbox/text/DateTime.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace grix::launch {
namespace {

constexpr size_t kMaxListFile = 4 * 1024 * 1024;
constexpr size_t kMaxLockFile = 4096;
// QLockFile's own time after which a lock nobody released counts as stale.
constexpr time_t kStaleLockSeconds = 30;
constexpr auto kLockPoll = std::chrono::milliseconds(20);
constexpr char kLockHolderName[] = "grix";

std::string HostName()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// Whether the lock file is a holder's that is gone: its process no longer runs on this host, or
// it is older than any writer takes.
bool IsStale(const std::string& inLock)
{
    struct stat info;
    if (::stat(inLock.c_str(), &info) != 0)
        return false; // gone already: the next try takes it
    if (::time(nullptr) - info.st_mtime > kStaleLockSeconds)
        return true;
    std::vector<UInt8> bytes;
    if (AtomicFile::ReadAll(inLock, kMaxLockFile, bytes) != noErr)
        return false;
    const std::string text(bytes.begin(), bytes.end());
    // "PID\nNAME\nHOST\n": a lock another host's process holds (a shared home) is that host's.
    const size_t first = text.find('\n'), second = text.find('\n', first + 1);
    if (first == std::string::npos || second == std::string::npos)
        return false; // being written
    const std::string host = text.substr(second + 1, text.find('\n', second + 1) - second - 1);
    const long pid = std::strtol(text.c_str(), nullptr, 10);
    if (host != HostName() || pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Holds the list's lock for the length of a scope.
class StListLock {
public:
    StListLock(const std::string& inList, UInt32 inWaitTicks) : mPath(inList + ".lock")
    {
        const UInt32 start = TickCount();
        for (;;) {
            const int fd = ::open(mPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd >= 0) {
                const std::string holder =
                    std::to_string(::getpid()) + "\n" + kLockHolderName + "\n" + HostName() + "\n";
                const bool written = ::write(fd, holder.data(), holder.size()) == ssize_t(holder.size());
                ::close(fd);
                mError = written ? noErr : ioErr;
                if (!written)
                    ::unlink(mPath.c_str());
                mHeld = written;
                return;
            }
            if (errno != EEXIST) {
                mError = AtomicFile::ErrorFromErrno(errno);
                return;
            }
            if (IsStale(mPath)) {
                ::unlink(mPath.c_str());
                continue;
            }
            if (TickCount() - start >= inWaitTicks) {
                mError = fBsyErr;
                return;
            }
            std::this_thread::sleep_for(kLockPoll);
        }
    }
    ~StListLock()
    {
        if (mHeld)
            ::unlink(mPath.c_str());
    }
    StListLock(const StListLock&) = delete;
    StListLock& operator=(const StListLock&) = delete;
    OSErr Error() const { return mError; }

private:
    std::string mPath;
    OSErr mError = noErr;
    bool mHeld = false;
};

// Whether the user made the list read-only (root's access() would let it be written anyway).
bool IsReadOnly(const std::string& inList)
{
    struct stat info;
    return ::stat(inList.c_str(), &info) == 0
        && ((info.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, inList.c_str(), W_OK, AT_EACCESS) != 0);
}

} // namespace

std::string UserMimeAppsPath()
{
    return ConfigHome() + "/mimeapps.list";
}

OSErr EditUserMimeApps(const std::function<bool(std::vector<std::string>&)>& inEdit, UInt32 inWaitTicks)
{
    const std::string path = UserMimeAppsPath();
    if (IsReadOnly(path))
        return wrPermErr;
    std::error_code ignored;
    std::filesystem::create_directories(ConfigHome(), ignored);
    const StListLock lock(path, inWaitTicks);
    if (lock.Error() != noErr)
        return lock.Error();
    std::vector<UInt8> bytes;
    const OSErr read = AtomicFile::ReadAll(path, kMaxListFile, bytes);
    if (read != noErr && read != fnfErr)
        return read;
    std::vector<std::string> lines = LinesOf(bytes);
    if (!inEdit(lines))
        return noErr;
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return AtomicFile::ReplaceAll(path, std::vector<UInt8>(text.begin(), text.end()));
}

} // namespace grix::launch
