/*
 * Replaces close() for the whole program: it closes through the raw system call, then passes what
 * was closed to the function in gAfterClose. StFolderTaker installs TakeFolder there, which opens
 * and locks the watched folder. This state is global, so only one taker may exist at a time.
 */
#include "testing/CloseStandIn.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace grixtest {

int (*gAfterClose)(const Closed& inClosed) = nullptr;

namespace {

// The folder StFolderTaker watches, and its descriptor once taken.
std::filesystem::path gFolder;
ino_t gFolderNode = 0;
int gLock = 0;
int gTaken = -1;

// Answers 0 whatever happens, so the close itself still succeeds. When the lock is held elsewhere,
// gTaken stays -1 and the next matching close tries again.
int TakeFolder(const Closed& inClosed)
{
    if (inClosed.info.st_ino != gFolderNode || gTaken >= 0)
        return 0;
    const int fd = ::open(gFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, gLock | LOCK_NB) == 0)
        gTaken = fd;
    else if (fd >= 0)
        ::close(fd);
    return 0;
}

} // namespace

StFolderTaker::StFolderTaker(const std::filesystem::path& inFolder, int inLock)
{
    struct stat info {};
    gFolder = inFolder;
    gFolderNode = ::stat(inFolder.c_str(), &info) == 0 ? info.st_ino : 0;
    gLock = inLock;
    gTaken = -1;
    gAfterClose = TakeFolder;
}

StFolderTaker::~StFolderTaker()
{
    // Cleared first, so that closing gTaken, which frees the lock, does not call TakeFolder again.
    gAfterClose = nullptr;
    if (gTaken >= 0)
        ::close(gTaken);
}

bool StFolderTaker::Took() const
{
    return gTaken >= 0;
}

} // namespace grixtest

extern "C" int close(int inFile)
{
    if (!grixtest::gAfterClose)
        return int(::syscall(SYS_close, inFile));
    // Path and file information must be read before closing, while the descriptor still leads to
    // them.
    grixtest::Closed closed {};
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(inFile);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path);
    closed.path.assign(path, size_t(length > 0 ? length : 0));
    const bool known = ::fstat(inFile, &closed.info) == 0;
    const int result = int(::syscall(SYS_close, inFile));
    if (!known)
        return result;
    // Closes within it are not told.
    int (*after)(const grixtest::Closed&) = std::exchange(grixtest::gAfterClose, nullptr);
    const int error = after(closed);
    grixtest::gAfterClose = after;
    if (error == 0)
        return result;
    errno = error;
    return -1;
}
